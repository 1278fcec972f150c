// The ring-set scripts of the object effects: the bands each sets up on its
// primitive (called directly on a launched effect, before any primitive has
// stepped), the lifetime floor of the ring-set launcher and the scripts that
// relaunch, stand still or follow only on their first step.
#include <gtest/gtest.h>

#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "effect_fixture.h"

namespace efftest {
namespace {

class RingSets : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    m_owner = AddActor(7, 10, 20);
    m_effect = m_owner->LaunchEffect(105);  // an id with nothing of its own to do
    ASSERT_NE(m_effect, nullptr);
  }
  std::vector<CEffectPrim*> Prims() const { return {m_effect->m_primList.begin(), m_effect->m_primList.end()}; }
  CEffectPrim* Only() const {
    EXPECT_EQ(m_effect->m_primList.size(), 1u);
    return m_effect->m_primList.empty() ? nullptr : m_effect->m_primList.back();
  }

  TestActor* m_owner = nullptr;
  CTolvEffect* m_effect = nullptr;
};

struct BandWant {
  int active;
  int frame;
  float height;
  int startAngle;
  int alpha;
  float radius;
  int tilt;
};

void ExpectBands(const CEffectPrim& p, const std::vector<BandWant>& want, int arc) {
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const EffectRing& r = p.m_rings[i];
    if (i >= want.size()) {
      EXPECT_EQ(r.active, 0);
      continue;
    }
    const BandWant& w = want[i];
    EXPECT_EQ(r.active, w.active);
    EXPECT_EQ(r.frame, w.frame);
    EXPECT_FLOAT_EQ(r.height, w.height);
    EXPECT_EQ(r.startAngle, w.startAngle);
    EXPECT_EQ(r.alpha, w.alpha);
    EXPECT_FLOAT_EQ(r.radius, w.radius);
    EXPECT_EQ(r.tilt, w.tilt);
    EXPECT_EQ(r.arc, arc);
    EXPECT_EQ(r.heights[10], 0.0f);
  }
}

TEST_F(RingSets, TheLauncherRaisesAShortLifetimeAndStaggersTheBands) {
  m_effect->m_lifetime = 40;
  m_effect->LaunchRingSetPair("effect\\ring_white.tga", "effect\\ring_white.tga", 0);
  EXPECT_EQ(m_effect->m_lifetime, 56);
  const std::vector<CEffectPrim*> prims = Prims();
  ASSERT_EQ(prims.size(), 2u);
  for (CEffectPrim* p : prims) {
    EXPECT_EQ(p->m_primId, 30);
    EXPECT_EQ(p->m_lifetime, 56);
    EXPECT_EQ(p->m_renderFlags, 5u);
    EXPECT_EQ(p->m_size, 5.0f);
    ExpectBands(*p,
                {{1, 0, 20, 180, 0, 4.1f, 80},
                 {1, -5, 19, 270, 0, 4.1f, 80},
                 {1, -10, 18, 0, 0, 4.1f, 80},
                 {1, -15, 17, 90, 0, 4.1f, 80}},
                360);
  }
  // Only on the first step.
  m_effect->m_frame = 1;
  m_effect->LaunchRingSet(45, "effect\\ring_white.tga", 0);
  EXPECT_EQ(m_effect->m_primList.size(), 2u);
}

TEST_F(RingSets, ALongerLifetimeKeepsTheAlphaSteps) {
  m_effect->m_lifetime = 61;
  m_effect->LaunchRingSet(45, "effect\\ring_red.tga", 3);
  CEffectPrim* p = Only();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_size, 10.0f);
  ExpectBands(*p,
              {{1, 0, 20, 180, 180, 4.1f, 80},
               {1, 0, 19, 270, 135, 4.1f, 80},
               {1, 0, 18, 0, 90, 4.1f, 80},
               {1, 0, 17, 90, 45, 4.1f, 80}},
              360);
  EXPECT_EQ(p->m_rings[2].aux, 3);
}

