// The wall strips (Frigg's cylinder: its chained corners, height and end;
// the fire columns: their sound, square tubes and fade) and the smoke and
// cloud kinds (powdering's field and puff cycle, the dust burst's beats and
// fade, the drifting cloud).

#include <algorithm>
#include <cmath>

#include "effect/cloud_effects.h"
#include "effect/sprite_particle.h"
#include "effect/wall_strip_effects.h"
#include "effect_fixture.h"
#include "platform/rand.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kCloudOwner = 740;

class WallCloud : public EffectFixture {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  template <class T>
  T* Launch(int id, int param = -1) {
    return dynamic_cast<T*>(Mgr().LaunchEffect(kCloudOwner, id, 0, 0, 0, 0, param, false));
  }
  static void ExpectCorner(const D3DTLVERTEX& c, float x, float y, float z) {
    EXPECT_NEAR(c.sx, x, 1e-4);
    EXPECT_NEAR(c.sy, y, 1e-4);
    EXPECT_NEAR(c.sz, z, 1e-4);
  }
};

TEST_F(WallCloud, FriggsSongChainsTwentySegmentsRoundTheOwnerAndSkipsTheFirstAndLast) {
  AddActor(kCloudOwner, 0, 0);
  auto* e = Launch<CFriggSongEffect>(1059);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_particles.size(), 22u);
  const float r = 2.5f;
  const float c18 = r * GetCosDeg(18), s18 = r * GetSinDeg(18);
  const D3DTLVERTEX* one = e->m_particles[1]->m_corners;
  ExpectCorner(one[0], r, -120, 0);
  ExpectCorner(one[1], c18, -120, s18);
  ExpectCorner(one[2], r, 0, 0);
  ExpectCorner(one[3], c18, 0, s18);
  // Segment 20 closes the circle at angle 0.
  const D3DTLVERTEX* last = e->m_particles[20]->m_corners;
  ExpectCorner(last[1], r, -120, 0);
  ExpectCorner(last[0], r * GetCosDeg(342), -120, r * GetSinDeg(342));
  // The seeding segment and the one after the circle keep the unit quad.
  for (size_t i : {0u, 21u}) {
    ExpectCorner(e->m_particles[i]->m_corners[0], -1, 1, 1);
    ExpectCorner(e->m_particles[i]->m_corners[3], 1, -1, 1);
  }
  EXPECT_EQ(e->m_particles[5]->m_alpha, 50);
  EXPECT_EQ(e->m_particles[5]->m_green, 200);
  Step();
  EXPECT_TRUE(efftest::g_waves.empty());  // 1059 is silent
}

TEST_F(WallCloud, FriggsSongRisesWithTheSineThenShrinksAndEndsAfterItsRun) {
  TestActor* owner = AddActor(kCloudOwner, 0, 0);
  auto* e = Launch<CFriggSongEffect>(1059);
  ASSERT_NE(e, nullptr);
  const CParticle& p = *e->m_particles[3];
  const auto factorAfter = [&](int ages) {
    while (p.m_age < ages) Step();
    return p.ParamFloat(3);
  };
  EXPECT_EQ(factorAfter(20), 1.0f);             // age 19
  EXPECT_NEAR(factorAfter(111), 120.0f, 1e-3);  // age 110
  EXPECT_NEAR(factorAfter(141), GetSinDeg(120) * 120, 1e-3);
  EXPECT_NEAR(factorAfter(142), 118.3f, 1e-4);  // age 141: the height itself shrinks
  EXPECT_NEAR(p.m_speed, 118.3f, 1e-4);
  // The cylinder turns a degree a tick and scales its height.
  EXPECT_NEAR(p.m_local.m[4], 118.3f / 100 * 1.1f, 1e-4);
  m_world.UnlinkActor(owner);  // the owner does not matter
  // 350 updates, then the next step finds it past its last frame.
  Steps(350 - 142);
  EXPECT_EQ(p.m_age, 350);
  EXPECT_EQ(p.m_speed, 0.0f);
  EXPECT_EQ(Mgr().FindEffect(kCloudOwner, 1059), e);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kCloudOwner, 1059), nullptr);
  Flush();
}

