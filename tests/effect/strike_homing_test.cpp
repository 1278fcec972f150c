// The sprite strikes (the carrot shower with its staggered starts and view
// shakes, the meteor that ends once played, the looping roots) and the
// homing spears and spirit (course, speed, fading and the end of the flight).

#include <algorithm>
#include <cmath>

#include "effect/homing_effects.h"
#include "effect/sprite_particle.h"
#include "effect/strike_effects.h"
#include "effect_fixture.h"
#include "platform/rand.h"
#include "tools/sprite_pair_writer.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kStrikeOwner = 730;
constexpr int kTarget = 731;
constexpr int kViewShake = 122;

class StrikeHoming : public EffectFixture {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // A sprite under the effect sprite folder ("이팩트/<stem>").
  void WriteEffectSprite(const std::string& stem, int motions) {
    ASSERT_TRUE(tools::WriteSimpleSprite(m_dir.File("data"), "sprite/\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8/" + stem,
                                         {tools::Frame(8, 8, 1)}, 1, motions));
  }
  template <class T>
  T* Launch(int id, int param = -1, int target = 0) {
    return dynamic_cast<T*>(Mgr().LaunchEffect(kStrikeOwner, id, 0, 0, 0, target, param, false));
  }
  // The ticks (update indexes from 0) at which the view shook.
  std::vector<int> ShakesOver(int steps) {
    std::vector<int> at;
    for (int i = 0; i < steps; ++i) {
      const size_t before = std::count(m_mode.requests.begin(), m_mode.requests.end(), kViewShake);
      Step();
      if (static_cast<size_t>(std::count(m_mode.requests.begin(), m_mode.requests.end(), kViewShake)) > before)
        at.push_back(i);
    }
    return at;
  }
};

TEST_F(StrikeHoming, TheCarrotShowerStaggersItsAnimationsOverASquareAndShakesTheViewForEach) {
  struct Case {
    int id;
    int param;
    int count;     // 2n animations
    int interval;  // ticks between starts
    int half;      // displacements within [-half, half]
    int alpha;
  };
  const Case cases[] = {
      {1099, 4, 10, 10, 12, 100}, {1111, 0, 2, 52, 2, 255},     {1111, -1, 2, 52, 2, 255},
      {1099, 5, 14, 7, 17, 100},  {1099, 99999, 2, 52, 2, 100}, {1111, -77, 2, 52, 2, 255},
  };
  AddActor(kStrikeOwner, 20, 30);
  plat::SRand(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " param " << c.param);
    auto* e = Launch<CMeteorEffect>(c.id, c.param);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_particles.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(e->m_shakeFrame, 48);
    for (int i = 0; i < c.count; ++i) {
      const CSpriteParticle& p = *e->m_particles[static_cast<size_t>(i)];
      EXPECT_EQ(p.m_age, -c.interval * i);
      EXPECT_GE(p.m_auxVec.x, -c.half);
      EXPECT_LE(p.m_auxVec.x, c.half);
      EXPECT_GE(p.m_auxVec.z, -c.half);
      EXPECT_LE(p.m_auxVec.z, c.half);
      EXPECT_EQ(p.m_auxVec.y, 0.0f);
      EXPECT_EQ(p.m_alpha, c.alpha);
      EXPECT_EQ(p.m_playMode, CSpriteParticle::kPlayOnce);
      EXPECT_EQ(p.m_intParam[2], i);
    }
    // One shake per animation, when that animation is 48 ticks old.
    std::vector<int> expected;
    for (int i = 0; i < c.count; ++i) expected.push_back(48 + c.interval * i);
    EXPECT_EQ(ShakesOver(48 + c.interval * c.count + 5), expected);
    // A started animation stands at the owner plus its displacement.
    const CSpriteParticle& first = *e->m_particles[0];
    EXPECT_EQ(first.m_pos.x, 20 + first.m_auxVec.x);
    EXPECT_EQ(first.m_pos.z, 30 + first.m_auxVec.z);
    Mgr().StopEffect(kStrikeOwner, c.id);
    Step();
    Flush();
  }
}

