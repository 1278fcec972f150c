#pragma once
// The camera information window (289): a small head-up display printing the
// game view's camera distance, horizontal and vertical angles. The server
// switches it on and off; whether it shows lasts for the run (never saved).
// Main thread only.

#include "ui/frame_wnd.h"
#include "ui/window_class.h"

class UIViewCameraInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 150;
  static constexpr int kHeight = 100;
  bool IsHudWindow() override { return true; }
  void OnDraw() override;
  // Every message goes to the plain window handling (no Enter or Escape buttons).
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

class UIWindowMgr;

bool IsCameraInfoShown();
// Where a new window 289 goes: at the minimap's x and 20 below it when the
// minimap is open, else at (screen width - 200, 200); on top, shown by the
// flag.
void PlaceCameraInfo(UIWindowMgr& mgr, UIWindow& window);
// The window class of id 289, placed and shown as above.
UIWindowClass CameraInfoWindowClass();
// Flips the shown flag, makes window 289 when needed, raises the chat window
// and writes "Camera Info On" or "Camera Info Off" there, and shows or hides
// the window. Returns the new flag.
bool ToggleCameraInfo();
// Back to hidden (a new run of the tests).
void ResetCameraInfo();
