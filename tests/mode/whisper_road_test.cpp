// Whispers and chat rooms end to end on an entered map: another character's
// whisper arrives from the scripted map server, the game mode's own frames
// open a whisper window for the sender in the real window manager, the player
// types a reply there and the server receives the exact whisper request; a
// room made in the chat-room window reaches the server with its title and
// its 8-byte password field.

#include <gtest/gtest.h>

#include <string>

#include "net/tolv_connection.h"
#include "scripted_map_fixture.h"
#include "session/session_option_switches.h"
#include "support/fake_servers.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/whisper_wnd.h"
#include "windows/status/chat_room_setting_wnds.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

class WhisperRoad : public ScriptedMapFixture {
 protected:
  void SetUp() override {
    ScriptedMapFixture::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    RegisterGameWindows(*UIWindowMgr::GetInstance());
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    ClearMsgStringTable();
    ScriptedMapFixture::TearDown();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  // Enter in the focused field, as the player presses it.
  static void PressEnter(UIWindow* field) {
    UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
    mgr.SetFocus(field);
    mgr.OnKeyDown(13, 0, true);
  }
};

TEST_F(WhisperRoad, AWhisperOpensItsWindowTheReplyGoesOutAndARoomIsMade) {
  Enter();
  RunFrames(5);
  SessionOptions().m_isShowWhisperWnd = 1;
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();

  Send(VarPkt(0x0097).Fixed("Gwen", 24).U32(0).Text("hello there").Finish());
  RunFrames(5);
  auto* whisper = dynamic_cast<UIWhisperWnd*>(mgr.GetWhisperWnd("Gwen"));
  ASSERT_NE(whisper, nullptr);
  EXPECT_TRUE(mgr.IsWindowAlive(whisper));
  EXPECT_EQ(whisper->m_history->m_historyTexts, std::vector<std::string>{"Gwen : hello there"});

  whisper->m_input->SetText("hi Gwen");
  PressEnter(whisper->m_input);
  ASSERT_TRUE(Until([this] { return !m_map.ReceivedOf(0x0096).empty(); }));
  EXPECT_EQ(m_map.ReceivedOf(0x0096).at(0).bytes, VarPkt(0x0096).Fixed("Gwen", 24).Text("hi Gwen").Finish());

  auto* make = dynamic_cast<UIChatRoomMakeWnd*>(mgr.MakeWindow(kWndChatRoomMake));
  ASSERT_NE(make, nullptr);
  make->m_titleEdit->SetText("Tea party");
  make->m_passwordEdit->SetText("kettle");
  make->SendMsg(make->m_radios[1], kMsgButtonClick, 192);
  PressEnter(make->m_titleEdit);
  ASSERT_TRUE(Until([this] { return !m_map.ReceivedOf(0x00D5).empty(); }));
  const Bytes room = VarPkt(0x00D5).U16(20).U8(0).Fixed("kettle", 8).Text("Tea party").Finish();
  EXPECT_EQ(m_map.ReceivedOf(0x00D5).at(0).bytes, room);
  EXPECT_EQ(room.size(), 15u + 9u);
  EXPECT_EQ(mgr.GetWindow(kWndChatRoomMake), nullptr);
}

}  // namespace
