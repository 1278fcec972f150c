#include "windows/merchant/mirror_item_wnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "session/item_data.h"
#include "session/session_inventory.h"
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

namespace {

constexpr int kFrameHeight = 38;
constexpr int kMsgOptionTooltip = 2756;
constexpr uint16_t kSnapBegin = 21400, kSnapEnd = 21401;

bool IsOpen(int id) { return WindowMgr().GetWindow(id) != nullptr; }

int CaptionOf(int mode) {
  switch (mode) {
    case 1:
      return 1733;
    case 2:
      return 1738;
    default:
      return 232;
  }
}

}  // namespace

UIMerchantMirrorItemWnd::UIMerchantMirrorItemWnd(int mode) : m_mode(mode) {
  m_id = mode == 1 ? kWndMirror2 : mode == 2 ? kWndMirror3 : kWndMirror;
  m_buttonBarStyle = 1;
}

int UIMerchantMirrorItemWnd::DragKind() const {
  return m_mode == 1 ? kDragFromMirror2 : m_mode == 2 ? kDragFromMirror3 : kDragFromMirror;
}

void UIMerchantMirrorItemWnd::OnCreate(int width, int height) {
  m_caption = AddShopTitle(*this, 150, GetMsgStr(CaptionOf(m_mode)));
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);
  AddGridScrollBar(width, height - kFrameHeight);
  m_columns = (width - kGridX) / kCell;
  m_rows = (height - kFrameHeight) / kCell;
  CSessionInventory& session = SessionInventory();
  if (m_mode == 1) {
    session.CollectBuyingStoreItems();
  } else if (m_mode == 2) {
    session.BuildBuyingStoreSellList();
  } else if (!IsReplayPlaying()) {
    session.CopyCartToMirror();
  }
  SendMsg(this, kMsgReread);
}

void UIMerchantMirrorItemWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIMerchantMirrorItemWnd::GetStateSnapshot(std::vector<char>* out) {
  AppendEmptySnapshot(out, kSnapBegin, kSnapEnd);
}

void UIMerchantMirrorItemWnd::Refresh() { ShowIndexedRecords(SessionInventory().MirrorItems()); }

void UIMerchantMirrorItemWnd::ResizeByGrip(int wantedWidth, int wantedHeight) {
  ResizeMerchantGrid(*this, wantedWidth, wantedHeight);
}

intptr_t UIMerchantMirrorItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      return 0;
    case kMsgResize:
      if (a == kGripCorner) ResizeByGrip(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord:
      m_layout = ApplyMerchantLayout(*this, a, kGripCorner);
      return 0;
    case kMsgCompleteDrop:
      CompleteDrop();
      return 0;
    case kMsgRestoreSnapshot:
      if (b > 0 &&
          WalkMerchantSnapshot(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b), kSnapBegin, kSnapEnd, {}))
        SendMsg(this, kMsgReread);
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Drops ----------------------------------------------------------------------

void UIMerchantMirrorItemWnd::OnDrop(int x, int y, const DragState* drag) {
  // Each mirror takes back only what its own set-up or basket holds.
  const int wanted = m_mode == 1 ? kDragFromShopMake2 : m_mode == 2 ? kDragFromVendBasket2 : kDragFromShopMake;
  if (!drag || IsOpen(kWndTrade) || drag->sourceKind != wanted) {
    EndItemDrag();
    return;
  }
  if (drag->sourceKind == kDragFromShopMake2 || drag->count == 1) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, m_mode == 2 ? kAmountToMirror3 : kAmountToMirror);
}

void UIMerchantMirrorItemWnd::CompleteDrop() {
  const DragState* drag = ItemDrag();
  if (!drag) return;
  CSessionInventory& session = SessionInventory();
  const int index = drag->indexOrSkillId;
  const int count = drag->count;
  switch (drag->sourceKind) {
    case kDragFromShopMake: {
      CItemData record = session.GetShopMakeItemByIndex(index);
      if (record.m_index != 0 && count > 0) {
        record.m_count = count;
        session.AddMirrorItem(record, 0);
        session.ReduceShopSetupItem(record, false);
      }
      break;
    }
    case kDragFromShopMake2: {
      const CItemData record = session.GetShopMakeItemByIndex(index);
      if (record.m_index != 0 && session.AddMirrorItem(record, m_mode)) session.ReduceShopSetupItem(record, true);
      break;
    }
    case kDragFromVendBasket2: {
      CItemData record = session.FindVendItemByIndex(index);
      if (record.m_index != 0 && count > 0) {
        record.m_count = std::min(count, record.m_count);
        session.AddMirrorItem(record, m_mode);
        session.ReduceVendItem(record);
        if (UIWindow* basket = WindowMgr().GetWindow(kWndVendBasket2)) basket->SendMsg(this, kMsgReread);
      }
      break;
    }
    default:
      break;
  }
  EndItemDrag();
}

// --- Mouse ----------------------------------------------------------------------

void UIMerchantMirrorItemWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  if (IsReplayPlaying()) return;
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  const CItemData record = SessionInventory().GetMirrorItemByIndex(item.m_index);
  if (record.m_index == 0) return;
  BeginItemDrag(DragKind(), record, record.m_count, -1);
}

void UIMerchantMirrorItemWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowShopTooltip(*this, x, y, StackTooltipText(item, kMsgOptionTooltip), item);
}

void UIMerchantMirrorItemWnd::OnRBtnDown(int x, int y) {
  const CItemData item = AltPressRecord(x, y);
  if (item.m_index == 0) return;
  const CItemData record = SessionInventory().GetMirrorItemByIndex(item.m_index);
  if (record.m_index == 0) return;
  UIWindowMgr& mgr = WindowMgr();
  if (UIWindow* vending = mgr.GetWindow(kWndShopMake)) {
    BeginItemDrag(kDragFromMirror, record, record.m_count, -1);
    vending->SendMsg(this, kMsgCompleteDrop);
  } else if (UIWindow* buying = mgr.GetWindow(kWndShopMakeExclusive)) {
    BeginItemDrag(kDragFromMirror2, record, record.m_count, -1);
    buying->SendMsg(this, kMsgCompleteDrop);
  }
}

// --- Registration ---------------------------------------------------------------

void RegisterMirrorWindows(UIWindowMgr& mgr) {
  UILayoutRecord* layout = mgr.AddLayoutRecord(std::make_unique<MerchantLayoutRecordMin>(
      "MERCHANTMIRRORITEMWNDINFO",
      WindowLayoutRecord{0, 120, UIMerchantMirrorItemWnd::kWidth, UIMerchantMirrorItemWnd::kHeight},
      UIMerchantMirrorItemWnd::kWidth, UIMerchantMirrorItemWnd::kHeight));
  for (const int mode : {0, 1, 2}) {
    UIWindowClass mirror;
    mirror.construct = [mode] { return std::make_unique<UIMerchantMirrorItemWnd>(mode); };
    mirror.width = UIMerchantMirrorItemWnd::kWidth;
    mirror.height = UIMerchantMirrorItemWnd::kHeight;
    mirror.layout = layout;
    mirror.x = 0;
    mirror.y = 120;
    mirror.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
    mgr.RegisterWindowClass(mode == 1 ? kWndMirror2 : mode == 2 ? kWndMirror3 : kWndMirror, std::move(mirror));
  }
}
