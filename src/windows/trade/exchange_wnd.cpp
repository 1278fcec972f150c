#include "windows/trade/exchange_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "app/globals.h"
#include "app/text_util.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/item_name_pieces.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMaxMoneyDigits = 13;
constexpr int64_t kMaxTypedMoney = 1000000000;
constexpr int kMsgNotANumber = 602;
constexpr int kMsgTooMuch = 2467;
constexpr int kMsgTitle = 206;
constexpr int kMsgFooter = 1831;
constexpr int kMsgScreenshotName = 1832;
constexpr int kMsgItemWithOptions = 2600;
constexpr int kPartnerSideX = 280;
constexpr int kMaxRows = 10;

enum SnapshotTag : uint16_t {
  kSnapBegin = 20600,
  kSnapEnd = 20601,
  kSnapName = 20602,
  kSnapCharId = 20603,
  kSnapLevel = 20604,
  kSnapOwnLocked = 20605,
  kSnapPartnerLocked = 20606,
  kSnapOk = 20607,
  kSnapExchange = 20608,
  kSnapCancel = 20609,
};

// The money field's text read as a number, thousands commas removed; false
// for a text that is no number.
bool ReadMoneyText(const char* text, int64_t* value) {
  std::string buffer = std::string(text ? text : "") + " ";
  if (!CSessionIds::IsNumericText(buffer.data())) return false;
  *value = std::strtoll(buffer.c_str(), nullptr, 10);
  return true;
}

void NotANumberBox() { ShowWindowsMessageBox(GetMsgStr(kMsgNotANumber), kMessageBoxCaption, false, 280, 120); }

std::string WithCommas(int64_t value) {
  char buffer[24] = {};
  return FormatInt64WithCommas(value, buffer, sizeof buffer);
}

}  // namespace

bool IsHiddenTradeItem(const CItemData& item) {
  const int id = ParseItemId(item.m_itemId.c_str());
  return id >= 9001 && id <= 9998 && item.m_damaged != 0;
}

UIExchangeWnd::UIExchangeWnd() { m_id = kWndTrade; }
UIExchangeWnd::~UIExchangeWnd() = default;

void UIExchangeWnd::OnCreate(int width, int height) {
  SendMsg(nullptr, kMsgReread);
  const auto button = [this](int id, const std::string& name) {
    return MakeBitmapButton(*this, id, 0, 0, UiPath("btn_" + name + ".bmp"), UiPath("btn_" + name + "_a.bmp"),
                            UiPath("btn_" + name + "_b.bmp"));
  };
  m_ok = button(kOkId, "ok");
  m_exchange = button(kExchangeId, "exchange");
  m_cancel = button(kCancelId, "cancel");
  PlaceButtons();

  m_moneyEdit = new UIEditCtrl();
  m_moneyEdit->Create(88, 16);
  m_moneyEdit->Move(145, 330);
  m_moneyEdit->SetMaxLength(kMaxMoneyDigits);
  m_moneyEdit->SetBackColor(232, 232, 232);
  AddChild(m_moneyEdit);
  m_moneyEdit->SetText("0");
  SetFocusWnd(m_moneyEdit);
  m_moneyEdit->SelectAll();
  m_lastInputLength = m_moneyEdit->GetTextLength();

  m_screenshotBox = MakeCheckBox(*this, kCheckBoxId, 48, 12, nullptr, 105, height - 19, m_screenshot, nullptr);
}

void UIExchangeWnd::Reread() {
  m_ownItems.clear();
  m_partnerItems.clear();
  for (int i = 0; i < kMaxRows; ++i) {
    const CItemData own = SessionTrade().GetOwnOfferItem(i);
    if (own.m_count != 0) m_ownItems.push_back(own);
  }
  for (int i = 0; i < kMaxRows; ++i) {
    const CItemData partner = SessionTrade().GetPartnerOfferItem(i);
    if (partner.m_count != 0) m_partnerItems.push_back(partner);
  }
  Invalidate();
}

void UIExchangeWnd::PlaceButtons() {
  const int y = m_h - 23;
  if (m_ok) m_ok->Move(3, y + (m_ownLocked ? kHiddenOffset : 0));
  const bool canExchange = m_ownLocked && m_partnerLocked && !m_exchangePressed;
  if (m_exchange) m_exchange->Move(260, y + (canExchange ? 0 : kHiddenOffset));
  if (m_cancel) m_cancel->Move(510, y);
  Invalidate();
}

