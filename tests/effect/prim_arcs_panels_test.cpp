// Wavy tubes (102 and the drawing of 135), the facing arcs and dome (104,
// 105, 106) and the squares, boxes and panels (103, 114, 132, 142, 143):
// their steps and what reaches the recording device.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "prim_fixture.h"

namespace {

namespace d3d = plat::d3d;

class ArcsAndPanels : public PrimFixture {
 protected:
  void SetUp() override {
    PrimFixture::SetUp();
    m_effect.m_pos = C3dVector(0, 0, 100);
    m_actor.m_angle = 30;
    m_effect.m_owner = &m_actor;
  }
  std::unique_ptr<CEffectPrim> Shape(int id) {
    auto p = Make(id);
    p->m_lifetime = 100000;
    p->m_size = 0;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 100;
    return p;
  }
  // A tube of twenty points from the owner's position.
  static void Tube(EffectRing& r, float count) {
    r.vectors[0] = C3dVector(0, 0, 100);
    r.vectors[1] = C3dVector(1, count, 0);
    r.radius = 10;
    r.height = 0.5f;
  }

  CRenderObject m_actor;
};

TEST_F(ArcsAndPanels, WavyTubePhasesSegmentsAndDelayedStart) {
  auto p = Shape(102);
  EffectRing& r = p->m_rings[0];
  Tube(r, 20);
  r.alpha = 0;
  r.frame = -3;
  // Waits, still and unseen, while its age is not above 0.
  Run(*p, 3);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_FLOAT_EQ(r.radius, 10);
  EXPECT_EQ(QueuedTriangles(*p), 0);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.radius, 10.6f);
  EXPECT_GE(r.alpha, 15);
  EXPECT_LE(r.alpha, 20);
  // The first step lays the phases 18 apart, the first two equal and one
  // 36-degree step where the pass reaching 360 moved nothing.
  EXPECT_FLOAT_EQ(r.heights[0], 18);
  EXPECT_FLOAT_EQ(r.heights[1], 18);
  EXPECT_FLOAT_EQ(r.heights[2], 342);
  EXPECT_FLOAT_EQ(r.heights[3], 324);
  EXPECT_FLOAT_EQ(r.heights[20], 18);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[0], 26);
  EXPECT_FLOAT_EQ(r.heights[2], 350);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[2], 358);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[2], 6);
  // Segments 1..18 of three faces, brightest at 9 and 10.
  r.alpha = 200;
  ASSERT_EQ(QueuedTriangles(*p), 108);
  EXPECT_EQ(p->m_triangles[0].verts[0].color >> 24, 80u);
  EXPECT_EQ(p->m_triangles[6 * 8].verts[0].color >> 24, 200u);
  EXPECT_EQ(p->m_triangles[6 * 9].verts[0].color >> 24, 200u);
  EXPECT_EQ(p->m_triangles[0].verts[0].color & 0xFF, 255u);
  EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendOne);
  // One segment is never drawn, and a count above the history is held to it.
  r.vectors[1].y = 1;
  EXPECT_EQ(QueuedTriangles(*p), 0);
  r.vectors[1].y = 400;
  EXPECT_EQ(QueuedTriangles(*p), 108);
}

TEST_F(ArcsAndPanels, StrandsHangMembranesFromTheArch) {
  auto p = Shape(135);
  for (int k = 0; k < 2; ++k) {
    EffectRing& r = p->m_rings[k];
    r.active = 1;
    r.alpha = 200;
    r.frame = 1;
    Tube(r, 20);
    for (int i = 0; i <= 20; ++i) r.heights[i] = static_cast<float>(180 - 9 * i);
  }
  p->m_rings[1].tilt = 90;
  // The arch: 18 segments of three faces, red fading to pink; the strand:
  // one membrane a segment at a third of its alpha, ending on the arch.
  ASSERT_EQ(QueuedTriangles(*p), 108 + 36);
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0xC3FF0303u);
  EXPECT_EQ(p->m_triangles[108].verts[0].color, 0x42FF0000u);
  const C3dVector none;
  const auto arch = Corners(*p, 2, none);
  const auto membrane = Corners(*p, 54, none);
  ExpectNear(membrane[3], arch[0], 1e-2f);
  ExpectNear(membrane[2], arch[1], 1e-2f);
  // Without the arch the membranes end at the origin of the world.
  p->m_rings[0].active = 0;
  ASSERT_EQ(QueuedTriangles(*p), 36);
  ExpectNear(Corners(*p, 0, none)[3], none, 1e-2f);
  // The random violet colouring of the arch.
  p->m_rings[0].active = 1;
  p->m_rings[0].arc = 3;
  p->Render(m_matrix);
  const uint32_t colour = p->m_triangles[0].verts[0].color;
  EXPECT_EQ((colour >> 16) & 0xFF, 255u);
  EXPECT_LE((colour >> 8) & 0xFF, 50u);
  EXPECT_GE(colour & 0xFF, 100u);
  EXPECT_LE(colour & 0xFF, 125u);
}

