// Equipment that is not the player's worn set, against the scripted map
// server: the viewed-equipment packets of three record forms, the swap-set
// packets (each packet the server sends is received through the game
// connection and handed to its handler here, and once through the game
// mode's own packet loop), and the swap requests 301 to 304 as the server
// receives them, with their refusals and the 10-second wait on the manual
// clock.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "mode/packets/equip_swap_packets.h"
#include "mode/packets/item_records.h"
#include "mode/requests/equip_swap_requests.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session_equipment.h"
#include "session/session_instance.h"
#include "session/session_inventory.h"
#include "support/fake_servers.h"
#include "support/ui_fakes.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/mode_entry_state.h"
#include "world/mode_requests.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr uint16_t kPutItem = 0x0A97, kTakeItem = 0x0A99, kWholeSet = 0x0A9C, kOneItem = 0x0ACE;

CItemData Item(int index, int location, int type = 4) {
  CItemData item;
  item.m_index = index;
  item.m_count = 1;
  item.m_type = type;
  item.m_itemId = "2301";
  item.m_location = location;
  item.m_identified = 1;
  return item;
}

// An equipment record in one of the three forms.
struct EquipFields {
  int16_t index = 0;
  uint16_t itemId = 2301;
  uint8_t type = 4;
  uint32_t locations = 0, worn = 0;
  uint8_t refine = 0;
  uint16_t cards[4] = {};
  uint32_t expiry = 0;
  uint16_t bind = 0, view = 0;
  bool identified = true, damaged = false, tab = false;
};

Bytes Record(ItemRecordForm form, const EquipFields& f) {
  PacketWriter w(0);  // the two id bytes are cut off below
  w.U16(static_cast<uint16_t>(f.index)).U16(f.itemId).U8(f.type);
  const uint8_t flags = (f.identified ? 1 : 0) | (f.damaged ? 2 : 0) | (f.tab ? 4 : 0);
  switch (form) {
    case ItemRecordForm::E3:
      w.U8(f.identified).U16(f.locations).U16(f.worn).U8(f.damaged).U8(f.refine);
      break;
    case ItemRecordForm::E4:
      w.U16(f.locations).U16(f.worn).U8(f.refine);
      break;
    case ItemRecordForm::E5:
      w.U32(f.locations).U32(f.worn).U8(f.refine);
      break;
    default:
      break;  // the normal-item forms are not equipment records
  }
  for (uint16_t card : f.cards) w.U16(card);
  w.U32(f.expiry).U16(f.bind).U16(f.view);
  if (form != ItemRecordForm::E3) w.U8(flags);
  Bytes bytes = w.Finish();
  return Bytes(bytes.begin() + 2, bytes.end());
}

Bytes ViewedPacket(uint16_t id, ItemRecordForm form, const std::vector<EquipFields>& records) {
  PacketWriter w = VarPkt(id);
  w.Fixed("Valka", 24).U16(4010).U16(7).U16(1).U16(2).U16(3).U16(4).U16(6).U16(5).U8(1);
  for (const EquipFields& f : records) w.Bytes(Record(form, f));
  return w.Finish();
}

// A stand-in for the windows the handlers open and test (the equipment view, the trade window).
class StandIn : public UIWindow {};

class EquipSwapTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    for (int id : {kWndViewEquip, kWndTrade}) {
      UIWindowClass cls;
      cls.construct = [] { return std::make_unique<StandIn>(); };
      cls.width = cls.height = 10;
      UIWindowMgr::GetInstance()->RegisterWindowClass(id, std::move(cls));
    }
    SetGameModeState(&m_mode);
    for (uint16_t id : {kPutItem, kTakeItem, kWholeSet, kOneItem}) m_map.Ignore(id);
    ConnectMap();
  }
  void TearDown() override {
    DisconnectMap();
    SetGameModeState(nullptr);
    UIWindowMgr::DestroyInstance();
    DestroySession();
  }
  // The server sends the packet; the client receives it whole and its
  // handler takes it.
  void Deliver(const Bytes& packet) {
    const std::vector<uint8_t> bytes = Receive(packet);
    ASSERT_EQ(bytes.size(), packet.size());
    EXPECT_TRUE(RoutePacket(m_swap, bytes.data(), bytes.size()));
  }
  // What the server has received of the id once the client's queue is out.
  std::vector<testsupport::PeerPacket> Sent(uint16_t id, size_t atLeast = 0) {
    Until([&] { return m_map.ReceivedOf(id).size() >= atLeast; });
    Until([] { return false; }, 30);  // a moment for anything else on its way
    return m_map.ReceivedOf(id);
  }
  void Request(int code, intptr_t a = 0, intptr_t b = 0) {
    int answer = -1;
    CEquipSwapRequests requests;
    EXPECT_TRUE(RouteRequest(requests, RequestArgs{code, a, b}, &answer));
    EXPECT_EQ(answer, 0);
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  const UIPendingChatLine& LastChat() const { return UIWindowMgr::GetInstance()->GetPendingChatLines().back(); }

  plat::ScopedManualClock m_clock{0xFFFFF000u};  // wraps during the tests
  CGameModeState m_mode;
  CEquipSwapPackets m_swap;
};

