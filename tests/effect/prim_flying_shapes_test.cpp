// Flying squares, sparks, the shield dome and the wings: their flights,
// ramps, twinkles and turns, and the alphas that reach the recording device.

#include <gtest/gtest.h>

#include <cmath>

#include "prim_fixture.h"

namespace {

class FlyingShapes : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Shape(int id) {
    auto p = Make(id);
    p->m_pos = C3dVector(0, 0, 100);
    p->m_lifetime = 5000;
    p->m_rings[0].active = 1;
    return p;
  }
};

TEST_F(FlyingShapes, OutwardFlyingSquares) {
  // 43 with elevation 90 flies along the vertical only; code 8 moves unseen.
  for (int code : {0, 8}) {
    SCOPED_TRACE(code);
    auto p = Shape(43);
    EffectRing& r = p->m_rings[0];
    r.arc = 90;
    r.tilt = 30;
    r.heights[0] = 2;
    r.heights[1] = 1e-3f;
    r.grown[0] = static_cast<uint8_t>(code);
    r.vectors[0] = C3dVector(0, 0, 100);
    Run(*p, 10);
    EXPECT_EQ(r.alpha, code == 0 ? 150 : 250);
    EXPECT_EQ(r.radius, 20.0f);
    EXPECT_EQ(QueuedTriangles(*p), code == 0 ? 2 : 0);
    if (code == 0) {
      const C3dVector at = WorldOf(p->m_triangles[0].verts[0]);
      EXPECT_NEAR(at.x, 0, 1e-2);
      EXPECT_NEAR(at.z, 100, 1e-2);
      EXPECT_NEAR(std::abs(at.y), 20, 1e-2);
    }
    Run(*p, 16);
    EXPECT_EQ(r.alpha, (code == 0 ? 150 : 250) - 7);  // from step 26
  }
  // 44 stays at 0 for its first ten steps and peaks at 150 at step 20.
  auto upright = Shape(44);
  EffectRing& u = upright->m_rings[0];
  Run(*upright, 5);
  EXPECT_EQ(u.alpha, 0);
  Run(*upright, 15);
  EXPECT_EQ(u.alpha, 150);
  Run(*upright, 1);
  EXPECT_EQ(u.alpha, 145);
  // Side sign -1 mirrors the corners; 0 collapses the square to a line.
  u.heights[1] = 2;
  u.radius = 10;
  for (int8_t sign : {1, -1, 0}) {
    u.grown[1] = static_cast<uint8_t>(sign);
    upright->Render(m_matrix);
    EXPECT_NEAR(WorldOf(upright->m_triangles[0].verts[0]).x, 10 + 2 * sign, 1e-2);
  }
}

TEST_F(FlyingShapes, SparksTwinkleBurstAndRespawn) {
  m_effect.m_pos = C3dVector(0, 0, 100);
  auto p = Shape(52);
  EffectRing& r = p->m_rings[0];
  r.height = 1;
  r.radius = 0.5f;
  r.arc = 270;  // upward
  Run(*p, 154);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(QueuedTriangles(*p), 0);  // invisible while it climbs
  EXPECT_FLOAT_EQ(r.vectors[0].y, -154 * 0.25f);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 250);
  EXPECT_EQ(r.grown[1], 1);
  Run(*p, 19);  // step 174
  EXPECT_EQ(r.grown[3], 0);
  const uint8_t twinkles[] = {1, 0, 2, 0, 1, 0};
  for (uint8_t want : twinkles) {
    Run(*p, 1);
    EXPECT_EQ(r.grown[3], want) << r.frame;
  }
  Run(*p, 1);  // 181: out of the window
  EXPECT_EQ(r.grown[3], 0);
  // A twinkling spark is drawn white at a quarter of its alpha with the twinkle texture.
  p->m_textures = {Texture("pok1.tga"), Texture("pok3.tga"), Texture("pok2.tga")};
  r.grown[3] = 2;
  r.alpha = 200;
  EXPECT_EQ(QueuedTriangles(*p), 4);
  EXPECT_EQ(p->m_triangles[0].verts[0].color, 0x32FFFFFFu);
  EXPECT_EQ(p->m_triangles[0].texture, p->m_textures[2]);
  EXPECT_EQ(p->m_triangles[2].verts[0].color, 0x19FFFFFFu);  // the afterimage, half of that
  // After step 2000 it returns 15 units beside the owner and climbs again.
  while (r.frame < 2000) p->OnProcess();
  p->OnProcess();
  EXPECT_EQ(r.frame, 0);
  EXPECT_EQ(r.grown[1], 0);
  EXPECT_EQ(r.vectors[0].x, -15.0f);
  EXPECT_GE(r.radius, 0.4f);
  EXPECT_LE(r.radius, 0.797f);
}

