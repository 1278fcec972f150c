// The item packets of the inventory: the record forms, the normal-item lists
// (with lists whose length runs past their bytes, negative amounts and
// unknown items), single-record changes, use, equip and take-off answers
// with their throttles, identify and card results, the item tool lists and
// the chat notices.
#include "mode/packets/item_packets.h"

#include <gtest/gtest.h>

#include <memory>

#include "items/items_fixture.h"
#include "mode/game_mode.h"
#include "mode/packets/item_records.h"
#include "mode/packets/shop_packets.h"
#include "mode/requests/equip_swap_requests.h"
#include "mode/requests/item_requests.h"
#include "mode/requests/local_requests.h"
#include "platform/clock.h"
#include "platform/tick_stamp.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/items/item_wnd.h"
#include "world/mode_drag.h"
#include "world/mode_requests.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

class ItemPacketsTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    RegisterStandIns({kWndItemInfo, kWndItemIdentify, kWndItemComposition, kWndPetEggList});
  }
  void Feed(const Bytes& packet) {
    CItemPackets items(game);
    ASSERT_TRUE(RoutePacket(items, packet.data(), packet.size()));
  }
  ctest::Host* StandIn(int id) { return dynamic_cast<ctest::Host*>(mgr->GetWindow(id)); }
  std::vector<std::string> LineTexts() {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : ChatSinceMark()) texts.push_back(line.text);
    return texts;
  }
};

// An N5 record: index, id, type, amount, worn location, cards, expiry, flags.
Bytes N5(int index, int id, int type, int amount, int flags, int card0 = 0) {
  return Pkt(0)
      .U16(index)
      .U16(id)
      .U8(type)
      .U16(amount)
      .U32(0)
      .U16(card0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U32(777)
      .U8(flags)
      .Finish();
}
// Without the 2-byte id the helper's writer starts with.
Bytes Record(Bytes b) { return Bytes(b.begin() + 2, b.end()); }

TEST_F(ItemPacketsTest, RecordFormsFillTheirFields) {
  struct Case {
    ItemRecordForm form;
    Bytes bytes;
    int count, worn, location, refine, card0;
    uint8_t identified, damaged, tab;
    int32_t expiry;
  };
  const Case cases[] = {
      {ItemRecordForm::N1, Record(Pkt(0).U16(3).U16(501).U8(0).U8(1).U16(7).U16(0).Finish()), 7, 0, 0, 0, 0, 1, 0, 0,
       0},
      {ItemRecordForm::N2, Record(Pkt(0).U16(3).U16(501).U8(0).U8(0).U16(0xFFFE).U16(2).U16(4001).Zeros(6).Finish()),
       -2, 2, 0, 0, 4001, 0, 0, 0, 0},
      {ItemRecordForm::N4, Record(Pkt(0).U16(3).U16(501).U8(0).U16(9).U16(0).Zeros(8).U32(55).U8(3).Finish()), 9, 0, 0,
       0, 0, 1, 0, 1, 55},
      {ItemRecordForm::N5, Record(N5(3, 501, 0, 4, 2)), 4, 0, 0, 0, 0, 0, 0, 1, 777},
      {ItemRecordForm::E1,
       Record(Pkt(0).U16(4).U16(1201).U8(4).U8(1).U16(2).U16(2).U8(1).U8(7).U16(4001).Zeros(6).Finish()), 1, 2, 2, 7,
       4001, 1, 1, 0, 0},
      {ItemRecordForm::E4,
       Record(Pkt(0).U16(4).U16(1201).U8(4).U16(2).U16(0).U8(5).Zeros(8).U32(9).U16(1).U16(33).U8(6).Finish()), 1, 0, 2,
       5, 0, 0, 1, 1, 9},
      {ItemRecordForm::E5,
       Record(Pkt(0).U16(4).U16(1201).U8(4).U32(0x10000).U32(0).U8(3).Zeros(8).U32(0).U16(0).U16(0).U8(1).Finish()), 1,
       0, 0x10000, 3, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form));
    ASSERT_EQ(c.bytes.size(), ItemRecordSize(c.form));
    CItemData item;
    ASSERT_TRUE(ReadItemRecord(c.form, c.bytes.data(), c.bytes.size(), &item));
    EXPECT_EQ(item.m_count, c.count);
    EXPECT_EQ(item.m_wearLocation, c.worn);
    EXPECT_EQ(item.m_location, c.location);
    EXPECT_EQ(item.m_refine, c.refine);
    EXPECT_EQ(item.m_cards[0], c.card0);
    EXPECT_EQ(item.m_identified, c.identified);
    EXPECT_EQ(item.m_damaged, c.damaged);
    EXPECT_EQ(item.m_inExtraTab, c.tab);
    EXPECT_EQ(item.m_listValue, c.expiry);
    // One byte short: nothing read.
    EXPECT_FALSE(ReadItemRecord(c.form, c.bytes.data(), c.bytes.size() - 1, &item));
    EXPECT_EQ(item.m_index, 0);
  }
}

