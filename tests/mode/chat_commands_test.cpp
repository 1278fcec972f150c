// The chat commands end to end inside the game mode: a typed line goes
// through the session's parser and request 42 to its action, a request
// message, a packet, a switch with its line, a window or a line of its own.
// The routing of plain lines by mark and chat mode, and the switches by word.

#include "mode/chat/chat_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/model_env.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "app/globals.h"
#include "app/lua_bridge.h"
#include "chat_fixture.h"
#include "mode/player_statuses.h"
#include "net/frame_timer.h"
#include "session/party_records.h"
#include "session/session_option_switches.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "support/fake_web_view.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/status/loading_wnd.h"
#include "windows/status/minimap_zoom_wnd.h"
#include "world/mode_entry_state.h"
#include "world/mode_names.h"
#include "world/mode_social.h"
#include "world/pc.h"

namespace {

// The tables name every number once: a number in two rows (or in a route and
// one of the emotion, text-request and switch tables, which are asked first)
// would never reach all but one of them, and a number past the last is never
// run at all.
TEST(ChatCommandTable, EachNumberIsNamedOnceWithinTheCommandRange) {
  std::map<unsigned, int> named;
  for (unsigned n : CChatCommands::TableNumbers()) ++named[n];
  for (const CChatCommands::Route& route : CChatCommands::Routes()) {
    EXPECT_NE(route.handler, nullptr) << route.number;
    ++named[route.number];
  }
  ASSERT_FALSE(named.empty());
  for (const auto& [number, count] : named) {
    EXPECT_EQ(count, 1) << "number " << number;
    EXPECT_LE(number, CChatCommands::kLastCommand) << "number " << number;
  }
}

class ChatCommands : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    for (int id : {kWndChatRoomMake, kWndTipBox, kWndAutoMessage}) {
      UIWindowClass stub;
      stub.construct = [] { return std::make_unique<UIWindow>(); };
      stub.width = stub.height = 8;
      Mgr().RegisterWindowClass(id, std::move(stub));
    }
  }
  void ClearAll() {
    Mode().requests.clear();
    Sent();
    LineTexts();
  }
};

enum class Kind { kRequest, kPacket, kSwitch, kLine, kWindow };

struct Case {
  const char* line;
  Kind kind;
  int code;                 // request code, packet id, switch number or window id
  std::vector<intptr_t> a;  // request: a1..a3 (as given); packet: the bytes after the id
  std::string text = {};    // request: a1 as text; line: the first line shown
};

