// Ring bands along arcs (73, 74, 77, 91, 93) and tube trails (69, 70, 100,
// 101): their walks, histories and ramps, and the quads that reach the
// recording device.

#include <gtest/gtest.h>

#include <array>

#include "prim_fixture.h"

namespace {

namespace d3d = plat::d3d;

class BandsAndTubes : public PrimFixture {
 protected:
  void SetUp() override {
    PrimFixture::SetUp();
    m_effect.m_pos = C3dVector(0, 0, 100);
  }
  std::unique_ptr<CEffectPrim> Shape(int id) {
    auto p = Make(id);
    p->m_lifetime = 100000;
    p->m_size = 0;  // white strips
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 100;
    return p;
  }
};

TEST_F(BandsAndTubes, FlashCrownClosesOnItsStartAndWalksNoShortArc) {
  struct Case {
    int16_t arc;
    int triangles;
  };
  // 21 points and 20 segments for the full circle; an arc too short for one
  // step or a negative one draws nothing rather than walking for ever.
  for (const Case& c : {Case{360, 40}, Case{180, 40}, Case{19, 0}, Case{0, 0}, Case{-40, 0}}) {
    SCOPED_TRACE(c.arc);
    auto p = Shape(73);
    EffectRing& r = p->m_rings[0];
    r.arc = c.arc;
    r.startAngle = 30;
    r.radius = 10;
    r.height = 5;
    r.tilt = 45;
    EXPECT_EQ(QueuedTriangles(*p), c.triangles);
  }
  auto p = Shape(73);
  EffectRing& r = p->m_rings[0];
  r.arc = 360;
  r.startAngle = 30;
  r.radius = 10;
  r.height = 5;
  r.tilt = 90;  // the outer edge straight above the inner one
  p->Render(m_matrix);
  const auto first = Corners(*p, 0, p->m_pos);
  const auto last = Corners(*p, 19, p->m_pos);
  ExpectNear(first[0], C3dVector(10 * GetCosDeg(30), -3, 10 * GetSinDeg(30)));
  ExpectNear(last[1], first[0]);  // the last point is the first one
  ExpectNear(last[2], first[3]);
  ExpectNear(first[3], first[0] + C3dVector(0, -5, 0));
  // The last segment is cut from the last slice but one of the texture.
  EXPECT_NEAR(p->m_triangles[38].verts[0].tu, 19.0f / 21, 1e-5);
}

TEST_F(BandsAndTubes, FlashCrownFlashesInThenSwitchesItselfOff) {
  auto p = Shape(73);
  EffectRing& r = p->m_rings[0];
  r.alpha = 0;
  r.tilt = -20;
  Run(*p, 8);
  EXPECT_EQ(r.alpha, 80);
  EXPECT_EQ(r.tilt, 0);
  Run(*p, 2);
  EXPECT_EQ(r.alpha, 20);
  EXPECT_EQ(r.active, 1);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(r.active, 0);
}

TEST_F(BandsAndTubes, CrownOfHeightsJoinsEachPassToTheLastWithAChord) {
  auto p = Shape(74);
  EffectRing& r = p->m_rings[0];
  r.arc = 180;
  r.radius = 10;
  r.tilt = 90;
  for (int i = 0; i < 21; ++i) r.heights[i] = static_cast<float>(i);
  // Ten passes of 11 points, one band: 109 segments.
  EXPECT_EQ(QueuedTriangles(*p), 218);
  // Segment 10 opens the second pass: from the arc's end back to its start,
  // the new point already at height 11.
  const auto chord = Corners(*p, 10, p->m_pos);
  ExpectNear(chord[0], C3dVector(-10, 0, 0));
  ExpectNear(chord[1], C3dVector(10, 0, 0));
  ExpectNear(chord[2], C3dVector(10, -11, 0));
  ExpectNear(chord[3], C3dVector(-10, -10, 0));
  // From the third pass on every point stands at height 20.
  EXPECT_NEAR(Corners(*p, 30, p->m_pos)[2].y, -20, 0.05);
}

TEST_F(BandsAndTubes, TiltedRingsStandUprightOnAFlatRing) {
  auto p = Shape(77);
  EffectRing& r = p->m_rings[0];
  r.arc = 360;
  r.radius = 10;
  r.height = 2;
  r.heights[0] = -4;  // lifted 4
  r.heights[1] = -7;  // spinning backwards
  r.startAngle = 3;
  Run(*p, 1);
  EXPECT_EQ(r.startAngle, -4);  // the drawing brings it into 0..359
  p->Render(m_matrix);
  const auto q = Corners(*p, 0, p->m_pos);
  ExpectNear(q[0], C3dVector(10 * GetCosDeg(356), -4 + 2, 10 * GetSinDeg(356)));
  ExpectNear(q[3], C3dVector(10 * GetCosDeg(356), -4 - 2, 10 * GetSinDeg(356)));
  // 91 launched with a negative age keeps everything until it turns positive.
  auto late = Shape(91);
  EffectRing& l = late->m_rings[0];
  l.frame = -2;
  l.tilt = 10;
  l.radius = 5;
  l.startAngle = 20;
  l.heights[1] = 3;
  Run(*late, 2);
  EXPECT_EQ(l.alpha, 100);
  EXPECT_EQ(l.tilt, 10);
  EXPECT_FLOAT_EQ(l.radius, 5);
  EXPECT_EQ(l.startAngle, 20);
  Run(*late, 1);
  EXPECT_EQ(l.alpha, 102);
  EXPECT_GE(l.tilt, 11);
  EXPECT_LE(l.tilt, 12);
  EXPECT_FLOAT_EQ(l.radius, 5.05f);
  EXPECT_EQ(l.startAngle, 23);
}

TEST_F(BandsAndTubes, RainbowBandsTakeTheirColoursAndStopAtTheTriangleLimit) {
  auto p = Shape(93);
  for (EffectRing& r : p->m_rings) {
    r.active = 1;
    r.alpha = 100;
    r.arc = 360;
    r.radius = 10;
  }
  // Seven bands of 21 quads each, one step past the arc; of four rings only
  // the first and part of the second fit.
  EXPECT_EQ(QueuedTriangles(*p), 510);
  p->m_rings[1].active = p->m_rings[2].active = p->m_rings[3].active = 0;
  EXPECT_EQ(QueuedTriangles(*p), 294);
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x64FF0000u);       // the outer band red
  EXPECT_EQ(p->m_triangles[6 * 42].verts[0].color, 0x64FF00FFu);  // the inner one violet
  EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendOne);
  // Brightens and turns up to step 180, dims and turns to 360, then rests.
  EffectRing& r = p->m_rings[0];
  r.alpha = 0;
  Run(*p, 180);
  EXPECT_EQ(r.alpha, 180);
  EXPECT_EQ(r.startAngle, 180);
  Run(*p, 200);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(r.startAngle, 360);
}

