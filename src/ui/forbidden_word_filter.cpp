#include "ui/forbidden_word_filter.h"

#include <cstring>

#include "app/text_table.h"
#include "app/text_util.h"
#include "platform/codepage.h"

CForbiddenWordFilter g_forbiddenWordFilter;

namespace {

std::string Lowered(std::string_view text) {
  std::string out(text);
  StrLowerMB(out);
  return out;
}

}  // namespace

bool CForbiddenWordFilter::Load(const char* fileName) {
  TableBufferList buffers;
  std::vector<const char*> tokens;
  if (!ReadHashTable(buffers, tokens, fileName, 1)) {
    m_words.clear();
    return false;
  }
  SetWords(tokens);
  return true;
}

void CForbiddenWordFilter::LoadFromBuffer(const void* data, size_t size) {
  TableBufferList buffers;
  std::vector<const char*> tokens;
  ReadHashTableFromBuffer(buffers, tokens, data, size, 1);
  SetWords(tokens);
}

void CForbiddenWordFilter::SetWords(const std::vector<const char*>& tokens) {
  m_words.clear();
  for (const char* token : tokens) {
    if (!token) continue;
    std::string_view word(token);
    while (!word.empty() && (word.front() == ' ' || word.front() == '\t')) word.remove_prefix(1);
    while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.remove_suffix(1);
    // An empty entry would match everywhere and mask every text.
    if (!word.empty()) m_words.push_back(Lowered(word));
  }
}

size_t CForbiddenWordFilter::MatchAt(std::string_view lowered, size_t pos) const {
  size_t best = 0;
  const std::string_view rest = lowered.substr(pos);
  for (const std::string& word : m_words) {
    if (word.size() > best && rest.starts_with(word)) best = word.size();
  }
  return best;
}

bool CForbiddenWordFilter::HasForbiddenWord(std::string_view text) const {
  if (m_words.empty()) return false;
  const std::string lowered = Lowered(text);
  const int codePage = plat::GetServiceCodePage();
  for (size_t pos = 0; pos < lowered.size(); pos = plat::NextCharPos(codePage, lowered, pos)) {
    if (MatchAt(lowered, pos)) return true;
  }
  return false;
}

std::string& CForbiddenWordFilter::MaskText(std::string& text) const {
  if (m_words.empty()) return text;
  const std::string lowered = Lowered(text);
  const int codePage = plat::GetServiceCodePage();
  size_t pos = 0;
  while (pos < lowered.size()) {
    if (const size_t length = MatchAt(lowered, pos)) {
      text.replace(pos, length, length, '*');
      // Go on from the first character boundary at or after the match.
      const size_t end = pos + length;
      while (pos < end) pos = plat::NextCharPos(codePage, lowered, pos);
    } else {
      pos = plat::NextCharPos(codePage, lowered, pos);
    }
  }
  return text;
}

char* CForbiddenWordFilter::MaskText(char* text) const {
  if (!text) return text;
  std::string masked(text);
  MaskText(masked);
  std::memcpy(text, masked.c_str(), masked.size() + 1);
  return text;
}
