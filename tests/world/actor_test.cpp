// The actor base: its data and virtual operations, its states and timed
// motions, walking along timed paths, vanishing, and its services (display
// jobs, emblems, queued hits, orbs, the pick box).

#include <gtest/gtest.h>

#include "3dlib/picking.h"
#include "session/session_clock.h"
#include "session/session_scripts.h"
#include "test_actor.h"
#include "world/corpse.h"
#include "world_fixture.h"

namespace {

class Actor : public WorldFixture {
 protected:
  // An actor with "a.act": `actions` actions of `motions` frames, delay 1.
  TestActor* Make(int actions = 1, int motions = 1, std::vector<std::string> events = {}) {
    tools::ActFile act = MakeAct(actions, motions, 1.0f, std::move(events));
    WriteAct("a.act", act);
    auto* actor = Add(new TestActor);
    actor->SetAct("a.act");
    actor->SetGid(1000);
    return actor;
  }
  uint32_t ServerTick() const { return SessionClock().GetServerTick(); }
  // Runs ticks of 16 ms; returns false once the actor asks to be removed.
  bool Tick(TestActor* actor, int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
      m_clock->Advance(16);
      if (!actor->OnProcess()) return false;
    }
    return true;
  }
};

TEST_F(Actor, StartsStandingVisibleAndPickableWithoutAServerId) {
  TestActor* a = Make();
  EXPECT_EQ(a->m_state, 0);
  EXPECT_TRUE(a->m_hasShadow);
  EXPECT_TRUE(a->m_isPickable);
  TestActor fresh;
  EXPECT_EQ(fresh.m_gid, -1);
  EXPECT_EQ(a->m_objectType, 4);
  EXPECT_EQ(a->m_gaugeEndTime, plat::GetTickMs() - 5000);
  EXPECT_EQ(a->GetSpriteOverrideId(), -1);
}

TEST_F(Actor, CompanionRecordsExistForTheTwoCompanionsOnly) {
  TestActor* a = Make();
  AIMsgRecord record;
  record.words[5] = 9;
  a->SetAIMsg(record, 1);
  EXPECT_EQ(a->GetAIMsg(1)->words[5], 9);
  a->SetAIMsg(record, 2);  // changes nothing
  EXPECT_EQ(a->GetAIMsg(2), nullptr);
  EXPECT_EQ(a->GetAIResMsg(-1), nullptr);
  a->SetAIResMsg(record, 0);
  EXPECT_EQ(a->GetAIResMsg(0)->words[5], 9);
}

TEST_F(Actor, AttackMotionIsTheAtkFrameOrTheSecondLast) {
  TestActor* four = Make(1, 4, {"swing.wav"});
  four->SetAction(0, 0, 1);
  EXPECT_EQ(four->GetAttackMotion(), 2);
  m_world.ClearObjects();
  CResMgr::GetInstance()->UnloadAllUnlocked();
  tools::ActFile act = MakeAct(2, 4, 1.0f, {"atk"});
  act.actions[0][1].event = 0;
  act.actions[1].resize(1);
  WriteAct("b.act", act);
  auto* b = Add(new TestActor);
  b->SetAct("b.act");
  EXPECT_EQ(b->GetAttackMotion(), 1);
  b->m_curAction = 1;  // one frame
  EXPECT_EQ(b->GetAttackMotion(), 0);
}

TEST_F(Actor, MoveSpeedIsAFractionOf432) {
  TestActor* a = Make();
  a->SetMoveSpeed(600);
  EXPECT_FLOAT_EQ(a->m_moveSpeedFactor, 1.0f);
  a->SetMoveSpeed(216);
  EXPECT_FLOAT_EQ(a->m_moveSpeedFactor, 0.5f);
  EXPECT_FLOAT_EQ(a->m_motionSpeed, 0.5f);
}

