// The game mode on a generated map: entering and leaving it, the frame's
// order and clock, the camera, the clear colour, the name lookups and their
// pacing, and the keep-alive and stat-raise packets at the map-server
// stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/overlays.h"
#include "3dlib/path_finder.h"
#include "3dlib/renderer.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "game_mode_fixture.h"
#include "mode/login_host.h"
#include "mode/mode_hosts.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "session/character_numbers.h"
#include "session/session_current_map.h"
#include "session/session_map_tables.h"
#include "session/session_option_switches.h"
#include "session/session_options.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/frame_wnd.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "world/game_actor.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"
#include "world/mode_map_state.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"

namespace {

constexpr uint16_t kMapLoaded = 0x007D;
constexpr uint16_t kKeepAlive = 0x035F;
constexpr uint16_t kCharName = 0x0368;
constexpr uint16_t kCharInfo = 0x096A;
constexpr uint16_t kStatRaise = 0x00BB;
constexpr uint16_t kBlockWhisper = 0x00CF;

class GameMode : public GameModeFixture {};

TEST_F(GameMode, EntersAGeneratedMapAndTellsTheServer) {
  WriteMap();
  ConnectPeer();
  CGameMode& mode = Enter();
  ASSERT_NE(mode.m_world, nullptr);
  ASSERT_NE(mode.m_world->m_attr, nullptr);
  ASSERT_NE(mode.m_world->m_ground, nullptr);
  EXPECT_EQ(GetGameModeState(), &mode);
  EXPECT_STREQ(mode.GetMapName(), "testmap.rsw");
  EXPECT_STREQ(GetCrashMapName(), "testmap.rsw");
  EXPECT_EQ(mode.GetMapWidth(), 40);
  // The player stands on the cell the server gave.
  CGameActor* player = mode.m_world->GetPlayer<CGameActor>();
  ASSERT_NE(player, nullptr);
  int x = 0, y = 0;
  mode.GetPlayerCell(&x, &y);
  EXPECT_EQ(x, kStartX);
  EXPECT_EQ(y, kStartY);
  EXPECT_EQ(player->m_gid, 2000001);
  EXPECT_NE(mode.m_mousePointer, nullptr);
  // The camera looks at the player.
  EXPECT_FLOAT_EQ(mode.m_view->m_cur.x, player->GetPos().x);
  EXPECT_EQ(g_pathFinder.GetAttr(), mode.m_world->m_attr);
  const std::vector<uint16_t> ids = ReceivedIds();
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[0], kMapLoaded);
  EXPECT_EQ(ids[1], kKeepAlive);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.caption << ": " << box.text;
  mode.OnExit();
  EXPECT_EQ(mode.m_world, nullptr);
  EXPECT_EQ(mode.m_view, nullptr);
  EXPECT_EQ(GetGameModeState(), nullptr);
  EXPECT_STREQ(GetCrashMapName(), "");
}

TEST_F(GameMode, TheFirstMapAfterTheLoginGreetsThePlayerOnce) {
  WriteMap();
  const int service = g_serviceType;
  const auto greetings = [] {
    const auto& lines = UIWindowMgr::GetInstance()->GetPendingChatLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const UIPendingChatLine& l) { return l.text == GetMsgStr(22) && l.colour == 0xFFE6E6u; });
  };
  struct Case {
    int service;
    int lastRequests;  // packets 0x01C0 sent (service type 0 asks once)
  };
  for (const Case c : {Case{0, 1}, Case{3, 0}}) {
    SCOPED_TRACE(c.service);
    g_serviceType = c.service;
    ConnectPeer();
    const auto before = greetings();
    g_loginShared.mapEnterEventsDue = true;
    Enter().OnExit();
    EXPECT_FALSE(g_loginShared.mapEnterEventsDue);
    EXPECT_EQ(greetings(), before + 1);
    EXPECT_EQ(CountReceived(0x01C0), c.lastRequests);
    Enter().OnExit();  // the next map is no first map
    EXPECT_EQ(greetings(), before + 1);
    EXPECT_EQ(CountReceived(0x01C0), c.lastRequests);
  }
  g_serviceType = service;
}

