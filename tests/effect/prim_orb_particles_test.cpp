// The orbiting orb and the particle sheets: the orb's fade-in, orbit rules
// and squares, and the particles' motion, respawns and alpha by height, on
// the recording device. Random draws are replayed from the seed.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "prim_fixture.h"

namespace {

namespace d3d = plat::d3d;

class OrbParticles : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Orb(int code, int mode = 0) {
    auto p = Make(32);
    p->m_lifetime = 1000;
    p->m_mode = mode;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 100;
    r.radius = 3;
    r.heights[7] = -5;
    r.grown[0] = static_cast<uint8_t>(static_cast<int8_t>(code));
    return p;
  }
  // A sheet with record 0 on; all four particles at height y.
  std::unique_ptr<CEffectPrim> Sheet(int id, int code, float y, float speed = 1) {
    auto p = Make(id);
    p->m_lifetime = 1000;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.radius = 2;
    r.height = speed;
    r.grown[0] = static_cast<uint8_t>(static_cast<int8_t>(code));
    for (C3dVector& v : r.vectors) v = C3dVector(0, y, 0);
    return p;
  }
};

TEST_F(OrbParticles, OrbBrightensOneAStepFor200Steps) {
  auto p = Orb(0);
  EffectRing& r = p->m_rings[0];
  r.alpha = 0;
  EXPECT_EQ(QueuedTriangles(*p), 0);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 1);
  EXPECT_EQ(QueuedTriangles(*p), 4);
  Run(*p, 199);
  EXPECT_EQ(r.alpha, 200);
  Run(*p, 50);
  EXPECT_EQ(r.alpha, 200);
  // An inactive orb neither steps nor draws, and the primitive lives on.
  r.active = 0;
  const int frame = r.frame;
  EXPECT_TRUE(p->OnProcess());
  EXPECT_EQ(r.frame, frame);
  EXPECT_EQ(QueuedTriangles(*p), 0);
}

TEST_F(OrbParticles, OrbitRuleByCodeAndMode) {
  struct Case {
    int code, mode, steps;
    float orbit, size, lift;
  };
  const Case cases[] = {
      {0, 0, 6, 6, 3, -5},            // every step
      {25, 0, 6, 6, 3, -5},           //
      {5, 0, 6, 3, 3, -5},            // even steps
      {-3, 0, 6, 3, 3, -5},           //
      {15, 0, 12, 2, 6, -15},         // every sixth step, size and height pinned
      {15, 1, 12, 30, 3.24f, -6.2f},  // jumps 15, climbs and swells
      {10, 1, 400, 240, 10, -30},     // 6000 degrees on; height and size capped
      {15, 2, 12, 0, 3, -5},          // another mode: nothing moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " mode " << c.mode);
    auto p = Orb(c.code, c.mode);
    Run(*p, c.steps);
    const EffectRing& r = p->m_rings[0];
    EXPECT_FLOAT_EQ(r.heights[6], c.orbit);
    EXPECT_NEAR(r.radius, c.size, 1e-3);
    EXPECT_NEAR(r.heights[7], c.lift, 1e-3);
    EXPECT_GE(r.heights[8], 0);
    EXPECT_LT(r.heights[8], 360);
  }
}

TEST_F(OrbParticles, OrbCirclesAtItsRadiusWithinItsJitter) {
  struct Case {
    int code;
    bool tight;
    float radius, jitter;
  };
  for (const Case& c : {Case{0, false, 7, 1}, Case{5, false, 7, 0.5f}, Case{5, true, 5.5f, 0.7f}}) {
    SCOPED_TRACE(::testing::Message() << c.code << (c.tight ? " tight" : ""));
    auto p = Orb(c.code);
    EffectRing& r = p->m_rings[0];
    r.heights[10] = c.tight ? 1.0f : 0.0f;
    for (int i = 0; i < 400; ++i) {
      p->OnProcess();
      const float o = r.heights[6];
      const C3dVector& centre = r.vectors[0];
      ASSERT_LE(std::abs(centre.x - c.radius * GetSinDeg(static_cast<int>(o))), c.jitter + 1e-4f);
      ASSERT_LE(std::abs(centre.z - c.radius * GetCosDeg(static_cast<int>(o))), c.jitter + 1e-4f);
      ASSERT_LE(std::abs(centre.y - r.heights[7]), c.jitter + 1e-4f);
    }
  }
}

