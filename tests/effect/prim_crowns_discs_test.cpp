// Petal arc crowns, tilted-disc rays and chains and flat ground shapes: the
// crown's arc walk (closing, gaps, narrow steps), the drift every ring takes
// from ring 0 and the layers by kind; the streak's schemes, the dash row and
// the chain's bending path; the cross-fade, the blade V's colours and the
// band's streaming seam.

#include <gtest/gtest.h>

#include <cmath>

#include "prim_fixture.h"

namespace {

class CrownsDiscs : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Shape(int id) {
    auto p = Make(id);
    p->m_lifetime = 5000;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 100;
    return p;
  }
  std::unique_ptr<CEffectPrim> Crown(int id, int16_t arc) {
    auto p = Shape(id);
    EffectRing& r = p->m_rings[0];
    r.arc = arc;
    r.startAngle = 30;
    r.radius = 4;
    r.frame = 1;
    return p;
  }
  // The strip index a crown segment was cut from (strips are 1/21 wide).
  static int StripOf(const CEffectPrim& p, int k) {
    return static_cast<int>(std::lround(p.m_triangles[2 * k].verts[0].tu * 21.0f));
  }
};

TEST_F(CrownsDiscs, ArcWalkClosesLeavesGapsAndTakesNarrowSteps) {
  struct Case {
    int16_t arc;
    int segments;
    int lastEnd;  // azimuth of the last segment's inner end
  };
  const Case cases[] = {{360, 20, 30}, {315, 21, 345}, {39, 39, 69}, {20, 20, 50}, {19, 0, 0}, {-40, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arc);
    auto p = Crown(158, c.arc);
    ASSERT_EQ(QueuedTriangles(*p), 2 * c.segments);
    if (c.segments == 0) continue;
    // The inner edge lies 5 below the position at the inner radius.
    const C3dVector end = Corners(*p, c.segments - 1)[1];
    ExpectNear(end, C3dVector(4 * GetCosDeg(c.lastEnd), 5, 4 * GetSinDeg(c.lastEnd)), 1e-3);
    EXPECT_EQ(StripOf(*p, 0), 0);
    EXPECT_EQ(StripOf(*p, c.segments - 1), 19);
    if (c.arc == 39) {
      EXPECT_EQ(StripOf(*p, 18), 18);
      EXPECT_EQ(StripOf(*p, 19), 19);  // the last 20 all cut from strip 19
    }
  }
}

TEST_F(CrownsDiscs, OpeningCrownsFollowRingZerosDriftAndWaitTheirTurn) {
  auto p = Crown(146, 360);
  for (int k = 1; k < 4; ++k) p->m_rings[k] = p->m_rings[0];
  p->m_rings[0].vectors[1] = C3dVector(4, 0, 8);
  p->m_rings[1].vectors[1] = C3dVector(100, 0, 100);  // its own drift is not used
  p->m_rings[2].frame = 0;                            // waiting rings are not drawn
  p->m_rings[3].frame = -8;
  p->m_rings[1].vectors[3].x = 7;  // the ring's own colour scheme
  ASSERT_EQ(QueuedTriangles(*p), 2 * 40);
  const C3dVector inner = Corners(*p, 20)[0];  // ring 1's first segment
  ExpectNear(inner, C3dVector(4 * GetCosDeg(30) - 3, 0, 4 * GetSinDeg(30) - 6), 1e-3);
  EXPECT_EQ(QuadColour(*p, 0), 0x64FFFFFFu);
  EXPECT_EQ(QuadColour(*p, 20), 0x6464FF64u);
}

