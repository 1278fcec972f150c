// The item packets and requests end to end over a real connection to the
// scripted map server: the inventory list arrives and fills the inventory
// window, a potion is used and a knife equipped from that window with the
// exact request bytes and the server's answers applied, and an NPC shop
// opens, a good is dragged into the basket and the purchase goes out; a
// trade with another player runs its offer, lock and confirmation, and
// another is accepted from the request box and cancelled; the equipment
// list puts a knife on and a hat into the equipment tab, and potions gained
// raise the count the inventory window shows.
// Whole packets are handed to the handlers as the game mode's packet table
// does; the windows' requests go at once to the item requests, whose sender
// is the connection.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "item_road_fixture.h"
#include "items/items_fixture.h"
#include "mode/packets/equip_list_packets.h"
#include "mode/packets/item_packets.h"
#include "mode/packets/rank_notice_packets.h"
#include "mode/packets/shop_packets.h"
#include "mode/packets/trade_packets.h"
#include "mode/requests/item_requests.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "session/item_table.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "support/fake_servers.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/items/exchange_shop_wnds.h"
#include "windows/items/item_purchase_wnd.h"
#include "windows/items/item_shop_wnd.h"
#include "windows/items/item_wnd.h"
#include "windows/trade/exchange_wnd.h"
#include "windows/trade/request_boxes.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::ScriptedServer;
using testsupport::ServerKind;
using testsupport::VarPkt;

constexpr int32_t kAccountId = 2000001;

class ItemRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    RegisterStandIns({kWndShopChoice, kWndItemInfo});
    SessionStatus().m_accountId = kAccountId;
    game.PendingRequests().m_lastActionRequestTime.Set(plat::GetTickMs() - 10000);
    game.route = [this](int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
      return requests.Handle(code, a1, a2, a3, a4);
    };
  }
  void Route(const uint8_t* packet, uint16_t length) override {
    if (!RoutePacket(items, packet, length) && !RoutePacket(shop, packet, length) &&
        !RoutePacket(trade, packet, length) && !RoutePacket(notices, packet, length))
      RoutePacket(equips, packet, length);
  }

  CItemPackets items{game};
  CShopPackets shop{game};
  CTradePackets trade{game};
  CRankNoticePackets notices{game};  // the short result list
  CEquipListPackets equips{game};
  CItemRequests requests{game, [this](const std::vector<uint8_t>& packet) {
                           Bytes copy = packet;  // the id is scrambled in place
                           conn->SendPacket(static_cast<int>(copy.size()), copy.data());
                         }};
};

TEST_F(ItemRoad, InventoryArrivesItemsAreUsedAndEquippedAndAShopSells) {
  // The equipment list is another handler's: the knife is there already.
  CItemData knife = Item(9, kKnife, 4, 1);
  knife.m_location = 2;
  SessionInventory().UpdateInventoryItem(knife, true);
  auto* inventory = Make<UIItemWnd>(kWndItem);
  inventory->Move(100, 50);

  map.Push(VarPkt(0x0991).Bytes(ItemRecord(5, kPotion, 0, 3)).Bytes(ItemRecord(6, kApple, 0, 7)).Finish());
  ASSERT_TRUE(PumpUntil([] { return SessionInventory().HasInventoryIndex(6); }));
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 3);
  ASSERT_EQ(inventory->m_itemList.size(), 2u);

  // Use the potion: the request, and the server's answer leaves two.
  map.Expect(0x0439).Reply(Pkt(0x00a8).U16(5).U16(2).U8(1).Finish());
  DoubleClickCell(inventory, 0);
  ASSERT_TRUE(PumpUntil([] { return SessionInventory().GetInventoryItemByIndex(5).m_count == 2; }));
  EXPECT_EQ(map.ReceivedOf(0x0439).at(0).bytes, Pkt(0x0439).U16(5).U32(kAccountId).Finish());
  EXPECT_EQ(game.PendingRequests().m_bItemUsePending, 0);

  // Equip the knife from the equipment tab; the answer puts it on.
  map.Expect(0x0998).Reply(Pkt(0x0999).U16(9).U32(2).U16(0).U8(0).Finish());
  ChooseTab(inventory, 1);
  DoubleClickCell(inventory, 0);
  ASSERT_TRUE(PumpUntil([] { return SessionEquipment().GetEquipSlotItem(1).m_index == 9; }));
  EXPECT_EQ(map.ReceivedOf(0x0998).at(0).bytes, Pkt(0x0998).U16(9).U32(2).Finish());
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(9));

  // An NPC shop opens; two apples go into the basket and are bought.
  SessionStatus().m_charStatus.zizu = 1000;
  map.Push(VarPkt(0x00c6).U32(300).U32(300).U8(0).U16(kPotion).U32(40).U32(36).U8(0).U16(kApple).Finish());
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndItemPurchase); }));
  auto* list = dynamic_cast<UIItemShopWnd*>(mgr->GetWindow(kWndItemShop));
  auto* basket = dynamic_cast<UIItemPurchaseWnd*>(mgr->GetWindow(kWndItemPurchase));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(basket, nullptr);
  ASSERT_EQ(list->m_itemList.size(), 2u);
  DragBetween(list, 120, 17 + 32 + 16, basket, 100, 40);
  TypeAmount("2");
  ASSERT_EQ(SessionInventory().GetShopItemCount(), 1);
  map.Expect(0x00c8);
  ClickOn(basket->m_buttons[0]);
  ASSERT_TRUE(PumpUntil([this] { return map.Done(); }))
      << ::testing::PrintToString(map.ReceivedIds()) << ::testing::PrintToString(map.Errors());
  EXPECT_EQ(map.ReceivedOf(0x00c8).at(0).bytes, VarPkt(0x00c8).U16(2).U16(kApple).Finish());
  EXPECT_TRUE(map.Errors().empty());
  EXPECT_FALSE(IsOpen(kWndItemShop));
  EXPECT_FALSE(IsOpen(kWndItemPurchase));
}

