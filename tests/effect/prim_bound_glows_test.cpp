// Owner-bound glow billboards and wandering and falling glow orbs: 171's
// pulse, layers and render flags, 145's staggered sheets, 156's outline,
// 160's colour schemes and its stand on the ground; the spray's alpha by
// height, the orbs' halos and rims and 151's effects on its target.

#include <gtest/gtest.h>

#include "effect/effect_hosts.h"
#include "effect/effect_mgr.h"
#include "effect/tolv_effect.h"
#include "prim_fixture.h"
#include "world/able_to_make_effect.h"

namespace {

class BoundGlows : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Glow(int id) {
    auto p = Make(id);
    p->m_lifetime = 5000;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.radius = 2;
    return p;
  }
};

TEST_F(BoundGlows, PulsingGlowRunsUpByFourAndDownByTwo) {
  auto p = Glow(171);
  EffectRing& r = p->m_rings[0];
  r.heights[7] = -8;
  r.heights[6] = 90;  // orbit angle: 15 along x
  std::vector<int> seen;
  for (int i = 0; i < 66; ++i) {
    Run(*p, 1);
    seen.push_back(r.alpha);
  }
  EXPECT_EQ(seen[0], 4);
  EXPECT_EQ(seen[62], 252);
  EXPECT_EQ(seen[63], 255);  // clamped, then falling
  EXPECT_EQ(seen[64], 253);
  Run(*p, 125);
  EXPECT_EQ(r.alpha, 1);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 0);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 4);
  ExpectNear(r.vectors[0], C3dVector(15, -8, 0), 1e-3);
  // Two layers: the outer at alpha A in grey, the core at 255 in white; the
  // render flags stay at 257.
  r.alpha = 0;
  ASSERT_EQ(QueuedTriangles(*p), 4);
  EXPECT_EQ(QuadColour(*p, 0), 0x00B4B4B4u);
  EXPECT_EQ(QuadColour(*p, 1), 0xFFFFFFFFu);
  EXPECT_EQ(p->m_renderFlags, 257u);
  // The outer layer swells by a fifth at full alpha.
  r.alpha = 255;
  r.heights[8] = 0;
  QueuedTriangles(*p);
  const float outer = (Corners(*p, 0)[0] - r.vectors[0]).Length();
  const float core = (Corners(*p, 1)[0] - r.vectors[0]).Length();
  EXPECT_NEAR(outer / core, 1.2f, 2e-2);
}

TEST_F(BoundGlows, PulsingGlowSwitchedOffNeitherPulsesNorDrawsAndLivesItsLifetime) {
  m_effect.m_pos = C3dVector(3, 0, 4);
  CEffectPrim* p = Launch(171);
  p->m_lifetime = 5;
  p->m_rings[0].active = 2;
  p->m_rings[0].radius = 2;
  for (int i = 0; i < 5; ++i) m_world.Process();
  EXPECT_TRUE(Alive(p));
  EXPECT_EQ(p->m_rings[0].alpha, 0);
  EXPECT_EQ(p->m_rings[0].frame, 0);
  ExpectNear(p->m_pos, C3dVector(3, 0, 4));  // the process entry still follows the owner
  EXPECT_EQ(QueuedTriangles(*p), 0);
  for (int i = 0; i < 3; ++i) m_world.Process();
  EXPECT_FALSE(Alive(p));
}

TEST_F(BoundGlows, ElectricBallSheetsStartStaggeredAndSkipEmptyOnes) {
  auto p = Glow(145);
  p->m_rings[0].alpha = 100;
  for (int k = 0; k < 4; ++k) {
    EffectRing& sheet = p->m_rings[k];
    sheet.frame = -20 * k;
    sheet.height = 3;
    sheet.tilt = 200;
  }
  p->m_rings[0].frame = 0;
  // Step 1: only sheet 0 has a length; the glow draws two quads.
  Run(*p, 1);
  EXPECT_EQ(QueuedTriangles(*p), 6);
  Run(*p, 19);
  EXPECT_EQ(QueuedTriangles(*p), 6);
  Run(*p, 1);
  EXPECT_EQ(QueuedTriangles(*p), 8);  // sheet 1 from step 21
  Run(*p, 40);
  EXPECT_EQ(QueuedTriangles(*p), 12);
  // Sheet 3 is (105, 35, 75, 5) in green, in texture slot 1.
  EXPECT_EQ(QuadColour(*p, 5) & 0xFFFFFFu, 0x0505FFu);
  // An upright square of side L centred on the glow, turned to its direction.
  const EffectRing& sheet = p->m_rings[0];
  const float len = sheet.heights[12];
  ExpectNear(sheet.vectors[3] - sheet.vectors[1],
             C3dVector(len * GetCosDeg(sheet.startAngle), 0, len * GetSinDeg(sheet.startAngle)) * 1.0f, 1e-3);
  p->m_rings[3].heights[12] = 0;
  EXPECT_EQ(QueuedTriangles(*p), 10);
}

