// Flying squares and movers, billboard beams and rays, spinning billboards:
// the straight and homing squares with their ghost trails and lost targets,
// the invisible movers' effects on the player, the beam and projectile
// layouts along their line, the ray's growth, the nested squares' packing and
// the orbiting wisp's looks.

#include <gtest/gtest.h>

#include "effect/effect_hosts.h"
#include "effect/effect_mgr.h"
#include "effect/tolv_effect.h"
#include "prim_fixture.h"
#include "world/able_to_make_effect.h"

namespace {

class MoversBeams : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Square(int id) {
    auto p = Make(id);
    p->m_lifetime = 5000;
    for (EffectRing& r : p->m_rings) {
      r.active = 1;
      r.radius = 2;
      r.heights[1] = 1;  // speed
    }
    return p;
  }
};

TEST_F(MoversBeams, StraightSquareFliesAtTheTargetPointLeavingGhostsAndFades) {
  auto p = Square(119);
  p->m_offset = C3dVector(10, 0, 0);  // target point straight along +x
  EffectRing& r = p->m_rings[0];
  Run(*p, 3);
  EXPECT_EQ(r.startAngle, 0);
  EXPECT_EQ(r.tilt, 90);
  EXPECT_EQ(r.alpha, 50);
  EXPECT_NEAR(r.vectors[0].x, 1 + 1.02f + 1.02f * 1.02f, 1e-4);
  // Step 3 moved the square's copy into ghost 1 at 0.8 of its alpha.
  EffectRing& ghost = p->m_rings[1];
  EXPECT_EQ(ghost.vectors[0].x, r.vectors[0].x);
  EXPECT_EQ(ghost.tilt, 90);
  EXPECT_EQ(ghost.alpha, 40);
  // The square and ghost 1 draw, flat, corners at spin + 90 .. + 360.
  ASSERT_EQ(QueuedTriangles(*p), 4);
  EXPECT_EQ(QuadColour(*p, 0), 0x325050FFu);
  ExpectNear(Corners(*p, 0, C3dVector())[0], r.vectors[0] + C3dVector(-2, 0, 0));
  ExpectNear(Corners(*p, 0, C3dVector())[1], r.vectors[0] + C3dVector(0, 0, -2));
  // A colour code above 2 hides the square and its ghosts; they keep flying.
  for (EffectRing& ring : p->m_rings) ring.grown[3] = 3;
  EXPECT_EQ(QueuedTriangles(*p), 0);
  // 225 at step 10, then 5 a step: below 0 at step 56, which ends the square.
  Run(*p, 52);
  EXPECT_EQ(r.active, 1);
  EXPECT_EQ(r.alpha, 0);
  Run(*p, 1);
  EXPECT_EQ(r.active, 0);
  const float x = r.vectors[0].x;
  Run(*p, 1);
  EXPECT_EQ(r.vectors[0].x, x);
}

TEST_F(MoversBeams, WheelStandsInThePlaneOfItsTravel) {
  auto p = Square(126);
  p->m_offset = C3dVector(0, 0, 10);  // along +z: direction 90
  EffectRing& r = p->m_rings[0];
  Run(*p, 20);
  EXPECT_EQ(r.startAngle, 90);
  EXPECT_EQ(r.alpha, 9 * 6 - 10 * 3);  // 6 a step over steps 2..10, then 3 down
  ASSERT_GE(QueuedTriangles(*p), 2);
  const std::array<C3dVector, 4> c = Corners(*p, 0, r.vectors[0]);
  const int a = r.tilt + 90 > 359 ? r.tilt - 270 : r.tilt + 90;
  ExpectNear(c[0], C3dVector(0, 2 * GetSinDeg(a), 2 * GetCosDeg(a)));
  EXPECT_EQ(QuadColour(*p, 0) & 0xFFFFFFu, 0x50FF50u);
  // A ghost stands in the plane of its own direction, which the trail does
  // not copy: here the launch value 0, along x.
  EffectRing& ghost = p->m_rings[1];
  ASSERT_GT(ghost.alpha, 0);
  ghost.tilt = 30;  // first corner at 120 degrees
  ASSERT_GE(QueuedTriangles(*p), 4);
  ExpectNear(Corners(*p, 1, ghost.vectors[0])[0], C3dVector(2 * GetCosDeg(120), 2 * GetSinDeg(120), 0));
}