TEST(EquipRecords, EachFormFillsTheRecordFields) {
  EquipFields f;
  f.index = -3;
  f.itemId = 5123;
  f.type = 5;
  f.locations = 0x10000;
  f.worn = 0x10000;
  f.refine = 7;
  f.cards[0] = 4001;
  f.cards[3] = 4002;
  f.expiry = 123456;
  f.bind = 2;
  f.view = 77;
  f.damaged = true;
  f.tab = true;
  for (ItemRecordForm form : {ItemRecordForm::E3, ItemRecordForm::E4, ItemRecordForm::E5}) {
    EquipFields g = f;
    if (form != ItemRecordForm::E5) g.locations = g.worn = 0x1234;  // two bytes in the older forms
    const Bytes bytes = Record(form, g);
    ASSERT_EQ(bytes.size(), ItemRecordSize(form));
    CItemData item;
    item.m_name = "stale";
    ASSERT_TRUE(ReadItemRecord(form, bytes.data(), bytes.size(), &item));
    EXPECT_EQ(item.m_index, -3);
    EXPECT_EQ(item.m_itemId, "5123");
    EXPECT_EQ(item.m_type, 5);
    EXPECT_EQ(item.m_location, static_cast<int>(g.locations));
    EXPECT_EQ(item.m_wearLocation, static_cast<int>(g.worn));
    EXPECT_EQ(item.m_count, 1);
    EXPECT_EQ(item.m_refine, 7);
    EXPECT_EQ(item.m_cards[0], 4001);
    EXPECT_EQ(item.m_cards[3], 4002);
    EXPECT_EQ(item.m_listValue, 123456);  // expiry
    EXPECT_EQ(item.m_wearState, 2);       // bind state
    EXPECT_EQ(item.m_listWord, 77);       // view number
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.m_damaged, 1);
    EXPECT_EQ(item.m_inExtraTab, form == ItemRecordForm::E3 ? 0 : 1);
    EXPECT_TRUE(item.m_name.empty());  // built on a cleared record
    EXPECT_FALSE(ReadItemRecord(form, bytes.data(), bytes.size() - 1, &item));
  }
}

TEST_F(EquipSwapTest, ViewedEquipmentFillsTheViewedSlotsAndTogglesTheView) {
  EquipFields top;
  top.index = 4;
  top.locations = top.worn = 256;
  top.view = 11;
  EquipFields costume = top;
  costume.index = 5;
  costume.locations = costume.worn = 1024;
  EquipFields notWorn = top;
  notWorn.index = 6;
  notWorn.worn = 0;
  CSessionEquipment& s = SessionEquipment();
  CItemData earlier = Item(99, 2);
  earlier.m_wearLocation = 2;
  s.SetViewedEquipSlots(earlier);  // an earlier view's record goes
  Deliver(ViewedPacket(kPacketViewedEquipE5, ItemRecordForm::E5, {top, costume, notWorn}));
  EXPECT_EQ(s.GetViewedEquipSlotItem(8).m_index, 4);
  EXPECT_EQ(s.GetViewedEquipSlotItem(8).m_listWord, 11);
  EXPECT_EQ(s.GetViewedHighEquipSlotItem(8).m_index, 5);
  EXPECT_EQ(s.GetViewedEquipSlotItem(1).m_index, 0);
  for (int slot = 0; slot <= 9; ++slot) EXPECT_NE(s.GetViewedEquipSlotItem(slot).m_index, 6);
  const CViewedLook& look = SessionCharacterData().viewedLook;
  EXPECT_EQ(look.name, "Valka");
  EXPECT_EQ(look.job, 4010);
  EXPECT_EQ(look.head, 7);
  EXPECT_EQ(look.values[3], 4);
  EXPECT_EQ(look.look6, 6);
  EXPECT_EQ(look.look7, 5);
  EXPECT_EQ(look.sex, 1);
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndViewEquip), nullptr);

  // While the view is open the next packet closes it, but still refills the slots.
  top.index = 8;
  Deliver(ViewedPacket(kPacketViewedEquipE3, ItemRecordForm::E3, {top}));
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetWindow(kWndViewEquip), nullptr);
  EXPECT_EQ(s.GetViewedEquipSlotItem(8).m_index, 8);
  EXPECT_EQ(s.GetViewedHighEquipSlotItem(8).m_index, 0);
  Deliver(ViewedPacket(kPacketViewedEquipE4, ItemRecordForm::E4, {costume}));
  EXPECT_NE(UIWindowMgr::GetInstance()->GetWindow(kWndViewEquip), nullptr);
  EXPECT_EQ(s.GetViewedHighEquipSlotItem(8).m_index, 5);
}

