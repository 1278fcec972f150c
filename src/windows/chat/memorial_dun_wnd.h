#pragma once
// UIMemorialDunWnd (window 137): the state of the party's memorial dungeon.
// Its close button only hides it; in the open state (2) hiding also clears the
// window's open mark, so that later notices of that state leave it hidden.
// The party leader gets a button that asks the server to close the dungeon
// while the entry deadline runs (state 1). Enter does nothing. The dungeon
// packets make it and send it message 60 when the state changes. Main
// thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIBasicButton;
class UIBitmapButton;

// The open mark: set when the window is made, cleared when it is deleted or
// hidden in the open state.
bool IsMemorialDungeonMarked();
void SetMemorialDungeonMarked(bool marked);

class UIMemorialDunWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 150;
  static constexpr int kLeaderButtonId = 188;

  UIMemorialDunWnd();
  ~UIMemorialDunWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Places the buttons for the dungeon state and repaints.
  void UpdateLayout();

  UIBitmapButton* m_okButton = nullptr;
  UIBasicButton* m_actionButton = nullptr;
};
