#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session_equipment.h"
#include "session/session_fixture.h"
#include "session/session_instance.h"
#include "session/session_inventory.h"
#include "session/session_ops_host.h"
#include "session/session_trade.h"
#include "session/window_spy.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"

namespace {

CItemData Item(int index, int count, const char* id = "501") {
  CItemData item;
  item.m_index = index;
  item.m_count = count;
  item.m_itemId = id;
  return item;
}

std::vector<int> Indexes(const std::list<CItemData>& list) {
  std::vector<int> out;
  for (const CItemData& item : list) out.push_back(item.m_index);
  return out;
}

class InventoryOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CreateSession()); }
  SessionFolder folder;
  CSessionInventory& s() { return SessionInventory(); }
};

TEST_F(InventoryOpsTest, UpdateInventoryItemReplacesRemovesOrAppends) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  CItemData old = Item(5, 3);
  old.m_refine = 7;
  old.m_inUse = 1;
  s().Inventory() = {old, Item(6, 1)};

  CItemData update = Item(5, 9, "502");  // every field comes from the server's record
  s().UpdateInventoryItem(update, false);
  const CItemData first = s().Inventory().front();
  EXPECT_EQ(first.m_count, 9);
  EXPECT_EQ(first.m_itemId, "502");
  EXPECT_EQ(first.m_refine, 0);
  EXPECT_EQ(first.m_inUse, 0);

  s().UpdateInventoryItem(Item(6, 0), true);  // amount 0 removes
  s().UpdateInventoryItem(Item(8, 0), true);  // an unknown index is appended, even with amount 0
  EXPECT_EQ(Indexes(s().Inventory()), (std::vector<int>{5, 8}));
  EXPECT_EQ(s().Inventory().back().m_count, 0);
}

TEST_F(InventoryOpsTest, UseMarksLockTheFirstRecordOfTheIndex) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  s().Inventory() = {Item(5, 1), Item(5, 2)};
  s().CartItems() = {Item(7, 1)};
  s().StorageItems() = {Item(9, 1)};
  s().FlagInventoryItem(5);
  s().FlagCartItem(7);
  s().FlagStorageItem(9);
  s().FlagStorageItem(10);  // no such record: nothing changes
  EXPECT_EQ(s().Inventory().front().m_inUse, 1);
  EXPECT_EQ(s().Inventory().back().m_inUse, 0);
  EXPECT_EQ(s().CartItems().front().m_inUse, 1);
  EXPECT_EQ(s().StorageItems().front().m_inUse, 1);
  s().UnflagInventoryItem(5);
  EXPECT_EQ(s().Inventory().front().m_inUse, 0);
  EXPECT_TRUE(s().HasInventoryIndex(5));
  EXPECT_FALSE(s().HasInventoryIndex(6));
}

TEST_F(InventoryOpsTest, AmmoOrEquippedLooksAtTheAmmunitionThenTheWornSlots) {
  SessionEquipment().EquipSlots()[2] = Item(11, 1);
  SessionEquipment().EquipSlots()[3] = Item(12, 2);  // not worn: amount 2
  WindowSpy spy({kWndStatus});
  UIWindow* status = UIWindowMgr::GetInstance()->GetWindow(kWndStatus);
  ASSERT_NE(status, nullptr);
  status->m_isDirty = false;
  SessionOpsHost host;
  host.onAmmoChanged = [](int) { FAIL() << "only in the game mode"; };
  SetSessionOpsHost(host);
  SessionEquipment().SetAmmoIndex(20);
  EXPECT_TRUE(status->m_isDirty);  // the status windows redraw
  EXPECT_TRUE(SessionEquipment().IsAmmoOrEquipped(20));
  EXPECT_TRUE(SessionEquipment().IsAmmoOrEquipped(11));
  EXPECT_FALSE(SessionEquipment().IsAmmoOrEquipped(12));
  EXPECT_FALSE(SessionEquipment().IsAmmoOrEquipped(0));  // no worn slot with amount 1 has index 0
  SessionEquipment().EquipSlots()[4] = Item(0, 1);
  EXPECT_TRUE(SessionEquipment().IsAmmoOrEquipped(0));

  SessionEquipment().SetEquipSlotRecord(9, Item(13, 1));
  SessionEquipment().SetEquipSlotRecord(10, Item(14, 1));
  SessionEquipment().SetEquipSlotRecord(-1, Item(14, 1));
  EXPECT_EQ(SessionEquipment().EquipSlots()[9].m_index, 13);
}

