#include "windows/items/item_shop_wnd.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/items/shop_layouts.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kTitleBarHeight = 17;
constexpr int kScrollY = 14;
constexpr int kMaxHeight = 336;
constexpr int kCashMargin = 20;

constexpr int kMsgTitle = 167;
constexpr int kMsgQuickMove = 295;
constexpr int kMsgSellTitle = 185;
constexpr int kMsgBuyTitle = 186;
constexpr int kMsgCashBalance = 1210;
constexpr int kMsgPortalBalance = 1290;
constexpr int kMsgBonusBalance = 1305;

constexpr int kPurposePurchaseToShop = 3;
constexpr int kPurposeSellToShop = 4;

void Reread(int windowId) {
  if (UIWindow* window = GetWnd(windowId)) window->SendMsg(nullptr, kMsgReread);
}

int QuickMove() { return WindowMgr().m_shopQuickMove; }

}  // namespace

UIItemShopWnd::UIItemShopWnd() {
  m_id = kWndItemShop;
  m_buttonBarStyle = 1;
  m_sellBasketId = kWndItemSell;
}

UIItemShopWnd::~UIItemShopWnd() = default;

int UIItemShopWnd::VisibleRows(int height) const {
  return std::max(0, (height - m_cashMargin - m_bottomMargin - kTitleBarHeight) / kCell);
}

void UIItemShopWnd::OnCreate(int width, int height) {
  m_title = AddShopTitle(*this, 70, GetMsgStr(kMsgTitle));

  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);

  m_quickMove =
      MakeCheckBox(*this, kQuickMoveId, 200, 12, GetMsgStr(kMsgQuickMove), 12, height - 20, QuickMove(), nullptr);
  m_quickMove->SetHide(m_sellMode == 0);

  AddGridScrollBar(width, height - m_cashMargin - m_bottomMargin - kTitleBarHeight);

  m_rows = VisibleRows(height);
  m_columns = 1;
  SendMsg(this, kMsgReread);
}

void UIItemShopWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIItemShopWnd::Refresh() {
  m_itemList.clear();
  for (int i = 0; i < SessionInventory().GetShopBasketCount(); ++i) {
    CItemData item = SessionInventory().GetShopBasketItemByPosition(i);
    if (item.m_index != 0) m_itemList.push_back(std::move(item));  // goods carry -1
  }
  Invalidate();
  UpdateScrollBar();
}

void UIItemShopWnd::SetMode(int sell, int cash) {
  m_cashMode = cash;
  m_sellMode = sell != 0 ? 1 : 0;
  if (m_title) m_title->SetTextAutoWidth(GetMsgStr(m_sellMode ? kMsgSellTitle : kMsgBuyTitle));
  if (m_quickMove) m_quickMove->SetHide(m_sellMode == 0);
  m_cashMargin = m_cashMode ? kCashMargin : 0;
  m_rows = VisibleRows(m_h);
  if (m_scrollBar) m_scrollBar->Create(m_w - 15, kScrollY, 1, m_h - m_bottomMargin - m_cashMargin - kTitleBarHeight);
  UpdateScrollBar();
  Invalidate();
}

void UIItemShopWnd::ResizeTo(int wantedWidth, int wantedHeight) {
  const int width = SnapWidth(wantedWidth);
  const int capped = std::min(wantedHeight, kMaxHeight);
  const int height = capped >= 120 ? 120 + kCell * ((capped - 120) / kCell) : 120;
  if (width == m_w && height == m_h) return;
  ResizeGrid(width, height, 1, height - m_cashMargin - m_bottomMargin - kTitleBarHeight);
  if (m_quickMove) m_quickMove->Move(12, height - 20);
}

