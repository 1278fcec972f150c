#pragma once
// UIResizer: the grip with which the user resizes a window. While dragged it
// tells its parent the size wanted (message 14: type, width, height) at every
// move; the parent applies and may limit it. The grip never resizes anything
// itself, and the mouse capture is the only record of a drag.

#include <cstdint>
#include <string>

#include "ui/ui_window.h"

class UIResizer : public UIWindow {
 public:
  ~UIResizer() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override {}
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;

  // Stores the name and takes the bitmap's size into m_w/m_h.
  void SetBitmap(const char* name);
  void SetColors(uint32_t strip, uint32_t background);
  // 0 left, 1 right, 2 top, 3 bottom, 4 top-left, 5 top-right, 6 bottom-left, 7 bottom-right.
  void SetResizeType(int type) { m_resizeType = type; }

  std::string m_bitmapName;
  int m_startX = 0, m_startY = 0;  // screen
  int m_resizeType = 0;
  int m_parentW = 0, m_parentH = 0;  // at the drag start
  uint32_t m_stripColour = 0xFFFF00FF;
  uint32_t m_bgColour = 0xFFFF00FF;

 private:
  bool HoldsCapture() const;
};
