// The heal ribbons: what each id makes at which tick, the bands drawn from
// their second segment on with the texture spread over 20 of 21 parts, the
// sparkles' twinkle and the dim map, and the 100-frame life.

#include "effect/heal_effect.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "3dlib/texture.h"
#include "effect/electric_effect.h"
#include "effect/flower_casting_effect.h"
#include "effect/particle.h"
#include "effect_fixture.h"
#include "platform/rand.h"

namespace {

using efftest::EffectFixture;

constexpr int kHealOwner = 710;

class HealEffect : public EffectFixture {
 protected:
  CHealEffect* Launch(int id) {
    if (!FindOwner(kHealOwner)) AddActor(kHealOwner, 0, 0);
    return dynamic_cast<CHealEffect*>(Mgr().LaunchEffect(kHealOwner, id, 0, 0, 0, 0, -1, false));
  }
};

TEST_F(HealEffect, Id325MakesTwoBandSetsAndTwoSparkleRhythms) {
  plat::SRand(11);
  CHealEffect* e = Launch(325);
  ASSERT_NE(e, nullptr);
  std::vector<size_t> bands;
  std::map<int, std::vector<int>> sparkleTicks;  // kind -> ticks at which four sparkles came
  for (int tick = 0; tick < 60; ++tick) {
    const size_t before = e->m_sparkles.size();
    Step();
    bands.push_back((e->m_ringsA.size() + e->m_ringsB.size()) / 21);
    ASSERT_EQ((e->m_sparkles.size() - before) % 4, 0u);
    for (size_t i = before; i < e->m_sparkles.size(); i += 4)
      sparkleTicks[e->m_sparkles[i]->m_intParam[3]].push_back(tick);
  }
  EXPECT_EQ(bands[0], 4u);
  EXPECT_EQ(bands[1], 8u);
  EXPECT_EQ(bands[59], 8u);
  EXPECT_EQ(sparkleTicks[1], (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 42, 48}));
  EXPECT_EQ(sparkleTicks[2], (std::vector<int>{2, 11, 20, 29, 38, 47}));
  EXPECT_EQ(sparkleTicks.size(), 2u);
  // The second set is the thin picture.
  EXPECT_EQ(e->m_ringsA[0]->m_speed, 60.0f);
  EXPECT_EQ(e->m_ringsA[42]->m_speed, 90.0f);
}

