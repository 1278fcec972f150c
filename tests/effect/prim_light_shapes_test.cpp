// Ground strips, wave walls, light boxes, the beam and the light column:
// their ramps and shapes, and what reaches the recording device.

#include <gtest/gtest.h>

#include "prim_fixture.h"
#include "session/session_status.h"

namespace {

namespace d3d = plat::d3d;

class LightShapes : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Shape(int id) {
    auto p = Make(id);
    p->m_pos = C3dVector(0, 0, 100);
    p->m_lifetime = 1000;
    p->m_rings[0].active = 1;
    return p;
  }
};

TEST_F(LightShapes, WaveWallsAndRays) {
  // 48: a wave in 90 steps for type 1.0, 180 for the others; 30 high at 90, 10 at 270.
  for (float type : {1.0f, 2.0f}) {
    SCOPED_TRACE(type);
    auto p = Shape(48);
    EffectRing& r = p->m_rings[0];
    r.heights[0] = type;
    const int turn = type == 1.0f ? 4 : 2;
    Run(*p, 360 / turn - 1);
    EXPECT_EQ(r.arc, 360 - turn);
    Run(*p, 1);
    EXPECT_EQ(r.arc, 0);  // one wave done
    r.arc = static_cast<int16_t>(90 - turn);
    Run(*p, 1);
    EXPECT_FLOAT_EQ(r.height, 30.0f);
    r.arc = static_cast<int16_t>(270 - turn);
    Run(*p, 1);
    EXPECT_FLOAT_EQ(r.height, 10.0f);
  }
  // 54: alpha 180 at step 10, held to 20, 0 from 32; the narrow ray at half alpha.
  auto rays = Shape(54);
  EffectRing& r = rays->m_rings[0];
  Run(*rays, 10);
  EXPECT_EQ(r.alpha, 180);
  Run(*rays, 10);
  EXPECT_EQ(r.alpha, 180);
  Run(*rays, 12);
  EXPECT_EQ(r.alpha, 0);
  r.alpha = 255;
  r.radius = 30;
  EXPECT_EQ(QueuedTriangles(*rays), 4);
  EXPECT_EQ(rays->m_triangles[0].verts[0].color, 0x7FFFFFFFu);
  EXPECT_EQ(rays->m_triangles[2].verts[0].color, 0xFF8282FFu);
  EXPECT_EQ(rays->m_triangles[2].destAlphaMode, d3d::kBlendOne);
}

