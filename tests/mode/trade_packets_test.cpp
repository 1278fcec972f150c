// The trade packets between two players: the request of another player opens
// the request box (or is refused at once with the refuse option), the answer
// to the player's own request opens the trade window, each own offer is
// settled by its result, the partner's items and money fill the partner's
// offer, the locks reach the trade window, and a cancel or the final result
// close it. An empty partner item takes no slot, a negative one breaks the
// trade off, and money beyond 32 bits saturates.
#include "mode/packets/trade_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/session_inventory.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "support/fake_servers.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/trade/exchange_wnd.h"
#include "windows/trade/request_boxes.h"
#include "world/mode_drag.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;

class TradePacketsTest : public ItemWindowsTest {
 protected:
  void Feed(const Bytes& packet) {
    CTradePackets trade(game);
    ASSERT_TRUE(RoutePacket(trade, packet.data(), packet.size()));
  }
  std::vector<std::string> LineTexts() {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : ChatSinceMark()) texts.push_back(line.text);
    return texts;
  }
  UIExchangeWnd* Trade() { return dynamic_cast<UIExchangeWnd*>(mgr->GetWindow(kWndTrade)); }
  // An accepted trade with the window open.
  UIExchangeWnd* OpenTrade() {
    game.Social().m_tradePartnerName = "Mirelle";
    Feed(Pkt(0x01f5).U8(3).U32(150001).U16(42).Finish());
    return Trade();
  }
  static Bytes PartnerItem(uint16_t id, int itemId, int amount) {
    PacketWriter p = Pkt(id);
    p.U16(itemId).U8(0).U32(amount).U8(1).U8(0).U8(3).U16(kCard).U16(0).U16(0).U16(0);
    if (id != 0x080f) p.U16(5).U16(10).U8(1).U16(0).U16(0).U8(0).U16(7).U16(20).U8(2).Zeros(10);
    if (id == 0x0a96) p.U32(2).U16(33);
    return p.Finish();
  }
};

TEST_F(TradePacketsTest, RefusedAnswersShowTheirLineAndAcceptedOpensAFreshWindow) {
  struct Case {
    Bytes packet;
    int line;  // -1: no line
  };
  game.Social().m_tradePartnerName = "Mirelle";
  const Case cases[] = {{Pkt(0x00e7).U8(0).Finish(), 70}, {Pkt(0x00e7).U8(1).Finish(), 71},
                        {Pkt(0x00e7).U8(2).Finish(), 72}, {Pkt(0x00e7).U8(4).Finish(), 69},
                        {Pkt(0x00e7).U8(5).Finish(), -1}, {Pkt(0x01f5).U8(9).U32(0).U16(0).Finish(), -1}};
  for (const Case& c : cases) {
    MarkChat();
    Feed(c.packet);
    const std::vector<std::string> lines = LineTexts();
    if (c.line < 0) {
      EXPECT_TRUE(lines.empty()) << c.packet[2];
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{GetMsgStr(c.line)}) << c.packet[2];
    }
    EXPECT_FALSE(IsOpen(kWndTrade));
  }
  MarkChat();
  Feed(Pkt(0x01f5).U8(5).U32(150001).U16(42).Finish());
  EXPECT_EQ(LineTexts(), std::vector<std::string>{FormatTableText(GetMsgStr(1708), {"Mirelle"})});

  // An earlier window and earlier offers are gone once the trade opens.
  SessionTrade().SetPartnerOfferMoney(500);
  mgr->MakeWindow(kWndTrade)->SendMsg(nullptr, kMsgTradeOwnLocked);
  UIExchangeWnd* trade = OpenTrade();
  ASSERT_NE(trade, nullptr);
  EXPECT_EQ(trade->m_ownLocked, 0);
  EXPECT_EQ(trade->m_partnerName, "Mirelle");
  EXPECT_EQ(trade->m_partnerCharId, 150001);
  EXPECT_EQ(trade->m_partnerLevel, 42);
  EXPECT_EQ(game.Social().m_bTradeOpen, 1);
  EXPECT_EQ(SessionTrade().PartnerOfferMoney(), 0);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqCloseNpcWindows});
}