TEST_F(HealEffect, BandsSkipTheirFirstSegmentAndSpreadTheTextureOverTwentyParts) {
  CHealEffect* e = Launch(253);  // bands only
  ASSERT_NE(e, nullptr);
  for (int i = 0; i < 20; ++i) Step();
  Draw();
  const auto drawn = Flush();
  std::vector<float> us;
  size_t quads = 0;
  for (const RecordedDraw& d : drawn) {
    quads += d.vertices.size() / 4;
    for (const D3DTLVERTEX& v : d.vertices) us.push_back(v.tu);
  }
  EXPECT_EQ(quads, 4u * 20);  // four bands of 21 segments, each without its first
  ASSERT_FALSE(us.empty());
  EXPECT_FLOAT_EQ(*std::min_element(us.begin(), us.end()), 0.0f);
  EXPECT_FLOAT_EQ(*std::max_element(us.begin(), us.end()), 20.0f / 21.0f);
  // The chain: segment a starts where segment a - 1 ended.
  for (size_t n = 1; n < 21; ++n) {
    const CParticle& prev = *e->m_ringsA[n - 1];
    const CParticle& seg = *e->m_ringsA[n];
    EXPECT_EQ(seg.m_corners[0].sx, prev.m_corners[1].sx) << n;
    EXPECT_EQ(seg.m_corners[2].sz, prev.m_corners[3].sz) << n;
  }
  // Group A is blue upright, group B blue leaning; fading after 40 ticks.
  EXPECT_EQ(e->m_ringsA[0]->ParamInt(1), 90);
  EXPECT_EQ(e->m_ringsB[0]->ParamInt(1), 50);
  EXPECT_EQ(e->m_ringsB[21]->ParamInt(1), 48);
  EXPECT_EQ(e->m_ringsA[0]->m_alpha, 80);  // 16 ticks of +5
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(e->m_ringsA[0]->m_alpha, 80 - 2 * 10);
  // The breath-in wave plays once at the start; the effect ends after 100 frames.
  ASSERT_EQ(efftest::g_waves.size(), 1u);
  EXPECT_EQ(efftest::g_waves[0].name, "effect\\\xC8\xED\xB1\xE2.wav");
  for (int i = 0; i < 50; ++i) Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

TEST_F(HealEffect, SparklesTwinkleExceptForId312AndStayDimOnTheDimMap) {
  const struct {
    int id;
    const char* map;
    bool twinkles;
    int maxAlpha;
  } cases[] = {
      {313, "prontera.rsw", true, 165},
      {312, "prontera.rsw", false, 165},
      {313, "ecl_fild01.rsw", true, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.map);
    std::strcpy(m_mode.m_mapName, c.map);
    CHealEffect* e = Launch(c.id);
    ASSERT_NE(e, nullptr);
    std::vector<int> twinkleAges;  // sparkle 0's ages showing the second picture
    int maxAlpha = 0;
    for (int i = 0; i < 40; ++i) {
      Step();
      const CParticle& first = *e->m_sparkles[0];
      ASSERT_NE(first.m_texture, nullptr);
      if (std::strcmp(first.m_texture->m_name, "effect\\pok3.tga") == 0) twinkleAges.push_back(first.m_age - 1);
      maxAlpha = std::max(maxAlpha, first.m_alpha);
    }
    EXPECT_EQ(twinkleAges, (c.twinkles ? std::vector<int>{35, 36} : std::vector<int>{}));
    EXPECT_EQ(maxAlpha, c.maxAlpha);
    Mgr().Clear();
  }
}

TEST_F(HealEffect, FlowerPetalsChimeOnceOpenFromTheSecondUpdateAndLast400Frames) {
  auto flower = std::make_unique<CFlowerCastingEffect>();
  flower->m_pos = C3dVector(30, 0, -10);
  flower->Init();
  ASSERT_EQ(efftest::g_waves.size(), 1u);  // placed relative to the player at the origin
  EXPECT_EQ(efftest::g_waves[0].x, 30.0f);
  EXPECT_EQ(efftest::g_waves[0].z, -10.0f);
  CFlowerCastingEffect* e = static_cast<CFlowerCastingEffect*>(Mgr().AddEffect(0, std::move(flower)));
  ASSERT_EQ(e->m_particles.size(), 8u * 21);
  const CParticle& p = *e->m_particles[5];
  Step();
  EXPECT_EQ(p.m_alpha, 0);  // nothing moves at age 0
  for (int i = 0; i < 19; ++i) Step();
  EXPECT_EQ(p.m_alpha, 95);
  for (int i = 0; i < 91; ++i) Step();
  EXPECT_EQ(p.m_alpha, 95);  // held from age 20 to 110
  Step();
  EXPECT_EQ(p.m_alpha, 94);
  while (e->m_frame < 400) Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
  EXPECT_EQ(efftest::g_waves.size(), 1u);
}

TEST_F(HealEffect, LightningArchesSpringUpOverFourTicksCrackleOnceAndDimTowardTheirEnds) {
  auto made = std::make_unique<CElectricEffect>();
  made->Init();
  CElectricEffect* e = static_cast<CElectricEffect*>(Mgr().AddEffect(0, std::move(made)));
  const struct {
    int updates;
    size_t particles;
    size_t waves;
  } cases[] = {{20, 0, 0}, {1, 640, 0}, {3, 2560, 0}, {1, 2560, 0}, {1, 2560, 1}, {10, 2560, 1}};
  for (const auto& c : cases) {
    for (int i = 0; i < c.updates; ++i) Step();
    EXPECT_EQ(e->m_particles.size(), c.particles) << e->m_tick;
    EXPECT_EQ(efftest::g_waves.size(), c.waves) << e->m_tick;
  }
  const CParticle& p = *e->m_particles[4 * 5 + 1];  // arc 0, segment 5, second particle
  EXPECT_EQ(p.ParamFloat(23), 9.0f);
  EXPECT_EQ(p.ParamFloat(22), 18.0f);
  EXPECT_EQ(p.ParamFloat(4), 180.0f);
  EXPECT_EQ(p.ParamFloat(3), 180.0f);  // held to a half turn
  const int alpha = p.m_alpha;
  Draw();
  const auto drawn = Flush();
  size_t quads = 0;
  for (const RecordedDraw& d : drawn) quads += d.vertices.size() / 4;
  EXPECT_EQ(quads, 8u * 4 * 18 * 3);  // segments 1 to 18, all but the first particle of each
  EXPECT_EQ(p.m_alpha, alpha);        // dimmed for the draw only
  EXPECT_EQ((std::vector<int>{p.m_red, p.m_green, p.m_blue}), (std::vector<int>{30, 30, 255}));
  while (e->m_frame < 300) Step();
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

}  // namespace
