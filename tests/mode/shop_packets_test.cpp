// The NPC shop packets: the buy, sell and cash-shop lists fill the session's
// shop list and open the real shop windows; the sell result closes them; the
// market, exchange and conversion lists keep only what can be offered; the
// special offers mark their cash-shop entry and show the notice balloon.
// Lists whose length runs past their bytes change nothing.
#include "mode/packets/shop_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "items/items_fixture.h"
#include "platform/registry.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/balloon_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/items/item_flags.h"
#include "windows/items/item_purchase_wnd.h"
#include "windows/items/item_shop_wnd.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

class ShopPacketsTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndParaItemShop, kWndParaItemPurchase, kWndParaResult, kWndItemShop2, kWndItemSell2,
                      kWndCashShop, kWndShopChoice});
  }
  void TearDown() override {
    SessionStatus().m_portalAccount = 0;
    ItemWindowsTest::TearDown();
  }
  void Feed(const Bytes& packet) {
    CShopPackets shop(game);
    ASSERT_TRUE(RoutePacket(shop, packet.data(), packet.size()));
  }
  ctest::Host* StandIn(int id) { return dynamic_cast<ctest::Host*>(mgr->GetWindow(id)); }
  static std::vector<int> MessagesOf(const ctest::Host* host) {
    std::vector<int> messages;
    if (host)
      for (const ctest::Msg& m : host->msgs) messages.push_back(m.message);
    return messages;
  }
  // The goods of the shop list (id, first and second price, amount), in order.
  static std::vector<std::vector<int>> Goods() {
    std::vector<std::vector<int>> goods;
    for (int i = 0; i < SessionInventory().GetShopBasketCount(); ++i) {
      const CItemData item = SessionInventory().GetShopBasketItemByPosition(i);
      goods.push_back({item.GetIdNumber(), item.m_basePrice, item.m_price, item.m_count});
    }
    return goods;
  }
};

// An 11-byte good of the buy and cash lists.
Bytes Good(int price, int discount, int type, int id) {
  Bytes b = Pkt(0).U32(price).U32(discount).U8(type).U16(id).Finish();
  return Bytes(b.begin() + 2, b.end());
}

TEST_F(ShopPacketsTest, BuyListFillsTheShopAndOpensListAndBasket) {
  Feed(VarPkt(0x00c6)
           .Bytes(Good(50, 45, 0, kPotion))
           .Bytes(Good(12, 12, 4, kKnife))
           .Bytes(Good(1, 1, 0, 4242))
           .Finish());
  ASSERT_EQ(SessionInventory().GetShopBasketCount(), 3);
  const CItemData potion = SessionInventory().GetShopBasketItemByPosition(0);
  EXPECT_EQ(potion.m_index, -1);
  EXPECT_EQ(potion.m_identified, 1);
  EXPECT_EQ(potion.GetItemName(), "Red Potion");
  EXPECT_EQ(SessionInventory().GetShopBasketItemByPosition(2).GetItemName(), "Unknown Item");
  auto* list = dynamic_cast<UIItemShopWnd*>(mgr->GetWindow(kWndItemShop));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_itemList.size(), 3u);
  EXPECT_NE(dynamic_cast<UIItemPurchaseWnd*>(mgr->GetWindow(kWndItemPurchase)), nullptr);

  // A list whose length runs past its bytes leaves the open shop as it is.
  Bytes cut = VarPkt(0x00c6).Bytes(Good(5, 5, 0, kApple)).Finish();
  cut.pop_back();
  Feed(cut);
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 3);
}

TEST_F(ShopPacketsTest, SellListOffersHeldItemsAndKeepsFavouritesOutWhileDealsAreLocked) {
  AddInventory(5, kJellopy, 3, 10);
  CItemData favourite = Item(6, kApple, 0, 4);
  favourite.m_inExtraTab = 1;
  SessionInventory().UpdateInventoryItem(favourite, true);
  const Bytes packet = VarPkt(0x00c7).U16(5).U32(7).U32(9).U16(6).U32(3).U32(4).U16(77).U32(1).U32(1).Finish();
  Feed(packet);
  EXPECT_EQ(Goods(), (std::vector<std::vector<int>>{{kJellopy, 7, 9, 10}, {kApple, 3, 4, 4}}));
  EXPECT_TRUE(IsOpen(kWndItemShop));
  EXPECT_TRUE(IsOpen(kWndItemSell));

  g_itemDealLock = 1;
  Feed(packet);
  EXPECT_EQ(Goods(), (std::vector<std::vector<int>>{{kJellopy, 7, 9, 10}}));
}