TEST_F(ItemPacketsTest, OptionCountCountsEveryOptionButKeepsTheFirstOnes) {
  Bytes e6 = Record(Pkt(0)
                        .U16(4)
                        .U16(1201)
                        .U8(4)
                        .U32(2)
                        .U32(0)
                        .U8(0)
                        .Zeros(8)
                        .U32(0)
                        .U16(0)
                        .U16(0)
                        .U8(0)
                        .U16(0)
                        .U16(11)
                        .U8(1)
                        .U16(5)
                        .U16(22)
                        .U8(2)
                        .Zeros(15)
                        .U8(1)
                        .Finish());
  ASSERT_EQ(e6.size(), 57u);
  CItemData item;
  ASSERT_TRUE(ReadItemRecord(ItemRecordForm::E6, e6.data(), e6.size(), &item));
  EXPECT_EQ(item.m_optionCount, 1);
  EXPECT_EQ(item.m_options[0].m_id, 0);
  EXPECT_EQ(item.m_options[0].m_value, 11);
  EXPECT_EQ(item.m_identified, 1);
}

TEST_F(ItemPacketsTest, NormalListReplacesNormalItemsAndRefreshesTheInventory) {
  AddInventory(2, kJellopy, 3, 9);
  AddInventory(3, kKnife, 4, 1);
  UIItemWnd* wnd = Make<UIItemWnd>(kWndItem);
  Feed(VarPkt(0x0991)
           .Bytes(Record(N5(5, kPotion, 0, 12, 1)))
           .Bytes(Record(N5(6, kApple, 0, 0, 1)))
           .Bytes(Record(N5(7, 777, 0, 2, 0)))
           .Bytes(Record(N5(8, kApple, 0, -3, 1)))
           .Finish());
  EXPECT_EQ(SessionInventory().GetInventoryCount(), 3);  // the knife, the potion and the unknown item
  EXPECT_TRUE(SessionInventory().HasInventoryIndex(3));
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(2));
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(8));  // a negative amount is left out
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 12);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(7).GetItemName(), "Unknown Item");
  EXPECT_EQ(wnd->m_itemList.size(), 2u);  // the first tab shows the potion and the unknown one

  // An empty list removes every normal item.
  Feed(VarPkt(0x00a3).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryCount(), 1);
  EXPECT_TRUE(wnd->m_itemList.empty());
}