TEST_F(ItemRoad, TheExchangeShopsResultListShowsTheGoodsSoldInEitherForm) {
  // Three potions at 150 and two apples at 40, as the short form (id,
  // amount, price) and the long one (with refine, cards and entry index).
  struct Case {
    const char* form;
    Bytes packet;
  };
  const Case cases[] = {
      {"short", VarPkt(0x09d7).U8(1).U16(kPotion).U16(3).U32(150).U16(kApple).U16(2).U32(40).Finish()},
      {"long", VarPkt(0x0aab)
                   .U8(1)
                   .U16(kPotion)
                   .U16(3)
                   .U32(150)
                   .U8(0)
                   .Zeros(8)
                   .U16(4)
                   .U16(kApple)
                   .U16(2)
                   .U32(40)
                   .U8(0)
                   .Zeros(8)
                   .U16(5)
                   .Finish()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    mgr->DeleteWindow(kWndParaResult);
    map.Push(c.packet);
    ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndParaResult); }));
    auto* result = dynamic_cast<UIParaResultWnd*>(mgr->GetWindow(kWndParaResult));
    ASSERT_NE(result, nullptr);
    std::vector<std::vector<int>> sold;
    for (const CItemData& item : result->m_itemList) sold.push_back({item.GetIdNumber(), item.m_count, item.m_price});
    EXPECT_EQ(sold, (std::vector<std::vector<int>>{{kPotion, 3, 150}, {kApple, 2, 40}}));
    EXPECT_EQ(result->m_totalText->m_text, "Total : 530 Zizu");
  }
}

TEST_F(ItemRoad, ATradeRunsOfferLockAndConfirmAndAnotherIsCancelled) {
  AddInventory(5, kPotion, 0, 8);
  SessionStatus().m_charStatus.zizu = 5000;
  game.NameCache().m_actorNames[150001] = "Mirelle";
  auto* inventory = Make<UIItemWnd>(kWndItem);
  inventory->Move(10, 50);

  // The player asks; the server accepts and the window opens.
  map.Expect(0x00e4).Reply(Pkt(0x01f5).U8(3).U32(150001).U16(42).Finish());
  game.SendRequest(kReqTradeAsk, 150001);
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndTrade); }));
  EXPECT_EQ(map.ReceivedOf(0x00e4).at(0).bytes, Pkt(0x00e4).U32(150001).Finish());
  auto* window = dynamic_cast<UIExchangeWnd*>(mgr->GetWindow(kWndTrade));
  ASSERT_NE(window, nullptr);
  window->Move(250, 40);
  EXPECT_EQ(window->m_partnerName, "Mirelle");

  // Three potions dragged in through the amount box.
  map.Expect(0x00e8).Reply(Pkt(0x00ea).U16(5).U8(0).Finish());
  DragBetween(inventory, CellX(0), CellY(0), window, 100, 60);
  TypeAmount("3");
  ASSERT_TRUE(PumpUntil([] { return SessionTrade().GetOwnOfferItem(0).m_count == 3; }));
  EXPECT_EQ(map.ReceivedOf(0x00e8).at(0).bytes, Pkt(0x00e8).U16(5).U32(3).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 5);

  // The partner puts up money; ok with an empty money field offers 0 and locks.
  map.Push(Pkt(0x080f).U16(0).U8(0).U32(700).U8(0).U8(0).U8(0).Zeros(8).Finish());
  ASSERT_TRUE(PumpUntil([] { return SessionTrade().PartnerOfferMoney() == 700; }));
  ASSERT_NE(window->m_moneyEdit, nullptr);
  window->m_moneyEdit->SetText("");
  Bytes locks = Pkt(0x00ec).U8(0).Finish();
  const Bytes partnerLock = Pkt(0x00ec).U8(1).Finish();
  locks.insert(locks.end(), partnerLock.begin(), partnerLock.end());
  map.Expect(0x00e8).Reply(Pkt(0x00ea).U16(0).U8(0).Finish());
  map.Expect(0x00eb).Reply(locks);
  ClickOn(window->m_ok);
  ASSERT_TRUE(PumpUntil([window] { return window->m_partnerLocked == 1; }));
  EXPECT_EQ(map.ReceivedOf(0x00e8).at(1).bytes, Pkt(0x00e8).U16(0).U32(0).Finish());
  EXPECT_EQ(map.ReceivedOf(0x00eb).at(0).bytes, Pkt(0x00eb).Finish());
  EXPECT_EQ(window->m_moneyEdit, nullptr);

  // Both locked: the exchange button concludes the trade.
  map.Expect(0x00ef).Reply(Pkt(0x00f0).U8(0).Finish());
  ClickOn(window->m_exchange);
  ASSERT_TRUE(PumpUntil([this] { return !IsOpen(kWndTrade); }));
  EXPECT_EQ(map.ReceivedOf(0x00ef).at(0).bytes, Pkt(0x00ef).Finish());

  // Another player asks; the box accepts, and the trade is cancelled.
  map.Push(Pkt(0x00e5).Fixed("Brannoch", 24).Finish());
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndTradeRequest); }));
  auto* box = dynamic_cast<UIExchangeAcceptWnd*>(mgr->GetWindow(kWndTradeRequest));
  ASSERT_NE(box, nullptr);
  map.Expect(0x00e6).Reply(Pkt(0x00e7).U8(3).Finish());
  mgr->SetFocus(box);
  box->SendMsg(nullptr, kMsgEnter);
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndTrade); }));
  EXPECT_EQ(map.ReceivedOf(0x00e6).at(0).bytes, Pkt(0x00e6).U8(3).Finish());
  EXPECT_FALSE(IsOpen(kWndTradeRequest));
  window = dynamic_cast<UIExchangeWnd*>(mgr->GetWindow(kWndTrade));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_partnerName, "Brannoch");
  map.Expect(0x00ed).Reply(Pkt(0x00ee).Finish());
  ClickOn(window->m_cancel);
  ASSERT_TRUE(PumpUntil([this] { return !IsOpen(kWndTrade); }));
  EXPECT_EQ(map.ReceivedOf(0x00ed).at(0).bytes, Pkt(0x00ed).Finish());
  EXPECT_EQ(game.Social().m_bTradeOpen, 0);
  EXPECT_TRUE(map.Errors().empty()) << ::testing::PrintToString(map.Errors());
}

