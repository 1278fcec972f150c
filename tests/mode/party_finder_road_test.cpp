// The party finder end to end on an entered map: the board (169) is opened
// through the window manager, a level and a map are chosen and find sends the
// search; the scripted map server answers with two pages of entries, which
// the game mode's own frames dispatch into the board, where scrolling and the
// "more" row show them; then a registration goes out and the own-entry window
// appears once the server accepts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_mode_fixture.h"
#include "net/tolv_connection.h"
#include "platform/byte_writer.h"
#include "scripted_map_on.h"
#include "session/party_booking_data.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "support/fake_servers.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"
#include "windows/party_finder/party_finder_ids.h"
#include "windows/party_finder/seek_party_list_wnd.h"
#include "windows/party_finder/seek_party_wnds.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr const char* kRegions = R"(
  function queryRegionInfo(id)
    local names = { [1] = 'Anywhere', [2] = 'Lowlands', [3] = 'Highlands' }
    return id, names[id]
  end
  function queryMapInfo(region, n)
    if n > 2 then return 0, 0, nil, 0, 0, 0 end
    return region, n, 'field' .. region .. n, 1, 2, 3
  end)";

class PartyFinderRoad : public ScriptedMapOn<GameModeFixture> {
 protected:
  void SetUp() override {
    ScriptedMapOn<GameModeFixture>::SetUp();
    std::string table;
    for (int id = 0; id < 2700; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterGameWindows(*UIWindowMgr::GetInstance());
    ASSERT_TRUE(GiveSessionLua(SessionScripts(), kRegions));
    SessionScripts().LevelLimits()[1] = 99;
    SessionSocial().PartyBooking()->LoadMapList();
    PartyJobSet().clear();
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    PartyJobSet().clear();
    ClearMsgStringTable();
    ScriptedMapOn<GameModeFixture>::TearDown();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  // The packets of an id the map server got, in order.
  std::vector<Bytes> Received(uint16_t id) {
    std::vector<Bytes> out;
    for (const auto& packet : m_map.ReceivedOf(id)) out.push_back(packet.bytes);
    return out;
  }
  static void Choose(UIComboBoxDefWnd* combo, int index) {
    combo->SendMsg(nullptr, kMsgButtonClick, kComboButtonId);
    combo->SendMsg(nullptr, kMsgComboChoice, index);
  }
  // A 48-byte board record.
  static Bytes Record(uint32_t id, const std::string& name, int level, int place, int job) {
    Bytes bytes;
    plat::ByteWriter out(bytes);
    out.U32(id);
    out.Text(name.substr(0, 24));
    out.Zeros(24 - std::min<size_t>(name.size(), 24));
    out.U32(0);
    out.I16(static_cast<int16_t>(level));
    out.U16(static_cast<uint16_t>(place));
    out.I16(static_cast<int16_t>(job));
    for (int i = 0; i < 5; ++i) out.I16(-1);
    return bytes;
  }
  // A page of count records from firstId, then `tail` bytes of a record cut
  // short (which the board must leave out).
  static Bytes Page(uint8_t more, uint32_t firstId, int count, size_t tail = 0) {
    auto packet = VarPkt(0x0805).U8(more);
    for (int i = 0; i < count; ++i) {
      const uint32_t id = firstId + static_cast<uint32_t>(i);
      // Entry 9's name fills its field: no terminating zero.
      const std::string name = id == 9 ? std::string(24, 'Z') : "Leader" + std::to_string(id);
      packet.Bytes(Record(id, name, 30, 0x0101, 5));
    }
    packet.Bytes(Bytes(tail, 0x41));
    return packet.Finish();
  }
};

TEST_F(PartyFinderRoad, SearchPagesAndRegistrationOverTheMapServer) {
  Enter();
  RunFrames(3);
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  auto* board = dynamic_cast<UISeekPartyListWnd*>(mgr->MakeWindow(kWndPartyFinder));
  ASSERT_NE(board, nullptr);

  // Level 30 in Lowlands' second field, any job.
  board->m_levelEdit->SetText("30");
  Choose(board->m_regionCombo, 1);
  Choose(board->m_mapCombo, 1);
  board->SendMsg(board->m_findButton, kMsgButtonClick, kCtrlPfFind);
  ASSERT_TRUE(Until([this] { return !Received(0x0804).empty(); }));
  EXPECT_EQ(Received(0x0804)[0], Pkt(0x0804).U16(30).U16(0x0101).U16(0xFFFF).U32(0).U16(10).Finish());

  // The first page: six entries and more on the server.
  Send(Page(1, 1, 6));
  RunFrames(2);
  CPartyBookingData& data = *SessionSocial().PartyBooking();
  ASSERT_EQ(data.m_entries.size(), 7u);  // with the "more" row
  EXPECT_EQ(data.m_entries.at(1).m_placeText, "Lowlands field22");
  EXPECT_TRUE(board->m_canScroll);
  board->OnWheel(-120);  // towards the player: down
  EXPECT_EQ(board->m_firstRow, 2);

  // The "more" row is the last one shown; picking it and whispering asks
  // for the rest after the last entry received.
  board->OnLBtnDown(100, UISeekPartyListWnd::kRowsTop + 4 * UISeekPartyListWnd::kRowHeight + 10);
  EXPECT_EQ(board->m_selected, 6);
  board->SendMsg(board->m_whisperButton, kMsgButtonClick, kCtrlPfWhisper);
  ASSERT_TRUE(Until([this] { return Received(0x0804).size() == 2; }));
  EXPECT_EQ(Received(0x0804)[1], Pkt(0x0804).U16(30).U16(0x0101).U16(0xFFFF).U32(6).U16(10).Finish());
  Send(Page(0, 7, 3, 20));
  RunFrames(2);
  ASSERT_EQ(data.m_entries.size(), 9u);
  EXPECT_EQ(data.m_entries.rbegin()->second.m_leaderName, std::string(24, 'Z'));
  board->OnWheel(-120);
  EXPECT_EQ(board->m_firstRow, 4);

  // Registration: the text button opens the form; two wanted jobs.
  board->SendMsg(board->m_registerButton, kMsgTextButtonClick, kCtrlPfRegister);
  auto* form = dynamic_cast<UISeekPartyMBWnd*>(mgr->GetWindow(kWndSeekPartyMb));
  ASSERT_NE(form, nullptr);
  form->m_levelEdit->SetText("40");
  Choose(form->m_classCombo, 2);  // class 3
  form->m_groups[2].at(11)->SetCheck(1);
  form->m_groups[2].at(13)->SetCheck(1);
  form->SendMsg(nullptr, kMsgButtonClick, kCtrlPfOk);
  ASSERT_TRUE(Until([this] { return !Received(0x086A).empty(); }));
  EXPECT_EQ(Received(0x086A)[0],
            Pkt(0x086A).U16(40).U16(0x0100).U16(11).U16(13).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).Finish());
  EXPECT_EQ(mgr->GetWindow(kWndSeekParty), nullptr);

  Send(Pkt(0x0803).U16(0).Finish());
  RunFrames(2);
  EXPECT_NE(mgr->GetWindow(kWndSeekParty), nullptr);
  EXPECT_EQ(mgr->GetWindow(kWndSeekPartyMb), nullptr);
  EXPECT_EQ(PartyJobSet(), (std::map<int, bool>{{11, true}, {13, true}}));
}

}  // namespace