TEST_F(InventoryOpsTest, ExtraFlagsOfOneAreCleared) {
  CItemData a = Item(1, 1);
  a.m_extraFlag = 1;
  CItemData b = Item(2, 1);
  b.m_extraFlag = 2;
  s().Inventory() = {a, b};
  s().ClearExtraFlags();
  EXPECT_EQ(s().Inventory().front().m_extraFlag, 0);
  EXPECT_EQ(s().Inventory().back().m_extraFlag, 2);
}

TEST_F(InventoryOpsTest, PartnerOfferFillsTheFirstFreeSlotAndDropsAnEleventh) {
  WindowSpy spy({});  // the operations refresh their windows through the live manager
  for (int i = 0; i < 10; ++i) SessionTrade().AddPartnerOfferItem(Item(100 + i, 1));
  SessionTrade().AddPartnerOfferItem(Item(200, 1));
  EXPECT_EQ(SessionTrade().PartnerOffer()[9].m_index, 109);
  SessionTrade().PartnerOffer()[4].m_count = 0;
  SessionTrade().AddPartnerOfferItem(Item(201, 1));
  EXPECT_EQ(SessionTrade().PartnerOffer()[4].m_index, 201);

  SessionTrade().OwnOffer()[3] = Item(7, 2);
  SessionTrade().OwnOffer()[4] = Item(8, 0);
  EXPECT_TRUE(SessionTrade().IsOwnOfferIndex(7));
  EXPECT_FALSE(SessionTrade().IsOwnOfferIndex(8));  // a slot with amount 0 is free
  SessionTrade().SetOwnOfferMoney(500);
  SessionTrade().SetPartnerOfferMoney(700);
  EXPECT_EQ(SessionTrade().OwnOfferMoney(), 500);
  EXPECT_EQ(SessionTrade().PartnerOfferMoney(), 700);
}

TEST_F(InventoryOpsTest, SellBasketMustStillBeHeld) {
  s().Inventory() = {Item(1, 5), Item(2, 1)};
  EXPECT_TRUE(s().IsSellPaneInInventory());  // an empty basket
  s().SellPane() = {Item(1, 5), Item(2, 1)};
  EXPECT_TRUE(s().IsSellPaneInInventory());
  s().SellPane() = {Item(1, 6)};
  EXPECT_FALSE(s().IsSellPaneInInventory());
  s().SellPane() = {Item(3, 0)};  // not held at all
  EXPECT_FALSE(s().IsSellPaneInInventory());
  s().ShopBasket() = {Item(4, 1)};
  EXPECT_TRUE(s().HasBasketIndex(4));
  EXPECT_FALSE(s().HasBasketIndex(1));
}

TEST_F(InventoryOpsTest, ShopSetupPositionsOutsideTheListChangeNothing) {
  s().BuyingStoreItems() = {Item(1, 1), Item(2, 1)};
  s().SetShopSetupAmountByPosition(1, 30);
  s().SetShopSetupPriceByPosition(1, 999);
  s().SetShopSetupAmountByPosition(2, 40);
  s().SetShopSetupPriceByPosition(-1, 40);
  EXPECT_EQ(s().BuyingStoreItems().back().m_count, 30);
  EXPECT_EQ(s().BuyingStoreItems().back().m_basePrice, 999);
  EXPECT_EQ(s().BuyingStoreItems().back().m_price, 999);
  EXPECT_EQ(s().BuyingStoreItems().front().m_count, 1);
}

