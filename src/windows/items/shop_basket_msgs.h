#pragma once
// The window messages the NPC buying and selling baskets answer alike:
// resizing by the bottom grip (14), re-reading the session's list (23), the
// saved layout record (34), the dragged item (38) and a snapshot (123). Each
// basket lets this template reach its private steps.

#include <cstddef>
#include <cstdint>

#include "ui/ui_msgs.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_layouts.h"

// True when the message was one of those and has been handled.
template <class Basket>
bool HandleBasketMsg(Basket& basket, int message, intptr_t a, intptr_t b, intptr_t c) {
  switch (message) {
    case kMsgResize:
      if (a == kGripBottom) basket.ResizeTo(static_cast<int>(b), static_cast<int>(c));
      return true;
    case kMsgReread:
      basket.Refresh();
      return true;
    case kMsgLayoutRecord:
      basket.m_layout = ApplyShopLayout(basket, a, kGripBottom);
      return true;
    case kMsgCompleteDrop:
      basket.AddDragged();
      return true;
    case kMsgRestoreSnapshot:
      if (a && b > 0) basket.RestoreSnapshot(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b));
      return true;
    default:
      return false;
  }
}