TEST_F(Actor, APetKeepsItsActionForAnActionItsActLacks) {
  TestActor* pet = Make(48);
  pet->m_objectType = CGameActor::kKindPet;
  pet->SetAction(8, 0, 0);
  pet->m_attackMotion = 3;
  pet->m_lockDirection = 1;
  pet->SetAction(56, 0, 0);
  EXPECT_EQ(pet->m_baseAction, 8);
  EXPECT_EQ(pet->m_attackMotion, 3);
  EXPECT_EQ(pet->m_lockDirection, 1);
  pet->m_objectType = CGameActor::kKindMonster;
  pet->SetAction(56, 0, 0);
  EXPECT_EQ(pet->m_baseAction, 56);
  EXPECT_EQ(pet->m_attackMotion, -1.0f);
  EXPECT_EQ(pet->m_lockDirection, 0);
}

TEST_F(Actor, DisplayJobFollowsTheFirstMatchingOptionRule) {
  struct Case {
    int job;
    uint32_t options;
    int disguised;
    int display;
  } const cases[] = {
      {7, 0, 0, 7},
      {7, 1u << 5, 0, 13},
      {4054, (1u << 19) | (1u << 23), 0, 4080},  // bit 19 is tested first
      {4054, 1u << 23, 0, 4088},
      {4060, 1u << 26, 0, 4095},
      {4047, 1u << 15, 0, 4048},
      {7, (1u << 16) | (1u << 15), 0, 7},                // bit 15 keeps 26 out
      {7, (1u << 16) | (1u << 15) | (1u << 12), 0, 22},  // bit 12 wins
      {7, 1u << 16, 0, 26},
      {4001, 1u << 28, 0, 29},
      {4001, 0, 1, 30},
      {4001, 1u << 15, 1, 4001},
      {4226, 1u << 15, 0, 4238},
      {4100, 1u << 22, 0, 4112},
  };
  TestActor* a = Make();
  for (const Case& c : cases) {
    a->m_baseJob = c.job;
    a->m_options = c.options;
    a->m_disguised = c.disguised;
    EXPECT_EQ(a->GetDisplayJob(), c.display) << c.job << " " << std::hex << c.options;
  }
}

TEST_F(Actor, SetJobTakesTheMountBackAndMountKindsFollow) {
  TestActor* a = Make();
  const std::pair<int, int> cases[] = {{4088, 4054}, {4238, 4226}, {13, 7}, {4109, 4096}, {4001, 4001}};
  for (const auto& [given, stored] : cases) {
    a->SetJob(given);
    EXPECT_EQ(a->m_baseJob, stored) << given;
  }
  a->m_baseJob = 7;
  a->m_options = 1u << 5;
  EXPECT_EQ(a->GetMountKind(), 3);
  EXPECT_EQ(a->GetHeadHeightOffset(), 6.0f);
  a->m_baseJob = 4054;
  a->m_options = 1u << 24;
  EXPECT_EQ(a->GetMountKind(), 5);
  a->m_options = 0;
  a->m_baseJob = 4217;  // the second race
  EXPECT_EQ(a->GetEffectHeightOffset(), -30);
  a->m_bodyStyle = 1;
  EXPECT_EQ(a->GetEffectHeightOffset(), -40);
  a->m_baseJob = 1002;  // a monster: no offset
  EXPECT_EQ(a->GetHeadHeightOffset(), 0.0f);
}

TEST_F(Actor, GuildEmblemNeedsAGuildAndForPlayersAVersion) {
  TestActor* a = Make();
  a->m_baseJob = 7;
  a->SetGuildEmblem(0, 5);
  EXPECT_EQ(a->m_guildId, 0);
  EXPECT_EQ(a->m_emblemVersion, 0);
  a->SetGuildEmblem(10, 0);
  EXPECT_EQ(a->m_guildId, 10);
  EXPECT_EQ(a->m_emblemVersion, 0);
  a->SetGuildEmblem(10, 3);
  EXPECT_EQ(a->m_emblemVersion, 3);
  EXPECT_EQ(m_mode.Count(CGameActor::kRequestEmblem), 1);  // the emblem file is not known yet
  a->m_baseJob = 1002;
  a->SetGuildEmblem(11, 4);
  EXPECT_EQ(a->m_guildId, 11);
  EXPECT_EQ(a->m_emblemVersion, 3);
}

