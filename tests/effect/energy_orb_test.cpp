// The energy orbs: the count given after launch builds the ring (any count),
// the ring's spacing by whole degrees, the fade-in, and orbs that do not bob.

#include <cmath>

#include "effect/client_effect_router.h"
#include "effect/energy_orb_effect.h"
#include "effect/particle.h"
#include "effect_fixture.h"
#include "platform/rand.h"

namespace {

using efftest::EffectFixture;

constexpr int kOrbOwner = 700;

class EnergyOrb : public EffectFixture {
 protected:
  CEnergyOrbEffect* Launch(int id) {
    AddActor(kOrbOwner, 0, 0);
    return dynamic_cast<CEnergyOrbEffect*>(Mgr().LaunchEffect(kOrbOwner, id, 0, 0, 0, 0, -1, false));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  CClientEffectRouter m_router;
};

TEST_F(EnergyOrb, TheCountFromTheCallerSetsTheRingAndItsWholeDegreeSpacing) {
  const struct {
    int count;
    size_t orbs;
    int spacing;
  } cases[] = {
      {3, 3, 120},   {7, 7, 51},   // 360 / 7 in whole degrees: the ring does not close evenly
      {0, 0, 0},                   // nothing to space
      {-4, 0, 0},    {99, 99, 3},  // any count the caller gives
      {400, 400, 0},               // past 360 orbs the whole-degree spacing is 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    CEnergyOrbEffect* e = Launch(736);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->m_particles.empty());  // no orbs before the count
    m_router.SetOrbCount(e, c.count);
    ASSERT_EQ(e->m_particles.size(), c.orbs * 2);
    EXPECT_EQ(e->m_orbCount, c.count);
    for (size_t n = 0; n < e->m_particles.size(); ++n) {
      const CParticle* p = e->m_particles[n];
      EXPECT_EQ(p->m_angle, static_cast<float>(static_cast<int>(n / 2) * c.spacing)) << n;
      EXPECT_EQ(p->m_size, 2.3f);
      EXPECT_EQ(p->m_destBlend, n % 2 == 0 ? 6 : 2) << n;  // the first of each pair blends over the scene
    }
    // The same count again keeps the orbs; another one replaces them.
    m_router.SetOrbCount(e, c.count);
    EXPECT_EQ(e->m_particles.size(), c.orbs * 2);
    m_router.SetOrbCount(e, 2);
    EXPECT_EQ(e->m_particles.size(), 4u);
    Mgr().Clear();
    m_world.RemoveActor(kOrbOwner);
  }
}

TEST_F(EnergyOrb, OrbsFadeInOverTwoHundredTicksAndOrbsWithoutBobKeepHeightAndSize) {
  plat::SRand(7);
  CEnergyOrbEffect* e = Launch(1005);
  ASSERT_NE(e, nullptr);
  m_router.SetOrbCount(e, 10);
  ASSERT_EQ(e->m_particles.size(), 20u);
  for (const CParticle* p : e->m_particles) {
    EXPECT_EQ(p->m_size, 6.0f);
    EXPECT_EQ(p->m_destBlend, 6);
    EXPECT_EQ(p->m_speed, 0.05f);
  }
  Step();
  std::vector<float> scale, height;
  for (const CParticle* p : e->m_particles) {
    EXPECT_EQ(p->m_alpha, 1);
    scale.push_back(std::hypot(p->m_local.m[0], p->m_local.m[1], p->m_local.m[2]));
    height.push_back(p->m_local.m[10]);
  }
  EXPECT_NEAR(scale[0] - scale[1], 0.6f, 1e-4);  // the first of a pair of several orbs is a tenth larger
  EXPECT_NEAR(height[0], -8.0f, 1e-4);
  Steps(250);
  for (size_t n = 0; n < e->m_particles.size(); ++n) {
    const CParticle* p = e->m_particles[n];
    EXPECT_EQ(p->m_alpha, 201) << n;  // stops after 200 ticks and never fades out
    EXPECT_NEAR(std::hypot(p->m_local.m[0], p->m_local.m[1], p->m_local.m[2]), scale[n], 1e-4) << n;
    EXPECT_NEAR(p->m_local.m[10], height[n], 1e-4) << n;
  }
  Draw();
  EXPECT_EQ(DrawnVertices(), 20u * 4);
}

TEST_F(EnergyOrb, BobbingOrbsMoveAndThePairOfTheTwoColourRingIsBlueAndYellow) {
  plat::SRand(3);
  CEnergyOrbEffect* e = Launch(228);
  ASSERT_NE(e, nullptr);
  m_router.SetOrbCount(e, 1);
  ASSERT_EQ(e->m_particles.size(), 2u);
  const CParticle& blue = *e->m_particles[0];
  const CParticle& yellow = *e->m_particles[1];
  EXPECT_EQ((std::vector<int>{blue.m_red, blue.m_green, blue.m_blue}), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ((std::vector<int>{yellow.m_red, yellow.m_green, yellow.m_blue}), (std::vector<int>{255, 255, 0}));
  // A single orb gets no extra size on its first quad.
  Step();
  EXPECT_NEAR(std::hypot(blue.m_local.m[0], blue.m_local.m[1], blue.m_local.m[2]),
              std::hypot(yellow.m_local.m[0], yellow.m_local.m[1], yellow.m_local.m[2]), 1e-5);
  // The orbit turns 0.75 degrees a tick, wrapping past 360.
  Steps(480);
  EXPECT_NEAR(blue.m_angle, 0.75f, 1e-3);
}

}  // namespace
