#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "net/replay_mgr.h"
#include "session/session.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

using Log = std::vector<std::string>;

// Records every message as "<id>:<message>:<a>".
class SpyWindow : public UIWindow {
 public:
  SpyWindow(Log* log, int id) : m_log(log), m_id(id) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    m_log->push_back(std::to_string(m_id) + ":" + std::to_string(message) + ":" + std::to_string(a));
    return 0;
  }

 private:
  Log* m_log;
  int m_id;
};

CItemData Item(int index, int count, const char* id = "501", int price = 0) {
  CItemData item;
  item.m_index = index;
  item.m_count = count;
  item.m_itemId = id;
  item.m_price = price;
  return item;
}

class SessionItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSessionHooks({});
    session = std::make_unique<CSession>();
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    for (int id : {8, 31, 33, 36, 40, 41, 42, 159, 174, 175, 179}) {
      UIWindowClass cls;
      cls.construct = [this, id] { return std::make_unique<SpyWindow>(&log, id); };
      cls.width = cls.height = 10;
      UIWindowMgr::GetInstance()->RegisterWindowClass(id, std::move(cls));
    }
  }
  void TearDown() override {
    UIWindowMgr::DestroyInstance();
    session.reset();
    g_replayPlaying = 0;
    SetSessionHooks({});
  }
  void Open(std::initializer_list<int> ids) {
    for (int id : ids) ASSERT_NE(UIWindowMgr::GetInstance()->MakeWindow(id), nullptr);
    log.clear();
  }
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }

  Log log;
  std::unique_ptr<CSession> session;
};

TEST_F(SessionItemsTest, InventoryMergeKeepsTheOldRecordButTheTwoFlags) {
  Open({8, 36, 159});
  CItemData first = Item(2, 3);
  first.m_refine = 7;
  first.m_name = "old";
  EXPECT_TRUE(session->AddInventoryItem(first, false));
  EXPECT_TRUE(Take().empty());
  CItemData second = Item(2, 4, "999");
  second.m_refine = 1;
  second.m_name = "new";
  second.m_inExtraTab = 1;
  second.m_extraFlag = 1;
  EXPECT_FALSE(session->AddInventoryItem(second, true));
  EXPECT_EQ(Take(), (Log{"8:23:0", "36:23:0", "159:23:0"}));
  const CItemData merged = session->GetInventoryItemByIndex(2);
  EXPECT_EQ(merged.m_count, 7);
  EXPECT_EQ(merged.m_refine, 7);
  EXPECT_EQ(merged.m_name, "old");
  EXPECT_EQ(merged.m_itemId, "501");
  EXPECT_EQ(merged.m_inExtraTab, 1);
  EXPECT_EQ(merged.m_extraFlag, 1);
  EXPECT_EQ(session->GetInventoryCount(), 1);
}

TEST_F(SessionItemsTest, LookupsMissWithAClearedRecordOrZero) {
  session->AddInventoryItem(Item(5, 1), false);
  for (int position : {-1, 1, INT_MAX, INT_MIN}) {
    EXPECT_EQ(session->GetInventoryItemByPosition(position).m_index, 0) << position;
  }
  EXPECT_EQ(session->GetInventoryItemByPosition(0).m_index, 5);
  EXPECT_EQ(session->GetInventoryItemByIndex(6).m_itemId, "");
  EXPECT_EQ(session->GetBasketItemByIndex(0).m_index, 0);
  EXPECT_EQ(session->GetShopBasketCount(), 0);
  EXPECT_EQ(session->GetCartItemAmount(5), 0);
  for (int tab : {-1, 10, 100}) {
    EXPECT_EQ(session->GetTabItemListCount(tab), 0);
    EXPECT_EQ(session->GetTabItemByPosition(tab, 0).m_index, 0);
    EXPECT_EQ(session->FindTabItemById(tab, 501), nullptr);
    session->ClearTabItemList(tab);  // ignored
  }
  session->TabItemLists()[9].push_back(Item(1, 1, "777"));
  ASSERT_NE(session->FindTabItemById(9, 777), nullptr);
  session->FindTabItemById(9, 777)->m_count = 9;  // a pointer into the list
  EXPECT_EQ(session->GetTabItemByPosition(9, 0).m_count, 9);
  EXPECT_EQ(session->FindTabItemById(9, 778), nullptr);
}