TEST_F(GameMode, AMapThatDoesNotLoadReportsItAndGoesBackToTheLogin) {
  ConnectPeer();
  CGameMode& mode = Enter("nowhere.rsw");
  EXPECT_FALSE(mode.IsLooping());
  EXPECT_FALSE(plat::GetMessageBoxLog().empty());
  EXPECT_EQ(CountReceived(kMapLoaded), 0);  // nothing was loaded
  mode.OnExit();
  // A damaged attribute file the same way.
  WriteMap("broken");
  testsupport::WriteHostFile(m_dir.File("data/broken.gat"), "GRAT\x01\x02");
  plat::ClearMessageBoxLog();
  m_mode.reset();
  CGameMode& broken = Enter("broken.rsw");
  EXPECT_FALSE(broken.IsLooping());
  EXPECT_FALSE(plat::GetMessageBoxLog().empty());
}

TEST_F(GameMode, TheMinimapPictureIsNamedAfterTheWorldWithoutItsExtension) {
  const std::string folder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\map\\";  // CP949
  const std::string longName(80, 'w');
  const struct {
    std::string world, picture;
  } cases[] = {
      {"testmap.rsw", folder + "testmap.bmp"},
      {"x.rsw", folder + "x.bmp"},
      {"abcd", folder + "abcd.bmp"},  // too short to have an extension: taken whole
      {"ab", folder + "ab.bmp"},
      {longName + ".rsw", (folder + longName).substr(0, 59)},  // cut to the field
  };
  WriteMap();
  for (const auto& c : cases) {
    CGameMode& mode = Enter(c.world);
    EXPECT_EQ(std::string(mode.m_minimapName), c.picture) << c.world;
    mode.OnExit();
    m_mode.reset();
  }
}

TEST_F(GameMode, AFrameRunsEveryDueLogicStepInOrder) {
  WriteMap();
  CGameMode& mode = Enter();
  mode.m_world->AddGameObject(new TickRecorder(&m_log));
  m_log.clear();
  // Three steps due (16 ms each): effects then world, three times.
  m_clock->Advance(48);
  const float from = mode.m_view->m_curDistance = 200.0f;
  mode.m_view->m_destDistance = 300.0f;
  mode.OnUpdate();
  EXPECT_EQ(m_log, (std::vector<char>{'E', 'W', 'E', 'W', 'E', 'W'}));
  EXPECT_EQ(g_gameModeGlobals.stepCount, 3);
  // Three camera steps of a tenth each.
  EXPECT_NEAR(mode.m_view->m_curDistance, 300.0f - (300.0f - from) * 0.9f * 0.9f * 0.9f, 0.01f);
  // No step due: one world pass and one camera step, no effects.
  m_log.clear();
  const float before = mode.m_view->m_curDistance;
  mode.OnUpdate();
  EXPECT_EQ(m_log, (std::vector<char>{'W'}));
  EXPECT_EQ(g_gameModeGlobals.stepCount, 0);
  EXPECT_NEAR(mode.m_view->m_curDistance, 300.0f - (300.0f - before) * 0.9f, 0.01f);
  // A frame after the loop was told to stop only draws.
  mode.SendMsg(141);
  m_log.clear();
  m_clock->Advance(32);
  mode.OnUpdate();
  EXPECT_TRUE(m_log.empty());
}

TEST_F(GameMode, AFrameTellsTheChatOfLoadsThatFailedAwayFromTheMainThread) {
  WriteMap();
  CGameMode& mode = Enter();
  std::vector<std::string> lines;
  CResMgr::GetInstance()->SetChatLineSink([&lines](const std::string& line, uint32_t) { lines.push_back(line); });
  std::thread loader([] { EXPECT_EQ(CResMgr::GetInstance()->GetRes("far.spr"), nullptr); });
  loader.join();
  EXPECT_TRUE(lines.empty());  // not from the loading thread
  mode.OnUpdate();
  EXPECT_EQ(lines, (std::vector<std::string>{"Resource File Loading fail", "far.spr", "sprite\\far.spr"}));
  mode.OnUpdate();
  EXPECT_EQ(lines.size(), 3u);
  CResMgr::GetInstance()->SetChatLineSink(nullptr);
}

