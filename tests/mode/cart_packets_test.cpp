// The cart packets through the map-server stand-in and the game mode's
// dispatcher: the lists in every record form (adding, never replacing), one
// item put in, items taken out, the cart going away, and the two condition
// packets, which hand an actor its condition and for the player keep or drop
// the cart list by the cart value. Short packets and unknown actors change
// nothing.
#include "mode/packets/cart_packets.h"

#include <gtest/gtest.h>

#include <memory>

#include "chat_fixture.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/controls/controls_harness.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "world/mode_drag.h"
#include "world/npc.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

class CartPackets : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    for (const int id : {kWndCart, kWndEquip}) {
      UIWindowClass cls;
      cls.construct = [] { return std::make_unique<ctest::Host>(); };
      cls.width = 20;
      cls.height = 20;
      Mgr().RegisterWindowClass(id, std::move(cls));
    }
    SessionInventory().ClearCartItems();
    SessionStatus().m_charStatus.merchantValue = 1;
  }
  ctest::Host* Open(int id) { return dynamic_cast<ctest::Host*>(Mgr().MakeWindow(id)); }
  static int Count(const ctest::Host* host, int message) {
    int n = 0;
    for (const ctest::Msg& m : host->msgs) n += m.message == message;
    return n;
  }
  // An N1 record: index, id, type, identified, amount, worn location.
  static Bytes N1(int index, int id, int amount) {
    Bytes b = Pkt(0).U16(index).U16(id).U8(3).U8(1).U16(amount).U16(0).Finish();
    return Bytes(b.begin() + 2, b.end());
  }
  void PutInCart(int index, int id, int amount) { Deliver(VarPkt(0x0123).Bytes(N1(index, id, amount)).Finish()); }
  bool Direct(const Bytes& bytes) {
    CCartPackets cart(*m_mode);
    return RoutePacket(cart, bytes.data(), bytes.size());
  }
};

TEST_F(CartPackets, ListsOnlyAddAndRefreshTheOpenCartWindow) {
  ctest::Host* cart = Open(kWndCart);
  ASSERT_NE(cart, nullptr);
  const Bytes list = VarPkt(0x0123).Bytes(N1(2, 501, 3)).Bytes(N1(7, 502, 10)).Finish();
  Deliver(list);
  Deliver(list);
  EXPECT_EQ(SessionInventory().GetCartItemCount(), 2);
  EXPECT_EQ(SessionInventory().GetCartItemAmount(2), 6);
  EXPECT_EQ(SessionInventory().GetCartItemAmount(7), 20);
  EXPECT_GE(Count(cart, kMsgReread), 2);

  // An equipment record counts one whatever it says.
  Deliver(VarPkt(0x0122).U16(9).U16(1201).U8(4).U8(1).U16(2).U16(2).U8(0).U8(7).Zeros(8).Finish());
  const CItemData sword = SessionInventory().GetCartItemByIndex(9);
  EXPECT_EQ(sword.m_count, 1);
  EXPECT_EQ(sword.m_refine, 7);
}

TEST_F(CartPackets, EveryListFormReadsItsRecordSize) {
  const struct {
    uint16_t id;
    size_t size;
  } kForms[] = {{0x0123, 10}, {0x01ef, 18}, {0x02e9, 22}, {0x0902, 22}, {0x0993, 24}, {0x0122, 20},
                {0x0297, 24}, {0x02d2, 28}, {0x0903, 27}, {0x0994, 31}, {0x0a0f, 57}};
  for (const auto& form : kForms) {
    SCOPED_TRACE(form.id);
    SessionInventory().ClearCartItems();
    Deliver(VarPkt(form.id).U16(4).U16(501).Zeros(form.size - 4).U16(5).U16(502).Zeros(form.size - 4).Finish());
    ASSERT_EQ(SessionInventory().GetCartItemCount(), 2);
    EXPECT_EQ(SessionInventory().GetCartItemByPosition(0).m_index, 4);
    EXPECT_EQ(SessionInventory().GetCartItemByPosition(1).m_index, 5);
    EXPECT_EQ(SessionInventory().GetCartItemByPosition(1).m_itemId, "502");
  }
}

