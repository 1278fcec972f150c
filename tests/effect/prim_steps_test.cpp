// The step routines: layer animation (ids 135..166, 170) and free motion
// with trails (152, 153, 167, 168), run through the process entry. Random
// draws are checked against the generator replayed from the same seed.

#include <gtest/gtest.h>

#include <cmath>

#include "prim_fixture.h"

namespace {

// The next n values of the generator after seeding it.
std::vector<int> Draws(uint32_t seed, int n) {
  plat::SRand(seed);
  std::vector<int> r;
  for (int i = 0; i < n; ++i) r.push_back(plat::Rand());
  plat::SRand(seed);
  return r;
}

class PrimSteps : public PrimFixture {
 protected:
  std::unique_ptr<CEffectPrim> Prim(int id, int lifetime = 1000) {
    auto p = Make(id);
    p->m_lifetime = lifetime;
    return p;
  }
};

TEST_F(PrimSteps, HistoryRingPushesItsEdgesOnTheFirstRunningStep) {
  m_effect.m_pos = C3dVector(10, 0, 0);
  auto p = Prim(135);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.aux = 1;           // turns forwards
  r.vectors[1].y = 3;  // three history slots
  r.grown[0] = 7;
  r.alpha = 100;
  EffectRing& empty = p->m_rings[2];
  empty.active = 1;
  empty.heights[1] = 5;  // no history: only slot 0 moves
  EffectRing& waiting = p->m_rings[1];
  waiting.active = 1;
  waiting.frame = -2;
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[0], 180);
  EXPECT_FLOAT_EQ(r.heights[1], 180);
  EXPECT_FLOAT_EQ(r.heights[2], 171);
  EXPECT_FLOAT_EQ(r.heights[3], 162);
  EXPECT_FLOAT_EQ(r.heights[4], 0);
  EXPECT_EQ(r.grown[3], 7);
  EXPECT_EQ(r.grown[4], 0);
  EXPECT_FLOAT_EQ(empty.heights[0], 180);
  EXPECT_FLOAT_EQ(empty.heights[1], 5);
  EXPECT_FLOAT_EQ(r.vectors[0].y, -10);
  EXPECT_FLOAT_EQ(waiting.vectors[0].x, 10);  // a waiting ring still counts and follows
  EXPECT_EQ(waiting.frame, -1);
  EXPECT_FLOAT_EQ(waiting.heights[0], 0);
  Run(*p, 61);
  EXPECT_FLOAT_EQ(r.heights[2], 171);  // only once
  EXPECT_EQ(r.tilt, 124);
  EXPECT_EQ(r.alpha, 88);      // -6 a step after step 60
  EXPECT_EQ(empty.tilt, 276);  // ring 2 turns back from step 21
}

TEST_F(PrimSteps, SpinningRingFadesOutAndStops) {
  const std::vector<int> r = Draws(11, 1);
  auto p = Prim(136);
  EffectRing& ring = p->m_rings[0];
  ring.active = 1;
  Run(*p, 1);
  EXPECT_EQ(ring.startAngle, r[0] % 360);
  EXPECT_EQ(ring.arc, 350);
  EXPECT_EQ(p->BillboardYaw(), 360);    // longitude 0
  EXPECT_EQ(p->BillboardPitch(), 180);  // 450 + 90, less 360
  Run(*p, 9);
  EXPECT_EQ(ring.alpha, 90);
  EXPECT_EQ(ring.arc, 260);
  Run(*p, 91);
  EXPECT_EQ(ring.alpha, 89);
  Run(*p, 89);
  EXPECT_EQ(ring.active, 1);
  Run(*p, 1);  // step 191: below 0
  EXPECT_EQ(ring.alpha, 0);
  EXPECT_EQ(ring.active, 0);
  Run(*p, 1);
  EXPECT_EQ(ring.frame, 191);  // no longer counts
}

TEST_F(PrimSteps, RisingWallProfile) {
  auto p = Prim(137);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.height = 8;
  r.alpha = 20;
  struct Point {
    int steps;
    float wall;
  };
  for (const Point& pt : {Point{99, 0}, Point{11, 6.9282f}, Point{6, 8}}) {
    Run(*p, pt.steps);
    EXPECT_NEAR(r.heights[0], pt.wall, 1e-3) << r.frame;
    EXPECT_NEAR(r.heights[20], pt.wall, 1e-3);
  }
  Run(*p, 9);  // step 125
  EXPECT_EQ(r.alpha, 5);
  EXPECT_FLOAT_EQ(r.height, 3);
  EXPECT_FLOAT_EQ(r.heights[7], 3);
  EXPECT_EQ(r.startAngle, 125);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_FLOAT_EQ(r.heights[0], 0);
}