TEST_F(GameMode, AFrameDrawsTheMapOnce) {
  WriteMap();
  CGameMode& mode = Enter();
  plat::GfxRecordDevice* device = m_recording->m_device;
  device->ResetCounters();
  mode.OnUpdate();
  EXPECT_GT(device->DrawCalls(), 0);
  EXPECT_EQ(m_recording->m_renderer->GetFrameCount() > 0, true);
  // The pooled effects: their tool data once with the map, drawn once a frame.
  EXPECT_EQ(m_router.toolDataLoads, 1);
  EXPECT_EQ(m_router.renders, 1);
}

TEST_F(GameMode, CellsAndWorldPositionsRoundTripOnEveryCell) {
  WriteMap();
  CGameMode& mode = Enter();
  for (int y = 0; y < mode.GetMapHeight(); ++y) {
    for (int x = 0; x < mode.GetMapWidth(); ++x) {
      float wx = 0, wz = 0;
      mode.CellToWorld(x, y, &wx, &wz);
      int cx = -1, cy = -1;
      mode.WorldToCell(wx, wz, &cx, &cy);
      ASSERT_EQ(cx, x) << x << "," << y;
      ASSERT_EQ(cy, y) << x << "," << y;
    }
  }
}

TEST_F(GameMode, EnteringAMapTellsTheServerEveryBlockedWhisperer) {
  WriteMap();
  ConnectPeer();
  SessionSocial().AddWhisperBlock("Pest");
  SessionSocial().AddWhisperBlock("Spammer");
  Enter();
  ReceivedIds();
  std::vector<std::string> blocked;
  for (const auto& p : m_peer->Received())
    if (p.id == kBlockWhisper && p.bytes.size() >= 27) {
      blocked.emplace_back(reinterpret_cast<const char*>(p.bytes.data() + 2));
      EXPECT_EQ(p.bytes[26], 0);  // block, not unblock
    }
  EXPECT_EQ(blocked, (std::vector<std::string>{"Pest", "Spammer"}));
  // The list itself is left as it is.
  EXPECT_EQ(SessionSocial().GetWhisperBlockList()->size(), 2u);
}

TEST_F(GameMode, NameRequestsArePacedPerIdAt2500Milliseconds) {
  WriteMap();
  ConnectPeer();
  CGameMode& mode = Enter();
  EXPECT_EQ(mode.GetCharName(77), "");
  EXPECT_EQ(mode.GetCharName(77), "");
  EXPECT_EQ(CountReceived(kCharName), 1);
  EXPECT_EQ(mode.NameCache().GetNameRequestAge(77), 0u);
  m_clock->Advance(2499);
  mode.GetCharName(77);
  EXPECT_EQ(CountReceived(kCharName), 1);
  m_clock->Advance(1);
  mode.GetCharName(77);
  EXPECT_EQ(CountReceived(kCharName), 2);
  // An answer forgets the request: the next miss asks at once.
  mode.ForgetCharNameRequest(77);
  mode.GetCharName(77);
  EXPECT_EQ(CountReceived(kCharName), 3);
  mode.NameCache().m_charNames[77] = "Anna";
  EXPECT_EQ(mode.GetCharName(77), "Anna");
  EXPECT_EQ(CountReceived(kCharName), 3);
  // Name records the same way; a request empties the record.
  EXPECT_EQ(mode.GetCharInfo(5).name, "");
  mode.GetCharInfo(5);
  EXPECT_EQ(CountReceived(kCharInfo), 1);
  mode.RequestCharInfo(0);  // id 0 is never asked
  EXPECT_EQ(CountReceived(kCharInfo), 1);
  EXPECT_EQ(mode.NameCache().GetCharInfoRequestAge(6), 2500u);
  // The packets carry the id.
  for (const auto& p : m_peer->Received()) {
    if (p.id == kCharName) {
      EXPECT_EQ(p.bytes, (std::vector<uint8_t>{0x68, 0x03, 77, 0, 0, 0}));
    }
  }
}

