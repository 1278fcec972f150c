// Camera-facing quads: the flash cluster's twinkle (35, 99), the glow layers
// (68, 147), the panels (71, 72), the sprite quads (82, 95, 128, 140) and the
// floating sprites (94, 96, 99), on the recording device. Random draws are
// replayed from the seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "prim_fixture.h"
#include "world/game_actor.h"

namespace {

namespace d3d = plat::d3d;

constexpr int kFlashSlots[4] = {2, 0, 3, 1};

// An actor that only stands.
class StandingActor : public CGameActor {
 public:
  bool OnProcess() override { return true; }
};

class CameraQuads : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Prim(int id) {
    auto p = Make(id);
    p->m_lifetime = 100000;
    p->m_pos = C3dVector(0, 0, 100);
    return p;
  }
  // Ring i on at the given alpha and size.
  static EffectRing& On(CEffectPrim& p, int i, int alpha = 200, float radius = 5) {
    EffectRing& r = p.m_rings[i];
    r.active = 1;
    r.alpha = static_cast<int16_t>(alpha);
    r.radius = radius;
    return r;
  }
  static uint32_t Rgb(const RPTriangle& t) { return t.verts[0].color & 0xFFFFFFu; }
  static int AlphaOf(const RPTriangle& t) { return static_cast<int>(t.verts[0].color >> 24); }
};

TEST_F(CameraQuads, FlashSwellsNineStepsShrinksAndRestartsAtRandom) {
  for (int id : {35, 99}) {
    SCOPED_TRACE(id);
    auto p = Prim(id);
    EffectRing& r = On(*p, 0);
    r.heights[0] = 10;  // timer: shrinking
    r.heights[1] = 20;  // falls below 12 this step
    r.heights[20] = 7;  // head height, kept without an owner actor
    plat::SRand(3);
    const int angle = plat::Rand(), texture = plat::Rand(), height = plat::Rand();
    plat::SRand(3);
    p->OnProcess();
    EXPECT_FLOAT_EQ(r.heights[1], 0);  // invisible on its restart step
    EXPECT_FLOAT_EQ(r.heights[0], 0);
    EXPECT_FLOAT_EQ(r.heights[3], static_cast<float>(angle % 360));
    EXPECT_FLOAT_EQ(r.heights[2], static_cast<float>(texture % 5));
    EXPECT_FLOAT_EQ(r.vectors[2].y, static_cast<float>(-3 - height % 8));
    EXPECT_FLOAT_EQ(r.heights[20], 7);
    Run(*p, 9);
    EXPECT_FLOAT_EQ(r.heights[1], 225);
    Run(*p, 1);
    EXPECT_FLOAT_EQ(r.heights[1], 213);
    // Once every flash has restarted, each stays within its ranges.
    Run(*p, 30);
    for (int i = 0; i < 600; ++i) {
      p->OnProcess();
      for (int k = 0; k < 4; ++k) {
        ASSERT_GE(r.heights[4 * k + 2], 0);
        ASSERT_LE(r.heights[4 * k + 2], 4);
        ASSERT_GE(r.heights[4 * k + 3], 0);
        ASSERT_LE(r.heights[4 * k + 3], 359);
        ASSERT_LE(r.vectors[kFlashSlots[k]].y, -3);
        ASSERT_GE(r.vectors[kFlashSlots[k]].y, -10);
      }
    }
  }
}

TEST_F(CameraQuads, FlashTakesTheOwnerActorsHeadHeight) {
  StandingActor actor;
  actor.m_baseJob = 13;  // a job with a fixed head height of 6
  m_effect.m_owner = &actor;
  auto p = Prim(35);
  On(*p, 0);
  p->m_rings[2].heights[20] = 1;
  p->OnProcess();
  EXPECT_FLOAT_EQ(p->m_rings[0].heights[20], 6);
  EXPECT_FLOAT_EQ(p->m_rings[2].heights[20], 6);
  m_effect.m_owner = nullptr;
}