TEST_F(PrimSteps, OrbitingGlowAdvancesItsOrbitByMode) {
  struct Case {
    uint8_t mode;
    float unit;  // heights[10]: 1.0 selects the small orbit
    float orbit;
    float radius, wobble;
  };
  const Case cases[] = {{0, 0, 6, 7, 1}, {3, 0, 3, 7, 0.5f}, {12, 0, 2, 7, 0.5f}, {0, 1, 6, 5.5f, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const std::vector<int> r = Draws(3, 6);
    auto p = Prim(138);
    EffectRing& g = p->m_rings[0];
    g.active = 1;
    g.grown[0] = c.mode;
    g.alpha = 250;
    float* h = g.heights;
    h[0] = 10, h[1] = 100;  // rises, target far away
    h[2] = 50, h[3] = 0;    // falls
    h[4] = 0, h[5] = 200;
    h[7] = -15;
    h[10] = c.unit;
    Run(*p, 6);
    EXPECT_EQ(g.alpha, 255);
    EXPECT_FLOAT_EQ(h[6], c.orbit);
    EXPECT_FLOAT_EQ(h[0], 16);
    EXPECT_FLOAT_EQ(h[2], 44);
    const float o = c.orbit;
    EXPECT_NEAR(g.vectors[0].x, c.wobble * Sin(16) + c.radius * Sin(static_cast<int>(o)), 1e-5);
    EXPECT_NEAR(g.vectors[0].y, c.wobble * Sin(6) - 15, 1e-5);
    EXPECT_NEAR(g.vectors[0].z, c.wobble * Sin(44) + c.radius * Cos(static_cast<int>(o)), 1e-5);
    int spin = 0;
    for (int v : r) spin += 5 + v % 5;
    EXPECT_FLOAT_EQ(h[8], static_cast<float>(spin % 360));
  }
  // A wander that reaches its target draws a new one on the far side.
  plat::SRand(8);
  const std::vector<int> r = Draws(8, 2);
  auto p = Prim(138);
  EffectRing& g = p->m_rings[0];
  g.active = 1;
  g.heights[0] = 20;
  g.heights[1] = 19;  // falls onto it
  Run(*p, 1);
  EXPECT_FLOAT_EQ(g.heights[0], 19);
  EXPECT_FLOAT_EQ(g.heights[1], static_cast<float>(359 - r[0] % 19));
}

TEST_F(PrimSteps, EdgeBands) {
  struct Case {
    int id;
    int16_t aux;
    float radius;  // before the step
    int16_t alpha, tilt;
    int frame;
    // expected
    int16_t alphaAfter, tiltAfter;
    float radiusAfter;
  };
  const Case cases[] = {
      {139, 0, 3.90f, 0, 12, 24, 10, 11, 3.97f},   // rising by 10
      {139, 22, 3.90f, 0, 12, 24, 5, 11, 3.97f},   // rising by 5
      {139, 0, 4.00f, 10, 12, 24, 7, 11, 4.07f},   // falling
      {139, 22, 4.50f, 2, 30, 10, 0, 64, 3.37f},   // spent: starts again
      {139, 0, 4.50f, 2, 30, 80, 0, 29, 4.57f},    // spent near the end: stays
      {144, 0, 4.50f, 2, 30, 10, 0, 74, 3.37f},    // spent: starts again
      {144, 0, 4.50f, 2, 30, 80, 0, 29, 4.57f},    // spent near the end: stays
      {158, 0, 3.45f, 10, 30, 10, 7, 29, 3.52f},   // threshold 3.5
      {158, 0, 4.50f, 2, 30, 80, 0, 74, 2.87f},    // starts again whenever spent
      {144, 0, 3.00f, 40, 10, 10, 10, 10, 3.07f},  // the tilt stops at 10 and clears the alpha
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " frame " << c.frame << " radius " << c.radius);
    auto p = Prim(c.id, 100);
    p->m_frame = c.frame;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.aux = c.aux;
    r.radius = c.radius;
    r.alpha = c.alpha;
    r.tilt = c.tilt;
    r.frame = c.frame;
    r.height = 2;
    Run(*p, 1);
    EXPECT_EQ(r.alpha, c.alphaAfter);
    EXPECT_EQ(r.tilt, c.tiltAfter);
    EXPECT_NEAR(r.radius, c.radiusAfter, 1e-5);
    const float amount = c.id == 158 ? 0.15f : 0.3f;
    EXPECT_NEAR(r.heights[10], 2 + 2 * amount * Sin((c.frame + 1) % 360), 1e-5);
  }
  // 139 cycles the strip colour scheme every 25 steps.
  auto p = Prim(139);
  p->m_rings[0].active = 1;
  p->m_rings[0].frame = 24;
  std::vector<float> schemes;
  for (int i = 0; i < 4; ++i) {
    Run(*p, 25);
    schemes.push_back(p->m_size);
  }
  EXPECT_EQ(schemes, (std::vector<float>{6, 7, 8, 4}));
}

