#pragma once
// The edit control variants: UIEditCtrl2 (Enter moves the focus to the next
// field of a form), UIEditCtrlVarId (reports its value to the parent as
// message 6 on Enter and on focus loss), UIEditCtrlWheel (hands the wheel to
// its parent), UIEditCtrl_Custom (aligned, optionally bold text that never
// scrolls), UIEditCtrl_Currency (an amount kept as "1,234,567" while the
// player types) and UIBitmapEditCtrl (a bitmap background).

#include <string>

#include "ui/controls/edit_ctrl.h"

class UIEditCtrl2 : public UIEditCtrl {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

class UIEditCtrlVarId : public UIEditCtrl {
 public:
  void OnKillFocus() override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetText(const char* text) override;
};

class UIEditCtrlWheel : public UIEditCtrl {
 public:
  void OnWheel(int delta) override;
};

class UIEditCtrl_Custom : public UIEditCtrl2 {
 public:
  enum Align { kLeft = 0, kRight = 1, kCentre = 2 };
  void DrawText() override;
  void LimitLength() override;
  void DrawTextAt(int x, int y, const std::string& text);

  uint8_t m_bold = 0;
  int m_offsetX = 0;
  int m_offsetY = 0;
  int m_align = kLeft;
};

class UIEditCtrl_Currency : public UIEditCtrl_Custom {
 public:
  UIEditCtrl_Currency() { m_align = kRight; }
  void OnProcess() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int m_lastFormattedLength = 0;
};

class UIBitmapEditCtrl : public UIEditCtrl {
 public:
  void OnDraw() override;
  // Stores the name; the control and its surface take the bitmap's size.
  void SetBitmap(const char* name);
  std::string m_bitmapName;
};

// The text at (x, y) in colour, then at (x - 1, y) in the second colour, one
// font set up once; length 0 draws the whole text.
void DrawTextTwoColors(UIWindow& window, int x, int y, const std::string& text, uint32_t colour, uint32_t second,
                       int length, int face, int height, bool bold);
