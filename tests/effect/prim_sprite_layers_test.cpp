// Camera-facing sprite layers: the shared drawing (tints, the dim map's cap,
// skipped records) and the steps of the hovering, climbing and travelling
// layers, on the recording device. Random draws are replayed from the seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "prim_fixture.h"

namespace {

namespace d3d = plat::d3d;

// A game mode stage that records the requests the primitives send it.
class RequestStage : public PrimStage {
 public:
  int SendRequest(int msg, intptr_t, intptr_t, intptr_t, intptr_t) override {
    m_requests.push_back(msg);
    return 0;
  }
  std::vector<int> m_requests;
};

class SpriteLayers : public PrimFixture {
 protected:
  // A primitive with record 0 on, at alpha 200, 10 from centre to corner,
  // its centre 100 in front of the camera.
  std::unique_ptr<CEffectPrim> Layer(int id, int tint = 0) {
    auto p = Make(id);
    p->m_lifetime = 1000;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 200;
    r.radius = 10;
    r.grown[2] = static_cast<uint8_t>(tint);
    r.vectors[0] = C3dVector(0, 0, 100);
    return p;
  }
  void SetMap(const char* name) { std::strncpy(m_stage.m_mapName, name, sizeof m_stage.m_mapName - 1); }
  static int AlphaOf(const D3DTLVERTEX& v) { return static_cast<int>(v.color >> 24); }
  static void ExpectAt(const C3dVector& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
  }
};

TEST_F(SpriteLayers, TintPicksColourBlendAndMirroring) {
  struct Case {
    int tint, second;
    int triangles;
    uint32_t colour;  // of record alpha 200
    uint32_t destBlend;
    bool mirrored;
    float lift;
  };
  const Case cases[] = {
      {0, 0, 2, 0xC8FFFFFF, d3d::kBlendInvSrcAlpha, false, 0},
      {1, 0, 2, 0xC89696FA, d3d::kBlendOne, false, 0},
      {2, 0, 2, 0xC88282FA, d3d::kBlendOne, true, 0},
      {9, 1, 2, 0xC8FF8787, d3d::kBlendInvSrcAlpha, true, 0},
      {9, 6, 2, 0xC8FFFFFF, d3d::kBlendOne, true, 0},
      {15, 0, 2, 0xC8FFC8FF, d3d::kBlendInvSrcAlpha, false, 0},
      {18, 0, 2, 0x64FFFFFF, d3d::kBlendOne, true, 0},  // half alpha
      {25, 0, 2, 0xC8FFFFFF, d3d::kBlendOne, true, 110},
      {5, 0, 0, 0, 0, false, 0},
      {9, 7, 0, 0, 0, false, 0},
      {21, 0, 0, 0, 0, false, 0},
      {26, 0, 0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tint " << c.tint << "/" << c.second);
    auto p = Layer(47, c.tint);
    p->m_rings[0].grown[3] = static_cast<uint8_t>(c.second);
    ASSERT_EQ(QueuedTriangles(*p), c.triangles);
    if (c.triangles == 0) continue;
    const RPTriangle& t = p->m_triangles[0];
    EXPECT_EQ(t.verts[0].color, c.colour);
    EXPECT_EQ(t.destAlphaMode, c.destBlend);
    // Before any step the camera-facing angles are 0: corner 0 lies at +x,
    // corner 1 at +z.
    const C3dVector first = WorldOf(t.verts[0]);
    EXPECT_NEAR(first.x, c.mirrored ? 0.0f : 10.0f, 0.05f);
    EXPECT_NEAR(first.z, c.mirrored ? 110.0f : 100.0f, 0.05f);
    EXPECT_NEAR(first.y, -c.lift, 0.05f);
  }
}

TEST_F(SpriteLayers, OnlyLitRecordsDrawAndTheDimMapHoldsThemAt100) {
  struct Case {
    const char* map;
    int alpha;
    int drawnAlpha;  // -1: nothing drawn
    int keptAlpha;
  };
  const Case cases[] = {
      {"ecl_fild01.rsw", 180, 100, 100}, {"ecl_fild01.rsw", 90, 90, 90}, {"prontera.rsw", 180, 180, 180},
      {"ecl_fild01.rsw", 0, -1, 0},      {"prontera.rsw", -5, -1, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.map << " " << c.alpha);
    SetMap(c.map);
    auto p = Layer(58);
    EffectRing& r = p->m_rings[0];
    r.alpha = static_cast<int16_t>(c.alpha);
    r.heights[8] = 400;  // reset by the drawing
    const int n = QueuedTriangles(*p);
    EXPECT_EQ(n, c.drawnAlpha < 0 ? 0 : 2);
    if (n) {
      EXPECT_EQ(AlphaOf(p->m_triangles[0].verts[0]), c.drawnAlpha);
    }
    EXPECT_EQ(r.alpha, c.keptAlpha);
    EXPECT_EQ(r.heights[8], c.drawnAlpha < 0 ? 400.0f : 0.0f);
  }
  // An active record of another id is skipped too when it is not 1.
  auto off = Layer(127);
  off->m_rings[0].active = 2;
  EXPECT_EQ(QueuedTriangles(*off), 0);
}

TEST_F(SpriteLayers, RisingPulsesBrightenFadeWhileClimbingAndRestart) {
  m_effect.m_pos = C3dVector(0, -7, 0);
  auto p = Layer(49);
  EffectRing& r = p->m_rings[0];
  r.alpha = 0;
  r.grown[1] = 1;  // restarts 5 higher and spins
  r.vectors[0].y = -7;
  Run(*p, 10);
  EXPECT_EQ(r.alpha, 250);
  EXPECT_FLOAT_EQ(r.vectors[0].y, -7);
  EXPECT_EQ(r.arc, 50);
  Run(*p, 49);
  EXPECT_EQ(r.alpha, 5);
  EXPECT_NEAR(r.vectors[0].y, -7 - 49 * 0.2f, 1e-3);
  Run(*p, 1);  // the 50th step of fading restarts it
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(r.frame, 0);
  EXPECT_NEAR(r.vectors[0].y, -7 - 5 - 0.2f, 1e-4);
}

TEST_F(SpriteLayers, ClimbingSpinnerDragsItsEchoAndShakesTheView) {
  RequestStage stage;
  stage.m_view = &m_view;
  SetGameModeState(&stage);
  m_effect.m_pos = C3dVector(5, 0, 5);
  auto p = Layer(87);
  EffectRing& r = p->m_rings[0];
  r.alpha = 100;
  r.heights[1] = -2;
  r.grown[4] = 4;  // shakes on top of the climb
  for (int i = 1; i < 4; ++i) p->m_rings[i].active = 1;
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 120);
  EXPECT_EQ(r.arc, 345);
  EXPECT_EQ(p->m_rings[1].alpha, 0);  // no copy at the first step
  Run(*p, 1);
  // Record 1 holds record 0 as it was after step 1, 100 fainter.
  EXPECT_EQ(p->m_rings[1].alpha, 20);
  EXPECT_EQ(p->m_rings[1].arc, 345);
  EXPECT_FLOAT_EQ(p->m_rings[1].vectors[0].y, -2);
  EXPECT_EQ(p->m_rings[2].alpha, 0);
  EXPECT_EQ(r.arc, 330);
  EXPECT_FLOAT_EQ(r.vectors[0].x, 5);
  EXPECT_FLOAT_EQ(r.vectors[0].y, -4);
  EXPECT_TRUE(stage.m_requests.empty());
  // Spin 270 at step 6, 12 units up: the view shakes once and the mode is 0.
  Run(*p, 4);
  EXPECT_EQ(stage.m_requests, std::vector<int>{122});
  EXPECT_EQ(r.grown[4], 0);
  Run(*p, 26);
  EXPECT_EQ(stage.m_requests.size(), 1u);
  Run(*p, 1);  // step 33 in mode 0
  EXPECT_EQ(stage.m_requests, (std::vector<int>{122, 122}));
  Run(*p, 10);
  EXPECT_EQ(stage.m_requests.size(), 2u);
  SetGameModeState(&m_stage);
}

TEST_F(SpriteLayers, DelayedSparksWaitInvisibleThenTakeTheirHeading) {
  struct Case {
    int id;
    float rise;  // y change per step for a vertical speed of 1
  };
  for (const Case& c : {Case{45, 1}, Case{59, -1}}) {
    SCOPED_TRACE(c.id);
    m_effect.m_pos = C3dVector(0, 0, 0);
    auto p = Layer(c.id);
    p->m_offset = C3dVector(0, 0, 50);  // target straight along +z
    EffectRing& r = p->m_rings[0];
    r.frame = -10;
    r.alpha = 0;
    r.heights[1] = 2;
    r.heights[2] = 1;
    r.vectors[0] = C3dVector(3, 0, 3);
    for (int i = 0; i < 10; ++i) {
      p->OnProcess();
      EXPECT_EQ(QueuedTriangles(*p), 0);
    }
    ExpectAt(r.vectors[0], 3, 0, 3);
    EXPECT_EQ(r.frame, 0);
    plat::SRand(5);
    const int draw = plat::Rand();
    plat::SRand(5);
    p->OnProcess();
    const int heading = c.id == 45 ? (90 + draw % 60 - 30 + 360) % 360 : draw % 360;
    EXPECT_EQ(r.startAngle, heading);
    EXPECT_NEAR(r.vectors[0].x, 3 + 2 * GetCosDeg(heading), 1e-4);
    EXPECT_NEAR(r.vectors[0].z, 3 + 2 * GetSinDeg(heading), 1e-4);
    EXPECT_FLOAT_EQ(r.vectors[0].y, c.rise);
  }
}

TEST_F(SpriteLayers, BoomerangFadesInToItsCapAndEchoesByTint) {
  auto p = Layer(42, 1);
  EffectRing& r = p->m_rings[0];
  r.alpha = 0;
  r.height = 1000;  // stays outbound
  r.heights[1] = 1;
  int highest = 0;
  for (int i = 1; i <= 12; ++i) {
    p->OnProcess();
    if (i == 10) {
      EXPECT_EQ(r.alpha, 250);
    }
    highest = std::max<int>(highest, r.alpha);
  }
  EXPECT_EQ(highest, 250);
  auto bright = Layer(42, 1);
  bright->m_rings[0].alpha = 100;
  bright->m_rings[0].height = 1000;
  for (int i = 1; i <= 12; ++i) {
    bright->OnProcess();
    EXPECT_LE(bright->m_rings[0].alpha, 255);
  }
  EXPECT_EQ(bright->m_rings[0].alpha, 255);

  // Another tint copies into record 1 on every third step only.
  auto plain = Layer(42, 3);
  plain->m_rings[0].height = 1000;
  plain->m_rings[0].heights[1] = 1;
  Run(*plain, 2);
  EXPECT_EQ(plain->m_rings[1].alpha, 0);
  Run(*plain, 1);
  EXPECT_EQ(plain->m_rings[1].alpha, 50);  // 200 less 150
  EXPECT_EQ(plain->m_rings[1].arc, plain->m_rings[0].arc + 15);
}

TEST_F(SpriteLayers, BoomerangTurnsBackThenFades) {
  m_effect.m_pos = C3dVector(0, 0, 0);
  auto p = Layer(42, 3);
  EffectRing& r = p->m_rings[0];
  p->m_offset = C3dVector(100, 0, 0);  // out along +x
  r.vectors[0] = C3dVector(0, 0, 0);
  r.height = 10;
  r.heights[1] = 2;
  Run(*p, 5);  // 10 units out: not yet beyond the limit
  EXPECT_EQ(r.grown[1], 0);
  Run(*p, 1);
  EXPECT_EQ(r.grown[1], 1);
  EXPECT_EQ(r.startAngle, 0);
  // It turns 5 a step (keeping its height) until its heading is within 4 of
  // the direction back to m_pos, then fades.
  int steps = 0, heading = r.startAngle;
  while (r.grown[1] == 1 && steps < 200) {
    const C3dVector before = r.vectors[0];
    p->OnProcess();
    ++steps;
    EXPECT_FLOAT_EQ(r.vectors[0].y, before.y);
    if (r.grown[1] == 1) {
      EXPECT_EQ(r.startAngle, (heading + 5) % 360);
    } else {
      EXPECT_EQ(r.startAngle, heading);
      EXPECT_LE(std::abs(heading - GetDirectionDeg(-before.x, -before.z)), 4);
    }
    heading = r.startAngle;
  }
  EXPECT_EQ(r.grown[1], 2);
  EXPECT_GT(steps, 10);
  const int alpha = r.alpha;
  Run(*p, 1);
  EXPECT_EQ(r.alpha, alpha - 12);
}

TEST_F(SpriteLayers, ThrownProjectileArcsOnceAndFadesWhereItLands) {
  auto p = Layer(53, 0);  // rises by 10
  EffectRing& r = p->m_rings[0];
  p->m_offset = C3dVector(0, 0, 100);
  r.vectors[0] = C3dVector(0, 0, 0);
  r.grown[1] = 20;  // flight length
  r.heights[1] = 1;
  Run(*p, 10);
  EXPECT_NEAR(r.vectors[0].y, -10, 1e-4);  // the top at sin 90
  EXPECT_NEAR(r.vectors[0].z, 10, 1e-3);
  Run(*p, 10);
  EXPECT_NEAR(r.vectors[0].y, 0, 1e-4);
  EXPECT_NEAR(r.vectors[0].z, 20, 1e-3);
  Run(*p, 1);  // step 21: t 1.05 still moves
  EXPECT_EQ(r.alpha, 200);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 180);
  EXPECT_NEAR(r.vectors[0].z, 21, 1e-3);
  Run(*p, 20);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_NEAR(r.vectors[0].z, 21, 1e-3);
}