TEST_F(WallCloud, FireColumnsStandInASquareGridBreatheAndFadeAfterTheirLongRun) {
  AddActor(kCloudOwner, 0, 0);
  auto* e = Launch<CRectUpEffect>(1088);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_particles.size(), 45u);
  EXPECT_EQ(e->m_particles[0]->m_offset.x, -5.0f);
  EXPECT_EQ(e->m_particles[0]->m_offset.z, -5.0f);
  EXPECT_EQ(e->m_particles[5]->m_offset.x, 0.0f);  // x inner
  EXPECT_EQ(e->m_particles[15]->m_offset.z, 0.0f);
  Step();
  ASSERT_EQ(efftest::g_waves.size(), 1u);
  EXPECT_EQ(efftest::g_waves[0].name, "effect\\EF_FireWall.wav");
  Steps(100);
  Draw();
  EXPECT_GT(DrawnVertices(), 0u);
  // Wall 1 of the first column runs from the 45 to the 135 degree corner.
  const CParticle& wall = *e->m_particles[1];
  const float h = wall.ParamFloat(3);
  EXPECT_GE(h, 16 * 0.3f - 1e-3);
  EXPECT_LE(h, 16.0f + 1e-3);
  const float d = 3.5f * GetCosDeg(45);
  ExpectCorner(wall.m_corners[1], -d, -h, d);
  ExpectCorner(wall.m_corners[3], -d, 0, d);
  EXPECT_NEAR(wall.m_corners[0].sx, d, 1e-4);
  const int blue = wall.m_blue;
  EXPECT_GE(blue, 0);
  EXPECT_LE(blue, 249);
  // Alpha by the update's age: 120 up to 1880, then 2 less a tick, floored.
  Steps(1880 - 101 + 1);
  EXPECT_EQ(wall.m_alpha, 120);
  Step();
  EXPECT_EQ(wall.m_alpha, 118);
  Steps(59);
  EXPECT_EQ(wall.m_alpha, 0);
  Steps(5);
  EXPECT_EQ(wall.m_alpha, 0);
  EXPECT_EQ(Mgr().FindEffect(kCloudOwner, 1088), e);
  // Another id on the class makes nothing.
  CRectUpEffect other;
  other.m_effectId = 1089;
  other.Init();
  EXPECT_TRUE(other.m_particles.empty());
}

TEST_F(WallCloud, PowderingLaysAFieldByItsParameterAndCyclesItsPuffsWhileTheOwnerStays) {
  TestActor* owner = AddActor(kCloudOwner, 0, 0);
  struct Case {
    int param;
    size_t count;
  };
  for (const Case c : {Case{3, 25}, Case{1, 9}, Case{5, 49}, Case{0, 0}, Case{-4, 0}, Case{1 << 30, 0}}) {
    SCOPED_TRACE(c.param);
    auto* e = Launch<CPowderingEffect>(1104, c.param);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_puffs.size(), c.count);
    EXPECT_EQ(e->m_grains.size(), c.count);
    const float lo = -2.5f * static_cast<float>(std::sqrt(static_cast<double>(c.count))) + 1;
    for (const CParticle* p : e->m_puffs) {
      EXPECT_GE(p->m_offset.x, std::floor(lo));
      EXPECT_LE(p->m_offset.x, -std::floor(lo) + 2);
    }
    if (c.count == 0) {
      Step();
      EXPECT_EQ(Mgr().FindEffect(kCloudOwner, 1104), nullptr);
    } else {
      Mgr().StopEffect(kCloudOwner, 1104);
      Step();
    }
    Flush();
  }
  // Parameter 3: x and z from -11 to 13.
  plat::SRand(11);
  auto* e = Launch<CPowderingEffect>(1104, 3);
  ASSERT_NE(e, nullptr);
  for (const CSpriteParticle* g : e->m_grains) {
    EXPECT_GE(g->m_auxVec.x, -11.0f);
    EXPECT_LE(g->m_auxVec.x, 13.0f);
    EXPECT_GE(g->m_auxVec.y, -13.0f);
    EXPECT_LE(g->m_auxVec.y, -7.0f);
  }
  // A puff of peak 100 over 40 steps: 2 a tick up to 100, then down.
  CParticle& puff = *e->m_puffs[0];
  puff.SetParamInt(0, 100);
  puff.SetParamInt(2, 40);
  std::vector<int> alphas;
  for (int i = 0; i < 100; ++i) {
    Step();
    alphas.push_back(puff.m_alpha);
  }
  for (int i = 0; i < 50; ++i) EXPECT_EQ(alphas[static_cast<size_t>(i)], 2 * (i + 1)) << i;
  for (int i = 50; i < 99; ++i) EXPECT_EQ(alphas[static_cast<size_t>(i)], 100 - 2 * (i - 49)) << i;
  EXPECT_EQ(puff.m_pos.y, -10.0f);
  Step();  // below 0: a fresh puff while the owner is here
  EXPECT_EQ(puff.m_alpha, 0);
  EXPECT_EQ(CPowderingEffect::Phase(puff), CPowderingEffect::kFadingIn);
  EXPECT_EQ(puff.m_size, 0.0f);
  // Without the owner every puff and grain ends its fade-out, then the effect.
  m_world.UnlinkActor(owner);
  int ticks = 0;
  while (Mgr().FindEffect(kCloudOwner, 1104) == e && ticks < 500) {
    Step();
    ++ticks;
  }
  EXPECT_LT(ticks, 500);
  EXPECT_GT(ticks, 5);
  Flush();
}

