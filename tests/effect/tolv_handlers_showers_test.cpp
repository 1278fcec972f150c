// Object-effect handlers of healing rings and showers, staged ring stacks,
// spark bursts, streamers, ground streaks, discs, circles, beams and light
// clusters: what each effect id launches on which step, the values the
// records start with, and targets that are missing or not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "tolv_effect_fixture.h"

namespace efftest {
namespace {

using ShowerHandlers = HandlerFixture;

// --- Healing rings and showers. The healing ids are also pooled heal
// effects; LaunchEffect always makes the object effect.

TEST_F(ShowerHandlers, HealingRingsAndShowersLaunchOnTheirRhythm) {
  struct Case {
    int id;
    int steps;
    std::vector<int> rings, showers;
  };
  std::vector<int> both = Range(6, 48, 6);
  for (int s : {2, 11, 20, 29, 38, 47}) both.push_back(s);
  std::sort(both.begin(), both.end());
  const Case cases[] = {
      {313, 60, {0}, Range(6, 48, 6)},
      {325, 60, {0, 1}, both},
      {253, 60, {0}, {}},
      {312, 60, {0}, Range(6, 48, 6)},
      {320, 60, {0}, {6, 12, 18, 24}},
      {572, 130, {}, Range(0, 80, 4)},
      {546, 130, {}, Range(40, 120, 4)},
      {310, 5, {}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<std::string> log = LaunchLog(c.id, c.steps, [&](CTolvEffect& e) { e.m_lifetime = c.steps; });
    EXPECT_EQ(StepsOf(log, 60), c.rings);
    EXPECT_EQ(StepsOf(log, 59), c.showers);
    EndAll();
  }
}

TEST_F(ShowerHandlers, RingSetsAndShowersCarryTheirValues) {
  // Effect 325: the white set, then the soft one on step 1.
  CTolvEffect* e = Run(325, 2);
  std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(TextureName(prims[0]), "effect\\ring_white.tga");
  EXPECT_EQ(TextureName(prims[1]), "effect\\alpha_down.tga");
  EXPECT_EQ(prims[0]->m_size, 9.0f);
  const float heights[2][4] = {{60, 60, 18, 18}, {90, 90, 10, 10}};
  const int auxes[2][4] = {{40, 40, 40, 40}, {40, 40, 30, 30}};
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 4; ++i) {
      const EffectRing& r = prims[static_cast<size_t>(p)]->m_rings[i];
      EXPECT_EQ(r.active, 1);
      EXPECT_EQ(r.arc, 360);
      EXPECT_EQ(r.height, heights[p][i]);
      EXPECT_EQ(r.aux, auxes[p][i]);
    }
  EndAll();

  // Effect 253: the small blue set without the heal sound of its own.
  g_waves.clear();
  prims = Prims(Run(253, 1));
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0]->m_size, 4.0f);
  EXPECT_EQ(TextureName(prims[0]), "effect\\ring_blue.tga");
  for (const PlayedWave& w : g_waves) EXPECT_NE(w.name, "_heal_effect.wav");
  EndAll();

  // A kind-0 soft shower has one texture and no flicker; every sparkle is
  // scattered within 6 units of the owner at (10, 0, 20).
  e = Run(312, 7);
  const CEffectPrim* shower = e->m_lastPrim;
  ASSERT_EQ(shower->m_primId, 59);
  EXPECT_EQ(shower->m_textures.size(), 1u);
  for (const EffectRing& r : shower->m_rings) {
    EXPECT_EQ(r.grown[1], 0);
    EXPECT_EQ(r.grown[2], 11);
    EXPECT_LE(std::fabs(r.vectors[0].x - 10), 6.0f);
    EXPECT_LE(std::fabs(r.vectors[0].z - 20), 6.0f);
    EXPECT_GE(r.heights[2], 0.3f);
    EXPECT_LT(r.heights[2], 0.7f);
  }
  EndAll();

  // The lightning dust shows 1 to 10 steps late.
  for (const CEffectPrim* p : Prims(Run(310)))
    for (const EffectRing& r : p->m_rings) {
      EXPECT_GE(r.frame, -10);
      EXPECT_LE(r.frame, -1);
    }
  EndAll();

  // Thunder balls gather around the target point, not the owner.
  const CEffectPrim* balls = RunAt(556, 100, -30, 200)->m_lastPrim;
  for (const EffectRing& r : balls->m_rings) {
    EXPECT_LE(std::fabs(r.vectors[0].x - 100), 4.0f);
    EXPECT_EQ(r.vectors[0].y, -36.0f);
  }
}

// --- Staged ring stacks.

