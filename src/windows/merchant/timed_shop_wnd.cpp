#include "windows/merchant/timed_shop_wnd.h"

#include <span>
#include <string>

#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "windows/items/item_window_util.h"
#include "windows/merchant/merchant_common.h"

namespace {

constexpr int kMsgLimit = 1735;

}  // namespace

void UITimedShopWnd::SetOpenTime(int64_t duration) {
  m_openTime = plat::GetTickMs();
  m_duration = duration;
}

void UITimedShopWnd::AddLimitLabel() {
  m_limitLabel = new UIStaticText();
  m_limitLabel->Create(160, 15);
  AddChild(m_limitLabel);
  SetLimit(0);
}

void UITimedShopWnd::ShowLimit(int limit, int y) {
  m_limit = limit;
  if (!m_limitLabel) return;
  m_limitLabel->SetTextAutoWidth(FormatTableText(GetMsgStr(kMsgLimit), {MoneyText(limit)}).c_str());
  m_limitLabel->Move(12, y);
}

bool UITimedShopWnd::RestoreLimitSnapshot(intptr_t bytes, intptr_t length, uint16_t beginTag, uint16_t endTag,
                                          uint16_t limitTag) {
  if (length <= 0) return false;
  return WalkMerchantSnapshot(reinterpret_cast<const uint8_t*>(bytes), static_cast<size_t>(length), beginTag, endTag,
                              [&](uint16_t tag, std::span<const uint8_t> payload) {
                                if (tag == limitTag && payload.size() >= 4)
                                  SetLimit(static_cast<int>(plat::LoadLeU32(payload.data())));
                              });
}