TEST_F(CameraQuads, SwarmDrawsThreeLayersCappedByTheRingsAge) {
  auto p = Prim(99);
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = On(*p, i);
    r.frame = 25;
    r.grown[4] = static_cast<uint8_t>(i == 3 ? 7 : i);  // schemes 0, 1, 2 and another
    for (int k = 0; k < 4; ++k) {
      r.heights[4 * k + 1] = 200;              // alpha
      r.heights[4 * k + 2] = k == 3 ? 40 : k;  // texture; 40 is beyond the five
      r.heights[4 * k + 3] = 90.0f * k;        // angle
    }
  }
  EXPECT_EQ(QueuedTriangles(*p), 96);
  // Ring 0, layer 1, sprite 0: alpha capped by the age, scheme 0, nudged depth.
  const RPTriangle& first = p->m_triangles[0];
  EXPECT_EQ(AlphaOf(first), 25);
  EXPECT_EQ(Rgb(first), 0x6464FFu);
  EXPECT_EQ(first.destAlphaMode, d3d::kBlendOne);
  const float cornerZ = 100.0f + 5.0f * GetSinDeg(45);
  EXPECT_NEAR(first.verts[0].rhw, 1.0f / (cornerZ + kDepth) + 4.5e-5f, 1e-6);
  // Layers 2 and 3 of scheme 1; the other schemes are red.
  EXPECT_EQ(Rgb(p->m_triangles[8]), 0x000078u);
  EXPECT_EQ(Rgb(p->m_triangles[24 + 16]), 0x1E1E14u);
  EXPECT_EQ(Rgb(p->m_triangles[48]), 0xFF6464u);
  EXPECT_EQ(Rgb(p->m_triangles[72]), 0xFF6464u);
  // The sprites sit 4 from m_pos at their angles.
  EXPECT_NEAR(p->m_rings[0].vectors[0].z, 4, 1e-4);
  EXPECT_NEAR(p->m_rings[0].vectors[2].x, 4, 1e-4);
}

TEST_F(CameraQuads, SwarmMirrorsBySideAndTexture) {
  // Yaw 0: an angle of 0 is near, 180 far. Textures 0 and 2 are mirrored on
  // the far side, the others on the near side.
  struct Case {
    float angle, texture;
    bool mirrored;
  };
  const Case cases[] = {{0, 0, false}, {180, 0, true}, {0, 1, true}, {180, 1, false}, {300, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.angle << " " << c.texture);
    auto p = Prim(99);
    EffectRing& r = On(*p, 0, 200, 5);
    r.frame = 255;
    r.heights[1] = 200;
    r.heights[2] = c.texture;
    r.heights[3] = c.angle;
    QueuedTriangles(*p);
    // c1 lies at 45 degrees (+x, +z from the sprite), c2 at 135 (-x).
    const C3dVector first = WorldOf(p->m_triangles[0].verts[0]);
    const float spriteX = 4 * GetCosDeg(static_cast<int>(c.angle));
    EXPECT_EQ(first.x < spriteX, c.mirrored);
  }
}

TEST_F(CameraQuads, DelayedGlowShowsNothingThenRampsToItsCaps) {
  auto p = Prim(68);
  EffectRing& r = On(*p, 0, 0, 10);
  r.frame = -20;
  r.grown[4] = 1;
  for (int i = 0; i < 20; ++i) {
    p->OnProcess();
    ASSERT_EQ(QueuedTriangles(*p), 0) << "step " << i + 1;
  }
  EXPECT_FLOAT_EQ(r.radius, 10);
  p->OnProcess();
  EXPECT_FLOAT_EQ(r.heights[1], 13);
  EXPECT_FLOAT_EQ(r.heights[10], 13);
  EXPECT_EQ(QueuedTriangles(*p), 20);
  Run(*p, 18);  // step 19 of the ramp
  EXPECT_FLOAT_EQ(r.heights[1], 70);
  EXPECT_FLOAT_EQ(r.heights[10], 247);
  EXPECT_FLOAT_EQ(r.heights[9], 230);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[1], 65);
  EXPECT_FLOAT_EQ(r.heights[10], 247);
}

TEST_F(CameraQuads, GlowTypesFadeAndShrinkByTheirOwnRules) {
  struct Case {
    int id, type, steps;
    float layer1, layer9, layer10, radius;
  };
  const Case cases[] = {
      // 19 steps up, then the outer layers fall 5 a step; the radius shrinks
      // 0.1 a step while below step 50.
      {68, 1, 30, 15, 175, 247, 7},
      {68, 4, 30, 15, 175, 222, static_cast<float>(10 * std::pow(1.01f, 5))},  // fades inside after 25, keeps its size
      {68, 2, 105, 0, 192, 215, static_cast<float>(10 * std::pow(1.005f, 10))},
      {147, 6, 95, 0, 0, 165, static_cast<float>(0.2f * std::pow(1.01f, 5))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " type " << c.type);
    auto p = Prim(c.id);
    EffectRing& r = On(*p, 0, 0, 10);
    r.grown[4] = static_cast<uint8_t>(c.type);
    Run(*p, c.steps);
    EXPECT_NEAR(r.heights[1], c.layer1, 1e-3);
    EXPECT_NEAR(r.heights[9], c.layer9, 1e-3);
    EXPECT_NEAR(r.heights[10], c.layer10, 1e-3);
    EXPECT_NEAR(r.radius, c.radius, 2e-3);
  }
}

