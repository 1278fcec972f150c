// The game mode's helpers on a generated map: walkable cells and the cells
// near a target, packed cell positions, the creation of effect carriers and
// signs, the automatic chat log, the drag record, following, the weather
// table and the texts.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "3dlib/world.h"
#include "app/client_info.h"
#include "app/globals.h"
#include "game_mode_fixture.h"
#include "mode/replay_snapshots.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/tick_stamp.h"
#include "session/character_numbers.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "ui/controls/actor_titles.h"
#include "world/actor_msgs.h"
#include "world/dummy_effect_launcher.h"
#include "world/ground_scope.h"
#include "world/mode_drag.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/mode_social.h"
#include "world/msg_effect.h"
#include "world/skill_unit.h"
#include "world/test_actor.h"
#include "world/weather.h"
#include "world/world_spawn.h"

namespace {

// A column of blocked cells at x = 25 from y = 15 to y = 25; everything else
// walkable. The player stands on (20, 22).
std::vector<std::string> Wall() {
  std::vector<std::string> rows(40, std::string(40, '.'));
  for (int y = 15; y <= 25; ++y) rows[static_cast<size_t>(y)][25] = '#';
  return rows;
}

class GameModeHelpers : public GameModeFixture {
 protected:
  CGameMode& EnterWalled() {
    WriteMap("testmap", Wall());
    return Enter();
  }
};

TEST_F(GameModeHelpers, WalkableCells) {
  CGameMode& mode = EnterWalled();
  EXPECT_TRUE(mode.IsBlockedCell(25, 18));
  EXPECT_TRUE(mode.IsBlockedCell(-1, 3));  // outside the grid
  EXPECT_TRUE(mode.IsBlockedCell(40, 3));
  EXPECT_FALSE(mode.IsBlockedCell(24, 18));
  EXPECT_TRUE(mode.IsWalkableCell(22, 22));
  EXPECT_FALSE(mode.IsWalkableCell(25, 22));  // blocked
  EXPECT_TRUE(mode.IsWalkableCell(30, 22));   // round the wall's end
  // Where the player already asked to go is not offered again, before the
  // server's move record for it comes; the last record's cell (here one of a
  // walk the request replaced) is offered.
  CGameActor* player = mode.m_world->GetPlayer<CGameActor>();
  player->m_moveCellX = 30;
  player->m_moveCellY = 22;
  player->SendMsg(nullptr, kActorMsgHoldWalk, 22, 22, 0, 0);
  EXPECT_FALSE(mode.IsWalkableCell(22, 22));
  EXPECT_TRUE(mode.IsWalkableCell(30, 22));
  mode.SendMsg(12, 99, 23, 22);
  EXPECT_FALSE(mode.IsWalkableCell(23, 22));  // reserved
}

TEST_F(GameModeHelpers, TheCellNearATargetIsTheFirstFreeCandidateTowardsThePlayer) {
  CGameMode& mode = EnterWalled();
  // The player's own cell: nothing is searched and the target stays.
  int x = 20, y = 22;
  EXPECT_FALSE(mode.FindWalkableCellNear(&x, &y));
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 22);
  // A free target is its own answer.
  x = 15, y = 22;
  EXPECT_TRUE(mode.FindWalkableCellNear(&x, &y));
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 22);
  // A target on the wall: its first free neighbour (+1, 0) is taken.
  x = 25, y = 20;
  EXPECT_TRUE(mode.FindWalkableCellNear(&x, &y));
  EXPECT_EQ(x, 26);
  EXPECT_EQ(y, 20);
  // A target far off the map (as far as an int reaches): the walk starts
  // where its line comes within a cell of the grid, and the line's cells
  // are the same as from the far end.
  struct Far {
    int x, y, foundX, foundY;
  };
  const Far fars[] = {
      {-100000000, 22, 0, 22},  // (-1, 22) is outside; its first neighbour (0, 22)
      {20, -100000000, 21, 0},  // (20, -1): the neighbour (+1, +1)
      {INT_MIN, 22, 0, 22},
      {INT_MIN, INT_MIN, 0, 1},  // the line reaches (-1, 1) first: (0, 1)
  };
  for (const Far& far : fars) {
    SCOPED_TRACE(std::to_string(far.x) + ", " + std::to_string(far.y));
    x = far.x, y = far.y;
    EXPECT_TRUE(mode.FindWalkableCellNear(&x, &y));
    EXPECT_EQ(x, far.foundX);
    EXPECT_EQ(y, far.foundY);
  }
  // A reserved target: the next candidate.
  mode.SendMsg(12, 1, 10, 22);
  x = 10, y = 22;
  EXPECT_TRUE(mode.FindWalkableCellNear(&x, &y));
  EXPECT_EQ(x, 11);
}