TEST_F(Actor, DirectionsOfPlayersAreCentredOthersAreNot) {
  TestActor* a = Make();
  m_view.m_curLongitude = 0;
  struct Case {
    int job, baseAction;
    float facing;
    int direction;
  } const cases[] = {
      {0, 0, 350, 0},                      // r = 10, centred
      {1002, 8, 350, 0},                   // (int)(10 / 45)
      {0, 0, 330, 1},                      // r = 30: (30 + 22.5) / 45
      {1002, 8, 330, 0}, {0, 24, 330, 0},  // a player's other actions are not centred
      {500, 0, 330, 1},                    // NPC class standing
      {500, 8, 330, 0},  {6020, 16, 330, 1},
  };
  for (const Case& c : cases) {
    a->m_baseJob = c.job;
    a->m_baseAction = c.baseAction;
    EXPECT_EQ(a->GetDirection(c.facing), c.direction) << c.job << " " << c.baseAction << " " << c.facing;
  }
}

TEST_F(Actor, StatesPickTheirActionGroupAndStartTime) {
  TestActor* a = Make(104, 8);
  a->m_baseJob = 1002;
  const std::pair<int, int> groups[] = {{0, 0}, {1, 8}, {2, 80}, {4, 48}, {5, 24}, {11, 32}, {12, 40}, {13, 16}};
  for (const auto& [state, group] : groups) {
    a->m_state = 0;
    m_clock->Advance(10);
    a->SetState(state, false);
    EXPECT_EQ(a->m_baseAction, group) << state;
    EXPECT_EQ(a->m_state, state);
    EXPECT_EQ(a->m_actionStartTime, plat::GetTickMs());
  }
  // Poses start sequences; their groups show once the clock runs.
  const std::pair<int, int> poses[] = {{3, 64}, {9, 88}, {16, 96}, {18, 88}, {26, 40}, {13, 80}};
  for (const auto& [state, group] : poses) EXPECT_EQ(a->GetActionBase(state), group) << state;
  // A sprite override uses the short table.
  a->m_spriteOverride[3] = 1002;
  EXPECT_EQ(a->GetActionBase(4), 24);
  EXPECT_EQ(a->GetActionBase(2), 16);
}

TEST_F(Actor, StateRulesForTimedActionsRestAndDeath) {
  TestActor* a = Make(104, 8);
  a->SetState(18, false);  // a timed action
  ASSERT_TRUE(a->AnySequenceOn());
  const uint32_t started = a->m_actionStartTime;
  m_clock->Advance(100);
  a->SetState(4, false);  // refused while a sequence runs
  EXPECT_EQ(a->m_state, 18);
  EXPECT_EQ(a->m_actionStartTime, started);
  a->SetState(49, false);
  EXPECT_EQ(a->m_state, 7);
  a->SetState(6, false);
  a->SetState(7, false);  // ignored while resting
  EXPECT_EQ(a->m_state, 6);
  a->SetState(0, false);
  EXPECT_EQ(a->m_prevState, 6);
  EXPECT_TRUE(a->m_motionFinished);  // the idle pose stays on its first frame
  EXPECT_EQ(m_mode.Count(CGameActor::kRequestRegisterPos), 1);
  a->SetState(3, false);
  EXPECT_TRUE(a->m_altDepth);
  a->SetState(0, false);  // the dead stay dead
  EXPECT_EQ(a->m_state, 3);
}

TEST_F(Actor, ADeadMonsterLiesUntilItsQueuedHitsAreShownThenLeavesACorpse) {
  TestActor* a = Make(72, 2);
  a->m_baseJob = 1002;
  a->m_job = 1002;
  HitRecord hit;
  hit.msgCode = 26;
  hit.showTime = plat::GetTickMs() + 1000;
  a->m_hitQueue.push_back(hit);
  a->SetState(3, false);
  EXPECT_TRUE(Tick(a, 20));  // the dying action is over, a hit still waits
  EXPECT_TRUE(ObjectsOf<CCorpse>().empty());
  a->m_hitQueue.clear();
  EXPECT_FALSE(Tick(a));
  const std::vector<CCorpse*> corpses = ObjectsOf<CCorpse>();
  ASSERT_EQ(corpses.size(), 1u);
  EXPECT_EQ(corpses[0]->m_job, 1002);  // the body keeps the class
  EXPECT_EQ(m_mode.Count(CGameActor::kRequestUnregisterPos), 1);
  // A player character stays lying.
  TestActor* pc = Make(72, 2);
  pc->SetState(3, false);
  EXPECT_TRUE(Tick(pc, 20));
}

