#include "windows/items/exchange_shop_wnds.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kTitleBarHeight = 17;

constexpr int kMsgSellTitle = 185;
constexpr int kMsgBuyTitle = 186;
constexpr int kMsgNotEnoughZizu = 55;
constexpr int kMsgChoiceTitle = 1568;
constexpr int kMsgChosenTitle = 1569;
constexpr int kMsgConfirmExchange = 1584;
constexpr int kMsgResultTitle = 2530;
constexpr int kMsgStockShort = 2531;
constexpr int kMsgTooHeavy = 2536;

constexpr int kMessageBoxWidth = 280, kMessageBoxHeight = 120;

using ItemList = std::list<CItemData>;

// The good of the list that the record stands for: the same entry index when
// the server gave one, else the same item id.
ItemList::iterator FindGood(ItemList& list, int index, const std::string& itemId) {
  return std::find_if(list.begin(), list.end(), [&](const CItemData& good) {
    return index != -1 ? good.m_index == index : good.m_index == -1 && good.m_itemId == itemId;
  });
}

void Reread(int windowId) {
  if (UIWindow* window = WindowMgr().GetWindow(windowId)) window->SendMsg(nullptr, kMsgReread);
}

std::string ZizuTotal(int64_t total) { return "Total : " + MoneyText(total) + " Zizu"; }

int QuickMove() { return WindowMgr().m_shopQuickMove; }

}  // namespace

// --- The exchange list (254) ---

UIParaItemShopWnd::UIParaItemShopWnd() { m_id = kWndParaItemShop; }

intptr_t UIParaItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgShopMode:
      m_sellMode = a == 1 ? 1 : 0;
      if (m_title) m_title->SetTextAutoWidth(GetMsgStr(m_sellMode ? kMsgSellTitle : kMsgBuyTitle));
      if (m_quickMove) m_quickMove->SetHide(m_sellMode == 0);
      Invalidate();
      return 0;
    case kMsgCompleteDrop:
      if (a == 0) TakeBack();
      return 0;
    default:
      return UIItemShopWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIParaItemShopWnd::OnDrop(int, int, const DragState* drag) {
  if (!drag || WindowMgr().GetWindow(kWndTrade) || drag->sourceKind != kDragFromPurchase) {
    EndItemDrag();
    return;
  }
  if (drag->count == 1) {
    SendMsg(this, kMsgCompleteDrop, 0);
    return;
  }
  AskItemAmount(this, kAmountParaBasketToShop);
}

void UIParaItemShopWnd::TakeBack() {
  const DragState* drag = ItemDrag();
  if (drag && drag->indexOrSkillId != 0 && drag->count > 0) {
    CSessionInventory& session = SessionInventory();
    CItemData item = ItemFromDrag(*drag);
    // The basket record knows the good's unit weight, which the returned
    // amount takes back into the list.
    item.m_exchangeCost = session.FindShopItemByIdText(item.m_itemId.c_str()).m_exchangeCost;
    item.m_count = std::min(item.m_count, session.ShopHasItemId(item.m_itemId.c_str()));
    if (item.m_count > 0) {
      session.ReduceExchangeShopItem(item);
      ItemList& goods = session.ShopBasket();
      const auto good = FindGood(goods, item.m_index, item.m_itemId);
      if (good != goods.end()) {
        good->m_count += item.m_count;
      } else {
        goods.push_back(item);
      }
      Reread(kWndParaItemPurchase);
      SendMsg(this, kMsgReread);
    }
  }
  EndItemDrag();
}

// --- The exchange basket (255) ---

UIParaItemPurchaseWnd::UIParaItemPurchaseWnd() {
  m_id = kWndParaItemPurchase;
  m_rowsMargin = 38;
}