TEST_F(GameModeHelpers, AdjacentCellsAndPackedPositions) {
  CGameMode& mode = EnterWalled();
  int toX = 30, toY = 20, x = 24, y = 20;
  mode.GetAdjacentWalkableCell(&toX, &toY, &x, &y);
  EXPECT_EQ(x, 23);  // (+1, 0), (+1, +1) and (+1, -1) are the wall; (-1, 0) is free
  EXPECT_EQ(y, 20);
  x = 20, y = 20;
  toX = 10, toY = 30;
  mode.GetAdjacentWalkableCell(&toX, &toY, &x, &y);
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 21);
  struct Case {
    int x, y, dir;
    uint8_t bytes[3];
  };
  const Case cases[] = {{150, 200, 0, {0x25, 0x8C, 0x80}}, {1023, 1023, 15, {0xFF, 0xFF, 0xFF}}, {0, 0, 0, {0, 0, 0}}};
  for (const Case& c : cases) {
    uint8_t out[3] = {};
    CGameMode::PackCellPosition(c.x, c.y, c.dir, out);
    EXPECT_EQ(out[0], c.bytes[0]);
    EXPECT_EQ(out[1], c.bytes[1]);
    EXPECT_EQ(out[2], c.bytes[2]);
  }
}

TEST_F(GameModeHelpers, EffectCarriersAndAimedEffects) {
  CGameMode& mode = EnterWalled();
  const size_t objects = mode.m_world->m_gameObjects.size();
  const uint64_t id = LaunchEffectAt(*mode.m_world, C3dVector(1, 2, 3), 90, 0, 0.0f);
  EXPECT_NE(id, 0u);
  ASSERT_EQ(mode.m_world->m_gameObjects.size(), objects + 2);  // the carrier and its effect
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{90}));
  // Aimed effects: a registered id goes to the pooled manager (539 with 980).
  auto* source = new TestActor;
  source->SetGid(5);
  auto* target = new TestActor;
  target->SetGid(6);
  mode.m_world->AddGameObject(source);
  mode.m_world->AddGameObject(target);
  EXPECT_FALSE(LaunchEffectToTarget(539, nullptr, target, -1));
  m_router.registered.insert(539);
  EXPECT_TRUE(LaunchEffectToTarget(539, source, target, 7));
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{5, 539}, {5, 980}}));
  // An unregistered one becomes an object effect on the source, told the target.
  m_router.registered.clear();
  m_router.pooled.clear();
  EXPECT_TRUE(LaunchEffectToTarget(539, source, target, 7));
  EXPECT_TRUE(m_router.pooled.empty());
  ASSERT_EQ(m_router.made.size(), 2u);
  EXPECT_TRUE(m_router.made.back()->Told(14));
  EXPECT_TRUE(m_router.made.back()->Told(44));
}

TEST_F(GameModeHelpers, ActorClassesBySeverClassId) {
  CGameMode mode;
  EXPECT_EQ(mode.CreateNpcActor(1002), nullptr);  // no classes installed
  static std::vector<std::string> made;
  NpcActorMakers makers;
  makers.characterNpc = []() -> CGameActor* {
    made.push_back("pc");
    return nullptr;
  };
  makers.modelActor = [](const std::string& file) -> CGameActor* {
    made.push_back(file);
    return nullptr;
  };
  makers.npc = []() -> CGameActor* {
    made.push_back("npc");
    return nullptr;
  };
  SetNpcActorMakers(makers);
  SessionNameTables().JobNameTable().assign(2000, "x");
  SessionNameTables().JobNameTable()[1] = "pc.gr2";  // a player class stays a character
  SessionNameTables().JobNameTable()[1500] = "dragon.gr2";
  mode.CreateNpcActor(1);
  mode.CreateNpcActor(1500);
  mode.CreateNpcActor(1002);
  EXPECT_EQ(made, (std::vector<std::string>{"pc", "dragon.gr2", "npc"}));
  SetNpcActorMakers(NpcActorMakers{});
}

