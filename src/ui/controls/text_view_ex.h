#pragma once
// UITextViewEX: a text shown as flowing words. Each word, and each tag block
// ("<" ... "<\end>"), is a UIString child of its own, so words keep their own
// colour and blocks can show pictures and links; the words are broken into
// rows that fit the width once per text, and the viewer scrolls by rows of 21
// pixels. Message 29 replaces the text.

#include <string_view>
#include <vector>

#include "ui/controls/text_viewer.h"

class UIString;

class UITextViewEX : public UITextViewer {
 public:
  ~UITextViewEX() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void Create(int x, int y, int width, int height, int transparent) override;
  void ResetContent() override;
  void UpdateScrollBars() override;

  // Plain pieces (with their colour runs) and tag blocks become words.
  void ParseText(std::string_view text);
  // The words of one piece, the first with the glue flag given; returns 0
  // when a word was made, else the flag given.
  int AddWords(std::string_view text, int glue, int red, int green, int blue);
  void LayoutWords();
  const std::vector<UIString*>& GetWords() const { return m_words; }
  const std::vector<std::vector<UIString*>>& GetRows() const { return m_rows; }

  std::vector<UIString*> m_words;  // children too, in text order
  std::vector<std::vector<UIString*>> m_rows;

 private:
  void RemoveWords();
  void AppendRow(size_t first, size_t end);
  UIString* MakeWord(std::string_view text);
  int Scroll(int newTop);
};
