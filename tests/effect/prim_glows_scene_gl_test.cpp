// Owner-bound glows, a petal crown and the ground target decal on the OpenGL
// device, compared with a golden thumbnail (see prim_gl_fixture.h): two
// pulsing glows at the back left and right at a low and a full alpha, a
// standing picture behind the middle, a crown of petals at the front left
// and the target mark laid over the cells of a small generated flat map in
// the middle. Glows and crown use an opaque white texture; the mark is a
// generated ring picture handed out by the picture loader.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/engine_host.h"
#include "3dlib/ground15.h"
#include "3dlib/world.h"
#include "prim_gl_fixture.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "tools/map_writers.h"

namespace {

constexpr int kMark = 32;

// A white ring on a clear ground, as the target mark's picture.
const std::vector<uint32_t>& MarkPixels() {
  static const std::vector<uint32_t> pixels = [] {
    std::vector<uint32_t> p(kMark * kMark, 0);
    for (int y = 0; y < kMark; ++y)
      for (int x = 0; x < kMark; ++x) {
        const int dx = 2 * x - kMark + 1, dy = 2 * y - kMark + 1;
        const int d2 = dx * dx + dy * dy;
        if (d2 > 18 * 18 && d2 < 28 * 28) p[static_cast<size_t>(y * kMark + x)] = 0xFFFFFFFFu;
      }
    return p;
  }();
  return pixels;
}

bool LoadMark(const char* path, CTexPicture* out) {
  if (std::strcmp(path, "effect\\magic_target.tga") != 0) return false;
  out->width = out->height = kMark;
  out->pixels = MarkPixels().data();
  out->hasAlpha = true;
  return true;
}

class GlowsSceneGl : public PrimGlFixture {
 protected:
  void SetUp() override {
    g_3dHost.loadPicture = LoadMark;
    PrimGlFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const std::vector<uint32_t> white(8 * 8, 0xFFFFFFFFu);
    m_white = CTexMgr::Instance()->CreateTexture(8, 8, white.data(), 0, false, true);
    ASSERT_NE(m_white, nullptr);
    // A flat 6 x 6 map of 10-unit tiles (12 x 12 cells of 5) around the origin.
    tools::GndSpec spec;
    spec.width = spec.height = 6;
    spec.textures = {"a.bmp"};
    spec.lightmaps.push_back(tools::Lightmap{});
    spec.surfaces.push_back(tools::GndSurfaceSpec{});
    spec.cubes.resize(36);
    for (tools::GndCubeSpec& c : spec.cubes) c.top = 0;
    CGndRes res;
    ASSERT_TRUE(res.LoadFromMemory(tools::WriteGnd(spec)));
    m_attr.m_width = m_attr.m_height = 12;
    m_attr.m_cellSize = 5;
    m_attr.m_cells.assign(144, AttrCell{});
    auto* ground = new C3dGround15;
    m_world.m_ground = ground;
    ASSERT_TRUE(ground->Build(res, {0, 1, 0}, {1, 1, 1}, {0, 0, 0}));
    ground->m_attr = &m_attr;
    m_world.m_attr = &m_attr;
    m_stage.m_world = &m_world;
    SetGameModeState(&m_stage);
    Camera(30, 220);
  }
  void TearDown() override {
    SetGameModeState(nullptr);
    m_world.m_attr = nullptr;
    // The ground's lightmap pages go before the device that holds them.
    delete m_world.m_ground;
    m_world.m_ground = nullptr;
    delete m_white;
    m_white = nullptr;
    PrimGlFixture::TearDown();
    g_3dHost.loadPicture = nullptr;
  }
  // A primitive facing a camera 30 degrees down: without a game mode view
  // the steps keep the angles set here.
  std::unique_ptr<CEffectPrim> Facing(int id, FakePrimOwner& owner) {
    auto p = Prim(id, &owner);
    p->m_textures = {m_white, m_white};
    p->m_renderFlags = kRpBlended | kRpPreset;
    p->m_rings[0].aux = 360;  // yaw
    p->m_rings[1].aux = 120;  // pitch: upright, leaning back 30 degrees
    return p;
  }
  static void Run(CEffectPrim& p, int steps) {
    for (int i = 0; i < steps; ++i) p.OnProcess();
  }

  CTexture* m_white = nullptr;
  C3dAttr m_attr;
  CWorld m_world;
  CGameModeState m_stage;
  FakePrimOwner m_dimOwner, m_brightOwner, m_treeOwner, m_crownOwner, m_markOwner;
};

TEST_F(GlowsSceneGl, TwoPulsingGlowsAStandingPictureACrownAndTheTargetMark) {
  // 171: glows of size 6 standing 15 beside their owners and 8 up, one
  // 20 steps into its pulse (alpha 80), one at its peak.
  m_dimOwner.m_pos = C3dVector(-40, 0, 20);
  m_brightOwner.m_pos = C3dVector(10, 0, 20);
  auto dim = Facing(171, m_dimOwner);
  auto bright = Facing(171, m_brightOwner);
  for (CEffectPrim* p : {dim.get(), bright.get()}) {
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.radius = 6;
    r.heights[6] = 90;
    r.heights[7] = -8;
  }
  Run(*dim, 20);
  Run(*bright, 64);
  ASSERT_EQ(dim->m_rings[0].alpha, 80);
  ASSERT_EQ(bright->m_rings[0].alpha, 255);

  // 160: a blended white square of size 14 standing on the ground behind the
  // middle, faded in over 20 steps.
  m_treeOwner.m_pos = C3dVector(0, 0, 35);
  auto tree = Facing(160, m_treeOwner);
  EffectRing& t = tree->m_rings[0];
  t.active = 1;
  t.radius = 14;
  t.arc = 135;
  t.grown[4] = 31;
  Run(*tree, 20);
  ASSERT_EQ(t.alpha, 160);

  // 146: a full crown of radius 6 with petals 8 long tilted up 50, at the
  // front left, white and blended, halfway through its opening.
  m_crownOwner.m_pos = C3dVector(-26, 0, -4);
  auto crown = Facing(146, m_crownOwner);
  EffectRing& c = crown->m_rings[0];
  c.active = 1;
  c.arc = 360;
  c.height = 8;
  c.tilt = 50;
  c.radius = 6;
  Run(*crown, 8);
  ASSERT_EQ(c.alpha, 200);

  // 112: the mark under the origin, turned a quarter, at scale 1.
  auto mark = Facing(112, m_markOwner);
  EffectRing& m = mark->m_rings[0];
  m.active = 1;
  m.startAngle = 269;
  Run(*mark, 1);
  ASSERT_EQ(m.startAngle, 270);
  ASSERT_FLOAT_EQ(m.height, 1.0f);

  Compare("glows_scene", Shoot({dim.get(), bright.get(), tree.get(), crown.get(), mark.get()}));
}

}  // namespace
