#include "windows/merchant/item_log_wnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/clock.h"
#include "session/item_data.h"
#include "session/session_lookups.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/merchant/merchant_common.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kFrameHeight = 38;
constexpr int kFontHeight = 12;
constexpr uint32_t kBlack = 0x000000;

std::string PriceColumn(int32_t price) {
  std::string money = MoneyText(price);
  if (money.size() < 10) money.insert(0, 10 - money.size(), ' ');
  return " " + money + " Zizu";
}

std::string TimeColumn(uint32_t time) {
  const plat::LocalTime t = plat::ToLocalTime(static_cast<int32_t>(time));
  char text[48];
  std::snprintf(text, sizeof text, "%02d/%02d - %02d:%02d:%02d", t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace

UIMerchantItemLogWnd::UIMerchantItemLogWnd(int kind) : m_kind(kind) {
  m_id = kind == 1 ? kWndBuyingStoreLog : kWndVendSaleLog;
}

std::string UIMerchantItemLogWnd::ShownName(const std::string& name) { return CutAtCharBoundary(name, kMaxNameLength); }

int UIMerchantItemLogWnd::GripHeight(int wanted) {
  if (wanted > 336) return 312;
  if (wanted < 120) return 120;
  return 120 + (wanted - 120) / kCell * kCell;
}

void UIMerchantItemLogWnd::OnCreate(int width, int height) {
  m_caption = AddShopTitle(*this, 160, GetMsgStr(m_kind == 1 ? 2560 : 2559));
  m_resizer = AddResizeGrip(*this, kGripBottom, width, height);
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 14, 1, height - kFrameHeight);
  AddChild(m_scrollBar);
  m_closeButton = MakeBitmapButton(*this, kCtrlShopClose, width - 61, height - 24, UiPath("btn_close.bmp"),
                                   UiPath("btn_close_a.bmp"), UiPath("btn_close_b.bmp"));
  m_columns = 1;
  m_rows = (height - kFrameHeight) / kCell;
}

void UIMerchantItemLogWnd::ResizeByGrip(int wantedHeight) {
  const int height = GripHeight(wantedHeight);
  if (height != m_h) {
    Resize(m_w, height);
    m_rows = (height - kFrameHeight) / kCell;
    if (m_resizer) m_resizer->Move(m_w - 15, height - 15);
    if (m_scrollBar) m_scrollBar->Create(m_w - 15, 14, 1, height - kFrameHeight);
    UpdateScrollBar();
  }
  if (m_closeButton) m_closeButton->Move(m_w - 61, m_h - 24);
}

intptr_t UIMerchantItemLogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgSaleLogged: {
      const auto* record = reinterpret_cast<const CItemData*>(a);
      if (!record) return 0;
      m_itemList.push_back(*record);
      m_rowsData.emplace_back(MerchantCharName(static_cast<uint32_t>(b)), record->GetItemName(),
                              static_cast<uint32_t>(c));
      Invalidate();
      UpdateScrollBar();
      return 0;
    }
    case kMsgResize:
      if (a == kGripBottom) ResizeByGrip(static_cast<int>(c));
      return 0;
    case kMsgButtonClick:
      if (a == kCtrlShopClose) WindowMgr().DeleteWindow(m_id);
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIMerchantItemLogWnd::OnDraw() {
  const int w = m_w, h = m_h;
  DrawTitleBar(*this, false, nullptr, w);
  if (h == kGridY) return;
  FillRect(0, kGridY, w, h - kFrameHeight, GetColorChip(2, 2));
  DrawSideBorders(h - kFrameHeight);
  for (int r = 0; r < m_rows; ++r) DrawItemSlotBg(*this, kGridX, kGridY + kCell * r);
  ForEachShown([&](int position, int row, const CItemData& item) {
    const int y = 29 + kCell * row;
    DrawItemIconWithCount(*this, 44, 21 + kCell * row, item);
    if (static_cast<size_t>(position) < m_rowsData.size()) {
      const lcData& data = m_rowsData[static_cast<size_t>(position)];
      TextOut(w - 370, y, ShownName(data.otherName), 0, 0, kFontHeight, kBlack, false);
      TextOut(w - 110, y, TimeColumn(data.time), 0, 0, kFontHeight, kBlack, false);
    }
    TextOut(w - 220, y, PriceColumn(item.m_price), 0, 0, kFontHeight, kBlack, false);
    return true;
  });
  DrawButtonBar(*this, 2, w, 1);
}

void UIMerchantItemLogWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0 && item.m_itemId.empty()) return;
  const std::string name = item.GetItemName();
  const std::string text =
      item.m_identified && item.m_optionCount > 0
          ? FormatTableText(GetMsgStr(2551), {name, std::to_string(item.m_optionCount), std::to_string(item.m_count)})
          : FormatTableText(GetMsgStr(183), {name, std::to_string(item.m_count)});
  ShowShopTooltip(*this, x, y, text, item);
}

void UIMerchantItemLogWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowItemInfo(item, 0);
}

void RegisterItemLogWindows(UIWindowMgr& mgr) {
  for (const int kind : {0, 1}) {
    UIWindowClass log;
    log.construct = [kind] { return std::make_unique<UIMerchantItemLogWnd>(kind); };
    log.width = UIMerchantItemLogWnd::kWidth;
    log.height = UIMerchantItemLogWnd::kHeight;
    log.x = 0;
    log.y = 200;
    mgr.RegisterWindowClass(kind == 1 ? kWndBuyingStoreLog : kWndVendSaleLog, std::move(log));
  }
}
