#pragma once
// UINoticeMessageBox_LockSellItem: the short notice the inventory shows over
// its locked favourites tab ("these items are kept out of NPC sales"). It
// closes itself 2000 ms after it was made, or with its close button; either
// way it tells its parent (message 6 with 178 and itself as sender), which
// takes it off its children. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UINoticeMessageBox_LockSellItem : public UIFrameWnd {
 public:
  static constexpr int kWidth = 242;
  static constexpr int kHeight = 26;
  static constexpr uint32_t kLifetimeMs = 2000;

  UINoticeMessageBox_LockSellItem();
  ~UINoticeMessageBox_LockSellItem() override;

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  uint32_t m_createTime = 0;
  uint32_t m_lifetime = kLifetimeMs;
  bool m_closing = false;  // told the parent once
};
