// The game mode's item requests: the exact bytes of the fixed requests, the
// storage family's second ids, the variable lists and their 2048-byte limit,
// the vending lists' zero entries, and the guards (spacing, pending answers,
// the swap throttle).
#include "mode/requests/item_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_shortcuts.h"
#include "session/session_status.h"
#include "session/shortcut_records.h"
#include "support/fake_servers.h"
#include "support/ui_fakes.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "world/mode_drag.h"
#include "world/mode_requests.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

class ItemRequestsTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndTrade, kWndShopChoice});
  }
  void TearDown() override {
    SessionInventory().SetSecondStorageMode(false);
    ItemWindowsTest::TearDown();
  }
  int Ask(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) { return requests.Handle(code, a1, a2, a3, 0); }
  std::vector<Bytes> sent;
  CItemRequests requests{game, [this](const std::vector<uint8_t>& p) { sent.push_back(p); }};
};

TEST_F(ItemRequestsTest, FixedRequestsCarryTheirArguments) {
  struct Case {
    int code;
    intptr_t a1, a2;
    Bytes bytes;
  };
  const Case cases[] = {
      {kReqShopSellChoice, 110000123, 0, Pkt(0x00c5).U32(110000123).U8(1).Finish()},
      {kReqShopBuyChoice, 110000123, 0, Pkt(0x00c5).U32(110000123).U8(0).Finish()},
      {kReqTradeAnswer, 3, 0, Pkt(0x00e6).U8(3).Finish()},
      {kReqTradeCancel, 0, 0, Pkt(0x00ed).Finish()},
      {kReqToCart, 5, 40, Pkt(0x0126).U16(5).U32(40).Finish()},
      {kReqFromCart, 5, 40, Pkt(0x0127).U16(5).U32(40).Finish()},
      {kReqToStorage, 5, 40, Pkt(0x0436).U16(5).U32(40).Finish()},
      {kReqFromStorage, 5, 40, Pkt(0x0890).U16(5).U32(40).Finish()},
      {kReqStorageToCart, 5, 40, Pkt(0x0128).U16(5).U32(40).Finish()},
      {kReqCartToStorage, 5, 40, Pkt(0x0129).U16(5).U32(40).Finish()},
      {kReqCloseStorage, 0, 0, Pkt(0x0193).Finish()},
      {kReqIdentify, 9, 0, Pkt(0x0178).U16(9).Finish()},
      {kReqUseCard, 9, 0, Pkt(0x017a).U16(9).Finish()},
      {kReqComposeCard, 9, 4, Pkt(0x017c).U16(4).U16(9).Finish()},
      {kReqMakeArrow, 1750, 0, Pkt(0x01ae).U16(1750).Finish()},
      {kReqMakeChoice, 1750, 0, Pkt(0x01af).U16(1750).Finish()},
      {kReqMakeChoice, 1750, 2, Pkt(0x0980).U32(2).U8(0xd6).Finish()},
      {kReqRepair, -1, 0, Pkt(0x01fd).U16(0xffff).Zeros(11).Finish()},
      {kReqWeaponRefine, 7, 0, Pkt(0x0222).U32(7).Finish()},
      {kReqMakeFromList, 1750, 3, Pkt(0x025b).U16(3).U16(1750).Finish()},
      {kReqSpecialShopOpen, 0, 0, Pkt(0x09d4).Finish()},
      {kReqCloseVending2, 0, 0, Pkt(0x0a8c).Finish()},
      {kReqVendingStep, 12, 0, Pkt(0x0a80).U32(12).Finish()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    sent.clear();
    Ask(c.code, c.a1, c.a2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.bytes);
  }
  EXPECT_EQ(game.PendingRequests().m_cardComposeIndex, 9);

  // The second kind of storage answers to its own ids.
  SessionInventory().SetSecondStorageMode(true);
  const std::pair<int, uint16_t> second[] = {
      {kReqToStorage, 0x09e1}, {kReqFromStorage, 0x09e2}, {kReqStorageToCart, 0x09e4}, {kReqCartToStorage, 0x09e3}};
  for (const auto& [code, id] : second) {
    sent.clear();
    Ask(code, 5, 40);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Pkt(id).U16(5).U32(40).Finish());
  }
  sent.clear();
  Ask(kReqCloseStorage);
  EXPECT_EQ(sent.at(0), Pkt(0x09be).Finish());
}

TEST_F(ItemRequestsTest, UseAndEquipWaitForTheirAnswers) {
  AddInventory(5, kPotion, 0, 10);
  SessionStatus().m_accountId = 2000001;
  Ask(kReqUseItem, 5);
  Ask(kReqUseItem, 5);  // the first is not answered yet
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Pkt(0x0439).U16(5).U32(2000001).Finish());
  game.PendingRequests().m_bItemUsePending = 0;

  // An open trade refuses use, equip and take-off with one line each.
  mgr->MakeWindow(kWndTrade);
  MarkChat();
  sent.clear();
  Ask(kReqUseItem, 5);
  Ask(kReqEquip, 5, 2);
  Ask(kReqTakeOff, 1, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ChatSinceMark().size(), 3u);
  mgr->DeleteWindow(kWndTrade);

  // A ground drop within 2000 ms of an equip sends nothing but still ends the drag.
  AddInventory(6, kKnife, 4, 1);
  Ask(kReqEquip, 6, 2);
  ASSERT_EQ(sent.size(), 1u);
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(5), 10, 0);
  ASSERT_NE(game.Drag().m_drag.sourceKind, 0);
  Ask(kReqDropOnGround, 5, 3);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
  clock->Advance(2001);
  Ask(kReqDropOnGround, 5, 3);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Pkt(0x0802).U16(5).U16(3).Finish());
}