TEST_F(TradePacketsTest, OwnOffersMoveItemsAndMoneyOnlyWhenAccepted) {
  OpenTrade();
  AddInventory(4, kPotion, 0, 10);
  SessionStatus().m_charStatus.zizu = 1000;

  // Refused: the pending add ends, nothing moves.
  game.PendingRequests().m_bTradeAddPending = 1;
  game.PendingRequests().m_tradeAddAmount = 3;
  game.Drag().m_bItemMoveReady = 0;
  MarkChat();
  Feed(Pkt(0x00ea).U16(4).U8(1).Finish());
  EXPECT_EQ(game.PendingRequests().m_bTradeAddPending, 0);
  EXPECT_EQ(game.Drag().m_bItemMoveReady, 1);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{GetMsgStr(73)});
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(4).m_count, 10);

  // Accepted: three potions leave the inventory for the offer, twice.
  Feed(Pkt(0x00ea).U16(4).U8(0).Finish());
  Feed(Pkt(0x00ea).U16(4).U8(0).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(4).m_count, 4);
  EXPECT_EQ(SessionTrade().GetOwnOfferItem(0).m_count, 6);
  ASSERT_EQ(Trade()->m_ownItems.size(), 1u);

  // Money: taken from the total and added to what was offered before.
  game.PendingRequests().m_tradeAddAmount = 300;
  Feed(Pkt(0x00ea).U16(0).U8(0).Finish());
  Feed(Pkt(0x00ea).U16(0).U8(0).Finish());
  EXPECT_EQ(SessionStatus().m_charStatus.zizu, 400);
  EXPECT_EQ(SessionTrade().OwnOfferMoney(), 600);

  // Money beyond 32 bits saturates instead of turning negative.
  SessionTrade().SetOwnOfferMoney(INT32_MAX - 10);
  Feed(Pkt(0x00ea).U16(0).U8(0).Finish());
  EXPECT_EQ(SessionTrade().OwnOfferMoney(), INT32_MAX);
}

TEST_F(TradePacketsTest, PartnerItemsInEveryFormAndOddAmounts) {
  UIExchangeWnd* trade = OpenTrade();
  ASSERT_NE(trade, nullptr);
  game.requests.clear();
  Feed(PartnerItem(0x080f, kPotion, 4));
  Feed(PartnerItem(0x0a09, kKnife, 1));
  Feed(PartnerItem(0x0a96, kShirt, 1));
  Feed(PartnerItem(0x080f, 4242, 2));  // unknown to the tables
  ASSERT_EQ(trade->m_partnerItems.size(), 4u);
  const CItemData potion = SessionTrade().GetPartnerOfferItem(0);
  EXPECT_EQ(potion.m_count, 4);
  EXPECT_EQ(potion.m_refine, 3);
  EXPECT_EQ(potion.m_cards[0], kCard);
  EXPECT_EQ(potion.m_index, -1);
  EXPECT_EQ(potion.m_optionCount, 0);
  // Option ids 5, 0, 7: the first two records are kept.
  const CItemData knife = SessionTrade().GetPartnerOfferItem(1);
  EXPECT_EQ(knife.m_optionCount, 2);
  EXPECT_EQ(knife.m_options[0].m_id, 5);
  EXPECT_EQ(knife.m_options[1].m_id, 0);
  const CItemData shirt = SessionTrade().GetPartnerOfferItem(2);
  EXPECT_EQ(shirt.m_location, 2);
  EXPECT_EQ(shirt.m_listWord, 33);
  EXPECT_EQ(SessionTrade().GetPartnerOfferItem(3).GetItemName(), "Unknown Item");
  EXPECT_TRUE(game.requests.empty());

  // A negative amount breaks the trade off and is offered all the same; an
  // empty one takes no slot.
  Feed(PartnerItem(0x080f, kApple, -5));
  Feed(PartnerItem(0x080f, kApple, 0));
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqTradeCancel});
  EXPECT_EQ(SessionTrade().CountPartnerOfferItems(), 5);
  EXPECT_EQ(SessionTrade().GetPartnerOfferItem(4).m_count, -5);

  Feed(PartnerItem(0x080f, 0, 1234));
  EXPECT_EQ(SessionTrade().PartnerOfferMoney(), 1234);
  Feed(PartnerItem(0x080f, 0, -1));
  EXPECT_EQ(SessionTrade().PartnerOfferMoney(), -1);
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqTradeCancel, kReqTradeCancel}));

  // Packets cut short change nothing.
  Bytes cut = PartnerItem(0x0a09, kApple, 1);
  cut.resize(30);
  Feed(cut);
  EXPECT_EQ(SessionTrade().CountPartnerOfferItems(), 5);
}

