#include "mode/packets/trade_packets.h"

#include <algorithm>
#include <string>

#include "mode/packets/item_records.h"
#include "mode/packets/packet_util.h"
#include "platform/byte_reader.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_option_switches.h"
#include "session/session_refresh.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "ui/chat_line.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_mode_state.h"
#include "world/mode_drag.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace {

using plat::LoadLeI16;
using plat::LoadLeI32;
using plat::LoadLeU16;
using plat::LoadLeU32;

constexpr size_t kNameBytes = 24;
constexpr int kAnswerRefuse = 4;
constexpr int kAnswerAccepted = 3;
constexpr int kAnswerPartnerAway = 5;  // only the form with the partner's identity carries it

void RedLine(const std::string& text) {
  RaiseChatWindow();
  ShowChatLine(text, kChatRed);
}

void RedMsg(int id) { RedLine(GetMsgStr(id)); }

UIWindow* TradeWindow() { return GetWnd(kWndTrade); }

// Money moved into or out of an offer stays within 32 bits.
int32_t SaturatedSum(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

}  // namespace

std::span<const PacketRoute<CTradePackets>> CTradePackets::Routes() {
  using C = CTradePackets;
  static constexpr PacketRoute<C> kRoutes[] = {
      {0x00E5, &C::OnRequest},   {0x01F4, &C::OnRequest},     {0x00E7, &C::OnAnswer},      {0x01F5, &C::OnAnswer},
      {0x00EA, &C::OnAddResult}, {0x080F, &C::OnPartnerItem}, {0x0A09, &C::OnPartnerItem}, {0x0A96, &C::OnPartnerItem},
      {0x00EC, &C::OnLocked},    {0x00EE, &C::OnCancelled},   {0x00F0, &C::OnConcluded}};
  return kRoutes;
}

void CTradePackets::OnRequest(const uint8_t* packet, size_t length) {
  const bool withIdentity = LoadLeU16(packet) == 0x01F4;
  if (length < (withIdentity ? 32u : 26u)) return;
  if (SessionOptions().m_refuseRequests) {
    m_game.SendRequest(kReqTradeAnswer, kAnswerRefuse);
    return;
  }
  const std::string name(plat::FixedTextView(packet + 2, kNameBytes));
  const int charId = withIdentity ? LoadLeI32(packet + 26) : 0;
  const int level = withIdentity ? LoadLeI16(packet + 30) : 0;
  m_game.Social().m_tradePartnerName = name;
  if (UIWindow* box = MakeWnd(kWndTradeRequest))
    box->SendMsg(nullptr, kMsgTradePartner, reinterpret_cast<intptr_t>(name.c_str()), charId, level);
}

void CTradePackets::OnAnswer(const uint8_t* packet, size_t length) {
  const bool withIdentity = LoadLeU16(packet) == 0x01F5;
  if (length < (withIdentity ? 9u : 3u)) return;
  const int result = packet[2];
  switch (result) {
    case 0:
      RedMsg(70);
      return;
    case 1:
      RedMsg(71);
      return;
    case 2:
      RedMsg(72);
      return;
    case 4:
      RedMsg(69);
      return;
    case kAnswerPartnerAway:
      if (withIdentity) RedLine(FormatTableText(GetMsgStr(1708), {m_game.Social().m_tradePartnerName}));
      return;
    case kAnswerAccepted:
      break;
    default:
      return;
  }
  m_game.SendRequest(kReqCloseNpcWindows);
  m_game.Social().m_bTradeOpen = 1;
  SessionTrade().ClearOwnOffer();
  SessionTrade().ClearPartnerOffer();
  // A window left from an earlier trade starts afresh.
  DeleteWnd(kWndTrade);
  UIWindow* trade = MakeWnd(kWndTrade);
  if (!trade) return;
  const int charId = withIdentity ? LoadLeI32(packet + 3) : 0;
  const int level = withIdentity ? LoadLeI16(packet + 7) : 0;
  trade->SendMsg(nullptr, kMsgTradePartner, reinterpret_cast<intptr_t>(m_game.Social().m_tradePartnerName.c_str()),
                 charId, level);
}

