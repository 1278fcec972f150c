#include "windows/merchant/shop_make_wnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "session/session_inventory.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/items/shop_common.h"
#include "windows/merchant/merchant_common.h"
#include "windows/social/note_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "world/mode_services.h"

namespace {

constexpr int kTitleMaxBytes = 36;
constexpr int kMaxStack = 30000;
constexpr int64_t kPriceConfirmLimit = 1000000000;
constexpr int64_t kBuyPriceLimit = 99990000;
constexpr int kBuyAmountLimit = 9999;
constexpr int64_t kCommissionFrom = 10000000;
constexpr int kFontHeight = 12;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kListFrame = 0x96FFFF, kListLine = 0x5AFFFF, kListMoney = 0x78FFFF;

constexpr int kMsgVendCaption = 224, kMsgBuyCaption = 1720;
constexpr int kMsgChatRoomOpen = 587, kMsgNotNumber = 602, kMsgUnidentified = 603, kMsgZeroPrice = 604;
constexpr int kMsgStackCapped = 1705, kMsgNoItems = 1724, kMsgBuyZeroPrice = 1725, kMsgBuyPriceHigh = 1726;
constexpr int kMsgBuyAmountLow = 1727, kMsgBuyAmountHigh = 1728, kMsgChosenTwice = 1729, kMsgLimitLow = 1730;
constexpr int kMsgLimitAboveMoney = 1731, kMsgTotalTooHigh = 1870, kMsgNoTitle = 225, kMsgForbidden = 14;
constexpr int kMsgPriceHigh = 2467, kMsgNoVendItems = 2494, kMsgWarnLabel = 2479, kMsgShopInfo = 3221;
constexpr int kMsgAfterCommission = 3222, kMsgPositionHint = 2930, kMsgLimitLabel = 1723, kMsgConfirmCell = 2915;

constexpr uint16_t kSnapVendBegin = 21300, kSnapVendEnd = 21301, kSnapBuyBegin = 21350, kSnapBuyEnd = 21351;

std::string EditText(UIEditCtrl* edit) { return edit ? std::string(edit->GetText()) : std::string(); }

bool IsOpen(int id) { return WindowMgr().GetWindow(id) != nullptr; }

int Request(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
  return SendModeRequest(code, a, b, c, d);
}

// A typed price read for the OK checks: a number held to 0 .. 2,147,483,647.
int64_t ClampedPrice(int64_t value) { return std::clamp<int64_t>(value, 0, INT_MAX); }

// What a buyer pays (vending, commission off) or a seller gets (buying
// store, commission on) of a typed price.
int64_t AfterCommission(int64_t price, bool buying) {
  if (price <= kCommissionFrom) return price;
  return buying ? price + price * 5 / 100 : price - price * 5 / 100;
}

int64_t MessageNumber(int msgId) {
  int64_t value = 0;
  return ReadTypedAmount(GetMsgStr(msgId), &value) ? value : 0;
}

std::string BaseName(const CItemData& item) {
  char name[128] = {};
  item.GetBaseName(name, sizeof name);
  return name;
}

void SetEditColour(UIEditCtrl* edit, uint32_t colour, uint32_t second) {
  edit->SetTextColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                     static_cast<int>((colour >> 16) & 0xFF), second);
}

void DrawMoney(UIFrameWnd& wnd, int x, int y, int64_t amount) { wnd.DrawMoneyText(amount, MoneyText(amount), x, y); }

}  // namespace

UIMerchantShopMakeWnd::UIMerchantShopMakeWnd(int shopType) : m_shopType(shopType) {
  m_id = shopType == 1 ? kWndShopMakeExclusive : kWndShopMake;
}

UIMerchantShopMakeWnd::~UIMerchantShopMakeWnd() = default;

int UIMerchantShopMakeWnd::CompanionId() const { return IsBuyingStore() ? kWndMirror2 : kWndMirror; }

