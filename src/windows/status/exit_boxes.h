#pragma once
// The game mode's exit menus, made by window id: the quit box (window 48:
// back to character selection, leave the game, cancel; Enter leaves) and the
// restart box (window 19: restart at the save point, back to character
// selection, leave, cancel; Enter goes back to character selection). Their
// requests go to the game mode only. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIQuitWnd : public UIFrameWnd {
 public:
  UIQuitWnd();
  ~UIQuitWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

class UIRestartWnd : public UIFrameWnd {
 public:
  UIRestartWnd();
  ~UIRestartWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

// A button of the interface folder's stems + ".bmp" for the states normal,
// over and pressed, sized to the largest, at (x, y).
class UIBitmapButton;
UIBitmapButton* MakeStemButton(UIWindow& wnd, int id, int x, int y, const char* normal, const char* over,
                               const char* pressed);

// The choices the restart box and the rebirth box share, for the box of
// windowId: 197 restart at the save point, 229 back to character selection
// (the roulette window closes too), 228 close and leave the game, 162 close.
// Every choice closes the box; false for another control id.
bool HandleReturnChoice(int windowId, int controlId);
