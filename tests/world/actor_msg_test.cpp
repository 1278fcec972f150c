// Actor messages: the dispatch (which codes the actor base takes, which go on
// to the effect owner) and the appearance, movement and death messages.

#include <gtest/gtest.h>

#include "net/replay_mgr.h"
#include "session/session_clock.h"
#include "session/session_companions.h"
#include "session/window_spy.h"
#include "test_actor.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/mode_requests.h"
#include "world_fixture.h"

namespace {

class ActorMsg : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    WriteAct("a.act", MakeAct(72, 2, 1.0f));
    // A wall on column 10 from row 0 to row 19: the east half cannot be reached.
    for (int y = 0; y < kCells; ++y) m_attr.m_cells[static_cast<size_t>(y * kCells + 10)].type = 1;
    for (AttrCell& cell : m_attr.m_cells) cell.h[0] = cell.h[1] = cell.h[2] = cell.h[3] = -3.0f;
  }
  TestActor* Make() {
    auto* actor = Add(new TestActor);
    actor->SetAct("a.act");
    return actor;
  }
  int Send(CGameActor* actor, int msg, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0) {
    return actor->SendMsg(nullptr, msg, p1, p2, p3, p4);
  }
  static intptr_t Ptr(const void* record) { return reinterpret_cast<intptr_t>(record); }

  StandingAppearRecord Standing() const {
    StandingAppearRecord r;
    r.gid = 2001;
    r.job = 1002;
    r.cellX = 4;
    r.cellY = 6;
    r.dir = 2;
    r.speed = 200;
    r.appearance[0] = 11;
    r.appearance[2] = 13;
    r.bodyState = 1;
    r.healthState = 4;
    r.options = 0x20;
    r.stateValue4 = 9;
    r.guildId = 50;
    r.emblemVersion = 3;
    r.stance = 1;
    r.ownerValue = 777;
    return r;
  }
  MovingAppearRecord Moving(int endX, int endY) const {
    MovingAppearRecord r;
    r.gid = 3001;
    r.job = 1002;
    r.moveStartTime = static_cast<int32_t>(SessionClock().GetServerTick());
    r.startX = 3;
    r.startY = 3;
    r.subX = 12;
    r.subY = 4;
    r.endX = endX;
    r.endY = endY;
    r.speed = 150;
    r.head = 17;
    return r;
  }
};

TEST_F(ActorMsg, AStandingNewcomerTakesItsRecord) {
  TestActor* a = Make();
  StandingAppearRecord r = Standing();
  r.job = 7;  // riding (option bit 5): drawn as 13
  Send(a, kActorMsgAppear, Ptr(&r), 0);
  EXPECT_EQ(a->m_gid, 2001);
  EXPECT_EQ(r.job, 13);  // the adjusted job is written back for later readers
  EXPECT_FLOAT_EQ(a->m_pos.x, Centre(4, 6).x);
  EXPECT_FLOAT_EQ(a->m_pos.z, Centre(4, 6).z);
  EXPECT_FLOAT_EQ(a->m_pos.y, -3.0f);
  EXPECT_FLOAT_EQ(a->m_angle, 270.0f);
  EXPECT_EQ(a->m_appearance, (std::array<int, 3>{11, 0, 13}));
  EXPECT_EQ(a->m_moveCellX, 4);
  EXPECT_EQ(a->m_moveCellY, 6);
  EXPECT_EQ(a->m_moveSpeed, 200);
  EXPECT_EQ(a->m_bodyState, 1);
  EXPECT_EQ(a->m_options, 0x20u);
  EXPECT_EQ(a->m_healthState, 4);
  EXPECT_EQ(a->m_stateValue4, 9);
  EXPECT_EQ(a->m_state, CGameActor::kStateStand);  // stance 1 counts only at a replay's start
  EXPECT_EQ(a->m_ownerValue, 0);                   // not a companion
  EXPECT_EQ(a->m_guildId, 0);                      // the guild pair is for the guild flag only
  EXPECT_EQ(a->m_argb, 0xFF404040u);               // body state 1: the stone grey
  EXPECT_TRUE(m_router.made.empty());
}

