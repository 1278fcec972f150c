#include "windows/items/item_purchase_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/globals.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_basket_msgs.h"
#include "windows/items/shop_common.h"
#include "windows/items/shop_layouts.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_services.h"

namespace {

constexpr int kMaxHeight = 336;
constexpr int kMaxBonusDigits = 9;

constexpr int kMsgTitle = 166;
constexpr int kMsgNotEnoughZizu = 55;
constexpr int kMsgDuplicateEquip = 119;
constexpr int kMsgNotEnoughCash = 1254;
constexpr int kMsgConfirmCash = 1253;
constexpr int kMsgConfirmCashAndBonus = 1312;
constexpr int kMsgCashShort = 1329;
constexpr const char* kTooManyGoods =
    "\xC7\xD1\x20\xB9\xF8\xBF\xA1\x20\x31\x30\xB0\xB3\x20\xC0\xCC\xBB\xF3\x20\xB1\xB8\xB8\xC5\x20\xC7\xD2\x20\xBC"
    "\xF6\x20\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9\x2E";              // "no more than 10 goods at once" (CP949)
constexpr const char* kCashWord = "\xC4\xB3\xBD\xC3";            // 캐시 (CP949)
constexpr const char* kPortalWord = "\xBA\xA7\xC4\xDA\xC0\xCE";  // 벨코인 (CP949)

constexpr int kMessageBoxWidth = 280, kMessageBoxHeight = 120;

int Request(int code, intptr_t a = 0) { return SendModeRequest(code, a, 0, 0, 0); }

}  // namespace

UIItemPurchaseWnd::UIItemPurchaseWnd() {
  m_id = kWndItemPurchase;
  m_buttonBarStyle = 1;
}

UIItemPurchaseWnd::~UIItemPurchaseWnd() = default;

void UIItemPurchaseWnd::OnCreate(int width, int height) {
  m_bonusEdit = new UIEditCtrl();
  m_bonusEdit->Create(64, 16);
  m_bonusEdit->Move(-100, -100);
  m_bonusEdit->SetMaxLength(kMaxBonusDigits);
  m_bonusEdit->SetBackColor(232, 232, 232);
  m_bonusEdit->SetText("0");
  AddChild(m_bonusEdit);
  SetFocusWnd(m_bonusEdit);
  m_defPushId = kEnterId;

  m_totalText = AddShopTotal(*this, height);

  m_title = AddShopTitle(*this, 160, GetMsgStr(kMsgTitle));

  m_resizer = AddResizeGrip(*this, kGripBottom, width, height);

  AddGridScrollBar(width, height - 38);

  m_buttons[0] = MakeBitmapButton(*this, kBuyId, width - 106, height - 24, UiPath("btn_buy.bmp"),
                                  UiPath("btn_buy_a.bmp"), UiPath("btn_buy_b.bmp"));
  m_buttons[1] = MakeBitmapButton(*this, kCancelId, width - 61, height - 24, UiPath("btn_cancel.bmp"),
                                  UiPath("btn_cancel_a.bmp"), UiPath("btn_cancel_b.bmp"));

  m_rows = std::max(0, (height - m_rowsMargin) / kCell);
  m_columns = 1;
  SendMsg(this, kMsgReread);
}

void UIItemPurchaseWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

std::string UIItemPurchaseWnd::TotalText(const std::string& amount) const {
  std::string unit = "Zizu";
  if (m_cashMode) {
    if (g_serviceType == 6) {
      unit = "Koin";
    } else if (g_serviceType != 0) {
      unit = "Point";
    } else {
      unit = SessionStatus().m_portalAccount == 1 ? kPortalWord : kCashWord;
    }
  }
  return "Total : " + amount + " " + unit;
}

void UIItemPurchaseWnd::Refresh() {
  m_itemList.clear();
  for (int i = 0; i < SessionInventory().GetShopItemCount(); ++i) {
    CItemData item = SessionInventory().GetBasketItemByIndex(i);
    if (item.m_index != 0) m_itemList.push_back(std::move(item));
  }
  if (m_totalText)
    m_totalText->SetTextAutoWidth(TotalText(MoneyText(SessionInventory().GetBasketTotalPrice())).c_str());
  Invalidate();
  UpdateScrollBar();
}

void UIItemPurchaseWnd::SetCashMode(int cash) {
  m_cashMode = cash;
  if (m_bonusEdit) {
    if (m_cashMode) {
      m_bonusEdit->Move(110, m_h - 50);
    } else {
      m_bonusEdit->Move(-100, -100);
    }
  }
  if (m_totalText) m_totalText->SetTextAutoWidth(TotalText("0").c_str());
  Invalidate();
}

