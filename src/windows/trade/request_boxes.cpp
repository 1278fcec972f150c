#include "windows/trade/request_boxes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "app/globals.h"
#include "session/session_inventory.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/system/system_boxes.h"
#include "windows/windows_host.h"
#include "world/mode_entry_state.h"
#include "world/mode_services.h"
#include "world/mode_social.h"

namespace {

constexpr int kWrapWidth = 38;    // wrapped at 38 bytes a line, mark-up processed
constexpr int kPlainWidth = 138;  // plain lines of at most 38 bytes
constexpr int kNameBuffer = 260;
constexpr uint16_t kDealBegin = 20850;
constexpr uint16_t kDealOpen = 20851;

void Close(int windowId) { WindowMgr().DeleteWindow(windowId); }

std::string Bracketed(const std::string& name) { return "(" + name + ")"; }

// A name handed over as a window message argument, cut as the packet field
// and the restore buffer cut it.
std::string NameArg(intptr_t a) {
  if (!a) return {};
  const char* text = reinterpret_cast<const char*>(a);
  return std::string(text, strnlen(text, kNameBuffer - 1));
}

void AppendRecord(std::vector<char>* out, const std::vector<uint8_t>& records) {
  if (out) out->insert(out->end(), records.begin(), records.end());
}

// The ten letters of the character code, one per decimal digit.
constexpr char kCodeLetters[] = "QWERTYUIOP";

}  // namespace

// --- Deal choice (window 25) -----------------------------------------------------

UIChooseSellBuyWnd::UIChooseSellBuyWnd() { m_id = kWndShopChoice; }
UIChooseSellBuyWnd::~UIChooseSellBuyWnd() = default;

void UIChooseSellBuyWnd::MakeViewer(int width, int height) { m_viewer = MakeSystemBoxViewer(*this, width, height, ""); }

void UIChooseSellBuyWnd::ShowText(const std::string& text, int width) {
  if (!m_viewer) return;
  m_viewer->ResetContent();
  m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(text.c_str()), width);
  Invalidate();
}

void UIChooseSellBuyWnd::OnCreate(int width, int height) {
  MakeSystemBoxButton(*this, "btn_buy", kBuyId, 144, 96);
  MakeSystemBoxButton(*this, "btn_sell", kSellId, 189, 96);
  MakeSystemBoxButton(*this, "btn_cancel", kCancelId, 234, 96);
  m_defPushId = kBuyId;
  MakeViewer(width, height);
  ShowText(GetMsgStr(92), kWrapWidth);
}

void UIChooseSellBuyWnd::OnDraw() { DrawSystemBoxPicture(*this); }

intptr_t UIChooseSellBuyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgShopOwner:
      m_storedId = static_cast<int32_t>(a);
      return 0;
    case kMsgButtonClick: {
      if (!m_show) return 0;
      if (a != kCancelId && a != kSellId && a != kBuyId) return 0;
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), 0, 0);
      if (a == kCancelId) {
        SendGameModeRequest(kReqCloseNpcWindows);
        Close(kWndShopChoice);
      } else {
        SendGameModeRequest(a == kSellId ? kReqShopSellChoice : kReqShopBuyChoice, m_storedId);
        SetShow(false);
      }
      SessionInventory().ClearShopLists();
      return 0;
    }
    case kMsgRestoreSnapshot: {
      bool first = true, begun = false;
      ForEachTaggedRecord(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a), a ? static_cast<size_t>(b) : 0),
                          [&](uint16_t tag, std::span<const uint8_t>) {
                            if (first) {
                              first = false;
                              begun = tag == kDealBegin;
                              return;
                            }
                            if (!begun || tag != kDealOpen) return;
                            if (CModeEntryState* entry = RunningEntryState()) entry->m_bNpcTalk = 1;
                            SendMsg(nullptr, kMsgShopOwner, 0);
                            Close(kWndItemShop);
                            Close(kWndItemPurchase);
                            Close(kWndItemSell);
                          });
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIChooseSellBuyWnd::GetStateSnapshot(std::vector<char>* out) {
  std::vector<uint8_t> records;
  MakeWindowStateRecord(&records, kDealBegin, nullptr, 0);
  MakeWindowStateRecord(&records, kDealOpen, nullptr, 0);
  AppendRecord(out, records);
}