TEST_F(FlyingShapes, TheShieldTurnsWithItsOwnerOrSpinsByItself) {
  CRenderObject owner;
  owner.m_angle = 0;
  m_effect.m_owner = &owner;
  for (uint8_t code : {0, 1}) {
    SCOPED_TRACE(code);
    auto p = Shape(61);
    EffectRing& r = p->m_rings[0];
    r.grown[0] = code;
    r.height = 5;
    p->OnProcess();
    EXPECT_EQ(r.startAngle, 270);  // facing 0: the middle column at 270
    owner.m_angle = 100;
    Run(*p, 3);
    EXPECT_EQ(r.startAngle, code == 1 ? 300 : 10);
    owner.m_angle = 0;
    EXPECT_EQ(r.alpha, 80);
    Run(*p, 5);
    EXPECT_EQ(r.alpha, 100);
    EXPECT_EQ(QueuedTriangles(*p), 90);  // 15 tiles on three shells
    Run(*p, 37);                         // step 46
    EXPECT_NEAR(r.heights[0], 2.0f, 1e-4);
    EXPECT_EQ(r.alpha, 0);
    EXPECT_EQ(QueuedTriangles(*p), 90);  // queued even when unseen
  }
  // Without an owner object the shield keeps its angle.
  m_effect.m_owner = nullptr;
  auto lone = Shape(61);
  lone->m_rings[0].startAngle = 33;
  lone->OnProcess();
  EXPECT_EQ(lone->m_rings[0].startAngle, 33);
}

TEST_F(FlyingShapes, WingsAfterimages) {
  CRenderObject player;
  player.m_angle = 0;
  m_world.m_player = &player;
  auto p = Shape(76);
  p->m_rings[1].active = 1;
  for (EffectRing& r : p->m_rings) {
    r.alpha = 200;
    r.height = 10;
    r.radius = 1;
    r.tilt = 269;
  }
  p->m_rings[1].aux = 115;  // the pitch the base height reads
  p->OnProcess();
  m_world.m_player = nullptr;
  EXPECT_EQ(p->m_rings[0].startAngle, 135);
  EXPECT_EQ(p->m_rings[1].startAngle, 45);
  EXPECT_EQ(p->m_rings[0].tilt, 270);
  EXPECT_EQ(p->m_rings[0].arc, 0);  // no flap at phase 270
  EXPECT_FLOAT_EQ(p->m_rings[0].heights[0], -9.0f);
  EXPECT_EQ(QueuedTriangles(*p), 40);
  const uint32_t alphas[] = {47, 68, 98, 140, 200};
  for (int k = 0; k < 10; ++k) {
    const RPTriangle& t = p->m_triangles[2 * k];
    EXPECT_EQ(t.verts[0].color >> 24, alphas[k % 5]) << k;
    EXPECT_EQ(t.verts[0].color & 0xFFFFFF, k % 5 == 4 ? 0xCDCDFFu : 0x6969FFu);
  }
  // The waving feathers are exactly F long at phase 270.
  const C3dVector tip = WorldOf(p->m_triangles[10].verts[1]) - p->m_pos - C3dVector(0, -9, 0);
  EXPECT_NEAR(std::sqrt(tip.x * tip.x + tip.y * tip.y + tip.z * tip.z), 10.0f, 1.1f);
}

}  // namespace
