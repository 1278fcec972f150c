// The vending and buying-store packets: the set-up permissions (slot counts
// held to their ranges, refusals while dragging or in a chat room), the open
// results and set-up failures by store kind, the own and visited shop lists
// with the windows they make and tell, the purchase failures, and the sales
// that shrink the own shop or store and end it with its last item.
#include <gtest/gtest.h>

#include "item_family_fixture.h"
#include "mode/packets/buying_store_packets.h"
#include "mode/packets/vending_packets.h"
#include "session/char_status.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "world/mode_drag.h"
#include "world/mode_entry_state.h"

namespace itemfam {
namespace {

constexpr uint32_t kOwner = 2000007;
constexpr uint32_t kCoral = 0x6464FF;

// A 53-byte shop record.
Bytes ShopRecord(uint32_t price, int amount, int index, int id) {
  return Body(Pkt(0)
                  .U32(price)
                  .U16(static_cast<uint16_t>(amount))
                  .U16(index)
                  .U8(4)
                  .U16(id)
                  .U8(1)
                  .U8(0)
                  .U8(5)
                  .U16(4001)
                  .Zeros(6)
                  .U16(12)
                  .U16(30)
                  .U8(1)
                  .Zeros(20)
                  .U32(2)
                  .U16(17)
                  .Finish());
}

// A 9-byte buying-store record.
Bytes StoreRecord(uint32_t price, int amount, int id) {
  return Body(Pkt(0).U32(price).U16(static_cast<uint16_t>(amount)).U8(0).U16(id).Finish());
}

CItemData Stocked(int index, int id, int amount, int price) {
  CItemData item;
  item.m_index = index;
  item.SetItemId(id);
  item.m_count = amount;
  item.m_identified = 1;
  item.m_price = item.m_basePrice = price;
  return item;
}

using VendingPackets = ItemFamilyTest;

TEST_F(VendingPackets, ThePermissionHoldsTheSlotCountToItsRangeAndOpensTheSetUp) {
  const struct {
    int16_t slots;
    int stored;
  } kCases[] = {{1, 3}, {20, 13}, {7, 7}, {-4, 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.slots);
    SessionInventory().AddShopSetupItem(Item(2, wtest::kPotion, 0, 1), false);
    mgr->DeleteWindow(kWndShopMake);
    Feed<CVendingPackets>(Pkt(0x012d).U16(static_cast<uint16_t>(c.slots)).Finish());
    EXPECT_EQ(SessionInventory().VendSlotCount(), c.stored);
    EXPECT_EQ(SessionInventory().GetBuyingStoreItemCount(), 0);
    EXPECT_TRUE(IsOpen(kWndShopMake));
  }
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(VendingPackets, ThePermissionIsRefusedWhileDraggingOrInAChatRoom) {
  // While an item is dragged the shop closes on the server at once.
  game.Drag().m_drag.sourceKind = 1;
  Feed<CVendingPackets>(Pkt(0x012d).U16(5).Finish());
  game.Drag().m_drag.sourceKind = 0;
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqPacket012E});
  EXPECT_TRUE(BoxTexts().empty());

  // In a chat room a box says why first; the newer permission closes with its own request.
  Open(kWndChatRoom);
  Feed<CVendingPackets>(VarPkt(0x0a7e).U8(5).U16(4).Finish());
  EXPECT_EQ(game.Codes(), (std::vector<int>{kReqPacket012E, kReqCloseVending2}));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"587:%s,%s"});
  EXPECT_FALSE(IsOpen(kWndShopMake));
  EXPECT_TRUE(hookLog.empty());
}

TEST_F(VendingPackets, TheNewerPermissionListsTheAllowedInventoryItems) {
  AddInventory(4, wtest::kPotion, 0, 3);
  AddInventory(6, wtest::kKnife, 4, 1);
  ctest::Host* mirror = Open(kWndMirror);
  Feed<CVendingPackets>(VarPkt(0x0a7e).U8(9).U16(6).U16(40).U16(4).Finish());  // 40 is not held
  EXPECT_EQ(SessionInventory().VendSlotCount(), 9);
  ASSERT_EQ(SessionInventory().GetMirrorItemCount(), 2);
  EXPECT_EQ(SessionInventory().GetMirrorItemByPosition(0).m_index, 6);
  EXPECT_EQ(SessionInventory().GetMirrorItemByPosition(1).m_index, 4);
  EXPECT_EQ(hookLog, std::vector<std::string>{"mirror"});
  EXPECT_EQ(MessagesOf(mirror), std::vector<int>{kMsgReread});
}