TEST_F(ChatCommands, EveryKindOfCommandReachesItsAction) {
  Mode().NameCache().m_actorNames[500] = "Bob";
  SessionOptions().m_fogOn = 0;
  const Case cases[] = {
      // Request messages.
      {"/b hello", Kind::kRequest, 7, {0}},
      {"/lb hello", Kind::kRequest, 7, {1}},
      {"/nb hello", Kind::kRequest, 7, {2}},
      {"/nlb hello", Kind::kRequest, 7, {3}},
      {"/bb hello", Kind::kRequest, 7, {4}},
      {"/mb hello", Kind::kRequest, 7, {5}},
      {"/kill Bob", Kind::kRequest, 14, {}},
      {"/killall", Kind::kRequest, 15, {}},
      {"/who", Kind::kRequest, 32, {}},
      {"/q", Kind::kRequest, 48, {}},
      {"/deal Bob", Kind::kRequest, 49, {500}},
      {"/leave", Kind::kRequest, 61, {}},
      {"/memo", Kind::kRequest, 75, {}},
      {"/organize Crew", Kind::kRequest, 58, {}, "Crew"},
      {"/expel Bob", Kind::kRequest, 62, {}, "Bob"},
      {"/item apple pie", Kind::kRequest, 91, {}, "apple pie"},
      {"/guild Knights", Kind::kRequest, 112, {}, "Knights"},
      {"/breakguild Knights", Kind::kRequest, 106, {}, "Knights"},
      {"/remove Bob", Kind::kRequest, 156, {}, "Bob"},
      {"/recall Bob", Kind::kRequest, 158, {}, "Bob"},
      {"/summon Bob", Kind::kRequest, 159, {}, "Bob"},
      {"/check Bob", Kind::kRequest, 178, {}, "Bob"},
      {"/rc Bob", Kind::kRequest, 179, {}, "Bob"},
      {"/invite Bob", Kind::kRequest, 59, {}, "Bob"},
      {"/guildinvite Bob", Kind::kRequest, 285, {}, "Bob"},
      {"/mapmove prontera 150 160", Kind::kRequest, 92, {0, 150, 160}, "prontera"},
      {"/cmt 1 2 3", Kind::kRequest, 143, {1, 2, 3}},
      {"/resetstate", Kind::kRequest, 142, {0}},
      {"/resetskill", Kind::kRequest, 142, {1}},
      {"/hide", Kind::kRequest, 144, {0x40}},
      {"/heart", Kind::kRequest, 31, {3}},
      {"/e1", Kind::kRequest, 31, {36}},
      {"/otl", Kind::kRequest, 31, {57}},
      {"/blacksmith", Kind::kRequest, 286, {0}},
      {"/pk", Kind::kRequest, 286, {3}},
      {"/hw", Kind::kRequest, 190, {}},
      {"/eqopen", Kind::kRequest, 254, {1}},
      // Packets the commands send themselves (the bytes after the id).
      {"/ex", Kind::kPacket, 0x00D3, {}},
      {"/exall", Kind::kPacket, 0x00D0, {0}},
      {"/inall", Kind::kPacket, 0x00D0, {1}},
      {"/accept", Kind::kPacket, 0x02C8, {0}},
      {"/refuse", Kind::kPacket, 0x02C8, {1}},
      {"/mr", Kind::kPacket, 0x0A68, {2}},
      {"/md", Kind::kPacket, 0x0A68, {3}},
      {"/mp 5", Kind::kPacket, 0x0A69, {5, 0, 0, 0}},
      {"/viewpointvalue", Kind::kPacket, 0x0A77, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"/rct", Kind::kPacket, 0x0A88, {}},
      {"/call", Kind::kPacket, 0x02D8, {1, 0, 0, 0, 1, 0, 0, 0}},
      {"/changedress", Kind::kPacket, 0x0AE8, {}},
      // Switches: flipped on, with the "on" line.
      {"/noshift", Kind::kSwitch, 105, {}, "NO MSG : 701"},
      {"/effect", Kind::kSwitch, 8, {}, "NO MSG : 23"},
      {"/notalkmsg", Kind::kSwitch, 114, {}, "NO MSG : 734"},
      {"/nm2", Kind::kSwitch, 148, {}, "NO MSG : 909"},
      {"/battlechat", Kind::kSwitch, 186, {}, "NO MSG : 1365"},
      {"/snap", Kind::kSwitch, 46, {}, "NO MSG : 271"},
      {"/notrade", Kind::kSwitch, 136, {}, "NO MSG : 805"},
      {"/monsterhp", Kind::kSwitch, 213, {}, "NO MSG : 2180"},
      {"/mineffect", Kind::kSwitch, 229, {}, "NO MSG : 687"},
      // Lines of their own.
      {"/fog", Kind::kLine, 0, {}, "Fog On"},
      {"/loading", Kind::kLine, 0, {}, "RANDOM LOADING SCREEN OFF"},
      {"/buildinfo", Kind::kLine, 0, {}, "build : Jan 31 2018 - 11:20:23"},
      {"/v 50", Kind::kLine, 0, {}, "NO MSG : 25 50"},
      {"/nonsense", Kind::kLine, 0, {}, "NO MSG : 95"},
      {"/autosavechat", Kind::kLine, 0, {}, "NO MSG : 95"},  // not an administrator
      {"/hi", Kind::kLine, 0, {}, "[ To Friends ] : (Hi) *^_^*"},
      // Windows.
      {"/chat", Kind::kWindow, kWndChatRoomMake, {}},
      {"/tip", Kind::kWindow, kWndTipBox, {}},
      {"/automsg", Kind::kWindow, kWndAutoMessage, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ClearAll();
    if (c.kind == Kind::kSwitch) {
      int32_t* variable = SessionOptions().GetCommandSwitch(c.code);
      if (!variable) variable = GetGameCommandSwitch(c.code);
      ASSERT_NE(variable, nullptr);
      *variable = 0;
    }
    Type(c.line);
    switch (c.kind) {
      case Kind::kRequest: {
        ASSERT_GE(Mode().requests.size(), 2u);  // 42 itself, then the action
        const auto& r = Mode().requests[1];
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.text, c.text);
        const intptr_t got[] = {r.a1, r.a2, r.a3};
        for (size_t i = 0; i < c.a.size(); ++i) EXPECT_EQ(got[i], c.a[i]) << i;
        break;
      }
      case Kind::kPacket: {
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, c.code);
        std::vector<uint8_t> tail(sent[0].bytes.begin() + 2, sent[0].bytes.end());
        EXPECT_EQ(tail, std::vector<uint8_t>(c.a.begin(), c.a.end()));
        break;
      }
      case Kind::kSwitch: {
        int32_t* variable = SessionOptions().GetCommandSwitch(c.code);
        if (!variable) variable = GetGameCommandSwitch(c.code);
        EXPECT_EQ(*variable, 1);
        const auto lines = LineTexts();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.text);
        Type(c.line);
        EXPECT_EQ(*variable, 0) << "a second time turns it off";
        break;
      }
      case Kind::kLine: {
        const auto lines = LineTexts();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.text);
        break;
      }
      case Kind::kWindow:
        EXPECT_NE(Mgr().GetWindow(c.code), nullptr);
        break;
    }
  }
  // "/mineffect" also set the session's second lighter-effects word.
  Type("/mineffect");
  EXPECT_EQ(SessionOptions().GetMinEffectWord(), 1);
}

