// The chat room and the recording control end to end on an entered map: the
// windows are the game's own in the real window manager, the requests go
// through the game mode, and the scripted map server receives the bytes. A
// room is made, talked in, handed over, a member sent out and whispered to,
// its settings changed, and left; the server's word closes the windows. The
// recording control starts and stops a recording in the program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "mode/game_replay_host.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "net/tolv_connection.h"
#include "scripted_map_fixture.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"
#include "windows/status/chat_room_setting_wnds.h"
#include "windows/status/chat_room_wnd.h"
#include "windows/status/menu_wnd.h"
#include "windows/system/replay_rec_control_wnd.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

constexpr const char* kOwn = "Alberta";

class ChatRoomRoad : public ScriptedMapFixture {
 protected:
  void SetUp() override {
    ScriptedMapFixture::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    char name[64] = "Alberta";
    SessionStatus().SetCharacterName(name);
    RegisterGameWindows(*UIWindowMgr::GetInstance());
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    CReplayFileList::DestroyInstance();  // the recording test's, also when it stopped early
    ClearMsgStringTable();
    ScriptedMapFixture::TearDown();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  static void PressEnter(UIWindow* field) {
    Mgr().SetFocus(field);
    Mgr().OnKeyDown(13, 0, true);
  }
  static void Mouse(int x, int y, bool lDown, bool lUp, bool rDown, bool rUp) {
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDown = lDown;
    in.lUp = lUp;
    in.rDown = rDown;
    in.rUp = rUp;
    Mgr().OnProcess(in);
  }
  // The member menu of a list row, and the click on one of its entries.
  static void ChooseForRow(UIChatRoomWnd& room, int row, int entry) {
    int x = 10, y = row * 14 + 7;
    room.m_memberList->LocalToScreen(&x, &y);
    Mouse(x, y, false, false, false, false);
    Mouse(x, y, false, false, true, false);
    Mouse(x, y, false, false, false, true);
    UIWindow* menu = Mgr().GetWindow(kWndMenu);
    ASSERT_NE(menu, nullptr);
    const int mx = menu->m_x + 10, my = menu->m_y + (2 * entry + 1) * UIMenuWnd::kRowHeight;
    Mouse(mx, my, false, false, false, false);
    Mouse(mx, my, true, false, false, false);
    Mouse(mx, my, false, true, false, false);
  }
  // The next packet of the id the server receives.
  Bytes Next(uint16_t id) {
    const size_t before = m_map.ReceivedOf(id).size();
    if (!Until([&] { return m_map.ReceivedOf(id).size() > before; })) return {};
    return m_map.ReceivedOf(id).back().bytes;
  }
  size_t Count(uint16_t id) { return m_map.ReceivedOf(id).size(); }
  // On the entered map the player makes a room of that title through the
  // make window, and the server makes it: the room window, or null.
  UIChatRoomWnd* MakeOwnRoom(const char* title) {
    Enter();
    RunFrames(5);
    auto* make = dynamic_cast<UIChatRoomMakeWnd*>(Mgr().MakeWindow(kWndChatRoomMake));
    if (!make) return nullptr;
    make->m_titleEdit->SetText(title);
    PressEnter(make->m_titleEdit);
    if (Next(0x00D5).empty()) return nullptr;
    Send(Pkt(0x00D6).U8(0).Finish());
    RunFrames(2);
    return dynamic_cast<UIChatRoomWnd*>(Mgr().GetWindow(kWndChatRoom));
  }
};

TEST_F(ChatRoomRoad, ARoomIsMadeTalkedInRunAndLeftAndTheServerClosesIt) {
  UIWindowMgr& mgr = Mgr();
  // The server makes it: the window opens with the player as owner.
  UIChatRoomWnd* room = MakeOwnRoom("Tea party");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->IsOwnRoom());
  EXPECT_EQ(room->GetTitleText(), "Tea party (1/20)");