TEST_F(VendingPackets, SetUpFailuresByStoreKindAndResult) {
  const struct {
    int kind, result;
    std::set<int> open;  // of 41, 174 and 175, all open and hidden before
    bool shown;          // the set-up window of the kind shown again
    bool listEmptied;
    std::vector<std::pair<std::string, uint32_t>> lines;
  } kCases[] = {
      {100, 8, {kWndShopMake, kWndShopMakeExclusive, kWndMirror2}, false, false, {{"56:%s,%s", kChatRed}}},
      {100, 0, {kWndShopMakeExclusive, kWndMirror2}, false, true, {}},
      {100, 2, {kWndShopMake, kWndShopMakeExclusive, kWndMirror2}, true, false, {{"2983:%s,%s", kChatRed}}},
      {101, 4, {kWndShopMake}, false, true, {}},
      {101, 8, {kWndShopMake, kWndShopMakeExclusive, kWndMirror2}, true, false, {{"56:%s,%s", kChatRed}}},
      {101, 3, {kWndShopMake, kWndShopMakeExclusive, kWndMirror2}, true, false, {{"1954:%s,%s", kChatRed}}},
      {102, 3, {kWndShopMake, kWndShopMakeExclusive, kWndMirror2}, false, false, {{"1954:%s,%s", kChatRed}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind * 100 + c.result);
    for (const int id : {kWndShopMake, kWndShopMakeExclusive, kWndMirror2}) Open(id)->SetShow(false);
    SessionInventory().AddShopSetupItem(Item(2, wtest::kPotion, 0, 1), false);
    Feed<CVendingPackets>(Pkt(0x0a81).U8(c.kind).U8(c.result).Finish());
    EXPECT_EQ(OpenIds({kWndShopMake, kWndShopMakeExclusive, kWndMirror2}), c.open);
    const int setup = c.kind == 101 ? kWndShopMakeExclusive : kWndShopMake;
    if (IsOpen(setup)) {
      EXPECT_EQ(mgr->GetWindow(setup)->m_show, c.shown);
    }
    // Shown again as the set-up shows itself: with its item list, the cell forgotten.
    const std::vector<std::string> hooks =
        c.shown ? std::vector<std::string>{"shown again at " + std::to_string(setup)} : std::vector<std::string>{};
    EXPECT_EQ(hookLog, hooks);
    hookLog.clear();
    EXPECT_EQ(SessionInventory().GetBuyingStoreItemCount(), c.listEmptied ? 0 : 1);
    EXPECT_EQ(Lines(), c.lines);
    SessionInventory().ClearBuyingStoreItems();
  }
}

TEST_F(VendingPackets, TheOpenResultSwapsTheSetUpForTheOwnShopOrClosesEverything) {
  Open(kWndShopMake);
  Feed<CVendingPackets>(Pkt(0x0a28).U8(0).Finish());
  EXPECT_EQ(MessagesOf(StandIn(kWndMyVendShop)), std::vector<int>{kMsgReread});
  EXPECT_EQ(hookLog, std::vector<std::string>{"sale list"});
  EXPECT_FALSE(IsOpen(kWndShopMake));
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);

  const struct {
    int result;
    std::vector<std::string> boxes;
    std::vector<std::pair<std::string, uint32_t>> lines;
  } kClosing[] = {{1, {"2639:%s,%s"}, {}}, {3, {}, {{"3229:%s,%s", kChatRed}}}};
  for (const auto& c : kClosing) {
    SCOPED_TRACE(c.result);
    mgr->ClearBoxLog();
    game.requests.clear();
    for (const int id : {kWndShopMake, kWndVendShop, kWndVendPurchase}) Open(id);
    SessionInventory().AddVisitedShopItem(Stocked(1, wtest::kApple, 2, 10));
    SessionInventory().AddVendItem(Stocked(1, wtest::kApple, 1, 10));
    SessionInventory().AddMyVendItem(Stocked(3, wtest::kPotion, 2, 10));
    Feed<CVendingPackets>(Pkt(0x0a28).U8(c.result).Finish());
    EXPECT_EQ(game.Codes(), std::vector<int>{kReqCloseNpcWindows});
    EXPECT_EQ(OpenIds({kWndShopMake, kWndVendShop, kWndVendPurchase}), std::set<int>{});
    EXPECT_EQ(SessionInventory().GetVisitedShopItemCount(), 0);
    EXPECT_EQ(SessionInventory().GetVendItemCount(), 0);
    EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 0);
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(Lines(), c.lines);
  }
  // Result 2 does nothing.
  Open(kWndShopMake);
  Feed<CVendingPackets>(Pkt(0x0a28).U8(2).Finish());
  EXPECT_TRUE(IsOpen(kWndShopMake));
}