TEST_F(ArcsAndPanels, DomeFollowsTheFacingAndClosesAtItsStart) {
  struct Case {
    int16_t span;
    int triangles;
  };
  // Ten bands of ten quads: a whole sphere, half of it in finer steps, and
  // nothing for a negative span or one too short for a step.
  for (const Case& c : {Case{360, 200}, Case{180, 200}, Case{-90, 0}, Case{9, 0}}) {
    SCOPED_TRACE(c.span);
    auto p = Shape(104);
    p->m_rings[0].arc = c.span;
    p->m_rings[0].radius = 6;
    EXPECT_EQ(QueuedTriangles(*p), c.triangles);
  }
  auto p = Shape(104);
  EffectRing& r = p->m_rings[0];
  r.arc = 360;
  r.radius = 6;
  r.height = 4;
  r.alpha = 0;
  Run(*p, 1);
  EXPECT_EQ(r.startAngle, 210);  // behind the facing of 30
  EXPECT_NEAR(r.vectors[1].x, 5 * GetCosDeg(300), 1e-5);
  EXPECT_NEAR(r.vectors[1].z, 5 * GetSinDeg(300), 1e-5);
  EXPECT_EQ(r.alpha, 5);
  m_actor.m_angle = 200;
  Run(*p, 1);
  EXPECT_EQ(r.startAngle, 20);
  ASSERT_EQ(QueuedTriangles(*p), 200);
  const auto first = Corners(*p, 0, p->m_pos);
  const auto last = Corners(*p, 9, p->m_pos);
  ExpectNear(first[0], C3dVector(r.vectors[1].x, 6 - 4, r.vectors[1].z));
  ExpectNear(last[2], first[3]);
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x0AFAFAFFu);
  EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendInvSrcAlpha);
  // Up to 120 in its first 50 steps.
  Run(*p, 100);
  EXPECT_EQ(r.alpha, 120);
}

TEST_F(ArcsAndPanels, SwingArcsRollAndTheFanStartsOver) {
  auto arcs = Shape(105);
  for (EffectRing& r : arcs->m_rings) {
    r.active = 1;
    r.alpha = 0;
    r.arc = 360;
    r.radius = 5;
    r.tilt = 10;
  }
  Run(*arcs, 3);
  EXPECT_EQ(arcs->m_rings[0].tilt, 13);
  EXPECT_EQ(arcs->m_rings[1].tilt, 13);
  EXPECT_EQ(arcs->m_rings[2].tilt, 10);
  EXPECT_EQ(arcs->m_rings[3].startAngle, 210);
  EXPECT_EQ(arcs->m_rings[0].alpha, 15);
  // 21 points, 20 strip segments each.
  EXPECT_EQ(QueuedTriangles(*arcs), 160);
  arcs->m_rings[2].arc = 19;
  EXPECT_EQ(QueuedTriangles(*arcs), 120);

  auto fan = Shape(106);
  EffectRing& r = fan->m_rings[0];
  r.alpha = 0;
  r.arc = 360;
  r.radius = 5;
  r.height = 3;
  r.heights[1] = 85;
  Run(*fan, 5);
  EXPECT_FLOAT_EQ(r.heights[1], 90);
  EXPECT_EQ(r.alpha, 50);
  Run(*fan, 1);
  EXPECT_FLOAT_EQ(r.heights[1], 0);
  EXPECT_EQ(r.alpha, 10);
  // Every segment twice.
  EXPECT_EQ(QueuedTriangles(*fan), 80);
  // It closes between steps 30 and 45.
  Run(*fan, 34);
  EXPECT_EQ(r.alpha, 20);
  Run(*fan, 5);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(QueuedTriangles(*fan), 0);
}