intptr_t UIParaItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick: {
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kBuyId) {
        const auto& basket = SessionInventory().ShopItems();
        const bool byIndex = !basket.empty() && basket.front().m_matchByIndex == 1;
        SendGameModeRequest(byIndex ? kReqExchangeBuy : kReqSpecialBuy);
        SessionInventory().ClearShopLists();
      } else if (a == kCancelId) {
        SendGameModeRequest(kReqSpecialShopClose);
        SendGameModeRequest(kReqCloseNpcWindows);
        SessionInventory().ClearShopLists();
      }
      return 0;
    }
    case kMsgShopMode:
      return UIItemPurchaseWnd::SendMsg(sender, message, 0, 0, 0, 0);  // never cash: "Total : 0 Zizu"
    case kMsgCompleteDrop:
      AddDragged(static_cast<int>(a));
      return 0;
    default:
      return UIItemPurchaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIParaItemPurchaseWnd::OnDrop(int, int, const DragState* drag) {
  if (!drag || WindowMgr().GetWindow(kWndTrade) || drag->sourceKind != kDragFromShopList) {
    EndItemDrag();
    return;
  }
  if (IsSingleGood(drag->type)) {
    SendMsg(this, kMsgCompleteDrop, 0);
    return;
  }
  AskItemAmount(this, kAmountToParaBasket);
}

bool UIParaItemPurchaseWnd::HoldsGood(const DragState& drag) const {
  const CSessionInventory& session = SessionInventory();
  if (drag.indexOrSkillId != -1) return session.GetBasketItemAmount(drag.indexOrSkillId) > 0;
  return session.ShopHasItemId(drag.itemId.c_str()) != 0;
}

void UIParaItemPurchaseWnd::AddDragged(int typed) {
  const DragState* drag = TakeDraggedGood();
  if (!drag) return;
  CSessionInventory& session = SessionInventory();
  CItemData item = ItemFromDrag(*drag);
  const int64_t total = session.GetBasketTotalPrice();
  // Compared without adding, so a saturated total cannot overflow.
  const int64_t line = int64_t{drag->count} * drag->price;
  const bool affordable = int64_t{SessionStatus().m_charStatus.zizu} - line >= total;
  CapToBasketLimit(&item);
  ItemList& goods = session.ShopBasket();
  const auto good = FindGood(goods, item.m_index, item.m_itemId);
  const int stock = good != goods.end() ? good->m_count : 0;
  if (stock < typed || stock < item.m_count) {
    item.m_count = stock;
    ShowRedChatLine(GetMsgStr(kMsgStockShort));
  }
  if (item.m_count > 0 && good != goods.end()) {
    item.m_exchangeCost = good->m_exchangeCost;
    item.m_matchByIndex = good->m_matchByIndex;
    const int64_t basket = int64_t{good->m_exchangeCost} * item.m_count + session.GetExchangeBasketWeight();
    const CCharStatus& status = SessionStatus().m_charStatus;
    if (!affordable) {
      ShowRedChatLine(GetMsgStr(kMsgNotEnoughZizu));
    } else if (basket + status.weight > status.maxWeight) {
      ShowRedChatLine(GetMsgStr(kMsgTooHeavy));
    } else {
      good->m_count -= item.m_count;
      if (good->m_count <= 0) goods.erase(good);
      session.AddExchangeBasketItem(item);
      SendMsg(this, kMsgReread);
      Reread(kWndParaItemShop);
    }
  }
  EndItemDrag();
}

// --- The result list (256) ---

UIParaResultWnd::UIParaResultWnd() {
  m_id = kWndParaResult;
  m_buttonBarStyle = 1;
}

UIParaResultWnd::~UIParaResultWnd() = default;

int UIParaResultWnd::HeightFor(int goods) { return kHeight + kCell * std::max(0, goods - 2); }