TEST_F(VendingPackets, AnotherPlayersShopFillsTheVisitedListAndItsTwoWindows) {
  for (const uint16_t id : {uint16_t{0x0800}, uint16_t{0x0133}}) {  // the older id reads the same header
    SCOPED_TRACE(id);
    mgr->DeleteWindow(kWndVendShop);
    mgr->DeleteWindow(kWndVendPurchase);
    game.EntryState().m_bNpcTalk = 0;
    SessionInventory().AddVisitedShopItem(Stocked(30, wtest::kApple, 2, 10));
    Feed<CVendingPackets>(VarPkt(id)
                              .U32(kOwner)
                              .U32(555)
                              .Bytes(ShopRecord(3000000000u, 4, 7, wtest::kKnife))
                              .Bytes(ShopRecord(25, 0, 8, wtest::kApple))  // listed with the amount it has
                              .Finish());
    ASSERT_EQ(SessionInventory().GetVisitedShopItemCount(), 2);
    EXPECT_EQ(SessionInventory().GetVisitedShopItemByPosition(1).m_index, 8);
    EXPECT_EQ(SessionInventory().GetVisitedShopItemByPosition(1).m_count, 0);
    const CItemData knife = SessionInventory().GetVisitedShopItemByPosition(0);
    EXPECT_EQ(knife.m_index, 7);
    EXPECT_EQ(knife.m_count, 4);
    EXPECT_EQ(static_cast<uint32_t>(knife.m_price), 3000000000u);
    EXPECT_EQ(knife.m_refine, 5);
    EXPECT_EQ(knife.m_cards[0], 4001);
    EXPECT_EQ(knife.m_optionCount, 1);
    EXPECT_EQ(knife.m_options[0].m_id, 12);
    EXPECT_EQ(knife.m_location, 2);
    EXPECT_EQ(knife.m_listWord, 17);
    EXPECT_EQ(Got(StandIn(kWndVendShop)),
              (std::vector<std::vector<intptr_t>>{{kMsgReread, 0, 0}, {kMsgShopOwner, kOwner, 0}}));
    EXPECT_EQ(Got(StandIn(kWndVendPurchase)),
              (std::vector<std::vector<intptr_t>>{{kMsgReread, 0, 0}, {kMsgShopOwner, kOwner, 555}}));
    EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);
  }
  EXPECT_TRUE(hookLog.empty());
}

TEST_F(VendingPackets, TheTimedListFillsTheOwnShopOrTheVisitedOneWithItsOpenTime) {
  Feed<CVendingPackets>(
      VarPkt(0x0a8d).U32(kOwner).U32(555).U8(1).U32(3600).Bytes(ShopRecord(100, 2, 3, wtest::kPotion)).Finish());
  EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 1);
  EXPECT_EQ(OpenIds({kWndVendShop, kWndVendPurchase}), std::set<int>{});  // its own shop: no browsing windows
  // The own view keeps the store id, which closing the shop names.
  EXPECT_EQ(Got(StandIn(kWndMyVendShop)),
            (std::vector<std::vector<intptr_t>>{{kMsgReread, 0, 0}, {kMsgShopOwner, 555, 0}}));
  EXPECT_EQ(hookLog, (std::vector<std::string>{"timed", "time 3600 at 45"}));
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);

  hookLog.clear();
  Feed<CVendingPackets>(
      VarPkt(0x0a8d).U32(kOwner).U32(555).U8(0).U32(120).Bytes(ShopRecord(100, 2, 3, wtest::kPotion)).Finish());
  EXPECT_EQ(SessionInventory().GetVisitedShopItemCount(), 1);
  EXPECT_EQ(hookLog, std::vector<std::string>{"time 120 at 43"});
  EXPECT_TRUE(IsOpen(kWndVendPurchase));
}