// An item on its way to the storage cannot be dropped on the ground: the
// drag ends with box 657 until the server's answer clears the item's mark.
TEST_F(ItemRequestsTest, AnItemWithARequestUnderWayIsNotDroppedOnTheGround) {
  RegisterStandIns({kWndItem});
  mgr->MakeWindow(kWndItem);
  AddInventory(5, kPotion, 0, 1);
  Ask(kReqToStorage, 5, 1);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_TRUE(SessionInventory().GetInventoryItemByIndex(5).m_inUse);
  clock->Advance(2001);
  boxes.clear();
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(5), 1, 0);
  Ask(kReqDropAtPoint, 600, 400);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, GetMsgStr(657));
  // The answer came: the same drop goes out.
  SessionInventory().UnflagInventoryItem(5);
  BeginItemDrag(kDragFromInventory, SessionInventory().GetInventoryItemByIndex(5), 1, 0);
  Ask(kReqDropAtPoint, 600, 400);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Pkt(0x0802).U16(5).U16(1).Finish());
}

TEST_F(ItemRequestsTest, ThrottlesLetTheFirstRequestGoWhateverTheClockReads) {
  // A throttle never stamped holds nothing back, also when the clock is past
  // 2^31 or at 0; once stamped, its spacing holds across the wrap.
  AddInventory(6, kKnife, 4, 1);
  CItemData worn = Item(5, kKnife, 4, 1);
  worn.m_wearLocation = 2;
  SessionEquipment().SetEquipSlots(worn);
  SessionStatus().m_accountId = 2000001;
  struct Throttle {
    const char* what;
    int code;
    intptr_t a1, a2;
    uint32_t spacingMs;
    bool strictly;  // the next goes once more than the spacing has passed (else at least)
    uint16_t packetId;
  };
  const Throttle throttles[] = {
      {"equip (request 19)", kReqEquip, 6, 2, 2000, false, 0x0998},
      {"take off (request 20)", kReqTakeOff, 1, 0, 2000, false, 0x00ab},
      {"a vendor's shop (request 84)", kReqAskVendor, 2000099, 0, 1000, true, 0x0130},
      {"a buying store (request 271)", kReqAskBuyingStore, 2000099, 0, 1000, true, 0x0360},
  };
  for (const uint32_t start : {0x80000000u, 0u, 0xFFFFFFFFu - 500, 0xC0000000u}) {
    for (const Throttle& t : throttles) {
      SCOPED_TRACE(testing::Message() << t.what << " from " << start);
      game.PendingRequests().m_lastActionRequestTime.Clear();
      game.PendingRequests().m_lastRequest20Time.Clear();
      game.PendingRequests().m_lastRequest84Time.Clear();
      clock->Advance(start - plat::GetTickMs());
      sent.clear();
      Ask(t.code, t.a1, t.a2);
      ASSERT_EQ(sent.size(), 1u);
      Ask(t.code, t.a1, t.a2);
      clock->Advance(t.spacingMs - (t.strictly ? 0 : 1));
      Ask(t.code, t.a1, t.a2);
      EXPECT_EQ(sent.size(), 1u);
      clock->Advance(1);
      Ask(t.code, t.a1, t.a2);
      ASSERT_EQ(sent.size(), 2u);
      for (const Bytes& packet : sent) EXPECT_EQ(plat::LoadLeU16(packet.data()), t.packetId);
    }
  }
}

TEST_F(ItemRequestsTest, TradeAddWaitsForTheServerAndRefusesRepeats) {
  AddInventory(5, kPotion, 0, 10);
  Ask(kReqAddToTrade, 5, 4);
  Ask(kReqAddToTrade, 0, 1000);  // still pending
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Pkt(0x00e8).U16(5).U32(4).Finish());
  EXPECT_EQ(game.PendingRequests().m_tradeAddAmount, 4);
}

