// Drifting glow sprites: the wave of 109 and the effect it starts on its
// target, the wisps of 111 and 115 with their ground test and colour
// schemes, and the swarm of 130 with its rising mode, fades and restarts.

#include <gtest/gtest.h>

#include <cmath>

#include "effect/effect_hosts.h"
#include "effect/effect_mgr.h"
#include "effect/tolv_effect.h"
#include "prim_fixture.h"
#include "world/able_to_make_effect.h"

namespace {

class DriftingGlows : public PrimFixture {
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

TEST_F(DriftingGlows, WaveSpriteCrossesTheViewAndStartsItsEffectWhileItFloats) {
  InstallEffectHosts();
  ASSERT_TRUE(CEffectMgr::CreateInstance());  // the hosts' router asks the live effect manager first
  CAbleToMakeEffect target;
  target.SetGid(77);
  m_world.AddActor(&target);
  auto p = Glow(109);
  EffectRing& r = p->m_rings[0];
  r.heights[10] = 77;
  Run(*p, 1);
  EXPECT_EQ(r.heights[13], 20);
  EXPECT_EQ(r.vectors[2].x, -30);  // the wave starts on the far left
  EXPECT_NEAR(r.vectors[2].y, -40, 1e-4);
  EXPECT_EQ(QueuedTriangles(*p), 2);
  EXPECT_EQ(QuadColour(*p, 0), 0x147D7DFFu);
  // The effect is started on the target and told where the sprite is (yaw
  // 360: the wave runs along x).
  EXPECT_EQ(CAbleToMakeEffect::GetLaunchHistory()[0], 506);
  ASSERT_EQ(target.m_effects.size(), 1u);
  EXPECT_NEAR(target.m_effects.back()->GetEffectTargetPos().x, -30, 1e-3);
  EXPECT_NEAR(target.m_effects.back()->GetEffectTargetPos().y, -40, 1e-3);
  // The wave angle grows by age / 30 a step: 61 after 60 steps (61 * 60 / 2 / 30).
  Run(*p, 59);
  const float q = r.vectors[1].x;
  EXPECT_NEAR(q, 61, 1e-3);
  EXPECT_EQ(r.vectors[2].x, 10 - 30);
  EXPECT_NEAR(r.vectors[2].y, -20 * GetSinDeg(static_cast<int>(q)) - 40, 1e-4);
  EXPECT_EQ(r.heights[13], 200);
  // An id that names no actor starts nothing; the sprite still draws.
  r.heights[10] = 78;
  EXPECT_EQ(QueuedTriangles(*p), 2);
  EXPECT_EQ(target.m_effects.size(), 1u);
  // From age 180 it no longer starts the effect; after 170 it fades by 5.
  r.heights[10] = 77;
  Run(*p, 120);
  EXPECT_EQ(r.frame, 180);
  EXPECT_EQ(r.heights[13], 200 - 5 * 10);
  EXPECT_EQ(QueuedTriangles(*p), 2);
  EXPECT_EQ(target.m_effects.size(), 1u);
  m_world.UnlinkActor(&target);
  CEffectMgr::DestroyInstance();
  ClearEffectHosts();
}

TEST_F(DriftingGlows, WispsOnTheGroundStopAndHide) {
  auto p = Glow(111);
  EffectRing& r = p->m_rings[0];
  r.height = 1;  // speed
  r.frame = 10;  // past the fade-in, before the fade-out
  for (int k = 12; k <= 14; ++k) r.heights[k] = 100;
  r.vectors[2] = C3dVector(0, -1, 0);    // rising
  r.vectors[0] = C3dVector(0, -1.5, 0);  // sinking
  r.vectors[3] = C3dVector(0, -5, 0);    // drifting
  Run(*p, 2);
  const float sinkingX = r.vectors[0].x;
  EXPECT_NE(sinkingX, 0);  // the wander angle turned: it drifted while above the ground
  EXPECT_EQ(r.vectors[0].y, 0.5f);
  Run(*p, 2);
  EXPECT_EQ(r.vectors[0].x, sinkingX);  // on the ground it only sinks
  EXPECT_EQ(r.vectors[0].y, 2.5f);
  EXPECT_EQ(r.vectors[2].y, -5);
  EXPECT_EQ(r.vectors[3].y, -5);
  // The two copies above the ground draw, in the order rising, drifting.
  EXPECT_EQ(QueuedTriangles(*p), 4);
  EXPECT_EQ(QuadColour(*p, 0), 0x645050FFu);
  EXPECT_NEAR(WorldOf(p->m_triangles[0].verts[0]).y, -5, 1e-2);
  // From age 31 every copy fades by 3 a step.
  Run(*p, 17);
  EXPECT_EQ(r.heights[12], 97);
}

TEST_F(DriftingGlows, WispColourSchemes) {
  struct Case {
    float scheme;
    int triangles;
    uint32_t copy1, copy2, copy3;
  };
  const Case cases[] = {
      {0, 6, 0x505050FF, 0x505050FF, 0x505050FF},
      {3, 6, 0x50FF7878, 0x50FF7878, 0x50FF7878},
      {4, 6, 0x502828FF, 0x500A0AFF, 0x504646FF},
      {5, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    auto p = Glow(115);
    EffectRing& r = p->m_rings[0];
    r.heights[15] = c.scheme;
    for (int k = 12; k <= 14; ++k) r.heights[k] = 80;
    for (int v : {0, 2, 3}) r.vectors[v] = C3dVector(0, -10, 0);
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    if (c.triangles == 0) continue;
    EXPECT_EQ(QuadColour(*p, 0), c.copy1);
    EXPECT_EQ(QuadColour(*p, 1), c.copy2);
    EXPECT_EQ(QuadColour(*p, 2), c.copy3);
  }
}

TEST_F(DriftingGlows, SparksFlyOutAndSlowAfterStep25) {
  auto p = Glow(115);
  EffectRing& r = p->m_rings[0];
  r.height = 2;
  r.heights[0] = 90;  // copy 1: heading 90 along x, level
  r.heights[4] = 0;   // copy 2: heading 0 along z,
  r.heights[6] = 90;  // straight up
  for (int k = 12; k <= 14; ++k) r.heights[k] = 200;
  Run(*p, 25);
  EXPECT_NEAR(r.vectors[2].x, 50, 1e-3);
  EXPECT_NEAR(r.vectors[2].z, 0, 1e-3);
  EXPECT_NEAR(r.vectors[0].y, -50, 1e-3);
  EXPECT_EQ(r.heights[12], 200);
  Run(*p, 2);
  EXPECT_NEAR(r.height, 2 * 0.9f * 0.9f, 1e-5);
  EXPECT_NEAR(r.vectors[2].x, 50 + 2 + 2 * 0.9f, 1e-3);
  EXPECT_EQ(r.heights[12], 188);
}

TEST_F(DriftingGlows, SwarmRisingModeHoldsBackTheLaterRings) {
  auto p = Glow(130);
  EffectRing& first = p->m_rings[0];
  EffectRing& second = p->m_rings[1];
  second = first;
  first.grown[0] = 1;  // one rising mote
  second.vectors[0].x = 2;
  Run(*p, 1);
  EXPECT_EQ(first.frame, 1);
  EXPECT_EQ(second.frame, 0);  // not even aged
  EXPECT_EQ(second.vectors[0].x, 2);
  EXPECT_EQ(first.grown[11], 1);  // only the one mote brightens
  EXPECT_EQ(first.grown[12], 0);
  // The rising mote moves up or down only.
  Run(*p, 40);
  EXPECT_EQ(first.vectors[2].x, 0);
  EXPECT_NE(first.vectors[2].y, 0);
}

TEST_F(DriftingGlows, SwarmMoteOutsideTheSquareFadesAndRestartsNearTheCentre) {
  auto p = Glow(130);
  EffectRing& r = p->m_rings[0];
  r.grown[5] = 8;
  r.grown[12] = 3;                     // copy 2's alpha
  r.vectors[0] = C3dVector(40, 0, 0);  // copy 2, out of the square
  Run(*p, 1);
  EXPECT_EQ(r.grown[12], 2);  // +1 while below 120, -2 while out
  EXPECT_EQ(r.vectors[0].x, 40);
  Run(*p, 1);
  // Below 2: it starts over within 15 of the centre.
  EXPECT_LE(std::abs(r.vectors[0].x), 15);
  EXPECT_LE(std::abs(r.vectors[0].z), 15);
  const uint8_t alpha = r.grown[12];
  // The four motes draw with twice their alpha in the colour of code 8, a
  // negative alpha as 0.
  r.grown[13] = static_cast<uint8_t>(-5);
  EXPECT_EQ(QueuedTriangles(*p), 8);
  EXPECT_EQ(QuadColour(*p, 0), 0x04FAFA0Au);
  EXPECT_EQ(QuadColour(*p, 1), (static_cast<uint32_t>(2 * alpha) << 24) | 0xFAFA0Au);
  EXPECT_EQ(QuadColour(*p, 2), 0x00FAFA0Au);
}

}  // namespace