TEST_F(ShowerHandlers, StacksLaunchOnConsecutiveSteps) {
  struct Case {
    int id;
    std::vector<int> tall, thin, clouds;
  };
  const Case cases[] = {
      {317, {0}, {1}, {2}}, {341, {0}, {1}, {2}}, {561, {0}, {}, {2}}, {562, {0}, {}, {2}}, {316, {}, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<std::string> log = LaunchLog(c.id, 5);
    EXPECT_EQ(StepsOf(log, 60), c.tall);
    EXPECT_EQ(StepsOf(log, 63), c.thin);
    EXPECT_EQ(StepsOf(log, 62), c.clouds);
    EndAll();
  }
  // The repeating rings: a set every 100 steps for as long as the effect lives.
  const std::vector<std::string> log = LaunchLog(754, 250, [](CTolvEffect& e) { e.m_lifetime = 250; });
  EXPECT_EQ(StepsOf(log, 63), (std::vector<int>{0, 100, 200}));
  EndAll();
  // Ten crowns, one every third step from 27.
  EXPECT_EQ(StepsOf(LaunchLog(339, 70, [](CTolvEffect& e) { e.m_lifetime = 70; }), 73), Range(27, 54, 3));
}

TEST_F(ShowerHandlers, StackValuesFollowTheKind) {
  struct Case {
    int id;
    const char* texture;
    int delay;
  };
  for (const Case& c : {Case{317, "effect\\ring_blue.tga", 10}, Case{341, "effect\\ring_red.tga", 20}}) {
    SCOPED_TRACE(c.id);
    const std::vector<CEffectPrim*> prims = Prims(Run(c.id, 2));
    ASSERT_EQ(prims.size(), 2u);
    if (c.id == 341) {
      EXPECT_EQ(TextureName(prims[0]), "effect\\ring_red.tga");
    }
    EXPECT_EQ(TextureName(prims[1]), c.texture);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prims[1]->m_rings[i].frame, -c.delay * i);
    EXPECT_EQ(prims[1]->m_rings[3].active, 0);
    EXPECT_EQ(prims[1]->m_rings[3].aux, c.id == 341 ? 3 : 0);
    EndAll();
  }
  for (int id : {561, 562}) {
    const CEffectPrim* tall = Run(id)->m_lastPrim;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tall->m_rings[i].aux, id == 562 ? -1 : 1400);
    EXPECT_EQ(tall->m_rings[3].active, 0);
    EXPECT_EQ(tall->m_rings[0].grown[20], 3);
    EndAll();
  }
  // Effect 459: storm layers, then two cloud stacks.
  const std::vector<CEffectPrim*> storm = Prims(Run(459));
  ASSERT_EQ(storm.size(), 3u);
  const float heights[2][4] = {{48, 43, 38, 33}, {28, 23, 18, 13}};
  const float radii[2][4] = {{14, 12, 10, 8}, {6, 5, 4, 3}};
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 4; ++i) {
      const EffectRing& r = storm[static_cast<size_t>(p + 1)]->m_rings[i];
      EXPECT_EQ(r.height, heights[p][i]);
      EXPECT_EQ(r.radius, radii[p][i]);
      EXPECT_EQ(r.aux, 2);
    }
  EndAll();
  // The first and the last crown.
  const std::vector<CEffectPrim*> crowns = Prims(Run(339, 55));
  ASSERT_EQ(crowns.size(), 10u);
  const EffectRing* first = crowns.front()->m_rings;
  const EffectRing* last = crowns.back()->m_rings;
  EXPECT_FLOAT_EQ(first[0].height, 18.6f);
  EXPECT_FLOAT_EQ(first[0].radius, 5.4f);
  EXPECT_EQ(first[0].tilt, 66);
  EXPECT_EQ(first[1].tilt, 58);
  EXPECT_NEAR(last[0].height, -0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(last[0].radius, 10.8f);
  EXPECT_EQ(last[0].tilt, 12);
  EXPECT_EQ(last[1].tilt, 4);
}

// --- Sparks and streamers.

TEST_F(ShowerHandlers, SparksAndStreamersLaunchOnTheirSteps) {
  ExpectLogs({
      {434, 5, {"0: prim 100", "1: prim 100"}},
      {429, 12, {"6: prim 100", "7: prim 100", "8: prim 100", "9: prim 100"}},
      {428, 5, {}},
      {330, 5, {"0: prim 70", "1: prim 70", "2: prim 70", "3: prim 70"}},
      {798, 3, {"0: prim 43 x16"}},
      {274, 3, {"0: wave effect\\rog_steal coin.wav", "0: prim 43 x30"}},
  });
  const std::vector<std::string> log = LaunchLog(227, 5);
  EXPECT_EQ(StepsOf(log, 43), std::vector<int>{0});
  EXPECT_NE(std::find(log.begin(), log.end(), "0: prim 43 x20"), log.end());
}

