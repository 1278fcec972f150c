// The whole login road through the mode manager: the client information
// points at the account server, the command line carries the launcher's
// token, and the run goes from the notice to the game mode's first frame on
// the map server's connection.

#include "support/login_road.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "3dlib/model_env.h"
#include "3dlib/render_fixture.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "app/mode_draw_host.h"
#include "app/mode_mgr.h"
#include "client/startup_steps.h"
#include "login_fixture.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "mode/mode_hosts.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/message_box.h"
#include "resource/gat_res.h"
#include "resource/rsw_res.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/quest_records.h"
#include "session/session.h"
#include "session/session_equipment.h"
#include "session/session_status.h"
#include "session/skill_data.h"
#include "tools/char_window_data_writer.h"
#include "tools/default_data_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/static_bitmap.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/charselect/new_make_char_wnd.h"
#include "windows/charselect/new_select_char_wnd.h"
#include "windows/charselect/second_pwd_wnd.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/feature_windows_install.h"
#include "windows/skill/skill_windows.h"
#include "windows/social/normal_mb.h"
#include "windows/system/system_boxes.h"
#include "windows/windows_install.h"
#include "world/actor_msgs.h"
#include "world/player.h"
#include "world/world_fixture.h"

namespace logintest {
namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;

class LoginRoad : public LoginFixture {
 protected:
  void TearDown() override {
    g_modeMgr.SetModeFactory(nullptr);
    LoginFixture::TearDown();
  }
};

// Points the client information at the road's account server, starts with
// the launcher's token and runs the mode manager until the road ends.
// afterInstall adds to the servers' scripts behind the road's own.
void RunRoad(testsupport::LoginRoadDriver& road, const std::function<void()>& afterInstall = {}) {
  road.Install();
  if (afterInstall) afterInstall();
  RegisterLoginWindows(*UIWindowMgr::GetInstance());
  RegisterFeatureWindows(*UIWindowMgr::GetInstance());  // the real boxes and character windows
  const std::string info = R"(<?xml version="1.0" encoding="euc-kr" ?>
<clientinfo>
  <servicetype>korea</servicetype>
  <servertype>primary</servertype>
  <connection>
    <display>Fake</display>
    <address>127.0.0.1</address>
    <port>)" + std::to_string(road.Servers().account.Port()) +
                           R"(</port>
    <version>7</version>
  </connection>
</clientinfo>
)";
  LoadClientInfoFromText(info, true);
  ParseCommandLine("-t:TOKEN-road player1 0 normal");
  g_loginStartState = ChooseLoginStartState(g_serviceType, g_serverType, g_isReplayMode);

  g_modeMgr.SetModeFactory(MakeMode);
  g_modeMgr.Run(kLoginModeType, "login.rsw");
  road.Uninstall();
}

TEST_F(LoginRoad, ATokenLoginReachesTheGameModeOnTheMapServersConnection) {
  testsupport::LoginRoadDriver road;
  RunRoad(road);

  std::string seen;
  for (int state : road.States()) seen += std::to_string(state) + " ";
  for (const auto& box : m_boxes) seen += "[" + box.text + "]";
  ASSERT_FALSE(road.TimedOut()) << "states seen: " << seen;
  EXPECT_EQ(road.GameFrames(), 1);
  EXPECT_EQ(g_modeMgr.GetCurWorldName(), "prontera.rsw");
  EXPECT_EQ(road.States(),
            (std::vector<int>{kLoginNotice, kLoginServiceList, kLoginStart, kLoginAccount, kLoginServerList,
                              kLoginCharServer, kLoginCharSelect, kLoginCharChosen, kLoginMapServer}));
  for (auto* server : {&road.Servers().account, &road.Servers().character, &road.Servers().map}) {
    EXPECT_TRUE(server->Errors().empty()) << server->Errors().front();
    EXPECT_EQ(server->PendingExpectations(), 0u);
  }
  EXPECT_EQ(road.Servers().account.ReceivedIds(), std::vector<uint16_t>{0x0825});
  EXPECT_EQ(road.Servers().character.ReceivedIds(), (std::vector<uint16_t>{0x0065, 0x09a1, 0x0066}));
  EXPECT_EQ(road.Servers().character.ReceivedOf(0x0066).at(0).bytes, Pkt(0x0066).U8(0).Finish());
  // The game mode entered the map, asked for the play time (the first map
  // after the login) and said so (its keep-alive and item-list request
  // follow; the run may end before the server reads them).
  const std::vector<uint16_t> mapIds = road.Servers().map.ReceivedIds();
  ASSERT_GE(mapIds.size(), 3u);
  EXPECT_EQ(std::vector<uint16_t>(mapIds.begin(), mapIds.begin() + 3), (std::vector<uint16_t>{0x0888, 0x01C0, 0x007D}));
  const Bytes entry = road.Servers().map.ReceivedOf(0x0888).at(0).bytes;
  const Bytes fixed = Pkt(0x0888)
                          .I32(testsupport::LoginRoadDriver::kAccountId)
                          .I32(testsupport::LoginRoadDriver::kCharId)
                          .U32(testsupport::LoginRoadDriver::kLoginKey1)
                          .Finish();
  EXPECT_EQ(Bytes(entry.begin(), entry.begin() + 14), fixed);
  EXPECT_EQ(entry.size(), 19u);
  EXPECT_EQ(entry[18], 1);  // the sex byte the account server gave
  // The connection the game mode runs on is the map server's.
  EXPECT_NE(CTolvConnection::GetInstance()->m_socket, plat::kInvalidSocket);
  EXPECT_TRUE(road.Servers().map.IsConnected());
  EXPECT_FALSE(CTolvConnection::GetInstance()->IsHolding());
  EXPECT_EQ(g_session->m_startX, 100);
  EXPECT_EQ(g_session->m_startY, 100);
  EXPECT_EQ(g_loginStartState, kLoginStart);
  // The chosen character's id reaches the status record its readers use.
  EXPECT_EQ(SessionStatus().m_charStatus.charId, testsupport::LoginRoadDriver::kCharId);
}