TEST_F(PrimSteps, TextureFramesOfRings) {
  // 140 holds its last frame and fades by 15 every third step after reaching it.
  auto hold = Prim(140);
  hold->m_textureCount = 3;
  hold->m_rings[0].active = 1;
  hold->m_rings[0].alpha = 100;
  hold->m_rings[1].active = 1;
  hold->m_rings[1].alpha = 300;
  Run(*hold, 12);
  EXPECT_EQ(hold->m_rings[0].grown[0], 2);
  EXPECT_EQ(hold->m_rings[0].alpha, 70);
  EXPECT_EQ(hold->m_rings[1].alpha, 225);  // clamped to 255, then two fades
  // 143 turns while heights[2] is 0 and wraps its frame by the frame count.
  auto turn = Prim(143);
  turn->m_textureCount = 4;
  EffectRing& t = turn->m_rings[0];
  t.active = 1;
  t.startAngle = 357;
  t.tilt = 359;
  t.heights[1] = 3;
  Run(*turn, 4);
  EXPECT_EQ(t.startAngle, 21);
  EXPECT_EQ(t.tilt, 11);
  EXPECT_FLOAT_EQ(t.heights[1], 0);
  // 163..166 scroll: the frame index returns to 0 at the count, offsets wrap
  // by the ring's spacing.
  struct Case {
    int id;
    float frameAfter, offsetAfter, secondAfter, phaseAfter;
    int16_t alphaAfter;
  };
  const Case cases[] = {{163, 0, 0.5f, 0.5f, 0.9f, 10},
                        {164, 0, 3.5f, 0.5f, 0.9f, 10},
                        {165, 0, 3.84f, 3.5f, 0.9f, 12},
                        {166, 0, 0.5f, 0.5f, 0.15f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto p = Prim(c.id);
    p->m_textureCount = 3;
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 10;
    r.heights[1] = 2;
    r.radius = 0.5f;
    r.height = 4;  // the spacing
    r.heights[10] = 0.5f;
    r.heights[9] = 0.9f;
    r.heights[2] = 0.25f;
    Run(*p, 1);
    EXPECT_FLOAT_EQ(r.heights[1], c.frameAfter);
    EXPECT_NEAR(r.radius, c.offsetAfter, 1e-5);
    EXPECT_NEAR(r.heights[10], c.secondAfter, 1e-5);
    EXPECT_NEAR(r.heights[9], c.phaseAfter, 1e-5);
    EXPECT_EQ(r.alpha, c.alphaAfter);
  }
}

TEST_F(PrimSteps, GrowthAndCentreOfTheRisingDisc) {
  m_effect.m_pos = C3dVector(3, -4, 5);
  auto p = Prim(141);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.alpha = 50;
  r.startAngle = 90;
  r.vectors[2].y = -7;
  Run(*p, 3);
  EXPECT_EQ(r.startAngle, 100);
  EXPECT_EQ(r.alpha, 48);
  EXPECT_FLOAT_EQ(r.vectors[0].x, 3);
  EXPECT_FLOAT_EQ(r.vectors[0].y, -7);
  EXPECT_FLOAT_EQ(r.vectors[0].z, 5);
}

TEST_F(PrimSteps, SheetsFollowTheGlowWhileItIsActive) {
  auto idle = Prim(145);
  idle->m_rings[1].frame = 5;
  Run(*idle, 3);
  EXPECT_EQ(idle->m_rings[1].frame, 5);  // ring 0 inactive: nothing at all

  const std::vector<int> r = Draws(9, 2);
  auto p = Prim(145);
  EffectRing& glow = p->m_rings[0];
  glow.active = 1;
  glow.alpha = 300;  // no cap
  glow.heights[1] = 100;
  glow.heights[5] = 100;
  glow.heights[3] = 100;
  EffectRing& waiting = p->m_rings[1];  // inactive, still counted
  waiting.frame = -1;
  waiting.height = 3;
  EffectRing& spent = p->m_rings[2];
  spent.frame = 5;
  spent.height = 6;
  spent.tilt = 2;
  Run(*p, 1);
  EXPECT_EQ(glow.alpha, 301);
  EXPECT_FLOAT_EQ(glow.heights[8], static_cast<float>(5 + r[0] % 5));
  EXPECT_EQ(waiting.frame, 0);
  EXPECT_FLOAT_EQ(waiting.height, 3);
  EXPECT_FLOAT_EQ(spent.height, 3);
  EXPECT_EQ(spent.tilt, 200);
  EXPECT_EQ(spent.startAngle, r[1] % 360);
  EXPECT_EQ(spent.arc, 1);
  EXPECT_NEAR(spent.heights[12], Sin(1) * 0.3f + 2.7f, 1e-5);
  Run(*p, 1);
  EXPECT_NEAR(waiting.height, 3.06f, 1e-5);  // running from its first step
  EXPECT_NEAR(waiting.heights[12], Sin(1) * 0.306f + 3.06f * 0.9f, 1e-5);
}

TEST_F(PrimSteps, PetalArcsStartAgainUntilSpent) {
  struct Case {
    int16_t tilt;
    uint8_t activeAfter;
    int16_t tiltAfter;
  };
  for (const Case& c : {Case{70, 1, 50}, Case{50, 0, 40}}) {
    auto p = Prim(146);
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.alpha = 5;
    r.frame = 12;
    r.tilt = c.tilt;
    r.radius = 1;
    r.height = 10;
    r.startAngle = 10;
    Run(*p, 1);
    EXPECT_EQ(r.active, c.activeAfter);
    EXPECT_EQ(r.tilt, c.tiltAfter);
    EXPECT_EQ(r.frame, 0);
    EXPECT_EQ(r.alpha, 0);
    EXPECT_FLOAT_EQ(r.radius, 0.6f);
    EXPECT_NEAR(r.vectors[1].x, Cos(355), 1e-6);
    EXPECT_NEAR(r.vectors[1].z, Sin(355), 1e-6);
    EXPECT_FLOAT_EQ(r.heights[10], 0);  // sin(6 x 0)
  }
  auto p = Prim(146);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.alpha = 240;
  r.frame = 2;
  r.height = 10;
  r.startAngle = 365;
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 250);
  EXPECT_EQ(r.startAngle, 5);
  EXPECT_NEAR(r.heights[10], 10 * Sin(18), 1e-5);
  EXPECT_NEAR(r.heights[0], 4 * Sin(18), 1e-5);
  r.frame = 20;
  Run(*p, 1);
  EXPECT_FLOAT_EQ(r.heights[0], 4);
  EXPECT_FLOAT_EQ(r.heights[15], 9);
  EXPECT_FLOAT_EQ(r.heights[20], 4);
}