TEST_F(ItemRoad, TheEquipmentListDressesThePlayerAndGainedPotionsReachTheInventoryWindow) {
  constexpr int kHat = 2220;
  CItemTableEntry& hat = GetOrAddItemTableEntry(kHat);
  hat.m_identifiedName = hat.m_unidentifiedName = "Hat";
  hat.m_identifiedResName = hat.m_unidentifiedResName = "shirt";
  AddInventory(5, kPotion, 0, 3);
  auto* inventory = Make<UIItemWnd>(kWndItem);
  ASSERT_NE(inventory, nullptr);
  inventory->Move(100, 50);

  // An E6 record: index, id, type, where it may be worn, where it is worn.
  const auto record = [](int index, int id, int type, uint32_t location, uint32_t worn) {
    const Bytes b = Pkt(0)
                        .U16(index)
                        .U16(id)
                        .U8(type)
                        .U32(location)
                        .U32(worn)
                        .U8(0)
                        .Zeros(8)
                        .U32(0)
                        .U16(0)
                        .U16(0)
                        .U8(0)
                        .Zeros(25)
                        .U8(1)
                        .Finish();
    return Bytes(b.begin() + 2, b.end());
  };
  map.Push(VarPkt(0x0a0d).Bytes(record(9, kKnife, 4, 2, 2)).Bytes(record(10, kHat, 5, 256, 0)).Finish());
  ASSERT_TRUE(PumpUntil([] { return SessionInventory().HasInventoryIndex(10); }));
  // The knife is worn: in the worn slot the equipment window draws, not in the bag.
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 9);
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(9));
  ChooseTab(inventory, 1);
  ASSERT_EQ(inventory->m_itemList.size(), 1u);
  EXPECT_EQ(inventory->m_itemList[0].GetIdNumber(), kHat);

  ChooseTab(inventory, 0);
  ASSERT_EQ(inventory->m_itemList.size(), 1u);
  EXPECT_EQ(inventory->m_itemList[0].m_count, 3);
  map.Push(Pkt(0x0a37)
               .U16(5)
               .U16(2)
               .U16(kPotion)
               .U8(1)
               .U8(0)
               .U8(0)
               .Zeros(8)
               .U32(0)
               .U8(0)
               .U8(0)
               .U32(0)
               .U16(0)
               .Zeros(25)
               .U8(0)
               .U16(0)
               .Finish());
  ASSERT_TRUE(PumpUntil([] { return SessionInventory().GetInventoryItemByIndex(5).m_count == 5; }));
  ASSERT_EQ(inventory->m_itemList.size(), 1u);
  EXPECT_EQ(inventory->m_itemList[0].m_count, 5);
  EXPECT_TRUE(map.Errors().empty()) << ::testing::PrintToString(map.Errors());
}

}  // namespace
}  // namespace wtest
