#include "windows/items/lock_sell_notice.h"

#include "platform/clock.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "windows/status/frame_helpers.h"

namespace {
constexpr int kMsgLockNotice = 2951;
}

UINoticeMessageBox_LockSellItem::UINoticeMessageBox_LockSellItem() : m_createTime(plat::GetTickMs()) {}
UINoticeMessageBox_LockSellItem::~UINoticeMessageBox_LockSellItem() = default;

void UINoticeMessageBox_LockSellItem::OnCreate(int width, int height) {
  const std::string close = UiPath("inventory\\bt_close.bmp");
  MakeBitmapButton(*this, kCloseButtonId, 229, 4, close, close, close);
}

void UINoticeMessageBox_LockSellItem::OnProcess() {
  if (m_closing) return;
  if (static_cast<int32_t>(plat::GetTickMs() - m_createTime) > static_cast<int32_t>(m_lifetime))
    SendMsg(this, kMsgButtonClick, kCloseButtonId);
}

void UINoticeMessageBox_LockSellItem::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawUiBitmap(*this, 0, 0, UiPath("inventory\\popup_itemDeal_lock.bmp"), true);
  TextOutCentered(0, 5, GetMsgStr(kMsgLockNotice), m_w, 0, 12, 0xFFFFFF, false);
}

intptr_t UINoticeMessageBox_LockSellItem::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                                  intptr_t d) {
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    if (m_closing || !m_parent) return 0;
    m_closing = true;
    // The parent may take this box off its children (and delete it) here.
    return m_parent->SendMsg(this, kMsgButtonClick, kCloseButtonId, 0, 0, 0);
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