// The road on the bundled default data: once on the map the client loads the
// generated scripts, a second job's skill tree is set up, the skill window
// opens and draws, the description box shows a skill as a hover box and as
// a box of its own, and the map server has the player use a skill; none of
// it shows a box (a Lua function or a wave missing from the data would).
TEST_F(LoginRoad, TheSkillWindowRunsOnTheDefaultDataWithoutABox) {
  testsupport::LoginRoadDriver road;
  constexpr int32_t kPlayer = testsupport::LoginRoadDriver::kAccountId;
  std::string error;
  ASSERT_TRUE(tools::WriteDefaultData(road.ProgramFolder() + "/data", road.ProgramFolder(), &error)) << error;
  RegisterSkillWindows(*UIWindowMgr::GetInstance());
  // The skill-tree scripts fill the session's tier lists, as in the program.
  const LuaBridgeHost oldHost = GetLuaBridgeHost();
  LuaBridgeHost host = oldHost;
  host.addSkill = [](int list, int skillId, const char* name, int column, int row, int value) {
    g_session->AddTreeSkill(list, skillId, name, column, row, value);
  };
  host.addNeedSkill = [](int skillId, int needSkillId, int needLevel) {
    g_session->AddTreeSkillNeed(skillId, needSkillId, needLevel);
  };
  SetLuaBridgeHost(host);
  road.SetGameFrames(40, [&](int frame) {
    m_clock->Advance(17);
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld()) return;
    UIWindowMgr* mgr = UIWindowMgr::GetInstance();
    if (frame == 0) {
      ResetLuaErrorBoxes();
      plat::ClearMessageBoxLog();
      g_session->LoadLuaFiles();
      g_session->m_job = 7;
      for (int id : {1, 142, 2, 5, 14, 57}) {
        CSkillData skill(id);
        skill.m_valid = 1;
        skill.m_level = 3;
        skill.m_spCost = 10;
        skill.m_name = GetSkillIdName(id);
        g_session->SkillList().push_back(skill);
      }
      g_session->RefreshJobInfo();
      EXPECT_EQ(g_session->ExtraSkillLists()[0].size(), 3u);  // the novice tier
      ASSERT_NE(mgr->MakeWindow(kWndSkillList), nullptr);
    } else if (frame == 5) {
      UIWindow* box = mgr->MakeWindow(kWndSkillDesc);
      ASSERT_NE(box, nullptr);
      box->SendMsg(nullptr, kMsgShowSkill, 14, 0, 0, 1);  // hover
      box->SendMsg(nullptr, kMsgShowSkill, 5, 0, 3, 0);   // its own box
      EXPECT_GT(box->m_h, 3 * 18);                        // the description's lines
    } else if (frame == 10) {
      // Smash, Frost Bolt and a ground skill of the player's.
      for (int skill : {5, 14, 12})
        road.Servers().map.Push(Pkt(0x011a).U16(skill).U16(3).U32(kPlayer).I32(kPlayer).U8(1).Finish());
    }
  });
  RunRoad(road);
  SetLuaBridgeHost(oldHost);
  ASSERT_FALSE(road.TimedOut());
  EXPECT_EQ(road.GameFrames(), 40);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// After the road, the map server announces a character next to the player,
// sends it a walk and announces it again: the game mode makes the actor once.
TEST_F(LoginRoad, OnTheMapAnActorAppearsOnce) {
  testsupport::LoginRoadDriver road;
  constexpr int32_t kWalker = 3000042;
  // A newest stand entry at (102, 100), facing 2, named "Passer".
  const auto entry = VarPkt(0x09ff)
                         .U8(0)
                         .I32(kWalker)
                         .I32(0)
                         .U16(150)
                         .Zeros(2 + 2 + 4)
                         .U16(0)
                         .Zeros(2 + 4 + 2 + 2 * 6 + 4 + 2 * 2 + 4)
                         .U8(0)
                         .U8(1)
                         .U8(102 >> 2)
                         .U8((102 & 3) << 6 | 100 >> 4)
                         .U8((100 & 15) << 4 | 2)
                         .Zeros(2 + 1 + 2 + 2 + 4 + 4 + 1 + 2)
                         .Text("Passer")
                         .Finish();
  int seenAt = -1;
  road.SetGameFrames(400, [&](int frame) {
    m_clock->Advance(17);  // one logic step a frame
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld()) return;
    if (frame == 0) road.Servers().map.Push(entry);
    CGameActor* actor = mode->GetWorld()->GetGameActor(kWalker);
    if (actor && seenAt < 0) {
      seenAt = frame;
      // From (102, 100) to (106, 100), starting at the server's now.
      road.Servers().map.Push(Pkt(0x0086)
                                  .I32(kWalker)
                                  .U8(102 >> 2)
                                  .U8((102 & 3) << 6 | 100 >> 4)
                                  .U8((100 & 15) << 4 | 106 >> 6)
                                  .U8((106 & 63) << 2 | 100 >> 8)
                                  .U8(100)
                                  .U8(0x88)
                                  .U32(g_session->GetServerTick())
                                  .Finish());
      road.Servers().map.Push(entry);  // a repeated entry must not make a second actor
    }
    if (actor) {
      int count = 0;
      for (CGameObject* o : mode->GetWorld()->Actors()) count += o->GetServerId() == static_cast<uint32_t>(kWalker);
      EXPECT_EQ(count, 1);
    }
  });
  RunRoad(road);
  ASSERT_FALSE(road.TimedOut());
  ASSERT_GE(seenAt, 0) << "the actor never appeared";
  EXPECT_EQ(road.GameFrames(), 400);
}

