// The free-standing billboards no id launches: the light ball's glows and
// rays fade on their own timetables and end it; the stars fade in, live a
// while, fade out and start afresh; the fireworks wait, rise, burst and
// fade; the stars and fireworks end with their owner.

#include "effect/billboard_effects.h"

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "3dlib/texture.h"
#include "effect/effect_memory_mgr.h"
#include "effect_fixture.h"
#include "platform/rand.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kBillboardOwner = 770;

using efftest::TextureName;

class BillboardKinds : public EffectFixture {
 protected:
  template <class T>
  T* File(int owner) {
    auto made = std::make_unique<T>();
    T* e = made.get();
    e->SetOwner(owner);
    e->Init();
    Mgr().AddEffect(owner, std::move(made));
    return e;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  size_t DrawnQuads() {
    Draw();
    return DrawnVertices() / 4;
  }
};

TEST_F(BillboardKinds, TheLightBallsGlowsAndRaysFadeOnTheirOwnTimesAndTheBallEndsWhenNothingShows) {
  AddActor(kBillboardOwner, 0, 0);
  auto* e = File<CLightSphereEffect>(kBillboardOwner);
  ASSERT_EQ(e->m_glows.size(), 4u);
  ASSERT_EQ(e->m_rays.size(), 640u);
  Step();
  EXPECT_EQ(DrawnQuads(), 644u);
  const struct {
    int step;  // updates run
    int glow, ray;
  } timeline[] = {
      {1, 1, 40}, {255, 255, 40}, {299, 255, 40}, {300, 254, 40}, {500, 54, 40}, {501, 53, 39}, {540, 14, 0},
  };
  int ran = 1;
  for (const auto& t : timeline) {
    SCOPED_TRACE(t.step);
    Steps(t.step - ran);
    ran = t.step;
    EXPECT_EQ(e->m_glows[3]->m_alpha, t.glow);
    EXPECT_EQ(e->m_rays[639]->m_alpha, t.ray);
  }
  // Rays of the first plane stay in the plane along x, the others along z;
  // each is a triangle from a base 1 unit wide to one tip, 10 units up.
  for (const CParticle* ray : {e->m_rays[0], e->m_rays[320]}) {
    const D3DTLVERTEX* c = ray->m_corners;
    const bool alongX = ray == e->m_rays[0];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(alongX ? c[i].sz : c[i].sx, 0.0f);
    EXPECT_EQ(c[1].sx, c[3].sx);
    EXPECT_EQ(c[1].sy, c[3].sy);
    EXPECT_EQ(c[1].sz, c[3].sz);
    EXPECT_NEAR(std::hypot(c[0].sx - c[2].sx, c[0].sy - c[2].sy, c[0].sz - c[2].sz), 1.0f, 1e-5);
    EXPECT_NEAR((c[0].sy + c[2].sy) / 2, -10.0f, 1e-5);
    // Grown 2 percent a tick, it stops once past 10.
    EXPECT_GE(ray->m_size, 10.0f);
    EXPECT_LT(ray->m_size, 10.3f);
  }
  Steps(553 - ran);
  EXPECT_NE(Mgr().FindEffect(kBillboardOwner, 348), nullptr);
  EXPECT_EQ(e->m_glows[0]->m_alpha, 1);
  const size_t idle = CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad);
  Step();  // the last glow goes dark; the next step finds nothing showing
  EXPECT_EQ(e->m_glows[0]->m_alpha, 0);
  EXPECT_EQ(DrawnQuads(), 0u);
  Step();
  Flush();
  EXPECT_EQ(Mgr().FindEffect(kBillboardOwner, 348), nullptr);
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad), idle + 644u);
}