// --- Trade request (window 32) and the confirmation base ----------------------------

UIExchangeAcceptWnd::UIExchangeAcceptWnd() { m_id = kWndTradeRequest; }
UIExchangeAcceptWnd::~UIExchangeAcceptWnd() = default;

void UIExchangeAcceptWnd::StoreInfo() {
  if (m_rect) m_rect->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIExchangeAcceptWnd::OnCreate(int width, int height) {
  MakeSystemBoxButton(*this, "btn_ok", kOkId, 189, 96);
  MakeSystemBoxButton(*this, "btn_cancel", kCancelId, 234, 96);
  m_defPushId = kOkId;
  MakeViewer(width, height);
}

std::string UIExchangeAcceptWnd::CharCode(int charId) {
  std::string code;
  int rest = charId;
  bool started = false;
  for (int power = 100000000; power >= 1; power /= 10) {
    const int count = rest / power;
    rest -= count * power;
    if (count == 0 && !started) continue;
    started = true;
    if (count <= 9) code += kCodeLetters[count];
  }
  return code;
}

std::vector<std::string> UIExchangeAcceptWnd::TradeRequestLines(const std::string& name, int charId, int level) {
  std::vector<std::string> lines{Bracketed(name) + GetMsgStr(93)};
  if (charId > 0 && level >= 1 && level <= 99) {
    std::string second = g_serviceType == 6 ? "" : "PN : " + CharCode(charId);
    second += g_serviceType == 12 ? "     Nv." : "     Lv.";
    second += std::to_string(level);
    lines.push_back(second);
  }
  return lines;
}

bool UIExchangeAcceptWnd::Open(int message, intptr_t a, intptr_t b, intptr_t c) {
  if (message != kMsgTradePartner) return false;
  m_name = NameArg(a);
  if (m_viewer) {
    m_viewer->ResetContent();
    for (const std::string& line : TradeRequestLines(m_name, static_cast<int>(b), static_cast<int>(c)))
      m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(line.c_str()), kPlainWidth);
  }
  Invalidate();
  return true;
}

void UIExchangeAcceptWnd::Answer(bool accept) { SendGameModeRequest(kReqTradeAnswer, accept ? 3 : 4); }

void UIExchangeAcceptWnd::Press(int controlId, intptr_t state) {
  if (controlId != kOkId && controlId != kCancelId) return;
  if (RecordsPresses()) RecordReplayEvent(controlId, static_cast<int>(state), 0, 0);
  Close(m_id);
  Answer(controlId == kOkId);
}

intptr_t UIExchangeAcceptWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgLayoutRecord: {
      m_rect = reinterpret_cast<UILayoutRecord*>(a);
      if (!m_rect) return 0;
      m_rect->Validate(WindowMgr().GetScreenWidth(), WindowMgr().GetScreenHeight());
      Move(m_rect->rect.x, m_rect->rect.y);
      return 0;
    }
    case kMsgButtonClick:
      Press(static_cast<int>(a), b);
      return 0;
    case kMsgRestoreSnapshot:
      if (Restores()) RestoreSnapshot(reinterpret_cast<const uint8_t*>(a), a ? static_cast<size_t>(b) : 0);
      return 0;
    default:
      if (Open(message, a, b, c)) return 0;
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIExchangeAcceptWnd::GetStateSnapshot(std::vector<char>* out) {
  const uint16_t tag = SnapshotTag();
  std::vector<uint8_t> records;
  MakeWindowStateRecord(&records, tag, nullptr, 0);
  MakeWindowStateRecord(&records, static_cast<uint16_t>(tag + 2), m_name.data(), m_name.size());
  MakeWindowStateRecord(&records, static_cast<uint16_t>(tag + 1), nullptr, 0);
  AppendRecord(out, records);
}

void UIExchangeAcceptWnd::RestoreSnapshot(const uint8_t* bytes, size_t length) {
  const uint16_t start = SnapshotTag();
  bool first = true, begun = false, ended = false;
  ForEachTaggedRecord(std::span<const uint8_t>(bytes, length), [&](uint16_t tag, std::span<const uint8_t> payload) {
    if (first) {
      first = false;
      begun = tag == start;
      return;
    }
    if (!begun || ended) return;
    if (tag == start + 1) {
      ended = true;
      return;
    }
    if (tag != start + 2) return;
    const std::string value(reinterpret_cast<const char*>(payload.data()),
                            std::min<size_t>(payload.size(), kNameBuffer - 1));
    RestoreOpen(value);
  });
}

