// The storage and shop-list packets: storage lists in every record form add
// to the storage (never replace it) and open or refill window 33, named lists
// title it unless the name starts with a zero byte, one item comes in or goes
// out, and the storage closes plainly or after the server's notice; the cash
// shop's tab lists append, the store search's pages fill its results, and a
// failed street-shop request explains itself and closes the buying-store
// windows. Lists whose length runs past their bytes change nothing.
#include "mode/packets/storage_packets.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "item_family_fixture.h"
#include "mode/mode_hosts.h"
#include "mode/packets/shop_list_packets.h"
#include "net/replay_mgr.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_records.h"
#include "support/ui_fakes.h"
#include "ui/ui_msgs.h"
#include "world/mode_drag.h"

namespace itemfam {
namespace {

enum class Kind { OldNormal, NewNormal, Equip };

// A record of the form's size: index, item id, type, then the amount where
// the form keeps one (3), the rest zero.
Bytes Record(Kind kind, size_t size, int index, int id, int amount = 3) {
  PacketWriter w = Pkt(0).U16(index).U16(id).U8(kind == Kind::Equip ? 4 : 0);
  if (kind == Kind::OldNormal) w.U8(1).U16(amount).Zeros(size - 8);
  if (kind == Kind::NewNormal) w.U16(amount).Zeros(size - 7);
  if (kind == Kind::Equip) w.Zeros(size - 5);
  return Body(w.Finish());
}

struct ListCase {
  uint16_t id;
  size_t size;
  Kind kind;
  bool named;
};
constexpr ListCase kLists[] = {
    {0x00a5, 10, Kind::OldNormal, false}, {0x01f0, 18, Kind::OldNormal, false}, {0x02ea, 22, Kind::OldNormal, false},
    {0x0904, 22, Kind::NewNormal, false}, {0x00a6, 20, Kind::Equip, false},     {0x0296, 24, Kind::Equip, false},
    {0x02d1, 28, Kind::Equip, false},     {0x0905, 27, Kind::Equip, false},     {0x0975, 22, Kind::NewNormal, true},
    {0x0976, 27, Kind::Equip, true},      {0x0995, 24, Kind::NewNormal, true},  {0x0996, 31, Kind::Equip, true},
    {0x0a10, 57, Kind::Equip, true},      {0x09d2, 24, Kind::NewNormal, true},  {0x09d3, 31, Kind::Equip, true},
    {0x0a11, 57, Kind::Equip, true},
};

Bytes List(const ListCase& c, const std::string& name, const std::vector<Bytes>& records) {
  PacketWriter w = VarPkt(c.id);
  if (c.named) w.Fixed(name, 24);
  for (const Bytes& r : records) w.Bytes(r);
  return w.Finish();
}

using StoragePackets = ItemFamilyTest;

// A playback fills the storage only when its recording showed storage
// (replay option byte 2), with the hook the mode library installs.
TEST_F(StoragePackets, APlaybackFillsTheStorageOnlyWhenItsRecordingShowedIt) {
  InstallModeHosts(*mgr, ModeClientHooks{});
  testsupport::FakeReplaySink replay;
  replay.playing = true;
  g_replayPlaying = 1;
  const ListCase& c = kLists[0];
  for (const uint8_t shown : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(shown));
    replay.options[2] = shown;
    SessionInventory().ClearStorageItems();
    Feed<CStoragePackets>(List(c, "", {Record(c.kind, c.size, 4, wtest::kPotion)}));
    EXPECT_EQ(SessionInventory().GetStorageItemCount(), shown);
  }
  g_replayPlaying = 0;
  ClearModeHosts();
}

TEST_F(StoragePackets, EveryListFormAddsToTheStorageAndFillsTheOpenWindow) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.id);
    SessionInventory().ClearStorageItems();
    mgr->DeleteWindow(kWndStorage);
    const Bytes list =
        List(c, "Vault", {Record(c.kind, c.size, 4, wtest::kPotion), Record(c.kind, c.size, 5, wtest::kApple)});
    Feed<CStoragePackets>(list);
    ctest::Host* window = StandIn(kWndStorage);
    ASSERT_NE(window, nullptr);
    // A second list while the window is open fills the same window and adds.
    Feed<CStoragePackets>(list);
    EXPECT_EQ(StandIn(kWndStorage), window);
    ASSERT_EQ(SessionInventory().GetStorageItemCount(), 2);
    const int each = c.kind == Kind::Equip ? 1 : 3;
    EXPECT_EQ(SessionInventory().GetStorageItemAmount(4), 2 * each);
    EXPECT_EQ(SessionInventory().GetStorageItemByIndex(5).m_itemId, std::to_string(wtest::kApple));
    EXPECT_GE(MessagesOf(window).size(), 2u);
    EXPECT_EQ(MessagesOf(window).back(), kMsgReread);
  }
}