TEST_F(ArcsAndPanels, LayeredSquaresBySchemeAndCount) {
  struct Case {
    int8_t layers;
    uint8_t scheme;
    int triangles;
    uint32_t firstColour;
  };
  const Case cases[] = {{3, 0, 6, 0x643232FFu}, {3, 8, 6, 0x0AE1E1FFu}, {3, 11, 12, 0x21FFFFFFu},
                        {0, 0, 0, 0},           {-2, 0, 0, 0},          {3, 9, 0, 0},
                        {3, 12, 0, 0},          {3, 200, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layers));
    SCOPED_TRACE(static_cast<int>(c.scheme));
    auto p = Shape(103);
    EffectRing& r = p->m_rings[0];
    r.grown[0] = static_cast<uint8_t>(c.layers);
    r.grown[4] = c.scheme;
    r.height = 10;
    r.radius = 1;
    r.heights[0] = 2;
    r.heights[1] = -3;
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    if (c.triangles) {
      EXPECT_EQ(p->m_triangles[0].verts[0].color, c.firstColour);
    }
  }
  // Each layer higher by the step, narrower and turned by 45 degrees.
  auto p = Shape(103);
  EffectRing& r = p->m_rings[0];
  r.grown[0] = 2;
  r.height = 10;
  r.radius = 1;
  r.heights[0] = 2;
  r.heights[1] = -3;
  ASSERT_EQ(QueuedTriangles(*p), 4);
  ExpectNear(Corners(*p, 0, p->m_pos)[0], C3dVector(10, -3, 0));
  ExpectNear(Corners(*p, 0, p->m_pos)[2], C3dVector(-10, -2, 0));
  ExpectNear(Corners(*p, 1, p->m_pos)[0], C3dVector(8 * GetCosDeg(45), -6, 8 * GetSinDeg(45)));
  // Brightens to step 40, fades after 60 (120 in fade mode 1, never in 10).
  for (const auto& [mode, alpha] : {std::pair{0, 120}, std::pair{1, 140}, std::pair{10, 140}}) {
    auto q = Shape(103);
    q->m_rings[0].alpha = 100;
    q->m_rings[0].grown[5] = static_cast<uint8_t>(mode);
    Run(*q, 80);
    EXPECT_EQ(q->m_rings[0].alpha, alpha) << mode;
  }
}

TEST_F(ArcsAndPanels, BoxTurnsWithoutItsFirstRingAndDrawsActiveRings) {
  auto p = Shape(114);
  EffectRing& first = p->m_rings[0];
  first.active = 0;
  first.alpha = 0;
  first.tilt = 359;
  EffectRing& r = p->m_rings[1];
  r.active = 1;
  r.alpha = 100;
  r.radius = 4;
  r.heights[0] = -2;
  r.grown[0] = 60;
  Run(*p, 2);
  EXPECT_EQ(first.tilt, 1);
  EXPECT_EQ(first.startAngle, 2);
  EXPECT_EQ(first.alpha, 4);
  // Six faces of the one active ring: floor, four walls, lid.
  ASSERT_EQ(QueuedTriangles(*p), 12);
  const uint8_t blues[] = {250, 220, 190, 130, 160, 250};
  for (int f = 0; f < 6; ++f) EXPECT_EQ(p->m_triangles[2 * f].verts[0].color, 0x643C3C00u | blues[f]) << f;
  // Pulse 90: the full size; corners written into the ring's points.
  r.tilt = 90;
  p->Render(m_matrix);
  ExpectNear(r.vectors[2], C3dVector(4, -2, 0), 1e-4f);
  ExpectNear(Corners(*p, 5, p->m_pos)[0], C3dVector(4, -6, 0));
}