void UIExchangeAcceptWnd::RestoreOpen(const std::string& value) {
  Open(kMsgTradePartner, reinterpret_cast<intptr_t>(value.c_str()), 0, 0);
  if (CModeSocial* social = RunningSocial()) social->m_tradePartnerName = value;
}

// --- Confirmations ------------------------------------------------------------------

// Party invitation (window 35).
UIJoinPartyAcceptWnd::UIJoinPartyAcceptWnd() { m_id = kWndJoinPartyAsk; }
bool UIJoinPartyAcceptWnd::Open(int message, intptr_t a, intptr_t b, intptr_t) {
  if (message != kMsgPartyInviteAsk) return false;
  m_storedId = static_cast<int32_t>(a);
  m_name = NameArg(b);
  ShowText(Bracketed(m_name) + GetMsgStr(94), kWrapWidth);
  return true;
}
void UIJoinPartyAcceptWnd::RestoreOpen(const std::string& value) {
  Open(kMsgPartyInviteAsk, m_storedId, reinterpret_cast<intptr_t>(value.c_str()), 0);
}
void UIJoinPartyAcceptWnd::Answer(bool accept) { SendGameModeRequest(kReqPartyAnswer, m_storedId, accept); }

// Guild invitation (window 70).
UIJoinGuildAcceptWnd::UIJoinGuildAcceptWnd() { m_id = kWndGuildInviteAsk; }
bool UIJoinGuildAcceptWnd::Open(int message, intptr_t a, intptr_t b, intptr_t) {
  if (message != kMsgGuildInviteAsk) return false;
  m_storedId = static_cast<int32_t>(a);
  m_name = NameArg(b);
  std::string shown = m_name;
  g_forbiddenWordFilter.MaskText(shown);
  ShowText(Bracketed(shown) + GetMsgStr(377), kWrapWidth);
  return true;
}
void UIJoinGuildAcceptWnd::RestoreOpen(const std::string& value) {
  Open(kMsgGuildInviteAsk, m_storedId, reinterpret_cast<intptr_t>(value.c_str()), 0);
}
void UIJoinGuildAcceptWnd::Answer(bool accept) {
  if (accept) {
    Close(kWndGuildTip);
    Close(kWndGuildCreate);
    Close(kWndGuildHelper);
  }
  SendGameModeRequest(kReqGuildInviteAnswer, m_storedId, accept);
}

// Guild alliance (window 72).
UIAllyGuildAcceptWnd::UIAllyGuildAcceptWnd() { m_id = kWndGuildAllyAsk; }
bool UIAllyGuildAcceptWnd::Open(int message, intptr_t a, intptr_t b, intptr_t) {
  if (message != kMsgGuildAllyAsk) return false;
  m_storedId = static_cast<int32_t>(a);
  m_name = NameArg(b);
  ShowText(Bracketed(m_name) + GetMsgStr(393), kWrapWidth);
  return true;
}
void UIAllyGuildAcceptWnd::Answer(bool accept) { SendGameModeRequest(kReqAllianceAnswer, m_storedId, accept); }

// Marriage (window 104).
UICoupleAcceptWnd::UICoupleAcceptWnd() { m_id = kWndCoupleAsk; }
bool UICoupleAcceptWnd::Open(int message, intptr_t a, intptr_t b, intptr_t) {
  if (message != kMsgCoupleAsk) return false;
  m_storedId = static_cast<int32_t>(a);
  m_name = NameArg(b);
  ShowText(Bracketed(m_name) + GetMsgStr(737), kWrapWidth);
  return true;
}
void UICoupleAcceptWnd::Answer(bool accept) { SendGameModeRequest(kReqCoupleAnswer, m_storedId, accept); }