void UIExchangeWnd::HideMoneyInput() {
  if (!m_ownLocked || !m_moneyEdit) return;
  SetFocusWnd(nullptr);
  m_moneyEdit->Move(129, 500);
  m_moneyEdit = nullptr;
  if (UIWindow* chat = GetWnd(kWndChat)) chat->SendMsg(nullptr, kMsgChatFocusInput, 0, 0, 0, 0);
  Invalidate();
}

void UIExchangeWnd::PressOk() {
  if (m_okPressed) return;
  if (m_moneyEdit) {
    int64_t typed = 0;
    if (!ReadMoneyText(m_moneyEdit->GetText(), &typed)) {
      NotANumberBox();
      return;
    }
    typed = std::clamp<int64_t>(typed, 0, INT32_MAX);
    const int64_t held = SessionStatus().m_charStatus.zizu;
    const int64_t offered = SessionTrade().OwnOfferMoney();
    const int64_t amount = std::min<int64_t>(std::min(typed, std::max<int64_t>(held, 0)) + offered, INT32_MAX);
    SendGameModeRequest(kReqAddToTrade, 0, static_cast<intptr_t>(amount));
    HideMoneyInput();
  }
  SendGameModeRequest(kReqTradeLock);
  m_okPressed = 1;
}

void UIExchangeWnd::PressExchange() {
  if (m_exchangePressed) return;
  if (m_screenshot) {
    const std::string name = FormatTableText(GetMsgStr(kMsgScreenshotName), {m_partnerName});
    SendGameModeRequest(kReqScreenshot, reinterpret_cast<intptr_t>(name.c_str()));
  }
  SendGameModeRequest(kReqTradeConfirm);
  m_exchangePressed = 1;
  PlaceButtons();
}

void UIExchangeWnd::PressCancel() {
  if (m_cancelPressed) return;
  SendGameModeRequest(kReqTradeCancel);
  m_cancelPressed = 1;
}

