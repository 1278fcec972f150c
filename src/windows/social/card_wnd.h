#pragma once
// The card window: six card slots in three framed groups. The player drags
// card items from the inventory onto the slots, sees each card's picture,
// drags a card out again (dropping it back inside empties its slot) or
// empties every slot with the reset button. Nothing is sent to the server;
// the window has no id and is made directly by its caller. Points outside
// every slot fill or drag nothing. Main thread only.

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"

class UIBitmapButton;

class UICardWnd : public UIFrameWnd {
 public:
  static constexpr int kSlotCount = 6;
  static constexpr int kSlotW = 75, kSlotH = 100, kSlotY = 37;
  static constexpr int kSlotX[kSlotCount] = {23, 134, 219, 304, 415, 500};
  static constexpr int kEmpty = -1;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The slot whose rectangle holds the point (edges included), or -1.
  static int SlotAt(int x, int y);

  int m_createdHeight = 0;
  UIBitmapButton* m_resetButton = nullptr;  // child
  std::array<int, kSlotCount> m_slots{};    // card item ids, kEmpty for none

 private:
  void TakeDrop(int x, int y);
};
