// The rotating cloud rings: the two looks by id as drawn, the per-segment
// stepping at the first update, the growth and fade schedule, the undrawn
// first segments and the 60-frame life.

#include <cmath>

#include "effect/particle.h"
#include "effect/rotate_line_effect.h"
#include "effect_fixture.h"

namespace {

using efftest::EffectFixture;

constexpr int kLineOwner = 740;

class RotateLine : public EffectFixture {
 protected:
  CRotateLineEffect* Launch(int id) {
    if (!FindOwner(kLineOwner)) AddActor(kLineOwner, 0, 0);
    return dynamic_cast<CRotateLineEffect*>(Mgr().LaunchEffect(kLineOwner, id, 0, 0, 0, 0, -1, false));
  }
};

TEST_F(RotateLine, GreyBandsBlendOverTheSceneAndBlueOnesAddLightThreeUnitsWider) {
  const struct {
    int id;
    uint32_t rgb;
    uint32_t destBlend;
    float radius0;
  } cases[] = {{986, 0x323232, 6, 7}, {1000, 0x6464FF, 2, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CRotateLineEffect* e = Launch(c.id);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_segments.size(), 84u);
    EXPECT_EQ(e->m_segments[0]->m_size, c.radius0);
    EXPECT_EQ(e->m_segments[63]->m_size, c.radius0 - 3);
    Step();
    Draw();
    const auto drawn = Flush();
    size_t quads = 0;
    for (const RecordedDraw& d : drawn) {
      quads += d.vertices.size() / 4;
      EXPECT_EQ(d.destBlend, c.destBlend);
      EXPECT_EQ(d.srcBlend, 5u);
      for (const D3DTLVERTEX& v : d.vertices) ASSERT_EQ(v.color & 0xFFFFFFu, c.rgb);
    }
    EXPECT_EQ(quads, 4u * 20);  // segment 0 of each ring only seeds the chain
    Mgr().Clear();
  }
}

TEST_F(RotateLine, EachSegmentStepsOnceMoreThanTheOneBeforeIt) {
  CRotateLineEffect* e = Launch(1000);
  ASSERT_NE(e, nullptr);
  Step();
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 21; ++i) {
      const CParticle& p = *e->m_segments[static_cast<size_t>(21 * k + i)];
      SCOPED_TRACE(testing::Message() << k << " " << i);
      EXPECT_EQ(p.m_angle, static_cast<float>((90 * k + 5 * (i + 1)) % 360));
      EXPECT_EQ(p.ParamInt(2), 30 + 3 * (i + 1));
      EXPECT_EQ(p.m_alpha, 50 + i + 1);
    }
  // The trailing edge of a segment is the leading edge of the one before it.
  for (size_t n = 1; n < 21; ++n) {
    EXPECT_EQ(e->m_segments[n]->m_corners[0].sx, e->m_segments[n - 1]->m_corners[1].sx);
    EXPECT_EQ(e->m_segments[n]->m_corners[2].sz, e->m_segments[n - 1]->m_corners[3].sz);
  }
  const CParticle& first = *e->m_segments[0];
  const struct {
    int steps;  // more updates
    int arc;
    float radius;
    int alpha;
  } cases[] = {
      {12, 69, 10.0f, 63},                        // 13 updates: alpha still rising, radius unchanged
      {1, 72, 10.1f, 63},                         // the 14th: the ring starts to widen
      {36, 180, 13.7f, 63},                       // 50 updates: the arc is capped at 180
      {1, 180, 13.8f, 63},  {1, 180, 13.9f, 62},  // after age 50 the alpha falls
  };
  for (const auto& c : cases) {
    for (int i = 0; i < c.steps; ++i) Step();
    SCOPED_TRACE(first.m_age);
    EXPECT_EQ(first.ParamInt(2), c.arc);
    EXPECT_NEAR(first.m_size, c.radius, 1e-3);
    EXPECT_EQ(first.m_alpha, c.alpha);
  }
  // Sixty counted frames, then the effect ends.
  while (e->m_frame < 59) Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 1u);
  Step();
  Step();
  EXPECT_EQ(Mgr().GetRunningCount(), 0u);
}

}  // namespace
