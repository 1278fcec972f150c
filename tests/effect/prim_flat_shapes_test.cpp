// Flat quads in the world (75, 78, 86, 92, 98), rays and spikes (81, 89), the
// scrolling column (79) and the square fence (90): their ramps, falls, walls
// and clips, and the quads that reach the recording device.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "prim_fixture.h"

namespace {

namespace d3d = plat::d3d;

class FlatShapes : public PrimFixture {
 protected:
  void SetUp() override {
    PrimFixture::SetUp();
    m_effect.m_pos = C3dVector(0, 0, 100);
  }
  std::unique_ptr<CEffectPrim> Shape(int id) {
    auto p = Make(id);
    p->m_lifetime = 100000;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 100;
    return p;
  }
};

TEST_F(FlatShapes, StreaksFadeOnceBeyondTenEvenWhileBrightening) {
  struct Case {
    float inner;
    int16_t alpha;
    int firstFadeStep;
    int alphaAfterTwo;
  };
  // From 0 the streak passes 10 at step 11; from 12 it fades from step 1 while
  // still brightening (net +3), also when launched dark.
  const Case cases[] = {{0, 10, 11, 20}, {12, 10, 1, 16}, {12, 0, 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inner);
    auto p = Shape(75);
    EffectRing& r = p->m_rings[0];
    r.heights[0] = c.inner;
    r.alpha = c.alpha;
    Run(*p, 2);
    EXPECT_EQ(r.alpha, c.alphaAfterTwo);
    EXPECT_EQ(r.active, 1);
    int step = 2;
    int before = r.alpha;
    // Past the brightening (7 steps) the alpha only falls once fading.
    while (step < 20) {
      Run(*p, 1);
      ++step;
      if (step > 7 && r.alpha < before) break;
      before = r.alpha;
    }
    EXPECT_EQ(step, std::max(c.firstFadeStep, 8));
  }
  // Three quads at a - 1, a, a + 1; the sides lower and at a third of the alpha.
  auto p = Shape(75);
  EffectRing& r = p->m_rings[0];
  r.heights[0] = 10;
  r.radius = 5;
  r.height = 4;
  r.startAngle = 0;
  r.alpha = 90;
  ASSERT_EQ(QueuedTriangles(*p), 6);
  const auto middle = Corners(*p, 1);
  ExpectNear(middle[0], C3dVector(10, 0, 0));
  ExpectNear(middle[2], C3dVector(15, -4, 0));
  ExpectNear(middle[3], C3dVector(10, -0.8f, 0));
  EXPECT_NEAR(Corners(*p, 0)[2].y, -1.6f, 0.02);
  EXPECT_EQ(p->m_triangles[0].verts[0].color >> 24, 30u);
  EXPECT_EQ(p->m_triangles[2].verts[0].color >> 24, 90u);
  EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendOne);
}

TEST_F(FlatShapes, TumblingSquaresLandNearTheirLevelAndFallThreeTimes) {
  struct Case {
    float startY;
    bool lands;
  };
  // Without a fall speed a square lands only when it starts within 10 of the
  // level: it then fades by 10 a step while gaining 5.
  for (const Case& c : {Case{-5, true}, Case{-50, false}}) {
    SCOPED_TRACE(c.startY);
    auto p = Shape(78);
    EffectRing& r = p->m_rings[0];
    r.alpha = 20;
    r.vectors[0] = C3dVector(0, c.startY, 0);
    Run(*p, 1);
    EXPECT_EQ(r.alpha, c.lands ? 15 : 25);
    Run(*p, 3);
    EXPECT_EQ(r.arc, c.lands ? 1 : 0);
  }
  // With a speed each fall respawns above until the third one.
  auto p = Shape(78);
  EffectRing& r = p->m_rings[0];
  r.radius = 10;
  r.vectors[0] = C3dVector(0, -30, 0);
  int respawns = 0;
  for (int i = 0; i < 400; ++i) {
    Run(*p, 1);
    if (r.frame == 0) {
      ++respawns;
      EXPECT_LE(r.vectors[0].y, -110);
      EXPECT_GE(r.vectors[0].y, -159);
      EXPECT_LE(std::abs(r.vectors[0].x), 50);
    }
  }
  EXPECT_EQ(respawns, 2);
  EXPECT_EQ(r.arc, 3);
  // The square turns about the x axis as it tumbles.
  r.startAngle = 0;
  r.tilt = 90;
  r.height = 2;
  r.vectors[0] = C3dVector();
  r.heights[0] = 300;  // low byte 44
  ASSERT_EQ(QueuedTriangles(*p), 2);
  ExpectNear(Corners(*p, 0)[1], C3dVector(0, 0, 2));
  EXPECT_EQ((p->m_triangles[0].verts[0].color >> 16) & 0xFF, 44u);
}