intptr_t UIExchangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kOkId:
          PressOk();
          break;
        case kCancelId:
          PressCancel();
          break;
        case kExchangeId:
          PressExchange();
          break;
        case kCheckBoxId:
          m_screenshot = b ? 1 : 0;
          break;
        default:
          break;
      }
      return 0;
    case kMsgScrollV:
      return 0;
    case kMsgReread:
      Reread();
      return 0;
    case kMsgCompleteDrop: {
      const DragState* drag = ItemDrag();
      if (drag) SendGameModeRequest(kReqAddToTrade, drag->indexOrSkillId, drag->count);
      SendGameModeRequest(kReqEndDrag);
      return 0;
    }
    case kMsgTradePartner:
      m_partnerName = a ? reinterpret_cast<const char*>(a) : "";
      m_partnerCharId = static_cast<int32_t>(b);
      m_partnerLevel = static_cast<int16_t>(c);
      Invalidate();
      return 0;
    case kMsgTradeOwnLocked:
      m_ownLocked = 1;
      HideMoneyInput();
      PlaceButtons();
      return 0;
    case kMsgTradePartnerLocked:
      m_partnerLocked = 1;
      HideMoneyInput();
      PlaceButtons();
      return 0;
    case kMsgRestoreSnapshot:
      RestoreSnapshot(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIExchangeWnd::OnDrop(int x, int y, const DragState* drag) {
  if (m_ownLocked || !drag || drag->sourceKind != kDragFromInventory) {
    SendGameModeRequest(kReqEndDrag);
    return;
  }
  if (drag->count == 1) {
    SendMsg(nullptr, kMsgCompleteDrop);
    return;
  }
  AskItemAmount(this, kAmountToTrade);
}

void UIExchangeWnd::OnProcess() {
  if (!m_moneyEdit) return;
  const int length = m_moneyEdit->GetTextLength();
  if (length == m_lastInputLength) return;
  m_lastInputLength = length;
  if (length == 0) return;
  int64_t value = 0;
  if (!ReadMoneyText(m_moneyEdit->GetText(), &value)) {
    NotANumberBox();
    if (!m_moneyEdit) return;
    m_moneyEdit->SetText(m_lastAcceptedInput.c_str());
    SetFocusWnd(m_moneyEdit);
    m_lastInputLength = m_moneyEdit->GetTextLength();
    return;
  }
  if (value <= 0) {
    // Nothing to offer: the text stays as typed.
    value = 0;
  } else if (value > kMaxTypedMoney) {
    // Only a typed amount within the limit becomes the text put back later;
    // the confirmed limit is shown but not kept as such.
    const bool confirmed =
        ShowWindowsMessageBox(GetMsgStr(kMsgTooMuch), kMessageBoxCaption, true, 280, 120) == kMsgBoxOk;
    if (!m_moneyEdit) return;
    if (confirmed) {
      value = kMaxTypedMoney;
      m_moneyEdit->SetText(WithCommas(value).c_str());
    } else {
      m_moneyEdit->SetText(m_lastAcceptedInput.c_str());
      if (!ReadMoneyText(m_lastAcceptedInput.c_str(), &value)) value = 0;
    }
  } else {
    m_lastAcceptedInput = WithCommas(value);
    m_moneyEdit->SetText(m_lastAcceptedInput.c_str());
  }
  uint32_t colours[2] = {};
  GetMoneyColor(colours, value);
  m_moneyEdit->SetTextColor(colours[0] & 0xFF, (colours[0] >> 8) & 0xFF, (colours[0] >> 16) & 0xFF, colours[1]);
  m_moneyEdit->MoveCaretToEnd();
  m_lastInputLength = m_moneyEdit->GetTextLength();
}

std::vector<const CItemData*> UIExchangeWnd::DrawnRows(const std::vector<CItemData>& items) {
  std::vector<const CItemData*> rows;
  for (const CItemData& item : items) {
    if (rows.size() >= static_cast<size_t>(kMaxRows)) break;
    if (!IsHiddenTradeItem(item)) rows.push_back(&item);
  }
  return rows;
}

CItemData UIExchangeWnd::ItemAt(int x, int y, bool* partner) const {
  const bool right = x >= kPartnerSideX;
  if (partner) *partner = right;
  if (x <= 3 || x >= m_w - 3 || y < 20 || y >= m_h - 40) return CItemData();
  const size_t row = static_cast<size_t>((y - 17) / kRowHeight);
  const std::vector<const CItemData*> rows = DrawnRows(right ? m_partnerItems : m_ownItems);
  return row < rows.size() ? *rows[row] : CItemData();
}

void UIExchangeWnd::OnRBtnDown(int x, int y) {
  const CItemData item = ItemAt(x, y, nullptr);
  if (item.m_itemId.empty() || item.m_count == 0) return;
  ShowItemInfo(item, 0);
}

void UIExchangeWnd::OnMouseHover(int x, int y) {
  bool partner = false;
  const CItemData item = ItemAt(x, y, &partner);
  if (item.m_itemId.empty() || item.m_count == 0) return;
  std::string text = item.GetItemName();
  if (item.m_identified && item.m_optionCount > 0)
    text = FormatTableText(GetMsgStr(kMsgItemWithOptions), {text, std::to_string(item.m_optionCount)});
  const int rowY = kRowHeight * ((y - 17) / kRowHeight) + 4;
  ShowItemBalloon(*this, partner ? 321 : 42, rowY, text, CSessionLookups::GetItemNameColor(item));
}

void UIExchangeWnd::OnDraw() {
  const int h = m_h;
  DrawUiBitmap(*this, 0, 0, BasicInterfacePath("titlebar_fix2.bmp"), true);
  DrawUiBitmap(*this, 0, 17, BasicInterfacePath("exchange_bg2.bmp"), true);
  const std::string footer = GetMsgStr(kMsgFooter);
  TextOutWithOutline(123, h - 20, footer, 0, 0x0000FF, 0xFFFFFF, 0, 12, true);
  const std::string title = std::string(GetMsgStr(kMsgTitle)) + " : ";
  TextOut(13, 4, title, 0, 0, 12, 0xFFFFFF, false);
  TextOut(12, 3, title, 0, 0, 12, 0x000000, false);

  std::string label = m_partnerName;
  if (m_partnerCharId > 0) {
    label += "  Lv" + std::to_string(m_partnerLevel);
    if (g_serviceType != 6) label += " (" + CSessionIds::MakeCharCodeText(m_partnerCharId) + ")";
  }
  TextOut(63, 4, label, 0, 0, 12, 0xB4B4B4, false);
  TextOut(62, 3, label, 0, 0, 12, 0x000000, false);

  DrawUiBitmap(*this, 3, h - 23, UiPath("btn_ok_dis.bmp"), true);
  DrawUiBitmap(*this, 260, h - 23, UiPath("btn_exchange_dis.bmp"), true);
  for (int j = 0; j < kMaxRows; ++j) {
    DrawItemSlotBg(*this, 12, 20 + kRowHeight * j);
    DrawItemSlotBg(*this, 291, 20 + kRowHeight * j);
  }
  const uint32_t lockColour = GetColorChip(10, 6);
  if (m_ownLocked) FillRect(4, 21, 272, 310, lockColour);
  if (m_partnerLocked) FillRect(283, 21, 272, 310, lockColour);

  const auto drawSide = [this](const std::vector<CItemData>& items, int iconX, int nameX) {
    int k = 0;
    for (const CItemData* item : DrawnRows(items)) {
      DrawItemIconWithCount(*this, iconX, 21 + kRowHeight * k, *item);
      DrawItemNameLines(*this, nameX, 29 + kRowHeight * k, *item, 0, true);
      ++k;
    }
  };
  drawSide(m_ownItems, 16, 48);
  drawSide(m_partnerItems, 295, 327);

  const auto drawMoney = [this](int64_t amount, int right) {
    const std::string text = WithCommas(amount);
    uint32_t colours[2] = {};
    GetMoneyColor(colours, amount);
    TextOutRightAligned(right, 331, text, 0, 1, 16, colours[0], false);
    TextOutRightAligned(right + 1, 331, text, 0, 1, 16, colours[0], false);
    TextOutRightAligned(right + 1, 332, text, 0, 1, 16, 0x323232, false);
  };
  drawMoney(SessionTrade().OwnOfferMoney(), 219);
  drawMoney(SessionTrade().PartnerOfferMoney(), 499);
}

void UIExchangeWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> records;
  const auto word = [&records](uint16_t tag, int32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    MakeWindowStateRecord(&records, tag, bytes, 4);
  };
  MakeWindowStateRecord(&records, kSnapBegin, nullptr, 0);
  word(kSnapCharId, m_partnerCharId);
  const uint8_t level[2] = {static_cast<uint8_t>(m_partnerLevel), static_cast<uint8_t>(m_partnerLevel >> 8)};
  MakeWindowStateRecord(&records, kSnapLevel, level, 2);
  MakeWindowStateRecord(&records, kSnapName, m_partnerName.data(), m_partnerName.size());
  word(kSnapOwnLocked, m_ownLocked);
  word(kSnapPartnerLocked, m_partnerLocked);
  word(kSnapOk, m_okPressed);
  word(kSnapExchange, m_exchangePressed);
  word(kSnapCancel, m_cancelPressed);
  MakeWindowStateRecord(&records, kSnapEnd, nullptr, 0);
  out->insert(out->end(), records.begin(), records.end());
}