// A toggle brings the chat window up before its line, but for the few quiet
// ones, whichever table or handler of its own the toggle runs through.
TEST_F(ChatCommands, TogglesRaiseTheChatWindowBeforeTheirLine) {
  UIWindowClass chat;
  chat.construct = [] { return std::make_unique<UIWindow>(); };
  chat.width = chat.height = 8;
  Mgr().RegisterWindowClass(kWndChat, std::move(chat));
  g_adminAIDs.push_back(kOwnAccount);  // "/cn" is an administrator's
  const struct {
    const char* line;
    bool raised;
  } cases[] = {
      {"/emblem", true},  {"/loading", true}, {"/automsg", true},  // turned off: its line
      {"/traceai", true}, {"/cn", true},      {"/noshift", true}, {"/fog", false}, {"/mineffect", false},
  };
  const GameCommandSwitches saved = g_commandSwitches;
  g_commandSwitches.autoMsg = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Mgr().DeleteWindow(kWndChat);
    Mgr().OnProcess(UIMouseInput{});
    ASSERT_EQ(Mgr().GetWindow(kWndChat), nullptr);
    Type(c.line);
    EXPECT_EQ(Mgr().GetWindow(kWndChat) != nullptr, c.raised);
  }
  g_commandSwitches = saved;
  g_adminAIDs.clear();
  Type("/noshift");
  Type("/fog");
  Type("/mineffect");
}

TEST_F(ChatCommands, BlockCommandsSendTheNameAndRefuseLongOnes) {
  ClearAll();
  Type("/ex Mallory");
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 0x00CF);
  ASSERT_EQ(sent[0].bytes.size(), 27u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0].bytes[2])), "Mallory");
  EXPECT_EQ(sent[0].bytes[26], 0);
  Type("/in Mallory");
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes[26], 1);
  Type("/ex " + std::string(25, 'M'));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Mode().Social().m_blockName, std::string(25, 'M'));
}

TEST_F(ChatCommands, PlainLinesGoToTheChannelOfTheirMarkAndMode) {
  CPartyMemberRecord member;
  member.m_valid = 1;
  member.m_accountId = 42;
  member.m_name = "Pal";
  struct Case {
    const char* line;
    bool party, guild, ctrl;
    int mode;
    uint16_t id;
    std::string text;
  };
  const Case cases[] = {
      {"%to the party", true, false, false, 0, 0x0108, "to the party"},
      {"%alone", false, false, false, 0, 0x00F3, "alone"},  // no party: normal chat
      {"%", true, false, false, 0, 0x00F3, "%"},            // a mark alone is sent unchanged
      {"$to the guild", false, true, false, 0, 0x017E, "to the guild"},
      {"plain ctrl", true, false, true, 0, 0x0108, "plain ctrl"},
      {"plain no party", false, false, true, 0, 0x00F3, "plain no party"},
      {"party mode", true, false, false, 1, 0x0108, "party mode"},
      {"%party mode marked", true, false, false, 1, 0x00F3, "party mode marked"},
      {"guild mode", false, true, false, 2, 0x017E, "guild mode"},
      {"$guild mode marked", false, true, false, 2, 0x00F3, "guild mode marked"},
      {"guild mode no guild", false, false, false, 2, 0x00F3, "guild mode no guild"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SessionSocial().ClearParty();
    if (c.party) SessionSocial().UpdatePartyMember(member);
    g_guildData.m_guildId = c.guild ? 9 : 0;
    g_chatMode = c.mode;
    plat::SetHeadlessModifierDown(plat::kVkControl, c.ctrl);
    Sent();
    Type(c.line);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, c.id);
    EXPECT_EQ(TextOf(sent[0], 4), "Tester : " + c.text);
  }
  // The battle chat switch takes every plain line.
  g_commandSwitches.battleChat = 1;
  Type("to the battle");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 0x02DB);
}