void UIParaResultWnd::OnCreate(int width, int height) {
  m_totalText = AddShopTotal(*this, height);
  m_title = AddShopTitle(*this, 70, GetMsgStr(kMsgResultTitle));
  m_resizer = AddResizeGrip(*this, kGripCorner, width, height);
  AddGridScrollBar(width, height - 46);
  m_buttons[0] = MakeBitmapButton(*this, kOkId, width - 61, height - 24, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                                  UiPath("btn_ok_b.bmp"));
  m_rows = std::max(0, (height - 46) / kCell);
  m_columns = 1;
  SendMsg(this, kMsgReread);
}

void UIParaResultWnd::AddResultItem(const CItemData& item, int amount) {
  CItemData sold = item;
  sold.m_index = -1;
  sold.m_count = amount;
  sold.m_identified = 1;
  sold.SetItemId(sold.GetIdNumber());
  m_itemList.push_back(std::move(sold));
}

void UIParaResultWnd::ResizeTo(int wantedWidth, int wantedHeight) {
  const int width = SnapWidth(wantedWidth);
  const int capped = std::clamp(wantedHeight, kHeight, kMaxHeight);
  const int height = kHeight + kCell * ((capped - kHeight) / kCell);
  ResizeGrid(width, height, 1, height - m_bottomMargin - kTitleBarHeight);
  if (m_totalText) m_totalText->Move(12, height - 20);
  if (m_buttons[0]) m_buttons[0]->Move(width - 61, height - 24);
  UIWindowMgr& mgr = WindowMgr();
  Move(mgr.GetScreenWidth() / 2 - width / 2, mgr.GetScreenHeight() / 2 - height / 2);
}

intptr_t UIParaResultWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kOkId) {
        SendGameModeRequest(kReqSpecialShopClose);
        SendGameModeRequest(kReqCloseNpcWindows);
        SessionInventory().ClearShopLists();
      }
      return 0;
    case kMsgResize:
      if (a == kGripCorner) ResizeTo(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread: {
      int64_t total = 0;
      for (const CItemData& item : m_itemList) {
        // A hostile result list must not wrap the total round.
        if (__builtin_add_overflow(total, int64_t{item.m_price} * item.m_count, &total)) {
          total = INT64_MAX;
          break;
        }
      }
      if (m_totalText) m_totalText->SetTextAutoWidth(ZizuTotal(total).c_str());
      Invalidate();
      UpdateScrollBar();
      return 0;
    }
    case kMsgLayoutRecord:
      if (m_totalText) m_totalText->SetTextAutoWidth(ZizuTotal(0).c_str());
      return 0;
    case kMsgShopMode:
      if (m_title) m_title->SetTextAutoWidth(GetMsgStr(kMsgResultTitle));
      return SendMsg(this, kMsgResize, kGripCorner, m_w, a);
    default:
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIParaResultWnd::OnDraw() {
  ShopListLook look;
  look.span = m_h - m_bottomMargin - kTitleBarHeight;
  look.slotRows = m_rows;
  look.nameColumnX = 72;
  look.nameColumnWidth = kCell * ((m_w - kGridX) / kCell) - kCell;
  look.nameColumnHeight = kCell * m_rows;
  look.selected = m_selected;
  look.nameLines = true;
  look.unit = "Z";
  DrawShopList(*this, look);
}

void UIParaResultWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowShopTooltip(*this, x, y, ShopTooltip(item, false, "Zizu"), item);
}

void UIParaResultWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  const int selected = GetItemIndexAtPoint(x, y);
  if (selected != m_selected) {
    m_selected = selected;
    Invalidate();
  }
  if (IsReplayPlaying()) return;
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) {
    BeginItemDrag(kDragFromShopList, item, 1, -1);
    return;
  }
  const CItemData chosen = GetItemByPosition(m_selected);
  if (chosen.m_index != 0) ShowItemInfo(chosen, 1);
}

void UIParaResultWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowItemInfo(item, 0);
}

// --- The item exchange choice (160 and 161) ---

UIItemShopWnd2::UIItemShopWnd2() {
  m_id = kWndItemShop2;
  m_showPrices = false;
  m_sellBasketId = kWndItemSell2;
}

