#include "windows/items/merchant_item_wnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "session/character_numbers.h"
#include "session/map_property_mgr.h"
#include "session/session_current_map.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr int kFrameHeight = 38;
constexpr int kMinWidth = 232, kMaxWidth = 320, kBaseWidth = 280;
constexpr int kMaxHeight = 240;
constexpr int kMapPropertyCart = 40;

constexpr int kMsgTitle = 222;
constexpr int kMsgOptionTooltip = 2551;
constexpr int kMsgAmmoLocked = 657;
constexpr int kMsgNoCartHere = 2380;

constexpr uint32_t kCountGrey = 0x232323;
constexpr uint32_t kCountRed = 0x0000FF;

bool IsOpen(int id) { return WindowMgr().GetWindow(id) != nullptr; }

const CCharacterNumbers& Numbers() { return SessionStatus().Numbers(); }

}  // namespace

// --- Layout record ------------------------------------------------------------

MerchantLayoutRecord::MerchantLayoutRecord()
    : UILayoutRecord("MERCHANTITEMWNDINFO",
                     WindowLayoutRecord{200, 120, UIMerchantItemWnd::kWidth, UIMerchantItemWnd::kHeight}) {}

void MerchantLayoutRecord::Validate(int sw, int sh) {
  if (rect.w < UIMerchantItemWnd::kWidth || rect.h < UIMerchantItemWnd::kHeight || !rect.IsValid(sw, sh)) Reset();
}

// --- Window -------------------------------------------------------------------

UIMerchantItemWnd::UIMerchantItemWnd() {
  m_id = kWndCart;
  m_buttonBarStyle = 1;
}

void UIMerchantItemWnd::OnCreate(int width, int height) {
  AddShopTitle(*this, 90, GetMsgStr(kMsgTitle));
  m_countLabel = new UIStaticText();
  m_countLabel->Create(220, 15);
  m_countLabel->Move(16, height - 19);
  AddChild(m_countLabel);
  UpdateCountLabel();
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);
  AddGridScrollBar(width, height - kFrameHeight);
  m_closeButton = MakeCloseButton(*this, "Alt+W", width);
  m_columns = (width - kGridX) / kCell;
  m_rows = (height - kFrameHeight) / kCell;
  SendMsg(this, kMsgReread);
  m_countLabel->SetShow(false);
}

void UIMerchantItemWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIMerchantItemWnd::UpdateCountLabel() {
  if (!m_countLabel) return;
  const CCharacterNumbers& n = Numbers();
  char text[96];
  std::snprintf(text, sizeof text, "Num: %d/%d Weight: %d/%d", n.cartCount, n.cartMaxCount, n.cartWeight,
                n.cartMaxWeight);
  m_countLabel->SetText(text, 0);
}

void UIMerchantItemWnd::Refresh() { ShowIndexedRecords(SessionInventory().CartItems()); }

void UIMerchantItemWnd::ResizeByGrip(int wantedWidth, int wantedHeight) {
  const int width = kBaseWidth + (std::clamp(wantedWidth, kMinWidth, kMaxWidth) - kBaseWidth) / kCell * kCell;
  const int clamped = std::min(wantedHeight, kMaxHeight);
  // The smallest cart keeps its counter line: 120 high, not the base's 102.
  const int height = clamped < kHeight ? kHeight : kHeight + (clamped - kHeight) / kCell * kCell;
  if (width != m_w || height != m_h) ResizeGrid(width, height, (width - kGridX) / kCell, height - kFrameHeight);
  if (m_countLabel) m_countLabel->Move(16, m_h - 19);
  if (m_closeButton) m_closeButton->Move(m_w - 14, 3);
}

intptr_t UIMerchantItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) WindowMgr().DeleteWindow(kWndCart);
      return 0;
    case kMsgResize:
      if (a == kGripCorner) ResizeByGrip(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord:
      m_layout = dynamic_cast<MerchantLayoutRecord*>(reinterpret_cast<UILayoutRecord*>(a));
      if (!m_layout) return 0;
      m_layout->Validate(WindowMgr().GetScreenWidth(), WindowMgr().GetScreenHeight());
      SendMsg(this, kMsgResize, kGripCorner, m_layout->rect.w, m_layout->rect.h);
      Move(m_layout->rect.x, m_layout->rect.y);
      return 0;
    case kMsgCompleteDrop:
      CompleteDrop();
      return 0;
    case kMsgCartLoad:
      UpdateCountLabel();
      Invalidate();
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Drops ----------------------------------------------------------------------

void UIMerchantItemWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || IsOpen(kWndTrade) || IsOpen(kWndSayDialog) || IsOpen(kWndNpcMenu) ||
      (drag->sourceKind != kDragFromInventory && drag->sourceKind != kDragFromStorage)) {
    EndItemDrag();
    return;
  }
  const int index = drag->indexOrSkillId;
  if (drag->sourceKind == kDragFromInventory && index != 0 && index == SessionEquipment().AmmoIndex() &&
      SessionInventory().HasInventoryIndex(index)) {
    EndItemDrag();
    ShowWindowsMessageBox(GetMsgStr(kMsgAmmoLocked), kMessageBoxCaption, false, 280, 120);
    return;
  }
  if (drag->count == 1) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToCart);
}