TEST_F(StoragePackets, ANamedListTitlesTheWindowUnlessItsNameStartsWithZero) {
  const ListCase& named = kLists[12];  // 0x0a10
  const Bytes record = Record(named.kind, named.size, 4, wtest::kKnife);
  Feed<CStoragePackets>(List(named, "Guild Vault", {record}));
  Feed<CStoragePackets>(List(named, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {record}));  // no terminator: the field
  Feed<CStoragePackets>(List(named, std::string("\0Hidden", 7), {record}));
  EXPECT_EQ(hookLog, (std::vector<std::string>{"title:Guild Vault", "title:ABCDEFGHIJKLMNOPQRSTUVWX"}));
}

// Each whole record is stored with the amount it carries, none or fewer
// units too, as the server keeps it.
TEST_F(StoragePackets, OnlyWholeRecordsAreStoredAndBadLengthsChangeNothing) {
  const ListCase& c = kLists[0];  // 0x00a5, N1
  Bytes partial =
      List(c, "", {Record(c.kind, c.size, 4, wtest::kPotion), Record(c.kind, c.size, 6, wtest::kApple, -2)});
  partial.insert(partial.end(), {1, 2, 3});  // a trailing part of a record
  partial[2] = static_cast<uint8_t>(partial.size());
  Feed<CStoragePackets>(partial);
  EXPECT_EQ(SessionInventory().GetStorageItemCount(), 2);
  EXPECT_EQ(SessionInventory().GetStorageItemAmount(4), 3);
  EXPECT_EQ(SessionInventory().GetStorageItemAmount(6), -2);

  Bytes overlong = List(c, "", {Record(c.kind, c.size, 7, wtest::kApple)});
  overlong[2] = static_cast<uint8_t>(overlong.size() + 10);
  SessionInventory().ClearStorageItems();
  mgr->DeleteWindow(kWndStorage);
  Feed<CStoragePackets>(overlong);
  EXPECT_EQ(SessionInventory().GetStorageItemCount(), 0);
  EXPECT_FALSE(IsOpen(kWndStorage));
}

TEST_F(StoragePackets, ALongListMergesEachIndexIntoItsFirstRecordInOrder) {
  // Enough records to make the index table grow and wrap, negative indexes,
  // repeats inside the list and an index the storage already holds.
  const ListCase& c = kLists[0];  // 0x00a5, N1
  Feed<CStoragePackets>(List(c, "", {Record(c.kind, c.size, 7, wtest::kKnife, 1)}));
  std::vector<Bytes> records;
  std::vector<int> order = {7};
  std::map<int, int> amounts = {{7, 1}};
  for (int i = 0; i < 90; ++i) {
    const int index = (i * 37) % 41 - 20;
    records.push_back(Record(c.kind, c.size, index, wtest::kApple, i % 4 + 1));
    if (!amounts.count(index)) order.push_back(index);
    amounts[index] += i % 4 + 1;
  }
  Feed<CStoragePackets>(List(c, "", records));
  ASSERT_EQ(SessionInventory().GetStorageItemCount(), static_cast<int>(order.size()));
  for (size_t n = 0; n < order.size(); ++n) {
    SCOPED_TRACE(order[n]);
    const CItemData held = SessionInventory().GetStorageItemByPosition(static_cast<int>(n));
    EXPECT_EQ(held.m_index, order[n]);
    EXPECT_EQ(held.m_count, amounts[order[n]]);
  }
  EXPECT_EQ(SessionInventory().GetStorageItemByIndex(7).m_itemId, std::to_string(wtest::kKnife));
}