// While a recording plays no server hears a typed line: it is shown in the
// chat with that reason, and nothing is sent; a slash command still runs.
TEST_F(ChatCommands, ATypedLineWhileARecordingPlaysIsShownAsNotSent) {
  testsupport::FakeReplaySink replay;
  replay.playing = true;
  replay.options[6] = 1;  // recorded with the chat, which it shows
  ClearAll();
  Type("hello there");
  EXPECT_TRUE(Sent().empty());
  const std::vector<std::string> lines = LineTexts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("hello there"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("recording"), std::string::npos) << lines[0];
  EXPECT_TRUE(Mgr().GetChatMsg().empty());
  replay.playing = false;
  Type("hello there");
  ASSERT_EQ(Sent().size(), 1u);
}

// A window that notes the messages it gets.
class CommandTargetWindow : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
    msgs.push_back({message, a});
    return 0;
  }
  int Count(int message, intptr_t a) const {
    return static_cast<int>(std::count(msgs.begin(), msgs.end(), std::array<intptr_t, 2>{message, a}));
  }
  std::vector<std::array<intptr_t, 2>> msgs;
};

TEST_F(ChatCommands, WhereNaviOpenAndTheMinimapSwitchReachTheirWindows) {
  for (int id : {kWndChat, kWndMinimapZoom, kWndNavi}) {
    UIWindowClass stub;
    stub.construct = [] { return std::make_unique<CommandTargetWindow>(); };
    stub.width = stub.height = 8;
    Mgr().RegisterWindowClass(id, std::move(stub));
  }
  auto* chat = dynamic_cast<CommandTargetWindow*>(Mgr().MakeWindow(kWndChat));
  auto* zoom = dynamic_cast<CommandTargetWindow*>(Mgr().MakeWindow(kWndMinimapZoom));
  ASSERT_TRUE(chat && zoom);
  const int service = g_serviceType;
  // "/where" goes to the broadcast display too, except for service type 10.
  const auto broadcasts = [chat] {
    return static_cast<int>(std::count_if(chat->msgs.begin(), chat->msgs.end(),
                                          [](const auto& m) { return m[0] == kMsgChatBroadcastLine; }));
  };
  g_serviceType = 0;
  Type("/where");
  EXPECT_EQ(broadcasts(), 1);
  g_serviceType = 10;
  Type("/where");
  EXPECT_EQ(broadcasts(), 1);
  g_serviceType = service;
  // The minimap switch is the word the minimap's frame shows its tool
  // buttons by: on at first, the command turns it off and on again, and
  // the frame is told each time.
  GetMinimapZoomState() = MinimapZoomState{};
  Mode().SendMsg(kReqChatLine, 223, 0, 0, 0);
  EXPECT_EQ(GetMinimapZoomState().toolButtons, 0);
  EXPECT_EQ(zoom->Count(6, 479), 1);
  Mode().SendMsg(kReqChatLine, 223, 0, 0, 0);
  EXPECT_EQ(GetMinimapZoomState().toolButtons, 1);
  EXPECT_EQ(zoom->Count(6, 479), 2);
  GetMinimapZoomState() = MinimapZoomState{};
  Type("/naviopen");
  EXPECT_NE(Mgr().GetWindow(kWndNavi), nullptr);
}

TEST_F(ChatCommands, AuraWhileAura2IsOnChangesNothing) {
  g_auraSetting = 1;
  g_aura2Switch = 1;
  LineTexts();
  Type("/aura");
  EXPECT_EQ(g_auraSetting, 1);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"NO MSG : 2996"});
  g_aura2Switch = 0;
  Type("/aura");
  EXPECT_EQ(g_auraSetting, 0);
}

