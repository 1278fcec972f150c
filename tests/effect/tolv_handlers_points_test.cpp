// Object-effect handlers of ground points, single rings, thrown items,
// streaks and shockwaves: launch steps, the points and values the records
// start with, message-46 values out of range or no numbers, and throws over
// no distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "tolv_effect_fixture.h"

namespace efftest {
namespace {

class GroundPointHandlers : public HandlerFixture {
 protected:
  static void SendParams(CTolvEffect* e, float a, float b) {
    int32_t record[4] = {std::bit_cast<int32_t>(a), std::bit_cast<int32_t>(b), 0, 0};
    e->SendMsg(nullptr, CTolvEffect::kMsgAux, reinterpret_cast<intptr_t>(record), 0, 0, 0);
  }
  static std::vector<CEffectPrim*> PrimsOf(const CTolvEffect* e, int primId) {
    std::vector<CEffectPrim*> found;
    for (CEffectPrim* p : Prims(e))
      if (p->m_primId == primId) found.push_back(p);
    return found;
  }
  std::vector<int> Launches(int id, int steps, int primId) {
    const std::vector<std::string> log = LaunchLog(id, steps, [&](CTolvEffect& e) { e.m_lifetime = steps; });
    EndAll();
    return StepsOf(log, primId);
  }
};

// --- Ground points.

TEST_F(GroundPointHandlers, GroundPointsLaunchOnTheirSteps) {
  struct Case {
    int id, steps, primId;
    std::vector<int> launches;
  };
  const Case cases[] = {
      {331, 30, 59, Range(0, 20, 4)},
      {785, 30, 59, Range(0, 20, 4)},
      {726, 120, 59, Range(0, 96, 8)},
      {804, 100, 140, {0, 25, 50, 75}},
      {883, 5, 160, {0}},
      {811, 5, 141, {0}},
      {794, 5, 135, {0}},
      {856, 5, 156, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Launches(c.id, c.steps, c.primId), c.launches);
  }
}

TEST_F(GroundPointHandlers, TargetPictureStyleAndRadius) {
  struct Case {
    int id;
    float size;
    uint8_t style;  // 0: left as the primitive has it
    float radius;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {970, 0, 20, 30}, {971, 12.5f, 18, 12.5f}, {972, -5, 17, 30}, {973, nan, 19, 30}, {804, 0, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    SendParams(e, c.size, 0);
    const float target[3] = {40, 5, 60};
    e->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
    Step(e);
    const std::vector<CEffectPrim*> pictures = PrimsOf(e, 140);
    ASSERT_EQ(pictures.size(), 1u);
    const EffectRing& r = pictures[0]->m_rings[0];
    EXPECT_EQ(r.grown[2], c.style);
    EXPECT_EQ(r.radius, c.radius);
    EXPECT_TRUE(SameVector(r.vectors[0], C3dVector(40, -30, 60)));
    EXPECT_EQ(pictures[0]->m_textures.size(), 8u);
    EXPECT_EQ(TextureName(pictures[0], 7), "effect\\tv-8.bmp");
    EndAll();
  }
}

TEST_F(GroundPointHandlers, PuffPicturesAndPoints) {
  // 331 uses the two puffs and ignores its argument; its points lie within
  // 3 of the effect, 6 above it.
  CTolvEffect* e = Run(331);
  const CEffectPrim* puff = Prims(e).front();
  EXPECT_EQ(TextureName(puff, 0), "effect\\pok1.tga");
  EXPECT_EQ(TextureName(puff, 1), "effect\\pok3.tga");
  for (const EffectRing& r : puff->m_rings) {
    EXPECT_EQ(r.active, 1);
    EXPECT_LE(std::fabs(r.vectors[0].x - e->m_pos.x), 3.0f);
    EXPECT_EQ(r.vectors[0].y, e->m_pos.y - 6);
    EXPECT_EQ(r.grown[2], 11);
  }
  EndAll();
  // 785 shows its picture twice on two rings only.
  e = Run(785);
  puff = Prims(e).front();
  const std::string spanner =
      "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBD\xBA\xC6\xD0\xB3\xCA.bmp";
  EXPECT_EQ(TextureName(puff, 0), spanner);
  EXPECT_EQ(TextureName(puff, 1), spanner);
  EXPECT_EQ((std::vector<int>{puff->m_rings[0].active, puff->m_rings[1].active, puff->m_rings[2].active,
                              puff->m_rings[3].active}),
            (std::vector<int>{1, 1, 0, 0}));
  EXPECT_EQ(puff->m_rings[2].radius, 0.0f);
  EndAll();
  // 794: two bolt sets told apart by their aux.
  e = Run(794);
  const std::vector<CEffectPrim*> bolts = PrimsOf(e, 135);
  ASSERT_EQ(bolts.size(), 2u);
  EXPECT_EQ(bolts[0]->m_rings[0].aux, 0);
  EXPECT_EQ(bolts[1]->m_rings[0].aux, 1);
  EXPECT_EQ(bolts[0]->m_rings[3].alpha, 50);
  EndAll();
}

// --- Single rings.

TEST_F(GroundPointHandlers, FlipbooksTakeSizeAndAngleFromMessage46WithFallbacks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int id;
    float size, angle;
    float radius;
    int16_t start;
  };
  const Case cases[] = {
      {838, 4.9f, 400, 20, 45}, {838, 7.5f, 90.8f, 7.5f, 90}, {838, nan, nan, 20, 45}, {838, inf, -1, 20, 45},
      {839, 5, 359.9f, 5, 359}, {821, 19, -30, 40, -30},      {821, 25, 360, 25, 0},   {821, nan, -1e30f, 40, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.size << " " << c.angle);
    CTolvEffect* e = Launch(c.id);
    SendParams(e, c.size, c.angle);
    Step(e);
    const CEffectPrim* p = Prims(e).front();
    EXPECT_EQ(p->m_rings[0].radius, c.radius);
    EXPECT_EQ(p->m_rings[0].startAngle, c.start);
    EndAll();
  }
}

TEST_F(GroundPointHandlers, SingleRingsOnTheFirstStep) {
  // 829: three torch flames on step 0 at 0, 120 and 240 degrees, none later.
  EXPECT_EQ(Launches(829, 10, 143), (std::vector<int>{0}));
  CTolvEffect* e = Run(829);
  const std::vector<CEffectPrim*> torches = PrimsOf(e, 143);
  ASSERT_EQ(torches.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(torches[i]->m_rings[0].startAngle, 120 * i);
    EXPECT_EQ(torches[i]->m_textures.size(), 13u);
    EXPECT_EQ(torches[i]->m_rings[1].active, 0);
  }
  EndAll();
  // 821: 117 pictures, the water frames first.
  e = Run(821);
  const CEffectPrim* water = Prims(e).front();
  EXPECT_EQ(water->m_textureCount, 117);
  EXPECT_EQ(water->m_textures.size(), 117u);
  EndAll();
  // 832 and 943 differ in the arcs' side shift only.
  for (const auto& [id, shift] : {std::pair{832, 0.0f}, std::pair{943, 7.0f}}) {
    SCOPED_TRACE(id);
    e = RunAt(id, 10, 0, 70);
    const CEffectPrim* arcs = PrimsOf(e, 146).front();
    EXPECT_EQ(arcs->m_textures.size(), 13u);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(arcs->m_rings[j].vectors[3].x, shift);
      EXPECT_EQ(arcs->m_rings[j].frame, -8 * j);
      EXPECT_EQ(arcs->m_rings[j].startAngle, 285);  // 90 + 195
    }
    EndAll();
  }
}

// --- Thrown items and streaks.

TEST_F(GroundPointHandlers, ThrownItemsFlyOnTheirKindsStep) {
  EXPECT_EQ(Launches(539, 20, 53), (std::vector<int>{5, 10}));
  EXPECT_EQ(Launches(298, 20, 53), (std::vector<int>{0}));
}

TEST_F(GroundPointHandlers, ThrowSpeedAndFlightSteps) {
  struct Case {
    int id;  // kind
    float dx, dy;
    float speed, rise;
    int steps;
  };
  const Case cases[] = {
      {600, 25, 0, 3, 0, 9},     // kind 3: first i with 25 < 3i
      {298, 100, 0, 4, 0, 26},   // kind 0: speed d / 25
      {308, 10, -20, 2, -4, 6},  // kind 2: climbs 20 over 10
      {298, 0, -20, 0, 0, 0},    // no way to go: no rise, no flight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " over " << c.dx);
    CTolvEffect* e = Launch(c.id);
    const float target[3] = {e->m_pos.x + c.dx, e->m_pos.y + c.dy, e->m_pos.z};
    e->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
    Step(e);
    const CEffectPrim* item = Prims(e).front();
    const EffectRing& r = item->m_rings[0];
    EXPECT_EQ(r.heights[1], c.speed);
    EXPECT_FLOAT_EQ(r.heights[2], c.rise);
    EXPECT_EQ(r.grown[1], c.steps);
    EXPECT_EQ(r.height, std::fabs(c.dx));
    EXPECT_EQ(item->m_offset.x, target[0]);
    EndAll();
  }
}

TEST_F(GroundPointHandlers, ThrownPotionCarriesTheLevel) {
  CTolvEffect* e = Launch(541);
  e->m_level = 50;
  const float target[3] = {e->m_pos.x + 30, 0, e->m_pos.z};
  e->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
  Step(e);
  EXPECT_EQ(Prims(e).front()->m_rings[0].grown[3], 50);
  EXPECT_EQ(Prims(e).front()->m_rings[0].grown[2], 9);
  EndAll();
}

TEST_F(GroundPointHandlers, ScatteredItemsFollowThePlayerNotTheOwner) {
  m_player->m_pos = C3dVector(-300, 0, 400);
  CTolvEffect* e = Run(573);
  EXPECT_TRUE(SameVector(e->m_pos, m_player->m_pos));
  const std::vector<CEffectPrim*> items = Prims(e);
  ASSERT_EQ(items.size(), 80u);
  for (const CEffectPrim* p : items)
    for (const EffectRing& r : p->m_rings) {
      EXPECT_LE(std::fabs(r.vectors[0].x + 300), 80.0f);
      EXPECT_LE(std::fabs(r.vectors[0].z - 400), 80.0f);
      // Outside the map the ground answers 0: 5 .. 70 above it.
      EXPECT_LE(r.vectors[0].y, -5.0f);
      EXPECT_GE(r.vectors[0].y, -70.0f);
    }
  EndAll();
}

TEST_F(GroundPointHandlers, StreaksAndTrailsLaunchOnTheirSteps) {
  EXPECT_EQ(Launches(893, 5, 56), (std::vector<int>{0}));
  EXPECT_EQ(Launches(892, 25, 69), (std::vector<int>{0, 1}));
  const std::vector<std::string> log = LaunchLog(1030, 25, [](CTolvEffect& e) { e.m_lifetime = 25; });
  EXPECT_NE(std::find(log.begin(), log.end(), "10: wave effect\\EF_hit2.wav"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "20: wave effect\\EF_hit4.wav"), log.end());
  EndAll();
  // The throw streaks are drawn blended.
  CTolvEffect* e = Run(836);
  ASSERT_EQ(Prims(e).size(), 8u);
  EXPECT_EQ(Prims(e).front()->m_renderFlags, 513u);
  EndAll();
}

// --- Shockwaves.

TEST_F(GroundPointHandlers, ShockwavesCloseTheCircleOverTheirFirstSteps) {
  struct Case {
    int id, primId;
    std::vector<int> launches;
  };
  for (const Case& c : {Case{896, 163, {0, 1, 2}}, Case{897, 164, {0, 1, 2}}, Case{898, 165, {0, 1, 2}},
                        Case{895, 162, {0, 1, 2}}, Case{900, 166, {0, 1}}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Launches(c.id, 10, c.primId), c.launches);
  }
  CTolvEffect* e = Run(896, 3);
  const std::vector<CEffectPrim*> waves = Prims(e);
  ASSERT_EQ(waves.size(), 3u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(waves[2]->m_rings[k].tilt, 240 + 30 * k);
  EndAll();
  e = Run(900, 2);
  const std::vector<CEffectPrim*> pairs = Prims(e);
  ASSERT_EQ(pairs.size(), 4u);
  for (int i : {2, 3})
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pairs[i]->m_rings[k].tilt, 180 + 45 * k);
  EXPECT_EQ(pairs[2]->m_rings[0].radius, 6.0f);
  EXPECT_EQ(pairs[3]->m_rings[0].radius, 10.5f);
  EndAll();
}

}  // namespace
}  // namespace efftest
