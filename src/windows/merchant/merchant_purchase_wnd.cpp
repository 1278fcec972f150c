#include "windows/merchant/merchant_purchase_wnd.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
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
#include "windows/merchant/merchant_common.h"
#include "windows/merchant/merchant_shop_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "world/mode_services.h"

namespace {

constexpr int kMsgEach = 588, kMsgNotEnoughZizu = 55, kMsgDuplicateEquip = 119, kMsgZizuOverflow = 694;
constexpr int kMsgVendAvailable = 1706, kMsgBuyAvailable = 1739, kMsgVendCap = 1704, kMsgBuyCap = 1705;
constexpr int kMsgLimitTooLow = 1740;
constexpr int kMaxAmount = 30000;
constexpr int kFontHeight = 12;
constexpr uint16_t kSnapVendBegin = 21100, kSnapVendEnd = 21101, kSnapBuyBegin = 21150, kSnapBuyEnd = 21151;

bool IsOpen(int id) { return WindowMgr().GetWindow(id) != nullptr; }

int Request(int code, intptr_t a = 0, intptr_t b = 0) { return SendModeRequest(code, a, b, 0, 0); }

// The visited shop's record the basket record comes from: same item id in a
// buying store, same index in a vending shop.
CItemData ShopRecordFor(const CItemData& item, bool buying) {
  for (const CItemData& record : SessionInventory().VisitedShopItems()) {
    if (record.m_index == 0) continue;
    if (buying ? record.GetIdNumber() == item.GetIdNumber() : record.m_index == item.m_index) return record;
  }
  return CItemData();
}

int64_t BasketTotal(bool firstPrice) {
  int64_t total = 0;
  for (const CItemData& item : SessionInventory().VendItems()) {
    if (item.m_index == 0) continue;
    total += int64_t{item.m_count} * (firstPrice ? item.m_basePrice : item.m_price);
  }
  return total;
}

}  // namespace

UIMerchantItemPurchaseWnd::UIMerchantItemPurchaseWnd(int shopType) : m_shopType(shopType) {
  m_id = shopType == 1 ? kWndVendBasket2 : kWndVendPurchase;
  m_buttonBarStyle = 1;
  SessionInventory().ClearVendItems();
}

void UIMerchantItemPurchaseWnd::OnCreate(int width, int height) {
  m_totalLabel = AddShopTotal(*this, height);
  m_resizer = AddResizeGrip(*this, kGripBottom, width, height);
  const std::string stem = m_shopType == 1 ? "btn_sell" : "btn_buy";
  m_buttons[0] = MakeBitmapButton(*this, kCtrlMerchantOk, width - 106, height - 24, UiPath(stem + ".bmp"),
                                  UiPath(stem + "_a.bmp"), UiPath(stem + "_b.bmp"));
  m_buttons[1] = MakeBitmapButton(*this, kCtrlMerchantCancel, width - 61, height - 24, UiPath("btn_cancel.bmp"),
                                  UiPath("btn_cancel_a.bmp"), UiPath("btn_cancel_b.bmp"));
  m_extraHeight = StartRowList(*this, height);
  SendMsg(this, kMsgReread);
}

void UIMerchantItemPurchaseWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIMerchantItemPurchaseWnd::GetStateSnapshot(std::vector<char>* out) {
  if (m_shopType == 1) {
    AppendEmptySnapshot(out, kSnapBuyBegin, kSnapBuyEnd);
  } else {
    AppendEmptySnapshot(out, kSnapVendBegin, kSnapVendEnd);
  }
}

void UIMerchantItemPurchaseWnd::Refresh() {
  CopyIndexedRecords(SessionInventory().VendItems(), &m_itemList);
  if (m_totalLabel) m_totalLabel->SetTextAutoWidth(("Total : " + MoneyText(BasketTotal(false)) + " Zizu").c_str());
  FitRowsToList(*this, m_extraHeight);
  if (m_buttons[0]) m_buttons[0]->Move(m_w - 106, m_h - 24);
  if (m_buttons[1]) m_buttons[1]->Move(m_w - 61, m_h - 24);
  if (m_totalLabel) m_totalLabel->Move(12, m_h - 21);
  Invalidate();
}

