// The level auras and the rising orbs: the level-99 aura's two looks, its
// gapped rings and their spins; the level-150 aura's colours by id and the
// sub-effect's delayed waves; the rising orbs that only show above the feet.

#include <cmath>
#include <cstring>

#include "3dlib/texture.h"
#include "effect/level150_effect.h"
#include "effect/level150_sub_effect.h"
#include "effect/level99_effect.h"
#include "effect/mappillar_effect.h"
#include "effect/particle.h"
#include "effect/rising_orb_effect.h"
#include "effect_fixture.h"
#include "platform/rand.h"

namespace {

using efftest::EffectFixture;

constexpr int kAuraOwner = 720;

using efftest::Colour;
using efftest::TextureName;
// The heading of a point in the x-z plane, 0 up to 360 degrees.
float Heading(const D3DTLVERTEX& v) {
  const float a = std::atan2(v.sz, v.sx) * 180.0f / 3.1415926f;
  return a < 0 ? a + 360 : a;
}

class LevelAura : public EffectFixture {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
};

TEST_F(LevelAura, Level99ShowsLightningThroughItsOwnLaunchAndItsOwnLookOtherwise) {
  CGameActor* owner = AddActor(kAuraOwner, 0, 0);
  Mgr().LaunchLevel99Effect(owner, true, 0);
  auto* lightning = dynamic_cast<CLevel99Effect*>(Mgr().FindEffect(kAuraOwner, 200));
  ASSERT_NE(lightning, nullptr);
  ASSERT_EQ(lightning->m_glintParticles.size(), 2u);
  ASSERT_EQ(lightning->m_ringParticles.size(), 66u);
  for (const auto* list : {&lightning->m_glintParticles, &lightning->m_ringParticles})
    for (const CParticle* p : *list) {
      EXPECT_EQ(TextureName(*p), "effect\\\xB9\xF8\xB0\xB3\x33.bmp");
      EXPECT_EQ(Colour(*p), (std::vector<int>{80, 80, 255}));
    }
  Mgr().Clear();

  auto* plain = dynamic_cast<CLevel99Effect*>(Mgr().LaunchEffect(kAuraOwner, 200, 0, 0, 0, 0, -1, false));
  ASSERT_NE(plain, nullptr);
  for (const CParticle* p : plain->m_glintParticles) {
    EXPECT_EQ(TextureName(*p), "effect\\pikapika2.bmp");
    EXPECT_EQ(Colour(*p), (std::vector<int>{255, 255, 255}));
  }
  for (const CParticle* p : plain->m_ringParticles) {
    EXPECT_EQ(TextureName(*p), "effect\\ring_blue.tga");
    EXPECT_EQ(Colour(*p), (std::vector<int>{100, 100, 255}));
  }
  // The manager still refuses the level-150 pair on an owner showing it.
  EXPECT_EQ(Mgr().LaunchEffect(kAuraOwner, 978, 0, 0, 0, 0, -1, false), nullptr);
  EXPECT_EQ(Mgr().LaunchEffect(kAuraOwner, 979, 0, 0, 0, 0, -1, false), nullptr);
}

TEST_F(LevelAura, Level99RingsLeaveAGapAndSpinThreePlusTheirIndexDegreesATick) {
  AddActor(kAuraOwner, 0, 0);
  auto* e = dynamic_cast<CLevel99Effect*>(Mgr().LaunchEffect(kAuraOwner, 200, 0, 0, 0, 0, -1, false));
  ASSERT_NE(e, nullptr);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const CParticle& first = *e->m_ringParticles[static_cast<size_t>(22 * k)];
    const CParticle& last = *e->m_ringParticles[static_cast<size_t>(22 * k + 21)];
    // The base edge runs from the start angle over 315 degrees: 45 stay open.
    EXPECT_NEAR(Heading(first.m_corners[3]), static_cast<float>(90 * k), 1e-3);
    EXPECT_NEAR(Heading(last.m_corners[3]), std::fmod(static_cast<float>(90 * k + 315), 360.0f), 1e-3);
    EXPECT_NEAR(std::hypot(first.m_corners[3].sx, first.m_corners[3].sz), 3.9f + 0.2f * k, 1e-4);
  }
  Steps(10);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(e->m_ringParticles[static_cast<size_t>(22 * k + 5)]->m_angle, static_cast<float>(90 * k + 10 * (3 + k)));
  // Segment 0 of each ring is never drawn: 2 glints and 3 x 21 segments.
  Draw();
  EXPECT_EQ(DrawnVertices(), (2u + 63u) * 4);
}

