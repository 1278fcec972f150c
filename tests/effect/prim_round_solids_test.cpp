// Rings, cones, spheres, pyramids and ribbons: their triangle counts by
// angle step (and the steps that must draw nothing), the disc, the closing
// cone, the pyramid's faces and the flights of 9 and 117.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rand.h"
#include "prim_fixture.h"

namespace {

class RoundSolids : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Solid(int id, float step) {
    auto p = Make(id);
    p->m_pos = C3dVector(0, 0, 100);
    p->m_angleStep = step;
    p->m_radius = 5;
    p->m_innerRadius = 2;
    p->m_topRadius = 3;
    p->m_height = 4;
    p->m_size = 2;
    p->InitParts();
    return p;
  }
};

TEST_F(RoundSolids, TrianglesByAngleStep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int id;
    float step;
    int parts;
    int triangles;
  };
  const Case cases[] = {
      {14, 36, 1, 100},  // a sphere of 5 x 10 cells
      {14, 90, 1, 16},
      {12, 36, 1, 20},
      {12, 36, 10, 200},  // a trail of ten rings
      {13, 36, 1, 20},
      {13, 22.5f, 1, 32},
      // Steps that are not positive numbers draw nothing (and never loop).
      {14, 0, 1, 0},
      {14, -36, 1, 0},
      {14, nan, 1, 0},
      {13, 0, 1, 0},
      {12, inf, 1, 0},
      {12, -1, 1, 0},
      // A step too fine for the records stops at them.
      {14, 0.01f, 1, 512},
      {12, 0.5f, 50, 512},
      {18, 36, 1, 0},  // 18 draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.step);
    auto p = Solid(c.id, c.step);
    p->m_partCount = c.parts;
    p->InitParts();
    EXPECT_EQ(QueuedTriangles(*p), c.triangles);
  }
}

TEST_F(RoundSolids, TheRingWidensToItsCapOrBecomesADisc) {
  for (uint32_t flags : {0u, 0x1u}) {
    SCOPED_TRACE(flags);
    auto p = Solid(12, 90);
    p->m_flags = flags;
    p->m_radius = 1;
    p->m_radiusSpeed = 1;
    p->m_innerRadius = 3;
    for (int i = 0; i < 5; ++i) p->OnProcess();  // radius 6
    EXPECT_EQ(p->m_size, flags ? 6.0f : 3.0f);
    p->Render(m_matrix);
    // The first vertex lies on the inner circle: the centre for a disc.
    const C3dVector inner = WorldOf(p->m_triangles[0].verts[0]) - p->m_parts[0].pos;
    EXPECT_NEAR(std::sqrt(inner.x * inner.x + inner.y * inner.y), flags ? 0.0f : 3.0f, 2e-2);
    EXPECT_EQ(p->m_triangles[0].verts[0].tv, 1.0f);
    EXPECT_EQ(p->m_triangles[0].verts[1].tv, 0.0f);
  }
}

TEST_F(RoundSolids, TheConeClosesItsTopByTheLastStep) {
  auto p = Solid(13, 36);
  p->m_flags = 0x1;
  p->m_lifetime = 100;
  p->m_fadeOutFrame = 60;
  p->m_topRadius = 8;
  p->m_heightSpeed = 10;
  p->m_heightMax = 25;
  for (int i = 0; i <= 100; ++i) p->OnProcess();
  // Linearly: 8 / 41 a step from step 61 on, 40 steps.
  EXPECT_NEAR(p->m_topRadius, 8.0f / 41.0f, 1e-4);
  EXPECT_EQ(p->m_height, 25.0f);  // held at its ceiling
}

TEST_F(RoundSolids, SphereTextureWrapsOnceAroundAndPoleToPole) {
  auto p = Solid(14, 36);
  p->Render(m_matrix);
  const RPTriangle& last = p->m_triangles[98];
  EXPECT_NEAR(last.verts[0].tu, 0.9f, 1e-5);
  EXPECT_NEAR(last.verts[0].tv, 0.8f, 1e-5);
  EXPECT_NEAR(p->m_triangles[99].verts[0].tu, 1.0f, 1e-5);
  EXPECT_NEAR(p->m_triangles[99].verts[0].tv, 1.0f, 1e-5);
  // Every corner lies on the sphere.
  for (int i = 0; i < 100; ++i)
    for (const D3DTLVERTEX& v : p->m_triangles[i].verts) EXPECT_NEAR((WorldOf(v) - p->m_pos).Length(), 5.0f, 0.05f);
}