// "/lightmap" (and the graphics window's box, which sends it) switches the
// ground's light maps as the renderer draws them, and the models with them:
// without light maps they take the ground's colour. The options restore the
// same switch by its word.
TEST_F(ChatCommands, TheLightmapSwitchIsTheOneTheGroundAndTheModelsAreDrawnBy) {
  ASSERT_EQ(g_bLightmap, 1);
  g_modelEnv.modelLightmap = 0;
  Type("/lightmap");
  EXPECT_EQ(g_bLightmap, 0);
  EXPECT_EQ(g_modelEnv.modelLightmap, 1);
  Type("/lightmap");
  EXPECT_EQ(g_bLightmap, 1);
  EXPECT_EQ(g_modelEnv.modelLightmap, 0);
  EXPECT_EQ(GetCmdOnOffSwitch("/lightmap").second, &g_bLightmap);
  SetCmdOnOffValue("/lightmap", 0);
  EXPECT_EQ(g_bLightmap, 0);
  ResetGameCommandSwitches();
  EXPECT_EQ(g_bLightmap, 1);
}

// "/camera" switches the camera between gliding after the player and
// standing on the player at once; the options restore the same switch by its
// word.
TEST_F(ChatCommands, TheCameraSwitchIsTheOneTheViewFollowsThePlayerBy) {
  CView& view = *m_mode->m_view;
  const CGameObject* player = m_mode->m_world->m_player;
  ASSERT_NE(player, nullptr);
  const C3dVector at = player->GetPos();
  const C3dVector away = at + C3dVector(100, 0, 100);

  ASSERT_EQ(g_isFixedCamera, 0);
  Type("/camera");
  EXPECT_EQ(g_isFixedCamera, 1);
  view.m_cur = away;
  view.Update();
  EXPECT_EQ(view.m_cur.x, at.x);
  EXPECT_EQ(view.m_cur.z, at.z);

  Type("/camera");
  EXPECT_EQ(g_isFixedCamera, 0);
  view.m_cur = away;
  view.Update();
  EXPECT_FLOAT_EQ(view.m_cur.x, away.x + (at.x - away.x) * 0.1f) << "a tenth of the way";

  EXPECT_EQ(GetCmdOnOffSwitch("/camera").second, &g_isFixedCamera);
  SetCmdOnOffValue("/camera", 1);
  EXPECT_EQ(g_isFixedCamera, 1);
  ResetGameCommandSwitches();
  EXPECT_EQ(g_isFixedCamera, 0);
}

// "/skip" turns the logic clock's frame skipping off and on: while off every
// frame runs exactly one logic step.
TEST_F(ChatCommands, TheSkipSwitchIsTheOneTheLogicClockCountsStepsBy) {
  ASSERT_EQ(g_frameSkip, 1);
  ResetFrameTimer();
  Type("/skip");
  EXPECT_EQ(g_frameSkip, 0);
  EXPECT_EQ(LineTexts().back(), "NO MSG : 30");
  EXPECT_EQ(GetElapsedFrames(), 1u) << "one step even with no time passed";
  Type("/skip");
  EXPECT_EQ(g_frameSkip, 1);
  EXPECT_EQ(LineTexts().back(), "NO MSG : 29");
  Type("/skip");
  ResetGameCommandSwitches();
  EXPECT_EQ(g_frameSkip, 1);
}

// "/loading" switches the order of the loading pictures: in random order a
// one-name list gives that name at every map entry; in order the default
// picture follows the name.
TEST_F(ChatCommands, TheLoadingSwitchChangesTheOrderOfTheLoadingPictures) {
  const std::vector<std::string> saved = g_loadingScreens;
  g_loadingScreens = {"only.jpg"};
  const std::string fallback = UiPath("loading00.jpg");
  struct Step {
    bool type;
    std::vector<std::string> shown;
  };
  const Step steps[] = {
      {false, {"only.jpg", fallback, "only.jpg"}},
      {true, {"only.jpg", "only.jpg", "only.jpg"}},
      {true, {fallback, "only.jpg", fallback}},
  };
  ResetLoadingPictureOrder();
  for (const Step& step : steps) {
    if (step.type) Type("/loading");
    std::vector<std::string> shown;
    for (size_t i = 0; i < step.shown.size(); ++i) shown.push_back(ChooseLoadingPicture());
    EXPECT_EQ(shown, step.shown);
  }
  ResetLoadingPictureOrder();
  g_loadingScreens = saved;
}

TEST_F(ChatCommands, SetsRunTheirCommandsThroughRequest42) {
  Type("/set1");
  std::vector<intptr_t> numbers;
  for (const auto& r : Mode().requests)
    if (r.code == kReqChatLine) numbers.push_back(r.a1);
  // The typed command, then its four switches.
  EXPECT_EQ(numbers, (std::vector<intptr_t>{115, 113, 108, 109, 141}));
  EXPECT_EQ(g_commandSwitches.window, 1);
}