void UIMerchantShopMakeWnd::OnCreate(int width, int height) {
  const bool buying = IsBuyingStore();
  m_caption = GetMsgStr(buying ? kMsgBuyCaption : kMsgVendCaption);
  CSessionInventory& session = SessionInventory();
  const int n = buying ? session.BuyingStoreSlotCount() : session.VendSlotCount();

  m_titleEdit = new UIEditCtrl();
  m_titleEdit->Create(width - 66, 16);
  m_titleEdit->Move(41, 22);
  m_titleEdit->SetMaxLength(kTitleMaxBytes);
  m_titleEdit->SetBackColor(232, 232, 232);
  m_titleEdit->SetText("");
  AddChild(m_titleEdit);
  WindowMgr().SetFocus(m_titleEdit);

  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 17, 1, height - 58);
  AddChild(m_scrollBar);

  // The server's count is held to what the window can show.
  m_rowCount = buying ? std::clamp(n, 2, kMaxBuyRows) : std::clamp(n, 3, kMaxVendRows);
  m_columns = 1;
  m_minRows = 4;
  for (int i = 0; i < m_rowCount; ++i) {
    const int y = 54 + kRowHeight * i;
    if (buying) {
      auto* amount = new UIEditCtrlWheel();
      amount->Create(42, 16);
      amount->Move(width - 231, y);
      amount->SetMaxLength(5);
      amount->SetText("0");
      amount->SetBackColor(232, 232, 232);
      AddChild(amount);
      m_amountEdits[i] = amount;
    }
    auto* price = new UIEditCtrlWheel();
    price->Create(94, 16);
    price->Move(width - 119, y);
    price->SetMaxLength(14);
    price->SetText("0,000");
    if (buying) {
      price->SetBackColor(232, 232, 232);
    } else {
      price->m_disabled = 1;
      price->SetBackColor(182, 182, 182);
    }
    AddChild(price);
    m_priceEdits[i] = price;
  }
  if (buying) {
    m_limitEdit = new UIEditCtrlWheel();
    m_limitEdit->Create(74, 16);
    m_limitEdit->Move(GetTextWidth(GetMsgStr(kMsgLimitLabel), 0, 0, kFontHeight, false) + 10, height - 17);
    m_limitEdit->SetMaxLength(11);
    m_limitEdit->SetBackColor(232, 232, 232);
    m_limitEdit->SetText("0,000");
    AddChild(m_limitEdit);
  }
  m_buttons[0] = MakeBitmapButton(*this, kCtrlMerchantOk, width - 92, height - 24, UiPath("btn_ok.bmp"),
                                  UiPath("btn_ok_a.bmp"), UiPath("btn_ok_b.bmp"));
  m_buttons[1] = MakeBitmapButton(*this, kCtrlMerchantCancel, width - 46, height - 24, UiPath("btn_cancel.bmp"),
                                  UiPath("btn_cancel_a.bmp"), UiPath("btn_cancel_b.bmp"));
  m_defPushId = kCtrlMerchantOk;
  if (!IsReplayPlaying()) session.ClearBuyingStoreItems();
  if (!buying) {
    m_warnCheck = MakeCheckBox(*this, kCtrlMerchantCheck, 140, 12, GetMsgStr(kMsgWarnLabel), 12, height - 20,
                               SessionOptions().m_skipPriceWarning ? 0 : 1, "");
    m_warnCheck->FitWidthToLabel();
  }
  m_baseHeight = height;
  SendMsg(this, kMsgReread, 0);
  const std::string info = BasicInterfacePath("bt_shopinfo.bmp");
  MakeBitmapButton(*this, kCtrlShopInfo, width - 23, 20, info, info, info);
}

void UIMerchantShopMakeWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIMerchantShopMakeWnd::GetStateSnapshot(std::vector<char>* out) {
  if (IsBuyingStore()) {
    AppendEmptySnapshot(out, kSnapBuyBegin, kSnapBuyEnd);
  } else {
    AppendEmptySnapshot(out, kSnapVendBegin, kSnapVendEnd);
  }
}

// --- Messages ---------------------------------------------------------------------

intptr_t UIMerchantShopMakeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCtrlMerchantOk:
          PressOk();
          break;
        case kCtrlMerchantCancel:
          RecordReplayEvent(kCtrlMerchantCancel, static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
          PressCancel();
          break;
        case kCtrlMerchantCheck:
          SessionOptions().m_skipPriceWarning ^= 1;
          break;
        case kCtrlShopInfo:
          ShowShopInfo();
          break;
        default:
          break;
      }
      return 0;
    case kMsgScrollV:
    case kMsgPageUp:
    case kMsgPageDown: {
      const int n = static_cast<int>(m_itemList.size());
      const int step = message == kMsgScrollV  ? static_cast<int>(a)
                       : message == kMsgPageUp ? -(m_minRows - 1)
                                               : m_minRows - 1;
      const int old = m_firstRow;
      m_firstRow = std::clamp(m_firstRow + step, 0, std::max(0, n - m_fitRows));
      UpdateScrollBar();
      PlaceEntries();
      Invalidate();
      return m_firstRow - old;
    }
    case kMsgReread:
      Refresh(static_cast<int>(a));
      return 0;
    case kMsgLayoutRecord:
      m_layout = TakeMerchantLayout(a);
      if (m_layout) Move(m_layout->rect.x, m_layout->rect.y);
      return 0;
    case kMsgCompleteDrop:
      CompleteDrop();
      return 0;
    case kMsgRestoreSnapshot: {
      const uint16_t begin = IsBuyingStore() ? kSnapBuyBegin : kSnapVendBegin;
      const uint16_t end = IsBuyingStore() ? kSnapBuyEnd : kSnapVendEnd;
      if (b > 0 && WalkMerchantSnapshot(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b), begin, end, {}))
        if (UIWindow* mirror = WindowMgr().MakeWindow(CompanionId())) mirror->SendMsg(this, kMsgReread);
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Rows -------------------------------------------------------------------------