TEST_F(StoragePackets, OneItemComesInAndUnitsGoOut) {
  const Bytes cards = Body(Pkt(0).U16(4001).U16(0).U16(0).U16(4002).Finish());
  Feed<CStoragePackets>(Pkt(0x01c4).U16(9).U32(2).U16(wtest::kKnife).U8(4).U8(1).U8(1).U8(7).Bytes(cards).Finish());
  Feed<CStoragePackets>(Pkt(0x0a0a)
                            .U16(9)
                            .U32(1)
                            .U16(wtest::kKnife)
                            .U8(4)
                            .U8(1)
                            .U8(1)
                            .U8(7)
                            .Bytes(cards)
                            .U16(0)
                            .U16(5)
                            .U8(0)
                            .U16(12)
                            .U16(30)
                            .U8(1)
                            .Zeros(15)
                            .Finish());
  CItemData knife = SessionInventory().GetStorageItemByIndex(9);
  EXPECT_EQ(knife.m_count, 3);
  EXPECT_EQ(knife.m_type, 4);
  EXPECT_EQ(knife.m_damaged, 1);
  EXPECT_EQ(knife.m_refine, 7);
  EXPECT_EQ(knife.m_cards[3], 4002);

  // An item with no units is stored as it comes.
  Feed<CStoragePackets>(Pkt(0x01c4).U16(10).U32(0).U16(wtest::kApple).U8(0).U8(1).U8(0).U8(0).Zeros(8).Finish());
  EXPECT_EQ(SessionInventory().GetStorageItemCount(), 2);
  EXPECT_EQ(SessionInventory().GetStorageItemAmount(10), 0);
  EXPECT_EQ(SessionInventory().GetStorageItemByIndex(10).m_itemId, std::to_string(wtest::kApple));

  game.Drag().m_bItemMoveReady = 0;
  Feed<CStoragePackets>(Pkt(0x00f6).U16(9).U32(2).Finish());
  EXPECT_EQ(SessionInventory().GetStorageItemAmount(9), 1);
  EXPECT_EQ(game.Drag().m_bItemMoveReady, 1);
  Feed<CStoragePackets>(Pkt(0x00f6).U16(9).U32(0xFFFFFFFF).Finish());  // more than 32 bits can say: all of it
  EXPECT_EQ(SessionInventory().GetStorageItemCount(), 1);
  EXPECT_EQ(SessionInventory().GetStorageItemAmount(9), 0);
}

TEST_F(StoragePackets, TheStorageClosesAtOnceOrAfterTheServersNotice) {
  const struct {
    Bytes packet;
    bool box;
  } kCases[] = {
      {Pkt(0x00f8).Finish(), false}, {Pkt(0x09bf).U16(0).Finish(), false}, {Pkt(0x09bf).U16(2).Finish(), true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.packet[0]);
    mgr->ClearBoxLog();
    SessionInventory().AddStorageItem(Item(3, wtest::kPotion, 0, 4));
    SessionInventory().SetSecondStorageMode(true);
    SessionInventory().StorageModeValue() = 9;
    ctest::Host* window = Open(kWndStorage);
    ASSERT_NE(window, nullptr);
    window->log.clear();
    Feed<CStoragePackets>(c.packet);
    EXPECT_FALSE(IsOpen(kWndStorage));
    EXPECT_EQ(SessionInventory().GetStorageItemCount(), 0);
    EXPECT_EQ(BoxTexts(), c.box ? std::vector<std::string>{"2549:%s,%s"} : std::vector<std::string>{});
    const bool ended = c.packet[0] == 0xbf;
    EXPECT_EQ(SessionInventory().IsSecondStorageMode(), !ended);
    EXPECT_EQ(SessionInventory().StorageModeValue(), ended ? 0 : 9);
  }
}

using ShopListPackets = ItemFamilyTest;

Bytes CashTab(int count, int tab, std::initializer_list<std::pair<int, uint32_t>> entries) {
  PacketWriter w = VarPkt(0x08ca).U16(static_cast<uint16_t>(count)).U16(tab);
  for (const auto& [id, price] : entries) w.U16(id).U32(price);
  return w.Finish();
}