void UIExchangeWnd::RestoreSnapshot(const uint8_t* bytes, size_t length) {
  if (!bytes) return;
  bool first = true, begun = false, ended = false;
  int32_t charId = 0;
  int16_t level = 0;
  const auto flag = [](std::span<const uint8_t> payload) {
    int32_t value = 0;
    for (size_t i = 0; i < std::min<size_t>(payload.size(), 4); ++i) value |= payload[i] << (8 * i);
    return value;
  };
  ForEachTaggedRecord(std::span<const uint8_t>(bytes, length), [&](uint16_t tag, std::span<const uint8_t> payload) {
    if (first) {
      first = false;
      begun = tag == kSnapBegin;
      return;
    }
    if (!begun || ended) return;
    switch (tag) {
      case kSnapCharId:
        charId = flag(payload);
        break;
      case kSnapLevel:
        level = static_cast<int16_t>(flag(payload.first(std::min<size_t>(payload.size(), 2))));
        break;
      case kSnapName: {
        // The name is held as the trade-start message would hand it over.
        const std::string name(reinterpret_cast<const char*>(payload.data()), std::min<size_t>(payload.size(), 259));
        SendMsg(nullptr, kMsgTradePartner, reinterpret_cast<intptr_t>(name.c_str()), charId, level);
        break;
      }
      case kSnapOwnLocked:
        if ((m_ownLocked = flag(payload) != 0)) SendMsg(nullptr, kMsgTradeOwnLocked);
        break;
      case kSnapPartnerLocked:
        if ((m_partnerLocked = flag(payload) != 0)) SendMsg(nullptr, kMsgTradePartnerLocked);
        break;
      case kSnapOk:
        if (flag(payload)) PressOk();
        break;
      case kSnapExchange:
        if (flag(payload)) PressExchange();
        break;
      case kSnapCancel:
        if (flag(payload)) PressCancel();
        break;
      case kSnapEnd:
        Reread();
        ended = true;
        break;
      default:
        break;
    }
  });
}