TEST_F(VendingPackets, TheOwnListReplacesTheOwnShopAndAnEmptyOneClosesBrowsing) {
  SessionInventory().AddMyVendItem(Stocked(9, wtest::kApple, 1, 5));
  const Bytes own = Body(Pkt(0).U32(70).U16(2).U16(3).U8(0).U16(wtest::kPotion).U8(1).U8(0).U8(0).Zeros(33).Finish());
  const Bytes none = Body(Pkt(0).U32(80).U16(4).U16(0).U8(0).U16(wtest::kApple).U8(1).U8(0).U8(0).Zeros(33).Finish());
  Feed<CVendingPackets>(VarPkt(0x0136).U32(kOwner).Bytes(own).Bytes(own).Bytes(none).Finish());
  ASSERT_EQ(SessionInventory().GetMyVendItemCount(), 2);  // the same cart index adds; none is listed as none
  EXPECT_EQ(SessionInventory().GetMyVendItemByIndex(2).m_count, 6);
  EXPECT_EQ(SessionInventory().GetMyVendItemByIndex(4).m_count, 0);
  EXPECT_EQ(SessionInventory().GetMyVendItemByIndex(4).m_price, 80);
  EXPECT_EQ(SessionInventory().GetMyVendItemByIndex(2).m_price, 70);
  EXPECT_TRUE(game.requests.empty());

  for (const int id : {kWndVendShop, kWndVendPurchase}) Open(id);
  Feed<CVendingPackets>(VarPkt(0x0136).U32(kOwner).Finish());
  EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 0);
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqCloseNpcWindows});
  EXPECT_EQ(OpenIds({kWndVendShop, kWndVendPurchase}), std::set<int>{});
}

TEST_F(VendingPackets, APurchaseFailureNamesTheItemOfThePurchaseCopy) {
  SessionInventory().AddVendItem(Stocked(7, wtest::kApple, 2, 100));
  SessionInventory().CopyVendListForPurchase();
  const struct {
    int index, result;
    std::vector<std::pair<std::string, uint32_t>> lines;
  } kCases[] = {
      {7, 1, {{"229:Apple,55:%s,%s", kCoral}}},
      {7, 2, {{"229:Apple,56:%s,%s", kCoral}}},
      {7, 4, {{"240:Apple,3", kCoral}}},
      {7, 5, {{"281:Apple,3", kCoral}}},
      {7, 8, {{"229:Apple,1878:%s,%s", kCoral}}},
      {7, 3, {}},
      {9, 1, {}},  // not in the copy: nothing
      {9, 6, {{"1695:%s,%s", kCoral}}},
      {9, 7, {{"1797:%s,%s", kChatRed}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.result);
    Feed<CVendingPackets>(Pkt(0x0135).U16(c.index).U16(3).U8(c.result).Finish());
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(VendingPackets, SalesShrinkTheOwnShopAndTheLastOneEndsIt) {
  SessionInventory().AddMyVendItem(Stocked(2, wtest::kPotion, 3, 50));
  ctest::Host* own = Open(kWndMyVendShop);
  ctest::Host* cart = Open(kWndCart);
  Feed<CVendingPackets>(Pkt(0x09e5).U16(2).U16(2).U32(150009).U32(1700000000).U32(100).Finish());
  ctest::Host* log = StandIn(kWndVendSaleLog);
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->msgs.size(), 1u);
  EXPECT_EQ(log->msgs[0].message, kMsgSaleLogged);
  EXPECT_EQ(log->msgs[0].b, 150009);
  EXPECT_EQ(log->msgs[0].c, 1700000000);
  EXPECT_EQ(SessionInventory().GetMyVendItemByIndex(2).m_count, 1);
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"231:Red Potion,2", kChatLightCyan}}));
  EXPECT_EQ(MessagesOf(cart), std::vector<int>{kMsgReread});
  EXPECT_EQ(MessagesOf(own), std::vector<int>{kMsgReread});

  // A sale of fewer than none is subtracted as it comes: the unit is back.
  Feed<CVendingPackets>(Pkt(0x0137).U16(2).U16(0xFFFF).Finish());
  EXPECT_EQ(SessionInventory().GetMyVendItemByIndex(2).m_count, 2);
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"231:Red Potion,-1", kChatLightCyan}}));

  // The last ones: the shop is sold out and its window told to close.
  Feed<CVendingPackets>(Pkt(0x0137).U16(2).U16(2).Finish());
  EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 0);
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"231:Red Potion,2", kChatLightCyan},
                                                                    {"311:%s,%s", kChatGreen}}));
  EXPECT_EQ(Got(own),
            (std::vector<std::vector<intptr_t>>{
                {kMsgReread, 0, 0}, {kMsgReread, 0, 0}, {kMsgReread, 0, 0}, {kMsgButtonClick, kCtrlShopClose, 0}}));

  // A sale of an index the shop no longer lists was still made: it is logged
  // and told with a cleared record, and the shop is still sold out.
  Feed<CVendingPackets>(Pkt(0x0137).U16(8).U16(1).Finish());
  EXPECT_EQ(log->msgs.size(), 4u);
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"231:Unknown Item,1", kChatLightCyan},
                                                                    {"311:%s,%s", kChatGreen}}));
}