// The map server ends the connection with a reason while a box is open (a
// notice of the bot detector): the reason goes into that box, and the
// program ends only once the player has read it and pressed OK.
TEST_F(LoginRoad, AReasonForTheEndWhileABoxIsOpenIsReadInThatBoxBeforeTheProgramEnds) {
  testsupport::LoginRoadDriver road;
  auto& map = road.Servers().map;
  const std::string notice = GetMsgStr(2871);
  const std::string reason = std::string(GetMsgStr(4)) + "(1)";
  std::string shown;
  int framesAfterReason = -1;
  m_onBox = [&](const BoxRecord& box) {
    if (box.text != notice) return;
    map.Push(Pkt(0x0081).U8(1).Finish());
    UIWindowMgr::GetInstance()->QueueBoxAnswerWhen(
        kBoxAnswerOk,
        [&] {
          for (const auto& top : UIWindowMgr::GetInstance()->GetTopWindows())
            if (auto* open = dynamic_cast<UINormalMB*>(top.get())) shown = open->GetText();
          // The player reads for a few frames, then presses OK.
          if (shown.find(reason) != std::string::npos) ++framesAfterReason;
          return framesAfterReason == 5;
        },
        300);
  };
  road.SetGameFrames(1000, [&](int frame) {
    if (frame == 1) map.Push(Pkt(0x0A5D).U32(2).Finish());
  });
  RunRoad(road);
  ASSERT_FALSE(road.TimedOut());
  EXPECT_EQ(shown, notice + "\n" + reason);
  EXPECT_EQ(framesAfterReason, 5);
  EXPECT_LT(road.GameFrames(), 1000);  // the program ended after the box
  std::vector<std::pair<std::string, int>> answered;
  for (const UIBoxRecord& box : UIWindowMgr::GetInstance()->GetBoxLog()) answered.emplace_back(box.text, box.answer);
  const std::vector<std::pair<std::string, int>> expected = {{notice, kBoxAnswerOk}, {reason, kBoxAnswerOk}};
  EXPECT_EQ(answered, expected);
}

// On the map the models are drawn in the weather's scene colour: the map's
// light as its world file gives it, dimmed while the player is under a
// status that darkens the scene. Entering the map also gives the models back
// their light maps and the scene colour, whatever the last map left.
TEST_F(LoginRoad, TheMapsModelsAreLitByTheMapAndDimmedByTheStatusesThatDarkenIt) {
  testsupport::LoginRoadDriver road;
  constexpr int32_t kPlayer = testsupport::LoginRoadDriver::kAccountId;
  constexpr int kDimStatus = 160;
  g_modelEnv.modelLightmap = 1;
  g_modelEnv.alternateLighting = true;
  g_modelEnv.sceneColor[0] = g_modelEnv.ambientColor[0] = 0.1f;
  g_bLightmap = 0;  // the player's choice for the ground stays
  float entered[3] = {}, dimmed[3] = {}, back[3] = {};
  road.SetGameFrames(300, [&](int frame) {
    m_clock->Advance(17);
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld()) return;
    if (frame == 0) {
      EXPECT_EQ(g_modelEnv.modelLightmap, 0);
      EXPECT_FALSE(g_modelEnv.alternateLighting);
      EXPECT_EQ(g_bLightmap, 0);
      for (int k = 0; k < 3; ++k) entered[k] = g_modelEnv.sceneColor[k];
      EXPECT_FLOAT_EQ(g_modelEnv.ambientColor[0], g_worldLightColours.ambient.x);
      EXPECT_FLOAT_EQ(g_modelEnv.ambientColor[2], g_worldLightColours.ambient.z);
      road.Servers().map.Push(Pkt(0x0196).U16(kDimStatus).I32(kPlayer).U8(1).Finish());
    } else if (frame == 150) {
      for (int k = 0; k < 3; ++k) dimmed[k] = g_modelEnv.sceneColor[k];
      road.Servers().map.Push(Pkt(0x0196).U16(kDimStatus).I32(kPlayer).U8(0).Finish());
    } else if (frame == 299) {
      for (int k = 0; k < 3; ++k) back[k] = g_modelEnv.sceneColor[k];
    }
  });
  RunRoad(road);
  g_bLightmap = 1;
  ASSERT_FALSE(road.TimedOut());
  ASSERT_EQ(road.GameFrames(), 300);
  // The map's diffuse light is full here: the scene starts at full light.
  EXPECT_FLOAT_EQ(entered[0], 1.0f);
  // Dimmed: red and green fall to 1 - (1 - ambient) x 0.5, blue stays.
  const C3dVector ambient = g_worldLightColours.ambient;
  EXPECT_NEAR(dimmed[0], 1.0f - (1.0f - ambient.x) * 0.5f, 0.01f);
  EXPECT_NEAR(dimmed[1], 1.0f - (1.0f - ambient.y) * 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(dimmed[2], entered[2]);
  EXPECT_NEAR(back[0], entered[0], 0.01f);
}