TEST_F(PrimSteps, GlowLayersRampAndFade) {
  struct Case {
    uint8_t type;
    float outerAfter100;
  };
  for (const Case& c : {Case{1, 190}, Case{6, 140}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto p = Prim(147);
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.grown[4] = c.type;
    r.radius = 20;
    Run(*p, 19);
    EXPECT_FLOAT_EQ(r.heights[1], 70);
    EXPECT_FLOAT_EQ(r.heights[10], 190);
    Run(*p, 1);  // step 20
    EXPECT_FLOAT_EQ(r.heights[1], 66);
    EXPECT_FLOAT_EQ(r.heights[10], 190);
    Run(*p, 80);
    EXPECT_FLOAT_EQ(r.heights[10], c.outerAfter100);  // types 6 and 7 fade it after step 90
    EXPECT_FLOAT_EQ(r.heights[9], 0);
  }
  auto p = Prim(147);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.radius = 20;
  Run(*p, 60);
  EXPECT_NEAR(r.radius, 20 - 49 * 0.2f, 1e-4);  // shrinks while the counter is below 50
}

TEST_F(PrimSteps, RisingPointsStartAgainAtRandom) {
  for (uint8_t narrow : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(narrow));
    const std::vector<int> r = Draws(21, 4);
    auto p = Prim(150);
    EffectRing& ring = p->m_rings[0];
    ring.active = 1;
    ring.tilt = 20;  // k = 2
    ring.height = 0.5f;
    ring.arc = 90;
    ring.grown[12] = narrow;
    ring.vectors[2].y = -17;  // above -8k: starts again
    ring.vectors[0].y = -5;
    Run(*p, 1);
    const float x = static_cast<float>(narrow ? r[0] % 25 - 12 : r[0] % 45 - 22) * 2;
    const float y = static_cast<float>(r[1] % 30) * 2;
    const float z = static_cast<float>(r[2] % 11 - 5) * 2;
    EXPECT_NEAR(ring.vectors[2].x, x * Cos(90) - z * Sin(90), 1e-4);
    EXPECT_NEAR(ring.vectors[2].z, x * Sin(90) + z * Cos(90), 1e-4);
    EXPECT_FLOAT_EQ(ring.vectors[2].y, y - 0.5f);
    EXPECT_FLOAT_EQ(ring.vectors[0].y, -5.5f);
    EXPECT_FLOAT_EQ(ring.heights[1], 359);  // the wanders at 0 turned round without a draw
    EXPECT_EQ(plat::Rand(), r[3]);          // three draws, no more
  }
}

