#pragma once
// The illustration window (78): one picture (an NPC's during a conversation,
// or a card's), the window sized to it, optionally with a title bar above and
// a close button. Without either it takes no mouse: clicks reach whatever
// lies beneath. The game mode drives it; the close button asks the mode to
// remove it. Main thread only.

#include <string>

#include "ui/frame_wnd.h"

class UIIllustWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 4;
  static constexpr int kHeight = 4;
  // Message 34's values: back to a plain picture, and a title bar on (any
  // other value adds the close button).
  static constexpr intptr_t kModePlain = -1;
  static constexpr intptr_t kModeTitleBar = -2;

  bool AcceptsMouse() override { return m_titleBar || m_closable; }
  void OnDraw() override;
  void OnDestroy() override;
  void OnMouseMove(int x, int y) override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Shows the picture of that file name from the illustration folder, else
  // from the card picture folder. A name with a path in it, or found in
  // neither folder, leaves the window as it was.
  void ShowPicture(const char* name);

  int m_titleBar = 0;
  int m_closable = 0;
  std::string m_picturePath;
};
