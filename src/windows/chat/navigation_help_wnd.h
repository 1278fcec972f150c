#pragma once
// UINavigationHelpWnd (window 229): the navigation window's help text in a
// text viewer. Only its close button acts; Enter and Escape do nothing.
// Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UITextViewer;

class UINavigationHelpWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 310;
  static constexpr int kHeight = 200;

  UINavigationHelpWnd();
  ~UINavigationHelpWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UITextViewer* m_viewer = nullptr;
};