TEST_F(ShopPacketsTest, SellResultClosesTheShopWithOrWithoutALine) {
  struct Case {
    uint8_t result;
    std::vector<std::string> lines;
  };
  const Case cases[] = {{0, {"Sold."}}, {1, {"Could not sell."}}, {2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    AddInventory(5, kJellopy, 3, 10);
    Feed(VarPkt(0x00c7).U16(5).U32(7).U32(9).Finish());
    ASSERT_TRUE(IsOpen(kWndItemSell));
    MarkChat();
    Feed(Pkt(0x00cb).U8(c.result).Finish());
    std::vector<std::string> lines;
    for (const UIPendingChatLine& line : ChatSinceMark()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_FALSE(IsOpen(kWndItemShop));
    EXPECT_FALSE(IsOpen(kWndItemSell));
    EXPECT_EQ(SessionInventory().GetShopBasketCount(), 0);
  }
}

TEST_F(ShopPacketsTest, CashShopListStoresBalancesLocksAndRefusesPortalAccounts) {
  Feed(VarPkt(0x0287).U32(1200).U32(30).Bytes(Good(100, 90, 0, kPotion)).Finish());
  EXPECT_EQ(SessionStatus().m_cashPoints, 1200);
  EXPECT_EQ(SessionStatus().m_bonusPoints, 30);
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 1);
  EXPECT_TRUE(IsOpen(kWndItemShop));
  EXPECT_TRUE(IsOpen(kWndItemPurchase));

  // While the cash shop window is open the list is dropped unread.
  mgr->MakeWindow(kWndCashShop);
  Feed(VarPkt(0x0287).U32(5).U32(5).Finish());
  EXPECT_EQ(SessionStatus().m_cashPoints, 1200);
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 1);
  mgr->DeleteWindow(kWndCashShop);

  // Portal accounts get the refusal and no goods.
  SessionStatus().m_portalAccount = 1;
  MarkChat();
  Feed(VarPkt(0x0287).U32(5).U32(5).Bytes(Good(100, 90, 0, kPotion)).Finish());
  EXPECT_EQ(SessionInventory().GetShopBasketCount(), 0);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  EXPECT_EQ(ChatSinceMark()[0].colour, 0x0000FFu);
  // Shorter than its header: nothing.
  SessionStatus().m_portalAccount = 0;
  Feed(VarPkt(0x0287).U32(5).Finish());
  EXPECT_EQ(SessionStatus().m_cashPoints, 1200);
}

TEST_F(ShopPacketsTest, MarketAndExchangeListsSkipWhatIsSoldOut) {
  Feed(VarPkt(0x09d5)
           .U16(kPotion)
           .U8(0)
           .U32(40)
           .U32(3)
           .U16(75)
           .U16(kApple)
           .U8(0)
           .U32(10)
           .U32(0)
           .U16(10)
           .U16(kJellopy)
           .U8(3)
           .U32(15)
           .U32(0xFFFFFFFF)
           .U16(10)
           .Finish());
  EXPECT_EQ(Goods(), (std::vector<std::vector<int>>{{kPotion, 40, 40, 3}}));
  EXPECT_EQ(SessionInventory().GetShopBasketItemByPosition(0).m_exchangeCost, 7);
  EXPECT_EQ(MessagesOf(StandIn(kWndParaItemShop)), (std::vector<int>{kMsgShopMode, kMsgReread}));
  EXPECT_EQ(MessagesOf(StandIn(kWndParaItemPurchase)), (std::vector<int>{kMsgShopMode, kMsgReread}));

  Feed(VarPkt(0x0aa9)
           .U16(kKnife)
           .U8(4)
           .U32(500)
           .U32(2)
           .U16(600)
           .U8(7)
           .U16(kCard)
           .U16(0)
           .U16(0)
           .U16(0xFFFF)
           .U16(12)
           .U16(kShirt)
           .U8(5)
           .U32(5)
           .U32(0)
           .U16(0)
           .U8(0)
           .Zeros(8)
           .U16(13)
           .Finish());
  EXPECT_EQ(Goods(), (std::vector<std::vector<int>>{{kKnife, 500, 500, 2}}));
  const CItemData knife = SessionInventory().GetShopBasketItemByPosition(0);
  EXPECT_EQ(knife.m_refine, 7);
  EXPECT_EQ(knife.m_cards[0], kCard);
  EXPECT_EQ(knife.m_cards[3], 0xFFFF);  // widened without sign
  EXPECT_EQ(knife.m_index, 12);
  EXPECT_EQ(knife.m_exchangeCost, 60);
}