  // A line said in the room goes out as talk; its echo shows in the room only.
  room->m_input->SetText("hello room");
  PressEnter(room->m_input);
  const Bytes talk = Next(0x00F3);
  ASSERT_FALSE(talk.empty());
  EXPECT_NE(std::string(talk.begin(), talk.end()).find("hello room"), std::string::npos);
  const size_t pending = mgr.GetPendingChatLines().size();
  Send(VarPkt(0x008E).Text("Alberta : hello room").U8(0).Finish());
  RunFrames(2);
  ASSERT_FALSE(room->m_talk->m_historyTexts.empty());
  EXPECT_EQ(room->m_talk->m_historyTexts.back(), "Alberta : hello room");
  EXPECT_EQ(room->m_talk->m_historyColors.back(), static_cast<uint32_t>(kChatDarkGreen));
  EXPECT_EQ(mgr.GetPendingChatLines().size(), pending);

  // A member joins (line 179 in the room); the owner hands over, sends out, whispers.
  Send(Pkt(0x00DC).U16(2).Fixed("Gwen", 24).Finish());
  RunFrames(2);
  EXPECT_EQ(room->m_memberList->m_items, (std::vector<std::string>{"* Alberta", "Gwen"}));
  EXPECT_EQ(room->m_talk->m_historyColors.back(), static_cast<uint32_t>(kChatDarkTeal));
  ChooseForRow(*room, 1, 0);
  EXPECT_EQ(Next(0x00E0), Pkt(0x00E0).U32(0).Fixed("Gwen", 24).Finish());
  ChooseForRow(*room, 1, 1);
  EXPECT_EQ(Next(0x00E2), Pkt(0x00E2).Fixed("Gwen", 24).Finish());
  room->m_input->SetText("psst");
  ChooseForRow(*room, 1, 0);
  EXPECT_EQ(Next(0x0096), VarPkt(0x0096).Fixed("Gwen", 24).Text("psst").Finish());

  // The owner's settings: window 30 with the kept ones; its OK is request 44.
  // (Buttons take clicks only from the program's window flags; the fixture
  // has none, so they are pressed by their message.)
  room->SendMsg(nullptr, kMsgButtonClick, UIChatRoomWnd::kSetupId);
  auto* change = dynamic_cast<UIChatRoomChangeWnd*>(mgr.GetWindow(kWndChatRoomChange));
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(std::string(change->m_titleEdit->GetText()), "Tea party");
  change->m_titleEdit->SetText("Tea time");
  PressEnter(change->m_titleEdit);
  EXPECT_EQ(Next(0x00DE), VarPkt(0x00DE).U16(20).U8(1).Fixed("", 8).Text("Tea time").Finish());
  mgr.MakeWindow(kWndChatRoomChange);

  // Leaving asks the server; its answer with the own name closes 28 and 30.
  room->SendMsg(nullptr, kMsgButtonClick, UIChatRoomWnd::kLeaveId);
  EXPECT_EQ(Next(0x00E3), Pkt(0x00E3).Finish());
  EXPECT_NE(mgr.GetWindow(kWndChatRoom), nullptr);
  Send(Pkt(0x00DD).U16(1).Fixed(kOwn, 24).U8(0).Finish());
  RunFrames(2);
  EXPECT_EQ(mgr.GetWindow(kWndChatRoom), nullptr);
  EXPECT_EQ(mgr.GetWindow(kWndChatRoomChange), nullptr);
  // Out of the room, leaving sends nothing.
  m_mode->SendMsg(kReqLeaveChatRoom);
  for (int i = 0; i < 20; ++i) {
    m_map.Pump();
    CTolvConnection::GetInstance()->Poll();
  }
  EXPECT_EQ(Count(0x00E3), 1u);
}