TEST_F(ItemRequestsTest, NpcPurchaseAndSaleListsAndTheirLimit) {
  CItemData potion = Item(-1, kPotion, 0, 3);
  SessionInventory().AddBasketItem(potion);
  CItemData apple = Item(-1, kApple, 0, 2);
  SessionInventory().AddBasketItem(apple);
  mgr->MakeWindow(kWndShopChoice);
  Ask(kReqBuy);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], VarPkt(0x00c8).U16(3).U16(kPotion).U16(2).U16(kApple).Finish());
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);
  EXPECT_FALSE(IsOpen(kWndShopChoice));

  // 512 goods (4 + 2048 bytes) send nothing, clear nothing and close nothing.
  for (int i = 0; i < 512; ++i) SessionInventory().AddBasketItem(Item(-1, 1000 + i, 0, 1));
  mgr->MakeWindow(kWndShopChoice);
  sent.clear();
  Ask(kReqBuy);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 512);
  EXPECT_TRUE(IsOpen(kWndShopChoice));
  SessionInventory().ClearShopLists();

  // An empty basket sends nothing but closes the shop.
  Ask(kReqSell);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(IsOpen(kWndShopChoice));

  // The cash purchase carries the bonus points and the count.
  SessionInventory().AddBasketItem(potion);
  Ask(kReqCashBuy, 25);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], VarPkt(0x0288).U32(25).U16(1).U16(3).U16(kPotion).Finish());
  EXPECT_EQ(SessionInventory().GetShopItemCount(), 0);
}

TEST_F(ItemRequestsTest, VendingListsEndWithAZeroEntryPerItemWithoutIndex) {
  Ask(kReqOpenVending, reinterpret_cast<intptr_t>("My shop"), 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 85u);
  EXPECT_EQ(sent[0], VarPkt(0x01b2).Fixed("My shop", 80).U8(0).Finish());

  CItemData held = Item(5, kPotion, 0, 3);
  held.m_price = 100;
  SessionInventory().BuyingStoreItems().push_back(Item(0, kApple, 0, 1));
  SessionInventory().BuyingStoreItems().push_back(held);
  sent.clear();
  const std::string longTitle(100, 'x');
  Ask(kReqOpenVending, reinterpret_cast<intptr_t>(longTitle.c_str()), 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], VarPkt(0x01b2).Fixed(std::string(79, 'x'), 80).U8(1).U16(5).U16(3).U32(100).Zeros(8).Finish());
  EXPECT_EQ(SessionInventory().ShopTitle(), std::string(79, 'x'));
  EXPECT_TRUE(SessionInventory().BuyingStoreItems().empty());

  // A two-byte character that would straddle the last byte is left out whole.
  const std::string straddling = std::string(78, 'x') + "\xB0\xA1";
  sent.clear();
  Ask(kReqOpenVending, reinterpret_cast<intptr_t>(straddling.c_str()), 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], VarPkt(0x01b2).Fixed(std::string(78, 'x'), 80).U8(0).Finish());
}

// A skill dragged from the shortcut bar or the quick slots and let go where
// no window lies goes back to the window it came from, which empties its
// slot; while a replay is recorded that drop is recorded on that window, at
// the point in its coordinates, so that playback empties the slot too.
TEST_F(ItemRequestsTest, ASkillLetGoBesideEveryWindowLeavesItsSlotAndIsRecorded) {
  struct Case {
    const char* what;
    uint8_t sourceKind;
    int window;
    int slot;
  };
  const Case cases[] = {
      {"the shortcut bar", kDragFromShortcut, kWndShortcut, 6},
      {"the quick slots", kDragFromQuickSlot, kWndQuickSlot, 1},
  };
  for (const bool recording : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (recording ? " while recording" : ""));
      UIWindow* from = mgr->MakeWindow(c.window);
      ASSERT_NE(from, nullptr);
      from->Move(300, 300);
      const int fromX = from->m_x, fromY = from->m_y;  // as the window placed itself
      CShortcutSlot& slot = c.window == kWndShortcut
                                ? SessionShortcuts().ShortcutSlots()[static_cast<size_t>(c.slot)]
                                : SessionShortcuts().ExtraShortcutSlots()[static_cast<size_t>(c.slot)];
      slot = CShortcutSlot{1, 5, 10};
      testsupport::FakeReplaySink replay;
      replay.recording = recording;
      DragState& drag = game.Drag().m_drag;
      drag = DragState{};
      drag.sourceKind = c.sourceKind;
      drag.isSkill = true;
      drag.indexOrSkillId = 5;
      drag.skillLevel = 10;
      drag.slot = c.slot;
      Ask(kReqDropAtPoint, 40, 60);
      mgr->DeleteWindow(c.window);
      EXPECT_EQ(slot.id, 0u);
      EXPECT_EQ(game.Drag().m_drag.sourceKind, 0);
      const std::vector<RecordedDrop> drops = RecordedDrops(replay.records);
      if (!recording) {
        EXPECT_TRUE(drops.empty());
        continue;
      }
      ASSERT_EQ(drops.size(), 1u);
      EXPECT_FALSE(drops[0].item);
      EXPECT_EQ(drops[0].window, c.window);
      EXPECT_EQ(std::vector<int>({drops[0].x, drops[0].y}), std::vector<int>({40 - fromX, 60 - fromY}));
      EXPECT_TRUE(drops[0].drag.isSkill);
      EXPECT_EQ(drops[0].drag.sourceKind, c.sourceKind);
      EXPECT_EQ(drops[0].drag.indexOrSkillId, 5);
      EXPECT_EQ(drops[0].drag.slot, c.slot);
    }
  }
}

}  // namespace
}  // namespace wtest