TEST_F(ShopPacketsTest, ExchangeResultSizesItsWindowByTheRecordCount) {
  struct Case {
    int records;
    uint8_t success;
    intptr_t height;
  };
  const Case cases[] = {{1, 1, 120}, {2, 1, 120}, {3, 1, 216}, {4, 0, 248}, {7, 1, 344}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    mgr->DeleteWindow(kWndParaResult);
    PacketWriter w = VarPkt(0x0aab).U8(c.success);
    for (int i = 0; i < c.records; ++i) w.U16(kPotion).U16(1).U32(5).U8(0).Zeros(8).U16(i);
    MarkChat();
    Feed(w.Finish());
    const ctest::Host* result = StandIn(kWndParaResult);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(MessagesOf(result), (std::vector<int>{kMsgShopMode, kMsgReread}));
    EXPECT_EQ(result->msgs[0].a, c.height);
    EXPECT_EQ(ChatSinceMark().size(), c.success ? 0u : 1u);
  }
}

TEST_F(ShopPacketsTest, ConversionListOffersTheKindsItemsButNotTheAmmunition) {
  AddInventory(2, 994, 3, 1);
  AddInventory(3, 990, 3, 1);
  AddInventory(4, kArrow, 10, 100);
  AddInventory(5, kPotion, 0, 3);
  SessionEquipment().AmmoIndex() = 4;
  struct Case {
    uint32_t kind;
    std::vector<int> indexes;
  };
  const Case cases[] = {{1, {2}}, {2, {3}}, {3, {2, 3, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Feed(Pkt(0x07e3).U32(c.kind).Finish());
    std::vector<int> indexes;
    for (int i = 0; i < SessionInventory().GetShopBasketCount(); ++i)
      indexes.push_back(SessionInventory().GetShopBasketItemByPosition(i).m_index);
    EXPECT_EQ(indexes, c.indexes);
    const ctest::Host* basket = StandIn(kWndItemSell2);
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(basket->msgs.back().message, kMsgReread);
    EXPECT_EQ(basket->msgs.back().a, static_cast<intptr_t>(c.kind));
  }
  SessionEquipment().AmmoIndex() = 0;
}

TEST_F(ShopPacketsTest, SpecialOffersMarkTheirEntryAndShowTheNotice) {
  CItemData offer = Item(0, kPotion, 0, 1);
  SessionInventory().TabItemLists()[8].push_back(offer);
  MarkChat();
  Feed(Pkt(0x09b2).U16(kPotion).U32(60).Finish());
  CItemData* entry = SessionInventory().FindTabItemById(8, kPotion);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->m_wearState, 8);
  EXPECT_EQ(entry->m_count, -1);
  EXPECT_EQ(static_cast<uint32_t>(entry->m_listValue), plat::GetTickMs() + 60000u);
  ASSERT_EQ(ChatSinceMark().size(), 1u);
  ASSERT_NE(game.Balloons().m_noticeWnd, nullptr);
  EXPECT_TRUE(mgr->IsWindowAlive(game.Balloons().m_noticeWnd));
  EXPECT_EQ(game.Balloons().m_noticeTime, plat::GetTickMs());
  // With the cash shop closed, it is told to open on the offers' tab next time.
  auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey + "\\CashShop");
  ASSERT_TRUE(key.has_value());
  uint32_t tab = 0;
  EXPECT_TRUE(key->GetDword("CASH_CATEGORY", tab));
  EXPECT_EQ(tab, 8u);

  // The end clears the mark and reuses the balloon; the open cash shop is told.
  UITransBalloonText* balloon = game.Balloons().m_noticeWnd;
  mgr->MakeWindow(kWndCashShop);
  Feed(Pkt(0x09b3).U16(kPotion).Finish());
  EXPECT_EQ(entry->m_wearState, -1);
  EXPECT_EQ(game.Balloons().m_noticeWnd, balloon);
  EXPECT_EQ(MessagesOf(StandIn(kWndCashShop)).back(), kMsgRefresh);
  // An item no offer holds still reaches the cash shop and shows no line.
  MarkChat();
  Feed(Pkt(0x09b3).U16(kApple).Finish());
  EXPECT_TRUE(ChatSinceMark().empty());
  EXPECT_EQ(MessagesOf(StandIn(kWndCashShop)).size(), 2u);
}

}  // namespace
}  // namespace wtest