TEST_F(InventoryOpsTest, BuyingStoreSellListKeepsWantedItemsAtTheStoresPrice) {
  s().BuyingStoreItemIds() = {501, 502, 503, 504};
  s().Inventory() = {Item(1, 3, "501"), Item(2, 1, "502"), Item(3, 1, "503"), Item(4, 1, "999"), Item(5, 1, "504")};
  CItemData wanted501 = Item(0, 10, "501");
  wanted501.m_basePrice = 120;
  CItemData later501 = Item(0, 10, "501");
  later501.m_basePrice = 1;
  CItemData wanted502 = Item(0, 10, "502");
  wanted502.m_basePrice = -1;  // refused price
  CItemData wanted504 = Item(0, 10, "504");
  wanted504.m_basePrice = 50;
  s().VisitedShopItems() = {wanted501, later501, wanted502, wanted504};
  SessionEquipment().SwapEquip()[0] = Item(5, 1, "504");  // kept for a swap set

  s().CollectBuyingStoreItems();
  EXPECT_EQ(Indexes(s().MirrorItems()), (std::vector<int>{1, 2, 3, 5}));
  s().BuildBuyingStoreSellList();
  ASSERT_EQ(Indexes(s().MirrorItems()), (std::vector<int>{1}));
  EXPECT_EQ(s().MirrorItems().front().m_basePrice, 120);
  EXPECT_EQ(s().MirrorItems().front().m_price, 120);
  EXPECT_TRUE(SessionEquipment().IsInSwapEquip(5));
  EXPECT_FALSE(SessionEquipment().IsInSwapEquip(0));
}

TEST_F(InventoryOpsTest, CashShopTabs) {
  EXPECT_TRUE(s().AreTabItemListsEmpty());
  s().TabItemLists()[3] = {Item(1, 1, "600")};
  EXPECT_FALSE(s().AreTabItemListsEmpty());
  EXPECT_FALSE(s().HasLastTabItemId(600));
  s().TabItemLists()[9] = {Item(1, 1, "12345abc")};
  EXPECT_TRUE(s().HasLastTabItemId(12345));
}

CItemData Worn(int index, int location, const char* id = "1201") {
  CItemData item = Item(index, 1, id);
  item.m_wearLocation = location;
  item.m_wearState = 1;
  return item;
}

std::vector<std::string> ChatTexts() {
  std::vector<std::string> out;
  for (const auto& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) out.push_back(line.text);
  return out;
}

TEST_F(InventoryOpsTest, EquipAndUnequipMoveTheItemBetweenInventoryAndSlots) {
  SetSessionOpsHost(SessionOpsHost{});
  WindowSpy spy({50});
  CItemData twoHanded = Worn(7, 34);  // slots 1 and 5
  s().Inventory() = {Item(7, 2, "1201"), Item(8, 1)};

  EXPECT_TRUE(SessionEquipment().EquipItem(twoHanded));
  EXPECT_EQ(twoHanded.m_wearState, 2);
  EXPECT_EQ(SessionEquipment().EquipSlots()[1].m_index, 7);
  EXPECT_EQ(SessionEquipment().EquipSlots()[5].m_index, 7);
  EXPECT_EQ(s().Inventory().front().m_count, 1);  // one taken out
  const auto& chat = UIWindowMgr::GetInstance()->GetPendingChatLines();
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat.back().text, twoHanded.GetItemName() + GetMsgStr(170));
  EXPECT_EQ(chat.back().colour, 0x00C8FF00u);
  EXPECT_EQ(chat.back().kind, 6);
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"50:60:0"}));

  s().Inventory() = {Item(8, 1)};
  EXPECT_TRUE(SessionEquipment().UnequipItem(34, 7));
  EXPECT_EQ(SessionEquipment().EquipSlots()[1].m_count, 0);
  EXPECT_EQ(SessionEquipment().EquipSlots()[5].m_count, 0);
  ASSERT_EQ(Indexes(s().Inventory()), (std::vector<int>{8, 7}));
  EXPECT_EQ(s().Inventory().back().m_wearLocation, 0);
  EXPECT_EQ(s().Inventory().back().m_count, 1);
  ASSERT_EQ(chat.size(), 2u);
  EXPECT_EQ(chat.back().text, twoHanded.GetItemName() + GetMsgStr(171));
  EXPECT_EQ(chat.back().colour, 0x000000FFu);
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"50:60:0"}));

  // Nothing worn there (or no slot at all): no notice, no blank record added.
  EXPECT_TRUE(SessionEquipment().UnequipItem(34, 7));
  EXPECT_TRUE(SessionEquipment().UnequipItem(0, 7));
  EXPECT_EQ(chat.size(), 2u);
  EXPECT_EQ(s().Inventory().size(), 2u);
}