using BuyingStorePackets = ItemFamilyTest;

TEST_F(BuyingStorePackets, ThePermissionHoldsTheSlotCountAndTheVendingSetUpBlocksIt) {
  for (const auto& [slots, stored] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{9, 5}, std::pair{3, 3}}) {
    SCOPED_TRACE(slots);
    mgr->DeleteWindow(kWndShopMakeExclusive);
    Feed<CBuyingStorePackets>(Pkt(0x0810).U8(slots).Finish());
    EXPECT_EQ(SessionInventory().BuyingStoreSlotCount(), stored);
    EXPECT_TRUE(IsOpen(kWndShopMakeExclusive));
  }
  Feed<CBuyingStorePackets>(Pkt(0x0a93).U8(4).Finish());
  EXPECT_EQ(hookLog, std::vector<std::string>{"mirror"});

  mgr->DeleteWindow(kWndShopMakeExclusive);
  Open(kWndShopMake);
  Feed<CBuyingStorePackets>(Pkt(0x0a93).U8(4).Finish());
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqCloseBuyingStore2});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"587:%s,%s"});
  EXPECT_FALSE(IsOpen(kWndShopMakeExclusive));
}

TEST_F(BuyingStorePackets, FailuresExplainTheWeightOrCloseTheSetUp) {
  CCharStatus& status = SessionStatus().m_charStatus;
  status.weight = 2000;
  status.maxWeight = 2400;
  Open(kWndShopMakeExclusive);
  Open(kWndMirror2);
  Feed<CBuyingStorePackets>(Pkt(0x0812).U16(2).U32(12345).Finish());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"1742:1074,"});
  EXPECT_TRUE(IsOpen(kWndShopMakeExclusive));
  EXPECT_TRUE(Lines().empty());

  Feed<CBuyingStorePackets>(Pkt(0x0812).U16(9).U32(0).Finish());
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"1797:%s,%s", kChatRed}}));
  EXPECT_TRUE(IsOpen(kWndShopMakeExclusive));

  for (const int result : {1, 10}) {
    SCOPED_TRACE(result);
    Open(kWndShopMakeExclusive);
    Open(kWndMirror2);
    SessionInventory().AddShopSetupItem(Item(2, wtest::kPotion, 0, 1), true);
    Feed<CBuyingStorePackets>(Pkt(0x0812).U16(result).U32(0).Finish());
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(OpenIds({kWndShopMakeExclusive, kWndMirror2}), std::set<int>{});
    EXPECT_EQ(SessionInventory().GetBuyingStoreItemCount(), 0);
  }
}