TEST_F(WallCloud, TheDustBurstSpawnsOnItsBeatsFadesEachPuffAndEndsFiftyTicksAfterTheOwner) {
  TestActor* owner = AddActor(kCloudOwner, 0, 0);
  auto* e = Launch<CCloudKillEffect>(1080);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->m_risingPuffs.empty());
  Step();  // frame 0: both beats
  ASSERT_EQ(e->m_risingPuffs.size(), 1u);
  EXPECT_EQ(e->m_groundPuffs.size(), 36u);
  const CSpriteParticle* rising = e->m_risingPuffs[0];
  // Alpha by age: +25.4 truncated, limited to 254, then halved to 0.
  const int alphas[] = {95, 120, 145, 170, 195, 220, 245, 254, 127, 0};
  EXPECT_EQ(rising->m_alpha, alphas[0]);
  EXPECT_LT(rising->m_pos.y, 0.0f);  // rising: world y grows downward
  for (int age = 1; age < 10; ++age) {
    Step();
    ASSERT_EQ(e->m_risingPuffs.front(), rising) << age;
    EXPECT_EQ(rising->m_alpha, alphas[age]) << age;
  }
  Step();                                  // frame 10: the first puff's life is over, a new one comes
  ASSERT_EQ(e->m_risingPuffs.size(), 2u);  // frames 5 and 10
  EXPECT_NE(e->m_risingPuffs.front(), rising);
  for (const CSpriteParticle* p : e->m_groundPuffs) {
    EXPECT_LE(std::fabs(p->m_offset2.x), 17.0f);
    EXPECT_LE(std::fabs(p->m_offset2.z), 17.0f);
  }
  Steps(34);  // frames 11..44
  const size_t ground = e->m_groundPuffs.size();
  Step();  // frame 45
  EXPECT_EQ(e->m_groundPuffs.size(), ground + 36 - 0);
  Steps(100 - 46);
  m_world.UnlinkActor(owner);
  Step();  // frame 100: spawning stops
  EXPECT_FALSE(e->m_bSpawning);
  EXPECT_EQ(e->m_lastFrame, 150);
  Steps(49);
  EXPECT_EQ(Mgr().FindEffect(kCloudOwner, 1080), e);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kCloudOwner, 1080), nullptr);
  Flush();
}

TEST_F(WallCloud, ACloudIsInvisibleUntilTunedThenFollowsItsOwnerAtItsOwnHeight) {
  TestActor* owner = AddActor(kCloudOwner, 0, 0);
  auto* e = Launch<CCloud>(1146);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->m_particle, nullptr);
  EXPECT_EQ(e->m_particle->m_destBlend, 6);
  Steps(5);
  EXPECT_EQ(e->m_particle->m_size, 0.0f);
  EXPECT_EQ(e->m_particle->m_alpha, 0);

  CloudTuning t;
  t.baseSize = 10;
  t.sizePulse = 0.2f;
  t.fadeInEnd = 50;
  t.fadeOutStart = 200;
  t.fadeInStep = 2;
  t.fadeOutStep = 1;
  t.spreadBase = 20;
  t.heightBase = -40;
  t.spreadRange = 10;
  t.heightRange = -3;  // refused: no negative ranges
  e->SetTuning(t);
  EXPECT_EQ(e->m_heightRange, 0);
  e->m_particle->m_age = 0;
  Steps(10);
  EXPECT_EQ(e->m_particle->m_alpha, 20);
  EXPECT_GE(e->m_particle->m_size, 8.0f - 1e-4);
  EXPECT_LE(e->m_particle->m_size, 12.0f + 1e-4);
  owner->m_pos = C3dVector(30, -7, 0);
  Step();
  EXPECT_EQ(e->m_particle->m_pos.y, e->m_particle->m_offset.y);
  EXPECT_EQ(e->m_particle->m_pos.x, 30 + e->m_particle->m_offset.x);
  m_world.UnlinkActor(owner);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kCloudOwner, 1146), nullptr);
  Flush();
}

}  // namespace