TEST_F(SessionItemsTest, KeysDifferPerList) {
  // The purchase basket merges by the id text, the sell basket by index.
  session->AddBasketItem(Item(1, 2, "501"));
  session->AddBasketItem(Item(2, 3, "501"));
  session->AddBasketItem(Item(3, 1, "0501"));  // byte-for-byte, not by value
  EXPECT_EQ(session->GetShopItemCount(), 2);
  EXPECT_EQ(session->GetBasketItemByIndex(0).m_count, 5);
  EXPECT_EQ(session->ShopHasItemId("501"), 5);
  EXPECT_EQ(session->ShopHasItemId("50"), 0);
  EXPECT_EQ(session->ShopHasItemId(nullptr), 0);
  session->ReduceBasketItem(Item(99, 5, "501"));
  EXPECT_EQ(session->GetShopItemCount(), 1);

  session->Inventory() = {Item(1, 5, "501"), Item(2, 5, "501")};
  session->AddSellPaneItemFromInventory(Item(1, 1, "501"));
  session->AddSellPaneItemFromInventory(Item(2, 1, "501"));
  EXPECT_EQ(session->GetSellItemCount(), 2);

  // The exchange shop: by index when the record says so, else by id text.
  session->ClearShopItems();
  CItemData byIndex = Item(4, 1, "600");
  byIndex.m_matchByIndex = 1;
  session->AddExchangeBasketItem(byIndex);
  session->AddExchangeBasketItem(byIndex);
  session->AddExchangeBasketItem(Item(8, 1, "600"));
  EXPECT_EQ(session->GetShopItemCount(), 1);
  EXPECT_EQ(session->GetBasketItemByIndex(0).m_count, 3);
  session->ReduceExchangeShopItem(Item(4, 3, "x"));  // by id text "x": no match
  EXPECT_EQ(session->GetShopItemCount(), 1);
  session->ReduceExchangeShopItem(byIndex);
  EXPECT_EQ(session->GetBasketItemByIndex(0).m_count, 2);
}