TEST_F(BuyingStorePackets, StoreListsNumberTheirItemsAndTellTheirWindows) {
  Feed<CBuyingStorePackets>(VarPkt(0x0818)
                                .U32(kOwner)
                                .U32(808)
                                .U32(90000)
                                .Bytes(StoreRecord(10, 5, wtest::kApple))
                                .Bytes(StoreRecord(20, 1, wtest::kJellopy))
                                .Bytes(StoreRecord(3000000000u, 2, wtest::kPotion))
                                .Bytes(StoreRecord(40, 0, wtest::kKnife))  // wanted no more: listed all the same
                                .Finish());
  ASSERT_EQ(SessionInventory().GetVisitedShopItemCount(), 4);
  EXPECT_EQ(SessionInventory().GetVisitedShopItemByPosition(3).m_count, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(SessionInventory().GetVisitedShopItemByPosition(i).m_index, i + 1);
    EXPECT_EQ(SessionInventory().GetVisitedShopItemByPosition(i).m_identified, 1);
  }
  EXPECT_EQ(Got(StandIn(kWndBuyingStoreShop)),
            (std::vector<std::vector<intptr_t>>{
                {kMsgReread, 0, 0}, {kMsgShopOwner, kOwner, 0}, {kMsgShopMoneyLimit, 90000, 0}}));
  EXPECT_EQ(Got(StandIn(kWndVendBasket2)),
            (std::vector<std::vector<intptr_t>>{{kMsgReread, 0, 0}, {kMsgShopOwner, kOwner, 808}}));
  EXPECT_EQ(MessagesOf(StandIn(kWndMirror3)), std::vector<int>{kMsgReread});
  EXPECT_EQ(game.EntryState().m_bNpcTalk, 1);

  // The own store: the set-up writes its buy list and gives way to window 176.
  Open(kWndShopMakeExclusive);
  Open(kWndMirror2);
  Feed<CBuyingStorePackets>(VarPkt(0x0813).U32(0).U32(50000).Bytes(StoreRecord(10, 5, wtest::kApple)).Finish());
  EXPECT_EQ(hookLog, std::vector<std::string>{"buy list"});
  EXPECT_EQ(OpenIds({kWndShopMakeExclusive, kWndMirror2}), std::set<int>{});
  EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 1);
  EXPECT_EQ(Got(StandIn(kWndMyBuyingStore)),
            (std::vector<std::vector<intptr_t>>{{kMsgReread, 0, 0}, {kMsgShopMoneyLimit, 50000, 0}}));

  hookLog.clear();
  Feed<CBuyingStorePackets>(VarPkt(0x0a91)
                                .U32(kOwner)
                                .U32(808)
                                .U8(1)
                                .U32(600)
                                .U32(40000)
                                .U32(0)
                                .Bytes(StoreRecord(10, 5, wtest::kApple))
                                .Finish());
  EXPECT_EQ(hookLog, (std::vector<std::string>{"timed", "time 600 at 176"}));
  EXPECT_EQ(Got(StandIn(kWndMyBuyingStore)), (std::vector<std::vector<intptr_t>>{{kMsgReread, 0, 0},
                                                                                 {kMsgShopMoneyLimit, 50000, 0},
                                                                                 {kMsgReread, 0, 0},
                                                                                 {kMsgShopMoneyLimit, 40000, 0},
                                                                                 {kMsgShopOwner, 808, 0}}));
}

TEST_F(BuyingStorePackets, SalesToTheOwnStoreShrinkItAndTheLastEndsIt) {
  SessionInventory().AddMyVendItem(Stocked(1, wtest::kApple, 3, 10));
  ctest::Host* own = Open(kWndMyBuyingStore);
  Feed<CBuyingStorePackets>(
      Pkt(0x09e6).U16(wtest::kApple).U16(2).U32(20).U32(880).U32(150009).U32(1700000000).Finish());
  ctest::Host* log = StandIn(kWndBuyingStoreLog);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->msgs.at(0).b, 150009);
  EXPECT_EQ(SessionInventory().GetMyVendItemById(wtest::kApple).m_count, 1);
  EXPECT_EQ(Got(own), (std::vector<std::vector<intptr_t>>{{kMsgShopMoneyLimit, 880, 0}, {kMsgReread, 0, 0}}));

  // An item the store no longer lists was still bought: the purchase is
  // logged under its item id and the list is left as it is.
  Feed<CBuyingStorePackets>(Pkt(0x081b).U16(wtest::kKnife).U16(1).U32(5).Finish());
  EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 1);
  ASSERT_EQ(log->msgs.size(), 2u);

  // A purchase of fewer than none is subtracted as it comes: one more is wanted.
  Feed<CBuyingStorePackets>(Pkt(0x081b).U16(wtest::kApple).U16(0xFFFF).U32(0).Finish());
  EXPECT_EQ(SessionInventory().GetMyVendItemById(wtest::kApple).m_count, 2);

  // The older notice takes the last ones: the store is told to close.
  own->msgs.clear();
  Feed<CBuyingStorePackets>(Pkt(0x081b).U16(wtest::kApple).U16(2).U32(10).Finish());
  EXPECT_EQ(SessionInventory().GetMyVendItemCount(), 0);
  EXPECT_EQ(Got(own), (std::vector<std::vector<intptr_t>>{
                          {kMsgShopMoneyLimit, 0, 0}, {kMsgReread, 0, 0}, {kMsgButtonClick, kCtrlShopClose, 0}}));
}

}  // namespace
}  // namespace itemfam