void UIMerchantItemPurchaseWnd::ResizeByGrip(int wantedWidth, int wantedHeight) {
  ResizeRowList(*this, wantedWidth, wantedHeight, 320);
  if (m_totalLabel) m_totalLabel->Move(12, m_h - 20);
  if (m_buttons[0]) m_buttons[0]->Move(m_w - 106, m_h - 24);
  if (m_buttons[1]) m_buttons[1]->Move(m_w - 61, m_h - 24);
}

intptr_t UIMerchantItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                            intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kCtrlMerchantOk) {
        BuyOrSell();
      } else if (a == kCtrlMerchantCancel) {
        Cancel();
      }
      return 0;
    case kMsgResize:
      if (a == kGripBottom) ResizeByGrip(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgShopOwner:
      m_ownerId = static_cast<int>(a);
      m_storeId = static_cast<int>(b);
      return 0;
    case kMsgLayoutRecord:
      m_layout = ApplyMerchantLayout(*this, a, kGripBottom);
      return 0;
    case kMsgCompleteDrop:
      CompleteDrop();
      return 0;
    case kMsgRestoreSnapshot:
      if (b > 0 && WalkMerchantSnapshot(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b),
                                        m_shopType == 1 ? kSnapBuyBegin : kSnapVendBegin,
                                        m_shopType == 1 ? kSnapBuyEnd : kSnapVendEnd, {})) {
        if (m_shopType == 0) SendMsg(this, kMsgShopOwner, 0, 0);
        SendMsg(this, kMsgReread);
      }
      return 0;
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Drops ----------------------------------------------------------------------

void UIMerchantItemPurchaseWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || IsOpen(kWndTrade)) {
    EndItemDrag();
    return;
  }
  if (m_shopType == 0 && drag->sourceKind == kDragFromVendShop) {
    if (!IsSingleGood(drag->type)) {
      AskItemAmount(this, kAmountToVendBasket);
      return;
    }
    if (SessionInventory().GetVendItemAmount(drag->indexOrSkillId) != 0) {
      EndItemDrag();
      ShowRedChatLine(GetMsgStr(kMsgDuplicateEquip));
      return;
    }
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  if (m_shopType == 1 && drag->sourceKind == kDragFromMirror3) {
    if (drag->count < 2) {
      SendMsg(this, kMsgCompleteDrop);
    } else {
      AskItemAmount(this, kAmountToVendBasket2);
    }
    return;
  }
  EndItemDrag();
}

void UIMerchantItemPurchaseWnd::CompleteDrop() {
  const DragState* drag = ItemDrag();
  if (!drag) return;
  const bool buying = m_shopType == 1;
  CSessionInventory& session = SessionInventory();
  const int index = drag->indexOrSkillId;
  // The basket keeps the whole record of the source: the shop's (vending)
  // or the player's own item offered to the store.
  CItemData record = buying ? session.GetMirrorItemByIndex(index) : ShopRecordFor(ItemFromDrag(*drag), false);
  if (record.m_index == 0 || (drag->sourceKind != (buying ? kDragFromMirror3 : kDragFromVendShop))) {
    EndItemDrag();
    return;
  }
  int64_t held = drag->count;
  const int64_t already = session.GetVendItemAmount(index);
  const int64_t available = ShopRecordFor(record, buying).m_count;
  if (held + already > available) {
    held = available - already;
    ShowRedChatLine(MsgWithNumber(buying ? kMsgBuyAvailable : kMsgVendAvailable, available));
  }
  if (held + already > kMaxAmount) {
    held = kMaxAmount - already;
    ShowRedChatLine(MsgWithNumber(buying ? kMsgBuyCap : kMsgVendCap, kMaxAmount));
  }
  if (held > 0) {
    record.m_count = static_cast<int32_t>(held);
    const int64_t total = session.GetVendTotalPrice();
    const int64_t money = SessionStatus().m_charStatus.zizu;
    const int64_t value = held * record.m_price;
    if (buying) {
      if (money + value + total > INT_MAX) {
        ShowRedChatLine(GetMsgStr(kMsgZizuOverflow));
      } else {
        session.AddVendItem(record);
        session.ReduceMirrorItem(record, 2);
        SendMsg(this, kMsgReread);
        if (UIWindow* mirror = WindowMgr().GetWindow(kWndMirror3)) mirror->SendMsg(this, kMsgReread);
      }
    } else if (total + value > money) {
      ShowRedChatLine(GetMsgStr(kMsgNotEnoughZizu));
    } else {
      session.AddVendItem(record);
      SendMsg(this, kMsgReread);
    }
  }
  EndItemDrag();
}

