#pragma once
// UIRebirthWnd (window 129): the escape choice box of a dead or stuck
// character: revive with an item, restart at the save point, back to
// character selection, leave the game, or cancel. Each choice is a game-mode
// request and closes the box; Enter chooses character selection. Main thread
// only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIRebirthWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 143;

  UIRebirthWnd();
  ~UIRebirthWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};