TEST_F(BandsAndTubes, BeamTubeSkinsByMode) {
  struct Case {
    float mode;
    float outerRadius;
    bool inFront;
    uint32_t innerColour;
  };
  const Case cases[] = {{2, 1.25f, false, 0x64FFFFFFu},
                        {3, 2.0f, false, 0x64FF59B6u},
                        {4, 1.25f, true, 0x643737FFu},
                        {7, 1.25f, false, 0x64FFFF37u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto p = Shape(69);
    EffectRing& r = p->m_rings[0];
    r.heights[4] = c.mode;
    r.heights[0] = 3;  // lift
    r.height = 1;
    r.radius = 20;
    r.startAngle = 90;
    r.vectors[0] = C3dVector(0, 0, 100);
    r.frame = 10;  // past the flash-in: the step only fades and aims
    Run(*p, 1);
    ExpectNear(r.vectors[1], C3dVector(0, 0, 120), 1e-3f);
    r.alpha = 100;
    ASSERT_EQ(QueuedTriangles(*p), 20);  // two five-faced skins
    EXPECT_EQ(p->m_triangles[0].verts[0].color, c.innerColour);
    EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendInvSrcAlpha);
    EXPECT_EQ(p->m_triangles[10].destAlphaMode, d3d::kBlendOne);
    EXPECT_EQ(p->m_triangles[0].verts[0].rhw == 1.0f, c.inFront);
    if (!c.inFront) {
      // The first ring point of each skin lies across the beam from its
      // lowered start, at the skin's radius.
      ExpectNear(WorldOf(p->m_triangles[0].verts[0]), C3dVector(-1, -3, 100));
      ExpectNear(WorldOf(p->m_triangles[10].verts[0]), C3dVector(-c.outerRadius, -3, 100));
    }
  }
}