TEST_F(ChatCommands, WhoIsUnknownForServiceTypes4And15) {
  g_serviceType = 15;
  ClearAll();
  Type("/who");
  EXPECT_EQ(Mode().Codes(), std::vector<int>{kReqChatLine});
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"NO MSG : 95"});
}

// "/web" opens the typed address in the embedded browser, made at the
// screen's size; an address of another scheme loads nothing. The address
// bar's switch acts only on a browser that exists.
TEST_F(ChatCommands, WebOpensTheBrowserAtTheScreensSizeAndTheAddressBarSwitches) {
  testsupport::FakeWebViews views;
  Type("/show_addressbar");  // no browser yet: nothing is made
  EXPECT_EQ(views.made, 0);
  const struct {
    const char* line;
    const char* loaded;  // the address the browser loads, or none
  } cases[] = {
      {"/web example.com/page", "http://example.com/page"},
      {"/web file:etc/passwd", nullptr},
      {"/web", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const size_t before = views.last ? views.last->loads.size() : 0;
    Type(c.line);
    ASSERT_NE(views.last, nullptr);
    ASSERT_EQ(views.last->loads.size(), before + (c.loaded ? 1u : 0u));
    if (c.loaded) {
      EXPECT_EQ(views.last->loads.back(), c.loaded);
    }
  }
  EXPECT_EQ(views.made, 1);  // one browser, made once
  EXPECT_EQ(views.last->width, Mgr().GetScreenWidth());
  EXPECT_EQ(views.last->height, Mgr().GetScreenHeight());
  CWebBrowser* browser = Mgr().PeekWebBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsAddressBarShown());
  Type("/show_addressbar");
  EXPECT_TRUE(browser->IsAddressBarShown());
  EXPECT_TRUE(views.last->state.addressBarShown);
  Type("/show_addressbar");
  EXPECT_FALSE(views.last->state.addressBarShown);
  Mgr().DeleteWebBrowser(browser);
  // Without a display "/web" opens nothing.
  views.noDisplay = true;
  Type("/web example.com/page");
  EXPECT_EQ(Mgr().PeekWebBrowser(), nullptr);
}

TEST_F(ChatCommands, SwitchesAreFoundAndSetByWord) {
  auto [sit, none] = GetCmdOnOffSwitch("/sit");
  EXPECT_EQ(sit, 22);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(GetCmdOnOffSwitch("").first, 3);
  EXPECT_EQ(GetCmdOnOffSwitch("/nosuchword").first, 3);
  EXPECT_EQ(GetCmdOnOffSwitch("/notalkmsg").second, &g_commandSwitches.noTalkMsg);

  const size_t listed = SessionOptions().CommandSwitches().size();
  SetCmdOnOffValue("/mineffect", 1);
  EXPECT_EQ(g_commandSwitches.minEffect, 1);
  EXPECT_EQ(SessionOptions().GetMinEffectWord(), 1);
  SetCmdOnOffValue("/aura", 0);
  SetCmdOnOffValue("/aura", 0);
  EXPECT_EQ(g_auraSetting, 0);
  EXPECT_EQ(SessionOptions().CommandSwitches().size(), listed + 3) << "a word set twice is listed twice";
  SetCmdOnOffValue("", 1);
  SetCmdOnOffValue("/sit", 1);
  EXPECT_EQ(SessionOptions().CommandSwitches().size(), listed + 3);
}

}  // namespace

