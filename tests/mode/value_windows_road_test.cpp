// The windows the server fills with values, and the talkbox trap's text box,
// end to end on an entered map with the game's own windows: the scripted map
// server's packets, dispatched by the game mode's frames, open, fill and
// close the bank window, monster information and the bargain-sale tool; the
// player's ground skill 125 on a cell opens the talkbox box, whose OK reaches
// the server as the exact 90-byte request, or, with a forbidden word, as
// nothing but a red line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/world.h"
#include "app/chat_colour.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "scripted_map_fixture.h"
#include "session/session_companions.h"
#include "session/session_name_tables.h"
#include "session/session_skills.h"
#include "session/skill_data.h"
#include "support/fake_servers.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/system/input_boxes.h"
#include "windows/system/value_windows.h"
#include "windows/windows_install.h"
#include "world/actor_msgs.h"
#include "world/player.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;

constexpr int kTalkboxSkill = 125;

class ValueWindowsRoad : public ScriptedMapFixture {
 protected:
  void SetUp() override {
    ScriptedMapFixture::SetUp();
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "m" + std::to_string(id) + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    const char words[] = "ugly#";
    g_forbiddenWordFilter.LoadFromBuffer(words, sizeof words - 1);
    RegisterGameWindows(Mgr());
    // No chat window: the lines stay with the manager, where the test reads them.
    Mgr().RegisterWindowClass(kWndChat, UIWindowClass{});
  }
  void TearDown() override {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    CTolvConnection::GetInstance()->Disconnect();
    g_forbiddenWordFilter.Clear();
    ClearMsgStringTable();
    ScriptedMapFixture::TearDown();
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      m_clock->Advance(16);
      m_mode->OnUpdate();
    }
  }
  // The server sends the packet and the game mode's next frames dispatch it.
  void Deliver(const Bytes& packet) {
    Send(packet);
    RunFrames(2);
  }
  static std::vector<std::string> Values(int id) {
    std::vector<std::string> values;
    if (auto* wnd = dynamic_cast<UIValueRowsWnd*>(Mgr().GetWindow(id)))
      for (const auto& row : wnd->Rows()) values.push_back(row.value);
    return values;
  }
  // A left click at the screen centre of a control, as the mouse gives it.
  static void ClickOn(UIWindow* control) {
    int x = control->m_w / 2, y = control->m_h / 2;
    control->LocalToScreen(&x, &y);
    for (bool down : {true, false}) {
      UIMouseInput in;
      in.x = x;
      in.y = y;
      in.lDown = down;
      in.lUp = !down;
      Mgr().OnProcess(in);
    }
  }
  static UIWindow* ChildOf(UIWindow* wnd, int id) {
    for (UIWindow* child : wnd->m_children)
      if (child->m_id == id) return child;
    return nullptr;
  }
  // The player aims ground skill 125 at the cell and casts it.
  UITalkboxTrapInputWnd* CastTalkbox(int x, int y) {
    CPlayer* player = m_mode->m_world->GetPlayer();
    player->SendMsg(nullptr, kActorMsgSkillLevel, 0, 0, 0, 0);
    player->SendMsg(nullptr, kActorMsgSkillOnCell, kTalkboxSkill, x, y, 0);
    player->SendMsg(nullptr, kActorMsgCastGroundSkill, 0, 0, 0, 0);
    return dynamic_cast<UITalkboxTrapInputWnd*>(Mgr().GetWindow(kWndTalkboxTrapInput));
  }
  std::vector<Bytes> TalkboxRequests() {
    Until([] { return false; });
    std::vector<Bytes> out;
    for (const auto& p : m_map.ReceivedOf(0x0366)) out.push_back(p.bytes);
    return out;
  }
};

// A homunculus ground skill goes where the player marked a target: with no
// mark the player is told so in red and nothing is sent.
TEST_F(ValueWindowsRoad, AHomunculusGroundSkillWithoutAMarkedTargetSendsNothing) {
  Enter();
  RunFrames(5);
  SessionCompanions().m_homunId = 120001;
  CPlayer* player = m_mode->m_world->GetPlayer();
  const auto cast = [&] {
    player->SendMsg(nullptr, kActorMsgSkillLevel, 2, 0, 0, 0);
    player->SendMsg(nullptr, kActorMsgSkillOnCell, 8013, 30, 31, 0);
    player->SendMsg(nullptr, kActorMsgCastGroundSkill, 0, 0, 0, 0);
    Until([] { return false; });
  };
  const size_t lines = Mgr().GetPendingChatLines().size();
  cast();
  EXPECT_TRUE(m_map.ReceivedOf(0x0438).empty());
  ASSERT_EQ(Mgr().GetPendingChatLines().size(), lines + 1);
  EXPECT_EQ(Mgr().GetPendingChatLines().back().text, "m3287");
  EXPECT_EQ(Mgr().GetPendingChatLines().back().colour, kChatRed);
  SessionCompanions().m_homunId = -1;
}