TEST_F(PrimSteps, ThrownSparksCircle) {
  struct Case {
    uint8_t mode;
    int m;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 59}}) {
    auto p = Prim(151);
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.grown[0] = c.mode;
    r.vectors[1].x = 2.97f;
    Run(*p, 1);
    EXPECT_FLOAT_EQ(r.heights[13], 20);
    EXPECT_NEAR(r.vectors[2].x, Sin(6 * c.m) * 3, 1e-5);
    EXPECT_FLOAT_EQ(r.vectors[2].y, -25);
    EXPECT_NEAR(r.vectors[2].z, Cos(6 * c.m) * 3, 1e-5);
  }
  struct Fade {
    uint8_t mode;
    int frame;
    float after;
  };
  for (const Fade& f : {Fade{1, 90, 95}, Fade{1, 91, 95}, Fade{0xFF, 91, 100}, Fade{0, 270, 95}}) {
    auto p = Prim(151);
    EffectRing& r = p->m_rings[0];
    r.active = 1;
    r.grown[0] = f.mode;
    r.frame = f.frame;
    r.heights[13] = 100;
    Run(*p, 1);
    EXPECT_FLOAT_EQ(r.heights[13], f.after) << static_cast<int>(f.mode) << " " << f.frame;
  }
}

TEST_F(PrimSteps, FadingRingsSwitchOff) {
  auto p = Prim(154);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.alpha = 250;
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 255);
  r.frame = 20;
  r.alpha = 4;
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 1);
  Run(*p, 1);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(r.active, 0);
}

TEST_F(PrimSteps, OrbsChaseTheirTargets) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    const std::vector<int> r = Draws(5, 2);
    auto p = Prim(wide ? 170 : 155);
    EffectRing& ring = p->m_rings[0];
    ring.active = 1;
    ring.height = 2;  // speed
    float* h = ring.heights;
    h[0] = 100, h[1] = 10, h[2] = 200;  // 190 above its target: up by 2, reached
    h[3] = 180, h[4] = 180;             // falls onto its target: reached
    h[5] = 0, h[6] = 50, h[7] = 40;     // below: rises, not reached
    h[8] = 180, h[9] = 170;
    h[12] = 0;
    h[13] = 250;
    Run(*p, 1);
    EXPECT_FLOAT_EQ(h[2], 202);
    const float target = wide ? 100.0f + static_cast<float>(r[0] % 360) : 55.0f + static_cast<float>(r[0] % 91);
    EXPECT_FLOAT_EQ(h[1], target >= 360.0f ? target - 360.0f : target);
    EXPECT_FLOAT_EQ(h[4], 179);
    EXPECT_FLOAT_EQ(h[3], static_cast<float>(175 + r[1] % 11));
    EXPECT_FLOAT_EQ(h[7], 42);
    EXPECT_FLOAT_EQ(h[6], 50);
    EXPECT_FLOAT_EQ(h[9], 171);
    EXPECT_FLOAT_EQ(h[12], 25);
    EXPECT_FLOAT_EQ(h[13], 255);
    EXPECT_NEAR(ring.vectors[2].x, Cos(202) * 2, 1e-5);
    EXPECT_NEAR(ring.vectors[2].y, -Sin(179) * 2, 1e-5);
    EXPECT_NEAR(ring.vectors[0].x, Cos(42) * 2, 1e-5);
    EXPECT_NEAR(ring.vectors[0].y, Sin(171) * 2, 1e-5);
    // The fall: after step 20 (155) or 60 (170), and the ring ends at 0.
    ring.frame = wide ? 60 : 20;
    h[12] = 2;
    Run(*p, 1);
    EXPECT_FLOAT_EQ(h[12], 0);
    EXPECT_EQ(ring.active, 0);
  }
}

