// Refining end to end over a real connection to the scripted map server and
// the real window manager: the server opens the refining window, a sword is
// dragged in from the inventory, the server offers two materials, the second
// is chosen and refined, and the server's result shows in the window and, once
// the animation is over, in the inventory. Whole packets go to the handlers as
// the game mode's packet table sends them; the window's own packets go to the
// connection.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

#include "item_road_fixture.h"
#include "items/items_fixture.h"
#include "mode/game_mode_hosts.h"
#include "mode/packets/core_packets.h"
#include "mode/packets/equip_list_packets.h"
#include "mode/packets/item_packets.h"
#include "mode/packets/lapine_packets.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "session/session_inventory.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/window_ids.h"
#include "windows/items/item_wnd.h"
#include "windows/items/refining_wnd.h"
#include "windows/windows_host.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::ScriptedServer;
using testsupport::ServerKind;
using testsupport::VarPkt;

constexpr int kSwordIndex = 3;
constexpr int kOre = kJellopy;
constexpr int kCoal = kApple;

class RefiningRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    RegisterStandIns({kWndItemInfo});
    UIWindowsHost host = GetUIWindowsHost();
    host.sendPacket = [](const std::vector<uint8_t>& packet) {
      Bytes copy = packet;  // the id is scrambled in place
      CTolvConnection::GetInstance()->SendPacket(static_cast<int>(copy.size()), copy.data());
    };
    SetUIWindowsHost(host);
    ItemWindowHooks hooks = GetItemWindowHooks();
    hooks.showRefiningResult = ShowRefiningResult;
    SetItemWindowHooks(hooks);
  }
  void TearDown() override {
    SetItemWindowHooks({});
    ItemRoadTest::TearDown();
  }
  void Route(const uint8_t* packet, uint16_t length) override {
    if (!RoutePacket(core, packet, length) && !RoutePacket(lapine, packet, length) &&
        !RoutePacket(items, packet, length))
      RoutePacket(equips, packet, length);
  }
  // The packets the server received whose id is the given one.
  std::vector<Bytes> ReceivedOf(uint16_t id) const {
    std::vector<Bytes> out;
    for (const auto& p : map.ReceivedOf(id)) out.push_back(p.bytes);
    return out;
  }

  CCorePackets core{game};
  CLapinePackets lapine;
  CItemPackets items{game};
  CEquipListPackets equips{game};
};

TEST_F(RefiningRoad, SwordRefinedWithTheSecondMaterial) {
  mgr->SetScreenSize(1024, 768);
  SessionStatus().m_charStatus.zizu = 5000;
  AddInventory(kSwordIndex, kKnife, 4, 1);
  AddInventory(8, kOre, 3, 2);
  AddInventory(9, kCoal, 0, 2);

  map.Push(Pkt(0x0AA0).Finish());
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndRefining); }));
  auto* refining = dynamic_cast<UIRefiningWnd*>(mgr->GetWindow(kWndRefining));
  auto* inventory = dynamic_cast<UIItemWnd*>(mgr->GetWindow(kWndItem));
  ASSERT_NE(refining, nullptr);
  ASSERT_NE(inventory, nullptr);

  // The sword is the inventory's first equipment item.
  ChooseTab(inventory, 1);
  DragBetween(inventory, CellX(0), CellY(0), refining, 130, 220);
  ASSERT_TRUE(PumpUntil([this] { return !ReceivedOf(0x0AA1).empty(); }));
  EXPECT_EQ(ReceivedOf(0x0AA1).front(), (Bytes{0xA1, 0x0A, kSwordIndex, 0}));

  map.Push(VarPkt(0x0AA2).U16(kSwordIndex).U8(0).U16(kOre).U8(90).U32(100).U16(kCoal).U8(60).U32(300).Finish());
  ASSERT_TRUE(PumpUntil([refining] { return refining->m_materials.size() == 2; }));
  const auto [sx, sy] = ScreenOf(refining, 10 + 49 + 20, 80);
  Click(sx, sy);
  ASSERT_EQ(refining->m_selected, 1);
  Frame(0, 0);  // the refine button comes alive with the choice
  ASSERT_FALSE(refining->m_refineButton->m_disabled);
  ClickOn(refining->m_refineButton);
  ASSERT_TRUE(PumpUntil([this] { return !ReceivedOf(0x0AA3).empty(); }));
  EXPECT_EQ(ReceivedOf(0x0AA3), (std::vector<Bytes>{{0xA3, 0x0A, kSwordIndex, 0, kCoal & 0xFF, kCoal >> 8, 0}}));

  map.Push(Pkt(0x0188).U16(0).U16(kSwordIndex).U16(7).Finish());
  ASSERT_TRUE(PumpUntil([refining] { return refining->m_refiningState == 2; }));
  for (int i = 0; i < 40 && refining->m_refiningState == 2; ++i) {
    clock->Advance(101);
    Frame(0, 0);
  }
  EXPECT_EQ(refining->m_refiningState, 3);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(kSwordIndex).m_refine, 7);
  // The inventory names the sword with its new level.
  const auto [ix, iy] = ScreenOf(inventory, CellX(0), CellY(0));
  for (int i = 0; i < 3; ++i) {
    clock->Advance(600);
    Frame(ix, iy);
  }
  EXPECT_NE(BalloonText().find("+7"), std::string::npos) << BalloonText();
  EXPECT_EQ(ReceivedOf(0x0AA3).size(), 1u);
}

}  // namespace
}  // namespace wtest
