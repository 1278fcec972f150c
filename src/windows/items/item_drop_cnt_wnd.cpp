#include "windows/items/item_drop_cnt_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/status/cnt_wnd.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr int kReplayMark = 100;     // b of a recorded OK
constexpr int kCashShopLimit = 100;  // purpose 19: fewer than this per good

bool IsOpen(int windowId) { return GetWnd(windowId); }

// Message 38 to the window when it is open.
void CompleteAt(int windowId, intptr_t a = 0) {
  if (UIWindow* target = GetWnd(windowId)) target->SendMsg(nullptr, kMsgCompleteDrop, a, 0, 0, 0);
}

// min(L, value), value taken as 1 when below 1.
int AtMost(int limit, int value) { return std::min(limit, std::max(value, 1)); }

}  // namespace

UIItemDropCntWnd::UIItemDropCntWnd() {
  m_id = kWndItemDropCnt;
  m_state = 0;
}

UIItemDropCntWnd::~UIItemDropCntWnd() = default;

void UIItemDropCntWnd::OnCreate(int width, int height) {
  MakeCountBoxControls(*this, &m_countEdit, &m_nameText);
  m_state = 0;
  ShowDragInFields();
}

// The field shows the drag's count, takes the focus and selects it; the
// label names the dragged item.
void UIItemDropCntWnd::ShowDragInFields() {
  const DragState* drag = ItemDrag();
  if (m_countEdit) {
    SetFocusWnd(m_countEdit);
    m_countEdit->SetText(std::to_string(drag ? drag->count : 0).c_str());
    m_countEdit->SelectAll();
  }
  if (!m_nameText) return;
  std::string name;
  if (drag && !drag->itemId.empty()) {
    CItemData item;
    item.m_itemId = drag->itemId;
    // An equipment drag names the worn item of its slot.
    if ((drag->sourceKind == kDragFromEquip || drag->sourceKind == kDragFromEquipPage2))
      item.m_itemId = SessionEquipment().GetEquipSlotItem(drag->slot).m_itemId;
    item.m_identified = drag->identified;
    name = item.GetItemName();
  }
  m_nameText->SetText(name.c_str(), 0);
}

void UIItemDropCntWnd::SetShow(bool show) {
  const bool wasShown = m_show;
  UIFrameWnd::SetShow(show);
  if (show) {
    ShowDragInFields();
    Invalidate();
    return;
  }
  // The chat line takes the keyboard back from the hidden field.
  if (wasShown && m_countEdit && GetFocusWnd() == m_countEdit) {
    SetFocusWnd(nullptr);
    if (UIWindow* chat = GetWnd(kWndChat)) chat->SendMsg(nullptr, kMsgChatFocusInput, 0, 0, 0, 0);
  }
}

void UIItemDropCntWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawSysBoxBorder(*this, 0, 0, 0, 0);
}

