#pragma once
// The friend options (68): three check boxes for the whisper options of the
// session — open a whisper window for a whisper from someone not on the
// friends list, the same for friends, and play a sound when such a window
// opens. Docked to the messenger window's right edge. Main thread only.

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"
#include "ui/window_layout.h"

class UICheckBox;
class UIWindowMgr;

class UIFriendOptionWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280, kHeight = 120;

  UIFriendOptionWnd();
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The boxes: 0 strangers' whispers, 1 friends' whispers, 2 the sound.
  UICheckBox* GetBox(int i) const { return m_boxes[static_cast<size_t>(i)]; }

 private:
  UILayoutRecord* m_info = nullptr;  // owned by the window manager
  std::array<UICheckBox*, 3> m_boxes{};
};

// Registers window 68 with its saved layout "FRIENDOPTIONWNDINFO" (usable
// only at 280 x 120 on the screen, else {200, 120, 280, 120}).
void RegisterFriendOptionWindow(UIWindowMgr& mgr);