TEST_F(InventoryOpsTest, CostumesUseTheirOwnSlotsAndAmmunitionStaysInTheInventory) {
  SetSessionOpsHost(SessionOpsHost{});
  WindowSpy spy({});
  SessionEquipment().EquipSlots()[8] = Worn(3, 256);  // the base head gear under the costume
  CItemData costume = Worn(4, 1024);
  s().Inventory() = {Item(4, 1, "1201")};
  SessionEquipment().EquipItem(costume);
  EXPECT_EQ(SessionEquipment().HighEquipSlots()[8].m_index, 4);
  EXPECT_TRUE(s().Inventory().empty());
  SessionEquipment().UnequipItem(1024, 4);
  EXPECT_EQ(SessionEquipment().HighEquipSlots()[8].m_count, 0);
  EXPECT_EQ(SessionEquipment().EquipSlots()[8].m_index, 3);  // the base item stays worn
  EXPECT_EQ(Indexes(s().Inventory()), (std::vector<int>{4}));

  CItemData arrows = Worn(9, 0x8000);
  arrows.m_count = 200;
  s().Inventory() = {arrows};
  SessionEquipment().EquipItem(arrows);
  EXPECT_EQ(s().Inventory().front().m_count, 200);
  SessionEquipment().SetAmmoIndex(9);
  const size_t before = ChatTexts().size();
  SessionEquipment().UnequipItem(0x8000, 9);
  EXPECT_EQ(SessionEquipment().AmmoIndex(), 0);
  ASSERT_EQ(ChatTexts().size(), before + 1);
  EXPECT_EQ(ChatTexts().back(), arrows.GetItemName() + GetMsgStr(171));
  // An index no longer held: no notice, the ammunition is still cleared.
  SessionEquipment().SetAmmoIndex(10);
  SessionEquipment().UnequipItem(0x8000, 10);
  EXPECT_EQ(SessionEquipment().AmmoIndex(), 0);
  EXPECT_EQ(ChatTexts().size(), before + 1);
}

TEST_F(InventoryOpsTest, MoveToOwnOfferStopsAtTenItems) {
  WindowSpy spy({});
  s().Inventory() = {Item(1, 5), Item(2, 1)};
  EXPECT_FALSE(SessionTrade().IsOwnOfferFull());
  EXPECT_TRUE(SessionTrade().MoveItemToOwnOffer(Item(1, 3)));
  EXPECT_EQ(s().Inventory().front().m_count, 2);
  EXPECT_EQ(SessionTrade().OwnOffer()[0].m_count, 3);
  for (int i = 1; i < 10; ++i) SessionTrade().OwnOffer()[static_cast<size_t>(i)] = Item(100 + i, 1);
  EXPECT_TRUE(SessionTrade().IsOwnOfferFull());
  EXPECT_FALSE(SessionTrade().MoveItemToOwnOffer(Item(2, 1)));
  EXPECT_EQ(Indexes(s().Inventory()), (std::vector<int>{1, 2}));
}

}  // namespace

TEST_F(InventoryOpsTest, CostumeUnequipTakesOffItsSlotsAndClearsCostumeAmmunitionSilently) {
  WindowSpy spy({50});
  SessionEquipment().HighEquipSlots()[8] = Worn(4, 1024);
  EXPECT_TRUE(SessionEquipment().UnequipCostumeItem(1024));
  EXPECT_EQ(SessionEquipment().HighEquipSlots()[8].m_count, 0);
  EXPECT_EQ(Indexes(s().Inventory()), (std::vector<int>{4}));
  const size_t before = ChatTexts().size();
  SessionEquipment().SetAmmoIndex(9);
  EXPECT_TRUE(SessionEquipment().UnequipCostumeItem(0x8000));
  EXPECT_EQ(SessionEquipment().AmmoIndex(), 0);
  EXPECT_EQ(ChatTexts().size(), before);
  const WindowSpy::Log log = spy.Take();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "50:60:0");
}
