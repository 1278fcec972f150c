#pragma once
// UIStaticText_LF: a label that breaks its text into lines of its width and
// grows to the height those lines need; scrolled note bodies use it as their
// content. Created with UIWindow::Create at the wanted width (the width is
// fixed from then on), placed, then given its text. Left presses and
// releases and wheel turns go on unchanged to the parent, so a click on the
// text acts on the scrolling window that holds it. Main thread only.

#include <cstdint>
#include <string>

#include "ui/ui_window.h"

class UIStaticText_LF : public UIWindow {
 public:
  static constexpr int kAlignLeft = 0;
  static constexpr int kAlignRight = 2;
  static constexpr int kAlignCentre = 6;

  ~UIStaticText_LF() override;

  // Sets the text and resizes the control to n lines of the font height with
  // the line gap between them (one line at least).
  void SetText(const std::string& text);

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  std::string m_text;
  int m_lineGap = 0;
  int m_alignment = kAlignLeft;
  int m_fontFace = 0;
  int m_fontHeight = 12;
  uint32_t m_colour = 0;  // GDI order
  bool m_bold = false;
};