TEST_F(Actor, AVanishingActorFadesOutIn510Milliseconds) {
  TestActor* a = Make();
  a->BeginVanish();
  EXPECT_EQ(a->m_gid, -1);
  EXPECT_FALSE(a->m_hasShadow);
  EXPECT_TRUE(a->OnProcess());
  EXPECT_EQ(a->m_argb >> 24, 255u);
  m_clock->Advance(255);
  EXPECT_TRUE(a->OnProcess());
  EXPECT_EQ(a->m_argb >> 24, 127u);
  m_clock->Advance(254);
  EXPECT_TRUE(a->OnProcess());
  EXPECT_EQ(a->m_argb >> 24, 0u);
  m_clock->Advance(1);
  EXPECT_FALSE(a->OnProcess());
}

TEST_F(Actor, WalksATimedPathCellByCellAndStandsOnArrival) {
  TestActor* a = Make(16, 4);
  a->m_pos = Centre(2, 5);
  a->m_pathStartTime = ServerTick();
  ASSERT_TRUE(a->FindPath(2, 5, 8, 8, 6, 5, 150));
  a->SetState(1, false);
  std::vector<int> cells;
  float lastX = a->m_pos.x;
  for (int tick = 0; tick < 60 && a->m_state == 1; ++tick) {
    Tick(a);
    EXPECT_GE(a->m_pos.x, lastX);  // never back
    lastX = a->m_pos.x;
    int cx = 0, cy = 0;
    m_mode.WorldToCell(a->m_pos.x, a->m_pos.z, &cx, &cy);
    if (cells.empty() || cells.back() != cx) cells.push_back(cx);
    EXPECT_EQ(cy, 5);
  }
  EXPECT_EQ(cells, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(a->m_state, 0);
  EXPECT_FLOAT_EQ(a->m_pos.x, Centre(6, 5).x);
  EXPECT_FLOAT_EQ(a->m_pos.z, Centre(6, 5).z);
  EXPECT_NEAR(a->m_angle, 90.0f, 1e-3);  // facing the way it walked
  EXPECT_GT(a->m_walkedDistance, 19.0f);
  EXPECT_EQ(m_mode.followResets, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(Actor, AWalkAlreadyOverIsSearchedAgainFromNowAtTenThirteenthsOfTheSpeed) {
  TestActor* a = Make();
  a->m_pathStartTime = ServerTick() - 200;
  ASSERT_TRUE(a->FindPath(2, 2, 8, 8, 3, 2, 200));
  uint32_t last = 0;
  ASSERT_TRUE(a->m_path.GetLastTime(&last));
  EXPECT_EQ(last, ServerTick() + 153);
  EXPECT_EQ(a->m_pathStartTime, ServerTick());
  // A goal outside the map or a blocked goal finds nothing.
  EXPECT_FALSE(a->FindPath(2, 2, 8, 8, 40, 2, 200));
  EXPECT_FALSE(a->FindPath(2, 2, 8, 8, -1, 2, 200));
  m_attr.m_cells[2 * kCells + 4].type = 1;
  EXPECT_FALSE(a->FindPath(2, 2, 8, 8, 4, 2, 200));
}

TEST_F(Actor, ALockedDirectionKeepsAngleAndFrameWhileWalking) {
  TestActor* a = Make(16, 4);
  a->m_pos = Centre(2, 2);
  a->m_angle = 45;
  a->m_pathStartTime = ServerTick();
  ASSERT_TRUE(a->FindPath(2, 2, 8, 8, 5, 2, 150));
  a->SetState(1, false);
  a->m_lockDirection = 1;
  a->m_curMotion = 2;
  Tick(a, 5);
  EXPECT_GT(a->m_pos.x, Centre(2, 2).x);
  EXPECT_EQ(a->m_angle, 45.0f);
  EXPECT_EQ(a->m_curMotion, 2);
}

TEST_F(Actor, QueuedHitsAreDeliveredWhenTheirTimeComes) {
  TestActor* a = Make();
  HitRecord later, now;
  later.msgCode = 39;
  later.showTime = plat::GetTickMs() + 100;
  now.msgCode = 26;
  now.damage = 0;  // delivered, but no chat line
  now.showTime = plat::GetTickMs();
  a->m_hitQueue = {later, now};
  a->ProcessQueuedHits();
  EXPECT_EQ(a->received, (std::vector<int>{26}));
  EXPECT_EQ(a->m_hitQueue.size(), 1u);
  m_clock->Advance(100);
  a->ProcessQueuedHits();
  EXPECT_EQ(a->received, (std::vector<int>{26, 39}));
  EXPECT_TRUE(a->m_hitQueue.empty());
}

TEST_F(Actor, OrbsGoThroughThePooledManagerWhenItKnowsThem) {
  TestActor* a = Make();
  for (int id : {737, 738, 735, 736}) a->LaunchEffect(id);
  m_router.registered.insert(228);
  a->SetEnergyOrbs(6, 3);
  EXPECT_TRUE(a->m_effects.empty());
  EXPECT_EQ(a->m_orbKind, 6);
  EXPECT_TRUE(m_router.pooled.empty());  // an unknown kind launches nothing
  a->SetEnergyOrbs(2, 4);
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{1000, 738}}));
  EXPECT_EQ(m_router.orbCount, 4);
  // Without the pooled manager an object effect carries the count.
  m_router.registered.clear();
  a->SetEnergyOrbs(7, 2);
  ASSERT_EQ(a->m_effects.size(), 1u);
  EXPECT_EQ(AsFake(a->m_effects.front())->m_effectId, 228);
  EXPECT_TRUE(AsFake(a->m_effects.front())->Told(14));
  a->m_options = 1u << 1;  // hidden: nothing more is launched
  a->SetEnergyOrbs(1, 2);
  EXPECT_EQ(a->m_effects.size(), 1u);
  EXPECT_EQ(a->m_orbKind, 7);
}