TEST_F(CartPackets, OneItemPutInKeepsItsFields) {
  const Bytes cards = Pkt(0).U16(4001).U16(0).U16(4002).U16(0).Finish();
  const Bytes cardBytes(cards.begin() + 2, cards.end());
  const struct {
    Bytes packet;
    int type, options;
  } kCases[] = {
      {Pkt(0x0124).U16(6).U32(2).U16(1201).U8(1).U8(1).U8(5).Bytes(cardBytes).Finish(), 0, 0},
      {Pkt(0x01c5).U16(6).U32(2).U16(1201).U8(4).U8(1).U8(1).U8(5).Bytes(cardBytes).Finish(), 4, 0},
      {Pkt(0x0a0b)
           .U16(6)
           .U32(2)
           .U16(1201)
           .U8(4)
           .U8(1)
           .U8(1)
           .U8(5)
           .Bytes(cardBytes)
           .U16(12)
           .U16(30)
           .U8(1)
           .Zeros(20)
           .Finish(),
       4, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.packet[0]);
    SessionInventory().ClearCartItems();
    Deliver(c.packet);
    Deliver(c.packet);  // the same index again adds to it
    const CItemData item = SessionInventory().GetCartItemByIndex(6);
    EXPECT_EQ(SessionInventory().GetCartItemCount(), 1);
    EXPECT_EQ(item.m_count, 4);
    EXPECT_EQ(item.m_itemId, "1201");
    EXPECT_EQ(item.m_type, c.type);
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.m_damaged, 1);
    EXPECT_EQ(item.m_refine, 5);
    EXPECT_EQ(item.m_cards[0], 4001);
    EXPECT_EQ(item.m_cards[2], 4002);
    EXPECT_EQ(item.m_optionCount, c.options);
    if (c.options) {
      EXPECT_EQ(item.m_options[0].m_id, 12);
    }
  }
}

TEST_F(CartPackets, TakingOutReducesClearsTheMarkAndReopensMoves) {
  PutInCart(3, 501, 5);
  PutInCart(8, 502, 1);
  PutInCart(11, 503, 4);
  SessionInventory().FlagCartItem(3);
  ctest::Host* cart = Open(kWndCart);
  // The amount is unsigned: one past the top of the signed range still takes
  // the whole record out.
  const struct {
    int index;
    uint32_t amount;
    int left3, count;
  } kSteps[] = {{3, 2, 3, 3}, {8, 1, 3, 2}, {40, 1, 3, 2}, {11, 0xFFFFFFF0u, 3, 1}, {3, 9, 0, 0}};
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.index);
    m_mode->Drag().m_bItemMoveReady = 0;
    const int refreshes = Count(cart, kMsgReread);
    Deliver(Pkt(0x0125).U16(step.index).U32(step.amount).Finish());
    EXPECT_EQ(SessionInventory().GetCartItemAmount(3), step.left3);
    EXPECT_EQ(SessionInventory().GetCartItemCount(), step.count);
    EXPECT_EQ(m_mode->Drag().m_bItemMoveReady, 1);
    EXPECT_EQ(Count(cart, kMsgReread), refreshes + 1);
    if (step.left3) {
      EXPECT_EQ(SessionInventory().GetCartItemByIndex(3).m_inUse, 0);
    }
  }
}

TEST_F(CartPackets, TheCartGoingAwayEmptiesTheListAndClosesTheWindow) {
  PutInCart(3, 501, 5);
  Open(kWndCart);
  Deliver(Pkt(0x012b).Finish());
  EXPECT_EQ(SessionInventory().GetCartItemCount(), 0);
  EXPECT_EQ(Mgr().GetWindow(kWndCart), nullptr);
}