TEST_F(GameModeHelpers, OneEmblemSignPerActorAndNoneForHiddenActors) {
  CGameMode& mode = EnterWalled();
  auto* actor = new TestActor;
  actor->SetGid(300);
  mode.m_world->AddGameObject(actor);
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const size_t windows = mgr->GetTopWindows().size();
  mode.CreateEmblemWnd(actor, 0, 1);  // no guild
  EXPECT_EQ(actor->m_emblemWnd, nullptr);
  mode.CreateEmblemWnd(actor, 12, 1);
  mode.CreateEmblemWnd(actor, 12, 1);
  EXPECT_NE(actor->m_emblemWnd, nullptr);
  EXPECT_EQ(mgr->GetTopWindows().size(), windows + 1);
  auto* hidden = new TestActor;
  hidden->SetGid(301);
  hidden->m_options = 0x4;
  mode.m_world->AddGameObject(hidden);
  mode.CreateEmblemWnd(hidden, 12, 1);
  mode.CreateWordDisplayWnd(hidden);
  EXPECT_EQ(hidden->m_emblemWnd, nullptr);
  EXPECT_EQ(hidden->m_wordWnd, nullptr);
  mode.CreateWordDisplayWnd(actor);
  EXPECT_NE(actor->m_wordWnd, nullptr);
}

TEST_F(GameModeHelpers, TheAutomaticChatLogIsForAdministratorsAndRewritesTheFileInItsFolder) {
  CGameMode mode;
  g_programFolder = m_dir.Path();
  mode.StartChatLog();
  EXPECT_EQ(g_gameModeGlobals.chatLogName, "");  // not an administrator
  EXPECT_EQ(mode.WriteChatLog("x"), 0);
  g_adminAIDs = {static_cast<uint32_t>(SessionStatus().m_accountId)};
  plat::CreateDirectory(m_dir.Path() + "/Chat");
  testsupport::WriteHostFile(m_dir.File("Chat/Chat.txt"), "");
  testsupport::WriteHostFile(m_dir.File("Chat/Chat001.txt"), "");
  mode.StartChatLog();
  EXPECT_NE(g_gameModeGlobals.chatLogName.find("Chat002.txt"), std::string::npos);
  EXPECT_EQ(mode.WriteChatLog("one"), 1);
  EXPECT_EQ(mode.WriteChatLog("two"), 1);
  EXPECT_EQ(mode.Social().m_chatLogLines, 2);
  EXPECT_EQ(testsupport::ReadHostFile(m_dir.File("Chat/Chat002.txt")), std::string("one\0\r\ntwo\0\r\n", 12));

  // A Chat folder that is a link to a folder elsewhere takes no line.
  testsupport::TempDir outside;
  std::filesystem::rename(m_dir.File("Chat"), m_dir.File("Chat.old"));
  std::filesystem::create_directory_symlink(outside.Path(), m_dir.File("Chat"));
  mode.StartChatLog();
  EXPECT_EQ(mode.WriteChatLog("three"), 0);
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
  g_adminAIDs.clear();
  g_programFolder.clear();
}

TEST_F(GameModeHelpers, DragPickupAndNameWaiters) {
  CGameMode mode;
  mode.SetDragSource(3, 9);
  EXPECT_EQ(mode.Drag().m_drag.sourceKind, 3);
  EXPECT_EQ(mode.Drag().m_drag.indexOrSkillId, 9);
  mode.SetDragSource(5, -1);  // changes nothing
  EXPECT_EQ(mode.Drag().m_drag.sourceKind, 3);
  mode.ClearDrag();
  EXPECT_EQ(mode.Drag().m_drag.sourceKind, 0);
  mode.Picking().PushPickupRequest(4);
  mode.Picking().PushPickupRequest(5);
  mode.Picking().PushPickupRequest(4);
  mode.RemovePickupRequest(4);
  EXPECT_EQ(mode.Picking().m_pickupQueue, (std::list<int>{5, 4}));
  EXPECT_TRUE(mode.Picking().IsPickupPending(4));
  // The snapshot of the name records: count, then id and four texts each.
  std::vector<uint8_t> out;
  EXPECT_EQ(mode.ReplaySnapshots().WriteCharInfoSnapshot(out), 0);
  EXPECT_TRUE(out.empty());
  mode.NameCache().m_charInfos[2] = CharNameInfo{"Al", "", "G", "", "ignored"};
  EXPECT_EQ(mode.ReplaySnapshots().WriteCharInfoSnapshot(out), 1);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 2,   0, 0, 0, 'A', 'l',
                                       0, 0, 0, 0, 1, 0, 0, 0, 'G', 0, 0, 0, 0}));
}

