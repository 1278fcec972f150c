// The equipment-list, item gain and loss, refine and value packets: the
// equipment lists in every form put worn records into the worn (or high)
// slots and the rest into the inventory, the egg of the pet that is out is
// found; items gained are added or replaced with their notices and failures,
// items removed and deleted leave with an exchange ended; the refine result
// and the experience and money values reach the session and the windows.
#include "mode/packets/equip_list_packets.h"

#include <gtest/gtest.h>

#include "item_family_fixture.h"
#include "mode/packets/equip_swap_packets.h"
#include "mode/packets/map_packet_helpers.h"
#include "session/char_status.h"
#include "session/item_data.h"
#include "session/login_records.h"
#include "session/session_companions.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "session/session_trade.h"
#include "ui/controls/bar_graph.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "windows/status/basic_info_wnd.h"
#include "world/mode_drag.h"
#include "world/mode_map_state.h"
#include "world/mode_requests.h"
#include "world/mode_social.h"

namespace itemfam {
namespace {

constexpr int kCostumeLocation = 1024;  // a high location: slot 8 of its array
constexpr int kCostumeSlot = 8;

// An E6 record: index, id, type, equippable and worn locations, flags.
Bytes E6(int index, int id, int type, uint32_t location, uint32_t worn, uint8_t flags = 1) {
  return Body(Pkt(0)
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
                  .U8(flags)
                  .Finish());
}

// A record of the form's size with index, id, type 4 and the worn location
// where the form keeps it (identified).
Bytes EquipRecord(uint16_t listId, size_t size, int index, int id, uint32_t worn) {
  PacketWriter w = Pkt(0).U16(index).U16(id).U8(4);
  switch (listId) {
    case 0x00a4:
    case 0x0295:
    case 0x02d0:
      w.U8(1).U16(2).U16(worn).Zeros(size - 10);
      break;
    case 0x0901:
      w.U16(2).U16(worn).Zeros(size - 10).U8(1);
      break;
    default:  // 0x0992, 0x0a0d
      w.U32(2).U32(worn).Zeros(size - 14).U8(1);
      break;
  }
  return Body(w.Finish());
}

// An item-gained packet of the newest form.
Bytes Gained(int index, int amount, int id, int type, int result, uint32_t location = 0) {
  return Pkt(0x0a37)
      .U16(index)
      .U16(amount)
      .U16(id)
      .U8(1)
      .U8(0)
      .U8(0)
      .Zeros(8)
      .U32(location)
      .U8(type)
      .U8(result)
      .U32(0)
      .U16(0)
      .Zeros(25)
      .U8(0)
      .U16(0)
      .Finish();
}

using EquipListPackets = ItemFamilyTest;

TEST_F(EquipListPackets, EveryFormPutsWornRecordsInTheSlotsAndTheRestInTheInventory) {
  const struct {
    uint16_t id;
    size_t size;
    bool high;
  } kForms[] = {{0x00a4, 20, false}, {0x0295, 24, false}, {0x02d0, 28, true},
                {0x0901, 27, true},  {0x0992, 31, true},  {0x0a0d, 57, true}};
  for (const auto& f : kForms) {
    SCOPED_TRACE(f.id);
    SessionInventory().ClearInventory();
    AddInventory(3, wtest::kShirt, 5, 1);   // old equipment: replaced
    AddInventory(4, wtest::kPotion, 0, 6);  // a normal item: kept
    SessionEquipment().ClearEquipSlots();
    SessionEquipment().ClearHighEquipSlots();
    Feed<CEquipListPackets>(VarPkt(f.id)
                                .Bytes(EquipRecord(f.id, f.size, 9, wtest::kKnife, 2))
                                .Bytes(EquipRecord(f.id, f.size, 10, wtest::kShirt, 0))
                                .Bytes(EquipRecord(f.id, f.size, 11, wtest::kShirt, kCostumeLocation))
                                .Finish());
    EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 9);
    EXPECT_FALSE(SessionInventory().HasInventoryIndex(9));
    EXPECT_FALSE(SessionInventory().HasInventoryIndex(3));
    EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(4).m_count, 6);
    EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(10).m_count, 1);
    EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(10).m_identified, 1);
    // A high location goes to the high slots where the form has them.
    EXPECT_EQ(SessionEquipment().GetHighEquipSlotItem(kCostumeSlot).m_index, f.high ? 11 : 0);
    EXPECT_EQ(SessionEquipment().GetEquipSlotItem(kCostumeSlot).m_index, f.high ? 0 : 11);
  }
}