TEST_F(StrikeHoming, AWaitingAnimationIsNeitherMovedNorDrawnButAges) {
  WriteEffectSprite("su_lunaticcarrotbeat/su_lunaticcarrotbeat", 2);
  AddActor(kStrikeOwner, 0, 0);
  auto* e = Launch<CMeteorEffect>(1111, 0);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_particles.size(), 2u);
  CSpriteParticle& waiting = *e->m_particles[1];
  waiting.m_pos = C3dVector(500, 500, 500);
  Step();
  Draw();
  const size_t oneDrawn = DrawnVertices();
  EXPECT_GT(oneDrawn, 0u);
  EXPECT_EQ(waiting.m_age, -51);
  EXPECT_EQ(waiting.m_pos.x, 500.0f);
}

TEST_F(StrikeHoming, TheMeteorLandsAtTheOwnerShakesOnceAndEndsWhenPlayedThrough) {
  WriteEffectSprite("su_cn_meteor/su_cn_meteor", 20);
  AddActor(kStrikeOwner, 5, 5);
  for (int id : {1106, 1112}) {
    SCOPED_TRACE(id);
    m_mode.requests.clear();
    auto* e = Launch<CMeteorEffect>(id);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_particles.size(), 1u);
    EXPECT_EQ(e->m_particles[0]->m_alpha, id == 1106 ? 100 : 255);
    // 20 motions of 4 ticks each: drawn every tick it plays through in 80.
    int ticks = 0;
    while (Mgr().FindEffect(kStrikeOwner, id) == e && ticks < 200) {
      Step();
      Draw();
      Flush();
      ++ticks;
    }
    EXPECT_GE(ticks, 79);
    EXPECT_LE(ticks, 82);
    EXPECT_EQ(std::count(m_mode.requests.begin(), m_mode.requests.end(), kViewShake), 1);
  }
  // Any other id on the class makes nothing and ends at once.
  CMeteorEffect other;
  other.m_effectId = 1200;
  other.Init();
  EXPECT_TRUE(other.m_particles.empty());
  EXPECT_FALSE(other.IsAlive());
}

TEST_F(StrikeHoming, TheRootsLoopUnderTheOwnerWithTheirSoundUntilTheOwnerGoes) {
  TestActor* owner = AddActor(kStrikeOwner, 10, 0);
  auto* e = Launch<CRootTwistEffect>(1110);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_particles.size(), 1u);
  EXPECT_EQ(e->m_particles[0]->m_playMode, CSpriteParticle::kPlayLoop);
  EXPECT_EQ(e->m_particles[0]->m_frameDelay, 8.0f);
  Step();
  ASSERT_EQ(efftest::g_waves.size(), 1u);
  EXPECT_EQ(efftest::g_waves[0].name, "effect\\su_roottwist.wav");
  EXPECT_EQ(e->m_particles[0]->m_pos.y, 3.0f);
  EXPECT_EQ(e->m_particles[0]->m_pos.x, 10.0f);
  Steps(500);
  EXPECT_EQ(Mgr().FindEffect(kStrikeOwner, 1110), e);
  m_world.UnlinkActor(owner);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStrikeOwner, 1110), nullptr);
  Flush();
}