TEST_F(OrbParticles, OrbSquaresByCode) {
  struct Case {
    int code, mode;
    int triangles;
    uint32_t coreColour;  // at alpha 100
    uint32_t coreSrc, coreDest;
    uint32_t innerColour;
  };
  const Case cases[] = {
      {21, 0, 8, 0x642828FF, d3d::kBlendSrcAlpha, d3d::kBlendOne, 0x64FAFAFF},
      {20, 0, 6, 0x642828FF, d3d::kBlendSrcAlpha, d3d::kBlendOne, 0x649696FF},
      {12, 0, 4, 0x643232FF, d3d::kBlendOne, d3d::kBlendZero, 0x643232FF},  // a solid core
      {12, 1, 4, 0x643232FF, d3d::kBlendSrcAlpha, d3d::kBlendOne, 0x643232FF},
      {1, 0, 4, 0x64442A1E, d3d::kBlendSrcAlpha, d3d::kBlendOne, 0x64FFFFFF},
      {7, 0, 4, 0x640000FF, d3d::kBlendSrcAlpha, d3d::kBlendOne, 0x64FFFF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " mode " << c.mode);
    auto p = Orb(c.code, c.mode);
    p->m_pos = C3dVector(0, 0, 100);
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    const RPTriangle& core = p->m_triangles[c.triangles - 4];
    EXPECT_EQ(core.verts[0].color, c.coreColour);
    EXPECT_EQ(core.srcAlphaMode, c.coreSrc);
    EXPECT_EQ(core.destAlphaMode, c.coreDest);
    const RPTriangle& inner = p->m_triangles[c.triangles - 2];
    EXPECT_EQ(inner.verts[0].color, c.innerColour);
    EXPECT_EQ(inner.destAlphaMode, d3d::kBlendOne);
    // The inner core is half the core's size (pulse phase 0): corner 0 at +x.
    EXPECT_NEAR(WorldOf(core.verts[0]).x, 3, 0.05);
    EXPECT_NEAR(WorldOf(inner.verts[0]).x, 1.5, 0.05);
  }
  // The outer halo of 21 is drawn at half alpha.
  auto halo = Orb(21);
  halo->m_pos = C3dVector(0, 0, 100);
  QueuedTriangles(*halo);
  EXPECT_EQ(halo->m_triangles[0].verts[0].color >> 24, 50u);
  EXPECT_NEAR(WorldOf(halo->m_triangles[0].verts[0]).x, 9, 0.05);
}

TEST_F(OrbParticles, RisingParticleRespawnedBelowIsNotDrawnUntilItClimbsUp) {
  auto p = Sheet(29, 0, 50, 5);
  for (int i = 0; i < 9; ++i) {
    p->OnProcess();
    EXPECT_EQ(QueuedTriangles(*p), 0) << "step " << i + 1;
  }
  p->OnProcess();  // at m_pos height
  EXPECT_FLOAT_EQ(p->m_rings[0].vectors[2].y, 0);
  EXPECT_EQ(QueuedTriangles(*p), 16);  // four particles of code 0, each queued twice
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0xFAFFFFFFu);
}