// The game mode's tables hand the item and shop packets and the item requests
// to these handlers: every id of a family reaches that family's one entry (no
// later family took one over), and the item family takes no code another
// family has.
TEST_F(ItemPacketsTest, GameModeTablesReachTheItemAndShopFamilies) {
  const GamePacketTable& packets = CGameMode::GetPacketTable();
  const int itemFamily = packets.FamilyIndex<CItemPackets>();
  const int shopFamily = packets.FamilyIndex<CShopPackets>();
  ASSERT_GE(itemFamily, 0);
  ASSERT_GE(shopFamily, 0);
  EXPECT_NE(itemFamily, shopFamily);
  for (const PacketRoute<CItemPackets>& route : CItemPackets::Routes())
    EXPECT_EQ(packets.Find(route.id).family, itemFamily) << std::hex << route.id;
  for (const PacketRoute<CShopPackets>& route : CShopPackets::Routes())
    EXPECT_EQ(packets.Find(route.id).family, shopFamily) << std::hex << route.id;
  const GameRequestTable& requests = CGameMode::GetRequestTable();
  GameRequestTable others;
  others.AddFamily<CLocalRequests>();
  others.AddFamily<CEquipSwapRequests>();
  for (const RequestRoute<CItemRequests>& route : CItemRequests::Routes()) {
    EXPECT_TRUE(requests.IsRoutedTo<CItemRequests>(route.code)) << route.code;
    EXPECT_EQ(others.Find(route.code), nullptr) << route.code;
  }
  EXPECT_TRUE(requests.IsRoutedTo<CEquipSwapRequests>(kReqSwapWholeSet));

  // A list through the game mode's own dispatch reaches the session.
  CGameMode mode;
  const Bytes list = VarPkt(0x0991).Bytes(Record(N5(5, kPotion, 0, 12, 1))).Finish();
  ASSERT_EQ(mode.DispatchPacket(list.data(), list.size()), CGameMode::DispatchResult::kHandled);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 12);
}

TEST_F(ItemPacketsTest, ListsWhoseLengthDoesNotFitTheBytesChangeNothing) {
  AddInventory(2, kJellopy, 3, 9);
  Bytes packet = VarPkt(0x0991).Bytes(Record(N5(5, kPotion, 0, 12, 1))).Finish();
  Bytes cut(packet.begin(), packet.end() - 1);  // the declared length runs past the bytes
  Feed(cut);
  EXPECT_TRUE(SessionInventory().HasInventoryIndex(2));
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(5));
  Bytes shortLength = packet;
  shortLength[2] = 3;  // shorter than the header
  Feed(shortLength);
  EXPECT_TRUE(SessionInventory().HasInventoryIndex(2));
  // A trailing part of a record is ignored.
  Bytes trailing = VarPkt(0x00a3).U16(5).U16(kPotion).U8(0).U8(1).U16(4).U16(0).U16(6).U16(kApple).Finish();
  Feed(trailing);
  EXPECT_EQ(SessionInventory().GetInventoryCount(), 1);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 4);
  // Too short for its length field at all.
  Feed(Bytes{0xa3, 0x00, 0x04});
  EXPECT_EQ(SessionInventory().GetInventoryCount(), 1);
}

TEST_F(ItemPacketsTest, SingleRecordChanges) {
  AddInventory(5, kKnife, 4, 1);
  Feed(Pkt(0x0908).U16(5).U8(0).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_inExtraTab, 1);
  Feed(Pkt(0x0908).U16(5).U8(2).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_inExtraTab, 0);
  Feed(Pkt(0x0908).U16(9).U8(0).Finish());  // not held: nothing
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(9));

  SessionInventory().FlagInventoryItem(5);
  game.Drag().m_bItemMoveReady = 0;
  Feed(Pkt(0x0aa7).U16(5).U16(0).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_inUse, 0);
  EXPECT_EQ(game.Drag().m_bItemMoveReady, 1);

  Feed(Pkt(0x0ab9).U16(5).U16(8).U16(4001).U16(0).U16(0).U16(4001).U16(7).U16(3).U8(1).Zeros(20).Finish());
  const CItemData knife = SessionInventory().GetInventoryItemByIndex(5);
  EXPECT_EQ(knife.m_refine, 8);
  EXPECT_EQ(knife.m_cards[3], 4001);
  EXPECT_EQ(knife.m_optionCount, 1);
  EXPECT_EQ(knife.m_options[0].m_id, 7);
  ctest::Host* info = StandIn(kWndItemInfo);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->msgs.back().message, 24);
  EXPECT_EQ(info->msgs.back().b, 1);
  // A refine change of an index the inventory lacks adds no empty record.
  Feed(Pkt(0x0ab9).U16(9).U16(8).Zeros(33).Finish());
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(9));
}

