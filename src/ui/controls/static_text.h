#pragma once
// UIStaticText: a one-line label, optionally shortened with "..." to fit its
// width (the full text then shows as a tooltip). A label never takes a click:
// every mouse event goes on to the parent, in the parent's coordinates, so a
// click on a label acts as a click on the window behind it. It assumes a
// parent.

#include <cstdint>
#include <string>

#include "ui/ui_window.h"

class UIStaticText : public UIWindow {
 public:
  UIStaticText();
  ~UIStaticText() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  // The text shown as given (never measured); outline draws three copies behind it.
  void SetText(const char* text, int outline);
  // The text, shortened with "..." while wider than the control.
  void SetTextEllipsis(const char* text);
  // The same shortening done on wide characters.
  void SetTextEllipsisWide(const char* text);
  // Fits the control's width to the text measured in face 0 at height 12, or
  // shortens the text when that is wider than the control.
  void SetTextFit(const char* text, int outline);
  // Resizes the control to the text in its own font, plus 2.
  void SetTextAutoWidth(const char* text);
  void SetNumber(int n);
  void SetTextColor(int red, int green, int blue);
  // Takes effect at the next redraw.
  void SetFont(int face, int height, bool bold);

  int m_red = 0, m_green = 0, m_blue = 0;
  int m_shadow = 0;
  int m_outline = 0;
  uint32_t m_bgColour = 0xFFFF00FF;  // the colour key: transparent
  uint32_t m_outlineColour = 0x969696;
  int m_fontHeight = 12;
  int m_fontFace = 0;
  uint8_t m_bold = 0;
  int m_truncated = 0;
  std::string m_text;      // shown
  std::string m_fullText;  // given; the tooltip while truncated

 private:
  void SetPlain(const char* text);
};