TEST_F(Actor, AurasNeedTheSwitchAndTheMaximumLevel) {
  TestActor* a = Make();
  a->m_baseJob = 7;
  SessionScripts().LevelLimits()[0] = 99;
  a->m_level = 99;
  a->m_auraState = 5;
  a->UpdateAura();
  EXPECT_TRUE(a->received.empty());  // switch off
  g_aura2Switch = 1;
  a->UpdateAura();
  EXPECT_EQ(a->received, (std::vector<int>{CGameActor::kMsgLevelAura}));
  a->m_level = 98;
  a->UpdateAura();
  EXPECT_EQ(a->m_auraState, 0);
  g_aura2Switch = 0;
  a->LaunchEffect(200);
  a->LaunchEffect(976);
  a->m_auraOn = 1;
  a->RemoveAuraEffects();
  EXPECT_EQ(a->m_auraOn, 0);
  EXPECT_TRUE(a->m_effects.empty());
}

class ActorPicking : public DrawFixture {};

TEST_F(ActorPicking, ANarrowBoxIsWidenedToTheMinimumAboutItsCentre) {
  auto* a = Add(new TestActor);
  a->SetGid(321);
  a->m_baseJob = 1002;
  g_actorPickNode.Build(1, 0, 0, kWidth, kHeight);
  a->SetRenderedRect(SpriteRect{100, 50, 110, 150}, 105, 150);
  EXPECT_EQ(a->m_screenX, 105);
  const float minimum = m_renderer->GetScaleX() * 40;  // 40 at 640 wide
  const PickBox* hit = g_actorPickNode.FindAt(105 - minimum / 2 + 1, 100);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->id, 321);
  EXPECT_EQ(hit->type, 1002);
  EXPECT_EQ(g_actorPickNode.FindAt(105 - minimum / 2 - 1, 100), nullptr);
  EXPECT_EQ(g_actorPickNode.FindAt(105 + minimum / 2 + 1, 100), nullptr);
  // Kept out of picking on request.
  g_actorPickNode.Clear();
  g_actorPickNode.Build(1, 0, 0, kWidth, kHeight);
  a->m_noPickBox = 1;
  a->SetRenderedRect(SpriteRect{100, 50, 110, 150}, 105, 150);
  EXPECT_EQ(g_actorPickNode.FindAt(105, 100), nullptr);
  g_actorPickNode.Clear();
}

}  // namespace