TEST_F(CameraQuads, GlowDrawingByType) {
  struct Case {
    int type;
    int triangles;  // all ten layers lit
    uint32_t rgb, destBlend;
    float lift;
  };
  const Case cases[] = {
      {0, 20, 0x000000, d3d::kBlendInvSrcAlpha, 30}, {2, 20, 0xFFFFFF, d3d::kBlendInvSrcAlpha, 40},
      {3, 22, 0x0A0A0A, d3d::kBlendInvSrcAlpha, 30}, {5, 40, 0xFFFFFF, d3d::kBlendInvSrcAlpha, 30},
      {6, 40, 0xFFFFFF, d3d::kBlendOne, 40},         {9, 20, 0xFFFFFF, d3d::kBlendInvSrcAlpha, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (int id : {68, 147}) {
      auto p = Prim(id);
      for (int i = 0; i < 4; ++i) {
        EffectRing& r = On(*p, i, 0, 10);
        r.grown[4] = static_cast<uint8_t>(c.type);
        for (int k = 1; k <= 10; ++k) r.heights[k] = 100;
      }
      ASSERT_EQ(QueuedTriangles(*p), 4 * c.triangles);
      const RPTriangle& t = p->m_triangles[0];
      EXPECT_EQ(Rgb(t), c.rgb);
      EXPECT_EQ(t.destAlphaMode, c.destBlend);
      EXPECT_EQ(AlphaOf(t), c.type == 3 ? 50 : 100);  // type 3's innermost layer first at half alpha
      // Angles 0: the first corner passed is the one at 135 (or 145) degrees.
      EXPECT_NEAR(WorldOf(t.verts[0]).y, -c.lift, 0.05);
      EXPECT_LT(WorldOf(t.verts[0]).x, 0);
    }
  }
  // A ring whose layers are all 0 queues nothing, type 3 included.
  auto p = Prim(68);
  On(*p, 0, 0, 10).grown[4] = 3;
  EXPECT_EQ(QueuedTriangles(*p), 0);
}

TEST_F(CameraQuads, VeilColourTurnsLighterFromTheFirstBrightRing) {
  struct Case {
    int brightRing;  // -1: none
    uint32_t colours[4];
  };
  const Case cases[] = {
      {0, {0x1E1E1E, 0x1E1E1E, 0x1E1E1E, 0x1E1E1E}},
      {2, {0x0A0A0A, 0x0A0A0A, 0x1E1E1E, 0x1E1E1E}},
      {-1, {0x0A0A0A, 0x0A0A0A, 0x0A0A0A, 0x0A0A0A}},
  };
  const std::vector<uint32_t> white(4 * 4, 0xFFFFFFFFu);
  std::unique_ptr<CTexture> inner(CTexMgr::Instance()->CreateTexture(4, 4, white.data(), 0, false, true));
  std::unique_ptr<CTexture> border(CTexMgr::Instance()->CreateTexture(4, 4, white.data(), 0, false, true));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brightRing);
    auto p = Prim(71);
    p->m_textures = {inner.get(), border.get()};
    for (int i = 0; i < 4; ++i) On(*p, i, 100, 20).grown[0] = i == c.brightRing ? 1 : 0;
    ASSERT_EQ(QueuedTriangles(*p), 64);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Rgb(p->m_triangles[16 * i]), c.colours[i]);
      EXPECT_EQ(p->m_triangles[16 * i].texture, inner.get());
      EXPECT_EQ(p->m_triangles[16 * i + 8].texture, border.get());
    }
  }
  // The veil thickens by 1 a step up to 255; a ring at alpha 0 is not drawn.
  auto p = Prim(71);
  EffectRing& r = On(*p, 0, 0, 20);
  EXPECT_EQ(QueuedTriangles(*p), 0);
  Run(*p, 300);
  EXPECT_EQ(r.alpha, 255);
  EXPECT_EQ(r.frame, 300);
}