TEST_F(ArcsAndPanels, StandingSquareStartsOverOrEndsByFamily) {
  struct Case {
    float family;
    int frame;
    int16_t alpha;
    uint8_t active;
  };
  const Case cases[] = {{0, 1000, 200, 1}, {1, 1000, 200, 1}, {3, 100, 100, 1}, {3, 300, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    SCOPED_TRACE(c.frame);
    auto p = Shape(132);
    EffectRing& r = p->m_rings[0];
    r.heights[5] = c.family;
    r.frame = c.frame;
    r.height = 21;
    r.alpha = 2;
    Run(*p, 1);
    EXPECT_EQ(r.alpha, c.alpha);
    EXPECT_EQ(r.active, c.active);
    if (c.active) {
      EXPECT_FLOAT_EQ(r.height, 10);
    }
  }
  struct Look {
    float family, level;
    uint32_t colour;
    bool inFront;
  };
  const Look looks[] = {{2, 0, 0x6469FF69u, true},
                        {8, 3, 0x64FFFFFFu, true},
                        {8, 2, 0x64373737u, true},
                        {0, 1, 0x640505FFu, false},
                        {0, 7, 0x646969FFu, false}};
  for (const Look& l : looks) {
    SCOPED_TRACE(l.family);
    SCOPED_TRACE(l.level);
    auto p = Shape(132);
    EffectRing& r = p->m_rings[0];
    r.frame = 1;
    r.heights[5] = l.family;
    r.heights[3] = l.level;
    r.heights[2] = 6;
    r.heights[4] = 1;
    ASSERT_EQ(QueuedTriangles(*p), 2);
    EXPECT_EQ(p->m_triangles[0].verts[0].color, l.colour);
    EXPECT_EQ(p->m_triangles[0].verts[0].rhw == 1.0f, l.inFront);
    if (!l.inFront) {
      ExpectNear(Corners(*p, 0, p->m_pos)[0], C3dVector(3, 2, 0));
      ExpectNear(Corners(*p, 0, p->m_pos)[2], C3dVector(-3, -4, 0));
    }
  }
}

TEST_F(ArcsAndPanels, BoothPanelsAndAnimatedSquareTextures) {
  auto booth = Shape(142);
  for (int i = 0; i < 120; ++i) booth->m_textures.push_back(Texture("booth" + std::to_string(i) + ".tga"));
  booth->m_textures.erase(booth->m_textures.begin());
  ASSERT_NE(booth->m_textures[0], booth->m_textures[1]);
  EffectRing& b = booth->m_rings[0];
  b.radius = 10;
  b.frame = 30;
  Run(*booth, 1);
  ASSERT_EQ(QueuedTriangles(*booth), 8);
  const int textures[] = {88, 1, 31, 64};  // roof, lower and upper wall, front
  for (int q = 0; q < 4; ++q)
    EXPECT_EQ(booth->m_triangles[2 * q].texture, booth->m_textures[static_cast<size_t>(textures[q])]) << q;
  ExpectNear(Corners(*booth, 0, booth->m_pos)[2], C3dVector(-5, -20, 10));
  ExpectNear(Corners(*booth, 3, booth->m_pos)[0], C3dVector(4.7f, 0, -1));
  b.active = 2;
  EXPECT_EQ(QueuedTriangles(*booth), 0);

  struct Case {
    float flag;
    int16_t angle;
    uint32_t dest;
  };
  // Blended and still at 1.0; turning and additive at 0; still and additive otherwise.
  for (const Case& c : {Case{1, 0, d3d::kBlendInvSrcAlpha}, Case{0, 24, d3d::kBlendOne}, Case{2, 0, d3d::kBlendOne}}) {
    SCOPED_TRACE(c.flag);
    auto p = Shape(143);
    p->m_textures = {Texture("s0.tga"), Texture("s1.tga"), Texture("s2.tga")};
    p->m_textureCount = 3;
    EffectRing& r = p->m_rings[0];
    r.heights[2] = c.flag;
    r.radius = 4;
    Run(*p, 4);
    EXPECT_EQ(r.startAngle, c.angle);
    ASSERT_EQ(QueuedTriangles(*p), 2);
    EXPECT_EQ(p->m_triangles[0].destAlphaMode, c.dest);
    EXPECT_EQ(p->m_triangles[0].texture, p->m_textures[1]);
  }
}

}  // namespace
