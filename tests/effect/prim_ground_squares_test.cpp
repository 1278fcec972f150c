// Ground squares and sparkles: the colour, blend and depth of the squares by
// their selector, the pulse and growth of their steps, and the sparkles'
// alpha by height, on the recording device.

#include <gtest/gtest.h>

#include <cmath>

#include "prim_fixture.h"

namespace {

namespace d3d = plat::d3d;

class GroundSquares : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Square(int id, float selector) {
    auto p = Make(id);
    p->m_pos = C3dVector(0, 0, 100);
    p->m_size = selector;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 200;
    r.radius = 10;
    r.tilt = 90;  // full size
    return p;
  }
  static float GroundLength(const C3dVector& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

TEST_F(GroundSquares, LookBySelector) {
  struct Case {
    float selector;
    uint32_t colour;  // with the record's alpha 200
    uint32_t destBlend;
    bool inFront;
    int triangles;
  };
  const Case cases[] = {
      {113, 0xC80505FF, d3d::kBlendOne, true, 2},           // blue, over the scene
      {101, 0xC8FF0000, d3d::kBlendOne, false, 4},          // red, queued twice
      {100, 0xC8FFFFFF, d3d::kBlendOne, false, 4},          //
      {110, 0xC8FFFFFF, d3d::kBlendInvSrcAlpha, false, 2},  // blended
      {0, 0xC8FFFFFF, d3d::kBlendInvSrcAlpha, false, 2},    //
      {112, 0xC869E169, d3d::kBlendOne, false, 2},          //
      {55, 0xC8FFFFFF, d3d::kBlendOne, false, 2},           // any other: white, additive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    auto p = Square(26, c.selector);
    EXPECT_EQ(QueuedTriangles(*p), c.triangles);
    const RPTriangle& t = p->m_triangles[0];
    EXPECT_EQ(t.verts[0].color, c.colour);
    EXPECT_EQ(t.destAlphaMode, c.destBlend);
    EXPECT_EQ(t.srcAlphaMode, d3d::kBlendSrcAlpha);
    EXPECT_EQ(t.verts[0].rhw == 1.0f && t.verts[0].sz < 1e-6f, c.inFront);
    // The full texture: v 1 on the first two corners, u 0 on the first.
    EXPECT_EQ(t.verts[0].tu, 0.0f);
    EXPECT_EQ(t.verts[0].tv, 1.0f);
    EXPECT_EQ(t.verts[2].tv, 0.0f);
  }
  // An inactive record, or one whose texture slot is missing, never reads
  // outside the texture array: the fallback texture is drawn.
  auto p = Square(28, 0);
  EXPECT_TRUE(p->m_textures.empty());
  EXPECT_EQ(QueuedTriangles(*p), 2);
  p->m_rings[0].active = 2;
  EXPECT_EQ(QueuedTriangles(*p), 0);
}

TEST_F(GroundSquares, CornersTurnWithTheRecordOrLieFixed) {
  // Selector 0 turns by startAngle; selector 102 lies at 23 degrees a record.
  auto turned = Square(26, 0);
  turned->m_rings[0].startAngle = 40;
  turned->Render(m_matrix);
  const C3dVector p0 = WorldOf(turned->m_triangles[0].verts[0]);
  EXPECT_NEAR(p0.x, 10 * GetCosDeg(40), 1e-2);
  EXPECT_NEAR(p0.z - 100, 10 * GetSinDeg(40), 1e-2);
  EXPECT_NEAR(turned->m_rings[0].vectors[2].x, 10 * GetCosDeg(40), 1e-4);  // P0 kept in entry 2
  EXPECT_NEAR(turned->m_rings[0].vectors[0].x, 10 * GetCosDeg(130), 1e-4);
  auto fixed = Square(26, 102);
  fixed->m_rings[1] = fixed->m_rings[0];
  fixed->m_rings[1].startAngle = 40;
  fixed->Render(m_matrix);
  EXPECT_NEAR(fixed->m_rings[1].vectors[2].x, 10 * GetCosDeg(23), 1e-4);
  EXPECT_NEAR(fixed->m_rings[1].vectors[2].z, 10 * GetSinDeg(23), 1e-4);
}

TEST_F(GroundSquares, PulseEveryHundredTwentyStepsAndFollowTheOwner) {
  m_effect.m_pos = C3dVector(3, 0, 4);
  auto p = Square(28, 0);
  p->m_rings[0].tilt = 0;
  struct Sample {
    int steps;
    float size;  // of R
  };
  // tilt turns by 3 a step: 90 at step 30, 270 at step 90, 360 = 0 at 120.
  const Sample samples[] = {{30, 1.0f}, {60, 0.8f}, {30, 0.9f}};
  for (const Sample& s : samples) {
    for (int i = 0; i < s.steps; ++i) p->OnProcess();
    p->Render(m_matrix);
    EXPECT_NEAR(GroundLength(p->m_rings[0].vectors[2]), 10 * s.size, 1e-4);
  }
  EXPECT_EQ(p->m_rings[0].tilt, 0);
  EXPECT_EQ(p->m_pos.x, 3.0f);
}

TEST_F(GroundSquares, StepsOfTheSquares) {
  // 88 grows by 7 % a step; its alpha rises (6 a step for 113) to step 10
  // and then falls by one a step.
  for (float selector : {113.0f, 0.0f}) {
    SCOPED_TRACE(selector);
    auto p = Square(88, selector);
    p->m_rings[0].alpha = 0;
    p->m_rings[2] = p->m_rings[0];
    p->m_rings[2].active = 5;  // any active value above 0 steps
    for (int i = 0; i < 15; ++i) p->OnProcess();
    const int peak = selector == 113 ? 60 : 20;
    for (int k : {0, 2}) {
      EXPECT_EQ(p->m_rings[k].alpha, peak - 5);
      EXPECT_NEAR(p->m_rings[k].radius, 10 * std::pow(1.07f, 15), 1e-2);
    }
  }
  // 26 turns backwards for mode 14, and wraps.
  auto back = Square(26, 0);
  back->m_rings[0].heights[4] = 14;
  back->OnProcess();
  EXPECT_EQ(back->m_rings[0].startAngle, 359);
  // 39: mode 4 turns the square 6 a step, mode 2 pulses slower.
  auto turning = Square(39, 4);
  turning->m_rings[0].heights[4] = 4;
  turning->m_rings[1] = turning->m_rings[0];
  turning->m_rings[1].heights[4] = 2;
  for (int i = 0; i < 10; ++i) turning->OnProcess();
  EXPECT_EQ(turning->m_rings[0].startAngle, 60);
  EXPECT_EQ(turning->m_rings[0].tilt, 120);
  EXPECT_EQ(turning->m_rings[1].startAngle, 0);
  EXPECT_EQ(turning->m_rings[1].tilt, 100);
  // 67 fades by one on odd frames.
  auto fading = Square(67, 0);
  for (int i = 0; i < 10; ++i) fading->OnProcess();
  EXPECT_EQ(fading->m_rings[0].alpha, 195);
}

TEST_F(GroundSquares, SparkleAlphaByHeight) {
  struct Case {
    float y;
    int alpha;  // -1: not drawn
  };
  const Case cases[] = {{0, 130}, {-1, 130}, {-11, 90}, {-33.5f, 0}, {-50, 0}, {1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    auto p = Make(27);
    p->m_pos = C3dVector(0, 0, 100);
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.radius = 1e-4f;
    for (C3dVector& v : r.vectors) v = C3dVector(0, 1000, 0);  // below the ground: not drawn
    r.vectors[2].y = c.y;
    const int triangles = QueuedTriangles(*p);
    EXPECT_EQ(triangles, c.alpha < 0 ? 0 : 2);
    if (c.alpha >= 0) {
      EXPECT_EQ(p->m_triangles[0].verts[0].color, static_cast<uint32_t>(c.alpha) << 24 | 0xFFFFFF);
    }
  }
}

TEST_F(GroundSquares, SparklesCircleTheOwnerAt20) {
  m_effect.m_pos = C3dVector(0, 0, 0);
  auto p = Make(27);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.grown[1] = 2;
  r.heights[4] = 91;   // falls to 90
  r.vectors[2].y = 5;  // below the base: no nudge
  r.vectors[0].y = -5;
  p->OnProcess();
  EXPECT_NEAR(r.vectors[2].x, 20.0f, 1e-4);
  EXPECT_NEAR(r.vectors[2].z, 0.0f, 1e-4);
  EXPECT_EQ(r.vectors[2].y, 5.0f);
  EXPECT_EQ(r.heights[5], 359.0f);  // 0 falls to 359
  // The nudge of a raised sparkle stays within 2.5 on each axis.
  EXPECT_LE(std::abs(r.vectors[0].x - 20 * GetSinDeg(359)), 2.5f + 1e-4f);
  // Green sparkles.
  p->m_pos = C3dVector(0, 0, 100);
  r.radius = 1;
  r.vectors[2].y = -1;
  p->Render(m_matrix);
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x969BFF9Bu);
}

}  // namespace