TEST_F(CameraQuads, GridOffsetFallsBackOneCellAStepAndFlashes) {
  auto p = Prim(72);
  EffectRing& r = On(*p, 0, 0, 30);
  r.height = 75;
  r.grown[10] = 1;  // red
  p->OnProcess();
  EXPECT_FLOAT_EQ(r.height, 45);
  p->OnProcess();
  EXPECT_FLOAT_EQ(r.height, 15);
  p->OnProcess();
  EXPECT_FLOAT_EQ(r.height, 15);
  Run(*p, 10);
  EXPECT_EQ(r.alpha, 50);
  Run(*p, 52);  // step 65
  EXPECT_EQ(r.alpha, 50);
  Run(*p, 10);
  EXPECT_EQ(r.alpha, 0);
  // Four rings of 42 cells each; red for code 1, blue for 2, white for 3.
  for (int i = 0; i < 4; ++i) On(*p, i, 50, 30).grown[10] = static_cast<uint8_t>(i);
  ASSERT_EQ(QueuedTriangles(*p), 336);
  EXPECT_EQ(Rgb(p->m_triangles[0]), 0xFFFFFFu);
  EXPECT_EQ(Rgb(p->m_triangles[84]), 0xFF0000u);
  EXPECT_EQ(Rgb(p->m_triangles[168]), 0x0000FFu);
  EXPECT_EQ(Rgb(p->m_triangles[252]), 0xFFFFFFu);
}

TEST_F(CameraQuads, SpriteQuadDrawTypesAndShapes) {
  struct Case {
    int drawType;
    int triangles;  // one ring
    uint32_t firstRgb, destBlend;
  };
  const Case cases[] = {
      {0, 2, 0xFFFFFF, d3d::kBlendInvSrcAlpha},
      {2, 12, 0x8282FA, d3d::kBlendOne},
      {4, 10, 0xFFFFFF, d3d::kBlendOne},
      {12, 4, 0x323232, d3d::kBlendOne},
      {15, 2, 0x339999, d3d::kBlendOne},
      {19, 4, 0x05FF05, d3d::kBlendOne},
      {1, 0, 0, 0},
      {13, 0, 0, 0},
      {21, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawType);
    auto p = Prim(82);
    EffectRing& r = On(*p, 0);
    r.grown[2] = static_cast<uint8_t>(c.drawType);
    r.vectors[0] = C3dVector(0, 0, 100);
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    if (!c.triangles) continue;
    EXPECT_EQ(Rgb(p->m_triangles[0]), c.firstRgb);
    EXPECT_EQ(p->m_triangles[0].destAlphaMode, c.destBlend);
  }
  // Four rings of draw type 2 queue 48 triangles.
  auto four = Prim(140);
  for (int i = 0; i < 4; ++i) On(*four, i).grown[2] = 2;
  EXPECT_EQ(QueuedTriangles(*four), 48);
  // A shape other than 0, 1 and 2 collapses the quad into one point.
  auto flat = Prim(95);
  EffectRing& r = On(*flat, 0);
  r.heights[10] = 3;
  r.vectors[0] = C3dVector(0, 0, 100);
  ASSERT_EQ(QueuedTriangles(*flat), 2);
  for (const D3DTLVERTEX& v : flat->m_triangles[0].verts) {
    EXPECT_FLOAT_EQ(v.sx, flat->m_triangles[0].verts[0].sx);
    EXPECT_FLOAT_EQ(v.sy, flat->m_triangles[0].verts[0].sy);
  }
  // Draw type 16 is drawn over everything.
  r.heights[10] = 0;
  r.grown[2] = 16;
  ASSERT_EQ(QueuedTriangles(*flat), 2);
  EXPECT_FLOAT_EQ(flat->m_triangles[0].verts[0].rhw, 1.0f);
}

