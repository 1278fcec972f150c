// A small scene of world-space primitives on the OpenGL device, compared with
// a golden thumbnail (see prim_gl_fixture.h): a ground square at the front
// left, a sphere in the middle, a light box at the right and a beam across
// the back from its owner to a target actor, high enough to pass over the
// box. Each shape is drawn with an opaque white texture so that its
// brightness is its alpha and colour alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "3dlib/world.h"
#include "prim_gl_fixture.h"

namespace {

class PrimSceneGl : public PrimGlFixture {
 protected:
  void SetUp() override {
    PrimGlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<uint32_t> white(8 * 8, 0xFFFFFFFFu);
    m_white = CTexMgr::Instance()->CreateTexture(8, 8, white.data(), 0, false, true);
    ASSERT_NE(m_white, nullptr);
    m_stage.m_world = &m_world;
    SetGameModeState(&m_stage);
    Camera(30, 220);
  }
  void TearDown() override {
    SetGameModeState(nullptr);
    delete m_white;
    m_white = nullptr;
    PrimGlFixture::TearDown();
  }
  std::unique_ptr<CEffectPrim> Shape(int id, IEffectPrimOwner* owner = nullptr) {
    auto p = Prim(id, owner);
    p->m_textures = {m_white};
    // As an effect launches them: each triangle with its own blend factors.
    p->m_renderFlags = kRpBlended | kRpPreset;
    return p;
  }
  static void Run(CEffectPrim& p, int steps) {
    for (int i = 0; i < steps; ++i) p.OnProcess();
  }

  CTexture* m_white = nullptr;
  FakePrimOwner m_squareOwner, m_beamOwner;
  CRenderObject m_target;  // outlives the world that lists it
  CWorld m_world;
  CGameModeState m_stage;
};

TEST_F(PrimSceneGl, AGroundSquareASphereALightBoxAndABeam) {
  // 26: a blended white square lying on the ground, 9 from centre to corner.
  m_squareOwner.m_pos = C3dVector(-22, 0, -8);
  auto square = Shape(26, &m_squareOwner);
  EffectRing& s = square->m_rings[0];
  s.active = 1;
  s.alpha = 200;
  s.radius = 9;
  s.tilt = 90;  // the pulse at its full size
  s.startAngle = 44;
  Run(*square, 1);

  // 14: a sphere of radius 9 floating 10 above the origin, 100 triangles.
  m_owner.m_pos = C3dVector(0, 0, 0);
  auto sphere = Shape(14);
  sphere->m_ownerOffset = C3dVector(0, -10, 0);
  sphere->m_radius = 9;
  sphere->m_alpha = 120;
  Run(*sphere, 1);

  // 37: a 14 x 14 box whose walls have risen to their full 16 at step 90.
  auto box = Shape(37);
  box->m_pos = C3dVector(22, 0, -10);
  EffectRing& b = box->m_rings[0];
  b.active = 1;
  b.alpha = 150;
  b.height = 16;
  b.heights[0] = 7;
  b.heights[1] = 7;
  Run(*box, 90);
  ASSERT_EQ(b.alpha, 150);
  ASSERT_NEAR(b.heights[2], 16, 1e-4);

  // 38: a yellow beam in a blue tube, both added to what is behind, 8 above
  // the owner and the target, shot out across the back.
  m_target.SetGid(91);
  m_target.m_pos = C3dVector(26, -6, 22);
  m_world.AddActor(&m_target);
  m_beamOwner.m_pos = C3dVector(-26, -6, 22);
  auto beam = Shape(38, &m_beamOwner);
  EffectRing& r = beam->m_rings[0];
  r.active = 1;
  r.alpha = 100;
  r.height = 1.5f;
  r.heights[0] = 91;
  Run(*beam, 20);
  ASSERT_EQ(r.active, 1);
  ASSERT_EQ(r.alpha, 100);

  Compare("prim_scene", Shoot({square.get(), sphere.get(), box.get(), beam.get()}));
}

// A second scene: a flash crown at the front left, a leap trail at the top of
// its jump in the middle, a blue fence with its runner at the right and a
// dome behind, turned away from its owner's facing.
TEST_F(PrimSceneGl, ARingBandATubeTrailAFenceAndADome) {
  // 73: a crown of radius 8 flashing in, its band 6 wide and tilted up 60.
  FakePrimOwner crownOwner;
  crownOwner.m_pos = C3dVector(-24, 0, -12);
  auto crown = Shape(73, &crownOwner);
  EffectRing& c = crown->m_rings[0];
  c.active = 1;
  c.arc = 360;
  c.radius = 8;
  c.height = 6;
  c.tilt = 60;
  Run(*crown, 8);
  ASSERT_EQ(c.alpha, 80);

  // 100: a leap of 15 along +x at the top of its arc, five segments.
  FakePrimOwner leapOwner;
  leapOwner.m_pos = C3dVector(-14, 0, 0);
  auto leap = Shape(100, &leapOwner);
  EffectRing& l = leap->m_rings[0];
  l.active = 1;
  l.alpha = 250;
  l.radius = 15;
  l.height = 2;
  l.vectors[1] = C3dVector(1, 5, 0);
  Run(*leap, 15);
  ASSERT_FLOAT_EQ(l.heights[0], 90);

  // 90: a 14 x 14 fence risen to its full 12, the runner a third of the way round.
  FakePrimOwner fenceOwner;
  fenceOwner.m_pos = C3dVector(22, 0, -12);
  auto fence = Shape(90, &fenceOwner);
  for (int i : {0, 2}) {
    EffectRing& f = fence->m_rings[i];
    f.active = 1;
    f.alpha = i == 0 ? 120 : 220;
    f.aux = 3000;
    f.height = 12;
    f.heights[0] = 7;
    f.heights[1] = 7;
    f.heights[3] = 10;
    f.heights[4] = 10;
  }
  Run(*fence, 90);
  ASSERT_FLOAT_EQ(fence->m_rings[0].heights[2], 12);

  // 104: a whole sphere of radius 9 floating 6 above its owner, 5 to the side.
  FakePrimOwner domeOwner;
  CRenderObject facing;
  facing.m_angle = 90;
  domeOwner.m_owner = &facing;
  domeOwner.m_pos = C3dVector(4, 0, 12);
  auto dome = Shape(104, &domeOwner);
  EffectRing& d = dome->m_rings[0];
  d.active = 1;
  d.arc = 360;
  d.radius = 9;
  d.height = 6;
  Run(*dome, 30);
  ASSERT_EQ(d.alpha, 120);

  Compare("prim_arcs_scene", Shoot({crown.get(), leap.get(), fence.get(), dome.get()}));
}

}  // namespace