// The player's own room gets its id from the server's settings packet; when
// the server closes that room, the room window and the settings window go,
// whatever the make request kept (it names no room) and after members came.
TEST_F(ChatRoomRoad, TheServerClosingThePlayersOwnRoomClosesItsWindows) {
  UIWindowMgr& mgr = Mgr();
  UIChatRoomWnd* room = MakeOwnRoom("Tea party");
  ASSERT_NE(room, nullptr);
  constexpr int32_t kRoomId = 12;
  Send(VarPkt(0x00DF).I32(1).I32(kRoomId).U16(20).U16(1).U8(1).Text("Tea party").Finish());
  Send(Pkt(0x00DC).U16(2).Fixed("Gwen", 24).Finish());
  RunFrames(2);
  EXPECT_EQ(room->GetRoom().roomId, kRoomId);
  EXPECT_EQ(room->GetTitleText(), "Tea party (2/20)");
  room->SendMsg(nullptr, kMsgButtonClick, UIChatRoomWnd::kSetupId);
  ASSERT_NE(mgr.GetWindow(kWndChatRoomChange), nullptr);

  // Another room closing leaves them; this one's closing takes both.
  Send(Pkt(0x00D8).I32(kRoomId + 1).Finish());
  RunFrames(2);
  EXPECT_NE(mgr.GetWindow(kWndChatRoom), nullptr);
  Send(Pkt(0x00D8).I32(kRoomId).Finish());
  RunFrames(2);
  EXPECT_EQ(mgr.GetWindow(kWndChatRoom), nullptr);
  EXPECT_EQ(mgr.GetWindow(kWndChatRoomChange), nullptr);
}

TEST_F(ChatRoomRoad, TheRecordingControlStartsAndStopsARecordingInTheProgramFolder) {
  ASSERT_TRUE(CReplayFileList::CreateInstance());
  InstallReplayHost();
  std::filesystem::create_directories("Replay");
  Enter();
  RunFrames(5);
  UIWindowMgr& mgr = Mgr();
  auto* rec = dynamic_cast<UIReplayRECControlWnd*>(mgr.MakeWindow(kWndReplayRecControl));
  ASSERT_NE(rec, nullptr);
  CReplayMgr* replay = CReplayMgr::GetInstance();

  rec->m_nameEdit->SetText("walk");
  rec->SendMsg(nullptr, kMsgButtonClick, UIReplayRECControlWnd::kStartId);
  EXPECT_EQ(replay->GetState(), CReplayMgr::kRecording);
  EXPECT_TRUE(std::filesystem::exists("Replay/walk.trf"));
  ASSERT_FALSE(mgr.GetPendingChatLines().empty());
  EXPECT_EQ(mgr.GetPendingChatLines().back().text, GetMsgStr(1990));
  EXPECT_EQ(mgr.GetPendingChatLines().back().colour, static_cast<uint32_t>(kChatLightOrange));
  // The frames refresh its time.
  m_clock->Advance(2000);
  RunFrames(2);
  EXPECT_EQ(rec->GetTimeText(), "000:00:02");

  rec->SendMsg(nullptr, kMsgButtonClick, UIReplayRECControlWnd::kStopId);
  EXPECT_EQ(replay->GetState(), CReplayMgr::kIdle);
  const std::string saved = mgr.GetPendingChatLines().back().text;
  EXPECT_NE(saved.find("walk.trf"), std::string::npos) << saved;
  EXPECT_NE(saved.find(GetMsgStr(1991)), std::string::npos) << saved;

  // The same name again is refused: box 1989, no recording.
  mgr.SetHeadlessBoxes(true);
  mgr.ClearBoxLog();
  rec->SendMsg(nullptr, kMsgButtonClick, UIReplayRECControlWnd::kStartId);
  EXPECT_EQ(replay->GetState(), CReplayMgr::kIdle);
  ASSERT_EQ(mgr.GetBoxLog().size(), 1u);
  EXPECT_EQ(mgr.GetBoxLog()[0].text, GetMsgStr(1989));
}

}  // namespace
