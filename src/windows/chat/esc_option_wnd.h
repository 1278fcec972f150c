#pragma once
// UIEscOptionWnd (window 155): the menu of the Esc key and the option
// button. While the character lives: character selection, graphics settings,
// hot keys, quit and close; while it is dead: revival at the save point (and
// with an item when the map and the inventory allow it) and close. The choice
// of buttons is made once, when the menu is built. Main thread only.

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"

class UIBitmapButton;

class UIEscOptionWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 143;
  enum Mode { kAlive = 0, kDead = 1, kDeadWithItemRevival = 2 };

  UIEscOptionWnd();
  ~UIEscOptionWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The mode for the game's state now.
  static Mode ChooseMode();
  // Only the buttons of the mode on the window, under the title.
  void Layout();

  std::array<UIBitmapButton*, 7> m_buttons{};
  Mode m_mode = kAlive;
  int m_titleHeight = 17;
};
