// The orbiting pictures: the coins and lights a coin count makes, each
// coin's picture chosen by the angle the camera sees it from, and the frame
// the sprite orbiters pick for a view angle.

#include "effect/orbit_effects.h"

#include <cmath>
#include <string>

#include "3dlib/texture.h"
#include "effect/sprite_particle.h"
#include "effect_fixture.h"
#include "world/effect_router.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kOrbitOwner = 790;
constexpr float kPi = 3.141592f;

using efftest::TextureName;
float Phase(int degrees) { return static_cast<float>(degrees) / 180.0f * kPi - 10.0f; }

class OrbitingPictures : public EffectFixture {};

TEST_F(OrbitingPictures, ACoinCountMakesUpToFiveCoinsAndALightForEachCoinBeyond) {
  TestActor* owner = AddActor(kOrbitOwner, 0, 0);
  const struct {
    int count;
    std::vector<int> coins, lights;  // start angles in degrees
  } cases[] = {
      {3, {0, 120, 240}, {}},
      {5, {0, 72, 144, 216, 288}, {}},
      {6, {0, 72, 144, 216, 288}, {0}},
      {8, {0, 72, 144, 216, 288}, {0, 72, 144}},
      {0, {}, {}},
      {-4, {}, {}},
      // Lights past the fifth go on round the circle, onto the places the
      // first five take.
      {12, {0, 72, 144, 216, 288}, {0, 72, 144, 216, 288, 360, 432}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    auto* e = dynamic_cast<CRichsCoinEffect*>(Mgr().LaunchEffect(kOrbitOwner, 1135, 0, 0, 0, 0, -1, false));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->m_coins.empty());  // the launch's own Init sees no coins
    GetEffectRouter()->SetOrbCount(e, c.count);
    ASSERT_EQ(e->m_coins.size(), c.coins.size());
    ASSERT_EQ(e->m_lights.size(), c.lights.size());
    for (size_t i = 0; i < c.coins.size(); ++i) EXPECT_FLOAT_EQ(e->m_coins[i]->ParamFloat(3), Phase(c.coins[i]));
    for (size_t i = 0; i < c.lights.size(); ++i) {
      EXPECT_FLOAT_EQ(e->m_lights[i]->ParamFloat(3), Phase(c.lights[i]));
      EXPECT_EQ(e->m_lights[i]->m_alpha, 70);
      EXPECT_EQ(TextureName(*e->m_lights[i]), "effect\\rl_richs_coin_b\\light.bmp");
    }
    Step();
    Draw();
    EXPECT_EQ(DrawnVertices(), 4 * (c.coins.size() + c.lights.size()));
    for (const CParticle* p : e->m_coins) {
      // 0.015 radians a tick on a circle of 7, 10 units up.
      EXPECT_NEAR(std::hypot(p->m_pos.x, p->m_pos.z), 7.0f, 1e-4);
      EXPECT_EQ(p->m_pos.y, -10.0f);
    }
    Mgr().StopEffect(kOrbitOwner, 1135);
    Flush();
  }
  // It runs until its owner is gone.
  Mgr().LaunchEffect(kOrbitOwner, 1135, 0, 0, 0, 0, -1, false);
  m_world.UnlinkActor(owner);
  Step();
  Flush();
  EXPECT_EQ(Mgr().FindEffect(kOrbitOwner, 1135), nullptr);
}

TEST_F(OrbitingPictures, ACoinShowsThePictureOfTheAngleTheCameraSeesItFrom) {
  AddActor(kOrbitOwner, 0, 0);
  auto* e = dynamic_cast<CRichsCoinEffect*>(Mgr().LaunchEffect(kOrbitOwner, 1135, 0, 0, 0, 0, -1, false));
  ASSERT_NE(e, nullptr);
  GetEffectRouter()->SetOrbCount(e, 1);
  ASSERT_EQ(e->m_coins.size(), 1u);
  CParticle& coin = *e->m_coins[0];
  const struct {
    float viewAngle;
    const char* picture;
  } cases[] = {{200.5f, "effect\\rl_richs_coin_b\\rcoin1.bmp"},
               {110.5f, "effect\\rl_richs_coin_b\\rcoin4.bmp"},
               {36.5f, "effect\\rl_richs_coin_b\\rcoin2.bmp"},
               {-20.0f, "effect\\rl_richs_coin_b\\rcoin5.bmp"},   // 340 once turned into 0..360
               {740.5f, "effect\\rl_richs_coin_b\\rcoin1.bmp"}};  // 20 once brought below 360
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewAngle);
    coin.SetParamFloat(3, c.viewAngle / 180.0f * kPi - 0.015f);  // the camera's longitude is 0
    Step();
    EXPECT_EQ(TextureName(coin), c.picture);
  }
}

TEST_F(OrbitingPictures, SpriteOrbitersPickTheirFrameFromTheViewAngle) {
  for (const auto& [v, motion] :
       {std::pair{0, 10}, std::pair{50, 0}, std::pair{75, 0}, std::pair{105, 1}, std::pair{359, 9}})
    EXPECT_EQ(CSpriteMableEffect::MotionFor(v), motion) << v;
  for (const auto& [v, motion] : {std::pair{100.0f, 7}, std::pair{157.5f, 0}, std::pair{359.0f, 4}, std::pair{0.0f, 5}})
    EXPECT_EQ(CTunaPartyEffect::MotionFor(v), motion) << v;

  AddActor(kOrbitOwner, 0, 0);
  auto* marbles = dynamic_cast<CSpriteMableEffect*>(Mgr().LaunchEffect(kOrbitOwner, 1096, 0, 0, 0, 0, -1, false));
  auto* tuna = dynamic_cast<CTunaPartyEffect*>(Mgr().LaunchEffect(kOrbitOwner, 1097, 0, 0, 0, 0, -1, false));
  ASSERT_NE(marbles, nullptr);
  ASSERT_NE(tuna, nullptr);
  ASSERT_EQ(marbles->m_particles.size(), 3u);
  ASSERT_EQ(tuna->m_particles.size(), 1u);
  Step();
  // The marbles sit a third of a turn apart on a circle of 6, the fish on one of 10.
  for (size_t i = 0; i < 3; ++i) {
    const CSpriteParticle& s = *marbles->m_particles[i];
    EXPECT_EQ(s.m_playMode, CSpriteParticle::kPlayFrozen);
    EXPECT_NEAR(std::hypot(s.m_pos.x, s.m_pos.z), 6.0f, 1e-4);
    EXPECT_NEAR(s.ParamFloat(3), 0.02f + 2.0943947f * static_cast<float>(i), 1e-5);
  }
  const CSpriteParticle& fish = *tuna->m_particles[0];
  EXPECT_NEAR(std::hypot(fish.m_pos.x, fish.m_pos.z), 10.0f, 1e-4);
  EXPECT_EQ(fish.m_pos.y, -10.0f);
  // Phase 0.05 radians is a view angle of about 2.9 degrees.
  EXPECT_EQ(fish.m_motion, CTunaPartyEffect::MotionFor(0.05f / kPi * 180.0f));
}

}  // namespace
