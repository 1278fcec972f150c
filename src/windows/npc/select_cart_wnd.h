#pragma once
// UISelectCartWnd (window 95): the looks a cart may take, each an animated
// sprite button, five to a row. Made, it offers the looks the character's
// base level allows; a list from the server (window message 34) replaces the
// offer. A click on a look sends the choice (request 154 with the kind
// counted from 1 and the list's owner) and closes the window; the close
// button only closes it. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UISelectCartWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 385;
  static constexpr int kRowHeight = 98;
  static constexpr int kKinds = 12;
  static constexpr int kFirstButtonId = 9000;
  static constexpr int kTitleMsg = 659;

  UISelectCartWnd();
  ~UISelectCartWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override {}
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The looks a base level may choose from: one per threshold 0, 40, 65, 80,
  // 90, 100, 110, 120 and 130 the level exceeds.
  static int LooksForLevel(int baseLevel);
  // The server's list: kinds counted from 1 (a kind outside 1..12 adds no
  // button), and the owner the answer carries.
  void SetCartList(const uint8_t* kinds, int count, uint32_t owner);
  // A click on the button of the control id.
  void ChooseCart(int controlId);

  int m_levelCount = 0;
  uint32_t m_listOwner = 0;

 private:
  void AddLook(int kind);
  void FitRows(int buttons);
  int m_buttons = 0;  // buttons added since the offer was made
};