void UIMerchantShopMakeWnd::Refresh(int removedPlusOne) {
  CopyIndexedRecords(SessionInventory().BuyingStoreItems(), &m_itemList);
  if (!IsBuyingStore() && removedPlusOne > 0 && removedPlusOne <= m_rowCount) {
    const int removed = removedPlusOne - 1;
    if (m_focusRow >= removed) --m_focusRow;
    const int pastLast = static_cast<int>(m_itemList.size());
    if (pastLast < m_rowCount) {
      m_priceEdits[pastLast]->m_disabled = 1;
      m_priceEdits[pastLast]->SetBackColor(182, 182, 182);
    }
    // The prices below the removed row move up with their items.
    for (int r = removed; r + 1 < m_rowCount; ++r) {
      m_priceEdits[r]->SetText(m_priceEdits[r + 1]->GetText());
      m_priceEdits[r + 1]->SetText("0,000");
      for (UIEditCtrl* edit :
           {static_cast<UIEditCtrl*>(m_priceEdits[r]), static_cast<UIEditCtrl*>(m_priceEdits[r + 1])}) {
        int64_t value = 0;
        ReadTypedAmount(edit->GetText(), &value);
        uint32_t colour[2];
        GetMoneyColor(colour, value);
        SetEditColour(edit, colour[0], colour[1]);
      }
    }
  }
  FitToItems();
  PlaceEntries();
  Invalidate();
}

int UIMerchantShopMakeWnd::CountRecordsShown() const { return static_cast<int>(m_itemList.size()); }

void UIMerchantShopMakeWnd::UpdateScrollBar() {
  const int n = CountRecordsShown();
  int d = n - m_fitRows;
  if (d < 0) {
    d = 0;
    m_canScroll = 0;
  } else {
    m_canScroll = d != 0 ? 1 : 0;
  }
  if (!m_scrollBar) return;
  if (m_canScroll) {
    m_scrollBar->SetRange(d, m_fitRows, n);
    m_firstRow = std::clamp(m_firstRow, 0, std::max(0, n - m_fitRows));
    m_scrollBar->SetPos(m_firstRow);
  } else {
    m_firstRow = 0;
    m_scrollBar->SetRange(0, m_fitRows, n);
  }
  m_scrollBar->Invalidate();
}

void UIMerchantShopMakeWnd::FitToItems() {
  if (!m_scrollBar) return;
  const int top = m_baseHeight - kRowHeight * m_minRows;
  m_fitRows = std::min((WindowMgr().GetScreenHeight() - top) / kRowHeight, m_rowCount);
  const int n = CountRecordsShown();
  if (n >= m_minRows) {
    int height = 0;
    if (n > m_fitRows) {
      m_canScroll = 1;
      m_scrollBar->SetRange(n - m_fitRows, m_fitRows, n);
      m_firstRow = std::clamp(m_firstRow, 0, n - m_fitRows);
      m_scrollBar->SetPos(m_firstRow);
      height = top + kRowHeight * m_fitRows;
    } else {
      m_canScroll = 0;
      m_firstRow = 0;
      m_scrollBar->SetRange(0, m_fitRows, n);
      height = top + kRowHeight * n;
    }
    Resize(m_w, height);
    if (m_warnCheck) m_warnCheck->Move(12, m_h - 20);
    if (m_buttons[0]) m_buttons[0]->Move(m_w - 92, m_h - 24);
    if (m_buttons[1]) m_buttons[1]->Move(m_w - 46, m_h - 24);
    m_scrollBar->Create(m_w - 15, 17, 1, m_h - 58);
  }
  m_visibleRows = std::max((m_h - top) / kRowHeight, m_minRows);
  m_scrollBar->Invalidate();
}

void UIMerchantShopMakeWnd::PlaceEntries() {
  for (int i = 0; i < m_rowCount; ++i) {
    const bool visible = i >= m_firstRow && i < m_firstRow + m_visibleRows;
    const int y = 54 + kRowHeight * (i - m_firstRow);
    if (m_priceEdits[i]) {
      m_priceEdits[i]->SetShow(visible);
      if (visible) m_priceEdits[i]->Move(m_w - 119, y);
    }
    if (i < kMaxBuyRows && m_amountEdits[i]) {
      m_amountEdits[i]->SetShow(visible);
      m_amountEdits[i]->Move(visible ? m_w - 221 : m_w + 119, y);
    }
  }
}

CItemData UIMerchantShopMakeWnd::GetItemAtPoint(int x, int y) const {
  if (!(x > 0 && x < m_w - 20 && y > 26 && y < 44 + kRowHeight * m_visibleRows)) return CItemData();
  const int row = (y - 44) / kRowHeight;  // toward zero: 27 .. 85 is the first row
  int shown = 0;
  const size_t skip = static_cast<size_t>(std::max(0, m_firstRow)) * static_cast<size_t>(m_columns);
  for (size_t p = skip; p < m_itemList.size(); ++p) {
    if (UIItemBaseWnd::IsHiddenRecord(m_itemList[p])) continue;
    if (shown == row) return x <= 34 ? m_itemList[p] : CItemData();
    ++shown;
  }
  return CItemData();
}

// --- Drops ------------------------------------------------------------------------

