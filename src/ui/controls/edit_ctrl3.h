#pragma once
// UIEditCtrl3: the text box for text of several lines (the mail body, the
// read-only received mail, the screenshot-sharing message). It keeps the
// single-line control's text handling and adds wrapping into lines that fit
// its width, line breaks typed with Enter (the two bytes 13, 10), caret moves
// across lines, a vertical scroll bar with wheel scrolling, item links shown
// as buttons inside a set text, and a send text in which map-position links
// are expanded. Nothing wrapped is stored: the lines are rebuilt from the text
// at every draw.

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/edit_ctrl_variants.h"

class UIItemTagButton;
class UIScrollBar;

inline constexpr int kMailReadEditId = 481;
inline constexpr uint32_t kLoadedLinkColour = 0x82F2E1;

class UIEditCtrl3 : public UIEditCtrl2 {
 public:
  UIEditCtrl3();
  ~UIEditCtrl3() override;
  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetText(const char* text) override;
  void DrawText() override;
  void LimitLength() override;
  virtual void UpdateScrollBar();

  // The send text (map-position links expanded); empties the send lines.
  void TakeText(std::string& out);
  void SetLinkButtonColour(uint32_t colour);
  void RemoveLinkButtons();
  int GetContentHeight();
  void WrapText(std::vector<std::string>& lines, std::vector<bool>& flags, std::string_view text);
  int GetLineHeight() const { return m_lineHeight; }
  int GetWrapWidth() const;
  // Cuts a text into lines of at most width pixels, character by character;
  // a carriage return ends its line, which also takes the byte after it.
  // Lines and flags are appended. A character wider than the width gets a
  // line of its own.
  static void SplitLines(std::string_view text, std::vector<std::string>& lines, std::vector<bool>& flags, int width);
  // Moves a shown item name that would straddle two lines to the next line.
  void KeepTagsWhole(std::vector<std::string>& lines, std::vector<bool>& flags);
  int VisibleLines() const { return m_lineHeight > 0 ? m_h / m_lineHeight : 0; }

  std::list<std::vector<UIItemTagButton*>> m_linkRows;
  std::vector<std::string> m_sendLines;
  UIScrollBar* m_scrollBar = nullptr;
  int m_scrollBarShown = 0;
  int m_lineHeight = 14;
  int m_lineCount = 0;
  int m_caretLineLength = 0;
  int m_caretColumn = 0;
  int m_bytesAfterCaret = 0;
  int m_caretX = 0;
  int m_verticalDistance = 0;
  int m_caretAtVerticalMove = 0;
  int m_firstVisibleLine = 0;
  uint8_t m_scrolledByUser = 0;
  uint8_t m_lastMoveUp = 0, m_lastMoveDown = 0;
  std::string m_prevLine, m_nextLine;
  std::vector<std::string> m_lines;
  std::vector<bool> m_lineBreaks;
  uint8_t m_caretStaysAtLineEnd = 0;
  int m_caretLine = 0;

 protected:
  virtual UIScrollBar* MakeScrollBar(int width, int height);
  int Scroll(int lines);
  // Writes the shown state into the bar (a hidden bar scrolls back to the top).
  void ApplyScrollBar();
  void HandleKey(int key);
  void MoveUp();
  void MoveDown();
  int TargetColumn(const std::string& line) const;
  void PlaceLinkChildren(int line, int y, int xOrigin);
  void PlaceLinkButtons(int line, int y, int xOrigin);
  void BuildSendLines();
  void LoadItemLinks(const std::string& text);
  bool IsHardLine(int line) const;
  int LineLength(int line) const;

 private:
  bool m_loadingLinks = false;
};

// The mail compose body (control id 468) and the received mail (481).
class UITqdexEditCtrl3 : public UIEditCtrl3 {
 protected:
  UIScrollBar* MakeScrollBar(int width, int height) override;
};

// The screenshot-sharing message: its bar shows only while scrolled, and it
// shows how many characters are left. Its window marks it disabled so that a
// click does not take the focus, and gives it the focus itself: typed text
// still goes in.
class UITwitterEditCtrl3 : public UIEditCtrl3 {
 public:
  bool IsEditable() override { return true; }
  void OnDraw() override;
  void UpdateScrollBar() override;

 protected:
  UIScrollBar* MakeScrollBar(int width, int height) override;
};