TEST_F(OrbParticles, ParticleAlphaByCodeAndHeight) {
  struct Case {
    int code, particle;
    float y;
    int alpha;  // -1: not drawn
    uint32_t rgb;
  };
  const Case cases[] = {
      {0, 0, -10, 250, 0xFFFFFF}, {0, 0, -25, 125, 0xFFFFFF},  {0, 0, -35, 0, 0xFFFFFF},
      {1, 2, -5, 250, 0x5050FF},  {11, 0, -45, 125, 0x9B9B9B}, {11, 0, -30, 250, 0x9B9B9B},
      {11, 1, -10, -1, 0},        {14, 0, -10, 150, 0xFFFFFF}, {14, 0, -11, 100, 0xFFFFFF},
      {14, 0, 0, 0, 0xFFFFFF},    {14, 0, -25, 100, 0xFFFFFF}, {14, 0, -41, 0, 0xFFFFFF},
      {14, 0, 0.5f, -1, 0},       {16, 3, -5, 75, 0x467864},   {3, 0, -2, 50, 0xFFFF37},
      {3, 0, -10, 0, 0xFFFF37},   {3, 0, -0.3f, 30, 0xFFFF37}, {3, 0, 5, -1, 0},
      {15, 0, 30, 215, 0x467864},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " particle " << c.particle << " y " << c.y);
    auto p = Sheet(29, c.code, 100);  // the other particles far below
    p->m_pos = C3dVector(0, 0, 100);
    EffectRing& r = p->m_rings[0];
    constexpr int kSlots[] = {2, 0, 3, 1};
    r.vectors[kSlots[c.particle]].y = c.y;
    r.grown[1] = 20;  // phase of particle 1 (code 15)
    const int n = QueuedTriangles(*p);
    if (c.alpha < 0) {
      EXPECT_EQ(n, 0);
      continue;
    }
    ASSERT_GE(n, 2);
    EXPECT_EQ(p->m_triangles[0].verts[0].color, static_cast<uint32_t>(c.alpha) << 24 | (c.rgb & 0xFFFFFF));
    EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendOne);
  }
}

TEST_F(OrbParticles, FallingParticleJumpsBackAboveAndSwirlReturnsToTheCentre) {
  auto fall = Sheet(29, 14, 0.5f);
  fall->OnProcess();
  const C3dVector& v = fall->m_rings[0].vectors[2];
  EXPECT_FLOAT_EQ(v.x, 0);
  EXPECT_FLOAT_EQ(v.z, 0);
  EXPECT_FLOAT_EQ(v.y, -39);

  auto swirl = Sheet(29, 15, 0);
  EffectRing& r = swirl->m_rings[0];
  r.vectors[2].x = 20;
  for (int i = 1; i <= 23; ++i) {
    swirl->OnProcess();
    EXPECT_EQ(r.grown[1], 5 * i);
  }
  swirl->OnProcess();
  EXPECT_EQ(r.grown[1], 0);
  EXPECT_FLOAT_EQ(r.vectors[2].x, 0);
  EXPECT_FLOAT_EQ(r.vectors[2].z, 0);
  EXPECT_FLOAT_EQ(r.vectors[2].y, 0);  // the swirl keeps its height
}

TEST_F(OrbParticles, SheetRespawnsInItsSpreadAndStaysWhereLaunched) {
  struct Case {
    uint8_t spread, swap;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
    SCOPED_TRACE(::testing::Message() << "spread " << int{c.spread} << " swap " << int{c.swap});
    auto p = Sheet(80, 0, -1, 1);
    p->m_pos = C3dVector(7, 7, 7);
    m_effect.m_pos = C3dVector(50, 50, 50);  // 80 does not follow
    EffectRing& r = p->m_rings[0];
    r.grown[12] = c.spread;
    r.grown[11] = c.swap;
    r.vectors[2] = C3dVector(3, -9, 3);  // above 8: respawns
    plat::SRand(11);
    const int dx = plat::Rand(), dy = plat::Rand(), dz = plat::Rand();
    plat::SRand(11);
    // The first step's wander pairs draw nothing: every angle starts at 0.
    p->OnProcess();
    int x = c.spread == 0 ? dx % 45 - 22 : dx % 25 - 12;
    int z = dz % 11 - 5;
    if (c.swap) std::swap(x, z);
    EXPECT_FLOAT_EQ(r.vectors[2].x, static_cast<float>(x));
    EXPECT_FLOAT_EQ(r.vectors[2].z, static_cast<float>(z));
    EXPECT_FLOAT_EQ(r.vectors[2].y, static_cast<float>(dy % 30) - 1);
    EXPECT_FLOAT_EQ(r.vectors[0].y, -2);  // no respawn above 8: only the climb
    EXPECT_FLOAT_EQ(p->m_pos.x, 7);
  }
}

}  // namespace