TEST_F(EquipListPackets, AListOfWornRecordsLeavesNoEquipmentInTheInventory) {
  AddInventory(3, wtest::kShirt, 5, 1);
  Feed<CEquipListPackets>(
      VarPkt(0x0a0d).Bytes(E6(9, wtest::kKnife, 4, 2, 2)).Bytes(E6(12, wtest::kShirt, 5, 16, 16)).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryCount(), 0);
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 9);
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(4).m_index, 12);

  // A length field past the bytes changes nothing.
  Bytes bad = VarPkt(0x0a0d).Bytes(E6(14, wtest::kShirt, 5, 16, 0)).Finish();
  bad[2] = static_cast<uint8_t>(bad.size() + 1);
  Feed<CEquipListPackets>(bad);
  EXPECT_EQ(SessionEquipment().GetEquipSlotItem(1).m_index, 9);
  EXPECT_EQ(SessionInventory().GetInventoryCount(), 0);
}

TEST_F(EquipListPackets, TheDamagedEggIsThePetOutAndItsDeletionResetsThePetClass) {
  SessionCharacterData().petAutoFeed = 0;
  SessionCompanions().PetClass() = 1002;
  Feed<CEquipListPackets>(VarPkt(0x0a0d)
                              .Bytes(E6(20, wtest::kEgg, 7, 0, 0, 0x1))        // an egg in the bag
                              .Bytes(E6(21, wtest::kEgg, 7, 0, 0, 0x1 | 0x2))  // the pet that is out
                              .Finish());
  EXPECT_EQ(SessionCompanions().PetItemIndex(), 21);
  Feed<CEquipListPackets>(Pkt(0x07fa).U16(0).U16(20).U16(1).Finish());
  EXPECT_EQ(SessionCompanions().PetClass(), 1002);
  Feed<CEquipListPackets>(Pkt(0x07fa).U16(0).U16(21).U16(1).Finish());
  EXPECT_EQ(SessionCompanions().PetClass(), -1);
  EXPECT_EQ(SessionCompanions().PetItemIndex(), -1);
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(21));
  // An egg index the inventory does not hold still names the pet's item.
  SessionCompanions().PetClass() = 1002;
  SessionCompanions().PetItemIndex() = 40;
  Feed<CEquipListPackets>(Pkt(0x07fa).U16(0).U16(40).U16(1).Finish());
  EXPECT_EQ(SessionCompanions().PetClass(), -1);
  EXPECT_EQ(SessionCompanions().PetItemIndex(), -1);
}

TEST_F(EquipListPackets, AnItemGainedIsAddedAndTold) {
  AddInventory(5, wtest::kPotion, 0, 3);
  ctest::Host* icons = Open(kWndMenuIcon);
  game.MapState().m_item607Value = 4;
  Feed<CEquipListPackets>(Gained(5, 2, wtest::kPotion, 0, 0));
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 5);
  const auto lines = ChatSinceMark();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "153:Red Potion,2");
  EXPECT_EQ(lines[0].colour, kChatCyan);
  EXPECT_EQ(lines[0].kind, 5);
  ctest::Host* notice = StandIn(kWndItemObtain);
  ASSERT_NE(notice, nullptr);
  ASSERT_EQ(notice->msgs.size(), 3u);
  EXPECT_EQ(notice->msgs[0].message, kMsgObtainIdentified);
  EXPECT_EQ(notice->msgs[1].message, kMsgObtainAmount);
  EXPECT_EQ(notice->msgs[1].b, 2);
  EXPECT_EQ(notice->msgs[2].message, kMsgObtainRecord);
  EXPECT_EQ(Got(icons), (std::vector<std::vector<intptr_t>>{{kMsgButtonClick, kCtrlMenuIconMark, kCtrlMenuIconItem}}));
  EXPECT_EQ(game.MapState().m_item607Value, 4);

  // Ammunition is ready in its own location; item 607 clears the game mode's value.
  Feed<CEquipListPackets>(Gained(6, 30, wtest::kArrow, 10, 0));
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(6).m_wearLocation, 0x8000);
  Feed<CEquipListPackets>(Gained(7, 1, 607, 0, 0));
  EXPECT_EQ(game.MapState().m_item607Value, 0);

  // No units gained is added and told all the same.
  MarkChat();
  Feed<CEquipListPackets>(Gained(8, 0, wtest::kApple, 0, 0));
  EXPECT_TRUE(SessionInventory().HasInventoryIndex(8));
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(8).m_count, 0);
  const auto none = ChatSinceMark();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].text, "153:Apple,0");
}