// A screenshot taken on the map is named after the character server the
// player chose and marked with the character's id.
TEST_F(LoginRoad, ScreenshotsKnowTheChosenServerAndCharacter) {
  testsupport::LoginRoadDriver road;
  std::string server;
  uint32_t character = 0;
  road.SetGameFrames(1, [&](int) {
    const ModeDrawHost& draw = GetModeDrawHost();
    if (draw.selectedServerName) server = draw.selectedServerName();
    if (draw.characterId) character = draw.characterId();
  });
  RunRoad(road);
  ASSERT_FALSE(road.TimedOut());
  EXPECT_EQ(server, "Iris");
  EXPECT_EQ(character, static_cast<uint32_t>(testsupport::LoginRoadDriver::kCharId));
}

// New ammunition from the map server makes the effect the player carries
// flash: the effect gets message 44 with 1.
TEST_F(LoginRoad, NewAmmunitionMakesThePlayersEffectFlash) {
  testsupport::LoginRoadDriver road;
  FakeEffectRouter router;
  SetEffectRouter(&router);
  std::vector<std::pair<int, intptr_t>> told;
  road.SetGameFrames(40, [&](int frame) {
    m_clock->Advance(17);
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    CPlayer* player = mode && mode->GetWorld() ? mode->GetWorld()->GetPlayer<CPlayer>() : nullptr;
    if (!player) return;
    if (frame == 0) {
      player->LaunchUiHiddenEffect();
      road.Servers().map.Push(Pkt(0x013C).U16(9).Finish());
    }
    if (auto* effect = dynamic_cast<FakeObjectEffect*>(router.AsGameObject(player->m_uiHiddenEffect)))
      told = effect->m_messages;
  });
  RunRoad(road);
  SetEffectRouter(nullptr);
  ASSERT_FALSE(road.TimedOut());
  EXPECT_EQ(SessionEquipment().AmmoIndex(), 9);
  EXPECT_EQ(std::count(told.begin(), told.end(), std::pair<int, intptr_t>{kActorMsgEffectParam, 1}), 1);
}