TEST_F(GameMode, KeepAlivesAreTwelveSecondsApartUnlessForced) {
  WriteMap();
  ConnectPeer();
  CGameMode& mode = Enter();
  EXPECT_EQ(CountReceived(kKeepAlive), 1);  // the map entry's, forced
  EXPECT_EQ(mode.PendingRequests().m_bKeepAliveAnswered, 0);
  m_clock->Advance(12000);
  mode.SendKeepAlive(false);
  EXPECT_EQ(CountReceived(kKeepAlive), 1);
  m_clock->Advance(1);
  mode.SendKeepAlive(false);
  EXPECT_EQ(CountReceived(kKeepAlive), 2);
  mode.SendKeepAlive(true);
  EXPECT_EQ(CountReceived(kKeepAlive), 3);
  // The frame sends it after a frame with logic steps.
  m_clock->Advance(12001);
  mode.OnUpdate();  // steps due: counted for the next frame
  mode.OnUpdate();
  EXPECT_EQ(CountReceived(kKeepAlive), 4);
  const auto& last = m_peer->Received().back();
  ASSERT_EQ(last.bytes.size(), 6u);
}

TEST_F(GameMode, StatRaisesGoOnePerStatusPerFrameAndWaitWhileDead) {
  WriteMap();
  ConnectPeer();
  CGameMode& mode = Enter();
  mode.PendingRequests().m_statRaiseCounts.fill(2);
  mode.EntryState().m_bPlayerDead = 1;
  mode.OnUpdate();
  EXPECT_EQ(CountReceived(kStatRaise), 0);
  mode.EntryState().m_bPlayerDead = 0;
  mode.OnUpdate();
  EXPECT_EQ(CountReceived(kStatRaise), 6);
  mode.OnUpdate();
  mode.OnUpdate();
  EXPECT_EQ(CountReceived(kStatRaise), 12);
  std::vector<uint16_t> stats;
  for (const auto& p : m_peer->Received())
    if (p.id == kStatRaise) stats.push_back(static_cast<uint16_t>(p.bytes[2] | p.bytes[3] << 8));
  EXPECT_EQ(std::vector<uint16_t>(stats.begin(), stats.begin() + 6), (std::vector<uint16_t>{13, 14, 18, 16, 15, 17}));
}

TEST_F(GameMode, ClearColourByMapName) {
  struct Case {
    const char* map;
    uint32_t colour;
  };
  const Case cases[] = {
      {"yuno.rsw", 0xFF99CCFFu},       {"gon_dun02.rsw", 0xFF6699CCu}, {"bif_fild02.rsw", 0xFF13003Bu},
      {"0015@tower.rsw", 0xFF330033u}, {"0011@mist.rsw", 0xFF290086u}, {"t_crack.rsw", 0xFF172A48u},
      {"air_evt.rsw", 0xFF99CCFFu},    {"prontera.rsw", 0u},
  };
  for (const Case& c : cases) EXPECT_EQ(CGameMode::GetMapBackgroundColour(c.map), c.colour) << c.map;
  EXPECT_EQ(CGameMode::GetBaseMapName("001@tower.rsw"), "001@tower.rsw");  // "@" at 3: unchanged
  EXPECT_EQ(CGameMode::GetBaseMapName("0021@mist.rsw"), "1@mist.rsw");
  EXPECT_EQ(CGameMode::GetBaseMapName("abcdefghijklmnopqrst"), "abcdefghijklmno");
}

TEST_F(GameMode, TheCameraStartsInTheMapKindsRange) {
  WriteMap();
  g_outdoorViewLatitude = -80.0f;
  g_outdoorViewDistance = 100.0f;
  CGameMode& outdoor = Enter();
  EXPECT_EQ(outdoor.MapState().m_bOpenCameraMap, 1);
  EXPECT_FLOAT_EQ(outdoor.m_view->m_curLatitude, -65.0f);
  EXPECT_FLOAT_EQ(outdoor.m_view->m_destDistance, g_viewDistanceMin);
  // Leaving stores the outdoor pair only.
  g_indoorViewLatitude = -50.0f;
  outdoor.OnExit();
  EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -65.0f);
  EXPECT_FLOAT_EQ(g_indoorViewLatitude, -50.0f);
  m_mode.reset();

  // Indoors: the longitude is fixed at 45 and the pitch range is narrower.
  static const char* kIndoor[] = {"testmap.rsw"};
  SessionMapTables().IndoorRswTable().assign(std::begin(kIndoor), std::end(kIndoor));
  g_indoorViewLatitude = -30.0f;
  CGameMode& indoor = Enter();
  EXPECT_EQ(indoor.MapState().m_bOpenCameraMap, 0);
  EXPECT_FLOAT_EQ(indoor.m_view->m_curLongitude, 45.0f);
  EXPECT_FLOAT_EQ(indoor.m_view->m_curLatitude, -35.0f);
  indoor.OnExit();
  m_mode.reset();

  // A view-point entry wins, even outside the ranges.
  SessionMapTables().ViewPointTable().push_back({"testmap.rsw", {"0", "0", "500.7", "0", "0", "30", "0", "0", "-80"}});
  CGameMode& fixed = Enter();
  EXPECT_EQ(fixed.MapState().m_bMapCamera, 1);
  EXPECT_FLOAT_EQ(fixed.m_view->m_curDistance, 500.0f);
  EXPECT_FLOAT_EQ(fixed.m_view->m_curLongitude, 30.0f);
  EXPECT_FLOAT_EQ(fixed.m_view->m_curLatitude, -80.0f);
}