intptr_t UIItemDropCntWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgItemAmountPurpose:
      m_state = static_cast<int>(a);
      if (a == kAmountCashBasketToShop && m_countEdit) m_countEdit->SetText(std::to_string(b).c_str());
      return 0;
    case kMsgItemDropName:
      if (b && m_nameText) {
        m_nameText->SetText(reinterpret_cast<const char*>(b), 0);
        Invalidate();
      }
      return 0;
    case kMsgButtonClick: {
      if (a != kOkId) break;
      int purpose = m_state;
      int value = 0;
      if (IsReplayPlaying() && b == kReplayMark) {
        // A recorded OK brings its own number and purpose.
        value = static_cast<int>(c);
        purpose = static_cast<int>(d);
        if (CModeDrag* drag = RunningDrag()) drag->m_bDropAllowed = 0;
      } else {
        if (!m_countEdit || m_countEdit->GetTextLength() == 0) return 0;
        value = std::atoi(m_countEdit->GetText());
        RecordReplayEvent(kOkId, kReplayMark, value, purpose);
      }
      Confirm(value, purpose);
      EndItemDrag();
      SetWndShow(kWndItemDropCnt, false);
      return 0;
    }
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIItemDropCntWnd::Confirm(int value, int purpose) {
  DragState* drag = ItemDrag();
  CSessionInventory& session = SessionInventory();
  if (!drag) return;
  const int index = drag->indexOrSkillId;
  const int kind = drag->sourceKind;
  const char* idText = drag->itemId.c_str();
  // "cancel then complete": the target finds no drag and does nothing more.
  const auto cancelAndComplete = [&](int windowId, intptr_t a = 0) {
    EndItemDrag();
    CompleteAt(windowId, a);
  };
  // Limited by what the source holds; nothing at all when it holds none.
  const auto limited = [&](int limit, int windowId, intptr_t a = 0) {
    if (limit == 0) {
      EndItemDrag();
      return;
    }
    if (value < 1) {
      cancelAndComplete(windowId, a);
      return;
    }
    drag->count = std::min(value, limit);
    CompleteAt(windowId, a);
  };
  // Capped at 30000, with the chat warning when the cap is reached.
  const auto capped = [&]() {
    drag->count = std::min(value, kMaxBasketAmount);
    if (drag->count == kMaxBasketAmount) ShowRedChatLine(MsgWithNumber(kMsgAmountCapped, kMaxBasketAmount));
  };

  switch (purpose) {
    case kAmountToGround:
      if (value >= 1 && value <= drag->count) {
        SendModeRequest(kReqDropDragged, value, 0, 0, 0);
      } else {
        EndItemDrag();
      }
      return;
    case kAmountToPurchase:
      if (value < 1) return EndItemDrag();
      capped();
      CompleteAt(kWndItemPurchase);
      return;
    case kAmountToSell:
      return limited(session.GetShopBasketAmount(index), kWndItemSell);
    case kAmountToSell2:
      return limited(session.GetShopBasketAmount(index), kWndItemSell2);
    case kAmountPurchaseToShop:
      return limited(session.ShopHasItemId(idText), kWndItemShop, 0);
    case kAmountSellToShop:
      return limited(session.GetSellPaneAmount(index), kWndItemShop, 1);
    case kAmountSellToShop2:
      return limited(session.GetSellPaneAmount(index), kWndItemShop2, 1);
    case kAmountToTrade:
    case kAmountToMail: {
      const int windowId = purpose == kAmountToTrade ? kWndTrade : kWndMailCompose;
      if (!session.HasInventoryIndex(index)) return EndItemDrag();
      if (value < 1) return cancelAndComplete(windowId);
      drag->count = std::min(value, session.GetInventoryItemByIndex(index).m_count);
      CompleteAt(windowId);
      return;
    }
    case kAmountToInventory: {
      if (value < 1) return cancelAndComplete(kWndItem);
      int limit = 0;
      if (kind == kDragFromStorage) {
        limit = session.GetStorageItemAmount(index);
      } else if (kind == kDragFromCart) {
        if (IsOpen(kWndShopMake)) return;  // the cart feeds the vending set-up now
        limit = session.GetCartItemAmount(index);
      } else if (kind == kDragFromMailCompose) {
        limit = drag->count;
      } else {
        CompleteAt(kWndItem);  // no source amount: the count stays
        return;
      }
      if (limit == 0) return;  // the source holds none: nothing is sent
      drag->count = std::min(value, limit);
      CompleteAt(kWndItem);
      return;
    }
    case kAmountToStorage:
    case kAmountToCart: {
      int limit = 0;
      if (purpose == kAmountToStorage && kind == kDragFromCart) limit = session.GetCartItemAmount(index);
      if (purpose == kAmountToCart && kind == kDragFromStorage) limit = session.GetStorageItemAmount(index);
      if (kind == kDragFromInventory && session.HasInventoryIndex(index))
        limit = session.GetInventoryItemByIndex(index).m_count;
      if (limit <= 0) return;
      drag->count = AtMost(limit, value);
      CompleteAt(purpose == kAmountToStorage ? kWndStorage : kWndCart);
      return;
    }
    case kAmountToShopMake:
    case kAmountToMirror:
    case kAmountToVendShop:
    case kAmountToVendBasket2:
    case kAmountToMirror3: {
      int wantedKind = 0, windowId = 0, limit = 0;
      switch (purpose) {
        case kAmountToShopMake:
          wantedKind = kDragFromMirror, windowId = kWndShopMake;
          limit = session.GetMirrorItemByIndex(index).m_count;
          break;
        case kAmountToMirror:
          wantedKind = kDragFromShopMake, windowId = kWndMirror;
          limit = session.GetShopMakeItemByIndex(index).m_count;
          break;
        case kAmountToVendShop:
          wantedKind = kDragFromVendBasket, windowId = kWndVendShop;
          limit = session.GetVendItemAmountById(idText);
          break;
        case kAmountToVendBasket2:
          wantedKind = kDragFromMirror3, windowId = kWndVendBasket2;
          limit = session.GetMirrorItemByIndex(index).m_count;
          break;
        default:
          wantedKind = kDragFromVendBasket2, windowId = kWndMirror3;
          limit = session.GetVendItemAmount(index);
          break;
      }
      if (kind != wantedKind || limit <= 0) return;
      drag->count = AtMost(limit, value);
      CompleteAt(windowId);
      return;
    }
    case kAmountToVendBasket:
      if (value < 1) return cancelAndComplete(kWndVendPurchase);
      drag->count = value;
      CompleteAt(kWndVendPurchase);
      return;
    case kAmountToCashShop:
      if (value < 1) return EndItemDrag();
      drag->count = std::min(value, kMaxBasketAmount);
      if (drag->count >= kCashShopLimit) {
        ShowRedChatLine(MsgWithNumber(kMsgAmountCapped, kCashShopLimit));
        return;
      }
      CompleteAt(kWndCashShop);
      return;
    case kAmountCashBasketToShop: {
      const int limit = session.ShopHasItemId(idText);
      if (limit == 0) {
        if (value < 1) EndItemDrag();
        return;
      }
      drag->count = std::min(value, limit);
      CompleteAt(kWndCashShop);
      return;
    }
    case kAmountToParaBasket:
      if (value < 1) return EndItemDrag();
      capped();
      CompleteAt(kWndParaItemPurchase, value);
      return;
    case kAmountParaBasketToShop:
      return limited(session.ShopHasItemId(idText), kWndParaItemShop);
    default:
      return;  // 14 and unknown purposes send nothing
  }
}