TEST_F(StrikeHoming, SpearsTakeTheirHeadingAndSpeedFromTheTargetAndArriveInSixteenTicks) {
  EXPECT_EQ(CHomingSpriteEffect::HeadingFor(80, 0), 90);
  EXPECT_EQ(CHomingSpriteEffect::HeadingFor(0, -50), 180);
  EXPECT_EQ(CHomingSpriteEffect::HeadingFor(0, 50), 0);
  EXPECT_EQ(CHomingSpriteEffect::HeadingFor(-80, 0), 270);

  AddActor(kStrikeOwner, 0, 0);
  AddActor(kTarget, 80, 0);
  auto* e = Launch<CStemSpearEffect>(1100, -1, kTarget);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_particles.size(), 4u);
  EXPECT_EQ(e->m_lastFrame, 16);
  for (int i = 0; i < 4; ++i) {
    const CSpriteParticle& s = *e->m_particles[static_cast<size_t>(i)];
    EXPECT_EQ(s.ParamInt(2), 90);
    EXPECT_EQ(s.m_frameDelay, 5.0f);
    EXPECT_EQ(s.m_age, -4 * i);
  }
  Steps(16);
  const CSpriteParticle& first = *e->m_particles[0];
  EXPECT_NEAR(first.m_pos.x, 80.0f, 1e-3);
  EXPECT_EQ(first.m_pos.y, -10.0f);
  EXPECT_NEAR(first.m_pos.z, 0.0f, 1e-4);
  EXPECT_EQ(first.m_angle, 90.0f - CameraLongitude());
  // Fading began with the update at frame 10: 255 less 40 for frames 10..15.
  EXPECT_EQ(first.m_alpha, 15);
  // The last spear leaves at tick 12 and flies its 16 ticks: 28 in all,
  // and the next step finds the effect ended.
  Steps(12);
  EXPECT_EQ(Mgr().FindEffect(kStrikeOwner, 1100), e);
  EXPECT_EQ(e->m_particles[3]->m_age, 16);
  EXPECT_EQ(e->m_particles[3]->m_alpha, 0);  // never below 0
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStrikeOwner, 1100), nullptr);
  Flush();
}

TEST_F(StrikeHoming, ASpearIsDrawnOnlyBetweenItsFirstAndLastTick) {
  WriteEffectSprite("sv_stemspear/sv_stemspear", 1);
  AddActor(kStrikeOwner, 0, 0);
  AddActor(kTarget, 0, -50);
  auto* e = Launch<CStemSpearEffect>(1100, -1, kTarget);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_particles[0]->ParamInt(2), 180);
  Draw();
  EXPECT_EQ(DrawnVertices(), 0u);  // age 0: not yet
  std::vector<int> drawnAt;
  for (int tick = 1; tick <= 28; ++tick) {
    Step();
    Draw();
    if (DrawnVertices() > 0) drawnAt.push_back(tick);
  }
  // Spear 0 is drawn at ages 1..15, spear 3 (12 ticks late) up to tick 27.
  EXPECT_EQ(drawnAt.front(), 1);
  EXPECT_EQ(drawnAt.back(), 27);
}

TEST_F(StrikeHoming, AVanishedTargetLeavesItsLastPlaceToFlyToAndAMovingOneIsFollowed) {
  AddActor(kStrikeOwner, 0, 0);
  TestActor* target = AddActor(kTarget, 0, 40);
  auto* e = Launch<CSvgSpiritEffect>(1128, -1, kTarget);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_particles.size(), 1u);
  EXPECT_EQ(e->m_particles[0]->m_age, 0);
  Steps(4);
  const float zBefore = e->m_particles[0]->m_pos.z;
  EXPECT_NEAR(zBefore, 10.0f, 1e-4);  // 2.5 a tick
  // The target steps aside and then vanishes: the spirit turns toward where
  // it was last seen and still ends after its 16 ticks.
  target->m_pos = C3dVector(40, 0, 40);
  Step();
  EXPECT_GT(e->m_particles[0]->m_pos.x, 0.0f);
  m_world.UnlinkActor(target);
  Steps(11);
  EXPECT_EQ(e->m_targetPos.x, 40.0f);
  EXPECT_EQ(Mgr().FindEffect(kStrikeOwner, 1128), e);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStrikeOwner, 1128), nullptr);
  Flush();
  // A target at the owner's own place: the sprite stays put.
  AddActor(kTarget, 0, 0);
  auto* still = Launch<CSvgSpiritEffect>(1128, -1, kTarget);
  ASSERT_NE(still, nullptr);
  Steps(3);
  EXPECT_EQ(still->m_particles[0]->m_auxVec.x, 0.0f);
  EXPECT_EQ(still->m_particles[0]->m_auxVec.z, 0.0f);
}

}  // namespace