// The sprites' depth scale is measured against the chosen camera distance:
// standing still at any chosen distance keeps it at its reference value.
TEST_F(GameMode, TheSpriteDepthScaleFollowsTheChosenCameraDistance) {
  WriteMap();
  for (const float distance : {250.0f, 300.0f, 360.0f}) {
    SCOPED_TRACE(distance);
    g_outdoorViewLatitude = -45.0f;
    g_outdoorViewDistance = distance;
    CGameMode& mode = Enter();
    mode.OnUpdate();
    EXPECT_FLOAT_EQ(mode.m_view->m_curDistance, distance);
    EXPECT_NEAR(g_viewSpriteFactors[3], 0.000036f, 1e-10f);
    mode.OnExit();
    m_mode.reset();
  }
}

TEST_F(GameMode, EntryResetsTheSessionsWeightAndSavesTheBalloonPosition) {
  WriteMap();
  SessionStatus().Numbers().weight = 500;
  SessionStatus().Numbers().maxWeight = 900;
  const char name[64] = "Tester";
  SessionStatus().SetCharacterName(name);
  CGameMode& mode = Enter();
  EXPECT_EQ(SessionStatus().Numbers().weight, 0);
  EXPECT_EQ(mode.NameCache().GetActorName(2000001), "Tester");
  mode.Balloons().m_nameBalloonPos = 1;
  mode.OnExit();
  m_mode.reset();
  CGameMode& again = Enter();
  EXPECT_EQ(again.Balloons().m_nameBalloonPos, 1);
}

// A finished load takes the session's map-load flag down.
TEST_F(GameMode, AFinishedMapLoadClearsTheSessionsMapLoadFlag) {
  WriteMap();
  SessionCurrentMap().m_mapLoadFlag = 1;
  Enter();
  EXPECT_EQ(SessionCurrentMap().m_mapLoadFlag, 0);
}

// A map entered again shows no score board of the last match until the
// first score packet of the new one.
TEST_F(GameMode, EnteringAMapForgetsTheLastMatchsTeamScores) {
  WriteMap();
  Enter();
  SessionStatus().Numbers().battlefieldScores = {3, 4};
  m_mode->OnExit();
  m_mode.reset();
  Enter();
  EXPECT_EQ(SessionStatus().Numbers().battlefieldScores, (std::array<int32_t, 2>{-1, -1}));
}

// The screen distortion of a status effect runs only while the player shows
// effects ("/effect", the graphics settings), through the host the program's
// start-up installs.
TEST_F(GameMode, TheScreenDistortionRunsOnlyWhileEffectsAreShown) {
  WriteMap();
  CGameMode& mode = Enter();
  InstallModeHosts(*UIWindowMgr::GetInstance(), ModeClientHooks{});
  g_screenEffectMode = 1;
  for (const int shown : {0, 1}) {
    SCOPED_TRACE(shown);
    SessionOptions().m_isEffectOn = shown;
    g_screenEffectCount = 1;
    g_screenEffectPhase = 2;
    mode.OnUpdate();
    EXPECT_EQ(g_screenEffectPhase, shown ? 4 : 2);  // a drawn distortion steps its phase
  }
  g_screenEffectCount = 0;
  g_screenEffectMode = 0;
  ClearModeHosts();
}