TEST_F(CartPackets, ThePlayersConditionSetsTheSessionAndKeepsTheCartByItsValue) {
  auto* player = dynamic_cast<CGameActor*>(m_mode->m_world->m_player);
  ASSERT_NE(player, nullptr);
  const struct {
    Bytes packet;
    int cartValue;
    int32_t bodyBits;
    bool cartKept;
  } kCases[] = {
      {Pkt(0x0119).U32(kOwnAccount).U16(2).U16(0x11).U16(0x0008).U8(0).Finish(), 1, 0x0008, true},
      {Pkt(0x0119).U32(kOwnAccount).U16(2).U16(0x11).U16(0xFFF8).U8(0).Finish(), 0, -8, false},
      {Pkt(0x0229).U32(kOwnAccount).U16(2).U16(0x11).U32(0x00100008).U8(0).Finish(), 0, 0x00100008, false},
      {Pkt(0x0229).U32(kOwnAccount).U16(2).U16(0x11).U32(0x00100008).U8(0).Finish(), 2, 0x00100008, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cartValue);
    SessionInventory().ClearCartItems();
    PutInCart(3, 501, 5);
    Open(kWndCart);
    ctest::Host* equip = Open(kWndEquip);
    const int refreshes = Count(equip, kMsgRefresh);
    SessionStatus().m_charStatus.merchantValue = c.cartValue;
    SessionStatus().m_bodyState = c.bodyBits;  // unchanged bits still drop the list without a cart
    Deliver(c.packet);
    EXPECT_EQ(SessionStatus().m_playerState, 2);
    EXPECT_EQ(SessionStatus().m_healthState, 0x11);
    EXPECT_EQ(SessionStatus().m_bodyState, c.bodyBits);
    EXPECT_EQ(Count(equip, kMsgRefresh), refreshes + 1);
    EXPECT_EQ(SessionInventory().GetCartItemCount(), c.cartKept ? 1 : 0);
    EXPECT_EQ(Mgr().GetWindow(kWndCart) != nullptr, c.cartKept);
    EXPECT_EQ(player->m_bodyState, 2);
    EXPECT_EQ(player->m_healthState, 0x11);
    EXPECT_EQ(player->m_options, static_cast<uint32_t>(c.bodyBits));
  }
}

TEST_F(CartPackets, AnotherActorGetsItsConditionAndAnUnknownOneNothing) {
  CNpc* npc = AddNpc(731);
  PutInCart(3, 501, 5);
  SessionStatus().m_charStatus.merchantValue = 0;
  Deliver(Pkt(0x0229).U32(731).U16(1).U16(0x04).U32(0x20).U8(3).Finish());
  EXPECT_EQ(npc->m_bodyState, 1);
  EXPECT_EQ(npc->m_healthState, 0x04);
  EXPECT_EQ(npc->m_options, 0x20u);
  EXPECT_EQ(npc->m_stateValue4, 3);
  Deliver(Pkt(0x0119).U32(9999).U16(1).U16(0x04).U16(0x20).U8(3).Finish());
  // Neither touched the player's words nor its cart.
  EXPECT_EQ(SessionStatus().m_playerState, 0);
  EXPECT_EQ(SessionInventory().GetCartItemCount(), 1);
}

TEST_F(CartPackets, ShortPacketsChangeNothing) {
  PutInCart(3, 501, 5);
  m_mode->Drag().m_bItemMoveReady = 0;
  const Bytes shorts[] = {
      Pkt(0x0124).U16(4).U32(1).U16(501).Finish(),
      Pkt(0x0a0b).U16(4).U32(1).U16(501).Zeros(12).Finish(),
      Pkt(0x0125).U16(3).Finish(),
      Pkt(0x0229).U32(kOwnAccount).U16(2).U16(1).Finish(),
      Pkt(0x0119).U32(kOwnAccount).U16(2).Finish(),
      // A length field running past the bytes that came.
      Pkt(0x0123).U16(24).Bytes(N1(4, 502, 1)).Finish(),
  };
  for (const Bytes& packet : shorts) EXPECT_TRUE(Direct(packet));
  EXPECT_EQ(SessionInventory().GetCartItemCount(), 1);
  EXPECT_EQ(SessionInventory().GetCartItemAmount(3), 5);
  EXPECT_EQ(m_mode->Drag().m_bItemMoveReady, 0);
  EXPECT_EQ(SessionStatus().m_playerState, 0);
}

}  // namespace
