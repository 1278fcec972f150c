#pragma once
// UILoadingWnd (window 7): the progress bar of map entry. Made, it picks the
// next loading picture and hands it to the window manager as the full-screen
// wallpaper; window message 17 sets the bar's percentage (the window manager
// forwards its message 4 from the map loader). It paints nothing itself.
// Main thread only.

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"

class UIBarGraph2;

// The next loading picture: the start-up list (g_loadingScreens) in order,
// then the default picture once, then the list again; in random order while
// the random flag is on; always the default with an empty list.
std::string ChooseLoadingPicture();
// The random-order flag (a chat command switches it) and the next index.
void SetLoadingPictureRandom(bool random);
void ResetLoadingPictureOrder();

class UILoadingWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 15;

  UILoadingWnd();
  ~UILoadingWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIBarGraph2* m_bar = nullptr;
};