TEST_F(ItemPacketsTest, UseAnswersTakeWhatWasUsedAndReopenUse) {
  AddInventory(5, kPotion, 0, 10);
  game.PendingRequests().m_bItemUsePending = 1;
  Feed(Pkt(0x00a8).U16(5).U16(7).U8(1).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 7);
  EXPECT_EQ(game.PendingRequests().m_bItemUsePending, 0);
  // "More left than held" takes nothing (rather than adding).
  Feed(Pkt(0x00a8).U16(5).U16(50).U8(1).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 7);
  Feed(Pkt(0x00a8).U16(5).U16(0xFFFF).U8(1).Finish());  // -1 left: all gone
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(5));

  AddInventory(6, kApple, 0, 4);
  SessionStatus().m_accountId = 77;
  game.PendingRequests().m_bItemUsePending = 1;
  Feed(Pkt(0x01c8).U16(6).U16(kApple).U32(77).U16(3).U8(1).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(6).m_count, 3);
  EXPECT_EQ(game.PendingRequests().m_bItemUsePending, 0);
  Feed(Pkt(0x01c8).U16(6).U16(kApple).U32(78).U16(0).U8(1).Finish());  // someone else's
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(6).m_count, 3);
}

TEST_F(ItemPacketsTest, EquipAnswersPutOnAndReopenTheSpacedRequests) {
  CItemData knife = Item(5, kKnife, 4, 1);
  knife.m_location = 2;
  knife.m_wearState = 1;
  SessionInventory().UpdateInventoryItem(knife, true);
  std::vector<Bytes> sent;
  CItemRequests requests(game, [&sent](const std::vector<uint8_t>& p) { sent.push_back(p); });
  game.PendingRequests().m_lastActionRequestTime.Set(plat::GetTickMs() - 5000);
  knife.m_wearState = 0;
  SessionInventory().UpdateInventoryItem(knife, true);
  requests.Handle(19, 5, 2, 0, 0);
  requests.Handle(19, 5, 2, 0, 0);  // within 2000 ms: refused
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Bytes{0x98, 0x09, 0x05, 0x00, 0x02, 0x00, 0x00, 0x00}));
  clock->Advance(1999);
  requests.Handle(19, 5, 2, 0, 0);
  EXPECT_EQ(sent.size(), 1u);

  MarkChat();
  Feed(Pkt(0x00aa).U16(5).U16(2).U16(0).U8(1).Finish());
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(5));
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 5);
  ASSERT_FALSE(LineTexts().empty());
  EXPECT_EQ(LineTexts()[0], SessionEquipment().GetEquipSlotItem(1).GetItemName() + GetMsgStr(170));
  // The answer reopens the request at once.
  requests.Handle(19, 5, 2, 0, 0);
  EXPECT_EQ(sent.size(), 2u);

  // The newer answers succeed with 0 and fail with 1 (line 1953) or 2 (372).
  AddInventory(6, kShirt, 5, 1);
  MarkChat();
  Feed(Pkt(0x08d0).U16(6).U16(16).U16(0).U8(1).Finish());
  Feed(Pkt(0x0999).U16(6).U32(16).U16(0).U8(2).Finish());
  Feed(Pkt(0x00aa).U16(6).U16(16).U16(0).U8(0).Finish());
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{GetMsgStr(1953), GetMsgStr(372), GetMsgStr(372)}));
  EXPECT_TRUE(SessionInventory().HasInventoryIndex(6));
  Feed(Pkt(0x0999).U16(6).U32(16).U16(3).U8(0).Finish());
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(6));
}

TEST_F(ItemPacketsTest, TakeOffAnswers) {
  CItemData knife = Item(5, kKnife, 4, 1);
  knife.m_wearLocation = 2;
  SessionEquipment().SetEquipSlots(knife);
  game.PendingRequests().m_lastRequest20Time.Set(plat::GetTickMs());
  Feed(Pkt(0x00ac).U16(5).U16(2).U8(0).Finish());  // result 0: only the throttle
  EXPECT_EQ(game.PendingRequests().m_lastRequest20Time, plat::TickStamp::At(plat::GetTickMs() - 2000));
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 5);
  Feed(Pkt(0x00ac).U16(5).U16(0).U8(1).Finish());  // location 0: nothing
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 5);
  Feed(Pkt(0x00ac).U16(5).U16(2).U8(7).Finish());
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 0);
  EXPECT_TRUE(SessionInventory().HasInventoryIndex(5));
}