TEST_F(EquipSwapTest, ViewedEquipmentThatDoesNotFitItsLengthChangesNothing) {
  EquipFields top;
  top.index = 4;
  top.locations = top.worn = 256;
  CSessionEquipment& s = SessionEquipment();
  CItemData earlier = Item(99, 2);
  earlier.m_wearLocation = 2;
  s.SetViewedEquipSlots(earlier);
  Bytes packet = ViewedPacket(kPacketViewedEquipE3b, ItemRecordForm::E3, {top});
  // The length field says more bytes than there are, or less than the header.
  for (uint16_t length : {static_cast<uint16_t>(packet.size() + 1), uint16_t{44}}) {
    Bytes bad = packet;
    bad[2] = static_cast<uint8_t>(length);
    bad[3] = static_cast<uint8_t>(length >> 8);
    RoutePacket(m_swap, bad.data(), bad.size());
    EXPECT_EQ(s.GetViewedEquipSlotItem(1).m_index, 99);
  }
  // A trailing part of a record is left out.
  packet.push_back(0xAB);
  packet[2] = static_cast<uint8_t>(packet.size());
  RoutePacket(m_swap, packet.data(), packet.size());
  EXPECT_EQ(s.GetViewedEquipSlotItem(8).m_index, 4);
  const Bytes other = Pkt(0x0A9D).Finish();
  EXPECT_FALSE(RoutePacket(m_swap, other.data(), other.size()));
}

TEST_F(EquipSwapTest, SwapSetListStopsAtAnItemThePlayerNoLongerHas) {
  CSessionEquipment& s = SessionEquipment();
  SessionInventory().AddInventoryItem(Item(10, 256), false);
  SessionInventory().AddInventoryItem(Item(12, 4096), false);
  SessionInventory().AddInventoryItem(Item(13, 0x8000, 10), false);
  s.PutSwapEquipItem(Item(50, 2));  // the set before the list
  Deliver(VarPkt(kPacketSwapEquipList).U16(10).U32(256).U16(13).U32(0x8000).U16(12).U32(4096).Finish());
  EXPECT_EQ(s.GetSwapEquipItem(8).m_index, 10);
  EXPECT_EQ(s.GetSwapEquipItem(8).m_wearLocation, 256);
  EXPECT_EQ(s.GetSwapAmmoIndex(), 13);
  EXPECT_EQ(s.GetSwapEquipExtItem(0).m_index, 12);
  EXPECT_EQ(s.GetSwapEquipItem(1).m_index, 0);

  // The second entry names an index nobody holds: the third is not read.
  Deliver(VarPkt(kPacketSwapEquipList).U16(10).U32(512).U16(77).U32(2).U16(12).U32(4096).Finish());
  EXPECT_EQ(s.GetSwapEquipItem(9).m_index, 10);
  EXPECT_EQ(s.GetSwapEquipItem(8).m_index, 0);
  EXPECT_EQ(s.GetSwapEquipExtItem(0).m_index, 0);

  Deliver(Pkt(kPacketSwapEquipCleared).Finish());
  EXPECT_EQ(s.GetSwapEquipItem(9).m_index, 0);
}

TEST_F(EquipSwapTest, GameModeTablesHandTheSwapPacketsAndRequestsToTheirHandlers) {
  CSessionEquipment& s = SessionEquipment();
  SessionInventory().AddInventoryItem(Item(10, 256), false);
  CGameMode mode;
  auto dispatch = [&](const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(mode.DispatchPacket(bytes.data(), bytes.size()), CGameMode::DispatchResult::kHandled);
  };
  dispatch(VarPkt(kPacketSwapEquipList).U16(10).U32(256).Finish());
  EXPECT_EQ(s.GetSwapEquipItem(8).m_index, 10);
  dispatch(Pkt(kPacketSwapEquipCleared).Finish());
  EXPECT_EQ(s.GetSwapEquipItem(8).m_index, 0);
  for (int code : {kReqSwapPutItem, kReqSwapTakeItem, kReqSwapWholeSet, kReqSwapOneItem})
    EXPECT_NE(CGameMode::GetRequestTable().Find(code), nullptr) << code;
}