TEST_F(LevelAura, Level150ColoursFollowTheIdAndTheSubEffectWavesWaitTheirTurn) {
  const struct {
    int id;
    std::vector<int> ring, disc;
  } cases[] = {
      {978, {100, 100, 255}, {105, 105, 255}},
      {1022, {255, 255, 100}, {255, 255, 105}},
      {5, {255, 255, 255}, {255, 255, 255}},  // any other id keeps white
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CLevel150Effect e;
    e.m_effectId = c.id;
    e.Init();
    ASSERT_EQ(e.m_bubbleParticles.size(), 176u);
    ASSERT_EQ(e.m_discParticles.size(), 4u);
    EXPECT_EQ(Colour(*e.m_bubbleParticles[0]), c.ring);
    EXPECT_EQ(Colour(*e.m_discParticles[0]), c.disc);
    EXPECT_EQ(e.m_bubbleParticles[0]->m_alpha, 180);
    EXPECT_EQ(e.m_bubbleParticles[88 + 66]->m_alpha, 25);
    e.ReleaseParticles();
  }

  AddActor(kAuraOwner, 0, 0);
  auto* sub = dynamic_cast<CLevel150SubEffect*>(Mgr().LaunchEffect(kAuraOwner, 979, 0, 0, 0, 0, -1, false));
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->m_sparkParticles.size(), 8u);
  const auto grownWaves = [&] {
    int n = 0;
    for (size_t w = 0; w < 4; ++w) n += sub->m_sparkParticles[2 * w]->ParamFloat(3) > 10.0f;
    return n;
  };
  const struct {
    int updates;
    int waves;
  } waits[] = {{1, 0}, {1, 1}, {59, 3}, {1, 4}};  // after 1, 2, 61 and 62 updates
  for (const auto& w : waits) {
    Steps(w.updates);
    EXPECT_EQ(grownWaves(), w.waves);
  }
  EXPECT_EQ(Colour(*sub->m_sparkParticles[2]), (std::vector<int>{5, 5, 255}));
}

TEST_F(LevelAura, ThePillarsRingsStartThirtyTicksApartAndTurnADegreeATick) {
  CMappillarEffect pillar;
  pillar.Init();
  ASSERT_EQ(pillar.m_ringParticles.size(), 4u * 22);
  for (int i = 0; i < 10; ++i) pillar.Update();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const CParticle& p = *pillar.m_ringParticles[static_cast<size_t>(22 * k + 3)];
    EXPECT_EQ(p.m_age, 30 * k + 10);
    // The last update turned it by (start - age before the update) degrees about Y.
    const float turn = static_cast<float>(90 * k - (30 * k + 9)) * 3.141592f / 180.0f;
    EXPECT_NEAR(p.m_local.m[0], std::cos(turn), 1e-4);
    EXPECT_NEAR(std::hypot(p.m_corners[3].sx, p.m_corners[3].sz), 11.0f + 0.5f * k, 1e-4);
  }
  pillar.ReleaseParticles();
}

TEST_F(LevelAura, RisingOrbsAreHiddenAtFirstAndNeverShowBelowTheFeet) {
  plat::SRand(5);
  const int ids[] = {976, 977, 1013};
  AddActor(kAuraOwner, 0, 0);
  for (int id : ids) {
    SCOPED_TRACE(id);
    auto* e = dynamic_cast<CRisingOrbEffect*>(Mgr().LaunchEffect(kAuraOwner, id, 0, 0, 0, 0, -1, false));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_orbParticles.size(), 16u);
    Step();
    for (const CParticle* p : e->m_orbParticles) EXPECT_EQ(p->m_alpha, 0);
    int shown = 0;
    for (int tick = 0; tick < 1500; ++tick) {
      Step();
      for (const CParticle* p : e->m_orbParticles) {
        const C3dVector& o = e->m_orbOffsets[static_cast<size_t>(p->m_intParam[2] + 4 * p->m_intParam[3])];
        if (p->m_alpha > 0) {
          ++shown;
          ASSERT_LT(o.y, 0.0f) << tick;
        }
      }
    }
    EXPECT_GT(shown, 0);
    // The two circle pictures are turned upside down against the light.
    // The two circle pictures are turned upside down against the light.
    const float up = e->m_orbParticles[0]->m_local.m[4];
    if (id == 976)
      EXPECT_GT(up, 0.0f);
    else
      EXPECT_LT(up, 0.0f);
    Mgr().StopEffect(kAuraOwner, id);
    Flush();
  }
}

}  // namespace