void UIItemPurchaseWnd::ResizeTo(int wantedWidth, int wantedHeight) {
  const int width = SnapWidth(wantedWidth);
  const int capped = std::min(wantedHeight, kMaxHeight);
  const int height = capped >= 120 ? 120 + kCell * ((capped - 120) / kCell) : 120;
  if (width != m_w || height != m_h) ResizeGrid(width, height, 1, height - m_rowsMargin);
  if (m_totalText) m_totalText->Move(12, height - 20);
  if (m_bonusEdit) {
    if (m_cashMode) {
      m_bonusEdit->Move(110, height - 50);
    } else {
      m_bonusEdit->Move(-100, -100);
    }
  }
  if (m_buttons[0]) m_buttons[0]->Move(width - 106, height - 24);
  if (m_buttons[1]) m_buttons[1]->Move(width - 61, height - 24);
}

intptr_t UIItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kCancelId) {
        DeleteWnd(kWndItemShop);
        DeleteWnd(kWndItemPurchase);
        Request(kReqCloseNpcWindows);
        SessionInventory().ClearShopLists();
      } else if (a == kBuyId) {
        Buy();
      } else if (a == kEnterId && m_cashMode) {
        ClampBonusEntry();
      }
      return 0;
    case kMsgShopMode:
      SetCashMode(static_cast<int>(a));
      return 0;
    default:
      if (HandleBasketMsg(*this, message, a, b, c)) return 0;
      return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
  }
}

const DragState* UIItemPurchaseWnd::TakeDraggedGood() {
  const DragState* drag = ItemDrag();
  if (!drag || drag->indexOrSkillId == 0 || drag->count <= 0) {
    EndItemDrag();
    return nullptr;
  }
  if (IsSingleGood(drag->type) && HoldsGood(*drag)) {
    EndItemDrag();
    ShowRedChatLine(GetMsgStr(kMsgDuplicateEquip));
    return nullptr;
  }
  return drag;
}

bool UIItemPurchaseWnd::HoldsGood(const DragState& drag) const {
  return SessionInventory().ShopHasItemId(drag.itemId.c_str()) != 0;
}

void UIItemPurchaseWnd::CapToBasketLimit(CItemData* item) const {
  int existing = 0;
  for (const CItemData& own : m_itemList)
    if (own.m_itemId == item->m_itemId) existing = own.m_count;
  if (int64_t{existing} + item->m_count > kMaxBasketAmount) {
    item->m_count = kMaxBasketAmount - existing;
    ShowRedChatLine(MsgWithNumber(kMsgAmountCapped, kMaxBasketAmount));
  }
}

void UIItemPurchaseWnd::AddDragged() {
  const DragState* drag = TakeDraggedGood();
  if (!drag) return;
  CItemData item = ItemFromDrag(*drag);
  const int64_t total = SessionInventory().GetBasketTotalPrice();
  int64_t funds = SessionStatus().m_charStatus.zizu;
  if (m_cashMode) {
    if (SessionInventory().GetShopItemCount() >= kMaxCashGoods) {
      ShowRedChatLine(kTooManyGoods);
      return;  // the drag stays
    }
    funds = int64_t{SessionStatus().m_cashPoints} + SessionStatus().m_bonusPoints;
  }
  const bool affordable = funds >= total + int64_t{drag->count} * drag->price;
  CapToBasketLimit(&item);
  if (item.m_count > 0) {
    if (affordable) {
      SessionInventory().AddBasketItem(item);
      SendMsg(this, kMsgReread);
    } else {
      ShowRedChatLine(GetMsgStr(m_cashMode ? kMsgNotEnoughCash : kMsgNotEnoughZizu));
    }
  }
  EndItemDrag();
}

void UIItemPurchaseWnd::ClampBonusEntry() {
  if (!m_bonusEdit) return;
  const int points = std::clamp(std::atoi(m_bonusEdit->GetText()), 0, std::max(SessionStatus().m_bonusPoints, 0));
  m_bonusEdit->SetText(std::to_string(points).c_str());
  SetFocusWnd(nullptr);
}