TEST_F(BillboardKinds, StarsFadeInTwinkleThroughSixPicturesAndStartAfreshWhenFaded) {
  TestActor* owner = AddActor(kBillboardOwner, 0, 0);
  plat::SRand(7);
  auto* e = File<CStarEffect>(kBillboardOwner);
  ASSERT_EQ(e->m_stars.size(), 65u);
  for (const CParticle* s : e->m_stars) {
    EXPECT_GE(std::fabs(s->m_offset.x), 25.0f);
    EXPECT_LE(std::fabs(s->m_offset.x), 224.0f);
    EXPECT_GE(std::fabs(s->m_offset.z), 25.0f);
    EXPECT_LE(std::fabs(s->m_offset.z), 224.0f);
    EXPECT_EQ(s->m_alpha, 0);
  }
  CParticle& star = *e->m_stars[0];
  star.SetParamInt(0, 300);  // its life
  const struct {
    int step;
    int alpha;
    const char* picture;
  } timeline[] = {
      {1, 3, "effect\\star01.bmp"},    {13, 39, "effect\\star01.bmp"},  {15, 45, "effect\\star02.bmp"},
      {80, 240, "effect\\star06.bmp"}, {85, 240, "effect\\star01.bmp"}, {301, 239, "effect\\star04.bmp"},
  };
  int ran = 0;
  for (const auto& t : timeline) {
    SCOPED_TRACE(t.step);
    Steps(t.step - ran);
    ran = t.step;
    EXPECT_EQ(star.m_alpha, t.alpha);
    EXPECT_EQ(TextureName(star), t.picture);
  }
  // Faded out 239 steps later, it starts over at a new place and fades in.
  Steps(239);
  EXPECT_EQ(star.m_age, 1);
  EXPECT_EQ(star.m_alpha, 0);
  Step();
  EXPECT_EQ(star.m_alpha, 3);
  EXPECT_EQ(TextureName(star), "effect\\star01.bmp");
  EXPECT_GE(star.ParamInt(0), 300);
  EXPECT_LE(star.ParamInt(0), 499);
  EXPECT_GT(DrawnQuads(), 0u);

  m_world.UnlinkActor(owner);
  Step();
  Flush();
  EXPECT_EQ(Mgr().FindEffect(kBillboardOwner, 945), nullptr);
}

TEST_F(BillboardKinds, FireworksWaitRiseBurstIntoColouredSparksWithEchoesAndStartOver) {
  TestActor* owner = AddActor(kBillboardOwner, 0, 0);
  auto* e = File<CPokJukEffect>(kBillboardOwner);
  ASSERT_EQ(e->m_sparks.size(), 640u);
  ASSERT_EQ(e->m_echoes.size(), 640u);
  // Nothing shows before the shells burst (they wait at least 300 steps).
  Steps(300);
  EXPECT_EQ(DrawnQuads(), 0u);

  CParticle& spark = *e->m_sparks[0];
  const int wait = spark.ParamInt(0) + 300;
  Steps(wait - 300 + CPokJukEffect::kBurstAge);
  // Risen a quarter unit a tick from 15 units up, not burst yet.
  EXPECT_EQ(spark.m_alpha, 0);
  EXPECT_NEAR(spark.m_pos.y, -15.0f - 0.25f * CPokJukEffect::kBurstAge, 1e-3);
  Step();  // the burst
  EXPECT_LE(spark.m_alpha, 249);
  EXPECT_GE(spark.m_alpha, 248);
  const std::set<std::tuple<int, int, int>> colours = {
      {255, 70, 70}, {70, 255, 70}, {255, 255, 90}, {255, 70, 255}, {70, 70, 255}};
  EXPECT_EQ(colours.count({spark.m_red, spark.m_green, spark.m_blue}), 1u);
  EXPECT_GE(spark.m_speed, 0.4f * 0.98f);
  EXPECT_LE(spark.m_speed, 0.8f * 0.98f);
  // The echo: half the alpha, smaller, at a place the spark had on a step
  // that was a multiple of three.
  const CParticle& echo = *e->m_echoes[0];
  EXPECT_EQ(echo.m_alpha, spark.m_alpha / 2);
  EXPECT_LT(echo.m_local.m[0], spark.m_local.m[0]);
  EXPECT_GT(DrawnQuads(), 0u);

  // Slowing 2 percent a tick and falling ever faster, it fades out and starts
  // over with a new wait at age 2001.
  Steps(CPokJukEffect::kRestartAge - CPokJukEffect::kBurstAge - 2);
  EXPECT_EQ(spark.m_alpha, 0);
  EXPECT_GT(spark.m_pos.y, 0.0f);  // fallen below the ground
  Step();
  EXPECT_EQ(spark.m_age, 0);
  EXPECT_GE(spark.ParamInt(0), 300);
  EXPECT_NEAR(spark.m_pos.y, -15.0f, 1e-5);

  m_world.UnlinkActor(owner);
  Step();
  Flush();
  EXPECT_EQ(Mgr().FindEffect(kBillboardOwner, 297), nullptr);
}

}  // namespace