// Adoption, first step (window 105): accepting asks again in window 110.
UIBabyAcceptWnd::UIBabyAcceptWnd() { m_id = kWndBabyAsk; }
bool UIBabyAcceptWnd::Open(int message, intptr_t a, intptr_t b, intptr_t) {
  if (message != kMsgConfirmAsk) return false;
  m_storedId = static_cast<int32_t>(a);
  m_name = NameArg(b);
  ShowText(Bracketed(m_name) + GetMsgStr(794), kWrapWidth);
  return true;
}
void UIBabyAcceptWnd::RestoreOpen(const std::string& value) {
  Open(kMsgConfirmAsk, m_storedId, reinterpret_cast<intptr_t>(value.c_str()), 0);
}
void UIBabyAcceptWnd::Answer(bool accept) {
  if (!accept) {
    SendGameModeRequest(kReqAdoptionAnswer, m_storedId, 0);
    return;
  }
  UIWindow* second = WindowMgr().MakeWindow(kWndBabyAsk2);
  if (second) second->SendMsg(nullptr, kMsgConfirmAsk, kOkId, 0, 0, 0);
}

// Adoption, second step (window 110).
UIBabyAcceptWnd2::UIBabyAcceptWnd2() { m_id = kWndBabyAsk2; }
bool UIBabyAcceptWnd2::Open(int message, intptr_t a, intptr_t, intptr_t) {
  if (message != kMsgConfirmAsk) return false;
  m_storedId = static_cast<int32_t>(a);
  ShowText(GetMsgStr(2965), kWrapWidth);
  return true;
}
void UIBabyAcceptWnd2::Answer(bool accept) { SendGameModeRequest(kReqAdoptionAnswer, m_storedId, accept); }
void UIBabyAcceptWnd2::GetStateSnapshot(std::vector<char>* out) {
  std::vector<uint8_t> records;
  MakeWindowStateRecord(&records, SnapshotTag(), nullptr, 0);
  MakeWindowStateRecord(&records, static_cast<uint16_t>(SnapshotTag() + 1), nullptr, 0);
  AppendRecord(out, records);
}

// Friend request (window 109).
UIJoinFriendAcceptWnd::UIJoinFriendAcceptWnd() { m_id = kWndFriendAsk; }
bool UIJoinFriendAcceptWnd::Open(int message, intptr_t a, intptr_t b, intptr_t c) {
  if (message != kMsgFriendAsk) return false;
  m_accountId = static_cast<int32_t>(a);
  m_charId = static_cast<int32_t>(b);
  m_name = NameArg(c);
  ShowText(FormatTableText(GetMsgStr(818), {m_name}), kWrapWidth);
  return true;
}
void UIJoinFriendAcceptWnd::RestoreOpen(const std::string& value) {
  Open(kMsgFriendAsk, m_accountId, m_charId, reinterpret_cast<intptr_t>(value.c_str()));
}
void UIJoinFriendAcceptWnd::Answer(bool accept) {
  SendGameModeRequest(kReqFriendAnswer, m_accountId, m_charId, accept);
}

// Star-place request (window 119): only an accept is sent.
UIStarPlaceAcceptWnd::UIStarPlaceAcceptWnd() { m_id = kWndStarPlaceAsk; }
bool UIStarPlaceAcceptWnd::Open(int message, intptr_t a, intptr_t, intptr_t) {
  if (message != kMsgConfirmAsk) return false;
  m_kind = static_cast<int32_t>(a);
  ShowText(GetMsgStr(m_kind == 10 ? 1263 : 1028), kWrapWidth);
  return true;
}
void UIStarPlaceAcceptWnd::Answer(bool accept) {
  if (accept) SendGameModeRequest(kReqStarPlaceAnswer, m_kind);
}
void UIStarPlaceAcceptWnd::GetStateSnapshot(std::vector<char>* out) {
  std::vector<uint8_t> records;
  const uint8_t kind = static_cast<uint8_t>(m_kind);
  MakeWindowStateRecord(&records, SnapshotTag(), nullptr, 0);
  MakeWindowStateRecord(&records, static_cast<uint16_t>(SnapshotTag() + 2), &kind, 1);
  MakeWindowStateRecord(&records, static_cast<uint16_t>(SnapshotTag() + 1), nullptr, 0);
  AppendRecord(out, records);
}
void UIStarPlaceAcceptWnd::RestoreOpen(const std::string& value) {
  Open(kMsgConfirmAsk, value.empty() ? 0 : static_cast<uint8_t>(value[0]), 0, 0);
}