TEST_F(GameModeHelpers, TheLocationAndTheWeightWarning) {
  CGameMode& mode = EnterWalled();
  EXPECT_EQ(mode.GetLocationText(), "Location: testmap ( 20 , 22 )");
  CCharacterNumbers& n = SessionStatus().Numbers();
  n.maxWeight = 1000;
  n.weight = 899;
  EXPECT_FALSE(mode.IsOverweight90());
  n.weight = 900;
  EXPECT_TRUE(mode.IsOverweight90());
  n.maxWeight = 1;  // taken as 1: any weight is over
  n.weight = 0;
  EXPECT_FALSE(mode.IsOverweight90());
}

int g_leftButton = 0;

TEST_F(GameModeHelpers, FollowingStopsOnAClickOrAfterTenSecondsAway) {
  CGameMode& mode = EnterWalled();
  GameModeHost host;
  host.leftButtonState = [] { return g_leftButton; };
  SetGameModeHost(host);
  GameModeGlobals& g = g_gameModeGlobals;
  g.followId = 777;  // not in view
  mode.ProcessFollow();
  EXPECT_NE(g.followMissingSince, 0u);
  m_clock->Advance(10000);
  mode.ProcessFollow();
  EXPECT_EQ(g.followId, 777);
  m_clock->Advance(1);
  mode.ProcessFollow();
  EXPECT_EQ(g.followId, 0);
  g.followId = 777;
  g_leftButton = 1;
  mode.ProcessFollow();
  EXPECT_EQ(g.followId, 0);
  g_leftButton = 0;
  SetGameModeHost(GameModeHost{});
}

TEST_F(GameModeHelpers, TheFirstFollowRequestGoesAtOnceWhateverTheClockReads) {
  CGameMode& mode = EnterWalled();
  auto* followed = new TestActor;
  followed->SetGid(777);
  mode.CellToWorld(15, 22, &followed->m_pos.x, &followed->m_pos.z);
  mode.m_world->AddGameObject(followed);
  mode.m_world->AddActor(followed);
  GameModeGlobals& g = g_gameModeGlobals;
  g.followId = 777;
  m_clock->Advance(500 - plat::GetTickMs());  // within the clock's first second
  mode.ProcessFollow();
  EXPECT_EQ(g.followRequestTime, plat::TickStamp::At(500));
  m_clock->Advance(1000);
  mode.ProcessFollow();  // the next waits more than a second
  EXPECT_EQ(g.followRequestTime, plat::TickStamp::At(500));
  m_clock->Advance(1);
  mode.ProcessFollow();
  EXPECT_EQ(g.followRequestTime, plat::TickStamp::At(1501));
  g.followId = 0;
  g.followRequestTime.Clear();
}

TEST_F(GameModeHelpers, TheMapWeatherTable) {
  WriteMap("t_crack");
  WriteMap("xmas");
  SessionOptions().m_isEffectOn = 1;
  m_router.made.clear();
  // Kinds 11 and 9 even with the weather lines of "etcinfo.txt" absent.
  g_weatherTable.clear();
  CGameMode& crack = Enter("t_crack.rsw");
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{1115, 945}));
  crack.OnExit();
  m_mode.reset();
  m_router.made.clear();
  g_weatherTable = {{"prontera", "snow"}};
  Enter("xmas.rsw");
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{162}));
  g_weatherTable.clear();
}

}  // namespace