intptr_t UIItemShopWnd2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kQuickMoveId) WindowMgr().m_shopQuickMove = static_cast<int>(b);
      return 0;
    case kMsgShopMode:
      m_sellMode = 1;
      if (m_title) m_title->SetTextAutoWidth(GetMsgStr(kMsgChoiceTitle));
      if (m_quickMove) m_quickMove->SetHide(false);
      Invalidate();
      return 0;
    case kMsgCompleteDrop:
      // Only the chosen items come back; the list's own take-back does it.
      if (a == 1) return UIItemShopWnd::SendMsg(sender, message, a, b, c, d);
      EndItemDrag();
      return 0;
    default:
      return UIItemShopWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIItemShopWnd2::OnDrop(int, int, const DragState* drag) {
  if (!drag || WindowMgr().GetWindow(kWndTrade) ||
      (drag->sourceKind != kDragFromPurchase && drag->sourceKind != kDragFromSell)) {
    EndItemDrag();
    return;
  }
  if (!m_sellMode) return;
  if (drag->count == 1 || QuickMove()) {
    SendMsg(this, kMsgCompleteDrop, 1);
    return;
  }
  AskItemAmount(this, kAmountSellToShop2);
}

void UIItemShopWnd2::OnLBtnDblClk(int x, int y) {
  if (!m_sellMode || !QuickMove()) return;
  UIWindow* chosen = WindowMgr().GetWindow(kWndItemSell2);
  if (!chosen) return;
  UIItemShopWnd::OnLBtnDown(x, y);
  DragState* drag = ItemDrag();
  if (drag && drag->sourceKind == kDragFromShopList) {
    RecordReplayItemEvent(x, y, drag, kWndItemSell2);
    chosen->OnDrop(x, y, drag);
  }
}

UIItemSellWnd2::UIItemSellWnd2() {
  m_id = kWndItemSell2;
  m_showPrices = false;
  m_listId = kWndItemShop2;
}

void UIItemSellWnd2::OnCreate(int width, int height) {
  UIItemSellWnd::OnCreate(width, height);
  if (m_title) m_title->SetText(GetMsgStr(kMsgChosenTitle), 0);
  if (auto* exchange = dynamic_cast<UIBitmapButton*>(m_buttons[0])) {
    exchange->SetBitmapName(UiPath("btn_exchange.bmp").c_str(), 0);
    exchange->SetBitmapName(UiPath("btn_exchange_a.bmp").c_str(), 1);
    exchange->SetBitmapName(UiPath("btn_exchange_b.bmp").c_str(), 2);
  }
  if (m_totalText) m_totalText->SetText("", 0);
}

intptr_t UIItemSellWnd2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kExchangeId) {
        if (SessionInventory().SellPane().empty()) return 0;
        const bool yes = ShowWindowsMessageBox(GetMsgStr(kMsgConfirmExchange), kMessageBoxCaption, true,
                                               kMessageBoxWidth, kMessageBoxHeight) == kMsgBoxOk;
        Finish(yes);
      } else if (a == kCancelId) {
        Finish(false);
      }
      return 0;
    case kMsgReread:
      if (a != 0) m_listKind = static_cast<uint32_t>(a);
      UIItemSellWnd::SendMsg(sender, message, 0, 0, 0, 0);
      if (m_totalText) m_totalText->SetText("", 0);
      return 0;
    case kMsgRestoreSnapshot:
      if (a && b > 0) Restore(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b));
      return 0;
    default:
      return UIItemSellWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIItemSellWnd2::Finish(bool exchange) {
  // This window goes with the others: everything it needs is read first.
  const intptr_t kind = static_cast<intptr_t>(m_listKind);
  SendGameModeRequest(exchange ? kReqSellToNpc : kReqEmptySaleToNpc, kind);
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndItemShop2);
  mgr.DeleteWindow(kWndItemSell2);
  SessionInventory().ClearShopLists();
}