TEST_F(MoversBeams, HomingSquaresWithoutTheirTarget) {
  InstallEffectHosts();
  CAbleToMakeEffect target;
  target.SetGid(77);
  target.m_pos = C3dVector(0, 0, 40);
  struct Case {
    int id;
    uint8_t stateWhenLost;
  };
  for (const Case c : {Case{122, 20}, Case{125, 10}}) {
    SCOPED_TRACE(c.id);
    // No target on the first step: no direction, so no move and no spin.
    auto p = Square(c.id);
    p->m_offset.y = 77;
    EffectRing& r = p->m_rings[0];
    Run(*p, 1);
    EXPECT_EQ(r.frame, 1);
    EXPECT_EQ(r.tilt, 0);
    EXPECT_EQ(r.vectors[0].x, 0);
    EXPECT_EQ(r.grown[1], c.stateWhenLost);
    // A target that vanishes after the first step.
    m_world.AddActor(&target);
    auto q = Square(c.id);
    q->m_offset.y = 77;
    Run(*q, 1);
    EXPECT_EQ(q->m_rings[0].grown[1], 0);
    EXPECT_EQ(q->m_rings[0].tilt, 30);
    m_world.UnlinkActor(&target);
    Run(*q, 1);
    EXPECT_EQ(q->m_rings[0].grown[1], c.stateWhenLost);
    if (c.id == 125) continue;
    // 122 turns back towards its launch point until step 50, then fades.
    Run(*q, 48);
    EXPECT_EQ(q->m_rings[0].grown[1], 20);
    const int alpha = q->m_rings[0].alpha;
    Run(*q, 2);
    EXPECT_EQ(q->m_rings[0].grown[1], 10);
    EXPECT_EQ(q->m_rings[0].alpha, alpha - 5);
  }
  ClearEffectHosts();
}

TEST_F(MoversBeams, HomingSquareCurlsOneWayOntoItsTarget) {
  CAbleToMakeEffect target;
  target.SetGid(77);
  target.m_pos = C3dVector(40, 0, 0);
  m_world.AddActor(&target);
  auto p = Square(122);
  p->m_offset.y = 77;
  EffectRing& r = p->m_rings[0];
  r.grown[2] = 1;  // side 1: starts 90 to the right of the target, turns by +5
  Run(*p, 1);
  EXPECT_EQ(r.startAngle, 270);
  Run(*p, 5);
  EXPECT_EQ(r.startAngle, 275);
  EXPECT_EQ(r.alpha, 75);
  m_world.UnlinkActor(&target);
}

TEST_F(MoversBeams, InvisibleMoverStartsEffectsOnThePlayer) {
  InstallEffectHosts();
  ASSERT_TRUE(CEffectMgr::CreateInstance());  // the hosts' router asks the live effect manager first
  CAbleToMakeEffect player;
  m_world.m_player = &player;
  auto p = Square(120);
  p->m_offset = C3dVector(0, 0, 10);
  EffectRing& r = p->m_rings[0];
  Run(*p, 8);
  EXPECT_NEAR(r.vectors[0].z, 8, 1e-4);
  EXPECT_EQ(QueuedTriangles(*p), 0);
  ASSERT_EQ(player.m_effects.size(), 1u);
  EXPECT_EQ(CAbleToMakeEffect::GetLaunchHistory()[0], 552);
  auto* effect = dynamic_cast<CTolvEffect*>(player.m_effects.back());
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->m_target.z, 8, 1e-4);
  EXPECT_EQ(effect->m_target2.x, 8);
  EXPECT_EQ(effect->m_target2.y, 1);  // 0 only on every sixteenth step
  Run(*p, 1);
  QueuedTriangles(*p);
  EXPECT_EQ(player.m_effects.size(), 1u);
  Run(*p, 7);
  QueuedTriangles(*p);
  ASSERT_EQ(player.m_effects.size(), 2u);
  EXPECT_EQ(dynamic_cast<CTolvEffect*>(player.m_effects.back())->m_target2.y, 0);
  // Mode 1: at every drawing, effect 556.
  r.grown[0] = 1;
  QueuedTriangles(*p);
  QueuedTriangles(*p);
  EXPECT_EQ(player.m_effects.size(), 4u);
  EXPECT_EQ(CAbleToMakeEffect::GetLaunchHistory()[0], 556);
  m_world.m_player = nullptr;
  CEffectMgr::DestroyInstance();
  ClearEffectHosts();
}

TEST_F(MoversBeams, BeamLayoutsAndProjectileFollowers) {
  struct Case {
    int id;
    uint8_t mode;
    int triangles;
  };
  const Case cases[] = {{133, 0, 28}, {133, 3, 28}, {133, 4, 28}, {133, 1, 0}, {133, 2, 0},
                        {133, 5, 0},  {134, 0, 10}, {134, 3, 10}, {134, 4, 0}, {134, 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " mode " << int{c.mode});
    auto p = Make(c.id);
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 200;
    r.radius = 14;
    r.vectors[0] = C3dVector(24, 0, 0);
    r.grown[2] = c.mode;
    r.grown[5] = 12;  // 134 reaches the target in 12 steps
    EXPECT_EQ(QueuedTriangles(*p), c.triangles);
  }
  // 134's followers: 2, 4, 6 and 8 behind the head, fading by 120 + 20 k, not
  // before the start point.
  auto p = Make(134);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.alpha = 250;
  r.radius = 1;
  r.vectors[0] = C3dVector(24, 0, 0);
  r.grown[5] = 12;
  r.frame = 3;  // the head 6 along the line
  ASSERT_EQ(QueuedTriangles(*p), 10);
  const float heads[5] = {6, 4, 2, 0, 0};
  const int alphas[5] = {250, 130, 110, 90, 70};
  for (int k = 0; k < 5; ++k) {
    const std::array<C3dVector, 4> c = Corners(*p, k);
    EXPECT_NEAR((c[0].x + c[2].x) / 2, heads[k], 1e-3) << k;
    EXPECT_NEAR(c[0].y, -12, 1e-3) << k;
    EXPECT_EQ(QuadColour(*p, k) >> 24, static_cast<uint32_t>(alphas[k])) << k;
  }
}

