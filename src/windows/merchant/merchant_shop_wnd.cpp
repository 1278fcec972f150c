#include "windows/merchant/merchant_shop_wnd.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/merchant/merchant_common.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"

namespace {

constexpr int kMsgVendCaption = 227, kMsgBuyCaption = 1737, kMsgWanted = 182;
constexpr int kMsgOptions = 2600;
constexpr int kFontHeight = 12;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF;
constexpr uint16_t kSnapVendBegin = 21200, kSnapVendEnd = 21201, kSnapBuyBegin = 21250, kSnapBuyEnd = 21251,
                   kSnapBuyLimit = 21253;

bool IsOpen(int id) { return WindowMgr().GetWindow(id) != nullptr; }

std::string RowText(const CItemData& item) {
  const std::string name = item.GetItemName();
  if (item.m_identified && item.m_optionCount > 0)
    return FormatTableText(GetMsgStr(kMsgOptions), {name, std::to_string(item.m_optionCount)});
  return name;
}

}  // namespace

UIMerchantItemShopWnd::UIMerchantItemShopWnd(int shopType) : m_shopType(shopType) {
  m_id = shopType == 1 ? kWndBuyingStoreShop : kWndVendShop;
  m_buttonBarStyle = 1;
}

void UIMerchantItemShopWnd::OnCreate(int width, int height) {
  if (m_shopType == 1) AddLimitLabel();
  m_extraHeight = StartRowList(*this, height);
  SendMsg(this, kMsgReread);
}

void UIMerchantItemShopWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIMerchantItemShopWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  if (m_shopType != 1) {
    AppendEmptySnapshot(out, kSnapVendBegin, kSnapVendEnd);
    return;
  }
  std::vector<uint8_t> records;
  uint8_t limit[4];
  plat::StoreLeU32(limit, static_cast<uint32_t>(m_limit));
  MakeWindowStateRecord(&records, kSnapBuyBegin, nullptr, 0);
  MakeWindowStateRecord(&records, kSnapBuyLimit, limit, sizeof limit);
  MakeWindowStateRecord(&records, kSnapBuyEnd, nullptr, 0);
  out->insert(out->end(), records.begin(), records.end());
}

void UIMerchantItemShopWnd::SetLimit(int limit) { ShowLimit(limit, m_h - 21); }

void UIMerchantItemShopWnd::Refresh() {
  CopyIndexedRecords(SessionInventory().VisitedShopItems(), &m_itemList);
  FitRowsToList(*this, m_extraHeight);
  if (m_limitLabel) m_limitLabel->Move(12, m_h - 21);
  Invalidate();
}

void UIMerchantItemShopWnd::ResizeByGrip(int wantedWidth, int wantedHeight) {
  ResizeRowList(*this, wantedWidth, wantedHeight, m_shopType == 1 ? 426 : 320);
}

intptr_t UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgResize:
      if (a == kGripBottom) ResizeByGrip(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgShopOwner:
      m_ownerId = static_cast<int>(a);
      return 0;
    case kMsgLayoutRecord:
      m_layout = ApplyMerchantLayout(*this, a, kGripBottom);
      return 0;
    case kMsgCompleteDrop:
      if (m_shopType == 0)
        if (const DragState* drag = ItemDrag()) {
          SessionInventory().ReduceVendItem(ItemFromDrag(*drag));
          if (UIWindow* basket = WindowMgr().GetWindow(kWndVendPurchase)) basket->SendMsg(this, kMsgReread);
          SendMsg(this, kMsgReread);
        }
      EndItemDrag();
      return 0;
    case kMsgShopMoneyLimit:
      SetLimit(static_cast<int>(a));
      return 0;
    case kMsgRestoreSnapshot:
      RestoreLimitSnapshot(a, b, m_shopType == 1 ? kSnapBuyBegin : kSnapVendBegin,
                           m_shopType == 1 ? kSnapBuyEnd : kSnapVendEnd, kSnapBuyLimit);
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Drops and presses ------------------------------------------------------------

void UIMerchantItemShopWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || IsOpen(kWndTrade) || m_shopType != 0 || drag->sourceKind != kDragFromVendBasket) {
    EndItemDrag();
    return;
  }
  if (drag->count == 1) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToVendShop);
}

int UIMerchantItemShopWnd::RowAtPoint(int x, int y) const {
  if (x < kGridX || x >= m_w - 20 || y < kGridY) return -1;
  const int row = (y - kGridY) / kCell;
  int shown = 0;
  for (size_t p = 0; p < m_itemList.size(); ++p) {
    if (IsHiddenRecord(m_itemList[p])) continue;
    if (shown == row) return static_cast<int>(p);
    ++shown;
  }
  return -1;
}

void UIMerchantItemShopWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  if (m_shopType == 1) return;
  const CItemData record = PressRecord(x, y, RowAtPoint(x, y), &m_selectedRow);
  if (record.m_index == 0) return;
  BeginItemDrag(kDragFromVendShop, record, 1, -1);
}

void UIMerchantItemShopWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) {
    ShowShopTooltip(*this, x, y, RowText(item), item);
    return;
  }
  const int row = RowAtPoint(x, y);
  if (row < 0) return;
  const CItemData record = m_itemList[static_cast<size_t>(row)];
  ShowItemBalloon(*this, 70, kGridY + kCell * ((y - kGridY) / kCell) + 25, RowText(record),
                  CSessionLookups::GetItemNameColor(record));
}

void UIMerchantItemShopWnd::OnRBtnDown(int x, int y) {
  const CItemData item = AltPressRecord(x, y);
  if (item.m_index == 0) return;
  if (m_shopType != 0) return;
  if (UIWindow* basket = WindowMgr().GetWindow(kWndVendPurchase)) {
    BeginItemDrag(kDragFromVendShop, item, item.m_count, -1);
    basket->SendMsg(this, kMsgCompleteDrop);
  }
}

// --- Drawing --------------------------------------------------------------------

void UIMerchantItemShopWnd::OnDraw() {
  const int w = m_w, h = m_h;
  // The frame of the item windows; the rows below draw the records.
  DrawTitleBar(*this, false, nullptr, w);
  DrawSideBorders(h - 38);
  DrawLeftoverStrips(h - 38);
  DrawButtonBar(*this, 2, w, 1);
  for (int r = 0; r < m_rows; ++r) DrawItemSlotBg(*this, kGridX, kGridY + kCell * r);
  FillRect(72, kGridY, kCell * m_columns - kCell, kCell * m_rows, GetColorChip(2, 2));

  const std::string message = GetMsgStr(m_shopType == 1 ? kMsgBuyCaption : kMsgVendCaption);
  const std::string owner = MerchantActorName(m_ownerId);
  std::string caption = message;
  if (owner.empty()) {
    WindowMgr().AddWaitingWindow(this);
  } else {
    caption += " - " + owner;
  }
  TextOut(17, 3, caption, 0, 0, kFontHeight, kWhite, false);
  TextOut(16, 2, caption, 0, 0, kFontHeight, kBlack, false);

  const int zWidth = GetTextWidth("Z", 0, 0, kFontHeight, false);
  int k = 0;
  for (size_t p = 0; p < m_itemList.size(); ++p) {
    const CItemData& item = m_itemList[p];
    if (IsHiddenRecord(item)) continue;
    const int y = kGridY + kCell * k;
    if (static_cast<int>(p) == m_selectedRow) FillRect(72, y + 2, 191, 28, GetColorChip(6, 2));
    if (m_shopType == 1) {
      const int right = w - 18 - GetTextWidth("  100,000,000Z", 0, 0, kFontHeight, false);
      TextOutRightAligned(right, y + 12, FormatTableText(GetMsgStr(kMsgWanted), {std::to_string(item.m_count)}), 0, 0,
                          kFontHeight, kRed, false);
      DrawItemIcon(*this, 44, y + 4, item);
    } else {
      DrawItemIconWithCount(*this, 44, y + 4, item);
    }
    const int zX = w - zWidth - 18;
    TextOut(zX, y + 12, "Z", 0, 0, kFontHeight, kBlack, false);
    const std::string price = MerchantPriceText(item);
    const int priceWidth = GetTextWidth(price, 0, 0, kFontHeight, false);
    DrawMoneyText(item.m_basePrice, price, zX - priceWidth, y + 12);
    DrawItemName(*this, 76, y + 12, w - (priceWidth + zWidth) - 40 - 66, item, kFontHeight);
    ++k;
  }
  const int64_t left = ShopTimeLeft(m_openTime, m_duration);
  if (left > 0) {
    TextOut(20, h - 20, ShopTimeLeftText(left), 0, 0, kFontHeight, ShopTimeLeftColour(left), true);
    if (m_limitLabel) m_limitLabel->Move(170, h - 20);
  }
}

// --- Registration ---------------------------------------------------------------

void RegisterMerchantShopWindows(UIWindowMgr& mgr) {
  for (const int type : {0, 1}) {
    const int width = type == 1 ? UIMerchantItemShopWnd::kBuyWidth : UIMerchantItemShopWnd::kVendWidth;
    UIWindowClass shop;
    shop.construct = [type] { return std::make_unique<UIMerchantItemShopWnd>(type); };
    shop.width = width;
    shop.height = UIMerchantItemShopWnd::kHeight;
    shop.layout = mgr.AddLayoutRecord(std::make_unique<MerchantLayoutRecordMin>(
        type == 1 ? "MERCHANTBUYINGSHOPWNDINFO" : "MERCHANTITEMSHOPWNDINFO",
        WindowLayoutRecord{0, 120, width, UIMerchantItemShopWnd::kHeight}, width, 120));
    shop.x = 0;
    shop.y = 120;
    shop.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
    mgr.RegisterWindowClass(type == 1 ? kWndBuyingStoreShop : kWndVendShop, std::move(shop));
  }
}