intptr_t UIItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kQuickMoveId) {
        WindowMgr().m_shopQuickMove = static_cast<int>(b);
        if (IsReplayPlaying() && m_quickMove) {
          m_quickMove->m_state = b != 0 ? 1 : 0;
          m_quickMove->Invalidate();
        }
      }
      return 0;
    case kMsgResize:
      if (a == kGripCorner) ResizeTo(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord:
      m_layout = ApplyShopLayout(*this, a, kGripCorner);
      return 0;
    case kMsgShopMode:
      SetMode(static_cast<int>(a), static_cast<int>(b));
      return 0;
    case kMsgCompleteDrop:
      TakeBack(a != 0 ? 1 : 0);
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIItemShopWnd::OnDraw() {
  ShopListLook look;
  look.span = m_h - m_bottomMargin - kTitleBarHeight;
  look.slotRows = m_rows;
  look.nameColumnX = 72;
  look.nameColumnWidth = kCell * ((m_w - kGridX) / kCell) - kCell;
  const int rows = m_cashMode ? (m_h - m_bottomMargin - kTitleBarHeight) / kCell : m_rows;
  look.nameColumnHeight = kCell * rows;
  look.selected = m_selected;
  look.unit = ShopUnitLetter(m_cashMode != 0);
  look.prices = m_showPrices;
  // Without a price column the name has the row to itself.
  look.nameLines = !m_showPrices;
  DrawShopList(*this, look);
  if (m_h == kTitleBarHeight) return;
  if (m_cashMode) FillRect(kGridX, kCell * rows - 15, kCell, kCell, GetColorChip(2, 2));
  if (!m_cashMode) return;
  const std::string name = ShortenText(SessionStatus().GetCharacterName(), 100, 0, 12, false);
  const bool portal = g_serviceType == 0 && SessionStatus().m_portalAccount == 1;
  TextOut(12, m_h - 21,
          FormatTableText(GetMsgStr(portal ? kMsgPortalBalance : kMsgCashBalance),
                          {name, std::to_string(SessionStatus().m_cashPoints)}),
          0, 0, 12, 0x000000, false);
  TextOut(12, m_h - m_bottomMargin - 21,
          FormatTableText(GetMsgStr(kMsgBonusBalance), {name, std::to_string(SessionStatus().m_bonusPoints)}), 0, 0, 12,
          0x000000, false);
}

void UIItemShopWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  ShowShopTooltip(*this, x, y, ShopTooltip(item, m_sellMode != 0, ShopUnitWord(m_cashMode != 0), m_showPrices), item);
}

bool UIItemShopWnd::PressAt(int x, int y) {
  const CItemData item = PressRecord(x, y, GetItemIndexAtPoint(x, y), &m_selected);
  if (item.m_index == 0) return false;
  const bool held = SessionInventory().HasInventoryIndex(item.m_index);
  BeginItemDrag(kDragFromShopList, item, held ? item.m_count : 1, -1);
  return true;
}

void UIItemShopWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  PressAt(x, y);
}

void UIItemShopWnd::OnLBtnDblClk(int x, int y) {
  if (!m_sellMode || !QuickMove()) return;
  UIWindow* basket = GetWnd(kWndItemSell);
  if (!basket || !PressAt(x, y)) return;
  if (DragState* drag = ItemDrag()) {
    RecordReplayItemEvent(x, y, drag, kWndItemSell);
    basket->OnDrop(x, y, drag);
  }
}

void UIItemShopWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowItemInfo(item, 0);
}

void UIItemShopWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || (GetWnd(kWndTrade))) {
    EndItemDrag();
    return;
  }
  if (drag->sourceKind == kDragFromPurchase) {
    if (m_sellMode) return;
    if (drag->count == 1) {
      SendMsg(this, kMsgCompleteDrop, 0);
    } else {
      AskItemAmount(this, kPurposePurchaseToShop);
    }
    return;
  }
  if (drag->sourceKind == kDragFromSell) {
    if (!m_sellMode) return;
    if (drag->count == 1 || QuickMove()) {
      SendMsg(this, kMsgCompleteDrop, 1);
    } else {
      AskItemAmount(this, kPurposeSellToShop);
    }
    return;
  }
  EndItemDrag();
}

void UIItemShopWnd::TakeBack(int fromSell) {
  const DragState* drag = ItemDrag();
  // A drag the amount box cancelled carries nothing to put back.
  if (drag && drag->indexOrSkillId != 0 && drag->count > 0) {
    const CItemData item = ItemFromDrag(*drag);
    if (fromSell) {
      SessionInventory().AddShopBasketItem(item);
      SessionInventory().ReduceSellPaneItem(item);
      Reread(m_sellBasketId);
    } else {
      SessionInventory().ReduceBasketItem(item);
      Reread(kWndItemPurchase);
    }
    SendMsg(this, kMsgReread);
  }
  EndItemDrag();
}