// Equipping an item that needs confirming (window 138): the box sends the
// equip packet itself.
UIYourItemWnd::UIYourItemWnd() { m_id = kWndYourItem; }
bool UIYourItemWnd::Open(int message, intptr_t a, intptr_t b, intptr_t) {
  if (message != kMsgConfirmBindingEquip) return false;
  m_index = static_cast<int32_t>(a);
  m_location = static_cast<int32_t>(b);
  ShowText(GetMsgStr(1327), kWrapWidth);
  return true;
}
void UIYourItemWnd::Answer(bool accept) {
  if (!accept) return;
  const uint32_t location = static_cast<uint32_t>(m_location);
  SendWindowPacket({0x98, 0x09, static_cast<uint8_t>(m_index), static_cast<uint8_t>(m_index >> 8),
                    static_cast<uint8_t>(location), static_cast<uint8_t>(location >> 8),
                    static_cast<uint8_t>(location >> 16), static_cast<uint8_t>(location >> 24)});
}

// Mixing (window 163).
UIMixAcceptWnd::UIMixAcceptWnd() { m_id = kWndMixAsk; }
bool UIMixAcceptWnd::Open(int message, intptr_t a, intptr_t, intptr_t) {
  if (message != kMsgConfirmAsk) return false;
  m_value = static_cast<int32_t>(a);
  ShowText(GetMsgStr(1584), kWrapWidth);
  return true;
}
void UIMixAcceptWnd::Answer(bool accept) {
  if (!accept) return;
  Close(kWndItemShop2);
  Close(kWndItemSell2);
  SendGameModeRequest(kReqSellToNpc, m_value);
  Close(kWndMixAsk);
  SessionInventory().ClearShopLists();
}

// --- Registration -------------------------------------------------------------------

namespace {

template <class T>
UIWindowClass BoxClass(int x, int y) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<T>(); };
  cls.width = kRequestBoxWidth;
  cls.height = kRequestBoxHeight;
  cls.place = [x, y](int sw, int sh, int* px, int* py) {
    *px = x + (sw - 640) / 2;
    *py = y * sh / 480;
  };
  return cls;
}

}  // namespace

void RegisterRequestBoxes(UIWindowMgr& mgr) {
  mgr.RegisterWindowClass(kWndShopChoice, BoxClass<UIChooseSellBuyWnd>(185, 300));
  UIWindowClass trade = BoxClass<UIExchangeAcceptWnd>(200, 200);
  trade.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "EXCHANGEACCEPTWNDINFO", WindowLayoutRecord{200, 200, kRequestBoxWidth, kRequestBoxHeight}, true));
  mgr.RegisterWindowClass(kWndTradeRequest, std::move(trade));
  mgr.RegisterWindowClass(kWndJoinPartyAsk, BoxClass<UIJoinPartyAcceptWnd>(200, 200));
  mgr.RegisterWindowClass(kWndGuildInviteAsk, BoxClass<UIJoinGuildAcceptWnd>(200, 200));
  mgr.RegisterWindowClass(kWndGuildAllyAsk, BoxClass<UIAllyGuildAcceptWnd>(200, 200));
  mgr.RegisterWindowClass(kWndCoupleAsk, BoxClass<UICoupleAcceptWnd>(200, 200));
  mgr.RegisterWindowClass(kWndBabyAsk, BoxClass<UIBabyAcceptWnd>(200, 200));
  mgr.RegisterWindowClass(kWndBabyAsk2, BoxClass<UIBabyAcceptWnd2>(200, 200));
  mgr.RegisterWindowClass(kWndFriendAsk, BoxClass<UIJoinFriendAcceptWnd>(200, 200));
  mgr.RegisterWindowClass(kWndStarPlaceAsk, BoxClass<UIStarPlaceAcceptWnd>(200, 200));
  mgr.RegisterWindowClass(kWndYourItem, BoxClass<UIYourItemWnd>(200, 200));
  mgr.RegisterWindowClass(kWndMixAsk, BoxClass<UIMixAcceptWnd>(200, 200));
}