TEST_F(ActorMsg, AppearanceModesAndCompanionOwners) {
  struct Case {
    intptr_t mode;
    int options;
    uint32_t argb;
    std::vector<int> effects;
  };
  const Case cases[] = {
      {1, 0, 0x44FFFFFFu, {}}, {2, 0, 0xFFFFFFFFu, {344}}, {2, 0x40, 0xFFFFFFFFu, {}},  // hidden: no arrival effect
  };
  for (const Case& c : cases) {
    m_router.made.clear();
    TestActor* a = Make();
    a->m_objectType = CGameActor::kKindHomun;
    StandingAppearRecord r = Standing();
    r.options = c.options;
    r.bodyState = 0;  // no colour of its own
    Send(a, kActorMsgAppear, Ptr(&r), c.mode);
    EXPECT_EQ(a->m_argb, c.argb) << c.mode;
    EXPECT_EQ(m_router.MadeIds(), c.effects) << c.mode;
    EXPECT_EQ(a->m_ownerValue, 777);
  }
}

TEST_F(ActorMsg, TheGuildFlagTakesTheGuildPair) {
  for (int job : {721, 722, 723}) {
    TestActor* a = Make();
    StandingAppearRecord r = Standing();
    r.job = job;
    r.options = 0;
    Send(a, kActorMsgAppear, Ptr(&r));
    EXPECT_EQ(a->m_guildId, job == 722 ? 50 : 0) << job;
  }
}

TEST_F(ActorMsg, AReplayStartRestoresTheRecordedStance) {
  ASSERT_TRUE(CReplayMgr::CreateInstance());
  CReplayMgr::GetInstance()->SetState(6);
  for (auto [stance, state] : {std::pair{1, 3}, {2, 6}, {0, 0}}) {
    TestActor* a = Make();
    StandingAppearRecord r = Standing();
    r.stance = stance;
    Send(a, kActorMsgAppear, Ptr(&r));
    EXPECT_EQ(a->m_state, state) << stance;
  }
  CReplayMgr::DestroyInstance();
}

TEST_F(ActorMsg, AKnownStandingActorKeepsItsIdJobAndSpeed) {
  TestActor* a = Make();
  a->SetGid(55);
  a->m_moveSpeed = 123;
  a->m_baseJob = 4001;
  StandingAppearRecord r = Standing();
  r.job = 7;
  Send(a, kActorMsgReappear, Ptr(&r));
  EXPECT_EQ(a->m_gid, 55);
  EXPECT_EQ(a->m_moveSpeed, 123);
  EXPECT_EQ(r.job, 7);
  EXPECT_FLOAT_EQ(a->m_pos.x, Centre(4, 6).x);
  EXPECT_EQ(a->m_options, 0x20u);
  EXPECT_EQ(a->m_guildId, 50);  // a player character takes its guild
}

TEST_F(ActorMsg, MovingNewcomersWalkOrStandAndCodes122And123AreTheSame) {
  for (int code : {kActorMsgAppearMoving, kActorMsgAppearMoving2}) {
    TestActor* a = Make();
    MovingAppearRecord r = Moving(7, 3);
    Send(a, code, Ptr(&r));
    EXPECT_EQ(a->m_gid, 3001) << code;
    EXPECT_EQ(a->m_appearance[2], 17);
    EXPECT_EQ(a->m_state, CGameActor::kStateWalk);
    EXPECT_EQ(a->m_moveCellX, 7);
    // Placed inside the start cell: 4 sixteenths east, 4 north of the centre.
    EXPECT_FLOAT_EQ(a->m_pos.x, Centre(3, 3).x + 5.0f / 16 * 4);
    EXPECT_FLOAT_EQ(a->m_pos.z, Centre(3, 3).z - 5.0f / 16 * 4);
    TestActor* blocked = Make();
    MovingAppearRecord far = Moving(15, 3);  // behind the wall
    Send(blocked, code, Ptr(&far));
    EXPECT_EQ(blocked->m_state, CGameActor::kStateStand) << code;
    EXPECT_EQ(blocked->m_moveCellX, 0);
  }
  for (int code : {kActorMsgMoveKnown, kActorMsgMoveKnown2}) {
    TestActor* a = Make();
    a->SetGid(9);
    a->m_pos = Centre(1, 1);
    a->SetState(CGameActor::kStateRest, true);
    MovingAppearRecord far = Moving(15, 3);
    Send(a, code, Ptr(&far));
    EXPECT_EQ(a->m_gid, 9) << code;
    EXPECT_FLOAT_EQ(a->m_pos.x, Centre(1, 1).x);    // not placed
    EXPECT_EQ(a->m_state, CGameActor::kStateRest);  // no path: left alone
    MovingAppearRecord near = Moving(5, 5);
    Send(a, code, Ptr(&near));
    EXPECT_EQ(a->m_state, CGameActor::kStateWalk) << code;
  }
}