TEST_F(EquipSwapTest, TakenOffItemLeavesTheSetWithItsLine) {
  CSessionEquipment& s = SessionEquipment();
  SessionInventory().AddInventoryItem(Item(10, 256), false);
  struct Case {
    int result;
    bool leaves;
    std::vector<std::pair<std::string, uint32_t>> lines;  // text, colour
  };
  const std::string name = SessionInventory().GetInventoryItemByIndex(10).GetItemName();
  const Case cases[] = {
      {0, true, {{name + GetMsgStr(3144), 0xC8FF00u}}},
      {1, true, {{GetMsgStr(3009), 0x0000FFu}}},  // refused, yet taken out
      {2, false, {}},
  };
  for (const Case& c : cases) {
    CItemData inSet = Item(10, 256);
    inSet.m_wearLocation = 256;
    s.PutSwapEquipItem(inSet);
    const size_t before = UIWindowMgr::GetInstance()->GetPendingChatLines().size();
    Deliver(Pkt(kPacketSwapEquipTakenOff).U16(10).U32(256).U16(static_cast<uint32_t>(c.result)).Finish());
    EXPECT_EQ(s.GetSwapEquipItem(8).m_index, c.leaves ? 0 : 10) << c.result;
    const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
    ASSERT_EQ(lines.size() - before, c.lines.size()) << c.result;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(lines[before + i].text, c.lines[i].first);
      EXPECT_EQ(lines[before + i].colour, c.lines[i].second);
    }
    s.ClearSwapEquip();
  }
}

TEST_F(EquipSwapTest, AddedItemJoinsTheSetOfItsLocationOrIsRefusedInRed) {
  CSessionEquipment& s = SessionEquipment();
  SessionInventory().AddInventoryItem(Item(10, 256), false);  // a record without a view number
  GetOrAddItemTableEntry(2301).m_viewId = 17;
  const std::string name = SessionInventory().GetInventoryItemByIndex(10).GetItemName();
  struct Case {
    int result;
    int inSet;  // the index slot 8 holds afterwards
    std::string text;
    uint32_t colour;
  };
  const Case cases[] = {
      {3, 0, GetMsgStr(3009), 0x0000FFu},
      {5, 0, GetMsgStr(3033), 0x0000FFu},
      {0, 10, name + GetMsgStr(3143), 0xC8FF00u},
  };
  for (const Case& c : cases) {
    const size_t before = UIWindowMgr::GetInstance()->GetPendingChatLines().size();
    Deliver(Pkt(kPacketSwapEquipAdded).U16(10).U32(256).U16(static_cast<uint32_t>(c.result)).Finish());
    EXPECT_EQ(s.GetSwapEquipItem(8).m_index, c.inSet) << c.result;
    // The swap window draws the look by the item table's view number.
    if (c.inSet != 0) {
      EXPECT_EQ(s.GetSwapEquipItem(8).m_listWord, 17);
    }
    const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
    ASSERT_EQ(lines.size() - before, 1u) << c.result;
    EXPECT_EQ(lines.back().text, c.text);
    EXPECT_EQ(lines.back().colour, c.colour);
  }
  EXPECT_EQ(s.GetSwapEquipExtItem(8).m_index, 0);  // a base location stays out of the high set
  ClearItemTables();
}

TEST_F(EquipSwapTest, PuttingAndTakingItemsSendOnlyWhatTheServerCanTake) {
  CSessionEquipment& s = SessionEquipment();
  SessionInventory().AddInventoryItem(Item(20, 256), false);
  CItemData unidentified = Item(21, 512);
  unidentified.m_identified = 0;
  SessionInventory().AddInventoryItem(unidentified, false);
  SessionInventory().AddInventoryItem(Item(22, 0x8000, 10), false);  // arrows
  Request(kReqSwapPutItem, 20, 256);
  Request(kReqSwapPutItem, 21, 512);  // unidentified: nothing
  Request(kReqSwapPutItem, 22, 0x8000);
  s.SetSwapAmmoIndex(22);
  Request(kReqSwapPutItem, 22, 0x8000);  // already the set's ammunition: nothing
  std::vector<testsupport::PeerPacket> put = Sent(kPutItem, 2);
  ASSERT_EQ(put.size(), 2u);
  EXPECT_EQ(put[0].bytes, Pkt(kPutItem).U16(20).U32(256).Finish());
  EXPECT_EQ(put[1].bytes, Pkt(kPutItem).U16(22).U32(0x8000).Finish());

  CItemData inSet = Item(20, 256);
  inSet.m_wearLocation = 256;
  s.PutSwapEquipItem(inSet);
  Request(kReqSwapPutItem, 20, 256);  // in the set already: nothing
  Request(kReqSwapTakeItem, 8, 0);
  Request(kReqSwapTakeItem, 9, 0);  // nothing there
  Request(kReqSwapTakeItem, 8, 1);  // the costume set has nothing there
  EXPECT_EQ(Sent(kPutItem).size(), 2u);
  const auto take = Sent(kTakeItem, 1);
  ASSERT_EQ(take.size(), 1u);
  EXPECT_EQ(take[0].bytes, Pkt(kTakeItem).U16(20).Finish());
}

