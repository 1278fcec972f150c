// Camera-facing primitives on the OpenGL device, compared with a golden
// thumbnail (see prim_gl_fixture.h): a hovering sprite layer at the left, an
// orb circling the origin, a ten-layer glow at the right and a flash cluster
// in front. All are turned towards a camera looking 30 degrees down and drawn
// with an opaque white texture, so that each shape's brightness is its alpha
// and colour alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "prim_gl_fixture.h"

namespace {

class CameraSceneGl : public PrimGlFixture {
 protected:
  void SetUp() override {
    PrimGlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<uint32_t> white(8 * 8, 0xFFFFFFFFu);
    m_white = CTexMgr::Instance()->CreateTexture(8, 8, white.data(), 0, false, true);
    ASSERT_NE(m_white, nullptr);
    Camera(30, 300);
  }
  void TearDown() override {
    delete m_white;
    m_white = nullptr;
    PrimGlFixture::TearDown();
  }
  // A primitive owned by the owner, facing the camera: without a game mode
  // view the steps keep the angles set here.
  std::unique_ptr<CEffectPrim> Facing(int id, FakePrimOwner& owner) {
    auto p = Prim(id, &owner);
    p->m_textures = {m_white, m_white, m_white, m_white, m_white};
    p->m_renderFlags = kRpBlended | kRpPreset;
    p->m_rings[0].aux = 360;  // yaw
    p->m_rings[1].aux = 120;  // pitch: upright, leaning back 30 degrees
    return p;
  }
  static void Run(CEffectPrim& p, int steps) {
    for (int i = 0; i < steps; ++i) p.OnProcess();
  }

  CTexture* m_white = nullptr;
  FakePrimOwner m_layerOwner, m_orbOwner, m_glowOwner, m_flashOwner;
};

TEST_F(CameraSceneGl, ASpriteLayerAnOrbAGlowAndAFlashCluster) {
  // 47: a blended white square of half-diagonal 9 hovering 6 above its owner.
  m_layerOwner.m_pos = C3dVector(-24, 0, 0);
  auto layer = Facing(47, m_layerOwner);
  EffectRing& l = layer->m_rings[0];
  l.active = 1;
  l.alpha = 220;
  l.radius = 9;
  l.arc = 45;  // an upright square
  Run(*layer, 10);

  // 32: a plain orb (blue core, yellow inner core) of size 5 circling the
  // origin 7 out and 15 up, started at alpha 150.
  m_orbOwner.m_pos = C3dVector(0, 0, 0);
  auto orb = Facing(32, m_orbOwner);
  EffectRing& o = orb->m_rings[0];
  o.active = 1;
  o.alpha = 150;
  o.radius = 5;
  o.heights[7] = -15;
  Run(*orb, 50);
  ASSERT_EQ(o.alpha, 200);

  // 68: a white glow of ten layers, its innermost 4 from centre to corner and
  // each further one 1 larger, lifted 40 (to 15 above the ground), after its
  // ramp.
  m_glowOwner.m_pos = C3dVector(24, 25, 0);
  auto glow = Facing(68, m_glowOwner);
  EffectRing& g = glow->m_rings[0];
  g.active = 1;
  g.radius = 4;
  g.grown[4] = 2;
  Run(*glow, 19);
  ASSERT_FLOAT_EQ(g.heights[10], 240);

  // 35: two rings of four flashes around a point in front, 5 across each.
  m_flashOwner.m_pos = C3dVector(0, 0, -30);
  auto flash = Facing(35, m_flashOwner);
  plat::SRand(66);
  for (int i = 0; i < 2; ++i) {
    EffectRing& f = flash->m_rings[i];
    f.active = 1;
    f.radius = 5;
    for (int k = 0; k < 4; ++k) f.heights[4 * k] = static_cast<float>(3 * k + 5 * i);  // staggered timers
  }
  Run(*flash, 40);

  Compare("camera_scene", Shoot({layer.get(), orb.get(), glow.get(), flash.get()}));
}

}  // namespace