TEST_F(BoundGlows, TremblingBallDrawsFiveQuadsPerRingWithItsOutline) {
  auto p = Glow(156);
  for (EffectRing& r : p->m_rings) {
    r.active = 1;
    r.alpha = 120;
    r.radius = 3;
    r.heights[8] = 400;  // reset to 0 at the drawing
  }
  p->m_rings[3].active = 0;
  ASSERT_EQ(QueuedTriangles(*p), 3 * 10);
  EXPECT_EQ(p->m_rings[0].heights[8], 0);
  EXPECT_EQ(QuadColour(*p, 0), 0x78FFFFFFu);  // body
  EXPECT_EQ(QuadColour(*p, 1), 0x3CFFFFFFu);  // outline at half the alpha
  p->m_rings[0].grown[1] = 1;                 // ring 0 turns every outline blue
  QueuedTriangles(*p);
  EXPECT_EQ(QuadColour(*p, 6), 0x3C0505FFu);
}

TEST_F(BoundGlows, StandingPictureSchemes) {
  struct Case {
    uint8_t scheme;
    int quads;
    uint32_t first;
  };
  const Case cases[] = {{0, 2, 0x50FFFFFF},  {3, 2, 0x50FFFFFF}, {19, 2, 0x50CDFFCD}, {20, 4, 0x50FF0505},
                        {21, 1, 0x50E1FFE1}, {2, 0, 0},          {22, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.scheme});
    auto p = Glow(160);
    EffectRing& r = p->m_rings[0];
    r.alpha = 80;
    r.grown[2] = c.scheme;
    ASSERT_EQ(QueuedTriangles(*p), 2 * c.quads);
    if (c.quads) {
      EXPECT_EQ(QuadColour(*p, 0), c.first);
    }
  }
}

TEST_F(BoundGlows, StandingSquareStandsOnItsCentre) {
  m_view.m_curLatitude = 0;  // pitch 90: the ground plane stands up
  auto p = Glow(160);
  EffectRing& r = p->m_rings[0];
  r.alpha = 80;
  r.radius = 10;
  r.arc = 135;
  r.grown[2] = 0;
  r.vectors[2].y = -1;
  Run(*p, 1);
  ASSERT_EQ(QueuedTriangles(*p), 4);
  const std::array<C3dVector, 4> c = Corners(*p, 0, r.vectors[0]);
  const float half = 10 * GetCosDeg(45);
  ExpectNear(c[0], C3dVector(-half, 0, 0));
  ExpectNear(c[1], C3dVector(half, 0, 0));
  ExpectNear(c[2], C3dVector(half, -2 * half, 0));
  // Shapes 1 and 2 are parallelograms; any other shape collapses to a line.
  r.heights[10] = 7;
  QueuedTriangles(*p);
  ExpectNear(Corners(*p, 0, r.vectors[0])[2], Corners(*p, 0, r.vectors[0])[0]);
}

TEST_F(BoundGlows, SprayAlphaByHeight) {
  struct Case {
    float y0;
    int triangles;
    uint32_t alpha;
  };
  const Case cases[] = {{0, 2, 0},   {-0.25f, 2, 25}, {-0.5f, 2, 50}, {-4, 2, 50},
                        {-6, 2, 20}, {-7.4f, 2, 0},   {0.5f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y0);
    auto p = Glow(150);
    EffectRing& r = p->m_rings[0];
    r.radius = 0;  // the first corner sits on the sprite
    r.grown[10] = 99;
    r.grown[12] = 50;
    for (int v = 0; v < 4; ++v) r.vectors[v] = C3dVector(0, 10, 0);  // below the ground
    r.vectors[2].y = c.y0;
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    if (c.triangles) {
      EXPECT_EQ(QuadColour(*p, 0), c.alpha << 24 | 0xFE0080u);
    }
  }
}

