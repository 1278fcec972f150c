// The game mode's request messages: the table and the base handler, the
// local codes, the replay controls, and requests while no map is loaded.

#include <gtest/gtest.h>

#include <set>
#include <span>

#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/mode_mgr.h"
#include "game_mode_fixture.h"
#include "mode/chat/command_switches.h"
#include "mode/login_host.h"
#include "mode/replay_snapshots.h"
#include "mode/requests/request_table.h"
#include "sound/sound_fixture.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "world/mode_balloons.h"
#include "world/mode_entry_state.h"
#include "world/mode_marks.h"
#include "world/mode_picking.h"
#include "world/mode_requests.h"
#include "world/mouse_pointer.h"

namespace {

class GameModeRequests : public GameModeFixture {};

// Two small families that both route code 7, for the table's own checks.
struct FirstFamily {
  static std::span<const RequestRoute<FirstFamily>> Routes();
  int OnSeven(const RequestArgs& r) { return static_cast<int>(r.a1 + 100); }
  int OnEight(const RequestArgs& r) { return r.code; }
};
struct SecondFamily {
  static std::span<const RequestRoute<SecondFamily>> Routes();
  int OnSeven(const RequestArgs& r) { return static_cast<int>(r.a2 + 200); }
  int OnOutside(const RequestArgs&) { return -1; }
};
constexpr RequestRoute<FirstFamily> kFirstRoutes[] = {{7, &FirstFamily::OnSeven}, {8, &FirstFamily::OnEight}};
constexpr RequestRoute<SecondFamily> kSecondRoutes[] = {{7, &SecondFamily::OnSeven},
                                                        {GameRequestTable::kLastCode + 1, &SecondFamily::OnOutside}};
std::span<const RequestRoute<FirstFamily>> FirstFamily::Routes() { return kFirstRoutes; }
std::span<const RequestRoute<SecondFamily>> SecondFamily::Routes() { return kSecondRoutes; }

// The walk below relies on the table counting every row: a code two families
// route is counted twice, a row past 305 is counted as unreachable, and each
// code runs its row's member with the arguments as sent.
TEST_F(GameModeRequests, TheTableCountsEveryRowAndRunsTheRowsMember) {
  GameRequestTable table;
  table.AddFamily<FirstFamily>();
  table.AddFamily<SecondFamily>();
  EXPECT_EQ(table.RouteCount(7), 2);
  EXPECT_EQ(table.RouteCount(8), 1);
  EXPECT_EQ(table.RouteCount(9), 0);
  EXPECT_EQ(table.UnreachableRouteCount(), 1);
  EXPECT_TRUE(table.IsRoutedTo<FirstFamily>(8));
  EXPECT_FALSE(table.IsRoutedTo<SecondFamily>(8));
  CGameMode mode;
  const GameRequestFamilies families = table.MakeFamilies(mode);
  int answer = 0;
  EXPECT_TRUE(table.Dispatch(families, RequestArgs{8, 1, 2, 3, 4}, &answer));
  EXPECT_EQ(answer, 8);
  EXPECT_TRUE(table.Dispatch(families, RequestArgs{7, 1, 2, 3, 4}, &answer));
  EXPECT_EQ(answer, 202);  // the later family's row
  for (int code : {9, 0, -1, GameRequestTable::kLastCode + 1})
    EXPECT_FALSE(table.Dispatch(families, RequestArgs{code}, &answer)) << code;
  FirstFamily first;
  EXPECT_TRUE(RouteRequest(first, RequestArgs{7, 5}, &answer));
  EXPECT_EQ(answer, 105);
  EXPECT_FALSE(RouteRequest(first, RequestArgs{9}, &answer));
}

// Every request code of the game mode has one handler at most: a second row
// for a code would never run, and a row outside 1..305 never either.
TEST_F(GameModeRequests, NoRequestCodeHasTwoHandlers) {
  const GameRequestTable& table = CGameMode::GetRequestTable();
  for (int code = GameRequestTable::kFirstCode; code <= GameRequestTable::kLastCode; ++code)
    EXPECT_LE(table.RouteCount(code), 1) << "request code " << code << " is routed by several families";
  EXPECT_EQ(table.UnreachableRouteCount(), 0);
}

// Exactly these codes of 1..305 go to the base handler; every other code of
// the range has a row (a code without one would silently do nothing, such as
// the actor menu's guild invitation).
TEST_F(GameModeRequests, EveryCodeOutsideTheBaseListHasARow) {
  std::set<int> base = {2,   3,   8,   28,  39,  68,  155, 163, 181, 182, 184, 188,
                        189, 248, 249, 252, 256, 258, 259, 282, 283, 287, 299};
  for (int code = 200; code <= 207; ++code) base.insert(code);
  for (int code = 209; code <= 245; ++code) base.insert(code);
  const GameRequestTable& table = CGameMode::GetRequestTable();
  for (int code = GameRequestTable::kFirstCode; code <= GameRequestTable::kLastCode; ++code) {
    if (base.contains(code))
      EXPECT_EQ(table.Find(code), nullptr) << "request code " << code << " belongs to the base handler";
    else
      EXPECT_NE(table.Find(code), nullptr) << "request code " << code << " has no handler";
  }
}

TEST_F(GameModeRequests, CodesOutsideTheTableAndUnhandledCodesReachTheBase) {
  CGameMode mode;  // no map: nothing may be touched
  for (int code : {0, 306, -5, 100000, 3, 8, 200}) EXPECT_EQ(mode.SendMsg(code, 1, 2, 3, 4), 0) << code;
  EXPECT_TRUE(mode.IsLooping());
  // Code 2 is the base's quit.
  mode.SendMsg(2);
  EXPECT_FALSE(mode.IsLooping());
  EXPECT_FALSE(g_modeMgr.IsRunning());
  // Accepted without effect.
  for (int code : {36, 85, 98, 160, 161, 167, 294}) EXPECT_EQ(mode.SendMsg(code, 1, 2, 3, 4), 0) << code;
}

TEST_F(GameModeRequests, RequestsWithoutAMapDoNothingHarmful) {
  soundtest::ScopedTableSound sound;  // the music option reads the live sound manager
  ASSERT_TRUE(sound.created);
  CGameMode mode;
  for (int code : {4, 5, 12, 13, 26, 33, 41, 63, 64, 65, 90, 122, 126, 171, 172, 173, 190, 262, 268, 274, 278, 279})
    mode.SendMsg(code, 1, 2, 3, 0);
  const char* name = nullptr;
  EXPECT_EQ(mode.SendMsg(9, reinterpret_cast<intptr_t>(&name)), 1);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(mode.SendMsg(9), 1);                            // no place to write: nothing written
  EXPECT_EQ(mode.Balloons().m_movingWnd != nullptr, true);  // the gauge window exists without a player
  mode.SendMsg(41);
  EXPECT_EQ(mode.Balloons().m_movingWnd, nullptr);
}

TEST_F(GameModeRequests, LocalCodesKeepTheModesState) {
  WriteMap();
  CGameMode& mode = Enter();
  const char* name = nullptr;
  mode.SendMsg(9, reinterpret_cast<intptr_t>(&name));
  EXPECT_EQ(name, mode.GetMapName());
  mode.SendMsg(12, 7, 3, 4);
  mode.SendMsg(12, 8, 5, 6);
  EXPECT_TRUE(mode.IsCellReserved(3, 4));
  mode.SendMsg(13, 7);
  EXPECT_FALSE(mode.IsCellReserved(3, 4));
  EXPECT_TRUE(mode.IsCellReserved(5, 6));
  mode.Picking().m_pressedActorId = 9;
  mode.SendMsg(26, 1);
  EXPECT_EQ(mode.m_actorHold, 1);
  EXPECT_EQ(mode.Picking().m_pressedActorId, 9);
  mode.SendMsg(26, 0);
  EXPECT_EQ(mode.Picking().m_pressedActorId, 0);
  mode.PendingRequests().m_bEmotionPending = 1;
  mode.SendMsg(33);
  EXPECT_EQ(mode.PendingRequests().m_bEmotionPending, 0);
  mode.SendMsg(171, 4, 10, 11);
  EXPECT_EQ(mode.Marks().m_minimapMarksB[4].colour, 0xFFFFA6D2u);
  mode.SendMsg(173);
  EXPECT_TRUE(mode.Marks().m_minimapMarksB.empty());
  mode.SendMsg(63, 5, 1, 2);
  EXPECT_EQ(mode.Marks().m_minimapMarksA.count(5), 1u);
  mode.SendMsg(64, 5);
  EXPECT_TRUE(mode.Marks().m_minimapMarksA.empty());
  mode.SendMsg(126, 321);
  ASSERT_EQ(mode.PendingRequests().m_resendQueue.size(), 1u);
  EXPECT_EQ(mode.PendingRequests().m_resendQueue.front()[2], 321);
  // The ground cursor shows at a point and hides.
  mode.SendMsg(4, 10, 20, 1);
  EXPECT_TRUE(mode.m_mousePointer->m_isVisible);
  mode.SendMsg(5, 0);
  EXPECT_FALSE(mode.m_mousePointer->m_isVisible);
}

TEST_F(GameModeRequests, TheIllustrationNameGetsItsExtension) {
  CGameMode mode;
  struct Case {
    const char* name;
    const char* stored;
  };
  const Case cases[] = {{"card", "card.bmp"}, {"card.BMP", "card.BMP"}, {"card.bmp", "card.bmp"}, {"", ".bmp"}};
  for (const Case& c : cases) {
    mode.SendMsg(100, reinterpret_cast<intptr_t>(c.name), 3);
    EXPECT_EQ(mode.Balloons().m_cutinName, c.stored);
    EXPECT_EQ(mode.Balloons().m_cutinPos, 3);
  }
}

TEST_F(GameModeRequests, TheScreenShakesOnlyWithTheOptionOn) {
  WriteMap();
  CGameMode& mode = Enter();
  struct Case {
    intptr_t a1;
    uint32_t duration;
  };
  for (const Case& c : {Case{1, 200}, Case{649, 650}, Case{650, 650}, Case{900, 900}}) {
    mode.m_view->m_quakeOn = 0;
    mode.SendMsg(122, c.a1);
    EXPECT_EQ(mode.m_view->m_quakeOn, 1) << c.a1;
    EXPECT_EQ(mode.m_view->m_quakeDuration, c.duration) << c.a1;
    EXPECT_FLOAT_EQ(mode.m_view->m_quakeDistance, 0.24f);
  }
  // "/quake" (switch 221) turns the shake off.
  int32_t* shake = GetGameCommandSwitch(221);
  ASSERT_NE(shake, nullptr);
  *shake = 0;
  mode.m_view->m_quakeOn = 0;
  mode.SendMsg(122, 900);
  EXPECT_EQ(mode.m_view->m_quakeOn, 0);
  *shake = 1;
  const float x = 3, y = 4, z = 5;
  mode.SendMsg(135, reinterpret_cast<intptr_t>(&x), reinterpret_cast<intptr_t>(&y), reinterpret_cast<intptr_t>(&z));
  EXPECT_FLOAT_EQ(mode.m_view->m_quakeLatitude, 5.0f);
}

TEST_F(GameModeRequests, ALostConnectionAlwaysDisconnectsAndTheBoxDecidesTheRest) {
  WriteMap();
  ConnectPeer();
  CGameMode& mode = Enter();
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  mgr->SetHeadlessBoxes(true);
  mgr->ClearBoxLog();
  mgr->QueueBoxAnswer(kBoxAnswerKeep);  // keep the state
  mode.SendMsg(1);
  ASSERT_EQ(mgr->GetBoxLog().size(), 1u);
  EXPECT_EQ(mgr->GetBoxLog()[0].text, GetMsgStr(2));
  EXPECT_EQ(mode.EntryState().m_bLeaving, 1);
  EXPECT_TRUE(m_peer->PumpUntil([this] { return m_peer->ClientClosed(); }));
  EXPECT_TRUE(mode.IsLooping());
  mgr->QueueBoxAnswer(kBoxAnswerOk);
  mode.SendMsg(1);
  EXPECT_EQ(mgr->GetBoxLog().size(), 2u);
  EXPECT_FALSE(mode.IsLooping());  // back to the login screen
  mgr->ClearBoxScript();
}

TEST_F(GameModeRequests, ReplayControlsSetTheLoginStartAndTheSpeed) {
  CGameMode mode;
  CReplayMgr* replay = CReplayMgr::GetInstance();
  const float speed = replay->GetSpeed();
  mode.SendMsg(279);
  EXPECT_GT(replay->GetSpeed(), speed);
  mode.SendMsg(278);
  EXPECT_FLOAT_EQ(replay->GetSpeed(), speed);
  mode.SendMsg(277);
  EXPECT_EQ(g_loginStartState, 25);
  EXPECT_EQ(replay->GetState(), 6);
  CGameMode other;
  other.SendMsg(280);
  EXPECT_EQ(g_loginStartState, 26);
  EXPECT_EQ(replay->GetState(), 1);
  EXPECT_EQ(other.ReplaySnapshots().StopRecording(), 0);  // not recording
}

}  // namespace