namespace {

TEST_F(GameModeHelpers, AZeroDamageHitShowsARisingMarkOverTheActorUntilFrame80) {
  CGameMode& mode = EnterWalled();
  auto* actor = new TestActor;
  actor->SetGid(5);
  mode.CellToWorld(kStartX, kStartY, &actor->m_pos.x, &actor->m_pos.z);
  mode.m_world->AddGameObject(actor);
  mode.m_world->AddActor(actor);
  *SessionOptions().GetCommandSwitch(53) = 1;  // "/miss" on, as a character session starts
  actor->SendMsg(nullptr, kActorMsgZeroDamage, static_cast<intptr_t>(0xFFFF0000u), 0, 0, 0);
  CMsgEffect* mark = nullptr;
  for (CGameObject* object : mode.m_world->m_gameObjects)
    if (auto* e = dynamic_cast<CMsgEffect*>(object)) mark = e;
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_kind, 13);
  EXPECT_EQ(mark->m_ownerId, 5);
  EXPECT_EQ(mark->m_owner, actor);
  EXPECT_EQ(mark->m_argb & 0x00FFFFFFu, 0x00FF0000u);
  EXPECT_FLOAT_EQ(mark->m_pos.y, actor->m_pos.y - 12);
  EXPECT_EQ(actor->m_zeroDamageCount, 1);
  const float startY = mark->m_pos.y;
  auto alive = [&] {
    for (CGameObject* object : mode.m_world->m_gameObjects)
      if (object == mark) return true;
    return false;
  };
  m_clock->Advance(24 * 80);
  mode.m_world->Process();
  ASSERT_TRUE(alive());
  EXPECT_LT(mark->m_pos.y, startY);  // it rose
  m_clock->Advance(24);
  mode.m_world->Process();
  EXPECT_FALSE(alive());
  // The actor let go of it.
  EXPECT_TRUE(std::find(actor->m_attached.begin(), actor->m_attached.end(), mark) == actor->m_attached.end());
}

TEST_F(GameModeHelpers, TheCastCircleDrawsItsCellsOnTheGroundAndTurns) {
  CGameMode& mode = EnterWalled();
  ASSERT_NE(mode.m_world->m_ground, nullptr);
  CGroundScope scope;
  scope.SendMsg(nullptr, CGroundScope::kMsgCell, kStartX, kStartY, 0, 0);
  scope.SendMsg(nullptr, CGroundScope::kMsgSkill, 11, 0, 0, 0);  // half-width 3: 5 x 5 cells
  ASSERT_EQ(scope.m_size, 5);
  CRenderer* renderer = m_recording->m_renderer;
  C3dVector centre;
  mode.CellToWorld(kStartX, kStartY, &centre.x, &centre.z);
  C3dMatrix view;
  view.MakeLookAt(centre + C3dVector(0, -150, -150), centre, {0, 1, 0});
  auto drawn = [&] {
    renderer->ClearRenderLists();
    scope.Render(view);
    int quads = 0;
    for (const RecordedDraw& d : FlushRecordedDraws(renderer, m_recording->m_device))
      for (size_t v = 0; v < d.vertices.size(); v += 4) quads += (d.vertices[v].color >> 24) != 0;
    return quads;
  };
  EXPECT_EQ(drawn(), 25);
  EXPECT_FLOAT_EQ(scope.m_spin, 0.1f);
  // Frozen while object effects are not processed.
  g_bProcessEffects = 0;
  drawn();
  EXPECT_FLOAT_EQ(scope.m_spin, 0.1f);
  g_bProcessEffects = 1;
}

TEST_F(GameModeHelpers, GraffitiPaintsTheEighteenByEighteenCellsAroundItsCell) {
  CGameMode& mode = EnterWalled();
  CGraffiSkill graffiti;
  graffiti.SendMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>("Hi there!"), kStartX, kStartY, 0);
  ASSERT_NE(graffiti.m_groundTexture, nullptr);
  CRenderer* renderer = m_recording->m_renderer;
  C3dVector centre;
  mode.CellToWorld(kStartX, kStartY, &centre.x, &centre.z);
  C3dMatrix view;
  view.MakeLookAt(centre + C3dVector(0, -150, -150), centre, {0, 1, 0});
  renderer->ClearRenderLists();
  graffiti.Render(view);
  int quads = 0;
  for (const RecordedDraw& d : FlushRecordedDraws(renderer, m_recording->m_device))
    for (size_t v = 0; v < d.vertices.size(); v += 4) quads += d.vertices[v].color == 0xFFFFFFFFu;
  EXPECT_EQ(quads, 18 * 18);
}

}  // namespace