void UIMerchantShopMakeWnd::OnDrop(int x, int y, const DragState* drag) {
  const int wanted = IsBuyingStore() ? kDragFromMirror2 : kDragFromMirror;
  if (!drag || IsOpen(kWndTrade) || drag->sourceKind != wanted) {
    EndItemDrag();
    return;
  }
  if (drag->sourceKind == kDragFromMirror2 || drag->count == 1) {
    SendMsg(this, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToShopMake);
}

void UIMerchantShopMakeWnd::FocusEntry(UIEditCtrl* edit) {
  if (!edit) return;
  edit->m_disabled = 0;
  edit->SetBackColor(232, 232, 232);
  edit->SetText("0");
  WindowMgr().SetFocus(edit);
  edit->SelectAll();
}

void UIMerchantShopMakeWnd::CompleteDrop() {
  const DragState* drag = ItemDrag();
  if (!drag) return;
  CSessionInventory& session = SessionInventory();
  const int index = drag->indexOrSkillId;
  // The mirror's record is the whole item; the drag carries the amount.
  CItemData record = session.GetMirrorItemByIndex(index);
  const bool inMirror = record.m_index != 0;
  if (!inMirror) record = ItemFromDrag(*drag);
  record.m_count = drag->count;
  if (drag->sourceKind == kDragFromMirror && !IsBuyingStore()) {
    const int already = session.HasShopSetupIndex(index);
    if (already + record.m_count > kMaxStack) {
      record.m_count = kMaxStack - already;
      ShowRedChatLine(MsgWithNumber(kMsgStackCapped, kMaxStack));
    }
    if (record.m_count > 0) {
      const bool listed = session.GetShopMakeItemByIndex(index).m_index != 0;
      const bool room = session.GetBuyingStoreItemCount() < m_rowCount;
      if (inMirror && (room || listed)) {
        session.AddShopSetupItem(record, false);
        session.ReduceMirrorItem(record, 0);
        const int row = std::clamp(session.GetBuyingStoreItemCount() - 1, 0, kMaxVendRows - 1);
        if (row < m_rowCount) FocusEntry(m_priceEdits[row]);
      }
    }
  } else if (drag->sourceKind == kDragFromMirror2 && IsBuyingStore()) {
    if (session.GetBuyingStoreItemCount() < m_rowCount) {
      if (!session.AddShopSetupItem(record, true)) {
        MerchantBoxMsg(kMsgChosenTwice);
      } else {
        session.ReduceMirrorItem(record, 1);
      }
      const int row = std::clamp(session.GetBuyingStoreItemCount() - 1, 0, kMaxBuyRows - 1);
      if (row < m_rowCount) {
        if (EditText(m_priceEdits[row]).empty()) {
          FocusEntry(m_priceEdits[row]);
        } else if (EditText(m_amountEdits[row]).empty()) {
          FocusEntry(m_amountEdits[row]);
        }
      }
    }
  }
  EndItemDrag();
}

// --- Typed prices -------------------------------------------------------------------

void UIMerchantShopMakeWnd::ShowMoney(UIEditCtrl* edit, int64_t value) {
  uint32_t colour[2];
  GetMoneyColor(colour, value);
  SetEditColour(edit, colour[0], colour[1]);
  edit->SetText(MoneyText(value).c_str());
}

void UIMerchantShopMakeWnd::OnProcess() {
  if (!IsBuyingStore() && !WindowMgr().IsModalOpen()) CheckTypedPrice();
}

void UIMerchantShopMakeWnd::CheckTypedPrice() {
  UIWindow* focus = WindowMgr().GetFocus();
  int row = -1;
  for (int i = 0; i < m_rowCount; ++i)
    if (focus && focus == m_priceEdits[i]) row = i;
  if (row != m_focusRow) {
    if (row != -1) m_savedPrice = m_priceEdits[row]->GetText();
    CommitPrice(row);
    Invalidate();
    return;
  }
  if (row == -1) return;
  UIEditCtrl* edit = m_priceEdits[row];
  const int length = edit->GetTextLength();
  if (length == m_lastTextLength) return;
  m_lastTextLength = length;
  if (length == 0) return;
  int64_t value = 0;
  if (!ReadTypedAmount(edit->GetText(), &value)) {
    MerchantBoxMsg(kMsgNotNumber);
    edit->SetText(m_savedPrice.c_str());
    WindowMgr().SetFocus(edit);
    return;
  }
  value = std::max<int64_t>(value, 0);
  if (value > kPriceConfirmLimit) {
    if (!MerchantAsk(GetMsgStr(kMsgPriceHigh))) {
      edit->SetText(m_savedPrice.c_str());
      WindowMgr().SetFocus(edit);
      return;
    }
    value = kPriceConfirmLimit;
  }
  ShowMoney(edit, value);
  m_savedPrice = edit->GetText();
  m_lastTextLength = edit->GetTextLength();
  edit->MoveCaretToEnd();
  Invalidate();
}

bool UIMerchantShopMakeWnd::CommitPrice(int newRow) {
  const bool warn = SessionOptions().m_skipPriceWarning == 0;
  if (m_focusRow < 0 || m_focusRow >= m_rowCount || !warn) {
    m_focusRow = newRow;
    return true;
  }
  UIEditCtrl* edit = m_priceEdits[m_focusRow];
  int64_t value = 0;
  if (!ReadTypedAmount(edit->GetText(), &value)) {
    MerchantBoxMsg(kMsgNotNumber);
    edit->SetText("0,000");
    return false;
  }
  value = std::max<int64_t>(value, 0);
  if (value > kPriceConfirmLimit) {
    if (!MerchantAsk(GetMsgStr(kMsgPriceHigh))) {
      edit->SetText("0,000");
      return false;
    }
    edit->SetText("1000000000");
    value = kPriceConfirmLimit;
    Invalidate();
  }
  // The price spelled out in the message table's large units; tables without
  // usable units ask nothing.
  const int64_t large = MessageNumber(2474), small = MessageNumber(2476);
  if (large > 0 && small > 0 && value >= small) {
    std::string text =
        FormatTableText(GetMsgStr(2473), {BaseName(SessionInventory().GetShopMakeItemByPosition(m_focusRow))});
    if (value / large > 0) text += FormatTableText(GetMsgStr(2475), {std::to_string(value / large)});
    if ((value % large) / small > 0)
      text += FormatTableText(GetMsgStr(2477), {std::to_string((value % large) / small)});
    text += GetMsgStr(2478);
    if (!MerchantAsk(text)) {
      edit->SetText("0,000");
      return false;
    }
  }
  ShowMoney(edit, value);
  m_focusRow = newRow;
  if (newRow < 0 || newRow >= m_rowCount) {
    // Only a price entry loses the focus: the title or another window that
    // took it keeps it, so the player can type on.
    UIWindow* focus = WindowMgr().GetFocus();
    for (int i = 0; i < m_rowCount; ++i)
      if (focus && focus == m_priceEdits[i]) WindowMgr().SetFocus(nullptr);
  } else {
    UIEditCtrl* next = m_priceEdits[newRow];
    next->SetTextColor(0, 0, 0, 0xFFFFFFFF);
    WindowMgr().SetFocus(next);
    next->SelectAll();
  }
  return true;
}

// --- OK and cancel ------------------------------------------------------------------

bool UIMerchantShopMakeWnd::CheckVendRows() {
  const bool warn = SessionOptions().m_skipPriceWarning == 0;
  const int records = CountRecordsShown();
  bool zero = false, over = false;
  for (int i = 0; i < m_rowCount; ++i) {
    int64_t value = 0;
    if (!ReadTypedAmount(EditText(m_priceEdits[i]), &value)) {
      MerchantBoxMsg(kMsgNotNumber);
      return false;
    }
    value = ClampedPrice(value);
    if (records == 0) {
      MerchantBoxMsg(kMsgNoVendItems);
      return false;
    }
    if (i >= records) continue;
    const CItemData record = SessionInventory().GetShopMakeItemByPosition(i);
    if (record.m_index == 0) return false;
    if (!record.m_identified) {
      MerchantBoxMsg(kMsgUnidentified);
      return false;
    }
    if (value == 0) zero = true;
    if (!warn && value > kPriceConfirmLimit) over = true;
  }
  if (zero && !MerchantAsk(GetMsgStr(kMsgZeroPrice))) return false;
  if (over && !MerchantAsk(GetMsgStr(kMsgPriceHigh))) return false;
  return true;
}

bool UIMerchantShopMakeWnd::CheckBuyRows(int64_t* limit) {
  CSessionInventory& session = SessionInventory();
  const int records = CountRecordsShown();
  if (records == 0) {
    MerchantBoxMsg(kMsgNoItems);
    return false;
  }
  int64_t prices[kMaxBuyRows] = {}, amounts[kMaxBuyRows] = {};
  for (int i = 0; i < m_rowCount; ++i) {
    int64_t value = 0;
    if (!ReadTypedAmount(EditText(m_priceEdits[i]), &value)) {
      MerchantBoxMsg(kMsgNotNumber);
      return false;
    }
    // The first row without an item is read for its number and ends the rows.
    if (i >= records) break;
    value = ClampedPrice(value);
    const std::string name = session.GetShopMakeItemByPosition(i).GetItemName();
    if (value == 0) {
      MerchantBox(FormatTableText(GetMsgStr(kMsgBuyZeroPrice), {name}));
      return false;
    }
    if (value > kBuyPriceLimit) {
      MerchantBox(FormatTableText(GetMsgStr(kMsgBuyPriceHigh), {name}));
      return false;
    }
    prices[i] = value;
  }
  for (int i = 0; i < m_rowCount; ++i) {
    int64_t amount = 0;
    if (!ReadTypedAmount(EditText(m_amountEdits[i]), &amount)) {
      MerchantBoxMsg(kMsgNotNumber);
      return false;
    }
    if (i >= records) continue;
    const CItemData record = session.GetShopMakeItemByPosition(i);
    if (amount < 1) {
      MerchantBox(FormatTableText(GetMsgStr(kMsgBuyAmountLow), {record.GetItemName()}));
      return false;
    }
    if (amount + record.m_count > kBuyAmountLimit) {
      MerchantBox(FormatTableText(GetMsgStr(kMsgBuyAmountHigh), {record.GetItemName()}));
      return false;
    }
    amounts[i] = amount;
  }
  if (!ReadTypedAmount(EditText(m_limitEdit), limit)) {
    MerchantBoxMsg(kMsgNotNumber);
    return false;
  }
  if (*limit <= 0) {
    MerchantBoxMsg(kMsgLimitLow);
    return false;
  }
  if (*limit > SessionStatus().m_charStatus.zizu) {
    MerchantBoxMsg(kMsgLimitAboveMoney);
    return false;
  }
  int64_t total = 0;
  for (int i = 0; i < kMaxBuyRows; ++i) total += prices[i] * amounts[i];  // each at most 99,990,000 x 9,999
  if (total > INT_MAX) {
    MerchantBoxMsg(kMsgTotalTooHigh);
    return false;
  }
  return true;
}

void UIMerchantShopMakeWnd::StoreRows() {
  CSessionInventory& session = SessionInventory();
  for (int i = 0; i < m_rowCount; ++i) {
    int64_t price = 0;
    ReadTypedAmount(EditText(m_priceEdits[i]), &price);
    session.SetShopSetupPriceByPosition(i, static_cast<int>(ClampedPrice(price)));
    if (IsBuyingStore()) {
      int64_t amount = 0;
      ReadTypedAmount(EditText(m_amountEdits[i]), &amount);
      session.SetShopSetupAmountByPosition(i, static_cast<int>(ClampedPrice(amount)));
    }
  }
}

void UIMerchantShopMakeWnd::PressOk() {
  const bool buying = IsBuyingStore();
  if (IsOpen(kWndChatRoom) || IsOpen(kWndChatRoomMake)) {
    MerchantBoxMsg(kMsgChatRoomOpen);
    if (m_positionMode) {
      Request(buying ? kReqCloseBuyingStore2 : kReqCloseVending2);
    } else {
      WindowMgr().DeleteWindow(m_id);
    }
    return;
  }
  if (!buying && !CommitPrice(-1)) return;
  int64_t limit = 0;
  if (buying ? !CheckBuyRows(&limit) : !CheckVendRows()) return;
  const std::string title = EditText(m_titleEdit);
  if (title.empty()) {
    MerchantBoxMsg(kMsgNoTitle);
    return;
  }
  if (!g_forbiddenWordFilter.IsCleanText(title)) {
    MerchantBoxMsg(kMsgForbidden);
    return;
  }
  if (g_serviceType == 2) {
    for (int i = 0; i < m_rowCount; ++i) {
      if (EditText(m_priceEdits[i]).empty()) {
        MerchantBoxMsg(kMsgNotNumber);
        return;
      }
    }
  }
  StoreRows();
  if (m_positionMode) {
    SetHidden(true);
  } else if (buying) {
    Request(kReqOpenBuyingStore, reinterpret_cast<intptr_t>(title.c_str()), 1, static_cast<intptr_t>(limit));
  } else {
    Request(kReqOpenVending, reinterpret_cast<intptr_t>(title.c_str()), 1);
  }
  RecordReplayText(0, title);
}

void UIMerchantShopMakeWnd::PressCancel() {
  const bool buying = IsBuyingStore();
  if (m_positionMode) {
    if (m_hidden) {
      SetHidden(false);
    } else {
      Request(buying ? kReqCloseBuyingStore2 : kReqCloseVending2);
    }
    return;
  }
  if (buying) {
    Request(kReqOpenBuyingStore, 0, 0, 0, 0);
  } else {
    const std::string title = EditText(m_titleEdit);
    Request(kReqOpenVending, reinterpret_cast<intptr_t>(title.c_str()), 0);
  }
  WindowMgr().DeleteWindow(m_id);
}

void UIMerchantShopMakeWnd::ShowShopInfo() {
  auto* note = new UINoteWnd();
  note->Create(UINoteWnd::kWidth, UINoteWnd::kHeight);
  note->Move(m_x + m_w + 5, m_y);
  note->SetText(GetMsgStr(kMsgShopInfo));
  WindowMgr().AddWindow(note);
}

// --- Position mode ------------------------------------------------------------------

void UIMerchantShopMakeWnd::SetHidden(bool hidden) {
  UIWindow* companion = WindowMgr().GetWindow(CompanionId());
  if (!companion) return;
  m_hidden = hidden ? 1 : 0;
  SetShow(!hidden);
  companion->SetShow(!hidden);
  if (hidden) {
    ShowChatLine(GetMsgStr(kMsgPositionHint), kChatYellow);
  } else {
    m_cellX = m_cellY = -1;
  }
}

void UIMerchantShopMakeWnd::SetShopCell(int x, int y) {
  m_cellX = static_cast<int16_t>(x);
  m_cellY = static_cast<int16_t>(y);
}

void UIMerchantShopMakeWnd::GetShopCell(int* x, int* y) const {
  if (x) *x = m_cellX;
  if (y) *y = m_cellY;
}

void UIMerchantShopMakeWnd::OpenShopAtCell() {
  const std::string title = EditText(m_titleEdit);
  if (IsBuyingStore()) {
    int64_t limit = 0;
    ReadTypedAmount(EditText(m_limitEdit), &limit);
    Request(kReqOpenBuyingStore2, reinterpret_cast<intptr_t>(title.c_str()),
            static_cast<intptr_t>(ClampedPrice(limit)));
  } else {
    Request(kReqOpenVending2, reinterpret_cast<intptr_t>(title.c_str()));
  }
}

bool UIMerchantShopMakeWnd::TakeChosenCell(int x, int y) {
  if (!m_hidden) return false;
  SetHidden(false);
  SetShopCell(x, y);
  if (MerchantAsk(GetMsgStr(kMsgConfirmCell))) {
    OpenShopAtCell();
    return true;
  }
  SetHidden(true);
  return false;
}

void UIMerchantShopMakeWnd::SetPositionMode() {
  m_positionMode = 1;
  if (UIWindow* mirror = WindowMgr().GetWindow(CompanionId())) mirror->SendMsg(this, kMsgReread);
}

// --- The opened shop in the chat window -------------------------------------------------

namespace {

// The commission of one piece at each price, the zizu held and the closing line.
void PrintListFooter(const std::vector<int64_t>& prices) {
  for (const int64_t price : prices) {
    const double rate = price > kCommissionFrom ? 5 : 0;
    const auto commission = static_cast<int64_t>(static_cast<double>(price) * (rate * 0.01));
    ShowChatLine("Commission : 1 EA = " + MoneyText(commission) + " Zizu", kListLine);
  }
  ShowChatLine(
      "                                          Current Zizu : " + MoneyText(SessionStatus().m_charStatus.zizu) + " Z",
      kListMoney);
  ShowChatLine("============================ ============================", kListFrame);
}

}  // namespace

void UIMerchantShopMakeWnd::PrintSaleList() {
  ShowChatLine("======================  SALE LIST  ======================", kListFrame);
  std::vector<int64_t> prices;
  for (size_t i = 0; i < m_itemList.size() && i < static_cast<size_t>(m_rowCount); ++i) {
    int64_t price = 0;
    ReadTypedAmount(EditText(m_priceEdits[i]), &price);
    prices.push_back(price);
    const std::string shown = price > kPriceConfirmLimit ? "1,000,000,000" : MoneyText(price);
    ShowChatLine("    " + m_itemList[i].GetItemName() + "  :  " + shown + "  Zizu", kListLine);
  }
  PrintListFooter(prices);
}

void UIMerchantShopMakeWnd::PrintBuyList() {
  ShowChatLine("======================  BUY LIST  ======================", kListFrame);
  std::vector<int64_t> prices;
  for (size_t i = 0; i < m_itemList.size() && i < static_cast<size_t>(m_rowCount); ++i) {
    int64_t price = 0, amount = 0;
    ReadTypedAmount(EditText(m_priceEdits[i]), &price);
    ReadTypedAmount(EditText(m_amountEdits[i]), &amount);
    prices.push_back(price);
    ShowChatLine(FormatTableText(GetMsgStr(1732),
                                 {BaseName(m_itemList[i]), price > kBuyPriceLimit ? "99,990,000" : MoneyText(price),
                                  amount >= 10000 ? "9,999" : MoneyText(amount)}),
                 kListLine);
  }
  PrintListFooter(prices);
}

// --- Mouse --------------------------------------------------------------------------

void UIMerchantShopMakeWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (IsReplayPlaying()) return;
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  const CItemData record = SessionInventory().GetShopMakeItemByIndex(item.m_index);
  if (record.m_index == 0) return;
  BeginItemDrag(IsBuyingStore() ? kDragFromShopMake2 : kDragFromShopMake, record, record.m_count, -1);
}