TEST_F(PrimSteps, HoveringAndFallingGlows) {
  m_effect.m_pos = C3dVector(10, -20, 5);
  auto hover = Prim(156);
  EffectRing& h = hover->m_rings[0];
  h.active = 1;
  h.startAngle = 89;
  h.heights[8] = 357;
  Run(*hover, 1);
  EXPECT_NEAR(h.vectors[0].y, 3 * Sin(90) - 26, 1e-5);
  EXPECT_FLOAT_EQ(h.vectors[0].x, 10);
  EXPECT_FLOAT_EQ(h.vectors[2].y, -26);
  EXPECT_FLOAT_EQ(h.heights[8], 2);

  auto fall = Prim(157);
  EffectRing& f = fall->m_rings[0];
  f.active = 1;
  f.vectors[0].y = -3;
  f.height = 2;
  f.arc = 450;  // normalised after use
  f.heights[0] = 5;
  Run(*fall, 2);
  EXPECT_EQ(f.alpha, 50);
  EXPECT_FLOAT_EQ(f.vectors[0].y, 1);
  EXPECT_NEAR(f.vectors[0].z, 5, 1e-5);
  Run(*fall, 1);  // on the ground: +25, then -15
  EXPECT_EQ(f.alpha, 60);
  f.alpha = 10;
  f.frame = 20;
  Run(*fall, 1);
  EXPECT_EQ(f.alpha, 0);
  EXPECT_EQ(f.active, 0);
  EXPECT_EQ(f.arc, 90);

  auto glow = Prim(160);
  EffectRing& g = glow->m_rings[0];
  g.active = 1;
  g.alpha = 58;
  g.vectors[2].y = -9;
  Run(*glow, 1);
  EXPECT_EQ(g.alpha, 60);  // capped at 60
  EXPECT_FLOAT_EQ(g.vectors[0].y, -9);
  EXPECT_FLOAT_EQ(g.vectors[0].z, 5);
  g.grown[4] = 31;  // fast fade-in, no cap below 255
  Run(*glow, 1);
  EXPECT_EQ(g.alpha, 68);
}

TEST_F(PrimSteps, BladeClosesInSpinsAndCircles) {
  auto p = Prim(159);
  EffectRing& r = p->m_rings[0];
  r.active = 1;
  r.vectors[0] = C3dVector(20, 0, 0);
  r.heights[1] = 5;
  r.radius = 1;
  Run(*p, 2);
  EXPECT_FLOAT_EQ(r.vectors[0].x, 10);
  EXPECT_EQ(r.grown[0], 0);
  Run(*p, 1);  // within 12: state 1 at once
  EXPECT_EQ(r.grown[0], 1);
  EXPECT_EQ(r.tilt, 9);
  EXPECT_EQ(r.alpha, 13);
  EXPECT_NEAR(r.vectors[0].x, 10 - Cos(9) * 5, 1e-4);
  EXPECT_NEAR(r.vectors[0].z, -Sin(9) * 5, 1e-4);
  Run(*p, 9);
  EXPECT_EQ(r.grown[0], 2);
  EXPECT_EQ(r.tilt, 90);
  EXPECT_NEAR(r.radius, std::pow(0.99f, 10.0f), 1e-4);
  Run(*p, 1);
  EXPECT_EQ(r.tilt, 87);
  EXPECT_EQ(r.startAngle, 1);
}

TEST_F(PrimSteps, PairRingsCountWhetherActiveOrNot) {
  auto p = Prim(161, 30);
  p->m_rings[0].tilt = 358;
  p->m_rings[1].alpha = 20;
  Run(*p, 6);
  EXPECT_EQ(p->m_rings[0].tilt, 16);
  EXPECT_EQ(p->m_rings[0].frame, 6);
  EXPECT_EQ(p->m_rings[1].alpha, 12);  // step 6 is past lifetime - 25
  EXPECT_EQ(p->m_rings[2].frame, 0);
  auto counter = Prim(162);
  counter->m_rings[3].active = 1;
  counter->m_rings[2].active = 2;
  Run(*counter, 2);
  EXPECT_EQ(counter->m_rings[3].frame, 2);
  EXPECT_EQ(counter->m_rings[2].frame, 0);
}