TEST_F(ValueWindowsRoad, TheTalkboxTrapSendsItsTextUnlessItHoldsAForbiddenWord) {
  Enter();
  RunFrames(5);
  CSkillData skill(kTalkboxSkill);
  skill.m_level = 5;
  SessionSkills().SkillList().push_back(skill);

  UITalkboxTrapInputWnd* box = CastTalkbox(30, 31);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Mgr().GetWindow(kWndGraffitiText), nullptr);
  EXPECT_EQ(Mgr().GetFocus(), box->GetEdit());
  box->GetEdit()->SetText("mind the gap");
  // OK by its button message: the road is the cast, the box and the request
  // (clicks on the box's buttons are the window tests' part).
  box->SendMsg(nullptr, kMsgButtonClick, 161, 0, 0, 0);
  RunFrames(2);
  EXPECT_EQ(Mgr().GetWindow(kWndTalkboxTrapInput), nullptr);
  // Level 0 of the cast takes the skill list's level.
  EXPECT_EQ(
      TalkboxRequests(),
      std::vector<Bytes>{Pkt(0x0366).U16(5).U16(kTalkboxSkill).U16(30).U16(31).Fixed("mind the gap", 80).Finish()});

  const size_t lines = Mgr().GetPendingChatLines().size();
  box = CastTalkbox(40, 41);
  ASSERT_NE(box, nullptr);
  box->GetEdit()->SetText("so ugly");
  // OK by its button message: the road is the cast, the box and the request
  // (clicks on the box's buttons are the window tests' part).
  box->SendMsg(nullptr, kMsgButtonClick, 161, 0, 0, 0);
  RunFrames(2);
  EXPECT_EQ(Mgr().GetWindow(kWndTalkboxTrapInput), nullptr);
  EXPECT_EQ(TalkboxRequests().size(), 1u);
  ASSERT_EQ(Mgr().GetPendingChatLines().size(), lines + 1);
  EXPECT_EQ(Mgr().GetPendingChatLines().back().text, "m50");
  EXPECT_EQ(Mgr().GetPendingChatLines().back().colour, kChatRed);

  // Cancel sends nothing.
  box = CastTalkbox(50, 51);
  ASSERT_NE(box, nullptr);
  box->GetEdit()->SetText("never said");
  box->SendMsg(nullptr, kMsgButtonClick, 162, 0, 0, 0);
  RunFrames(2);
  EXPECT_EQ(Mgr().GetWindow(kWndTalkboxTrapInput), nullptr);
  EXPECT_EQ(TalkboxRequests().size(), 1u);
}

TEST_F(ValueWindowsRoad, TheBankWindowTogglesWithItsValuesAndGivesWayToRefining) {
  Enter();
  RunFrames(5);
  Deliver(Pkt(0x09A6).U32(5000).U32(7).U16(0).Finish());
  EXPECT_EQ(Values(kWndAccountValues), (std::vector<std::string>{"5,000", "7"}));
  Deliver(Pkt(0x09A6).U32(1).U32(2).U16(0).Finish());
  EXPECT_EQ(Mgr().GetWindow(kWndAccountValues), nullptr);
  Deliver(Pkt(0x09A6).U32(1).U32(2).U16(0).Finish());
  EXPECT_EQ(Values(kWndAccountValues), (std::vector<std::string>{"1", "2"}));
  // A refusal leaves the window as it is.
  Deliver(Pkt(0x09A6).U32(9).U32(9).U16(2).Finish());
  EXPECT_EQ(Values(kWndAccountValues), (std::vector<std::string>{"1", "2"}));

  const size_t lines = Mgr().GetPendingChatLines().size();
  Deliver(Pkt(0x0AA0).Finish());
  EXPECT_NE(Mgr().GetWindow(kWndRefining), nullptr);
  EXPECT_EQ(Mgr().GetWindow(kWndAccountValues), nullptr);
  ASSERT_GT(Mgr().GetPendingChatLines().size(), lines);
  EXPECT_EQ(Mgr().GetPendingChatLines().back().text, "m3013");
}

TEST_F(ValueWindowsRoad, MonsterInformationAndTheBargainSaleToolFollowTheServer) {
  Enter();
  RunFrames(5);
  if (SessionNameTables().JobNameTable().size() < 1200) SessionNameTables().JobNameTable().resize(1200, nullptr);
  SessionNameTables().JobNameTable()[1002] = "Slime";
  PacketWriter monster = Pkt(0x018C).U16(1002);
  for (int i = 0; i < 25; ++i) monster.U8(static_cast<uint32_t>(200 + i));
  Deliver(monster.Finish());
  EXPECT_EQ(Values(kWndMonsterInfo),
            (std::vector<std::string>{"Slime", "1002", "200 201 202 203 204", "205 206 207 208 209",
                                      "210 211 212 213 214", "215 216 217 218 219", "220 221 222 223 224"}));

  Deliver(Pkt(0x09AD).U16(0).U16(4).I32(9000).Finish());  // not open: nothing made
  EXPECT_EQ(Mgr().GetWindow(kWndBargainSaleTool), nullptr);
  Deliver(Pkt(0x09B5).Finish());
  ASSERT_NE(Mgr().GetWindow(kWndBargainSaleTool), nullptr);
  Deliver(Pkt(0x09AD).U16(0).U16(4).I32(9000).Finish());
  Deliver(Pkt(0x09AF).U16(static_cast<uint16_t>(-3)).Finish());
  Deliver(Pkt(0x09B1).U16(8).Finish());
  EXPECT_EQ(Values(kWndBargainSaleTool), (std::vector<std::string>{"4", "9,000", "-3", "8"}));
  // Result 1: nothing left on sale, whatever count came with it.
  Deliver(Pkt(0x09AD).U16(1).U16(4).I32(10).Finish());
  EXPECT_EQ(Values(kWndBargainSaleTool), (std::vector<std::string>{"0", "10", "-3", "8"}));
  Deliver(Pkt(0x09BD).Finish());
  EXPECT_EQ(Mgr().GetWindow(kWndBargainSaleTool), nullptr);
  Deliver(Pkt(0x09B5).Finish());
  EXPECT_NE(Mgr().GetWindow(kWndBargainSaleTool), nullptr);
  Deliver(Pkt(0x09B5).Finish());
  EXPECT_EQ(Mgr().GetWindow(kWndBargainSaleTool), nullptr);
}

}  // namespace