TEST_F(ShowerHandlers, SparkValues) {
  // Effect 434: a full trail from the start.
  for (const CEffectPrim* p : Prims(Run(434)))
    for (const EffectRing& r : p->m_rings) {
      EXPECT_EQ(r.heights[0], 60.0f);
      EXPECT_EQ(r.heights[1], 60.0f);
      EXPECT_EQ(r.heights[2], 54.0f);
      EXPECT_EQ(r.heights[3], 48.0f);
      EXPECT_EQ(r.vectors[1].y, 3.0f);
      EXPECT_EQ(r.aux, 1);
    }
  EndAll();
  // Effect 430 with its target on the +x side throws away from it: 180 +- 60.
  for (const CEffectPrim* p : Prims(RunAt(430, 60, 0, 20, 3))) {
    EXPECT_EQ(p->m_offset.x, 60.0f);
    for (const EffectRing& r : p->m_rings) {
      EXPECT_GE(r.tilt, 120);
      EXPECT_LE(r.tilt, 240);
    }
  }
  EndAll();
  // The plain sparks carry their kind as colour type.
  for (int id : {376, 887, 330}) {
    const CEffectPrim* p = Run(id)->m_lastPrim;
    EXPECT_EQ(p->m_rings[0].aux, id == 376 ? 2 : id == 887 ? 8 : 0);
    EndAll();
  }
}

TEST_F(ShowerHandlers, StreamersFlyFromTheTargetWithTheirPictures) {
  // Effect 810: ten primitives of the white03 light, the effect 9 lower once.
  CTolvEffect* e = RunAt(810, 40, -5, 70);
  std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 10u);
  EXPECT_EQ(e->m_pos.y, -9.0f);
  for (const CEffectPrim* p : prims) {
    EXPECT_EQ(TextureName(p), "effect\\white03.bmp");
    for (const EffectRing& r : p->m_rings) {
      EXPECT_EQ(r.vectors[0].x, 40.0f);
      EXPECT_EQ(r.heights[1], 3.0f);
      EXPECT_GE(r.grown[0], 3);
      EXPECT_LE(r.grown[0], 5);
    }
  }
  EndAll();
  // Effect 820: eight pictures, the box with half-diagonal 4.
  prims = Prims(Run(820));
  ASSERT_EQ(prims.size(), 8u);
  for (size_t i = 0; i < prims.size(); ++i)
    for (const EffectRing& r : prims[i]->m_rings) {
      EXPECT_EQ(r.heights[1], i == 6 ? 4.0f : 5.0f);
      EXPECT_EQ(r.grown[0], 6);
      EXPECT_EQ(r.heights[0], 1.0f);
    }
  EndAll();
  // Effect 907: shield and sword in turn, colour 7.
  prims = Prims(Run(907));
  ASSERT_EQ(prims.size(), 8u);
  for (size_t i = 0; i < prims.size(); ++i) {
    EXPECT_EQ(prims[i]->m_rings[0].heights[1], i % 2 == 0 ? 5.0f : 9.0f);
    EXPECT_EQ(prims[i]->m_rings[0].grown[0], 7);
  }
}

// --- Streaks, discs, circles and beams.

TEST_F(ShowerHandlers, StreaksDiscsAndCirclesLaunchOnTheirSteps) {
  ExpectLogs({
      {337, 8, {"5: prim 75 x2"}},
      {881, 3, {"0: prim 28 x2"}},
      {687, 3, {"0: prim 26 x3"}},
  });
  // Effect 881: the second disc is wider and of the other picture.
  std::vector<CEffectPrim*> discs = Prims(Run(881));
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_EQ(TextureName(discs[0]), "effect\\emp shock.tga");
  EXPECT_EQ(discs[0]->m_size, 17.0f);
  EXPECT_EQ(TextureName(discs[1]), "effect\\cir0002.bmp");
  EXPECT_EQ(discs[1]->m_size, 18.0f);
  EXPECT_EQ(discs[1]->m_rings[0].radius, 24.0f);
  EndAll();
  // Effect 687: three circles sized by message 46 when it holds a positive size.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float size : {25.0f, 0.0f, -3.0f, nan}) {
    SCOPED_TRACE(size);
    CTolvEffect* e = Launch(687);
    SendSize(e, size);
    Step(e);
    for (const CEffectPrim* p : Prims(e)) {
      EXPECT_EQ(p->m_size, 111.0f);
      EXPECT_EQ(p->m_rings[0].radius, size > 0 ? size : 40.0f);
    }
    EndAll();
  }
}

