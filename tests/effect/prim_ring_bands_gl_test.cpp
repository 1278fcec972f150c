// Ring bands and the screen-space shapes on the OpenGL device, compared with
// golden thumbnails (see prim_gl_fixture.h).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "prim_gl_fixture.h"

namespace {

class RingBandsGl : public PrimGlFixture {};

TEST_F(RingBandsGl, AClosedWallOfGrownArches) {
  auto p = Prim(23);
  for (int i = 0; i < 2; ++i) {
    EffectRing& r = p->m_rings[i];
    r.active = 1;
    r.arc = i == 0 ? 360 : 180;
    r.height = 8;
    r.radius = 10.0f + 4.0f * static_cast<float>(i);
    r.tilt = 90;
    r.startAngle = static_cast<int16_t>(90 * i);
  }
  for (int step = 0; step < 90; ++step) p->OnProcess();
  Compare("ring_arches", Shoot({p.get()}));
}

TEST_F(RingBandsGl, ALeaningRingSet) {
  auto p = Prim(30);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p->m_rings[i];
    r.active = 1;
    r.arc = 360;
    r.height = static_cast<float>(20 - i);
    r.radius = 4.1f;
    r.tilt = 80;
    r.startAngle = static_cast<int16_t>(90 * i);
    r.alpha = static_cast<int16_t>(180 - 45 * i);
  }
  for (int step = 0; step < 20; ++step) p->OnProcess();
  Compare("ring_set", Shoot({p.get()}));
}

// The screen-space shapes drawn over the scene: a flat ring, a wedge and a
// turned icon, placed in pixels.
TEST_F(RingBandsGl, ScreenSpaceShapes) {
  struct Shape {
    int id;
    float x, y;
  };
  const Shape shapes[] = {{4, 50, 60}, {3, 120, 90}, {0, 120, 30}};
  std::vector<std::unique_ptr<CEffectPrim>> prims;
  for (const Shape& s : shapes) {
    auto p = Prim(s.id);
    p->m_ownerOffset = C3dVector(s.x, s.y, 0);
    p->m_alpha = 250;
    p->m_radius = 34;
    p->m_innerRadius = 12;
    p->m_height = s.id == 3 ? 28 : 8;
    p->m_width = 14;
    p->m_yaw = 90;
    p->m_spin = 30;
    if (s.id == 3) p->m_angleStep = 25;
    p->OnProcess();
    prims.push_back(std::move(p));
  }
  Compare("screen_shapes", Shoot({prims[0].get(), prims[1].get(), prims[2].get()}));
}

}  // namespace