// --- Free motion ------------------------------------------------------------

TEST_F(PrimSteps, FreeMotionWaitsForItsStartFrame) {
  m_effect.m_pos = C3dVector(1, 2, 3);
  auto p = Prim(167);
  p->m_ownerOffset = C3dVector(0, -10, 0);
  p->m_moveDelay = 10;
  p->m_speed = 1;  // along the matrix's third row (0, 0, 1)
  p->m_spinSpeed = 2;
  p->m_sizeSpeed = 0.5f;
  Run(*p, 11);  // steps 0..10
  EXPECT_FLOAT_EQ(p->m_pos.z, 3);
  EXPECT_FLOAT_EQ(p->m_pos.y, -8);
  EXPECT_FLOAT_EQ(p->m_spin, 0);
  EXPECT_FLOAT_EQ(p->m_size, 1);
  Run(*p, 1);
  EXPECT_FLOAT_EQ(p->m_pos.z, 4);
  EXPECT_FLOAT_EQ(p->m_spin, 2);
  EXPECT_FLOAT_EQ(p->m_size, 1.5f);

  auto atOnce = Prim(167);
  atOnce->m_flags = CEffectPrim::kFlagMoveAtOnce;
  atOnce->m_moveDelay = 10;
  atOnce->m_speed = 1;
  atOnce->m_accel = 0.5f;
  Run(*atOnce, 2);
  EXPECT_FLOAT_EQ(atOnce->m_pos.z, 1.5f + 2.0f + 3);
}

TEST_F(PrimSteps, FreeMotionVelocityModeIgnoresTheMatrix) {
  auto p = Prim(167);
  p->m_flags = CEffectPrim::kFlagVelocity;
  p->m_speed = 5;
  p->m_step = C3dVector(1, 0, 0);
  p->m_velAccel = C3dVector(0, 1, 0);
  p->m_changeFrame = 2;
  p->m_changeVel = C3dVector(0, 0, 4);
  p->m_changeAccel = C3dVector(0, 0, -1);
  Run(*p, 2);
  EXPECT_FLOAT_EQ(p->m_offset.x, 2);
  EXPECT_FLOAT_EQ(p->m_offset.y, 3);
  EXPECT_FLOAT_EQ(p->m_offset.z, 0);
  Run(*p, 1);  // the stored values replace the current ones at step 2
  EXPECT_FLOAT_EQ(p->m_step.z, 3);
  EXPECT_FLOAT_EQ(p->m_offset.z, 3);
  EXPECT_FLOAT_EQ(p->m_offset.x, 2);
}

TEST_F(PrimSteps, FreeMotionWobbleAndRandomTurnsShareOnePeriod) {
  const std::vector<int> r = Draws(17, 9);
  auto p = Prim(167);
  p->m_flags = CEffectPrim::kFlagWobble | CEffectPrim::kFlagRandomTurns;
  p->m_moveDelay = 100;  // no motion along the matrix
  Run(*p, 1);
  float dx = static_cast<float>(5 + r[1] % 5) / 100.0f;
  float dz = static_cast<float>(5 + r[2] % 5) / 100.0f;
  if (r[3] % 2 == 0) dx = -dx;
  if (r[4] % 2 == 0) dz = -dz;
  EXPECT_FLOAT_EQ(p->m_drift.x, dx);
  EXPECT_FLOAT_EQ(p->m_drift.z, dz);
  EXPECT_FLOAT_EQ(p->m_offset.x, dx);
  EXPECT_FLOAT_EQ(p->m_offset.z, dz);  // the drift moves x and z alike
  // The turn tested the wobble's new period (step 0 is a multiple of any).
  EXPECT_FLOAT_EQ(p->m_speed, static_cast<float>(15 + r[5] % 35) / 100.0f);
  const float yaw = static_cast<float>(r[6] % 80 - 40), pitch = static_cast<float>(r[7] % 80 - 40);
  EXPECT_FLOAT_EQ(p->m_yaw, yaw);
  EXPECT_FLOAT_EQ(p->m_pitch, pitch);
  EXPECT_EQ(p->m_interval, 5 + r[8] % 10);
  C3dMatrix m;
  m.MakeRotationY(DegToRad(static_cast<int>(yaw)));
  m.AppendRotationX(DegToRad(static_cast<int>(pitch)));
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(p->m_matrix.m[i], m.m[i]);
  // Small turns: pitch first, then yaw.
  const std::vector<int> s = Draws(4, 3);
  auto q = Prim(167);
  q->m_flags = CEffectPrim::kFlagSmallTurns;
  q->m_interval = 1;
  Run(*q, 1);
  const float yaw2 = static_cast<float>(s[0] % 10 - 5), pitch2 = static_cast<float>(s[1] % 10 - 5);
  C3dMatrix n;
  n.MakeRotationX(DegToRad(static_cast<int>(pitch2)));
  n.AppendRotationY(DegToRad(static_cast<int>(yaw2)));
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(q->m_matrix.m[i], n.m[i]);
  EXPECT_EQ(q->m_interval, 5 + s[2] % 15);
}