TEST_F(ShowerHandlers, BeamsEndAtTheTargetActorOrAreOff) {
  TestActor* other = AddActor(9, 60, 80);
  struct Case {
    float id;
    bool on;
    C3dVector end;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0, false, {}},
      {-5, false, {}},
      {nan, false, {}},
      {1e30f, false, {}},
      {12345, false, {}},
      {9, true, other->m_pos},
      {9.7f, true, other->m_pos},
      {static_cast<float>(kAccountId), true, m_player->m_pos},
  };
  for (int id : {384, 395, 232}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " " + std::to_string(c.id));
      const CEffectPrim* beam = RunAt(id, 0, c.id, 0)->m_lastPrim;
      ASSERT_EQ(beam->m_primId, 38);
      EXPECT_EQ(beam->m_rings[0].active, c.on ? 1 : 0);
      EXPECT_EQ(beam->m_rings[1].active, 0);
      if (c.on) {
        EXPECT_EQ(beam->m_rings[0].vectors[3].x, c.end.x);
        EXPECT_EQ(beam->m_rings[0].vectors[3].z, c.end.z);
      }
      EndAll();
    }
  }
  // The target actor goes while the beam flies: the beam goes dark, nothing dangles.
  CTolvEffect* e = RunAt(384, 0, 9, 0);
  const CEffectPrim* beam = e->m_lastPrim;
  m_world.Process();
  ASSERT_EQ(beam->m_rings[0].active, 1);
  ASSERT_TRUE(m_world.RemoveActor(9));
  m_world.Process();
  EXPECT_EQ(beam->m_rings[0].active, 0);
}

// --- Light clusters and floating sprites.

TEST_F(ShowerHandlers, ParticleSheetsByKind) {
  // Effect 692 (kind 3): only ring 0, ghosts within 8 units of the effect.
  const CEffectPrim* ghosts = Run(692)->m_lastPrim;
  EXPECT_EQ(TextureName(ghosts), "effect\\ghost.bmp");
  EXPECT_EQ(ghosts->m_rings[0].active, 1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(ghosts->m_rings[i].active, 0);
  for (const C3dVector& v : ghosts->m_rings[0].vectors) {
    EXPECT_LE(std::fabs(v.x), 8.0f);
    EXPECT_LE(std::fabs(v.z), 8.0f);
  }
  EXPECT_EQ(ghosts->m_rings[0].grown[0], 11);
  EndAll();
  // Effect 703 (kind 4): particles 1..4 at -40 .. -70.
  const CEffectPrim* sheet = Run(703)->m_lastPrim;
  ASSERT_EQ(sheet->m_primId, 29);
  for (const EffectRing& r : sheet->m_rings) {
    EXPECT_EQ(r.vectors[2].y, -40.0f);
    EXPECT_EQ(r.vectors[0].y, -50.0f);
    EXPECT_EQ(r.vectors[3].y, -60.0f);
    EXPECT_EQ(r.vectors[1].y, -70.0f);
    EXPECT_EQ(r.grown[0], 14);
    EXPECT_EQ(r.radius, 2.4f);
  }
  EndAll();
  // Effect 711: two sheets of code 16.
  int sheets = 0;
  for (const CEffectPrim* p : Prims(Run(711)))
    if (p->m_primId == 29) {
      ++sheets;
      EXPECT_EQ(p->m_rings[0].grown[0], 16);
    }
  EXPECT_EQ(sheets, 2);
}

TEST_F(ShowerHandlers, SpritesAndGlowsLaunchOnTheirSteps) {
  struct Case {
    int id;
    int step;
  };
  for (const Case& c : {Case{411, 35}, Case{1150, 0}}) {
    SCOPED_TRACE(c.id);
    const std::vector<std::string> log = LaunchLog(c.id, 40, [](CTolvEffect& e) { e.m_lifetime = 40; });
    EXPECT_NE(std::find(log.begin(), log.end(), std::to_string(c.step) + ": prim 96 x30"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), std::to_string(c.step) + ": prim 94 x16"), log.end());
    EndAll();
  }
  // The hopping sprites of the angle-270 calls head 270 .. 359.
  const std::vector<CEffectPrim*> prims = Prims(Run(1150));
  for (const CEffectPrim* p : prims) {
    if (p->m_primId != 94) continue;
    for (const EffectRing& r : p->m_rings) {
      EXPECT_GE(r.tilt, 0);
      EXPECT_LE(r.tilt, 359);
    }
  }
  const CEffectPrim* last = prims.back();
  for (const EffectRing& r : last->m_rings) EXPECT_GE(r.tilt, 270);
  EndAll();
  ExpectLogs({
      {518, 33, {"30: wave effect\\wizard_fire_pillar_b.wav", "30: prim 115 x4"}},
      // The card icon first, then the eighty spikes.
      {348, 3, {"0: prim 82", "0: prim 81 x80"}},
  });
}

}  // namespace
}  // namespace efftest