TEST_F(EquipSwapTest, PuttingAnItemInTheSetPacesTheNextEquipRequest) {
  SessionInventory().AddInventoryItem(Item(20, 256), false);
  plat::TickStamp& paced = m_mode.PendingRequests().m_lastActionRequestTime;
  paced.Set(plat::GetTickMs() - 3000);  // the last equip or drop long ago
  Request(kReqSwapPutItem, 20, 256);
  ASSERT_EQ(Sent(kPutItem, 1).size(), 1u);
  // The next equip, drop or swap request waits its 2 s from the put.
  EXPECT_FALSE(paced.PassedMoreThan(plat::GetTickMs(), 2000));
}

TEST_F(EquipSwapTest, RefusalsAreRedLinesAndSendNothing) {
  SessionInventory().AddInventoryItem(Item(20, 256), false);
  CItemData worn = Item(20, 256);
  UIWindowMgr::GetInstance()->MakeWindow(kWndTrade);
  Request(kReqSwapPutItem, 20, 256);
  Request(kReqSwapWholeSet);
  Request(kReqSwapOneItem, reinterpret_cast<intptr_t>(&worn));
  UIWindowMgr::GetInstance()->DeleteWindow(kWndTrade);
  m_mode.EntryState().m_bPlayerDead = 1;
  Request(kReqSwapTakeItem, 8, 0);
  EXPECT_EQ(ChatTexts(),
            (std::vector<std::string>{GetMsgStr(3001), GetMsgStr(3001), GetMsgStr(3001), GetMsgStr(2999)}));
  EXPECT_EQ(LastChat().colour, 0x0000FFu);
  EXPECT_TRUE(Sent(kPutItem).empty());
  EXPECT_TRUE(Sent(kWholeSet).empty());
  EXPECT_TRUE(Sent(kOneItem).empty());
  // Other codes are not the swap requests'.
  CEquipSwapRequests requests;
  EXPECT_FALSE(RouteRequest(requests, RequestArgs{18}));
}

TEST_F(EquipSwapTest, SwapsOfTheSetOrOneItemShareTheTenSecondWait) {
  CItemData worn = Item(20, 256);
  Request(kReqSwapWholeSet);
  ASSERT_EQ(Sent(kWholeSet, 1).size(), 1u);
  // Within the wait: the seconds left, and nothing sent.
  m_clock->Advance(3500);
  Request(kReqSwapWholeSet);
  EXPECT_EQ(LastChat().text, "7" + std::string(GetMsgStr(3230)));
  EXPECT_EQ(LastChat().colour, 0xC8FF00u);
  EXPECT_EQ(LastChat().kind, 6);
  Request(kReqSwapOneItem, reinterpret_cast<intptr_t>(&worn));
  m_clock->Advance(6499);  // 9999 ms: still waiting
  Request(kReqSwapWholeSet);
  EXPECT_EQ(LastChat().text, "1" + std::string(GetMsgStr(3230)));
  EXPECT_EQ(Sent(kWholeSet).size(), 1u);
  EXPECT_TRUE(Sent(kOneItem).empty());
  // At 10 s a single item goes, and it starts the wait again: one time
  // serves both requests.
  m_clock->Advance(1);
  Request(kReqSwapOneItem, reinterpret_cast<intptr_t>(&worn));
  const auto one = Sent(kOneItem, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].bytes, Pkt(kOneItem).U16(20).Finish());
  m_clock->Advance(5000);
  Request(kReqSwapWholeSet);
  EXPECT_EQ(LastChat().text, "5" + std::string(GetMsgStr(3230)));
  EXPECT_EQ(Sent(kWholeSet).size(), 1u);
  m_clock->Advance(5000);
  Request(kReqSwapWholeSet);
  EXPECT_EQ(Sent(kWholeSet, 2).size(), 2u);
  // The second whole-set request starts a new wait.
  Request(kReqSwapWholeSet);
  EXPECT_EQ(Sent(kWholeSet).size(), 2u);
}

}  // namespace
