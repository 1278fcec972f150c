// The general movers for textured quads (15, 16 and 22): the change frame,
// homing, the stop on the ground, texture scroll, colour cycling, and the
// three drawings on the recording device.

#include <gtest/gtest.h>

#include "prim_fixture.h"

namespace {

constexpr float kUnset = 0.0001f;

class OrientedQuads : public PrimFixture {
 protected:
  // A mover flying along +z (the identity matrix's third row).
  CEffectPrim* Mover(int id, float speed) {
    CEffectPrim* p = Launch(id);
    p->m_speed = speed;
    p->m_lifetime = 200;
    return p;
  }
};

TEST_F(OrientedQuads, AChangeFrameWithOnlyTheSpeedSet) {
  for (int id : {15, 16, 22}) {
    SCOPED_TRACE(id);
    CEffectPrim* p = Mover(id, 1);
    p->m_changeFrame = 2;
    p->m_change0 = 3;
    p->m_widthSpeed = 0.5f;
    p->m_heightAccel = 0.25f;
    for (int i = 0; i < 3; ++i) p->OnProcess();
    EXPECT_EQ(p->m_speed, 3.0f);
    EXPECT_EQ(p->m_widthSpeed, 0.5f);
    EXPECT_EQ(p->m_accel, 0.0f);
    EXPECT_FLOAT_EQ(p->m_offset.z, 1 + 1 + 3);
    if (id == 22) {
      // 22 keeps its change values and does not mark the change.
      EXPECT_EQ(p->m_change0, 3.0f);
      EXPECT_EQ(p->m_changed, 0);
    } else {
      EXPECT_EQ(p->m_changed, 1);
      for (float v : {p->m_change0, p->m_change1, p->m_change2, p->m_change3, p->m_change4, p->m_change5,
                      p->m_changeVel.x, p->m_changeVel.z, p->m_changeAccel.y})
        EXPECT_EQ(v, kUnset);
    }
  }
  // 22's change frame also replaces the velocity change that is set.
  CEffectPrim* p = Mover(22, 0);
  p->m_flags = 0x100;
  p->m_changeFrame = 0;
  p->m_changeVel = C3dVector(kUnset, kUnset, kUnset);
  p->m_changeAccel = C3dVector(kUnset, 2, kUnset);
  p->m_velAccel = C3dVector(1, 0, 0);
  p->OnProcess();
  EXPECT_EQ(p->m_velAccel.x, 1.0f);
  EXPECT_EQ(p->m_velAccel.y, 2.0f);
  EXPECT_EQ(p->m_offset.y, 2.0f);
}

TEST_F(OrientedQuads, HomingRaisesArrivedAnd22EndsAtOnce) {
  m_effect.m_target = C3dVector(0, 0, 5);
  struct Case {
    int id;
    bool livesOn;
  };
  for (const Case c : {Case{15, true}, Case{16, true}, Case{22, false}}) {
    SCOPED_TRACE(c.id);
    CEffectPrim* p = Mover(c.id, 1);
    p->m_flags = 0x400;
    p->m_lifetime = 10;
    int steps = 0;
    bool arrived = false;
    while (Alive(p) && steps < 50) {
      m_world.Process();
      ++steps;
      if (steps == 2) {
        EXPECT_EQ(p->m_arrived, 0);  // stands 4 units short, though its move takes it to 3
      }
      if (steps == 3 && Alive(p)) arrived = p->m_arrived == 1;
    }
    // The distance is taken where the primitive stands before its move: 3
    // units at the start of the third step.
    EXPECT_EQ(steps, c.livesOn ? 11 : 3);
    EXPECT_EQ(arrived, c.livesOn);
  }
  // The owner effect went mid-flight: the next step ends the primitive.
  CEffectPrim* p = Mover(15, 1);
  p->m_flags = 0x400;
  p->SendMsg(nullptr, 24, 0, 0, 0, 0);
  m_world.Process();
  EXPECT_FALSE(Alive(p));
}

TEST_F(OrientedQuads, AFallingMoverStopsOnTheGroundAndEnds25StepsLater) {
  m_effect.m_pos = C3dVector(0, -5, 0);  // the map has no ground grid: the ground is at 0
  CEffectPrim* p = Mover(16, 1);
  p->m_matrix.m[6] = 0;
  p->m_matrix.m[7] = 1;  // falling
  p->m_matrix.m[8] = 0;
  p->m_flags = 0x4 | 0x10;
  int steps = 0;
  while (Alive(p) && steps < 300) {
    m_world.Process();
    ++steps;
    if (steps == 6) {
      EXPECT_EQ(m_effect.m_stepCounter, 1);  // y went from -5 to 1
      EXPECT_EQ(p->m_speed, 0.0f);
      EXPECT_EQ(p->m_flags & 0x4, 0u);
    }
  }
  EXPECT_EQ(steps, 6 + 25);
  EXPECT_FLOAT_EQ(m_effect.m_target.y, 6.0f);  // flag 0x10 reports the flown offset
}

TEST_F(OrientedQuads, TextureScrollAndColours) {
  auto p = Make(15);
  p->m_flags = 0x2;
  for (int i = 0; i < 23; ++i) {
    p->OnProcess();
    EXPECT_FLOAT_EQ(p->m_v0, static_cast<float>(i % 10) / 10.0f);
    EXPECT_FLOAT_EQ(p->m_v1, p->m_v0 + 1.0f);
  }
  // Cycling colours slowed by a channel held at 254.
  auto c = Make(15);
  c->m_flags = 0x800;
  c->m_green = 254;
  c->m_red = 10;
  c->m_redStep = 10;
  c->m_colorStepDelay = 5;
  std::vector<int> reds;
  for (int i = 0; i < 10; ++i) {
    c->OnProcess();
    reds.push_back(c->m_red);
  }
  EXPECT_EQ(reds, (std::vector<int>{10, 10, 10, 10, 20, 20, 20, 20, 20, 30}));
  // Without cycling: red wraps, green and blue stop.
  auto plain = Make(15);
  plain->m_red = 250;
  plain->m_redStep = 10;
  plain->m_blue = 5;
  plain->m_blueStep = -10;
  plain->OnProcess();
  EXPECT_EQ(plain->m_red, 0);
  EXPECT_EQ(plain->m_blue, 0);
}

TEST_F(OrientedQuads, Drawings) {
  struct Corner {
    float y, z;  // world, relative to the primitive
    float u, v;
  };
  struct Case {
    uint32_t flags;
    Corner d, b;  // the first and third vertex of the first triangle
  };
  // Width 3 along z, height 2 along y; v from 0.1 at the top to 1.1.
  const Case cases[] = {
      {0, {-2, 3, 0, 0.1f}, {2, 3, 0, 1.1f}},
      {0x80, {-4, 3, 0, 0.1f}, {0, 3, 0, 1.1f}},  // standing on its lower edge
      {0x8, {-2, 3, 0, 0.1f}, {0, 3, 0, 1.1f}},   // lower edge at the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    auto p = Make(15);
    p->m_pos = C3dVector(0, 0, 100);
    p->m_flags = c.flags;
    p->m_width = 3;
    p->m_height = 2;
    p->m_v0 = 0.1f;
    p->m_v1 = 1.1f;
    p->m_argb = 0x80FFFFFF;
    EXPECT_EQ(QueuedTriangles(*p), 2);
    const D3DTLVERTEX* v = p->m_triangles[0].verts;
    for (const auto& [vertex, want] : {std::pair{v[0], c.d}, std::pair{v[2], c.b}}) {
      const C3dVector w = WorldOf(vertex);
      EXPECT_NEAR(w.y, want.y, 1e-2);
      EXPECT_NEAR(w.z - 100, want.z, 1e-2);
      EXPECT_EQ(vertex.tu, want.u);
      EXPECT_FLOAT_EQ(vertex.tv, want.v);
      EXPECT_EQ(vertex.color, 0x80FFFFFFu);
    }
  }
  // 16: two crossed quads; 22: a screen-aligned picture at depth 0.8.
  auto crossed = Make(16);
  crossed->m_pos = C3dVector(0, 0, 100);
  crossed->m_width = 3;
  crossed->m_height = 2;
  EXPECT_EQ(QueuedTriangles(*crossed), 4);
  EXPECT_NEAR(WorldOf(crossed->m_triangles[0].verts[0]).x, -2, 1e-2);
  EXPECT_NEAR(WorldOf(crossed->m_triangles[2].verts[0]).y, -2, 1e-2);
  auto flat = Make(22);
  flat->m_pos = C3dVector(0, 0, 50);
  flat->m_width = 7;
  flat->m_height = 7;
  EXPECT_EQ(QueuedTriangles(*flat), 2);
  const D3DTLVERTEX* v = flat->m_triangles[1].verts;
  const float k = m_renderer->GetSpriteScale(1.0f / 70.0f);
  EXPECT_NEAR(v[2].sx, 320 + 7 * k, 1e-3);
  EXPECT_NEAR(v[2].sy, 240 - 7 * k, 1e-3);
  EXPECT_EQ(v[2].sz, 0.8f);
  EXPECT_EQ(v[2].rhw, 1.0f);
}

}  // namespace