TEST_F(ActorMsg, WalkingFromWhereTheActorStands) {
  TestActor* a = Make();
  a->m_pos = Centre(2, 2);
  Send(a, kActorMsgWalkTo, 5, 2, 0, 0);
  EXPECT_EQ(a->m_state, CGameActor::kStateWalk);
  EXPECT_EQ(a->m_moveCellX, 5);
  EXPECT_EQ(a->m_lockDirection, 1);  // the default speed keeps the facing
  EXPECT_FALSE(a->m_holdMotion);
  EXPECT_GE(m_mode.Count(CGameActor::kRequestUnregisterPos), 1);
  // With a speed of its own the motion holds and the facing follows.
  TestActor* b = Make();
  b->m_pos = Centre(2, 2);
  Send(b, kActorMsgWalkTo, 4, 4, 150, 0);
  EXPECT_EQ(b->m_lockDirection, 0);
  EXPECT_TRUE(b->m_holdMotion);
  // No path: the companions' pending moves go (only those still pending).
  SessionCompanions().HomunPendingMove() = {3, 4, 1};
  SessionCompanions().MercPendingMove() = {5, 6, 0};
  Send(b, kActorMsgWalkTo, 15, 2, 0, 0);
  EXPECT_EQ(b->m_state, CGameActor::kStateStand);
  EXPECT_EQ(SessionCompanions().HomunPendingMove(), (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(SessionCompanions().MercPendingMove(), (std::array<int32_t, 3>{5, 6, 0}));
}

TEST_F(ActorMsg, WalkingAlongAPathRecordAndPlacing) {
  TestActor* a = Make();
  a->m_moveSpeed = 150;
  ActorPathRecord path{static_cast<int32_t>(SessionClock().GetServerTick()), 2, 2, 8, 8, 6, 2};
  Send(a, kActorMsgWalkPath, Ptr(&path));
  EXPECT_EQ(a->m_state, CGameActor::kStateWalk);
  EXPECT_EQ(a->m_moveCellX, 6);
  ActorPathRecord blocked{static_cast<int32_t>(SessionClock().GetServerTick()), 2, 2, 8, 8, 15, 2};
  Send(a, kActorMsgWalkPath, Ptr(&blocked));
  EXPECT_EQ(a->m_state, CGameActor::kStateStand);
  a->m_pos.y = 12.0f;
  Send(a, kActorMsgPlace, 8, 9);
  EXPECT_FLOAT_EQ(a->m_pos.x, Centre(8, 9).x);
  EXPECT_FLOAT_EQ(a->m_pos.y, 12.0f);  // the height stays
  EXPECT_EQ(a->m_moveCellY, 9);
}

TEST_F(ActorMsg, DeathWaitsForQueuedHitsOfMonstersAndMovesTheirId) {
  TestActor* monster = Make();
  monster->SetGid(40);
  monster->m_baseJob = 1002;
  monster->m_hitQueue.resize(2);
  Send(monster, kActorMsgDie);
  EXPECT_EQ(monster->m_gid, 100000 - 40);
  EXPECT_EQ(monster->m_pendingDeath, 1);
  EXPECT_EQ(monster->m_state, CGameActor::kStateStand);
  TestActor* player = Make();
  player->SetGid(41);
  player->m_baseJob = 4001;
  player->m_hitQueue.resize(2);
  Send(player, kActorMsgDie);
  EXPECT_EQ(player->m_gid, 41);
  EXPECT_EQ(player->m_state, CGameActor::kStateDead);
  // Standing up again leaves even the dead state.
  m_mode.PendingRequests().m_bItemUsePending = 1;
  player->m_isPickable = false;
  Send(player, kActorMsgStandUp);
  EXPECT_EQ(player->m_state, CGameActor::kStateStand);
  EXPECT_TRUE(player->m_isPickable);
  EXPECT_EQ(m_mode.PendingRequests().m_bItemUsePending, 0);
  Send(player, kActorMsgDieNow);
  EXPECT_EQ(player->m_state, CGameActor::kStateDead);
}

TEST_F(ActorMsg, TheOwnHomunculusDyingResetsItsCounters) {
  WindowSpy windows({});  // its death closes the homunculus windows through the live manager
  TestActor* homun = Make();
  homun->SetGid(77);
  homun->m_baseJob = 6001;
  SessionCompanions().m_homunId = 77;
  SessionCompanions().HomunCounters().fill(5);
  SessionCompanions().HomunActive() = 1;
  Send(homun, kActorMsgDie);
  EXPECT_EQ(SessionCompanions().HomunCounters(), (std::array<int32_t, 6>{}));
  EXPECT_EQ(SessionCompanions().HomunActive(), 0);
  EXPECT_EQ(homun->m_gid, 100000 - 77);
  EXPECT_EQ(homun->m_state, CGameActor::kStateDead);
  // The own mercenary stops after its clean-up.
  TestActor* merc = Make();
  merc->SetGid(78);
  merc->m_objectType = CGameActor::kKindMerc;
  SessionCompanions().m_mercId = 78;
  SessionCompanions().MercActive() = 1;
  Send(merc, kActorMsgDie);
  EXPECT_EQ(SessionCompanions().MercActive(), 0);
  EXPECT_EQ(merc->m_gid, 78);
  EXPECT_EQ(merc->m_state, CGameActor::kStateStand);
}

TEST_F(ActorMsg, LeavingTheServerFadesTheActorOut) {
  TestActor* a = Make();
  a->SetGid(5);
  Send(a, kActorMsgLeave);
  EXPECT_EQ(a->m_gid, -1);
  EXPECT_EQ(a->m_fadeDeadline, plat::GetTickMs() + 510);
}

TEST_F(ActorMsg, EffectMessagesAndCodesAboveTheTable) {
  TestActor* a = Make();
  for (int code : {kActorMsgEffect7, kActorMsgEffect68, kActorMsgEffect336, kActorMsgEffect790}) Send(a, code);
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{7, 68, 336, 790}));
  EXPECT_TRUE(m_router.made[1]->Told(kActorMsgAttached));
  Send(a, kActorMsgEffect790Off);
  EXPECT_FALSE(a->HasEffect(790));
  // Codes above 148 reach the effect owner: 149 and 200 are ignored, 109 removes.
  EXPECT_EQ(Send(a, 149), 0);
  EXPECT_EQ(Send(a, 200), 0);
  Send(a, CAbleToMakeEffect::kMsgRemoveEffect, 336);
  EXPECT_FALSE(a->HasEffect(336));
  Send(a, kActorMsgSetTarget, 1234);
  EXPECT_EQ(a->m_targetId, 1234);
}

