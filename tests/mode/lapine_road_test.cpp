// The lapine synthesis box end to end over a real connection to the scripted
// map server and the real window manager, with the box tables of the default
// data loaded as the session loads them: the server opens the box for the
// default table's box item, two inventory stacks go in by double click, make
// sends both entries, the server's success closes the box and the box tells
// the server once that it closed.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/lua_bridge.h"
#include "item_road_fixture.h"
#include "items/items_fixture.h"
#include "mode/packets/lapine_packets.h"
#include "session/session_scripts.h"
#include "support/fake_servers.h"
#include "tools/lapine_data_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/window_ids.h"
#include "windows/items/lapine_box_wnd.h"
#include "windows/windows_host.h"

namespace wtest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;

constexpr int kStackA = 4, kStackB = 5;

class LapineRoad : public ItemRoadTest {
 protected:
  void SetUp() override {
    ItemRoadTest::SetUp();
    RegisterStandIns({kWndItemInfo});
    // The windows' own road to the server: straight into the connection.
    UIWindowsHost host = GetUIWindowsHost();
    host.sendPacket = nullptr;
    SetUIWindowsHost(host);
    std::string error;
    ASSERT_TRUE(tools::WriteLapineDefaultData(dir.File("data"), &error)) << error;
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
    // As the session's start-up loads the game's tables.
    ASSERT_TRUE(SessionScripts().m_luaBridge->LoadScript("Lua Files\\datainfo\\LapineDdukDDakBox", true, false, false));
  }
  void Route(const uint8_t* packet, uint16_t length) override { RoutePacket(lapine, packet, length); }
  std::vector<Bytes> ReceivedOf(uint16_t id) const {
    std::vector<Bytes> out;
    for (const auto& p : map.ReceivedOf(id)) out.push_back(p.bytes);
    return out;
  }

  CLapinePackets lapine;
};

TEST_F(LapineRoad, TwoStacksMadeIntoTheDefaultBox) {
  AddInventory(kStackA, tools::kLapineIngredientA, 3, 5);
  AddInventory(kStackB, tools::kLapineIngredientB, 0, 1);

  map.Push(Pkt(0x0A4E).U16(tools::kLapineSynthesisBoxId).Finish());
  ASSERT_TRUE(PumpUntil([this] { return IsOpen(kWndItemSynthesis); }));
  auto* box = dynamic_cast<UILapineBoxWnd*>(mgr->GetWindow(kWndItemSynthesis));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_needCount, tools::kLapineSynthesisNeed);
  EXPECT_EQ(box->m_requirement, tools::kLapineSynthesisText);

  for (const int index : {kStackA, kStackB}) {
    UILapineRow* row = box->m_list->FindRow(index);
    ASSERT_NE(row, nullptr) << index;
    DoubleClickAt(row, 20, 15);
  }
  Frame(0, 0);
  ASSERT_FALSE(box->m_actionButton->m_disabled);
  ClickOn(box->m_actionButton);
  ASSERT_TRUE(PumpUntil([this] { return !ReceivedOf(0x0A4F).empty(); }));
  const uint16_t id = tools::kLapineSynthesisBoxId;
  EXPECT_EQ(
      ReceivedOf(0x0A4F),
      (std::vector<Bytes>{{0x4F, 0x0A, 14, 0, static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8), kStackA,
                           0, tools::kLapineIngredientACount, 0, kStackB, 0, tools::kLapineIngredientBCount, 0}}));

  map.Push(Pkt(0x0A50).U16(0).Finish());
  ASSERT_TRUE(PumpUntil([this] { return !IsOpen(kWndItemSynthesis); }));
  Frame(0, 0);  // the closed window goes
  ASSERT_TRUE(PumpUntil([this] { return !ReceivedOf(0x0A70).empty(); }));
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  PumpUntil([settled] { return std::chrono::steady_clock::now() > settled; });  // nothing more arrives
  EXPECT_EQ(ReceivedOf(0x0A70), (std::vector<Bytes>{{0x70, 0x0A}}));
}

}  // namespace
}  // namespace wtest