TEST_F(SessionItemsTest, IdLookups) {
  CItemData unknown = Item(1, 1, "501");
  CItemData known = Item(2, 1, "501");
  known.m_identified = 1;
  CItemData other = Item(3, 1, "502");
  other.m_identified = 1;
  session->Inventory() = {unknown, known, other};
  EXPECT_EQ(session->GetInventoryItemById(501, true).m_index, 2);
  EXPECT_EQ(session->GetInventoryItemById(501, false).m_index, 1);
  EXPECT_EQ(session->GetInventoryItemById(503, false).m_index, 0);
  EXPECT_EQ(session->GetInventoryIndicesById(501, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(session->GetInventoryIndicesById(501, 1), (std::vector<int>{2}));
  EXPECT_EQ(session->GetInventoryIndicesById(501, 2), (std::vector<int>{1, 2}));

  session->AddVendItem(Item(7, 2, "900"));
  EXPECT_EQ(session->FindVendItemByIdText("900").m_index, 7);
  EXPECT_EQ(session->GetVendItemAmountById("900"), 2);
  EXPECT_EQ(session->GetVendItemAmountById("9000"), 0);

  session->AddMyVendItem(Item(3, 4, "0700"));
  EXPECT_EQ(session->GetMyVendItemById(700).m_index, 3);
  CItemData request = Item(0, 1, "700");
  session->ReduceMyVendItemById(request);
  EXPECT_EQ(request.m_itemId, "0700");
  EXPECT_EQ(session->GetMyVendItemByIndex(3).m_count, 3);
  CItemData byIndex = Item(3, 3, "");
  session->ReduceMyVendItem(byIndex);
  EXPECT_EQ(byIndex.m_itemId, "0700");
  EXPECT_EQ(session->GetMyVendItemCount(), 0);
}

TEST_F(SessionItemsTest, RemovingAnInventoryAmount) {
  Open({8});
  CItemData item = Item(4, 5);
  item.m_inUse = 1;
  session->AddInventoryItem(item, false);
  session->RemoveInventoryItemAmount(4, 4);
  EXPECT_EQ(session->GetInventoryItemByIndex(4).m_count, 1);
  EXPECT_EQ(session->GetInventoryItemByIndex(4).m_inUse, 0);
  session->RemoveInventoryItemAmount(4, 1);
  EXPECT_EQ(session->GetInventoryCount(), 0);
  session->RemoveInventoryItemAmount(4, 1);  // nothing left: the windows still hear
  EXPECT_EQ(Take(), (Log{"8:23:0", "8:23:0", "8:23:0"}));
}

TEST_F(SessionItemsTest, EquipmentAndItemListRefreshesSplitByType) {
  for (int type = 0; type <= 20; ++type) session->Inventory().push_back(Item(type + 1, 1));
  int t = 0;
  for (CItemData& item : session->Inventory()) item.m_type = t++;
  std::list<CItemData> copy = session->Inventory();
  session->RemoveEquipItemsFromInventory();
  std::vector<int> left;
  for (const CItemData& item : session->Inventory()) left.push_back(item.m_type);
  EXPECT_EQ(left, (std::vector<int>{0, 1, 2, 3, 6, 7, 10, 16, 17, 18, 19, 20}));
  session->Inventory() = copy;
  session->RemoveNonEquipItemsFromInventory();
  left.clear();
  for (const CItemData& item : session->Inventory()) left.push_back(item.m_type);
  EXPECT_EQ(left, (std::vector<int>{4, 5, 8, 9, 11, 12, 13, 14, 15}));
}

TEST_F(SessionItemsTest, SellBasketNeverHoldsMoreThanTheInventory) {
  session->AddInventoryItem(Item(3, 5), false);
  session->AddSellPaneItemFromInventory(Item(3, 6));
  EXPECT_EQ(session->GetSellItemCount(), 0);
  session->AddSellPaneItemFromInventory(Item(3, 3));
  session->AddSellPaneItemFromInventory(Item(3, 3));  // 6 > 5: unchanged
  EXPECT_EQ(session->GetSellPaneAmount(3), 3);
  session->AddSellPaneItemFromInventory(Item(3, 2));
  EXPECT_EQ(session->GetSellPaneAmount(3), 5);
  session->AddSellPaneItemFromInventory(Item(9, 1));  // not carried
  EXPECT_EQ(session->GetSellItemCount(), 1);
  session->AddSellPaneItemFromInventory(Item(3, INT_MAX));  // no wrap past the limit
  EXPECT_EQ(session->GetSellPaneAmount(3), 5);
  session->ReduceSellPaneItem(Item(3, 9));
  EXPECT_EQ(session->GetSellItemCount(), 0);
}

TEST_F(SessionItemsTest, CartAndStorageTellTheirWindows) {
  Open({33, 40});
  EXPECT_TRUE(session->AddCartItem(Item(1, 2)));
  EXPECT_FALSE(session->AddCartItem(Item(1, 3)));
  EXPECT_EQ(session->GetCartItemAmount(1), 5);
  CItemData used = Item(2, 4);
  used.m_inUse = 1;
  session->AddCartItem(used);
  EXPECT_TRUE(session->ReduceCartItem(Item(2, 3)));
  EXPECT_EQ(session->GetCartItemByIndex(2).m_inUse, 0);
  EXPECT_TRUE(session->ReduceCartItem(Item(2, 1)));
  EXPECT_FALSE(session->ReduceCartItem(Item(2, 1)));
  EXPECT_TRUE(session->AddStorageItem(Item(6, 1)));
  EXPECT_TRUE(session->ReduceStorageItem(Item(6, 5)));
  EXPECT_EQ(session->GetStorageItemCount(), 0);
  EXPECT_EQ(Take(), (Log{"40:23:0", "40:23:0", "40:23:0", "40:23:0", "40:23:0", "40:23:0", "33:23:0", "33:23:0"}));
}

TEST_F(SessionItemsTest, StorageDuringReplayPlayback) {
  Open({33});
  g_replayPlaying = 1;
  EXPECT_TRUE(session->AddStorageItem(Item(1, 1)));
  EXPECT_EQ(session->GetStorageItemCount(), 0);
  EXPECT_TRUE(Take().empty());
  CSessionHooks hooks;
  hooks.replayStorageFlag = [] { return true; };
  SetSessionHooks(hooks);
  EXPECT_TRUE(session->AddStorageItem(Item(1, 1)));
  EXPECT_EQ(session->GetStorageItemCount(), 1);
  EXPECT_EQ(Take(), (Log{"33:23:0"}));
}

TEST_F(SessionItemsTest, MirrorListWindowsByKind) {
  Open({42, 175, 179});
  session->CartItems() = {Item(1, 2), Item(2, 2)};
  session->CopyCartToMirror();
  EXPECT_EQ(session->GetMirrorItemCount(), 2);
  struct Case {
    int kind;
    bool expectAppended;
    int expectAmount;
    Log expectLog;
  };
  const Case cases[] = {{0, false, 3, {"42:23:0"}}, {1, false, 3, {}}, {2, false, 4, {"179:23:0"}}, {7, false, 4, {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(session->AddMirrorItem(Item(1, 1), c.kind), c.expectAppended) << c.kind;
    EXPECT_EQ(session->GetMirrorItemAmount(1), c.expectAmount) << c.kind;
    EXPECT_EQ(Take(), c.expectLog) << c.kind;
  }
  EXPECT_TRUE(session->AddMirrorItem(Item(3, 1), 1));
  EXPECT_EQ(Take(), (Log{"175:23:0"}));
  EXPECT_TRUE(session->ReduceMirrorItem(Item(1, 1), 1));  // removed whatever the amount
  EXPECT_EQ(session->GetMirrorItemByIndex(1).m_index, 0);
  EXPECT_TRUE(session->ReduceMirrorItem(Item(2, 1), 2));
  EXPECT_EQ(session->GetMirrorItemAmount(2), 1);
  EXPECT_TRUE(session->ReduceMirrorItem(Item(2, 1), 5));
  EXPECT_FALSE(session->ReduceMirrorItem(Item(2, 1), 1));
  EXPECT_EQ(Take(), (Log{"175:23:0", "179:23:0", "42:23:0", "175:23:0"}));
}

TEST_F(SessionItemsTest, ShopSetupTellsTheRemovedRow) {
  Open({41, 174});
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(session->AddShopSetupItem(Item(i, 2), false));
  EXPECT_FALSE(session->AddShopSetupItem(Item(3, 1), true));
  EXPECT_FALSE(session->AddShopSetupItem(Item(3, 1), false));
  EXPECT_EQ(session->HasShopSetupIndex(3), 3);
  Take();
  EXPECT_TRUE(session->ReduceShopSetupItem(Item(3, 1), false));
  EXPECT_TRUE(session->ReduceShopSetupItem(Item(3, 2), false));
  EXPECT_EQ(session->GetShopMakeItemByPosition(2).m_index, 4);
  EXPECT_TRUE(session->ReduceShopSetupItem(Item(1, 0), true));
  EXPECT_FALSE(session->ReduceShopSetupItem(Item(1, 1), true));
  EXPECT_FALSE(session->ReduceShopSetupItem(Item(1, 1), false));
  EXPECT_TRUE(session->AddShopSetupItem(Item(9, 1), true));
  EXPECT_EQ(Take(), (Log{"41:23:0", "41:23:3", "174:23:0", "174:23:0", "41:23:0", "174:23:0"}));
  EXPECT_EQ(session->GetBuyingStoreItemCount(), 3);
}

TEST_F(SessionItemsTest, TotalsSaturateAndTheExchangeWeightIsWhole) {
  session->AddBasketItem(Item(1, 3, "1", 100));
  session->AddBasketItem(Item(2, 2, "2", 7));
  EXPECT_EQ(session->GetBasketTotalPrice(), 314);
  session->AddBasketItem(Item(3, 30000, "3", 1000000));
  EXPECT_EQ(session->GetBasketTotalPrice(), 314 + int64_t{30000} * 1000000);
  for (const int sign : {1, -1}) {
    session->ClearShopItems();
    for (int i = 1; i <= 3; ++i) session->AddBasketItem(Item(i, INT_MAX, std::to_string(i).c_str(), sign * INT_MAX));
    // Past the end the total stays there: a cheap line after it does not
    // bring it back into the range.
    session->AddBasketItem(Item(4, 1, "4", -sign));
    EXPECT_EQ(session->GetBasketTotalPrice(), sign > 0 ? INT64_MAX : INT64_MIN);
  }
  std::list<CItemData> unindexed{Item(0, 5, "9", 10), Item(9, 2, "9", 10)};
  EXPECT_EQ(CSessionInventory::ListTotalPrice(unindexed), 20);

  session->AddVendItem(Item(1, 30000, "1", 1000000));
  EXPECT_EQ(session->GetVendTotalPrice(), int64_t{30000} * 1000000);
  session->AddVendItem(Item(2, INT_MAX, "1", INT_MAX));
  for (int i = 3; i < 6; ++i) session->AddVendItem(Item(i, INT_MAX, "1", INT_MAX));
  EXPECT_EQ(session->GetVendTotalPrice(), INT64_MAX);

  CItemSlotRecord slot{5, 10, 20, 3, 1, "00512"};
  session->AddExchangeShopOffer(slot, 4, 0x12345);  // the cost is a 16-bit value
  EXPECT_EQ(session->GetExchangeUnitWeight(5), 0x2345);
  EXPECT_EQ(session->GetShopOfferMatchFlag(Item(5, 0)), 1);
  EXPECT_EQ(session->GetExchangeUnitWeight(6), 0);
  EXPECT_EQ(session->GetShopBasketItemByPosition(0).m_itemId, "512");
  EXPECT_EQ(session->GetShopBasketAmount(5), 4);
  session->ClearShopItems();
  CItemData heavy = Item(5, 30000, "a");
  heavy.m_exchangeCost = 0xFFFF;
  session->AddBasketItem(heavy);
  session->AddBasketItem(Item(7, 9, "b"));  // no unit weight: weighs nothing
  // Summed in full, never wrapped to a light basket.
  EXPECT_EQ(session->GetExchangeBasketWeight(), int64_t{0xFFFF} * 30000);
}

TEST_F(SessionItemsTest, ShopOffersFromInventoryOrServer) {
  CItemData carried = Item(4, 8, "501");
  carried.m_refine = 6;
  carried.m_name = "sword";
  session->AddInventoryItem(carried, false);
  session->AddShopOffer(CItemSlotRecord{4, 11, 22, 5, 1, "0501"}, true);
  session->AddShopOffer(CItemSlotRecord{9, 11, 22, 5, 1, "501"}, true);  // not carried
  session->AddShopOffer(CItemSlotRecord{9, 1, 2, 3, 0, "+77"}, false);
  session->AddShopOffer(CItemSlotRecord{9, 1, 2, 3, 0, "77"}, false);  // no merging
  ASSERT_EQ(session->GetShopBasketCount(), 3);
  const CItemData first = session->GetShopBasketItemByPosition(0);
  EXPECT_EQ(first.m_refine, 6);
  EXPECT_EQ(first.m_name, "sword");
  EXPECT_EQ(first.m_count, 8);
  EXPECT_EQ(first.m_price, 22);
  EXPECT_EQ(first.m_itemId, "501");
  EXPECT_EQ(session->GetShopBasketItemByPosition(1).m_itemId, "77");
  EXPECT_EQ(session->GetShopBasketItemByPosition(1).m_refine, 0);
  session->AppendShopOffer(Item(9, 1));
  EXPECT_EQ(session->GetShopBasketCount(), 4);
  session->ReduceShopPaneItem(Item(4, 8));
  EXPECT_EQ(session->GetShopBasketCount(), 3);
  session->ReduceExchangeOffer(Item(9, 1));
  EXPECT_EQ(session->GetShopBasketItemByPosition(0).m_index, 9);
  EXPECT_EQ(session->GetShopBasketCount(), 2);
  session->AddShopBasketItem(Item(9, 1));  // merges into the first index 9
  EXPECT_EQ(session->GetShopBasketCount(), 2);
  session->ClearShopLists();
  EXPECT_EQ(session->GetShopBasketCount(), 0);
}

TEST_F(SessionItemsTest, VendingListsAndCopies) {
  session->AddVendItem(Item(1, 1));
  session->AddVendItem(Item(1, 1));
  session->AddVisitedShopItem(Item(2, 1));
  session->CopyVendListForPurchase();
  EXPECT_EQ(session->GetVendCopyItemByIndex(1).m_count, 2);
  session->ReduceVendItem(Item(1, 2));
  EXPECT_EQ(session->GetVendItemCount(), 0);
  EXPECT_EQ(session->GetVendCopyItemByIndex(1).m_count, 2);
  EXPECT_EQ(session->GetVisitedShopItemByPosition(0).m_index, 2);
  session->ClearVendLists();
  EXPECT_EQ(session->GetVisitedShopItemCount(), 0);
  Open({8});
  session->ClearInventory();
  EXPECT_EQ(Take(), (Log{"8:23:0"}));
}

// A new map starts without the lists of the last one: the inventory, the
// three shop lists, storage, the cart, the cart copy, the set-up list and the
// own vending list.
TEST_F(SessionItemsTest, EnteringAMapEmptiesTheListsOfTheLastMap) {
  session->AddInventoryItem(Item(1, 5), false);
  session->AddStorageItem(Item(2, 1));
  session->AddCartItem(Item(3, 1));
  session->CopyCartToMirror();
  session->AddShopBasketItem(Item(4, 1));
  session->AddBasketItem(Item(5, 1));
  session->AddSellPaneItemFromInventory(Item(1, 1));
  session->AddShopSetupItem(Item(6, 1), false);
  session->AddMyVendItem(Item(7, 1));
  session->ClearInventoryAndEquip();
  session->ClearListsForNewMap();
  const std::pair<const char*, int> counts[] = {
      {"inventory", session->GetInventoryCount()},
      {"storage", session->GetStorageItemCount()},
      {"cart", session->GetCartItemCount()},
      {"cart copy", session->GetMirrorItemCount()},
      {"offer list", session->GetShopBasketCount()},
      {"purchase basket", session->GetShopItemCount()},
      {"sell basket", session->GetSellItemCount()},
      {"set-up list", session->GetBuyingStoreItemCount()},
      {"own vending list", session->GetMyVendItemCount()},
  };
  for (const auto& [list, count] : counts) EXPECT_EQ(count, 0) << list;
}

}  // namespace