TEST_F(FlatShapes, SlidingSquaresAimTurnAndFade) {
  // 86 aims at the target the launcher left in m_offset, turned at most 5
  // degrees for type 1.
  for (int i = 0; i < 10; ++i) {
    auto p = Shape(86);
    EffectRing& r = p->m_rings[0];
    r.grown[1] = 1;
    r.heights[1] = 1;
    p->m_offset = p->m_pos + C3dVector(0, 0, 50);
    Run(*p, 1);
    EXPECT_GE(r.startAngle, 85);
    EXPECT_LE(r.startAngle, 95);
    EXPECT_NEAR(r.vectors[0].z, GetSinDeg(r.startAngle), 1e-5);
  }
  // 92 keeps its heading; it brightens to step 10, then fades and switches off.
  auto p = Shape(92);
  EffectRing& r = p->m_rings[0];
  r.alpha = 0;
  r.startAngle = 0;
  r.heights[1] = 1;
  r.radius = 4;
  Run(*p, 10);
  EXPECT_EQ(r.alpha, 90);
  EXPECT_NEAR(r.heights[1], std::pow(1.02f, 9), 1e-4);
  EXPECT_NEAR(r.vectors[0].z, 0, 1e-4);
  ASSERT_EQ(QueuedTriangles(*p), 2);
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x5AC8C8FFu);
  EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendInvSrcAlpha);
  ExpectNear(WorldOf(p->m_triangles[0].verts[0]), r.vectors[0] + C3dVector(4 * GetCosDeg(45), 0, 4 * GetSinDeg(45)));
  Run(*p, 18);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(r.active, 1);
  Run(*p, 1);
  EXPECT_EQ(r.active, 0);
  // Type 1 shows its four frames in turn, six steps each.
  auto frames = Shape(92);
  frames->m_textures = {Texture("a.tga"), Texture("b.tga"), Texture("c.tga"), Texture("d.tga")};
  ASSERT_NE(frames->m_textures[0], frames->m_textures[1]);
  frames->m_rings[0].grown[1] = 1;
  for (int frame : {0, 6, 12, 18, 24}) {
    frames->m_rings[0].frame = frame;
    frames->Render(m_matrix);
    EXPECT_EQ(frames->m_triangles[0].texture, frames->m_textures[static_cast<size_t>(frame / 6 % 4)]) << frame;
  }
}

TEST_F(FlatShapes, StandingDiamondGrowsFlashesAndFadesByItsFirstRing) {
  auto p = Shape(98);
  EffectRing& r = p->m_rings[0];
  r.alpha = 0;
  r.radius = 2;
  r.tilt = 0;
  r.vectors[0] = C3dVector(0, 0, 100);
  EffectRing& other = p->m_rings[1];
  other.active = 1;
  other.alpha = 40;
  other.radius = 1;
  other.vectors[0] = C3dVector(5, 0, 100);
  Run(*p, 5);
  EXPECT_EQ(r.alpha, 250);
  Run(*p, 84);
  EXPECT_EQ(r.alpha, 0);  // held there
  EXPECT_NEAR(r.radius, 6.9f, 1e-3);
  EXPECT_EQ(other.frame, 0);  // the step looks at ring 0 only
  r.alpha = 100;
  ASSERT_EQ(QueuedTriangles(*p), 4);
  // Bottom, side, top, other side in the plane of the heading.
  const auto c = Corners(*p, 0);
  ExpectNear(c[0], C3dVector(0, 6.9f, 0));
  ExpectNear(c[1], C3dVector(-6.9f, 0, 0));
  ExpectNear(c[2], C3dVector(0, -6.9f, 0));
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x643C3CFFu);
}