void UIItemSellWnd2::OnDrop(int, int, const DragState* drag) {
  if (!drag || WindowMgr().GetWindow(kWndTrade) || drag->sourceKind != kDragFromShopList) {
    EndItemDrag();
    return;
  }
  if (drag->count == 1 || QuickMove()) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToSell2);
}

void UIItemSellWnd2::OnLBtnDblClk(int x, int y) {
  if (!QuickMove()) return;
  UIWindow* list = WindowMgr().GetWindow(kWndItemShop2);
  if (!list) return;
  UIItemSellWnd::OnLBtnDown(x, y);
  DragState* drag = ItemDrag();
  if (drag && drag->sourceKind == kDragFromSell) {
    RecordReplayItemEvent(x, y, drag, kWndItemShop2);
    list->OnDrop(x, y, drag);
  }
}

void UIItemSellWnd2::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> records;
  uint8_t kind[4];
  for (int i = 0; i < 4; ++i) kind[i] = static_cast<uint8_t>(m_listKind >> (8 * i));
  MakeWindowStateRecord(&records, kSnapshotBegin2, nullptr, 0);
  MakeWindowStateRecord(&records, kSnapshotKind, kind, sizeof kind);
  MakeWindowStateRecord(&records, kSnapshotEnd2, nullptr, 0);
  out->insert(out->end(), records.begin(), records.end());
}

void UIItemSellWnd2::Restore(const uint8_t* bytes, size_t length) {
  if (!SnapshotStartsWith(bytes, length, kSnapshotBegin2)) return;
  if (UIWindow* list = WindowMgr().MakeWindow(kWndItemShop2)) {
    list->SendMsg(this, kMsgShopMode, 1, 0);
    list->SendMsg(this, kMsgReread);
  }
  bool ended = false;
  ForEachTaggedRecord(std::span<const uint8_t>(bytes, length), [&](uint16_t tag, std::span<const uint8_t> body) {
    if (ended) return;
    if (tag == kSnapshotEnd2) {
      ended = true;
    } else if (tag == kSnapshotKind && body.size() == 4) {
      const uint32_t kind =
          uint32_t{body[0]} | uint32_t{body[1]} << 8 | uint32_t{body[2]} << 16 | uint32_t{body[3]} << 24;
      m_listKind = kind;
      SendMsg(this, kMsgReread, static_cast<intptr_t>(kind));
    }
  });
}

void RegisterExchangeShopWindows(UIWindowMgr& mgr, UILayoutRecord* list, UILayoutRecord* purchase,
                                 UILayoutRecord* sell) {
  const auto place = [&mgr](int id, UIWindowClass cls, UILayoutRecord* layout, int x) {
    cls.layout = layout;
    cls.x = x;
    cls.y = 200;
    mgr.RegisterWindowClass(id, std::move(cls));
  };
  const auto of = [](auto make) {
    UIWindowClass cls;
    cls.construct = make;
    cls.width = UIParaResultWnd::kWidth;
    cls.height = UIParaResultWnd::kHeight;
    return cls;
  };
  place(kWndParaItemShop, of([] { return std::unique_ptr<UIWindow>(new UIParaItemShopWnd()); }), list, 0);
  place(kWndParaItemPurchase, of([] { return std::unique_ptr<UIWindow>(new UIParaItemPurchaseWnd()); }), purchase, 300);
  UIWindowClass result = of([] { return std::unique_ptr<UIWindow>(new UIParaResultWnd()); });
  // The shop is over once its result is closed, however it is closed.
  result.onClose = [](UIWindowMgr&, UIWindow&) { SessionInventory().ClearShopLists(); };
  place(kWndParaResult, std::move(result), nullptr, 300);
  place(kWndItemShop2, of([] { return std::unique_ptr<UIWindow>(new UIItemShopWnd2()); }), list, 0);
  place(kWndItemSell2, of([] { return std::unique_ptr<UIWindow>(new UIItemSellWnd2()); }), sell, 300);
}