TEST_F(EquipListPackets, AReplacedItemShowsTheDifferenceAndEndsTheExchange) {
  AddInventory(5, wtest::kPotion, 0, 5);
  game.Social().m_bTradeOpen = 1;
  Feed<CEquipListPackets>(Gained(5, 7, wtest::kPotion, 0, 3, 0x22));
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 7);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_location, 0);  // a potion is never worn
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"153:Red Potion,2", kChatCyan}}));
  EXPECT_EQ(game.Social().m_bTradeOpen, 0);
}

TEST_F(EquipListPackets, FailedGainsShowTheLinesTheirVersionHas) {
  const struct {
    Bytes packet;
    std::vector<std::pair<std::string, uint32_t>> lines;
  } kCases[] = {
      {Pkt(0x00a0).U16(5).U16(1).U16(501).Zeros(11).U16(0).U8(0).U8(7).Finish(), {}},
      {Pkt(0x00a0).U16(5).U16(1).U16(501).Zeros(11).U16(0).U8(0).U8(6).Finish(), {{"53:%s,%s", kChatRed}}},
      {Pkt(0x02d4).U16(5).U16(1).U16(501).Zeros(11).U16(0).U8(0).U8(7).U32(0).U16(0).Finish(),
       {{"1418:%s,%s", kChatRed}}},
      {Pkt(0x0990).U16(5).U16(1).U16(501).Zeros(11).U32(0).U8(0).U8(8).U32(0).U16(0).Finish(),
       {{"3022:%s,%s", kChatRed}}},
      {Pkt(0x0a0c).U16(5).U16(1).U16(501).Zeros(11).U32(0).U8(0).U8(8).U32(0).U16(0).Zeros(25).Finish(), {}},
      {Gained(5, 1, 501, 0, 4), {{"220:%s,%s", kChatRed}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.packet[0]);
    Feed<CEquipListPackets>(c.packet);
    EXPECT_EQ(Lines(), c.lines);
  }
  EXPECT_EQ(SessionInventory().GetInventoryCount(), 0);
}

TEST_F(EquipListPackets, ItemsRemovedAndDeletedLeaveAndEndTheExchange) {
  AddInventory(5, wtest::kPotion, 0, 5);
  game.Social().m_bTradeOpen = 1;
  game.PendingRequests().m_bItemUse2Pending = 1;
  Feed<CEquipListPackets>(Pkt(0x00af).U16(5).U16(2).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 3);
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"1609:Red Potion,2", kChatCyan}}));
  EXPECT_EQ(game.Social().m_bTradeOpen, 0);
  EXPECT_EQ(game.PendingRequests().m_bItemUse2Pending, 0);

  // An index not held takes nothing and says nothing; a negative amount says
  // nothing and is taken as it comes: the units come back.
  Feed<CEquipListPackets>(Pkt(0x00af).U16(8).U16(2).Finish());
  Feed<CEquipListPackets>(Pkt(0x00af).U16(5).U16(0xFFFE).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 5);
  EXPECT_TRUE(Lines().empty());
  Feed<CEquipListPackets>(Pkt(0x07fa).U16(1).U16(5).U16(0xFFFE).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(5).m_count, 7);

  // Deleted while a mail is being written: the mail's items go back first.
  Open(kWndMailCompose);
  game.Drag().m_bItemMoveReady = 0;
  Feed<CEquipListPackets>(Pkt(0x07fa).U16(1).U16(5).U16(7).Finish());
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(5));
  EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{"2734:%s,%s", kChatLightYellow}}));
  EXPECT_EQ(game.Codes(), std::vector<int>{kReqMailCancel});
  EXPECT_FALSE(IsOpen(kWndMailCompose));
  EXPECT_EQ(game.Drag().m_bItemMoveReady, 1);
}