TEST_F(ShopListPackets, CashTabListsAppendAndTabEightCarriesNoKind) {
  Feed<CShopListPackets>(CashTab(1, 3, {{wtest::kPotion, 150}}));
  Feed<CShopListPackets>(CashTab(2, 3, {{wtest::kApple, 20}, {wtest::kKnife, 900}}));
  ASSERT_EQ(SessionInventory().GetTabItemListCount(3), 3);
  const CItemData knife = SessionInventory().GetTabItemByPosition(3, 2);
  EXPECT_EQ(knife.GetIdNumber(), wtest::kKnife);
  EXPECT_EQ(knife.m_price, 900);
  EXPECT_EQ(knife.m_basePrice, 900);
  EXPECT_EQ(knife.m_type, 4);
  EXPECT_EQ(knife.m_index, -1);
  EXPECT_EQ(knife.m_identified, 1);
  EXPECT_EQ(knife.m_wearState, 3);
  EXPECT_EQ(knife.m_name, "Knife");
  EXPECT_EQ(knife.m_count, 1);

  // A special offer starts with a stock of one until the server tells its stock.
  Feed<CShopListPackets>(CashTab(1, 8, {{wtest::kPotion, 10}}));
  EXPECT_EQ(static_cast<uint16_t>(SessionInventory().GetTabItemByPosition(8, 0).m_wearState), 0xFFFF);
  EXPECT_EQ(SessionInventory().GetTabItemByPosition(8, 0).m_count, 1);

  // A count beyond the entries reads only those there; a tab past the ten none.
  Feed<CShopListPackets>(CashTab(40, 5, {{wtest::kPotion, 10}}));
  EXPECT_EQ(SessionInventory().GetTabItemListCount(5), 1);
  Feed<CShopListPackets>(CashTab(1, 10, {{wtest::kPotion, 10}}));
  for (int tab = 0; tab < CSessionInventory::kTabItemListCount; ++tab)
    EXPECT_EQ(SessionInventory().GetTabItemListCount(tab), tab == 3 ? 3 : tab == 5 || tab == 8 ? 1 : 0) << tab;
}

Bytes SearchPage(bool first, std::initializer_list<int> itemIds) {
  PacketWriter w = VarPkt(0x0836).U8(first ? 1 : 0).U8(4).U8(9);
  for (const int id : itemIds)
    w.U32(77)
        .U32(2000005)
        .Fixed("Bargains", 80)
        .U16(id)
        .U8(0)
        .U32(3000000000u)
        .U16(6)
        .U8(2)
        .Zeros(8)
        .U16(0)
        .U16(1)
        .U8(0)
        .U16(14)
        .U16(3)
        .U8(1)
        .Zeros(15);
  return w.Finish();
}

TEST_F(ShopListPackets, StoreSearchPagesAppendAndAFirstPageStartsAfresh) {
  ctest::Host* window = Open(kWndStoreSearch);
  Feed<CShopListPackets>(SearchPage(true, {wtest::kPotion}));
  Feed<CShopListPackets>(SearchPage(false, {wtest::kApple, wtest::kKnife}));
  auto& results = SessionRecords().StoreSearchResults();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].shopId, 77u);
  EXPECT_EQ(results[0].ownerAccountId, 2000005u);
  EXPECT_EQ(results[0].shopName, "Bargains");
  EXPECT_EQ(results[0].unitPrice, 3000000000u);
  EXPECT_EQ(results[0].amount, 6);
  EXPECT_EQ(results[2].item.GetIdNumber(), wtest::kKnife);
  EXPECT_EQ(results[2].item.m_refine, 2);
  // One option has an id, so one is kept: the first in the packet, as the
  // item lists count them.
  EXPECT_EQ(results[2].item.m_optionCount, 1);
  EXPECT_EQ(results[2].item.m_options[0].m_id, 0);
  EXPECT_EQ(SessionRecords().StoreSearchValueA(), 4);
  EXPECT_EQ(SessionRecords().StoreSearchValueB(), 9);
  EXPECT_EQ(Got(window),
            (std::vector<std::vector<intptr_t>>{
                {kMsgRefresh, 1, kCtrlStoreSearchClear}, {kMsgRefresh, 1, kCtrlOk}, {kMsgRefresh, 1, kCtrlOk}}));
  Feed<CShopListPackets>(SearchPage(true, {}));
  EXPECT_TRUE(results.empty());
}

TEST_F(ShopListPackets, AFailedStreetShopRequestExplainsAndClosesTheStoreWindows) {
  AddInventory(5, wtest::kPotion, 0, 2, false);
  const std::string unheld = CItemData().GetItemName();
  const struct {
    int result, itemId;
    std::vector<std::pair<std::string, uint32_t>> lines;
  } kCases[] = {
      {5, 0, {{"57:%s,%s", kChatRed}}},
      {6, wtest::kPotion, {{"1747:Potion,", kChatRed}}},  // unidentified: the name the player sees
      {6, wtest::kApple, {{"1747:" + unheld + ",", kChatRed}}},
      {7, 0, {{"1745:%s,%s", kChatRed}}},
      {3, 0, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.result);
    for (const int id : {kWndBuyingStoreShop, kWndVendBasket2, kWndMirror3}) Open(id);
    Feed<CShopListPackets>(Pkt(0x0824).U16(c.result).U16(c.itemId).Finish());
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(OpenIds({kWndBuyingStoreShop, kWndVendBasket2, kWndMirror3}), std::set<int>{});
  }
}

}  // namespace
}  // namespace itemfam