void UIMerchantShopMakeWnd::OnRBtnDown(int x, int y) {
  const CItemData item = GetItemAtPoint(x, y);
  if (item.m_index == 0) return;
  if (!IsAltHeld()) {
    ShowItemInfo(item, 0);
    return;
  }
  const CItemData record = SessionInventory().GetShopMakeItemByIndex(item.m_index);
  if (record.m_index == 0) return;
  const bool buying = IsBuyingStore();
  UIWindow* mirror = WindowMgr().GetWindow(CompanionId());
  if (!mirror) return;
  BeginItemDrag(buying ? kDragFromShopMake2 : kDragFromShopMake, record, record.m_count, -1);
  mirror->SendMsg(this, kMsgCompleteDrop);
  WindowMgr().SetFocus(nullptr);
}

void UIMerchantShopMakeWnd::OnWheel(int delta) {
  if (m_canScroll != 1) return;
  const int rows = std::min(m_minRows - 1, 3);
  SendMsg(m_scrollBar, kMsgScrollV, delta < 0 ? rows : -rows);
}

// --- Drawing ------------------------------------------------------------------------

void UIMerchantShopMakeWnd::OnDraw() {
  const bool buying = IsBuyingStore();
  const int w = m_w, h = m_h;
  ClearDC(0x000000FF);
  DrawTitleBar(*this, false, nullptr, w);
  FillRect(0, 17, w, h - 38, GetColorChip(2, 2));
  const int bar = DrawButtonBar(*this, 2, w, 1);
  PlaceEntries();
  const int n = CountRecordsShown();
  if (buying) {
    for (int r = 0; r < std::max(n, m_minRows); ++r) {
      const int y = 72 + kRowHeight * r;
      TextOut(w - 155, y - 15, GetMsgStr(1721), 0, 0, kFontHeight, kBlack, false);
      TextOut(w - 176, y - 15, GetMsgStr(588), 0, 0, kFontHeight, kBlack, false);
      DrawItemSlotBg(*this, 3, y - 18);
      int64_t v = 0;
      if (r < m_rowCount && ReadTypedAmount(EditText(m_priceEdits[r]), &v) && v > 0) {
        const std::string label = GetMsgStr(kMsgAfterCommission);
        TextOut(w - 155, y, label, 0, 0, kFontHeight, kBlack, false);
        DrawMoney(*this, w - 155 + GetTextWidth(label, 0, 0, kFontHeight, false), y, AfterCommission(v, true));
      }
    }
    TextOut(17, 4, m_caption, 0, 0, kFontHeight, kChatWhite, false);
    TextOut(16, 3, m_caption, 0, 0, kFontHeight, kBlack, false);
    TextOut(2, 25, GetMsgStr(282), 0, 0, kFontHeight, kBlack, false);
    const std::string limitLabel = GetMsgStr(kMsgLimitLabel);
    const int limitX = GetTextWidth(limitLabel, 0, 0, kFontHeight, false) + 10;
    if (m_limitEdit) m_limitEdit->Move(limitX, h - bar + 5);
    TextOut(5, h - bar + 5, limitLabel, 0, 0, kFontHeight, kBlack, false);
    TextOut(limitX + 74 + 5, h - bar + 5, "Zizu", 0, 0, kFontHeight, kBlack, false);
    TextOut(5, h - 2 * bar + 5, GetMsgStr(1722), 0, 0, kFontHeight, kBlack, false);
    const CCharStatus& status = SessionStatus().m_charStatus;
    TextOutRightAligned(155, h - 2 * bar + 5, MoneyText(status.zizu) + " Zizu", 0, 0, kFontHeight, kBlack, false);
    const int maximum = status.maxWeight < 2 ? 1 : status.maxWeight;
    char weightLine[64];
    if (m_positionMode) {
      std::snprintf(weightLine, sizeof weightLine, "Max Weight : %3d", status.maxWeight);
      TextOutRightAligned(w - 20, h - 2 * bar + 5, weightLine, 0, 0, kFontHeight, kBlack, false);
    } else {
      const bool heavy = int64_t{status.weight} * 100 / maximum >= 50;
      std::snprintf(weightLine, sizeof weightLine, "Weight : %3d / %3d", status.weight, status.maxWeight);
      TextOutRightAligned(w - 20, h - 2 * bar + 5, weightLine, 0, 0, kFontHeight, heavy ? kChatRed : kBlack, false);
    }
    TextOut(5, h - 72, GetMsgStr(3224), 0, 0, kFontHeight, kChatRed, false);
  } else {
    for (int r = 0; r < m_visibleRows; ++r) {
      const int y = 72 + kRowHeight * r;
      TextOut(w - 165, y - 15, GetMsgStr(369), 0, 0, kFontHeight, kBlack, false);
      DrawItemSlotBg(*this, 3, y - 18);
      const int row = m_firstRow + r;
      int64_t v = 0;
      if (r < m_rowCount && row < m_rowCount && ReadTypedAmount(EditText(m_priceEdits[row]), &v) && v > 0) {
        const std::string label = GetMsgStr(kMsgAfterCommission);
        TextOut(w - 165, y, label, 0, 0, kFontHeight, kBlack, false);
        DrawMoney(*this, w - 165 + GetTextWidth(label, 0, 0, kFontHeight, false), y, AfterCommission(v, false));
      }
    }
    TextOut(17, 4, m_caption, 0, 0, kFontHeight, kChatWhite, false);
    TextOut(16, 3, m_caption, 0, 0, kFontHeight, kBlack, false);
    TextOut(2, 25, GetMsgStr(282), 0, 0, kFontHeight, kBlack, false);
    TextOut(5, h - 43, GetMsgStr(3223), 0, 0, kFontHeight, kChatRed, false);
  }
  int k = 0;
  const size_t skip = static_cast<size_t>(std::max(0, m_firstRow)) * static_cast<size_t>(m_columns);
  for (size_t p = skip; p < m_itemList.size() && k < m_visibleRows; ++p) {
    const CItemData& item = m_itemList[p];
    if (UIItemBaseWnd::IsHiddenRecord(item)) continue;
    DrawItemIconWithCount(*this, 7, 48 + kRowHeight * k, item);
    DrawItemName(*this, 39, 57 + kRowHeight * k, 100, item, kFontHeight);
    ++k;
  }
}