TEST_F(BandsAndTubes, BouncingTrailCollapsesToItsOriginAtFirst) {
  auto p = Shape(70);
  EffectRing& r = p->m_rings[0];
  r.radius = 10;
  r.height = 1;
  r.vectors[0] = C3dVector(0, 0, 100);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[0], 8);
  EXPECT_FLOAT_EQ(r.heights[1], 8);
  EXPECT_FLOAT_EQ(r.heights[2], 0);
  // Twenty segments of three faces; all but the first two lie at the origin,
  // their rings across the direction 180 of a zero-length segment.
  ASSERT_EQ(QueuedTriangles(*p), 120);
  for (int q = 6; q < 60; ++q) {
    for (const C3dVector& c : Corners(*p, q, r.vectors[0])) {
      EXPECT_NEAR(c.x, 0, 0.02);
      EXPECT_NEAR(c.y * c.y + c.z * c.z, 1, 0.05);
    }
  }
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x64FFC80Au);  // yellow, fading along
  EXPECT_EQ(p->m_triangles[6].verts[0].color, 0x5FFFC811u);
  // Bounces: past 180 the phase starts the next bounce.
  r.heights[0] = 176;
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[0], 4);
  EXPECT_EQ(r.grown[0], 1);
  EXPECT_EQ(r.grown[1], 1);
}

TEST_F(BandsAndTubes, LeapTrailDrawsItsSegmentCountWithinTheHistory) {
  struct Case {
    float count;
    int16_t type;
    int triangles;
  };
  // Segments of three faces; type 3 adds a wide glow round each; a negative
  // type draws nothing; a count above the 20 stored segments is held to them.
  const Case cases[] = {{3, 0, 18}, {3, 3, 36}, {3, -1, 0}, {0, 0, 0}, {30, 0, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    SCOPED_TRACE(c.type);
    auto p = Shape(100);
    EffectRing& r = p->m_rings[0];
    r.alpha = 250;
    r.aux = c.type;
    r.radius = 10;
    r.height = 1;
    r.vectors[1] = C3dVector(1, c.count, 0);
    Run(*p, 5);
    EXPECT_EQ(QueuedTriangles(*p), c.triangles);
  }
  // The phase climbs 6 a step to 180 and the origin follows the owner.
  auto p = Shape(100);
  EffectRing& r = p->m_rings[0];
  r.vectors[1] = C3dVector(1, 3, 0);
  m_effect.m_pos = C3dVector(5, 0, 90);
  Run(*p, 40);
  EXPECT_FLOAT_EQ(r.heights[0], 180);
  EXPECT_FLOAT_EQ(r.heights[3], 180);
  EXPECT_EQ(r.alpha, 75);
  ExpectNear(r.vectors[0], C3dVector(5, 0, 90), 1e-6f);
}

TEST_F(BandsAndTubes, ElectricArcIsLaidOutAtOnceAndShakes) {
  auto p = Shape(101);
  EffectRing& r = p->m_rings[0];
  r.alpha = 200;
  r.radius = 10;
  r.height = 0.5f;
  r.vectors[0] = C3dVector(0, 0, 100);
  r.vectors[1] = C3dVector(1, 20, 0);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[0], 180);
  EXPECT_FLOAT_EQ(r.heights[1], 180);
  for (int i = 2; i <= 20; ++i) EXPECT_FLOAT_EQ(r.heights[i], 180 - 9 * (i - 1)) << i;
  // Only segments 1..18 are drawn; two drawings shake differently.
  ASSERT_EQ(QueuedTriangles(*p), 108);
  const C3dVector before = WorldOf(p->m_triangles[0].verts[0]);
  p->Render(m_matrix);
  const C3dVector after = WorldOf(p->m_triangles[0].verts[0]);
  EXPECT_FALSE(before.x == after.x && before.y == after.y && before.z == after.z);
  // A count above the history is held to it.
  r.vectors[1].y = 90;
  EXPECT_EQ(QueuedTriangles(*p), 108);
}

}  // namespace
