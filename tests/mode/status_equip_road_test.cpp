// The status and equipment windows end to end on an entered map: the
// scripted map server sends the full status packet and an equipment list;
// the status window made through the window manager shows the server's
// values, a press on the STR arrow sends the raise request byte for byte and
// no second one before the answer; the answer and a new status packet move
// the arrows; the equipment window shows the worn items and a double click
// on one sends the take-off request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_packets_fixture.h"
#include "session/character_numbers.h"
#include "session/session_equipment.h"
#include "support/ui_fakes.h"
#include "ui/controls/bitmap_button.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/equip/equip_wnd.h"
#include "windows/status/status_wnd.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

// The full status packet: free points, the six stats with their costs, and
// the fourteen combat values from offset 16.
Bytes FullStatus(int points, const int (&stats)[6], const int (&costs)[6], const std::vector<int>& combat) {
  auto p = Pkt(0x00bd);
  p.U16(static_cast<uint32_t>(points));
  for (int i = 0; i < 6; ++i) p.U8(static_cast<uint32_t>(stats[i])).U8(static_cast<uint32_t>(costs[i]));
  for (int i = 0; i < 14; ++i) p.U16(static_cast<uint32_t>(i < static_cast<int>(combat.size()) ? combat[i] : 0));
  return p.Finish();
}

// An equipment record: index, id, type, where it may be worn, where it is worn.
Bytes EquipRecord(int index, int id, int type, uint32_t location, uint32_t worn) {
  const Bytes b = Pkt(0)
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
                      .U8(1)
                      .Finish();
  return Bytes(b.begin() + 2, b.end());
}

class StatusEquipRoad : public mapfix::MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    SetUITextEngine(&m_engine);
    Mgr().SetScreenSize(1024, 768);
    RegisterGameWindows(Mgr());
  }
  void TearDown() override {
    Mgr().DeleteAllWindows();
    MapPackets::TearDown();
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  void Frame(int x, int y, bool lDown = false, bool lUp = false) {
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDown = lDown;
    in.lUp = lUp;
    Mgr().OnProcess(in);
    Mgr().Render();
  }
  // The arrow's push as the button gives it (this data folder has no
  // interface pictures, so the buttons have no size to click on).
  static void Press(UIStatusWnd* wnd, int stat) {
    wnd->SendMsg(wnd->m_arrows[stat], kMsgButtonClick, UIStatusWnd::kFirstArrowId + stat);
  }
  std::vector<Bytes> Sent(uint16_t id) {
    ReceivedIds();
    std::vector<Bytes> out;
    for (const auto& p : m_peer->Received())
      if (p.id == id) out.push_back(p.bytes);
    return out;
  }
  bool Drawn(const std::string& text) const {
    for (const auto& call : m_engine.log)
      if (call.text == text) return true;
    return false;
  }
  testsupport::FakeTextEngine m_engine;
};

TEST_F(StatusEquipRoad, StatusRaiseAndTakeOffOverTheConnection) {
  Deliver(FullStatus(3, {9, 8, 7, 6, 5, 4}, {2, 2, 4, 9, 2, 2}, {150, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1500}));
  Deliver(VarPkt(0x0a0d).Bytes(EquipRecord(9, 1201, 4, 2, 2)).Bytes(EquipRecord(10, 2220, 5, 256, 256)).Finish());
  m_mode->ProcessPackets();
  ASSERT_EQ(SessionStatus().Numbers().statusPoints, 3);
  ASSERT_EQ(SessionEquipment().GetEquipSlotItem(8).m_index, 10);

  auto* status = dynamic_cast<UIStatusWnd*>(Mgr().MakeWindow(kWndStatus));
  ASSERT_NE(status, nullptr);
  m_engine.log.clear();
  Frame(1, 1);
  for (const char* text : {"9", "150 + 20", "50", "3"}) EXPECT_TRUE(Drawn(text)) << text;
  // STR, AGI, DEX, LUK cost 2 and the 3 points reach them; VIT and INT not.
  EXPECT_EQ(status->m_arrows[0]->m_x, 79);
  EXPECT_EQ(status->m_arrows[2]->m_x, 79 - 340);
  EXPECT_EQ(status->m_arrows[3]->m_x, 79 - 340);

  Press(status, 0);
  Press(status, 1);  // before the answer: no second raise goes out
  const std::vector<Bytes> raises = Sent(0x00bb);
  ASSERT_EQ(raises.size(), 1u);
  EXPECT_EQ(raises[0], (Bytes{0xBB, 0x00, 0x0D, 0x00, 0x01}));

  // The answer (STR now 10) and a new status packet with one point left.
  Deliver(Pkt(0x00bc).U16(13).U8(1).U8(10).Finish());
  Deliver(FullStatus(1, {10, 8, 7, 6, 5, 4}, {2, 2, 4, 9, 2, 1}, {150, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1500}));
  m_mode->ProcessPackets();
  Frame(1, 1);
  EXPECT_EQ(status->m_arrows[0]->m_x, 79 - 340);
  EXPECT_EQ(status->m_arrows[5]->m_x, 79);  // LUK now costs 1
  Press(status, 5);
  ASSERT_EQ(Sent(0x00bb).size(), 2u);
  EXPECT_EQ(Sent(0x00bb)[1], (Bytes{0xBB, 0x00, 0x12, 0x00, 0x01}));

  auto* equip = dynamic_cast<UIEquipWnd*>(Mgr().MakeWindow(kWndEquip));
  ASSERT_NE(equip, nullptr);
  Frame(1, 1);
  EXPECT_EQ(equip->ItemAt(10, 37 + 5).m_index, 10);          // the hat, top left
  EXPECT_EQ(equip->ItemAt(10, 37 + 2 * 26 + 5).m_index, 9);  // the knife, slot 1
  equip->OnLBtnDblClk(10, 37 + 2 * 26 + 5);
  const std::vector<Bytes> offs = Sent(0x00ab);
  ASSERT_EQ(offs.size(), 1u);
  EXPECT_EQ(offs[0], (Bytes{0xAB, 0x00, 0x09, 0x00}));
}

}  // namespace
