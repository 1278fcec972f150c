#include "windows/items/item_sell_wnd.h"

#include <algorithm>
#include <string>

#include "session/item_data.h"
#include "session/session_inventory.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_basket_msgs.h"
#include "windows/items/shop_common.h"
#include "windows/items/shop_layouts.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_services.h"

namespace {

constexpr int kMaxHeight = 336;
constexpr int kMsgTitle = 168;

int Request(int code) { return SendModeRequest(code, 0, 0, 0, 0); }

int QuickMove() { return WindowMgr().m_shopQuickMove; }

}  // namespace

UIItemSellWnd::UIItemSellWnd() {
  m_id = kWndItemSell;
  m_buttonBarStyle = 1;
  m_listId = kWndItemShop;
}

UIItemSellWnd::~UIItemSellWnd() = default;

void UIItemSellWnd::OnCreate(int width, int height) {
  m_totalText = AddShopTotal(*this, height);
  m_totalText->SetTextAutoWidth("Total : 0 Zizu");

  m_title = AddShopTitle(*this, 90, GetMsgStr(kMsgTitle));

  m_resizer = AddResizeGrip(*this, kGripBottom, width, height);

  AddGridScrollBar(width, height - 38);

  m_buttons[0] = MakeBitmapButton(*this, kSellId, width - 106, height - 24, UiPath("btn_sell.bmp"),
                                  UiPath("btn_sell_a.bmp"), UiPath("btn_sell_b.bmp"));
  m_buttons[1] = MakeBitmapButton(*this, kCancelId, width - 61, height - 24, UiPath("btn_cancel.bmp"),
                                  UiPath("btn_cancel_a.bmp"), UiPath("btn_cancel_b.bmp"));

  m_rows = std::max(0, (height - 38) / kCell);
  m_columns = 1;
  SendMsg(this, kMsgReread);
}

void UIItemSellWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIItemSellWnd::Refresh() {
  m_itemList.clear();
  CSessionInventory& items = SessionInventory();
  for (int i = 0; i < items.GetSellItemCount(); ++i) {
    CItemData item = items.GetSellItemByPosition(i);
    if (item.m_index != 0) m_itemList.push_back(std::move(item));
  }
  const int64_t total = CSessionInventory::ListTotalPrice(items.SellPane());
  if (m_totalText) m_totalText->SetTextAutoWidth(("Total : " + MoneyText(total) + " Zizu").c_str());
  Invalidate();
  UpdateScrollBar();
}

void UIItemSellWnd::ResizeTo(int wantedWidth, int wantedHeight) {
  const int width = SnapWidth(wantedWidth);
  const int capped = std::min(wantedHeight, kMaxHeight);
  const int height = capped >= 120 ? 120 + kCell * ((capped - 120) / kCell) : 120;
  if (width != m_w || height != m_h) ResizeGrid(width, height, 1, height - 38);
  if (m_totalText) m_totalText->Move(12, height - 20);
  if (m_buttons[0]) m_buttons[0]->Move(width - 106, height - 24);
  if (m_buttons[1]) m_buttons[1]->Move(width - 61, height - 24);
}

intptr_t UIItemSellWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a != kSellId && a != kCancelId) return 0;
      // Sent only while the inventory still holds everything in the list.
      if (a == kSellId && SessionInventory().IsSellPaneInInventory()) Request(kReqSell);
      DeleteWnd(kWndItemShop);
      DeleteWnd(kWndItemSell);
      Request(kReqCloseNpcWindows);
      SessionInventory().ClearShopLists();
      return 0;
    default:
      if (HandleBasketMsg(*this, message, a, b, c)) return 0;
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIItemSellWnd::AddDragged() {
  const DragState* drag = ItemDrag();
  CSessionInventory& items = SessionInventory();
  if (drag && drag->indexOrSkillId != 0 && drag->count > 0 && items.HasBasketIndex(drag->indexOrSkillId)) {
    const CItemData item = ItemFromDrag(*drag);
    items.AddSellPaneItemFromInventory(item);
    items.ReduceShopPaneItem(item);
    if (UIWindow* list = GetWnd(m_listId)) list->SendMsg(this, kMsgReread);
    SendMsg(this, kMsgReread);
  }
  EndItemDrag();
}

void UIItemSellWnd::OnDraw() {
  ShopListLook look;
  look.span = m_h - 38;
  look.slotRows = std::max(0, (m_h - 38) / kCell);
  look.nameColumnX = 72;
  look.nameColumnWidth = kCell * ((m_w - kGridX) / kCell) - kCell;
  look.nameColumnHeight = kCell * look.slotRows;
  look.selected = m_selected;
  look.unit = "Zizu";
  look.prices = m_showPrices;
  // Without a price column the name has the row to itself.
  look.nameLines = !m_showPrices;
  DrawShopList(*this, look);
}

void UIItemSellWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowShopTooltip(*this, x, y, ShopTooltip(item, true, "Zizu", m_showPrices), item);
}

bool UIItemSellWnd::PressAt(int x, int y) {
  const CItemData item = PressRecord(x, y, GetItemIndexAtPoint(x, y), &m_selected);
  if (item.m_index == 0) return false;
  const CItemData record = SessionInventory().GetSellItemByIndex(item.m_index);
  BeginItemDrag(kDragFromSell, record, record.m_count, -1);
  return true;
}

void UIItemSellWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  PressAt(x, y);
}

void UIItemSellWnd::OnLBtnDblClk(int x, int y) {
  if (!QuickMove()) return;
  UIWindow* list = GetWnd(kWndItemShop);
  if (!list || !PressAt(x, y)) return;
  if (DragState* drag = ItemDrag()) {
    RecordReplayItemEvent(x, y, drag, kWndItemShop);
    list->OnDrop(x, y, drag);
  }
}

void UIItemSellWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowItemInfo(item, 0);
}

void UIItemSellWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || (GetWnd(kWndTrade)) || drag->sourceKind != kDragFromShopList) {
    EndItemDrag();
    return;
  }
  if (drag->count == 1 || QuickMove()) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToSell);
}

void UIItemSellWnd::GetStateSnapshot(std::vector<char>* out) { AppendEmptySnapshot(out, kSnapshotBegin, kSnapshotEnd); }

void UIItemSellWnd::RestoreSnapshot(const uint8_t* bytes, size_t length) {
  if (!SnapshotStartsWith(bytes, length, kSnapshotBegin)) return;
  if (UIWindow* list = MakeWnd(kWndItemShop)) {
    list->SendMsg(this, kMsgShopMode, 1, 0);
    list->SendMsg(this, kMsgReread);
  }
  SendMsg(this, kMsgReread);
}