TEST_F(EquipListPackets, TheRefineResultGoesToTheRefiningWindowOrTheChat) {
  CItemData knife = Item(9, wtest::kKnife, 4, 1);
  SessionInventory().UpdateInventoryItem(knife, true);
  Open(kWndRefining);
  Feed<CEquipListPackets>(Pkt(0x0188).U16(1).U16(9).U16(6).Finish());
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(9).m_refine, 6);
  EXPECT_EQ(hookLog, std::vector<std::string>{"refine 2,4"});
  EXPECT_TRUE(Lines().empty());

  mgr->DeleteWindow(kWndRefining);
  for (const auto& [result, line] : {std::pair{0, "498:%s,%s"}, std::pair{2, "1537:%s,%s"}}) {
    Feed<CEquipListPackets>(Pkt(0x0188).U16(result).U16(9).U16(7).Finish());
    EXPECT_EQ(Lines(), (std::vector<std::pair<std::string, uint32_t>>{{line, kChatCyan}}));
  }
  // An index not held: no record appears.
  Feed<CEquipListPackets>(Pkt(0x0188).U16(3).U16(40).U16(7).Finish());
  EXPECT_FALSE(SessionInventory().HasInventoryIndex(40));
}

TEST_F(EquipListPackets, ExperienceAndMoneyValuesReachTheSessionAndTheBars) {
  auto* basic = Make<UIBasicInfoWnd>(kWndBasicInfo);
  ASSERT_NE(basic, nullptr);
  ASSERT_NE(basic->m_baseExpBar, nullptr);
  CCharStatus& s = SessionStatus().m_charStatus;
  Feed<CEquipListPackets>(Pkt(0x0acb).U16(22).U64(9000000000ull).Finish());
  Feed<CEquipListPackets>(Pkt(0x0acb).U16(1).U64(5000000000ull).Finish());
  EXPECT_EQ(s.baseExp, 5000000000);
  EXPECT_EQ(basic->m_baseExpBar->m_current, 5000000000);
  EXPECT_EQ(basic->m_baseExpBar->m_maximum, 9000000000);
  Feed<CEquipListPackets>(Pkt(0x00b1).U16(23).I32(-1).Finish());  // widened with its sign
  EXPECT_EQ(s.jobExpNext, -1);

  game.Social().m_bTradeOpen = 1;
  Feed<CEquipListPackets>(Pkt(0x0acb).U16(20).U64(0x100000064ull).Finish());  // the low 32 bits
  EXPECT_EQ(s.zizu, 100);
  EXPECT_EQ(game.Social().m_bTradeOpen, 0);
  Feed<CEquipListPackets>(Pkt(0x00b1).U16(7).I32(55).Finish());
  EXPECT_EQ(s.zizu, 100);
}

TEST_F(EquipListPackets, AnotherCharactersEquipmentInTheNewestFormFillsTheViewedSlots) {
  RegisterStandIns({kWndViewEquip});
  const Bytes packet = VarPkt(kPacketViewedEquipE6)
                           .Fixed("Ottilie", 24)
                           .U16(4008)
                           .Zeros(14)
                           .U8(1)
                           .Bytes(E6(9, wtest::kKnife, 4, 2, 2))
                           .Bytes(E6(10, wtest::kShirt, 5, 16, 0))  // not worn: not kept
                           .Bytes(E6(11, wtest::kShirt, 5, kCostumeLocation, kCostumeLocation))
                           .Finish();
  CEquipSwapPackets family;
  ASSERT_TRUE(RoutePacket(family, packet.data(), packet.size()));
  EXPECT_EQ(SessionEquipment().GetViewedEquipSlotItem(1).m_index, 9);
  EXPECT_EQ(SessionEquipment().GetViewedHighEquipSlotItem(kCostumeSlot).m_index, 11);
  EXPECT_EQ(SessionCharacterData().viewedLook.name, "Ottilie");
  EXPECT_EQ(SessionCharacterData().viewedLook.job, 4008);
  EXPECT_TRUE(IsOpen(kWndViewEquip));
  ASSERT_TRUE(RoutePacket(family, packet.data(), packet.size()));
  EXPECT_FALSE(IsOpen(kWndViewEquip));  // a second answer while it is open closes it
}

}  // namespace
}  // namespace itemfam
