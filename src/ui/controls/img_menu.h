#pragma once
// UIImgMenu: a strip of equal items drawn from bitmaps (one background for
// the strip, one highlight per item over the item under the mouse). A release
// on an enabled item sends its index to a target window chosen by window id
// (message 48) and closes window 122. Set up entirely through messages:
// 34 set-up (horizontal, count, base name), 83 target window, 102 control id,
// 105 marked flag and 106 disabled flag of an item numbered from 1.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui_window.h"
#include "ui/window_ids.h"

class UIImgMenu : public UIWindow {
 public:
  ~UIImgMenu() override;

  void Move(int x, int y) override { UIWindow::Move(x, y); }
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

  // The set-up of message 34, then sized (width + 3) x (height + 3).
  void Create(int width, int height, int horizontal, int itemCount, const char* baseName);
  // The item under (x, y), or -1; stores the item width or height.
  int ItemAt(int x, int y);

  int m_hovered = -1;  // also the item last released on
  int m_itemCount = 0;
  int m_itemWidth = 0;
  int m_itemHeight = 0;
  int m_horizontal = 0;
  std::vector<uint8_t> m_marked;
  std::vector<uint8_t> m_disabled;
  std::string m_bgName;
  std::string m_baseName;
  int m_targetWindowId = kWndNone;  // names no window until set

 private:
  void Setup(int horizontal, int itemCount, const char* baseName);
  void SetHovered(int item);
};
