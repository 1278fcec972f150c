#pragma once
// The chat word filter: a list of words (from "manner.txt") that chat lines,
// shop titles and character names must not hold. Words are matched without
// regard to the case of single-byte letters, only where a character starts in
// the service code page, so a double-byte character's trail byte never starts
// a match. Main thread only.

#include <string>
#include <string_view>
#include <vector>

class CForbiddenWordFilter {
 public:
  // Replaces the list by the words of a token file (one word per '#'-ended or
  // line-ended token); entries are trimmed of blanks and tabs, lower-cased in
  // single-byte letters, and empty ones are skipped. False when the file
  // cannot be read (the list is then empty).
  bool Load(const char* fileName);
  void LoadFromBuffer(const void* data, size_t size);
  void Clear() { m_words.clear(); }

  bool HasForbiddenWord(std::string_view text) const;
  // 1 when no word starts at any character of the lower-cased text, else 0.
  int IsCleanText(std::string_view text) const { return HasForbiddenWord(text) ? 0 : 1; }
  // Every occurrence replaced by as many '*' as it has bytes, so the text keeps
  // its length and its other characters' boundaries. Returns text.
  std::string& MaskText(std::string& text) const;
  char* MaskText(char* text) const;

  const std::vector<std::string>& GetWords() const { return m_words; }

 private:
  void SetWords(const std::vector<const char*>& tokens);
  // Length of the longest word matching at pos of the lower-cased text, or 0.
  size_t MatchAt(std::string_view lowered, size_t pos) const;

  std::vector<std::string> m_words;
};

// The process-wide filter, filled at start-up.
extern CForbiddenWordFilter g_forbiddenWordFilter;