// --- Buttons --------------------------------------------------------------------

void UIMerchantItemPurchaseWnd::CloseShopWindows() {
  UIWindowMgr& mgr = WindowMgr();
  if (m_shopType == 1) {
    mgr.DeleteWindow(kWndBuyingStoreShop);
    mgr.DeleteWindow(kWndMirror3);
    mgr.DeleteWindow(kWndVendBasket2);
  } else {
    mgr.DeleteWindow(kWndVendShop);
    mgr.DeleteWindow(kWndVendPurchase);
  }
}

void UIMerchantItemPurchaseWnd::BuyOrSell() {
  const int owner = m_ownerId, store = m_storeId;
  if (m_shopType == 1) {
    const auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(WindowMgr().GetWindow(kWndBuyingStoreShop));
    const int64_t limit = shop ? shop->m_limit : 0;
    if (limit < BasketTotal(false)) {
      MerchantBoxMsg(kMsgLimitTooLow);
      return;
    }
    Request(kReqSellToBuyingStore, owner, store);
  } else if (auto* confirm =
                 dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(WindowMgr().MakeWindow(kWndVendPurchaseConfirm))) {
    confirm->SetPurchase(owner, store);
  }
  Request(kReqCloseNpcWindows);
  CloseShopWindows();
}

void UIMerchantItemPurchaseWnd::Cancel() {
  Request(kReqCloseNpcWindows);
  CloseShopWindows();
  SessionInventory().ClearVendLists();
}

// --- Mouse ----------------------------------------------------------------------

void UIMerchantItemPurchaseWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  const int row = y >= kGridY && x >= kGridX && x < m_w - 20 ? (y - kGridY) / kCell : -1;
  const int selected = row >= 0 && row < static_cast<int>(m_itemList.size()) ? row : -1;
  const CItemData item = PressRecord(x, y, selected, &m_selectedRow);
  if (item.m_index == 0) return;
  const CItemData record = SessionInventory().FindVendItemByIdText(item.m_itemId.c_str());
  if (record.m_index == 0) return;
  BeginItemDrag(m_shopType == 1 ? kDragFromVendBasket2 : kDragFromVendBasket, record, record.m_count, -1);
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  const std::string text = item.GetItemName() + " " + std::to_string(item.m_count) + " " + GetMsgStr(kMsgEach) + " " +
                           MoneyText(item.m_price) + " Zizu";
  ShowShopTooltip(*this, x, y, text, item);
}

void UIMerchantItemPurchaseWnd::OnRBtnDown(int x, int y) {
  const CItemData item = AltPressRecord(x, y);
  if (item.m_index == 0) return;
  UIWindow* shop = m_shopType == 0 ? WindowMgr().GetWindow(kWndVendShop) : nullptr;
  if (!shop) return;
  const CItemData record = SessionInventory().FindVendItemByIdText(item.m_itemId.c_str());
  if (record.m_index == 0) return;
  BeginItemDrag(kDragFromVendBasket, record, record.m_count, -1);
  shop->SendMsg(this, kMsgCompleteDrop);
}