TEST_F(CrownsDiscs, TurningCrownLayersByKind) {
  struct Case {
    int16_t kind;
    int layers;
    uint32_t second;
    int texture;
  };
  const Case cases[] = {{3, 2, 0xFFFF0000, 7}, {4, 2, 0xC800FF00, 7}, {10, 1, 0xFFFF6464, 2}, {9, 1, 0, 7}};
  std::vector<CTexture*> textures;
  for (int i = 0; i < 10; ++i) textures.push_back(Texture("bubble" + std::to_string(i) + ".tga"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto p = Crown(149, 360);
    p->m_textures = textures;
    p->m_textureCount = 10;
    EffectRing& r = p->m_rings[0];
    r.aux = c.kind;
    r.frame = 7;
    ASSERT_EQ(QueuedTriangles(*p), 40 * c.layers);
    EXPECT_EQ(p->m_triangles[0].texture, textures[static_cast<size_t>(c.texture)]);
    if (c.kind == 9) {  // no colour of its own: only the white layer
      EXPECT_EQ(QuadColour(*p, 0), 0x64FFFFFFu);
      continue;
    }
    EXPECT_EQ(QuadColour(*p, 20 * (c.layers - 1)), c.second);
    if (c.layers == 2) {
      EXPECT_EQ(QuadColour(*p, 0), 0x64FFFFFFu);
    }
  }
}

TEST_F(CrownsDiscs, StreakSchemesAndTheRayInFront) {
  struct Case {
    uint8_t scheme;
    int triangles;
    uint32_t core, glow;
  };
  const Case cases[] = {{0, 4, 0x6400FAFA, 0x64FA0000}, {3, 4, 0x64C8C8FF, 0x640505FF}, {4, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.scheme});
    auto p = Shape(159);
    EffectRing& r = p->m_rings[0];
    r.radius = 5;
    r.grown[2] = c.scheme;
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    if (!c.triangles) continue;
    EXPECT_EQ(QuadColour(*p, 0), c.core);
    EXPECT_EQ(QuadColour(*p, 1), c.glow);
  }
  // 162: a ten-degree triangle from the disc's centre to its rim, in front.
  auto p = Shape(162);
  EffectRing& r = p->m_rings[0];
  r.radius = 8;
  r.heights[0] = -3;
  ASSERT_EQ(QueuedTriangles(*p), 2);
  EXPECT_EQ(QuadColour(*p, 0), 0x640000FFu);
  EXPECT_FLOAT_EQ(p->m_triangles[0].verts[0].sz, 1e-9f);
  EXPECT_NEAR(p->m_triangles[0].verts[2].sy, ScreenY(-3, 0), 1e-4);
}

TEST_F(CrownsDiscs, DashRowStartsPastZeroAndEndsPastAHundred) {
  struct Case {
    float spacing, offset;
    int dashes;
  };
  const Case cases[] = {{10, 0, 5}, {10, 5, 6}, {20, 0, 5}, {120, 0, 0}, {120, 50, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spacing << " " << c.offset);
    auto p = Shape(164);
    EffectRing& r = p->m_rings[0];
    r.height = c.spacing;
    r.radius = c.offset;
    ASSERT_EQ(QueuedTriangles(*p), 2 * c.dashes);
  }
  // The first dash of a row from 0 sits at the spacing along the heading.
  auto p = Shape(164);
  EffectRing& r = p->m_rings[0];
  r.height = 2;
  r.tilt = 90;
  QueuedTriangles(*p);
  const std::array<C3dVector, 4> c = Corners(*p, 0);
  ExpectNear((c[0] + c[1] + c[2] + c[3]) * 0.25f, C3dVector(0, 0, 2), 1e-3);
}