TEST_F(RoundSolids, APyramidOfHeightZeroIsAFlatSquare) {
  auto p = Solid(9, 36);
  p->m_size = 2;
  p->m_height = 0;
  EXPECT_EQ(QueuedTriangles(*p), 4);
  for (int k = 0; k < 4; ++k) {
    const D3DTLVERTEX* v = p->m_triangles[k].verts;
    EXPECT_NEAR(WorldOf(v[1]).z, 100, 1e-2);  // the apex at the centre
    EXPECT_NEAR(v[0].tu, 0.2f * static_cast<float>(k), 1e-6);
    EXPECT_NEAR(v[2].tu, 0.2f * static_cast<float>(k + 1), 1e-6);
  }
  // The flickering glow: alpha 255, blue, additive on the preset list.
  p->m_rings[0].grown[0] = 3;
  p->Render(m_matrix);
  EXPECT_EQ(p->m_triangles[0].verts[0].color >> 24, 255u);
  EXPECT_EQ(p->m_triangles[0].verts[0].color & 0xFF, 255u);
  EXPECT_EQ(p->m_triangles[0].destAlphaMode, plat::d3d::kBlendOne);
}

// The flickering glow draws its red before its green: the same seed gives
// the same colour whichever way the compiler orders a call's arguments.
TEST_F(RoundSolids, TheFlickerDrawsRedBeforeGreen) {
  for (const uint32_t seed : {4711u, 1u, 90210u}) {
    SCOPED_TRACE(seed);
    auto p = Solid(9, 36);
    p->m_rings[0].grown[0] = 3;
    plat::SRand(seed);
    p->Render(m_matrix);
    plat::SRand(seed);
    const uint32_t red = 40 + static_cast<uint32_t>(plat::Rand() % 11);
    const uint32_t green = 40 + static_cast<uint32_t>(plat::Rand() % 11);
    EXPECT_EQ(p->m_argb, 0xFF000000u | red << 16 | green << 8 | 0xFFu);
  }
}

TEST_F(RoundSolids, PyramidFlights) {
  // 9 with flag 0x1 stops at step m_interval.
  auto stop = Make(9);
  stop->m_flags = 0x1;
  stop->m_interval = 20;
  stop->m_speed = 1;
  for (int i = 0; i <= 20; ++i) stop->OnProcess();
  EXPECT_FLOAT_EQ(stop->m_offset.z, 21);
  for (int i = 0; i < 10; ++i) stop->OnProcess();
  EXPECT_FLOAT_EQ(stop->m_offset.z, 21);
  // With flag 0x2 it leaves again 30 steps before its end, unfaded.
  auto again = Make(9);
  again->m_flags = 0x1 | 0x2;
  again->m_interval = 5;
  again->m_speed = 1;
  again->m_alphaSpeed = -10;
  again->m_changeVel.y = 2;
  for (int i = 0; i < 72; ++i) again->OnProcess();
  EXPECT_FLOAT_EQ(again->m_offset.z, 6 + 2);
  EXPECT_EQ(again->m_alpha, 254.0f);
  // 117 alternates the handler's speed with a burst of 1.18 in a six-step rhythm.
  auto pulse = Make(117);
  pulse->m_lifetime = 1000;
  pulse->m_change0 = 0.5f;
  pulse->m_change1 = 0;
  std::vector<float> speeds;
  for (int i = 0; i < 12; ++i) {
    pulse->OnProcess();
    speeds.push_back(pulse->m_speed);
  }
  const float b = 1.18f + 0.01f, b2 = b + 0.01f, b3 = b2 + 0.01f;
  const std::vector<float> want = {0, 0, 0.5f, 0.5f, 0.5f, b, b2, b3, 0.5f, 0.5f, 0.5f, b};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(speeds[i], want[i]) << i;
  while (pulse->m_frame <= 550) pulse->OnProcess();
  EXPECT_FLOAT_EQ(pulse->m_speed, 0.5f);
  for (int i = 0; i < 10; ++i) pulse->OnProcess();
  EXPECT_FLOAT_EQ(pulse->m_speed, 0.5f);
}

TEST_F(RoundSolids, ARibbonWindsOneTurnInTwelveParts) {
  auto p = Make(10);
  p->m_partCount = 12;
  p->m_yawSpeed = 30;
  p->m_radius = 10;
  p->m_size = 4;
  p->m_heightSpeed = -1;
  p->m_alpha = 240;
  p->InitParts();
  for (int i = 0; i < 12; ++i) p->OnProcess();
  // The newest segment ends where the oldest began, twelve rises higher.
  const PrimPart& newest = p->m_parts[0];
  const PrimPart& oldest = p->m_parts[11];
  EXPECT_NEAR(newest.points[1].x, oldest.points[0].x, 1e-4);
  EXPECT_NEAR(newest.points[1].z, oldest.points[0].z, 1e-4);
  EXPECT_FLOAT_EQ(newest.points[1].y, oldest.points[0].y - 12);
  EXPECT_FLOAT_EQ(newest.points[2].y, newest.points[0].y - 4);
  EXPECT_GT(newest.argb >> 24, oldest.argb >> 24);
  EXPECT_EQ(QueuedTriangles(*p), 24);
}

}  // namespace