TEST_F(FlatShapes, SpikePointsAlongItsAnglesWithAPulsingLength) {
  struct Case {
    int16_t pulse, elevation;
    C3dVector tip;
  };
  // Length s + s sin p: 0 at p = 270; e = 90 points down (positive y), 270 up.
  const Case cases[] = {{270, 0, {0, 0, 0}}, {0, 90, {0, 4, 0}}, {0, 270, {0, -4, 0}}, {90, 0, {8, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pulse);
    SCOPED_TRACE(c.elevation);
    auto p = Shape(81);
    EffectRing& r = p->m_rings[0];
    r.radius = 4;
    r.arc = c.pulse;
    r.tilt = c.elevation;
    r.heights[0] = 255;
    ASSERT_EQ(QueuedTriangles(*p), 4);
    const auto q = Corners(*p, 0);
    ExpectNear(q[0], C3dVector(0.5f, 0, 0));
    ExpectNear(q[1], c.tip);
    ExpectNear(q[3], C3dVector(-0.5f, 0, 0));
    ExpectNear(Corners(*p, 1)[0], C3dVector(0, 0, 0.5f));
  }
  // The size grows 2 % a step up to 10; the pulse wraps, either way.
  auto p = Shape(81);
  EffectRing& r = p->m_rings[0];
  r.radius = 9.9f;
  r.arc = 5;
  r.height = -10;
  Run(*p, 1);
  EXPECT_NEAR(r.radius, 10.098f, 1e-3);
  EXPECT_EQ(r.arc, 355);
  Run(*p, 1);
  EXPECT_NEAR(r.radius, 10.098f, 1e-3);
}

TEST_F(FlatShapes, BladeRampsAndLayersByMode) {
  struct Case {
    float mode;
    int alphaAt10, alphaAt12, alphaAt13;
    float lengthAt10;
    uint32_t haloDest;
  };
  const Case cases[] = {{2, 100, 97, 94, 31, d3d::kBlendOne},
                        {3, 60, 59, 58, 31, d3d::kBlendInvSrcAlpha},
                        {7, 200, 200, 185, 4.0456f, d3d::kBlendOne}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto p = Shape(89);
    EffectRing& r = p->m_rings[0];
    r.alpha = 0;
    r.radius = 1;
    r.heights[4] = c.mode;
    Run(*p, 10);
    EXPECT_EQ(r.alpha, c.alphaAt10);
    EXPECT_NEAR(r.radius, c.lengthAt10, 1e-3);
    Run(*p, 2);
    EXPECT_EQ(r.alpha, c.alphaAt12);
    Run(*p, 1);
    EXPECT_EQ(r.alpha, c.alphaAt13);
    ASSERT_EQ(QueuedTriangles(*p), 4);
    EXPECT_EQ(p->m_triangles[2].destAlphaMode, c.haloDest);
  }
  // The core fans 2 degrees either side of the direction, the halo 5; both
  // end at the root.
  auto p = Shape(89);
  EffectRing& r = p->m_rings[0];
  r.radius = 10;
  r.tilt = 0;
  r.heights[0] = -3;
  ASSERT_EQ(QueuedTriangles(*p), 4);
  const auto core = Corners(*p, 0), halo = Corners(*p, 1);
  ExpectNear(core[0], C3dVector(10 * GetCosDeg(358), -3, 10 * GetSinDeg(358)));
  ExpectNear(core[2], C3dVector(0, -3, 0));
  ExpectNear(halo[1], C3dVector(10 * GetCosDeg(5), -3, 10 * GetSinDeg(5)));
}

TEST_F(FlatShapes, ScrollingColumnClipsItsEndsAndKeepsItsHeight) {
  struct Case {
    float period;
    uint8_t type;
    int triangles;
    float top, bottom;  // the edges of the lowest quad
  };
  // Period 1 is one whole quad, period 0 collapses it into a line at its upper
  // edge; the reversed types do the opposite.
  const Case cases[] = {{1, 0, 2, -40, 0}, {0, 0, 2, 0, 0}, {1, 1, 2, 0, 0}, {0, 10, 2, -40, 0}, {4, 0, 10, -40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    SCOPED_TRACE(c.type);
    auto p = Shape(79);
    EffectRing& r = p->m_rings[0];
    r.height = c.period;
    r.grown[1] = c.type;
    r.radius = 10;
    for (int i = 0; i < 6; ++i) r.heights[i] = 40.0f * static_cast<float>(i);
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    const auto q = Corners(*p, 0);
    EXPECT_NEAR(q[3].y, c.bottom, 0.05);
    EXPECT_NEAR(q[0].y, c.top, 0.05);
  }
  // While the pattern slides the column still spans 0 to -160.
  auto p = Shape(79);
  EffectRing& r = p->m_rings[0];
  r.height = 4;
  r.radius = 10;
  for (int i = 0; i < 6; ++i) r.heights[i] = 40.0f * static_cast<float>(i);
  Run(*p, 5);  // scroll 10 of 40
  ASSERT_EQ(QueuedTriangles(*p), 10);
  EXPECT_NEAR(Corners(*p, 0)[3].y, 0, 0.05);
  EXPECT_NEAR(Corners(*p, 0)[0].y, -30, 0.05);
  EXPECT_NEAR(Corners(*p, 4)[0].y, -160, 0.05);
  EXPECT_NEAR(p->m_triangles[0].verts[2].tv, 0.25f, 1e-5);
  // Height divisors of 10 or less leave the levels alone; 20 halves them.
  for (int divisor : {10, -20, 20}) {
    SCOPED_TRACE(divisor);
    r.grown[2] = static_cast<uint8_t>(static_cast<int8_t>(divisor));
    p->Render(m_matrix);
    EXPECT_NEAR(Corners(*p, 4)[0].y, divisor > 10 ? -80 : -160, 0.05);
  }
  // A column that only ages is not drawn.
  r.active = 2;
  Run(*p, 1);
  EXPECT_EQ(r.frame, 6);
  EXPECT_EQ(QueuedTriangles(*p), 0);
}

class Fence : public FlatShapes {
 protected:
  std::unique_ptr<CEffectPrim> Make90(float mode, int16_t end) {
    auto p = Shape(90);
    EffectRing& r = p->m_rings[0];
    r.height = 10;
    r.heights[0] = 5;
    r.heights[1] = 5;
    r.heights[4] = mode;
    r.aux = end;
    return p;
  }
};

TEST_F(Fence, WallsRiseStandAndSinkByTheModesClock) {
  auto p = Make90(0, 2450);
  EffectRing& r = p->m_rings[0];
  Run(*p, 45);
  EXPECT_NEAR(r.heights[2], 10 * GetSinDeg(45), 1e-4);
  Run(*p, 2405);
  EXPECT_FLOAT_EQ(r.heights[2], 10);
  Run(*p, 1);  // step 2451: on the fixed clock at once
  EXPECT_NEAR(r.heights[2], 10 * GetSinDeg(54), 1e-4);
  Run(*p, 54);
  EXPECT_NEAR(r.heights[2], 0, 1e-6);
  // Four walls, raised by the current height, pale green below mode 10.
  r.frame = 100;
  r.aux = 3000;
  Run(*p, 1);
  ASSERT_EQ(QueuedTriangles(*p), 8);
  const auto first = Corners(*p, 0);
  ExpectNear(first[0], C3dVector(5, -1, 5));
  ExpectNear(first[1], C3dVector(5, -1, -5));
  ExpectNear(first[2], C3dVector(5, -11, -5));
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x64C8FAC8u);
  // An end step already in the past sinks at once (modes 10 to 19 over 90 steps).
  auto past = Make90(10, 5);
  past->m_rings[0].frame = 50;
  Run(*past, 1);
  EXPECT_NEAR(past->m_rings[0].heights[2], 10 * GetSinDeg(5 - 51 + 90), 1e-4);
}

TEST_F(Fence, ModeTwentyEndsWhenTheOwnerWalksAwayAfterStep200) {
  auto p = Make90(20, 3000);
  EffectRing& r = p->m_rings[0];
  Run(*p, 150);
  m_effect.m_pos.x += 1;  // too early: no end
  Run(*p, 1);
  EXPECT_EQ(r.aux, 3000);
  Run(*p, 59);  // step 210, standing still
  EXPECT_EQ(r.aux, 3000);
  m_effect.m_pos.z += 1;
  Run(*p, 1);
  EXPECT_EQ(r.aux, 211);
  EXPECT_FLOAT_EQ(r.heights[2], 10);
  Run(*p, 1);
  EXPECT_NEAR(r.heights[2], 10 * GetSinDeg(85), 1e-4);
  Run(*p, 17);
  EXPECT_NEAR(r.heights[2], 0, 1e-6);
  // An end step of 2000 or less is the handler's and stays.
  auto fixed = Make90(20, 1500);
  Run(*fixed, 205);
  m_effect.m_pos.x += 1;
  Run(*fixed, 1);
  EXPECT_EQ(fixed->m_rings[0].aux, 1500);
}

TEST_F(Fence, RunnerCarriesOnlyItsOverflowRoundACorner) {
  struct Case {
    float progress, length;
    int walls;
    C3dVector lastEnd;  // corner 2 of the last wall drawn
  };
  // hx = hz = 5: each edge is 10 long.
  const Case cases[] = {{2, 4, 1, {5, -1, -1}},   {8, 4, 2, {3, -1, -5}},  {0, 25, 2, {-10, -1, -5}},
                        {12, 4, 1, {-1, -1, -5}}, {28, 4, 2, {-3, -1, 5}}, {32, 4, 1, {1, -1, 5}},
                        {38, 4, 2, {5, -1, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    auto p = Make90(0, 3000);
    p->m_rings[0].active = 0;
    EffectRing& r = p->m_rings[2];
    r.active = 1;
    r.alpha = 100;
    r.heights[0] = r.heights[1] = 5;
    r.heights[3] = c.length;
    r.radius = c.progress;
    ASSERT_EQ(QueuedTriangles(*p), 2 * c.walls);
    ExpectNear(Corners(*p, c.walls - 1)[1], c.lastEnd);
  }
  // It goes round at 0.5 a step, a lap every 16 hx steps.
  auto p = Make90(0, 3000);
  EffectRing& r = p->m_rings[2];
  r.active = 1;
  r.heights[0] = 5;
  Run(*p, 80);
  EXPECT_FLOAT_EQ(r.radius, 40);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.radius, 0.5f);
}

}  // namespace
