#pragma once
// UIMinimapZoomWnd (window 14): the transparent frame over the enlarged
// minimap in the top-right corner. Its tool buttons switch the town markers,
// zoom the minimap in and out, go back to the small minimap and open the
// world map; one marker button per town-information entry of the current
// map starts navigation to that place. The game mode draws the minimap with
// the zoom this window changes (WindowMgrState) and tells the window where
// each marker stands. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;

// Whether the enlarged minimap offers its tool buttons, for the process: the
// switch word of the minimap chat command (on by default, so the buttons
// show until the player turns them off). The zoom factor and the markers-shown flag are
// kept beside the window manager (WindowMgrState), where the game mode's
// minimap drawing reads them.
struct MinimapZoomState {
  int32_t toolButtons = 1;
};
MinimapZoomState& GetMinimapZoomState();

class UIMinimapZoomWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 128;
  static constexpr int kHeight = 140;
  static constexpr int kMarkerIdBase = 1000;

  UIMinimapZoomWnd();
  ~UIMinimapZoomWnd() override;
  bool IsHudWindow() override { return true; }
  void OnLBtnDown(int x, int y) override {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // One zoom step in (4/3 of the value) or out (3/4), kept within 1..4.
  static float ZoomIn(float zoom);
  static float ZoomOut(float zoom);

  std::map<int, UIBitmapButton*> m_markers;  // by entry index; children
  std::vector<UIBitmapButton*> m_tools;      // children
};