void UIMerchantItemWnd::CompleteDrop() {
  if (const DragState* drag = ItemDrag()) {
    if (drag->sourceKind == kDragFromInventory) {
      ItemGameRequest(kReqToCart, drag->indexOrSkillId, drag->count);
    } else if (drag->sourceKind == kDragFromStorage) {
      ItemGameRequest(kReqStorageToCart, drag->indexOrSkillId, drag->count);
    }
  }
  EndItemDrag();
}

// --- Mouse ----------------------------------------------------------------------

void UIMerchantItemWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  if (IsReplayPlaying()) return;
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0 || IsOpen(kWndShopMake)) return;
  // The session's record, not the list's copy: a move request marks the
  // record without refreshing the cart.
  const CItemData record = SessionInventory().GetCartItemByIndex(item.m_index);
  if (record.m_index == 0 || record.m_inUse != 0) return;
  BeginItemDrag(kDragFromCart, record, record.m_count, -1);
  if (IsShiftHeld() && item.m_identified && WindowMgr().GetFocus()) LinkItemIntoFocusedEdit(&item);
}

void UIMerchantItemWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowShopTooltip(*this, x, y, StackTooltipText(item, kMsgOptionTooltip), item);
}

void UIMerchantItemWnd::OnRBtnDown(int x, int y) {
  const CItemData item = AltPressRecord(x, y);
  if (item.m_index == 0) return;
  if (IsOpen(kWndTrade) || IsOpen(kWndShopMake)) return;
  // The storage takes precedence over the inventory.
  const int code = IsOpen(kWndStorage) ? kReqCartToStorage : IsOpen(kWndItem) ? kReqFromCart : 0;
  CModeDrag* drag = RunningDrag();
  if (code == 0 || !drag || !drag->m_bItemMoveReady) return;
  drag->m_bItemMoveReady = 0;  // set again by the server's answer
  ItemGameRequest(code, item.m_index, item.m_count);
}

// --- Drawing --------------------------------------------------------------------

void UIMerchantItemWnd::OnDraw() {
  UIItemBaseWnd::OnDraw();
  if (m_h == kGridY) return;
  const CCharacterNumbers& n = Numbers();
  DrawUiBitmap(*this, 10, m_h - 22, UiPath("inventory\\icon_num.bmp"), true);
  const std::string count = std::to_string(n.cartCount);
  TextOut(23, m_h - 19, count, 0, 0, 11, n.cartCount < n.cartMaxCount ? kCountGrey : kCountRed, false);
  TextOut(24 + GetTextWidth(count, 0, 0, 11, false), m_h - 19, "/" + std::to_string(n.cartMaxCount), 0, 0, 11, 0x000000,
          false);
  DrawUiBitmap(*this, 75, m_h - 20, UiPath("inventory\\icon_weight.bmp"), true);
  const std::string weight = std::to_string(n.cartWeight);
  TextOut(90, m_h - 19, weight, 0, 0, 11, n.cartWeight < n.cartMaxWeight ? kCountGrey : kCountRed, false);
  TextOut(91 + GetTextWidth(weight, 0, 0, 11, false), m_h - 19, "/" + std::to_string(n.cartMaxWeight), 0, 0, 11,
          0x000000, false);
}

// --- Registration ---------------------------------------------------------------

void RegisterCartWindow(UIWindowMgr& mgr) {
  UIWindowClass cart;
  cart.construct = [] { return std::make_unique<UIMerchantItemWnd>(); };
  cart.width = UIMerchantItemWnd::kWidth;
  cart.height = UIMerchantItemWnd::kHeight;
  cart.layout = mgr.AddLayoutRecord(std::make_unique<MerchantLayoutRecord>());
  cart.x = 200;
  cart.y = 120;
  // Only maps that allow a cart show one; elsewhere the player is told why.
  cart.canOpen = [](UIWindowMgr&) {
    const CMapPropertyMgr* properties = CMapPropertyMgr::GetInstance();
    if (properties && properties->GetProperty(SessionCurrentMap().m_mapId, kMapPropertyCart) != 0) return true;
    ShowRedChatLine(GetMsgStr(kMsgNoCartHere));
    return false;
  };
  // The size at closing is the one the next cart opens with.
  cart.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
  mgr.RegisterWindowClass(kWndCart, std::move(cart));
}