// --- Registration -------------------------------------------------------------------

void RegisterShopMakeWindows(UIWindowMgr& mgr) {
  // The record keeps a place only while it holds 280 x 220 (the windows are
  // larger, so a stored rectangle always falls back to the default place).
  UILayoutRecord* layout = mgr.AddLayoutRecord(
      std::make_unique<UILayoutRecord>("MERCHANTSHOPMAKEWNDINFO", WindowLayoutRecord{0, 240, 280, 220}, true));
  for (const int type : {0, 1}) {
    UIWindowClass setup;
    setup.construct = [type] { return std::make_unique<UIMerchantShopMakeWnd>(type); };
    setup.width = type == 1 ? UIMerchantShopMakeWnd::kBuyWidth : UIMerchantShopMakeWnd::kVendWidth;
    setup.height = type == 1 ? UIMerchantShopMakeWnd::kBuyHeight : UIMerchantShopMakeWnd::kVendHeight;
    setup.layout = layout;
    setup.x = 0;
    setup.y = 240;
    const int mirror = type == 1 ? kWndMirror2 : kWndMirror;
    setup.onOpen = [mirror](UIWindowMgr& m, UIWindow&) { m.MakeWindow(mirror); };
    setup.onClose = [mirror](UIWindowMgr& m, UIWindow& window) {
      window.StoreInfo();
      m.DeleteWindow(mirror);
    };
    mgr.RegisterWindowClass(type == 1 ? kWndShopMakeExclusive : kWndShopMake, std::move(setup));
  }
}