TEST_F(RingSets, KindsChooseTheSizeAndTheBandHeights) {
  struct Case {
    int kind;
    float size;
    float top;
  };
  const Case cases[] = {{0, 5, 20}, {1, 8, 20},  {2, 5, 25},  {4, 11, 20},
                        {5, 4, 20}, {6, 12, 20}, {15, 7, 20}, {22, 5, 15}};
  m_effect->m_lifetime = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    m_effect->LaunchRingSet(25, "effect\\ring_white.tga", c.kind);
    CEffectPrim* p = m_effect->m_lastPrim;
    EXPECT_EQ(p->m_size, c.size);
    EXPECT_EQ(p->m_rings[0].height, c.top);
    EXPECT_EQ(p->m_rings[3].height, c.top - 3);
    EXPECT_EQ(p->m_rings[0].alpha, 160);
    EXPECT_EQ(p->m_rings[3].alpha, 25);
  }
}

TEST_F(RingSets, TheDoubleSetOf367IsWhiteOutsideAndYellowInside) {
  m_effect->m_lifetime = 100;
  m_effect->Script367({});
  const std::vector<CEffectPrim*> prims = Prims();
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(prims[0]->m_rings[0].alpha, 180);
  EXPECT_EQ(prims[1]->m_rings[0].alpha, 160);
  EXPECT_NE(prims[0]->m_textures.at(0), prims[1]->m_textures.at(0));
  for (CEffectPrim* p : prims) {
    EXPECT_EQ(p->m_size, 5.0f);
    EXPECT_EQ(p->m_rings[0].height, 15.0f);
    EXPECT_EQ(p->m_rings[3].height, 12.0f);
  }
}

TEST_F(RingSets, TheTargetRingStandsAtTheTargetAndNarrowsAboveTheGround) {
  m_owner->m_pos = C3dVector(50, 0, 50);  // not followed
  m_effect->m_target = C3dVector(1, 2, 3);
  m_effect->m_target2 = C3dVector(4, 0, 6);
  m_effect->ScriptTargetRing(tolv_rows::A("effect\\ring_blue.tga"));
  CEffectPrim* p = m_effect->m_lastPrim;
  EXPECT_EQ(p->m_primId, 121);
  EXPECT_EQ(m_effect->m_pos.x, 10.0f);
  EXPECT_EQ(p->m_offset.z, 3.0f);
  EXPECT_EQ(p->m_ownerOffset.x, 4.0f);
  ExpectBands(*p, {{1, 0, 13, 0, 0, 3.4f, 55}, {1, 0, 11, 90, 0, 3.6f, 50}, {1, 0, 9, 180, 0, 3.8f, 45}}, 315);
  m_effect->m_target2.y = -1;
  m_effect->ScriptTargetRing(tolv_rows::A("effect\\ring_blue.tga"));
  EXPECT_FLOAT_EQ(m_effect->m_lastPrim->m_rings[0].radius, 2.4f);
  EXPECT_FLOAT_EQ(m_effect->m_lastPrim->m_rings[2].radius, 2.8f);
}