TEST_F(PrimSteps, FreeMotionFacesTheCameraAndLeavesATrail) {
  m_view.m_curLongitude = 10;
  auto p = Prim(167);
  p->m_flags = CEffectPrim::kFlagFaceCamera | CEffectPrim::kFlagMoveAtOnce;
  p->m_angle = 30;  // the render object's facing
  p->m_speed = 2;
  p->m_partCount = 3;
  p->m_alpha = 90;
  p->InitParts();
  Run(*p, 3);
  EXPECT_FLOAT_EQ(p->m_spin, 20);
  EXPECT_FLOAT_EQ(p->m_parts[0].pos.z, 6);
  EXPECT_FLOAT_EQ(p->m_parts[1].pos.z, 4);
  EXPECT_FLOAT_EQ(p->m_parts[2].pos.z, 2);
  EXPECT_FLOAT_EQ(p->m_parts[2].alpha, 30);
  // Far from the target a homing primitive lives on.
  m_effect.m_target = C3dVector(100, 0, 100);
  p->m_flags |= CEffectPrim::kFlagEndAtTarget;
  EXPECT_TRUE(p->OnProcess());
}

TEST_F(PrimSteps, SpriteKindsCloseWithAlphaTrailAndFrames) {
  // 168 takes its owner's action modulo 8 and keeps the alpha full.
  m_effect.m_action = 13;
  m_effect.m_pos = C3dVector(4, 5, 6);
  auto copy = Prim(168);
  copy->m_rings[0].active = 1;
  copy->m_alpha = 10;
  Run(*copy, 1);
  EXPECT_EQ(copy->m_curAction, 5);
  EXPECT_FLOAT_EQ(copy->m_alpha, 254);  // 255, clamped by the alpha step
  EXPECT_FLOAT_EQ(copy->m_parts[0].pos.x, 4);
  // 153 changes the alpha once per active ring.
  auto fade = Prim(153, 100);
  for (int i = 0; i < 4; ++i) fade->m_rings[i].active = 1;
  fade->m_alpha = 0;
  Run(*fade, 1);
  EXPECT_FLOAT_EQ(fade->m_alpha, 20);
  for (int i = 0; i < 4; ++i) fade->m_rings[i].frame = 60;
  Run(*fade, 1);
  EXPECT_FLOAT_EQ(fade->m_alpha, 0);
  // 152 moves three offsets on six chasing angles at the ring's speed.
  const std::vector<int> r = Draws(2, 1);
  auto wander = Prim(152);
  EffectRing& ring = wander->m_rings[0];
  ring.active = 1;
  ring.grown[0] = 2;
  ring.radius = 3;
  ring.tilt = 365;
  wander->m_alpha = 0;
  float* h = ring.heights;
  h[0] = 10, h[6] = 11;   // reaches its target: a new one
  h[1] = 90, h[7] = 200;  // rises
  h[2] = 1, h[8] = 0;     // falls below 0 and wraps
  h[3] = 100, h[9] = 300;
  h[4] = 100, h[10] = 300;
  h[5] = 100, h[11] = 300;
  Run(*wander, 1);
  EXPECT_EQ(ring.tilt, 5);
  EXPECT_FLOAT_EQ(wander->m_alpha, 3);
  EXPECT_FLOAT_EQ(h[0], 12);
  EXPECT_FLOAT_EQ(h[6], static_cast<float>(r[0] % 360));
  EXPECT_FLOAT_EQ(h[2], 359);
  EXPECT_NEAR(ring.vectors[2].x, Cos(12) * 3, 1e-5);
  EXPECT_NEAR(ring.vectors[2].y, Sin(92) * 3, 1e-5);
  EXPECT_NEAR(ring.vectors[0].x, -Cos(359) * 3, 1e-5);
}

}  // namespace