TEST_F(TradePacketsTest, LocksCancelAndResultCloseTheTrade) {
  UIExchangeWnd* trade = OpenTrade();
  ASSERT_NE(trade, nullptr);
  Feed(Pkt(0x00ec).U8(1).Finish());
  EXPECT_EQ(trade->m_partnerLocked, 1);
  EXPECT_EQ(trade->m_ownLocked, 0);
  Feed(Pkt(0x00ec).U8(0).Finish());
  EXPECT_EQ(trade->m_ownLocked, 1);

  // Success closes the window but the trade stays flagged until the
  // inventory packets settle it.
  MarkChat();
  Feed(Pkt(0x00f0).U8(0).Finish());
  EXPECT_FALSE(IsOpen(kWndTrade));
  EXPECT_EQ(game.Social().m_bTradeOpen, 1);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].text, GetMsgStr(75));
  EXPECT_EQ(ChatSinceMark()[0].colour, 0xFFFF00u);

  // Failure and cancel empty the own offer and end the trade.
  for (const Bytes& end : {Pkt(0x00f0).U8(1).Finish(), Pkt(0x00ee).Finish()}) {
    OpenTrade();
    SessionTrade().SetOwnOfferMoney(70);
    game.PendingRequests().m_bTradeAddPending = 1;
    MarkChat();
    Feed(end);
    EXPECT_FALSE(IsOpen(kWndTrade));
    EXPECT_EQ(game.Social().m_bTradeOpen, 0);
    EXPECT_EQ(SessionTrade().OwnOfferMoney(), 0);
    EXPECT_EQ(LineTexts(), std::vector<std::string>{GetMsgStr(end[0] == 0xee ? 74 : 76)});
  }
  EXPECT_EQ(game.PendingRequests().m_bTradeAddPending, 0);
}

TEST_F(TradePacketsTest, ARequestOpensTheBoxUnlessRequestsAreRefused) {
  Feed(Pkt(0x01f4).Fixed("Brannoch", 24).U32(123).U16(50).Finish());
  auto* box = dynamic_cast<UIExchangeAcceptWnd*>(mgr->GetWindow(kWndTradeRequest));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_name, "Brannoch");
  EXPECT_EQ(game.Social().m_tradePartnerName, "Brannoch");
  mgr->DeleteWindow(kWndTradeRequest);

  SessionOptions().m_refuseRequests = 1;
  Feed(Pkt(0x00e5).Fixed("Osric", 24).Finish());
  EXPECT_FALSE(IsOpen(kWndTradeRequest));
  ASSERT_EQ(RequestsOf(kReqTradeAnswer).size(), 1u);
  EXPECT_EQ(RequestsOf(kReqTradeAnswer)[0].a, 4);
  SessionOptions().m_refuseRequests = 0;
}

}  // namespace
}  // namespace wtest