TEST_F(CrownsDiscs, ChainTurnsOnlyOncePastASectionEnd) {
  struct Case {
    float d;
    int heading;
    C3dVector at;
  };
  const Case cases[] = {{20, 0, C3dVector(20, 0, 0)},
                        {20.5f, 5, C3dVector(20 + 0.5f * GetCosDeg(5), 0, 0.5f * GetSinDeg(5))},
                        {3, 0, C3dVector(3, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    auto p = Shape(165);
    EffectRing& r = p->m_rings[0];
    r.height = 2;
    r.radius = c.d;
    r.heights[10] = 200;  // chain 2 beyond the end
    ASSERT_GE(QueuedTriangles(*p), 2);
    const std::array<C3dVector, 4> q = Corners(*p, 0);
    ExpectNear((q[0] + q[1] + q[2] + q[3]) * 0.25f, c.at, 1e-3);
    ExpectNear(q[1] - c.at, C3dVector(2 * GetCosDeg(c.heading - 15), 0, 2 * GetSinDeg(c.heading - 15)), 1e-3);
    EXPECT_EQ(QuadColour(*p, 0), 0x644141FFu);
  }
}

TEST_F(CrownsDiscs, SquareCrossFadesBetweenItsTwoPictures) {
  struct Case {
    int age;
    uint32_t first, second;
  };
  const Case cases[] = {{0, 0, 255}, {127, 254, 1}, {128, 255, 0}, {129, 253, 2}, {256, 0, 255}, {-1, 1, 254}};
  CTexture* a = Texture("a.tga");
  CTexture* b = Texture("b.tga");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    auto p = Shape(148);
    p->m_textures = {a, b};
    EffectRing& r = p->m_rings[0];
    r.frame = c.age;
    r.radius = 10;
    ASSERT_EQ(QueuedTriangles(*p), 4);
    EXPECT_EQ(QuadColour(*p, 0), c.first << 24 | 0xFFFFFFu);
    EXPECT_EQ(QuadColour(*p, 1), c.second << 24 | 0xFFFFFFu);
    EXPECT_EQ(p->m_triangles[0].texture, a);
    EXPECT_EQ(p->m_triangles[2].texture, b);
  }
}

TEST_F(CrownsDiscs, BladeColoursBySchemeAndFadeOut) {
  struct Case {
    uint8_t scheme;
    uint32_t glow, body;
  };
  const Case cases[] = {{0, 0x19FFFFFF, 0x641919FF}, {1, 0x19FF59B6, 0x64FF1919}, {2, 0x19FFFFFF, 0x64FFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.scheme});
    auto p = Shape(154);
    EffectRing& r = p->m_rings[0];
    r.grown[0] = c.scheme;
    r.heights[0] = 50;
    r.height = 3;
    ASSERT_EQ(QueuedTriangles(*p), 8);
    EXPECT_EQ(QuadColour(*p, 0), c.glow);
    EXPECT_EQ(QuadColour(*p, 1), c.body);
    EXPECT_FLOAT_EQ(p->m_triangles[0].verts[0].sz, 1e-9f);
  }
}

TEST_F(CrownsDiscs, BandSeamStreamsAcrossAndColourByTheDarkFlag) {
  struct Case {
    float dark;
    uint32_t colour;
  };
  for (const Case c : {Case{1.0f, 0x641E1EFF}, Case{0.999f, 0x649B9BFF}}) {
    SCOPED_TRACE(c.dark);
    auto p = Shape(166);
    EffectRing& r = p->m_rings[0];
    r.radius = 5;
    r.heights[3] = c.dark;
    ASSERT_EQ(QueuedTriangles(*p), 12);
    EXPECT_EQ(QuadColour(*p, 0), c.colour);
    // Phase 0: quad A spans the whole first section (u 0..1), quad B has no width.
    EXPECT_EQ(p->m_triangles[0].verts[0].tu, 0.0f);
    EXPECT_EQ(p->m_triangles[0].verts[1].tu, 1.0f);
    const std::array<C3dVector, 4> b = Corners(*p, 1);
    ExpectNear(b[0], b[1]);
    ExpectNear(b[0], C3dVector(5, 0, 24));
  }
  auto p = Shape(166);
  EffectRing& r = p->m_rings[0];
  r.radius = 5;
  r.heights[9] = 0.25f;
  QueuedTriangles(*p);
  // The seam at 12 - 24 p = 6 across the band: 18 from the band's side line.
  ExpectNear(Corners(*p, 0)[1], C3dVector(5, 0, 18));
  EXPECT_EQ(p->m_triangles[0].verts[0].tu, 0.25f);
  EXPECT_EQ(p->m_triangles[2].verts[1].tu, 0.25f);
}

}  // namespace