TEST_F(BoundGlows, OrbsHaloAndBodyInFrontUntilEitherAlphaRunsOut) {
  for (int id : {155, 170}) {
    SCOPED_TRACE(id);
    auto p = Glow(id);
    EffectRing& r = p->m_rings[0];
    r.heights[12] = 90;
    r.heights[13] = -4;
    r.grown[0] = 1;
    ASSERT_EQ(QueuedTriangles(*p), 8);
    EXPECT_EQ(QuadColour(*p, 0), 0x1EFFFFFFu);
    EXPECT_EQ(QuadColour(*p, 1), 0x5AFF3232u);
    EXPECT_EQ(QuadColour(*p, 3), 0x00FF3232u);
    EXPECT_FLOAT_EQ(p->m_triangles[0].verts[0].sz, 1e-9f);
    // The step switches the ring off once an alpha would go negative.
    r.frame = 100;
    Run(*p, 1);
    EXPECT_EQ(r.active, 0);
    EXPECT_EQ(QueuedTriangles(*p), 0);
  }
}

TEST_F(BoundGlows, FallingOrbCoreBySchemeAndRedRim) {
  struct Case {
    uint8_t scheme;
    int quads;
    uint32_t core;
  };
  for (const Case c : {Case{0, 2, 0x64FFFFFF}, Case{2, 2, 0x64FF5A5A}, Case{3, 1, 0}}) {
    SCOPED_TRACE(int{c.scheme});
    auto p = Glow(157);
    EffectRing& r = p->m_rings[0];
    r.alpha = 100;
    r.grown[0] = c.scheme;
    ASSERT_EQ(QueuedTriangles(*p), 2 * c.quads);
    if (c.quads == 2) {
      EXPECT_EQ(QuadColour(*p, 0), c.core);
    }
    const int rim = c.quads - 1;
    EXPECT_EQ(QuadColour(*p, rim), 0x64FF0101u);
    // In front of everything the depth is pinned: the rim's first corner on
    // screen, 1.1 times the size out (not stepped: the square lies unturned).
    const float d = 2.2f * GetCosDeg(45);
    EXPECT_NEAR(p->m_triangles[2 * rim].verts[0].sx, ScreenX(d, d), 1e-4);
  }
}

TEST_F(BoundGlows, CirclingPointStartsEffectsOnItsTarget) {
  InstallEffectHosts();
  ASSERT_TRUE(CEffectMgr::CreateInstance());  // the hosts' router asks the live effect manager first
  CAbleToMakeEffect target;
  target.SetGid(77);
  m_world.AddActor(&target);
  auto p = Glow(151);
  EffectRing& r = p->m_rings[0];
  r.heights[10] = 77;
  r.vectors[1].x = 4;
  Run(*p, 1);  // strength 20, the point 25 up
  EXPECT_EQ(QueuedTriangles(*p), 0);
  QueuedTriangles(*p);
  ASSERT_EQ(target.m_effects.size(), 2u);  // one per drawing
  EXPECT_EQ(CAbleToMakeEffect::GetLaunchHistory()[0], 850);
  EXPECT_NEAR(target.m_effects.back()->GetEffectTargetPos().y, -25, 1e-4);
  // Another choice starts 932; a point below the ground, an unknown target,
  // a spent strength or an age of 300 start nothing.
  r.grown[0] = 2;
  QueuedTriangles(*p);
  EXPECT_EQ(CAbleToMakeEffect::GetLaunchHistory()[0], 932);
  r.vectors[2].y = 3;
  QueuedTriangles(*p);
  r.vectors[2].y = -25;
  r.heights[10] = 78;
  QueuedTriangles(*p);
  r.heights[10] = 77;
  r.heights[13] = 0.5f;
  QueuedTriangles(*p);
  r.heights[13] = 20;
  r.frame = 300;
  QueuedTriangles(*p);
  EXPECT_EQ(target.m_effects.size(), 3u);
  m_world.UnlinkActor(&target);
  CEffectMgr::DestroyInstance();
  ClearEffectHosts();
}

}  // namespace
