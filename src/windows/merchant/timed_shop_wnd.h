#pragma once
// UITimedShopWnd: what the player's own open shop and a visited shop share:
// the time a time-limited shop has left, redrawn every frame, and a buying
// store's line of the zizu it can still spend. Main thread only.

#include <cstdint>

#include "windows/items/item_base_wnd.h"

class UIStaticText;

class UITimedShopWnd : public UIItemBaseWnd {
 public:
  void OnProcess() override { Invalidate(); }

  // A time-limited shop: its remaining time (milliseconds) counted from now.
  void SetOpenTime(int64_t duration);

  int m_limit = 0;
  UIStaticText* m_limitLabel = nullptr;
  uint32_t m_openTime = 0;
  int64_t m_duration = 0;

 protected:
  // The limit line (160 x 15), showing a limit of 0.
  void AddLimitLabel();
  // The limit and its line (message 1735), resized to its text, at (12, y).
  void ShowLimit(int limit, int y);
  // The window's own snapshot (message 123 with a and b): a limit record
  // of limitTag sets the limit through SetLimit. True when the end record
  // was reached.
  bool RestoreLimitSnapshot(intptr_t bytes, intptr_t length, uint16_t beginTag, uint16_t endTag, uint16_t limitTag);
  virtual void SetLimit(int limit) = 0;
};