void UIMerchantItemPurchaseWnd::OnDraw() {
  UIItemBaseWnd::OnDraw();
  ForEachShown([this](int position, int cell, const CItemData& item) {
    const int y = kGridY + kCell * cell;
    if (position == m_selectedRow) FillRect(72, y + 2, 191, 28, 0x00C0C0C0);
    const std::string price = MoneyText(item.m_price) + " Z";
    const int width = GetTextWidth(price, 0, 0, kFontHeight, false);
    uint32_t colour[2];
    GetMoneyColor(colour, item.m_price);
    TextOut(m_w - width - 18, y + 12, price, 0, 0, kFontHeight, colour[0], false);
    DrawItemName(*this, 76, y + 12, m_w - width - 18 - 76 - 8, item, kFontHeight);
    return true;
  });
}

// --- The purchase confirmation ----------------------------------------------------

void UIMerchantItemPurchaseMSGWnd::OnCreate(int width, int height) {
  m_caption = AddShopTitle(*this, 100, GetMsgStr(2326));
  m_buttons[0] = MakeBitmapButton(*this, kCtrlMerchantOk, width - 106, height - 24, UiPath("btn_buy.bmp"),
                                  UiPath("btn_buy_a.bmp"), UiPath("btn_buy_b.bmp"));
  m_buttons[1] = MakeBitmapButton(*this, kCtrlMerchantCancel, width - 61, height - 24, UiPath("btn_cancel.bmp"),
                                  UiPath("btn_cancel_a.bmp"), UiPath("btn_cancel_b.bmp"));
  const int texts[3] = {2327, 0, 2329};
  for (int i = 0; i < 3; ++i) {
    auto* label = new UIStaticText();
    label->Create(200, 15);
    label->Move(10, 20 + 20 * i);
    label->SetText(texts[i] ? GetMsgStr(texts[i]) : "", 0);
    AddChild(label);
    m_labels[i] = label;
  }
}

void UIMerchantItemPurchaseMSGWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(*this, false, nullptr, m_w);
  DrawButtonBar(*this, 2, m_w, 1);
}

void UIMerchantItemPurchaseMSGWnd::SetPurchase(int ownerId, int storeId) {
  m_ownerId = ownerId;
  m_storeId = storeId;
  if (m_labels[1]) m_labels[1]->SetText((MoneyText(BasketTotal(true)) + GetMsgStr(2328)).c_str(), 0);
  Invalidate();
}

intptr_t UIMerchantItemPurchaseMSGWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                               intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  if (a == kCtrlMerchantOk) Request(kReqBuyFromVendor, m_ownerId, m_storeId);
  if (a == kCtrlMerchantOk || a == kCtrlMerchantCancel) {
    WindowMgr().DeleteWindow(kWndVendPurchaseConfirm);
    SessionInventory().ClearVendLists();
  }
  return 0;
}

// --- Registration ---------------------------------------------------------------

void RegisterMerchantPurchaseWindows(UIWindowMgr& mgr) {
  UILayoutRecord* layout = mgr.AddLayoutRecord(std::make_unique<MerchantLayoutRecordMin>(
      "MERCHANTITEMPURCHASEWNDINFO", WindowLayoutRecord{280, 280, 280, 152}, 280, 120));
  for (const int type : {0, 1}) {
    UIWindowClass basket;
    basket.construct = [type] { return std::make_unique<UIMerchantItemPurchaseWnd>(type); };
    basket.width = UIMerchantItemPurchaseWnd::kWidth;
    basket.height = UIMerchantItemPurchaseWnd::kHeight;
    basket.layout = layout;
    basket.x = 280;
    basket.y = 280;
    basket.onClose = [](UIWindowMgr&, UIWindow& window) { window.StoreInfo(); };
    mgr.RegisterWindowClass(type == 1 ? kWndVendBasket2 : kWndVendPurchase, std::move(basket));
  }
  UIWindowClass confirm;
  confirm.construct = [] { return std::make_unique<UIMerchantItemPurchaseMSGWnd>(); };
  confirm.width = UIMerchantItemPurchaseMSGWnd::kWidth;
  confirm.height = UIMerchantItemPurchaseMSGWnd::kHeight;
  confirm.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UIMerchantItemPurchaseMSGWnd::kWidth) / 2;
    *y = (sh - UIMerchantItemPurchaseMSGWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndVendPurchaseConfirm, std::move(confirm));
}