TEST_F(RingSets, TallAgedAndTeleportRings) {
  m_effect->ScriptTallRings(tolv_rows::A("effect\\ring_blue.tga", 1));
  CEffectPrim* tall = m_effect->m_lastPrim;
  EXPECT_EQ(tall->m_primId, 41);
  EXPECT_EQ(tall->m_size, 4.0f);  // kind 1 keeps the size of kind 0
  ExpectBands(*tall,
              {{1, 0, 120, 0, 70, 11.0f, 89},
               {1, 30, 120, 90, 70, 11.5f, 89},
               {1, 60, 120, 180, 70, 12.0f, 89},
               {1, 90, 120, 270, 70, 12.5f, 89}},
              360);
  m_effect->ScriptTallRings(tolv_rows::A("effect\\ring_red.tga", 3));
  EXPECT_EQ(m_effect->m_lastPrim->m_size, 6.0f);
  EXPECT_FLOAT_EQ(m_effect->m_lastPrim->m_rings[3].radius, 3.5f);

  m_effect->ScriptAgedRings(tolv_rows::A("effect\\ring_yellow.tga", 0));
  ExpectBands(*m_effect->m_lastPrim,
              {{1, 200, 120, 0, 40, 6.0f, 83},
               {1, 200, 120, 90, 40, 6.5f, 82},
               {1, 200, 120, 180, 40, 7.0f, 81},
               {1, 200, 120, 270, 40, 7.5f, 80}},
              360);

  m_effect->ScriptTeleportRings(tolv_rows::A("effect\\Magic_Violet.tga", 0));
  CEffectPrim* tp = m_effect->m_lastPrim;
  EXPECT_EQ(tp->m_primId, 57);
  ExpectBands(*tp,
              {{1, 0, 100, 180, 100, 1.5f, 90},
               {1, 0, 70, 270, 80, 3.0f, 89},
               {1, 0, 40, 0, 60, 4.0f, 88},
               {1, 0, 15, 90, 40, 5.0f, 87}},
              360);
  EXPECT_EQ(tp->m_rings[0].grown[1], 100);
  EXPECT_EQ(tp->m_rings[3].grown[1], 15);
  // Later steps launch nothing.
  m_effect->m_frame = 1;
  const size_t before = m_effect->m_primList.size();
  m_effect->ScriptTallRings(tolv_rows::A("effect\\ring_blue.tga", 0));
  m_effect->ScriptTeleportRings(tolv_rows::A("effect\\Magic_Violet.tga", 0));
  EXPECT_EQ(m_effect->m_primList.size(), before);
}

TEST_F(RingSets, TheAuraRingRelaunchesAfterItsLongFrame) {
  m_effect->ScriptAuraRing(tolv_rows::A("effect\\ring_white.tga", 1));
  CEffectPrim* p = m_effect->m_lastPrim;
  EXPECT_EQ(p->m_primId, 23);
  EXPECT_EQ(p->m_size, 7.0f);
  ExpectBands(*p, {{1, 0, 15, 0, 120, 3.9f, 55}, {1, 0, 13, 90, 120, 4.1f, 50}, {1, 0, 11, 180, 120, 4.3f, 45}}, 315);
  m_effect->m_frame = CTolvEffect::kWrapFrame;
  m_effect->ScriptAuraRing(tolv_rows::A("effect\\ring_blue.tga", 0));
  EXPECT_EQ(m_effect->m_primList.size(), 2u);
  EXPECT_EQ(m_effect->m_lifetime, 99999999);
  EXPECT_EQ(m_effect->m_lastPrim->m_size, 4.0f);
}

TEST_F(RingSets, TheHeartPointsEachGetAPairOfSmallRings) {
  m_effect->m_lifetime = 100;
  m_effect->ScriptHeartRing(tolv_rows::AP("effect\\ring_red.tga", -3.51f, 11.88f));
  CEffectPrim* p = m_effect->m_lastPrim;
  EXPECT_EQ(p->m_primId, 110);
  EXPECT_EQ(p->m_size, 10.0f);
  for (int i = 0; i < 2; ++i) {
    const EffectRing& r = p->m_rings[i];
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.aux, 75);
    EXPECT_EQ(r.vectors[0].x, -3.51f);
    EXPECT_EQ(r.vectors[0].y, 1234.5f);
    EXPECT_EQ(r.vectors[0].z, 11.88f);
    EXPECT_EQ(r.grown[20], 33);
    EXPECT_GE(r.startAngle, 0);
    EXPECT_LT(r.startAngle, 360);
  }
  EXPECT_EQ(p->m_rings[1].height, 25.0f);
  EXPECT_EQ(p->m_rings[1].tilt, 90);
  EXPECT_EQ(p->m_rings[2].active, 0);
}

}  // namespace
}  // namespace efftest