TEST_F(CameraQuads, SpriteQuadStepsRunTheirProgrammes) {
  // 82 with programme 16: alpha 100 at once, the spin falls on even steps.
  auto spin = Prim(82);
  EffectRing& s = On(*spin, 0, 0);
  s.grown[4] = 16;
  s.vectors[2].y = -9;
  spin->OnProcess();
  EXPECT_EQ(s.alpha, 100);
  EXPECT_EQ(s.arc, 0);
  spin->OnProcess();
  EXPECT_EQ(s.arc, 359);
  Run(*spin, 2);
  EXPECT_EQ(s.arc, 358);
  EXPECT_FLOAT_EQ(s.heights[8], 8);
  EXPECT_FLOAT_EQ(s.vectors[0].y, -9);
  // 95 flares to 255 and fades by 3; its pulse is kept in range, never advanced.
  auto flare = Prim(95);
  EffectRing& f = On(*flare, 0, 0);
  f.heights[8] = 370;
  f.vectors[0] = C3dVector(4, 0, 4);
  f.vectors[2].y = -5;
  Run(*flare, 30);
  EXPECT_EQ(f.alpha, 255);
  EXPECT_FLOAT_EQ(f.heights[8], 10);
  Run(*flare, 10);
  EXPECT_EQ(f.alpha, 225);
  EXPECT_FLOAT_EQ(f.vectors[0].x, 4);
  EXPECT_FLOAT_EQ(f.vectors[0].y, -5);
  // 128 loops its frames every sixth step; no textures counted wraps to 0.
  auto loop = Prim(128);
  EffectRing& l = On(*loop, 0);
  l.grown[4] = 1;
  loop->m_textureCount = 2;
  Run(*loop, 6);
  EXPECT_EQ(l.grown[0], 1);
  Run(*loop, 6);
  EXPECT_EQ(l.grown[0], 0);
  loop->m_textureCount = 0;
  Run(*loop, 6);
  EXPECT_EQ(l.grown[0], 0);
  // 140 plays its frames once, then fades on the last one.
  auto once = Prim(140);
  EffectRing& o = On(*once, 0, 255);
  once->m_textureCount = 8;
  Run(*once, 21);
  EXPECT_EQ(o.grown[0], 7);
  EXPECT_EQ(o.alpha, 255);
  Run(*once, 3);
  EXPECT_EQ(o.grown[0], 7);
  EXPECT_EQ(o.alpha, 240);
}

TEST_F(CameraQuads, HoppingSpriteArcsAndKeepsQueuingWhenTransparent) {
  auto p = Prim(94);
  EffectRing& r = On(*p, 0, 0, 3);
  r.height = 0.2f;  // speed
  r.tilt = 0;
  r.vectors[0].y = -2;  // base height
  Run(*p, 45);
  EXPECT_NEAR(r.vectors[2].x, 9, 1e-3);
  EXPECT_NEAR(r.vectors[2].y, -2 - 10, 1e-3);  // the top of the hop
  EXPECT_EQ(r.alpha, 50);
  r.alpha = 0;
  EXPECT_EQ(QueuedTriangles(*p), 2);
  EXPECT_EQ(AlphaOf(p->m_triangles[0]), 0);
  Run(*p, 50);
  EXPECT_NEAR(r.vectors[2].x, 18, 1e-3);  // landed at step 90
  EXPECT_NEAR(r.vectors[2].y, -2, 1e-3);
}

TEST_F(CameraQuads, RisingSpriteWandersWithoutDrawingBelowOne) {
  auto p = Prim(96);
  EffectRing& r = On(*p, 0, 0, 3);
  r.heights[0] = 0.5f;  // falling: reaches 0 and turns to 359 without a draw
  r.heights[1] = 0;
  r.heights[2] = 10;  // rising towards 100: no draw
  r.heights[3] = 100;
  r.height = 0.5f;
  r.vectors[2] = C3dVector(0, 0.4f, 0);
  plat::SRand(9);
  const int next = plat::Rand();
  plat::SRand(9);
  p->OnProcess();
  EXPECT_EQ(plat::Rand(), next);
  EXPECT_FLOAT_EQ(r.heights[0], 0);
  EXPECT_FLOAT_EQ(r.heights[1], 359);
  EXPECT_FLOAT_EQ(r.heights[2], 13);
  // At or below its own level it does not drift, only rises.
  EXPECT_FLOAT_EQ(r.vectors[2].x, 0);
  EXPECT_FLOAT_EQ(r.vectors[2].y, -0.1f);
  // Its first corner above m_pos: drawn, additive, blue for code 2.
  r.grown[0] = 2;
  r.alpha = 100;
  EXPECT_EQ(QueuedTriangles(*p), 2);
  EXPECT_EQ(Rgb(p->m_triangles[0]), 0x6969E1u);
  EXPECT_EQ(p->m_triangles[0].destAlphaMode, d3d::kBlendOne);
  r.vectors[2].y = 5;
  EXPECT_EQ(QueuedTriangles(*p), 0);
}

}  // namespace
