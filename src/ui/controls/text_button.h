#pragma once
// Text buttons: UITextButton, a line of text that reports clicks to its
// parent as 98 (left) and 99 (right) with its own data value; and the tree
// view's node buttons UITVTextButton and UITVBitmapButton, which report every
// event with their node record instead of acting themselves.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/bitmap_button.h"

class UITextButton : public UIButton {
 public:
  UITextButton();
  ~UITextButton() override;
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;

  // Caption, colours and font; sized (bytes x height) / 2 + 12 (+ 4 outlined)
  // by height + 2.
  void SetText(const char* text, int colour, int fontFace, int fontHeight, bool outline, bool underline);
  void FitToText();
  void SetWidthEllipsis(int width, int height);
  int GetDataValue() const { return m_textDataValue; }
  void SetCurrentColor(uint32_t colour);
  void MoveCentered(int w, int h);

  uint32_t m_currentColour = 0;
  uint32_t m_normalColour = 0;
  uint32_t m_overColour = 0;
  uint32_t m_outlineColour = 0xFFFFFF;
  uint8_t m_outline = 0;
  uint8_t m_underline = 0;
  int m_fontHeight = 12;
  int m_fontFace = 0;
  int m_textDataValue = 0;
  std::string m_shownText;
  std::vector<std::string> m_strings;  // the owner's

 private:
  void Release(int x, int y, int message);
};

class UITVTextButton : public UIButton {
 public:
  ~UITVTextButton() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;

  void SetText(const std::string& text);
  void FitToText();
  void SetWidth(int w, int h);
  void SetHighlight(bool on, int colour);
  bool IsHighlighted() const { return m_highlight != 0; }
  void SetNode(void* node) { m_node = node; }

  uint8_t m_background = 0, m_highlight = 0, m_pressNotified = 0, m_frame = 0, m_fill = 0;
  uint32_t m_frameColour = 0, m_fillColour = 0xFFFFFF, m_textColour = 0, m_outlineColour = 0xFFFFFF;
  uint32_t m_highlightColour = 0;
  uint8_t m_outline = 0;
  int m_fontHeight = 12;
  int m_fontFace = 0;
  std::string m_shownText;
  void* m_node = nullptr;  // the tree view's record, sent with every message

 private:
  intptr_t Node() const { return reinterpret_cast<intptr_t>(m_node); }
};

class UITVBitmapButton : public UIBitmapButton {
 public:
  ~UITVBitmapButton() override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void SetNode(void* node) { m_node = node; }
  void* m_node = nullptr;

 private:
  void Release(int x, int y, int message);
};