TEST_F(ItemPacketsTest, IdentifyAndCardResults) {
  AddInventory(5, kShirt, 5, 1, false);
  MarkChat();
  Feed(Pkt(0x0179).U16(5).U8(0).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_identified, 1);
  Feed(Pkt(0x0179).U16(9).U8(0).Finish());  // an index the inventory lacks adds nothing
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(9));
  Feed(Pkt(0x0179).U16(5).U8(1).Finish());
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{GetMsgStr(491), GetMsgStr(491), GetMsgStr(492)}));

  CItemData full = Item(6, kKnife, 4, 1);
  for (int& card : full.m_cards) card = 4001;
  SessionInventory().UpdateInventoryItem(full, true);
  AddInventory(7, kCard, 6, 2);
  Feed(Pkt(0x017d).U16(6).U16(7).U8(0).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(7).m_count, 1);  // consumed although no slot was free
  AddInventory(8, kShirt, 5, 1);
  Feed(Pkt(0x017d).U16(8).U16(7).U8(0).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(8).m_cards[0], kCard);
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(7));
}

TEST_F(ItemPacketsTest, ItemToolListsNameHeldItemsOnly) {
  AddInventory(5, kKnife, 4, 1);
  AddInventory(6, kShirt, 5, 1);
  game.PendingRequests().m_cardComposeIndex = 9;
  Feed(VarPkt(0x017b).U16(5).U16(99).U16(6).Finish());
  ctest::Host* list = StandIn(kWndItemComposition);
  ASSERT_NE(list, nullptr);
  std::vector<int> messages;
  for (const ctest::Msg& m : list->msgs) messages.push_back(m.message);
  EXPECT_EQ(messages, (std::vector<int>{75, 77, 31, 31, 60}));
  EXPECT_EQ(list->msgs[1].a, 9);
  EXPECT_EQ(list->msgs[2].b, 5);
  EXPECT_EQ(list->msgs[3].b, 6);
}

TEST_F(ItemPacketsTest, WornCardSlotsChangeWithinTheirFour) {
  CItemData knife = Item(5, kKnife, 4, 1);
  knife.m_wearLocation = 2;
  SessionEquipment().SetEquipSlots(knife);
  Feed(Pkt(0x0a3f).U16(2).U16(1).U16(4001).U8(1).Finish());
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_cards[1], 4001);
  Feed(Pkt(0x0a3f).U16(2).U16(9).U16(4001).U8(1).Finish());  // no slot 9: unchanged
  Feed(Pkt(0x0a3f).U16(2).U16(1).U16(0).U8(3).Finish());
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_cards[1], 0);
}

TEST_F(ItemPacketsTest, NoticesNameTheirItems) {
  AddInventory(5, kPotion, 0, 10);
  MarkChat();
  Feed(Pkt(0x010a).U16(888).Finish());
  Feed(Pkt(0x02d3).U16(5).Finish());
  Feed(Pkt(0x081c).U16(5).U16(4).U32(1000000000).Finish());
  Feed(Pkt(0x0223).U32(0).U16(kKnife).Finish());
  const auto lines = LineTexts();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(GetMsgStr(143)) + "Unknown Item");
  EXPECT_EQ(lines[2], FormatTableText(GetMsgStr(1746), {"Red Potion", "4", "4000000000"}));
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 6);
}

TEST_F(ItemPacketsTest, ShortPacketsAreDropped) {
  AddInventory(5, kPotion, 0, 10);
  for (const PacketRoute<CItemPackets>& route : CItemPackets::Routes()) {
    const uint16_t id = route.id;
    const Bytes two = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    Feed(two);
  }
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 10);
}

}  // namespace
}  // namespace wtest
