// The effect base: the per-step driver with its cull distance and sound cues,
// the drawing rule, the owner rules and the shared random and angle helpers.

#include <cmath>
#include <set>

#include "effect_fixture.h"
#include "platform/rand.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"

namespace {

using efftest::EffectFixture;
using efftest::g_waves;
using efftest::ProbeEffect;

class EffectBase : public EffectFixture {};

TEST_F(EffectBase, CulledFromExactlyTheCullDistance) {
  struct Case {
    float distance;
    bool culled;
  };
  for (const Case c : {Case{129.99f, false}, Case{130.0f, true}, Case{0.0f, false}}) {
    ProbeEffect effect(1);
    effect.m_pos = C3dVector(c.distance, 0, 0);
    effect.AddSoundCue(0, "a.wav", 0, 0);
    g_waves.clear();
    effect.FrameTick(0);
    EXPECT_EQ(effect.IsCulled(), c.culled) << c.distance;
    EXPECT_EQ(effect.IsNear(), !c.culled) << c.distance;
    // A culled effect is frozen: no update, no sound, no step counted.
    EXPECT_EQ(effect.updates, c.culled ? 0 : 1) << c.distance;
    EXPECT_EQ(effect.m_frame, c.culled ? 0 : 1) << c.distance;
    EXPECT_EQ(g_waves.size(), c.culled ? 0u : 1u) << c.distance;
  }
}

TEST_F(EffectBase, TheCullDistanceCountsHeightAndFollowsThePlayer) {
  ProbeEffect effect(1);
  effect.m_pos = C3dVector(0, -130, 0);  // straight above the player
  effect.FrameTick(0);
  EXPECT_TRUE(effect.IsCulled());
  m_player->m_pos = C3dVector(0, -10, 0);
  effect.FrameTick(0);
  EXPECT_FALSE(effect.IsCulled());
}

TEST_F(EffectBase, SoundCuesFireAtTheirCountedStepRelativeToThePlayer) {
  m_player->m_pos = C3dVector(10, -3, 20);
  ProbeEffect effect(1);
  effect.m_pos = C3dVector(200, 0, 0);  // culled at first
  effect.AddSoundCue(0, "start.wav", 0, -100.0f);
  effect.AddSoundCue(0, "late.wav", 2, 0);
  effect.AddSoundCue(1, nullptr, 1, 0);
  effect.AddSoundCue(0, nullptr, 1, 0);    // no name: nothing plays
  effect.AddSoundCue(7, "odd.wav", 1, 0);  // no such kind
  for (int i = 0; i < 5; ++i) effect.FrameTick(0);
  EXPECT_TRUE(g_waves.empty());
  effect.m_pos = C3dVector(40, 5, 50);
  for (int i = 0; i < 4; ++i) effect.FrameTick(0);
  ASSERT_EQ(g_waves.size(), 2u);
  EXPECT_EQ(g_waves[0].name, "start.wav");
  EXPECT_FLOAT_EQ(g_waves[0].x, 30);
  EXPECT_FLOAT_EQ(g_waves[0].y, -100);  // the cue's own height, not the positions'
  EXPECT_FLOAT_EQ(g_waves[0].z, 30);
  EXPECT_EQ(g_waves[1].name, "late.wav");
  EXPECT_EQ(m_mode.requests, std::vector<int>{122});  // the view shake of frame 1, once
  EXPECT_EQ(effect.m_frame, 4);
}

TEST_F(EffectBase, RemoveSoundCuesKeepsTheOrderOfTheOthers) {
  ProbeEffect effect(1);
  effect.AddSoundCue(0, "a.wav", 0, 0);
  effect.AddSoundCue(1, nullptr, 0, 0);
  effect.AddSoundCue(0, "b.wav", 0, 0);
  effect.RemoveSoundCues(1);
  ASSERT_EQ(effect.m_soundCues.size(), 2u);
  EXPECT_EQ(effect.m_soundCues[0].waveName, "a.wav");
  EXPECT_EQ(effect.m_soundCues[1].waveName, "b.wav");
}

TEST_F(EffectBase, PastTheLastFrameAfterTheSixtiethCountedStep) {
  ProbeEffect effect(1);
  for (int i = 0; i < 59; ++i) effect.FrameTick(0);
  EXPECT_FALSE(effect.IsPastLastFrame());
  effect.FrameTick(0);
  EXPECT_TRUE(effect.IsPastLastFrame());
}

TEST_F(EffectBase, FollowsItsOwnerAndDiesWithIt) {
  AddActor(7, 30, 40);
  ProbeEffect effect(1);
  effect.SetOwner(7);
  effect.FrameTick(7);
  EXPECT_FLOAT_EQ(effect.m_pos.x, 30);
  EXPECT_FLOAT_EQ(effect.m_pos.z, 40);
  EXPECT_TRUE(effect.IsAlive());
  m_world.RemoveActor(7);
  effect.FrameTick(7);  // keeps the last position
  EXPECT_FLOAT_EQ(effect.m_pos.x, 30);
  EXPECT_FALSE(effect.IsAlive());

  ProbeEffect ownerless(2);
  ownerless.m_pos = C3dVector(1, 2, 3);
  ownerless.FrameTick(0);
  EXPECT_TRUE(ownerless.IsAlive());
  EXPECT_FLOAT_EQ(ownerless.m_pos.x, 1);
}

TEST_F(EffectBase, ThePlayersOwnEffectsFollowThePlayer) {
  m_player->m_pos = C3dVector(5, 0, 6);
  ProbeEffect effect(1);
  effect.SetOwner(kAccountId);
  effect.FrameTick(kAccountId);
  EXPECT_FLOAT_EQ(effect.m_pos.x, 5);
  EXPECT_TRUE(effect.HasOwner());
}

TEST_F(EffectBase, SetTargetTakesTheTargetOnlyWhenItExists) {
  AddActor(9, 12, 13);
  ProbeEffect effect(1);
  effect.SetTarget(8);
  EXPECT_EQ(effect.m_targetId, 0);
  EXPECT_FLOAT_EQ(effect.m_targetPos.x, 0);
  effect.SetTarget(9);
  EXPECT_EQ(effect.m_targetId, 9);
  EXPECT_FLOAT_EQ(effect.m_targetPos.z, 13);
}

TEST_F(EffectBase, DrawingRules) {
  efftest::TestActor* other = AddActor(7, 0, 0);
  other->m_isPlayerKind = 1;
  efftest::TestActor* monster = AddActor(8, 0, 0);
  struct Case {
    const char* what;
    int owner;
    bool effectsOn, forced, hideOwners;
    bool drawn;
  };
  const Case cases[] = {
      {"shown", 7, true, false, false, true},
      {"effects off", 0, false, false, false, false},
      {"effects off, forced", 0, false, true, false, true},
      {"another player hidden", 7, true, true, true, false},
      {"the player's own, hidden", kAccountId, true, false, true, true},
      {"a monster, hidden", 8, true, false, true, true},
  };
  for (const Case& c : cases) {
    SessionOptions().m_isEffectOn = c.effectsOn ? 1 : 0;
    for (CGameActor* a :
         {static_cast<CGameActor*>(other), static_cast<CGameActor*>(monster), static_cast<CGameActor*>(m_player)}) {
      a->m_isVisible = !c.hideOwners;
      a->m_bodyState = 0;
    }
    ProbeEffect effect(1);
    effect.SetOwner(c.owner);
    effect.m_bForceRender = c.forced;
    effect.RenderIfVisible();
    EXPECT_EQ(effect.renders, c.drawn ? 1 : 0) << c.what;
  }
  // The hidden body state hides another player's effects as well.
  other->m_isVisible = true;
  other->m_bodyState = 4;
  ProbeEffect effect(1);
  effect.SetOwner(7);
  effect.RenderIfVisible();
  EXPECT_EQ(effect.renders, 0);
  // A culled effect draws nothing.
  ProbeEffect far(2);
  far.SetCulled(true);
  far.RenderIfVisible();
  EXPECT_EQ(far.renders, 0);
}

TEST_F(EffectBase, WithoutThePlayerThePositionIsTheStartCell) {
  m_world.m_player = nullptr;
  SessionStatus().m_startX = 12;
  SessionStatus().m_startY = 3;
  const C3dVector p = GetPlayerPosition();
  float x = 0, z = 0;
  m_mode.CellToWorld(12, 3, &x, &z);
  EXPECT_FLOAT_EQ(p.x, x);
  EXPECT_FLOAT_EQ(p.z, z);
  m_world.m_player = m_player;
}

TEST(EffectHelpers, RandomRangeCountsUpFromTheFirstBoundInTenths) {
  plat::SRand(7);
  EXPECT_EQ(RandomRange(2.0f, 2.0f), 2.0f);
  std::set<int> tenths;
  for (int i = 0; i < 200; ++i) tenths.insert(static_cast<int>(std::lround(RandomRange(1.0f, 1.25f) * 10)));
  EXPECT_EQ(tenths, (std::set<int>{10, 11, 12}));
  // With the bounds the other way round the values still rise from the first.
  float lo = 100, hi = -100;
  for (int i = 0; i < 500; ++i) {
    const float v = RandomRange(2.0f, -1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_FLOAT_EQ(lo, 2.0f);
  EXPECT_FLOAT_EQ(hi, 5.0f);
  // Map data may hold anything: no undefined conversion, a finite result.
  EXPECT_TRUE(std::isfinite(RandomRange(-3e38f, 3e38f)));
  EXPECT_TRUE(std::isfinite(RandomRange(NAN, 1.0f)));
}

TEST(EffectHelpers, AngleOfAHeading) {
  EXPECT_NEAR(GetAngleDeg(1, 0), 0, 1e-3);
  EXPECT_NEAR(GetAngleDeg(0, 1), 90, 1e-3);
  EXPECT_NEAR(GetAngleDeg(-1, 0), 180, 1e-3);
  EXPECT_NEAR(GetAngleDeg(0, -1), 270, 1e-3);
  EXPECT_EQ(GetAngleDeg(0, 0), 0);
}

}  // namespace