TEST_F(LightShapes, StripsAndStreaks) {
  // 55: 2s long along a and 2w wide, centred on the line through m_pos.
  auto strip = Shape(55);
  EffectRing& s = strip->m_rings[0];
  s.alpha = 100;
  s.height = 1;
  s.radius = 10;
  strip->Render(m_matrix);
  const RPTriangle& t = strip->m_triangles[0];
  EXPECT_NEAR(WorldOf(t.verts[0]).x, 10, 1e-2);
  EXPECT_NEAR(WorldOf(t.verts[0]).z, 101, 1e-2);
  EXPECT_NEAR(WorldOf(t.verts[1]).x, -10, 1e-2);
  EXPECT_NEAR(WorldOf(t.verts[2]).z, 99, 1e-2);
  EXPECT_EQ(t.destAlphaMode, d3d::kBlendInvSrcAlpha);
  // 56: the travel wraps at 200; codes decide the look.
  struct Case {
    int code;
    int triangles;
    bool inFront;
  };
  const Case cases[] = {{0, 2, false}, {22, 2, false}, {30, 2, true}, {5, 0, false}, {33, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto p = Shape(56);
    EffectRing& r = p->m_rings[0];
    r.grown[0] = static_cast<uint8_t>(c.code);
    r.alpha = 100;
    r.heights[1] = 199;
    r.heights[3] = 4;
    p->OnProcess();
    EXPECT_NEAR(r.heights[1], c.code >= 10 ? 3.05f : 3.0f, 1e-4);
    EXPECT_EQ(QueuedTriangles(*p), c.triangles);
    if (c.triangles) {
      EXPECT_EQ(p->m_triangles[0].verts[0].rhw == 1.0f, c.inFront);
    }
  }
  // A streak across the centre has its ends on both sides, 6 units up.
  auto across = Shape(56);
  EffectRing& a = across->m_rings[0];
  a.alpha = 100;
  a.radius = 100;
  a.heights[1] = 90;
  a.heights[2] = 20;
  across->Render(m_matrix);
  const C3dVector farEnd = WorldOf(across->m_triangles[0].verts[0]);
  const C3dVector nearEnd = WorldOf(across->m_triangles[0].verts[1]);
  EXPECT_NEAR(farEnd.x, 10, 2e-2);
  EXPECT_NEAR(nearEnd.x, -10, 2e-2);
  EXPECT_NEAR(farEnd.y, -6, 2e-2);
}

TEST_F(LightShapes, LightBoxes) {
  auto box = Shape(37);
  EffectRing& r = box->m_rings[0];
  r.height = 30;
  r.heights[0] = 10;
  r.heights[1] = 10;
  r.alpha = 200;
  Run(*box, 30);
  EXPECT_NEAR(r.heights[2], 15, 1e-4);
  Run(*box, 30);
  EXPECT_NEAR(2 * r.heights[0], 20.6f, 1e-3);
  Run(*box, 30);
  EXPECT_NEAR(r.heights[2], 30, 1e-4);
  // Four walls and the floor twice at half the alpha.
  EXPECT_EQ(QueuedTriangles(*box), 12);
  EXPECT_EQ(box->m_triangles[8].verts[0].color >> 24, static_cast<uint32_t>(r.alpha / 2));
  EXPECT_NEAR(WorldOf(box->m_triangles[0].verts[2]).y, -1 - 30, 1e-2);
  // A record that fades to 0 before step 30 stays on (unseen) until then; one
  // that fades later is switched off at once.
  auto early = Shape(37);
  early->m_rings[0].alpha = 20 - 90;
  Run(*early, 30);
  EXPECT_EQ(early->m_rings[0].alpha, 0);
  EXPECT_EQ(early->m_rings[0].active, 1);
  EXPECT_EQ(QueuedTriangles(*early), 0);
  Run(*early, 1);
  EXPECT_EQ(early->m_rings[0].active, 0);
  auto late = Shape(37);
  late->m_rings[0].alpha = 60 - 90;
  Run(*late, 59);
  EXPECT_EQ(late->m_rings[0].active, 1);
  Run(*late, 1);
  EXPECT_EQ(late->m_rings[0].active, 0);
  // 64 in mode 2: the diagonal walls at twice the alpha, capped at 255.
  auto grey = Shape(64);
  EffectRing& g = grey->m_rings[0];
  g.heights[3] = 2;
  g.alpha = 200;
  g.height = 10;
  g.aux = 1000;
  Run(*grey, 5);
  EXPECT_EQ(QueuedTriangles(*grey), 12);
  EXPECT_EQ(grey->m_triangles[8].verts[0].color, 0xFF505050u);
  EXPECT_EQ(grey->m_triangles[0].verts[0].color, 0xC8505050u);
  // 64 in mode 4: the blue climbs from 50 to 250 and back over 400 steps.
  auto pulse = Shape(64);
  EffectRing& q = pulse->m_rings[0];
  q.heights[3] = 4;
  q.heights[4] = 50;
  q.alpha = 100;
  q.aux = 1000;
  Run(*pulse, 200);
  pulse->Render(m_matrix);
  EXPECT_EQ(pulse->m_triangles[0].verts[0].color & 0xFF, 250u);
  Run(*pulse, 202);
  pulse->Render(m_matrix);
  EXPECT_EQ(pulse->m_triangles[0].verts[0].color & 0xFF, 50u);
  // An unknown mode draws nothing.
  q.heights[3] = 3;
  EXPECT_EQ(QueuedTriangles(*pulse), 0);
}

TEST_F(LightShapes, TheBeamShootsOutAndFollowsItsTarget) {
  CRenderObject target;
  target.m_gid = 77;
  target.m_pos = C3dVector(40, 0, 0);
  m_world.AddActor(&target);
  m_effect.m_pos = C3dVector(0, 0, 0);
  auto beam = Shape(38);
  EffectRing& r = beam->m_rings[0];
  r.heights[0] = 77;
  r.heights[4] = 2;
  r.height = 1;
  Run(*beam, 5);
  EXPECT_EQ(r.alpha, 30);
  EXPECT_EQ(QueuedTriangles(*beam), 40);
  // Half way along at step 5 (sin 30).
  EXPECT_NEAR(WorldOf(beam->m_triangles[0].verts[2]).x, 20, 5e-2);
  target.m_pos = C3dVector(60, 0, 0);
  Run(*beam, 10);
  EXPECT_EQ(r.vectors[3].x, 60.0f);
  r.alpha = 120;
  beam->Render(m_matrix);
  EXPECT_EQ(beam->m_triangles[0].verts[0].color, 0x78006496u);
  EXPECT_EQ(beam->m_triangles[20].verts[0].color, 0xF0FF3200u);  // the outer tube at 240
  EXPECT_NEAR(WorldOf(beam->m_triangles[0].verts[2]).x, 60, 5e-2);
  // Mode 4 draws both tubes at half the alpha, blended.
  r.heights[4] = 4;
  beam->Render(m_matrix);
  EXPECT_EQ(beam->m_triangles[20].verts[0].color >> 24, 60u);
  EXPECT_EQ(beam->m_triangles[20].destAlphaMode, d3d::kBlendInvSrcAlpha);
  // The logged-in account's id names the local player.
  CRenderObject player;
  player.m_pos = C3dVector(0, 0, 30);
  m_world.m_player = &player;
  SessionStatus().m_accountId = 77;
  beam->OnProcess();
  EXPECT_EQ(r.vectors[3].z, 30.0f);
  m_world.m_player = nullptr;
  // Once the target is gone the beam is off for good.
  SessionStatus().m_accountId = 0;
  m_world.UnlinkActor(&target);
  beam->OnProcess();
  EXPECT_EQ(r.active, 0);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(QueuedTriangles(*beam), 0);
}

TEST_F(LightShapes, LightColumns) {
  auto p = Shape(66);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p->m_rings[i];
    r.active = 1;
    r.alpha = 50;
    r.height = 2;
    r.heights[0] = 2;
    r.vectors[3] = C3dVector(0, -20, 0);
    r.grown[0] = static_cast<uint8_t>(i == 0 ? 13 : i == 1 ? 5 : 12);
  }
  Run(*p, 180);
  EXPECT_EQ(p->m_rings[0].alpha, 90);  // 13: rises to step 40 and holds
  EXPECT_EQ(p->m_rings[1].alpha, 50);  // up to 10: the handler's alpha
  EXPECT_EQ(p->m_rings[2].alpha, 50);  // 12: rises, then falls after 140
  EXPECT_NEAR(p->m_rings[1].height, 2 + 0.5f * GetSinDeg(90), 1e-5);
  EXPECT_EQ(p->m_rings[2].height, 2.0f);  // only records 1 and 3 swell
  EXPECT_EQ(QueuedTriangles(*p), 40);     // five quads a record
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x5A5050FFu);
  EXPECT_EQ(p->m_triangles[10].verts[0].color, 0x32E6FFE6u);
}

}  // namespace