// The chat slice of the road: in the chat window the player types a line,
// the map server receives it byte for byte and echoes it; another player's
// line shows in the window; a whisper goes out and one comes back.
TEST_F(LoginRoad, ChatAndWhisperThroughTheChatWindow) {
  testsupport::LoginRoadDriver road;
  constexpr int32_t kSpeaker = 3000077;
  const auto entry = VarPkt(0x09ff)
                         .U8(0)
                         .I32(kSpeaker)
                         .I32(0)
                         .U16(150)
                         .Zeros(2 + 2 + 4)
                         .U16(0)
                         .Zeros(2 + 4 + 2 + 2 * 6 + 4 + 2 * 2 + 4)
                         .U8(0)
                         .U8(1)
                         .U8(102 >> 2)
                         .U8((102 & 3) << 6 | 100 >> 4)
                         .U8((100 & 15) << 4 | 2)
                         .Zeros(2 + 1 + 2 + 2 + 4 + 4 + 1 + 2)
                         .Text("Passer")
                         .Finish();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  RegisterGameWindows(*mgr);
  // One chat tab showing notices, public chat and whispers.
  SubChatTab all;
  all.name = "All";
  for (int kind : {0, 1, 2}) all.options[static_cast<size_t>(kind)] = true;
  const SubChatTabLists oldTabs = GetChatTabs();
  GetChatTabs().attached = {{0, all}};
  auto history = [mgr]() -> std::vector<std::string> {
    auto* chat = dynamic_cast<UINewChatWnd*>(mgr->GetWindow(kWndChat));
    return chat && !chat->m_boxes.empty() ? chat->m_boxes[0]->m_historyTexts : std::vector<std::string>{};
  };
  auto shows = [&](const std::string& line) {
    const auto lines = history();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  auto type = [mgr](const std::string& line, const char* whisperTo) {
    auto* chat = dynamic_cast<UINewChatWnd*>(mgr->GetWindow(kWndChat));
    ASSERT_NE(chat, nullptr);
    auto enter = [mgr] {
      mgr->OnKeyDown(13, 0, true);
      mgr->OnKeyUp(13);
    };
    chat->m_whisperInput->SetText(whisperTo);
    mgr->SetFocus(chat->m_chatInput);
    chat->m_chatInput->SetText(line.c_str());
    enter();
  };
  auto& map = road.Servers().map;
  int step = 0;
  road.SetGameFrames(600, [&](int) {
    m_clock->Advance(17);
    // The scripted server is reached through real sockets: a frame that waits
    // for its answer gives it real time, or a fast run of frames ends first.
    if (step > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld()) return;
    switch (step) {
      case 0:
        map.Push(entry);
        step = 1;
        break;
      case 1:
        if (!mode->GetWorld()->GetGameActor(kSpeaker)) break;
        g_session->m_bCanSetChatMode = 0;  // the player's option: the input line is always on
        mgr->SetWindowShow(kWndChat, true);
        type("hello road", "");
        step = 2;
        break;
      case 2:
        if (map.ReceivedOf(0x00F3).empty()) break;
        map.Push(VarPkt(0x008E).Text("walker : hello road").Finish());
        map.Push(VarPkt(0x008D).I32(kSpeaker).Text("Passer : hi walker").Finish());
        step = 3;
        break;
      case 3:
        if (!shows("walker : hello road") || !shows("Passer : hi walker")) break;
        type("psst", "Alice");
        step = 4;
        break;
      case 4:
        if (map.ReceivedOf(0x0096).empty()) break;
        map.Push(Pkt(0x09DF).U8(0).I32(150500).Finish());
        map.Push(VarPkt(0x0097).Fixed("Alice", 24).U32(0).Text("hi back").Finish());
        step = 5;
        break;
      case 5:
        if (shows("( From Alice ) : hi back")) step = 6;
        break;
      default:
        break;
    }
  });
  RunRoad(road);
  GetChatTabs() = oldTabs;
  ASSERT_FALSE(road.TimedOut());
  std::string ids;
  for (uint16_t id : map.ReceivedIds()) ids += std::to_string(id) + " ";
  ASSERT_EQ(step, 6) << "stopped at step " << step << " frames " << road.GameFrames() << " ids " << ids << " chat "
                     << (mgr->GetWindow(kWndChat) != nullptr) << " errors "
                     << (map.Errors().empty() ? "" : map.Errors().front()) << " history "
                     << ::testing::PrintToString(history());
  EXPECT_EQ(map.ReceivedOf(0x00F3).at(0).bytes, VarPkt(0x00F3).Text("walker : hello road").Finish());
  EXPECT_EQ(map.ReceivedOf(0x0096).at(0).bytes, VarPkt(0x0096).Fixed("Alice", 24).Text("psst").Finish());
  EXPECT_TRUE(shows("( To Alice (" + CSession::MakeCharCodeText(150500) + ") : psst"));
}

// The player makes a character in the empty third slot (a three-byte name
// first), deletes the second one with the e-mail confirmation and plays the
// first, all through the real select and make windows; the character server
// sees each request byte for byte.
TEST_F(LoginRoad, MakeDeleteAndPlayThroughTheCharacterWindows) {
  testsupport::LoginRoadDriver road;
  const int32_t madeId = testsupport::LoginRoadDriver::kCharId + 7;
  road.Servers().character.Expect(0x0a39).Reply(
      Pkt(0x006d).Bytes(testsupport::LoginRoadDriver::CharRecord(madeId, 2, "Maker")).Finish());
  road.Servers().character.Expect(0x0829).Reply(Pkt(0x006f).Finish());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  int visits = 0;
  std::vector<std::string> shortNameBoxes;
  road.OnSelect([&] {
    auto* select = dynamic_cast<UINewSelectCharWnd*>(mgr->GetWindow(kWndNewSelectChar));
    ASSERT_NE(select, nullptr);
    switch (++visits) {
      case 1: {
        // The add button of the third column opens the make window there.
        select->SendMsg(select->GetMark(2), kMsgButtonClick, kSelectCharAdd, 2);
        auto* make = dynamic_cast<UINewMakeCharWnd*>(mgr->GetWindow(kWndNewMakeChar));
        ASSERT_NE(make, nullptr);
        make->GetEdit()->SetText("abc");
        make->SendMsg(nullptr, kMsgButtonClick, 161);
        ASSERT_NE(mgr->GetWindow(kWndNewMakeChar), nullptr);  // refused: still open
        shortNameBoxes.push_back(mgr->GetBoxLog().back().text);
        make->GetEdit()->SetText("Maker");
        make->SendMsg(nullptr, kMsgButtonClick, 161);
        break;
      }
      case 2: {
        EXPECT_FALSE(select->IsSlotEmpty(2));
        select->GetMark(1)->OnLBtnDown(0, 0);
        mgr->QueueBoxAnswer(kBoxAnswerYes);  // "delete it?"
        mgr->QueueBoxAnswerWhen(kBoxAnswerOk, [mgr] {
          // The e-mail box is on top: the player types the address and presses OK.
          auto* email = dynamic_cast<UIEmailAddressWnd*>(mgr->GetTopWindows().back().get());
          if (!email) return false;
          email->GetEdit()->SetText("abc@de");
          email->SendMsg(nullptr, kMsgButtonClick, 161);
          return true;
        });
        select->SendMsg(nullptr, kMsgButtonClick, kSelectCharDelete);
        break;
      }
      default:
        EXPECT_TRUE(select->IsSlotEmpty(1));
        select->GetMark(0)->OnLBtnDown(0, 0);
        select->SendMsg(nullptr, kMsgButtonClick, kSelectCharPlay);
        break;
    }
  });
  RunRoad(road);
  ASSERT_FALSE(road.TimedOut());
  EXPECT_EQ(road.GameFrames(), 1);
  EXPECT_EQ(shortNameBoxes, std::vector<std::string>{GetMsgStr(21)});
  auto& character = road.Servers().character;
  EXPECT_TRUE(character.Errors().empty()) << character.Errors().front();
  EXPECT_EQ(character.ReceivedIds(), (std::vector<uint16_t>{0x0065, 0x09a1, 0x0a39, 0x0829, 0x0066}));
  EXPECT_EQ(character.ReceivedOf(0x0a39).at(0).bytes,
            Pkt(0x0a39).Fixed("Maker", 24).U8(2).U16(0).U16(1).U32(0).U8(1).Finish());
  EXPECT_EQ(character.ReceivedOf(0x0829).at(0).bytes,
            Pkt(0x0829).I32(testsupport::LoginRoadDriver::kCharId + 1).Fixed("abc@de", 6).Finish());
  EXPECT_EQ(character.ReceivedOf(0x0066).at(0).bytes, Pkt(0x0066).U8(0).Finish());
}

// A record marked with the account's sex (99) is drawn and played with the
// account's sex, also after a character of the other sex was on show: the
// session's sex follows the character shown, the account's does not.
TEST_F(LoginRoad, ARecordOfTheAccountsSexTakesTheAccountsNotTheLastShownOnes) {
  testsupport::LoginRoadDriver road;  // a male account; its two characters are female
  Bytes made = testsupport::LoginRoadDriver::CharRecord(testsupport::LoginRoadDriver::kCharId + 7, 2, "Maker");
  made[154] = 99;
  road.Servers().character.Expect(0x0a39).Reply(Pkt(0x006d).Bytes(made).Finish());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  int visits = 0, shownSex = -1, drawnSex = -1, playedSex = -1;
  road.OnSelect([&] {
    auto* select = dynamic_cast<UINewSelectCharWnd*>(mgr->GetWindow(kWndNewSelectChar));
    ASSERT_NE(select, nullptr);
    if (++visits == 1) {
      shownSex = SessionStatus().GetSex();  // the first character's, on show
      select->SendMsg(select->GetMark(2), kMsgButtonClick, kSelectCharAdd, 2);
      auto* make = dynamic_cast<UINewMakeCharWnd*>(mgr->GetWindow(kWndNewMakeChar));
      ASSERT_NE(make, nullptr);
      make->GetEdit()->SetText("Maker");
      make->SendMsg(nullptr, kMsgButtonClick, 161);
      return;
    }
    ASSERT_FALSE(select->IsSlotEmpty(2));
    drawnSex = select->GetSlotView(2)->look.sex;
    select->GetMark(2)->OnLBtnDown(0, 0);
    select->SendMsg(nullptr, kMsgButtonClick, kSelectCharPlay);
  });
  road.SetGameFrames(1, [&](int) { playedSex = SessionStatus().GetSex(); });
  RunRoad(road);
  ASSERT_FALSE(road.TimedOut());
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(shownSex, 0);
  EXPECT_EQ(drawnSex, 1);
  EXPECT_EQ(playedSex, 1);
  EXPECT_EQ(road.Servers().character.ReceivedOf(0x0066).at(0).bytes, Pkt(0x0066).U8(2).Finish());
}

// The first character is sent back to the character list with its records
// filled by the map server (quests, title, party, friends, pet) and by the
// client's own lists (achievements, guild, storage, cart, shop, an open chat
// room); the player then plays the second character, which sees none of it.
TEST_F(LoginRoad, TheNextCharacterSeesNoneOfTheLastOnesRecords) {
  using testsupport::LoginRoadDriver;
  testsupport::LoginRoadDriver road;
  auto& character = road.Servers().character;
  auto& map = road.Servers().map;
  const int32_t second = LoginRoadDriver::kCharId + 1;
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  int plays = 0;
  road.OnSelect([&] {
    auto* select = dynamic_cast<UINewSelectCharWnd*>(mgr->GetWindow(kWndNewSelectChar));
    ASSERT_NE(select, nullptr);
    select->GetMark(plays++ == 0 ? 0 : 1)->OnLBtnDown(0, 0);
    select->SendMsg(nullptr, kMsgButtonClick, kSelectCharPlay);
  });
  struct Seen {
    size_t quests = 0;
    int32_t title = 0, achievements = 0;
    size_t party = 0, friends = 0, storage = 0, cart = 0, shop = 0;
    std::string partyName, petName, guildName;
    bool chatRoom = false;
  };
  auto look = [mgr] {
    Seen s;
    s.quests = SessionQuestData().quests.size();
    s.title = SessionQuestData().titleId;
    s.achievements = SessionQuestData().achievementTotal;
    s.party = SessionSocial().PartyMembers().size();
    s.partyName = SessionSocial().PartyName();
    s.friends = SessionSocial().MemberNames().size();
    s.petName = SessionCompanions().OwnPetName();
    s.guildName = g_guildData.m_guildName;
    s.storage = SessionInventory().StorageItems().size();
    s.cart = SessionInventory().CartItems().size();
    s.shop = SessionInventory().ShopItems().size();
    s.chatRoom = mgr->GetWindow(kWndChatRoom) != nullptr;
    return s;
  };
  Seen first, next;
  bool sentBack = false, played = false;
  road.SetGameFrames(2000, [&](int) {
    if (SessionCharacterData().charId == second) {
      next = look();
      played = true;
      g_modeMgr.Quit();
      return;
    }
    if (sentBack) return;
    if (SessionQuestData().quests.empty()) {
      if (map.Received().size() < 2) return;  // the map entry is not through yet
      map.Push(
          testsupport::Join({VarPkt(0x02B1).U32(1).I32(1001).U8(1).Finish(), Pkt(0x0A2F).U8(0).I32(77).Finish(),
                             VarPkt(0x00FB)
                                 .Fixed("Alpha", 24)
                                 .I32(LoginRoadDriver::kAccountId + 5)
                                 .Fixed("Mate", 24)
                                 .Fixed("prontera.gat", 16)
                                 .U8(1)
                                 .U8(0)
                                 .Finish(),
                             VarPkt(0x0201).I32(LoginRoadDriver::kAccountId + 6).I32(160006).Fixed("Pal", 24).Finish(),
                             Pkt(0x01A2).Fixed("Poring", 24).U8(1).U16(500).U16(1).U16(2).U16(3).U16(1002).Finish()}));
      return;
    }
    // Everything has arrived: the client's own lists too, then back to the list.
    SessionQuestData().achievementTotal = 12;
    g_guildData.m_guildName = "Wardens";
    CItemData item;
    item.m_index = 2;
    item.m_count = 1;
    item.m_itemId = "501";
    SessionInventory().StorageItems().push_back(item);
    SessionInventory().CartItems().push_back(item);
    SessionInventory().ShopItems().push_back(item);
    // The chat room the player sits in (a stand-in: the room's own window
    // wants the room's packets).
    UIWindowClass room;
    room.construct = [] { return std::make_unique<UIWindow>(); };
    room.width = room.height = 10;
    mgr->RegisterWindowClass(kWndChatRoom, std::move(room));
    mgr->MakeWindow(kWndChatRoom);
    first = look();
    map.Push(Pkt(0x00B3).U8(1).Finish());
    sentBack = true;
  });
  RunRoad(road, [&] {
    // The second visit to the character server and the map server.
    character.Expect(0x0065).Reply(testsupport::Join(
        {VarPkt(0x082d).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(20).Finish(), Pkt(0x09a0).U32(1).Finish()}));
    character.Expect(0x09a1).Reply(VarPkt(0x099d)
                                       .Bytes(LoginRoadDriver::CharRecord(LoginRoadDriver::kCharId, 0, "walker"))
                                       .Bytes(LoginRoadDriver::CharRecord(second, 1, "runner"))
                                       .Finish());
    character.Expect(0x0066).Reply(
        Pkt(0x0071).I32(second).Fixed("prontera.gat", 16).U8(127).U8(0).U8(0).U8(1).U16(map.Port()).Finish());
    map.Expect(0x0888).Reply(Pkt(0x0073).U32(1000).U8(25).U8(0x06).U8(0x43).U8(5).U8(5).Finish());
  });
  ASSERT_FALSE(road.TimedOut());
  ASSERT_TRUE(sentBack);
  ASSERT_TRUE(played);
  EXPECT_EQ(character.ReceivedOf(0x0066).size(), 2u);
  // The first character had everything.
  EXPECT_EQ(first.quests, 1u);
  EXPECT_EQ(first.title, 77);
  EXPECT_EQ(first.party, 1u);
  EXPECT_EQ(first.partyName, "Alpha");
  EXPECT_EQ(first.friends, 1u);
  EXPECT_EQ(first.petName, "Poring");
  EXPECT_TRUE(first.chatRoom);
  // The second sees none of it.
  EXPECT_EQ(next.quests, 0u);
  EXPECT_EQ(next.title, 0);
  EXPECT_EQ(next.achievements, 0);
  EXPECT_EQ(next.party, 0u);
  EXPECT_EQ(next.partyName, "");
  EXPECT_EQ(next.friends, 0u);
  EXPECT_EQ(next.petName, "");
  EXPECT_EQ(next.guildName, "");
  EXPECT_EQ(next.storage, 0u);
  EXPECT_EQ(next.cart, 0u);
  EXPECT_EQ(next.shop, 0u);
  EXPECT_FALSE(next.chatRoom);
  EXPECT_EQ(SessionCharacterData().charId, second);
}

// The character server asks for the second password after the character
// list: the keypad opens on the server's seed, the player clicks the keys
// that show the PIN's digits (through the window manager, where the default
// data draws them), the character server reads one check whose PIN bytes are
// the keys' places, answers that it is right, and the character plays.
TEST_F(LoginRoad, ThePinIsTypedOnTheShuffledKeypadBeforeTheCharacterPlays) {
  testsupport::LoginRoadDriver road;
  constexpr int32_t kAccount = testsupport::LoginRoadDriver::kAccountId;
  constexpr uint32_t kSeed = 0x5EED1234u;
  const std::string pin = "4071";
  std::string error;
  ASSERT_TRUE(tools::WriteCharWindowDefaultData(road.ProgramFolder() + "/data", &error)) << error;
  road.Servers().character.Expect(0x08B8).Reply(Pkt(0x08b9).U32(kSeed + 1).I32(kAccount).U16(0).Finish());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  road.OnSelect([&] { road.Servers().character.Push(Pkt(0x08b9).U32(kSeed).I32(kAccount).U16(1).Finish()); });
  std::string typed;  // the characters the drawn keys stand for
  bool played = false;
  road.OnLoginFrame([&] {
    auto* keypad = dynamic_cast<UISecondPasswordInputWnd*>(mgr->GetWindow(kWndSecondPasswordInput));
    if (keypad && typed.empty()) {
      const auto click = [&](UIWindow* control) {
        int x = control->m_w / 2, y = control->m_h / 2;
        control->LocalToScreen(&x, &y);
        for (int step = 0; step < 3; ++step) {
          UIMouseInput in;
          in.x = x;
          in.y = y;
          in.lDown = step == 1;
          in.lUp = step == 2;
          mgr->OnProcess(in);
        }
      };
      for (char digit : pin) {
        UIWindow* key = keypad->GetDigitButton(digit - '0');
        ASSERT_GT(key->m_w, 0) << "the default data draws the key";
        const auto& places = UISecondPasswordInputWnd::kKeyPlaces;
        const auto at = std::find(places.begin(), places.end(), std::array<int, 2>{key->m_x, key->m_y});
        ASSERT_NE(at, places.end());
        typed += static_cast<char>('0' + (at - places.begin()));
        click(key);
      }
      click(keypad->GetButton(UISecondPasswordInputWnd::kOkId));
    } else if (!keypad && !typed.empty() && !played && g_loginShared.secondPasswordMode == 0 &&
               mgr->GetWindow(kWndNewSelectChar)) {
      played = true;
      mgr->GetWindow(kWndNewSelectChar)->SendMsg(nullptr, kMsgButtonClick, kSelectCharPlay);
    }
  });
  RunRoad(road);
  ASSERT_FALSE(road.TimedOut());
  EXPECT_EQ(road.GameFrames(), 1);
  auto& character = road.Servers().character;
  EXPECT_TRUE(character.Errors().empty()) << character.Errors().front();
  EXPECT_EQ(character.ReceivedIds(), (std::vector<uint16_t>{0x0065, 0x09a1, 0x08B8, 0x0066}));
  // What the keys' places say, and what the seed's shuffle gives.
  const auto perm = MakeKeypadPermutation(kSeed);
  std::string fromSeed;
  for (char digit : pin) {
    fromSeed += static_cast<char>('0' + (std::find(perm.begin(), perm.end(), digit - '0') - perm.begin()));
  }
  EXPECT_EQ(typed, fromSeed);
  EXPECT_NE(typed, pin);
  EXPECT_EQ(character.ReceivedOf(0x08B8).at(0).bytes, Pkt(0x08b8).I32(kAccount).Fixed(typed, 4).Finish());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The whole road to a walk: after the login the player clicks a cell east of
// the character, the map server reads the walk request and answers with the
// player's path, and the character walks there in time.
MapMouseState g_roadMouse;
void ReadRoadMouse(MapMouseState* out) { *out = g_roadMouse; }

TEST_F(LoginRoad, AClickOnTheMapWalksThePlayerWhereTheServerSays) {
  RecordingRenderer screen(640, 480);  // the view projects the click
  testsupport::LoginRoadDriver road;
  constexpr int kToX = 104, kToY = 100;
  // The server answers the walk request with the path from 100, 100.
  const Bytes path = Pkt(0x0087)
                         .U32(0)
                         .U8(100 >> 2)
                         .U8((100 & 3) << 6 | 100 >> 4)
                         .U8((100 & 15) << 4 | kToX >> 6)
                         .U8((kToX & 63) << 2 | kToY >> 8)
                         .U8(kToY)
                         .U8(0x88)
                         .Finish();
  int clickedAt = -1, arrivedAt = -1;
  road.SetGameFrames(100, [&](int frame) {
    m_clock->Advance(17);
    g_roadMouse.left = 0;
    CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
    if (!mode || !mode->GetWorld() || !mode->GetView()) return;
    CPlayer* player = mode->GetWorld()->GetPlayer<CPlayer>();
    if (!player) return;
    if (clickedAt < 0 && frame >= 5) {
      // A camera turned a little: a ray straight along an axis of the scene
      // tree is not tested against its boxes.
      mode->GetView()->m_curLongitude = mode->GetView()->m_destLongitude = 10.0f;
      mode->GetView()->Update();
      C3dVector p;
      mode->CellToWorld(kToX, kToY, &p.x, &p.z);
      p.y = mode->GetWorld()->m_attr->GetHeight(p.x, p.z);
      float sx = 0, sy = 0, rhw = 0;
      g_renderer->ProjectPoint(p, mode->GetView()->GetViewMatrix(), &sx, &sy, &rhw);
      g_roadMouse = {static_cast<int>(sx), static_cast<int>(sy), 1, 0, 0};
      clickedAt = frame;
      // Expected from now on (the driver waits on what the server expects).
      road.Servers().map.Expect(0x0437).Reply(path);
    }
    int x = 0, y = 0;
    mode->WorldToCell(player->m_pos.x, player->m_pos.z, &x, &y);
    if (arrivedAt < 0 && x == kToX && y == kToY) arrivedAt = frame;
  });
  GameModeHost host;
  host.readMapMouse = ReadRoadMouse;
  SetGameModeHost(host);
  RunRoad(road);
  SetGameModeHost(GameModeHost{});
  ASSERT_FALSE(road.TimedOut()) << road.GameFrames() << " frames, clicked at " << clickedAt;
  ASSERT_GE(clickedAt, 0) << "the map never showed";
  auto& map = road.Servers().map;
  EXPECT_TRUE(map.Errors().empty()) << map.Errors().front();
  ASSERT_EQ(map.ReceivedOf(0x0437).size(), 1u);
  uint8_t cell[3];
  CGameMode::PackCellPosition(kToX, kToY, 0, cell);
  EXPECT_EQ(map.ReceivedOf(0x0437).at(0).bytes, Pkt(0x0437).U8(cell[0]).U8(cell[1]).U8(cell[2]).Finish());
  // Four cells at the default 150 ms a cell: there within about 40 frames of 17 ms.
  ASSERT_GE(arrivedAt, 0) << "the player never reached the cell";
  EXPECT_LE(arrivedAt - clickedAt, 60);
}

}  // namespace
}  // namespace logintest