TEST_F(ActorMsg, AnAttachedObjectThatEndsLeavesItsSlot) {
  TestActor* a = Make();
  auto* overlay = Add(new TestActor);
  a->m_attached.push_back(overlay);
  a->m_overlays[3] = overlay;
  a->SendMsg(overlay, kActorMsgAttachedGone, 0, 0, 0, 0);
  EXPECT_TRUE(a->m_attached.empty());
  EXPECT_EQ(a->m_overlays[3], nullptr);
}

TEST_F(ActorMsg, ADashWalksFastAndHoldsMotionSeven) {
  TestActor* a = Make();
  a->m_baseJob = 4001;
  a->m_isPlayerKind = 1;
  a->m_pos = Centre(2, 2);
  Send(a, kActorMsgDash, 6, 2);
  EXPECT_EQ(m_router.MadeIds(), (std::vector<int>{166}));
  EXPECT_TRUE(m_router.made[0]->Told(kActorMsgEffectParam));
  EXPECT_EQ(a->m_state, CGameActor::kStateWalk);
  EXPECT_EQ(a->m_curMotion, 7);
  EXPECT_TRUE(a->m_holdMotion);
}

TEST_F(ActorMsg, CellsOutsideTheMapAreHarmless) {
  TestActor* a = Make();
  StandingAppearRecord r = Standing();
  r.cellX = -3;
  r.cellY = 5000;
  Send(a, kActorMsgAppear, Ptr(&r));
  EXPECT_FLOAT_EQ(a->m_pos.y, 0.0f);  // no ground there
  Send(a, kActorMsgWalkTo, 500, 500, 0, 0);
  EXPECT_EQ(a->m_state, CGameActor::kStateStand);
  MovingAppearRecord m = Moving(-40, 9);
  Send(a, kActorMsgAppearMoving, Ptr(&m));
  EXPECT_EQ(a->m_state, CGameActor::kStateStand);
  Send(a, kActorMsgPlace, 100000, -100000);
  EXPECT_EQ(a->m_moveCellX, 100000);
}

}  // namespace