namespace {

class ChatCommandsLocal : public ChatCommands {
 protected:
  CPc* Player() { return m_mode->m_world->GetPlayer<CPc>(); }
  // The turn requests (139) sent since the last clear, as {direction, head}.
  std::vector<std::pair<intptr_t, intptr_t>> Turns() {
    std::vector<std::pair<intptr_t, intptr_t>> turns;
    for (const auto& r : Mode().requests)
      if (r.code == kReqTurn) turns.emplace_back(r.a1, r.a2);
    return turns;
  }
  int Count(int code) {
    int n = 0;
    for (const auto& r : Mode().requests) n += r.code == code;
    return n;
  }
};

TEST_F(ChatCommandsLocal, HeadAndBodyTurnsSendTheNewFacing) {
  CPc* player = Player();
  ASSERT_NE(player, nullptr);
  player->m_angle = 180.0f;  // direction 0 to the server
  player->m_headFacing = 0;
  ClearAll();
  Type("/doridori");
  Type("/doridori");
  EXPECT_EQ(player->m_headFacing, 2);
  Type("/bingbing");
  EXPECT_FLOAT_EQ(player->m_angle, 225.0f);
  Type("/bangbang");
  Type("/bangbang");
  EXPECT_FLOAT_EQ(player->m_angle, 135.0f);
  player->m_angle = 315.0f;
  Type("/bingbing");
  EXPECT_FLOAT_EQ(player->m_angle, 0.0f) << "wrapped into [0, 360)";
  EXPECT_EQ(Turns(), (std::vector<std::pair<intptr_t, intptr_t>>{{0, 1}, {0, 2}, {1, 2}, {0, 2}, {7, 2}, {4, 2}}));

  // While the head shake's cool-down runs nothing turns and nothing is sent.
  g_statusIconList.push_back({933, 999999, 1, 0, 0});
  ClearAll();
  Type("/doridori");
  EXPECT_EQ(player->m_headFacing, 2);
  EXPECT_TRUE(Turns().empty());
  g_statusIconList.clear();
}

TEST_F(ChatCommandsLocal, SixQuickShakesWhileSittingAskForTheRewardOnce) {
  CPc* player = Player();
  ASSERT_NE(player, nullptr);
  struct Case {
    const char* name;
    bool sitting;
    uint32_t stepMs;  // between shakes
    int shakes;
    int rewards;
  };
  const Case cases[] = {
      {"quick while sitting", true, 400, 6, 1},  // 2000 ms from first to sixth
      {"twelve quick shakes", true, 400, 12, 2},
      {"too quick", true, 250, 6, 0},                // 1250 ms
      {"exactly the lower bound", true, 300, 6, 0},  // 1500 ms: exclusive
      {"too slow", true, 700, 6, 0},                 // 3500 ms
      {"standing", false, 400, 6, 0},
      {"five only", true, 400, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mode().EntryState().m_headShakeTimes.fill(0);
    player->m_state = c.sitting ? CGameActor::kStateRest : CGameActor::kStateStand;
    ClearAll();
    for (int i = 0; i < c.shakes; ++i) {
      if (i) m_clock->Advance(c.stepMs);
      Type("/doridori");
    }
    EXPECT_EQ(Count(kReqTurn), c.shakes);
    EXPECT_EQ(Count(kReqHeadShake), c.rewards);
    m_clock->Advance(10000);
  }
}

TEST_F(ChatCommandsLocal, HelpShowsTheScriptLinesAndSurvivesABadList) {
  CSessionScripts& scripts = SessionScripts();
  if (!scripts.m_luaBridge) {
    scripts.m_luaBridge = new CLuaBridge();
    scripts.m_luaBridge->Create();
  }
  auto run = [&](const std::string& source) {
    ASSERT_TRUE(scripts.m_luaBridge->RunBuffer(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "help", true));
  };
  run("function GetTableSizeForC(name) local t = _G[name] if type(t) ~= 'table' then return 0 end return #t end\n"
      "function getHelpMsg(i) return HelpMsgStr[i] end\n"
      "HelpMsgStr = { 'first line', {}, '', 'fourth line' }\n");
  auto helpLines = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : LineTexts())
      if (line.find("line") != std::string::npos || line.find("huge") != std::string::npos) lines.push_back(line);
    return lines;
  };
  LineTexts();
  Type("/help");
  EXPECT_EQ(helpLines(), (std::vector<std::string>{"first line", "fourth line"}))
      << "a table and an empty text skipped";

  // A count far beyond the lines is capped; a failing call ends the list.
  run("function GetTableSizeForC(name) return 2000000000 end\n"
      "function getHelpMsg(i) return 'huge ' .. i end\n");
  Type("/help");
  EXPECT_EQ(helpLines().size(), 200u);
  run("function getHelpMsg(i) if i > 2 then error('broken') end return 'line ' .. i end\n");
  Type("/help");
  EXPECT_EQ(helpLines(), (std::vector<std::string>{"line 1", "line 2"}));
}

TEST_F(ChatCommandsLocal, TraceAiTogglesTheSwitchAndStartsAFreshFile) {
  g_commandSwitches.traceAi = 0;
  testsupport::WriteHostFile(m_dir.File("TraceAI.txt"), "old lines\n");
  LineTexts();
  Type("/traceai");
  EXPECT_EQ(g_commandSwitches.traceAi, 1);
  EXPECT_TRUE(m_mode->IsAITraceOn());
  EXPECT_EQ(testsupport::ReadHostFile(m_dir.File("TraceAI.txt")), "");
  Type("/traceai");
  EXPECT_FALSE(m_mode->IsAITraceOn());
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{"NO MSG : 956", "NO MSG : 957"}));
}