void CTradePackets::OnAddResult(const uint8_t* packet, size_t length) {
  if (length < 5) return;
  m_game.PendingRequests().m_bTradeAddPending = 0;
  m_game.Drag().m_bItemMoveReady = 1;
  const int index = LoadLeI16(packet + 2);
  switch (packet[4]) {
    case 0:
      break;
    case 1:
      RedMsg(73);
      return;
    case 3:
      RedMsg(1938);
      return;
    case 4:
      RedMsg(1939);
      return;
    default:
      return;
  }
  const int amount = m_game.PendingRequests().m_tradeAddAmount;
  if (index != 0) {
    if (!SessionInventory().HasInventoryIndex(index) || amount <= 0) return;
    CItemData item = SessionInventory().GetInventoryItemByIndex(index);
    item.m_count = std::min(amount, item.m_count);
    SessionTrade().MoveItemToOwnOffer(item);
    return;
  }
  SessionStatus().m_charStatus.zizu = SaturatedSum(SessionStatus().m_charStatus.zizu, -static_cast<int64_t>(amount));
  SessionRefresh().InvalidateWindows();
  SessionTrade().SetOwnOfferMoney(SaturatedSum(SessionTrade().OwnOfferMoney(), amount));
}

void CTradePackets::OnPartnerItem(const uint8_t* packet, size_t length) {
  const uint16_t id = LoadLeU16(packet);
  const size_t need = id == 0x0A96 ? 51 : id == 0x0A09 ? 45 : 20;
  if (length < need) return;
  const int itemId = LoadLeU16(packet + 2);
  const int amount = LoadLeI32(packet + 5);
  // A negative amount breaks the trade off; the offer still shows what the
  // partner's side sent until the cancel goes through.
  if (amount < 0) m_game.SendRequest(kReqTradeCancel);
  if (itemId == 0) {
    SessionTrade().SetPartnerOfferMoney(amount);
    return;
  }
  // An empty slot is one of amount 0: such an item would not show.
  if (amount == 0) return;
  CItemData item;
  item.m_type = packet[4];
  item.SetItemId(itemId);
  item.m_count = amount;
  item.m_identified = packet[9];
  item.m_damaged = packet[10];
  item.m_refine = packet[11];
  for (int i = 0; i < kItemCardSlots; ++i) item.m_cards[i] = LoadLeU16(packet + 12 + 2 * i);
  item.m_index = -1;
  if (id != 0x080F) ReadItemOptions(packet + 20, &item);
  if (id == 0x0A96) {
    item.m_location = static_cast<int32_t>(LoadLeU32(packet + 45));
    item.m_listWord = LoadLeU16(packet + 49);
  }
  SessionTrade().AddPartnerOfferItem(item);
}

void CTradePackets::OnLocked(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  UIWindow* trade = TradeWindow();
  if (!trade) return;
  if (packet[2] == 0)
    trade->SendMsg(nullptr, kMsgTradeOwnLocked, 0, 0, 0, 0);
  else if (packet[2] == 1)
    trade->SendMsg(nullptr, kMsgTradePartnerLocked, 0, 0, 0, 0);
}

void CTradePackets::OnCancelled(const uint8_t*, size_t) {
  m_game.PendingRequests().m_bTradeAddPending = 0;
  m_game.SendRequest(kReqEndDrag);
  DeleteWnd(kWndTrade);
  DeleteWnd(kWndTradeRequest);
  m_game.Social().m_bTradeOpen = 0;
  SessionTrade().ReturnOfferedItemsAndRefresh();
  RedMsg(74);
}

void CTradePackets::OnConcluded(const uint8_t* packet, size_t length) {
  if (length < 3) return;
  m_game.SendRequest(kReqEndDrag);
  DeleteWnd(kWndTrade);
  RaiseChatWindow();
  if (packet[2] == 0) {
    // The trade stays flagged open until the item and money packets that
    // follow have settled the inventory.
    ShowChatLine(GetMsgStr(75), kChatCyan);
  } else if (packet[2] == 1) {
    m_game.Social().m_bTradeOpen = 0;
    SessionTrade().ReturnOfferedItemsAndRefresh();
    RedMsg(76);
  }
}