TEST_F(GameMode, TheLoadingWindowShowsDuringTheLoadOnlyAndTakesTheWaitBoxAway) {
  WriteMap();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  for (int id : {kWndLoading, kWndChat}) {
    UIWindowClass stand;
    stand.construct = [] { return std::make_unique<UIWindow>(); };
    stand.width = stand.height = 10;
    mgr->RegisterWindowClass(id, std::move(stand));
  }
  UIWindowClass wait;  // a box of its own at each opening, as the wait box
  wait.construct = [] { return std::make_unique<UIFrameWnd>(); };
  wait.width = wait.height = 10;
  wait.policy = UIOpenPolicy::NewEachTime;
  mgr->RegisterWindowClass(kWndWait, std::move(wait));
  UIWindow* chat = mgr->MakeWindow(kWndChat);
  ASSERT_NE(chat, nullptr);
  // The login's "Connecting..." and "Entering the map..." boxes are up when
  // the mode starts.
  auto waitBoxes = [mgr] {
    int n = 0;
    for (const auto& top : mgr->GetTopWindows())
      n += top->IsFrameWnd() && static_cast<const UIFrameWnd&>(*top).m_windowId == kWndWait;
    return n;
  };
  ASSERT_NE(mgr->MakeWindow(kWndWait), nullptr);
  ASSERT_NE(mgr->MakeWindow(kWndWait), nullptr);
  ASSERT_EQ(waitBoxes(), 2);
  bool waitDuringLoad = false;
  bool loadingDuringLoad = false;
  bool chatHiddenDuringLoad = false;
  // The loading frames are presented without waiting for the vertical blank.
  const plat::GfxRecordDevice* device = m_recording->m_device;
  int pumps = 0;
  uint32_t firstPresents = 0, firstWaited = 0, lastPresents = 0, lastWaited = 0;
  LoginModeHost host;
  host.pumpMessages = [&] {  // the loading frames pump the messages
    if (pumps++ == 0) firstPresents = device->Presents(), firstWaited = device->WaitedPresents();
    lastPresents = device->Presents(), lastWaited = device->WaitedPresents();
    loadingDuringLoad = loadingDuringLoad || mgr->GetWindow(kWndLoading) != nullptr;
    waitDuringLoad = waitDuringLoad || waitBoxes() > 0;
    chatHiddenDuringLoad = chatHiddenDuringLoad || !chat->m_show;
  };
  SetLoginModeHost(host);
  Enter();
  SetLoginModeHost(LoginModeHost{});
  ASSERT_GT(pumps, 1);
  EXPECT_GE(lastPresents - firstPresents, static_cast<uint32_t>(pumps - 1));
  EXPECT_EQ(lastWaited, firstWaited);
  EXPECT_TRUE(loadingDuringLoad);
  EXPECT_FALSE(waitDuringLoad);
  EXPECT_TRUE(chatHiddenDuringLoad);
  EXPECT_EQ(mgr->GetWindow(kWndLoading), nullptr);
  EXPECT_EQ(waitBoxes(), 0);
  EXPECT_TRUE(chat->m_show);
}

// The windows of a conversation on the map left behind close at the next
// map's entry; the player's own windows stay.
TEST_F(GameMode, AMapEntryClosesTheLastMapsConversationWindowsOnly) {
  WriteMap();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const std::vector<int> conversation = {
      kWndSayDialog,    kWndNpcMenu,      kWndNpcNumberInput,  kWndNpcTextInput, kWndShopChoice,   kWndItemShop,
      kWndItemPurchase, kWndItemSell,     kWndItemShop2,       kWndItemSell2,    kWndParaItemShop, kWndStorage,
      kWndVendShop,     kWndVendPurchase, kWndBuyingStoreShop, kWndTradeRequest, kWndChatRoom,     kWndChatRoomChange};
  const std::vector<int> own = {kWndItem, kWndEquip, kWndTrade, kWndChat};
  for (const auto* ids : {&conversation, &own}) {
    for (int id : *ids) {
      UIWindowClass stand;
      stand.construct = [] { return std::make_unique<UIWindow>(); };
      stand.width = stand.height = 10;
      mgr->RegisterWindowClass(id, std::move(stand));
      ASSERT_NE(mgr->MakeWindow(id), nullptr) << id;
    }
  }
  Enter();
  for (int id : conversation) EXPECT_EQ(mgr->GetWindow(id), nullptr) << id;
  for (int id : own) EXPECT_NE(mgr->GetWindow(id), nullptr) << id;
}

}  // namespace