// A link planted as the trace (ln -s ~/.bashrc TraceAI.txt, one to a file
// not made yet, or a second name of a file: ln ~/.bashrc TraceAI.txt) is
// neither emptied nor followed: the other file stays as it was.
TEST_F(ChatCommandsLocal, TraceAiNeverEmptiesOrCreatesAFileThroughALink) {
  testsupport::TempDir outside;
  testsupport::WriteHostFile(outside.File("precious.txt"), "keep me\n");
  enum class Plant { kSymlink, kDangling, kHardLink };
  for (const Plant plant : {Plant::kSymlink, Plant::kDangling, Plant::kHardLink}) {
    SCOPED_TRACE(static_cast<int>(plant));
    std::filesystem::remove(m_dir.File("TraceAI.txt"));
    if (plant == Plant::kHardLink) {
      std::filesystem::create_hard_link(outside.File("precious.txt"), m_dir.File("TraceAI.txt"));
    } else {
      std::filesystem::create_symlink(outside.File(plant == Plant::kDangling ? "made.txt" : "precious.txt"),
                                      m_dir.File("TraceAI.txt"));
    }
    g_commandSwitches.traceAi = 0;
    Type("/traceai");
    EXPECT_EQ(g_commandSwitches.traceAi, 1);  // the switch still turns on
    Type("/traceai");
    EXPECT_EQ(testsupport::ReadHostFile(outside.File("precious.txt")), "keep me\n");
    EXPECT_FALSE(std::filesystem::exists(outside.File("made.txt")));
    EXPECT_EQ(std::filesystem::is_symlink(m_dir.File("TraceAI.txt")), plant != Plant::kHardLink);
  }
}

// The trace starts in the working folder, or beside it when that is a data
// folder; a folder higher up, or one whose name only begins with "data", is
// no data folder.
TEST_F(ChatCommandsLocal, TraceAiStartsTheTraceInTheProgramFolder) {
  struct Case {
    const char* workingFolder;
    const char* trace;
  };
  const Case cases[] = {
      {"database-games/Game", "database-games/Game/TraceAI.txt"},
      {"Game/data", "Game/TraceAI.txt"},
      {"data/Game", "data/Game/TraceAI.txt"},
      {"Game/database", "Game/database/TraceAI.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workingFolder);
    std::filesystem::create_directories(m_dir.File(c.workingFolder));
    testsupport::WriteHostFile(m_dir.File(c.trace), "old lines\n");
    testsupport::ScopedWorkingFolder folder(m_dir.File(c.workingFolder));
    g_commandSwitches.traceAi = 0;
    Type("/traceai");
    Type("/traceai");
    EXPECT_EQ(testsupport::ReadHostFile(m_dir.File(c.trace)), "");
  }
  size_t traces = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path()))
    traces += entry.path().filename() == "TraceAI.txt";
  EXPECT_EQ(traces, std::size(cases)) << "none made elsewhere";
}

}  // namespace

namespace {

// The guild's comings and goings follow "/loginout" (switch 165), as the
// friends' do: shown while it is 1, which it is at start.
TEST_F(ChatCommandsLocal, GuildMemberNoticesFollowTheLoginOutSwitch) {
  const std::string name = "Guildmate";
  const auto notice = [&](int online) {
    Mode().CGameMode::SendMsg(kReqGuildMemberNotice, reinterpret_cast<intptr_t>(name.c_str()), online, 0, 0);
  };
  Lines();
  const size_t before = Mgr().GetPendingChatLines().size();
  notice(1);
  notice(0);
  const auto& all = Mgr().GetPendingChatLines();
  ASSERT_EQ(all.size(), before + 2);
  EXPECT_EQ(all[before].text, "NO MSG : 485");
  EXPECT_EQ(all[before + 1].text, "NO MSG : 486");
  EXPECT_EQ(all[before].colour, 0xFFFF00u);
  EXPECT_EQ(all[before].kind, 4);
  Lines();
  Type("/loginout");  // off, with its own line
  LineTexts();
  notice(1);
  EXPECT_TRUE(LineTexts().empty()) << "switched off";
  SessionOptions().SetCmdOnOffValue("/loginout", 2);
  notice(1);
  EXPECT_TRUE(LineTexts().empty()) << "only the value 1 shows them";
  SessionOptions().SetCmdOnOffValue("/loginout", 1);
}

}  // namespace