void UIItemPurchaseWnd::Buy() {
  if (!m_cashMode) {
    Request(kReqBuy);
    Request(kReqCloseNpcWindows);
    SessionInventory().ClearShopLists();
    return;
  }
  if (SessionInventory().GetShopItemCount() == 0) return;
  const int64_t total = SessionInventory().GetBasketTotalPrice();
  int64_t points = m_bonusEdit ? std::atoi(m_bonusEdit->GetText()) : 0;
  points = std::min<int64_t>({std::max<int64_t>(points, 0), SessionStatus().m_bonusPoints, total});
  points = std::max<int64_t>(points, 0);
  if (m_bonusEdit) {
    SetFocusWnd(m_bonusEdit);
    m_bonusEdit->SetText(std::to_string(points).c_str());
    SetFocusWnd(nullptr);
  }
  const int64_t cash = SessionStatus().m_cashPoints;
  if (cash + SessionStatus().m_bonusPoints < total) {
    ShowRedChatLine(GetMsgStr(kMsgNotEnoughCash));
    return;
  }
  if (points == 0 && cash < total) {
    // An OK box: its answer is never 0, so the purchase stops here.
    if (ShowWindowsMessageBox(GetMsgStr(kMsgCashShort), kMessageBoxCaption, false, kMessageBoxWidth,
                              kMessageBoxHeight) != 0)
      return;
  }
  const std::string text = points == 0 ? FormatTableText(GetMsgStr(kMsgConfirmCash), {std::to_string(total)})
                                       : FormatTableText(GetMsgStr(kMsgConfirmCashAndBonus),
                                                         {std::to_string(total - points), std::to_string(points)});
  if (ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, true, kMessageBoxWidth, kMessageBoxHeight) != kMsgBoxOk)
    return;
  if (m_bonusEdit) m_bonusEdit->SetText("0");
  Request(kReqCashBuy, static_cast<intptr_t>(points));
  SendMsg(this, kMsgReread);
}

void UIItemPurchaseWnd::OnDraw() {
  ShopListLook look;
  look.span = m_h - 38;
  look.slotRows = std::max(0, (m_h - m_rowsMargin) / kCell);
  look.nameColumnX = kGridX;
  look.nameColumnWidth = m_w - 50;
  look.nameColumnHeight = kCell * ((m_h - 38) / kCell);
  look.selected = m_selected;
  look.nameLines = true;
  look.unit = ShopUnitWord(m_cashMode != 0);
  DrawShopList(*this, look);
  if (m_h == kGridY || !m_cashMode) return;
  TextOut(12, m_h - 48, GetMsgStr(1306), 0, 0, 12, 0x000000, false);
  TextOut(179, m_h - 48, GetMsgStr(1307), 0, 0, 12, 0x000000, false);
  FillRect(109, m_h - 51, 66, 18, 0x8E8E8E);
}

void UIItemPurchaseWnd::OnMouseHover(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  const std::string unit = ShopUnitWord(m_cashMode != 0);
  const std::string name = item.GetItemName();
  const std::string word = GetMsgStr(588);
  const std::string head = name + " " + std::to_string(item.m_count) + " " + word + " ";
  const std::string text = item.m_basePrice == item.m_price ? head + MoneyText(item.m_price) + " " + unit
                                                            : head + std::to_string(item.m_basePrice) + " -> " +
                                                                  MoneyText(item.m_price) + " " + unit;
  ShowShopTooltip(*this, x, y, text, item);
}

void UIItemPurchaseWnd::OnLBtnDown(int x, int y) {
  if (y <= kGridY - 1) UIFrameWnd::OnLBtnDown(x, y);
  const CItemData item = PressRecord(x, y, GetItemIndexAtPoint(x, y), &m_selected);
  if (item.m_index == 0) return;
  // The whole amount of that good in the basket goes.
  const CItemData record = SessionInventory().FindShopItemByIdText(item.m_itemId.c_str());
  BeginItemDrag(kDragFromPurchase, record, record.m_count, -1);
}

void UIItemPurchaseWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index != 0) ShowItemInfo(item, 0);
}

void UIItemPurchaseWnd::OnDrop(int x, int y, const DragState* drag) {
  if (!drag || (GetWnd(kWndTrade)) || drag->sourceKind != kDragFromShopList) {
    EndItemDrag();
    return;
  }
  if (IsSingleGood(drag->type)) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToPurchase);
}

void UIItemPurchaseWnd::GetStateSnapshot(std::vector<char>* out) {
  AppendEmptySnapshot(out, kSnapshotBegin, kSnapshotEnd);
}

void UIItemPurchaseWnd::RestoreSnapshot(const uint8_t* bytes, size_t length) {
  if (!SnapshotStartsWith(bytes, length, kSnapshotBegin)) return;
  if (UIWindow* list = MakeWnd(kWndItemShop)) {
    list->SendMsg(this, kMsgShopMode, 0, 0);
    list->SendMsg(this, kMsgReread);
  }
  SendMsg(this, kMsgShopMode, 0);
  SendMsg(this, kMsgReread);
}