TEST_F(SpriteLayers, DriftingMotesRespawnByKindAndFreezeFrom99) {
  m_effect.m_pos = C3dVector(1000, 0, 1000);
  // Kind 3 respawns 20..24 above the ground (0 without a map) around m_pos.
  auto p = Layer(33);
  EffectRing& r = p->m_rings[0];
  r.heights[7] = 3;
  r.alpha = 1;
  r.startAngle = 0;  // fades from the first step
  for (int n = 0; n < 20; ++n) {
    r.alpha = 0;  // brightens by 1 and fades by 1
    r.frame = 5;
    p->OnProcess();
    EXPECT_EQ(r.alpha, 0);
    EXPECT_EQ(r.frame, 0);
    EXPECT_GE(r.vectors[0].y, -24.0f);
    EXPECT_LE(r.vectors[0].y, -20.0f);
    EXPECT_NEAR(r.vectors[0].x, 1000, 151);
    EXPECT_NEAR(r.vectors[0].z, 1000, 151);
  }
  // A frozen mote keeps its place and counter; only the pulse moves.
  auto frozen = Layer(33);
  EffectRing& f = frozen->m_rings[0];
  f.heights[7] = 99;
  f.heights[8] = 359;
  f.vectors[0] = C3dVector(1, 2, 3);
  Run(*frozen, 3);
  ExpectAt(f.vectors[0], 1, 2, 3);
  EXPECT_EQ(f.frame, 0);
  EXPECT_EQ(f.alpha, 200);
  EXPECT_FLOAT_EQ(f.heights[8], 2);
}

TEST_F(SpriteLayers, StepsWithoutAViewKeepTheirAngles) {
  SetGameModeState(nullptr);
  auto p = Layer(116);
  p->m_rings[0].aux = 77;
  p->m_rings[1].aux = 33;
  Run(*p, 3);
  EXPECT_EQ(p->BillboardYaw(), 77);
  EXPECT_EQ(p->BillboardPitch(), 33);
  EXPECT_EQ(QueuedTriangles(*p), 2);
  SetGameModeState(&m_stage);
}

}  // namespace