TEST_F(MoversBeams, RayGrowsInwardFromItsTipAndIsDrawnOverEverything) {
  auto p = Make(141);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.alpha = 100;
  r.radius = 10;
  r.vectors[2].y = -5;
  // After 10 steps p = 50: the ray runs from the centre out to L.
  Run(*p, 10);
  EXPECT_EQ(r.startAngle, 50);
  ExpectNear(r.vectors[0], C3dVector(0, -5, 0));
  ASSERT_EQ(QueuedTriangles(*p), 2);
  // In front of everything: the depth is pinned, so check the screen points.
  // Yaw 360, pitch 180: the ground plane turned over (z negated).
  const D3DTLVERTEX* v = p->m_triangles[0].verts;
  EXPECT_FLOAT_EQ(v[0].sz, 1e-9f);
  EXPECT_NEAR(v[0].sx, ScreenX(0, 5), 1e-4);
  EXPECT_NEAR(v[0].sy, ScreenY(-5, 5), 1e-4);
  EXPECT_NEAR(v[2].sx, ScreenX(10, -5), 1e-4);
  // At p = 100 the ray spans from -L to L and starts fading.
  Run(*p, 11);
  EXPECT_EQ(r.startAngle, 100);
  EXPECT_EQ(r.alpha, 98);
  QueuedTriangles(*p);
  EXPECT_NEAR(p->m_triangles[0].verts[0].sx, ScreenX(-10, 5), 1e-4);
}

TEST_F(MoversBeams, NestedSquaresPackByModeAndSkipDarkSquares) {
  struct Case {
    uint8_t mode;
    float gap, lift;
  };
  for (const Case c : {Case{2, 1, 40}, Case{0, 3, 30}, Case{1, 3, 30}}) {
    SCOPED_TRACE(int{c.mode});
    auto p = Make(131);
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.radius = 5;
    r.grown[4] = c.mode;
    for (int j = 1; j <= 10; ++j) r.heights[j] = 100;
    r.heights[9] = 0;  // the second square from the core is dark
    p->RefreshBillboard();
    ASSERT_EQ(QueuedTriangles(*p), 18);
    // The core (55, 55, 255), then the next ones out (5, 5, 255).
    EXPECT_EQ(QuadColour(*p, 0), 0x643737FFu);
    EXPECT_EQ(QuadColour(*p, 1), 0x640505FFu);
    // Quad 1 is square 2 (square 1 skipped): corners at 45 degrees of size S + 2 gaps.
    const float d = (5 + 2 * c.gap) * GetCosDeg(45);
    ExpectNear(Corners(*p, 1)[1], C3dVector(d, -c.lift, -d));
  }
}

TEST_F(MoversBeams, NestedSquaresBrightenThenTheCoreFadesWhileGrowing) {
  auto p = Make(131);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.radius = 1;
  Run(*p, 19);
  EXPECT_EQ(r.heights[1], 70);    // outermost capped at 70
  EXPECT_EQ(r.heights[10], 247);  // 19 x 13, below the core's 250
  Run(*p, 81);
  EXPECT_EQ(r.heights[1], 0);
  EXPECT_EQ(r.heights[10], 247);
  const float s = r.radius;
  Run(*p, 1);
  EXPECT_EQ(r.heights[10], 242);
  EXPECT_NEAR(r.radius, s * 1.01f * 1.01f, 1e-4);
}

TEST_F(MoversBeams, OrbitingWispLooksByMode) {
  struct Case {
    uint8_t mode;
    uint32_t core, halo;
    int haloTexture;
  };
  const Case cases[] = {
      {10, 0x64FFFFFF, 0x64FF1414, 1}, {12, 0x643232FF, 0x643232FF, 0}, {0, 0x640000FF, 0x64FFFF00, 0}};
  CTexture* first = Texture("a.bmp");
  CTexture* second = Texture("b.bmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.mode});
    auto p = Make(138);
    p->m_textures = {first, second};
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 100;
    r.radius = 2;
    r.grown[0] = c.mode;
    ASSERT_EQ(QueuedTriangles(*p), 4);
    EXPECT_EQ(QuadColour(*p, 0), c.core);
    EXPECT_EQ(QuadColour(*p, 1), c.halo);
    EXPECT_EQ(p->m_triangles[2].texture, c.haloTexture == 1 ? second : first);
  }
}

}  // namespace
