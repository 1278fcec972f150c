// Object-effect handlers of rings, discs, ground marks and camera-facing
// layers: what each effect id launches on which step (launch logs on the
// manual clock), the band and layer values its primitives start with, and
// launcher values that are not numbers or out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "session/session_option_switches.h"
#include "tolv_effect_fixture.h"
#include "tools/effect_data_writer.h"

namespace efftest {
namespace {

using Handlers = HandlerFixture;

// --- Layered rings.

TEST_F(Handlers, RingHandlersLaunchOnTheirSteps) {
  ExpectLogs({
      {487, 4, {"1: prim 107", "2: prim 107"}},
      {537, 3, {"0: wave effect\\EF_FireWall.wav", "0: prim 118"}},
      {280, 3, {"0: prim 50"}},
      {784, 3, {"0: prim 50"}},
      {939, 6, {"0: prim 169", "1: prim 169", "2: prim 169", "3: prim 169"}},
      {620, 3, {"0: prim 36"}},
      {252, 3, {"0: prim 24"}},
      {344, 3, {"0: wave effect\\EF_Portal.wav", "0: prim 60"}},
      {314, 3, {"0: wave effect\\EF_Teleportation.wav", "0: prim 60"}},
      {315, 3, {"0: wave effect\\EF_GlassWall.wav", "0: prim 60"}},
      // Three stages; only the wall of step 30 has the sound.
      // The repeating thin rings first, then the glass wall's stages.
      {754, 62, {"0: prim 63", "0: prim 60", "30: wave effect\\EF_GlassWall.wav", "30: prim 60", "60: prim 60"}},
      {883, 62, {"0: prim 160", "0: prim 63", "0: prim 60", "30: wave effect\\EF_GlassWall.wav", "30: prim 60"}},
      {488, 7, {"0: prim 108 x2", "5: wave effect\\T_\xBE\xC8\xB6\xF4\xC7\xD1\xB8\xB6\xB9\xFD.wav"}},
      {514, 3, {"0: prim 113"}},
      // The four cross arms and the disc in one step.
      {226, 3, {"0: wave effect\\cru_grand cross.wav", "0: prim 34", "0: prim 37"}},
      {450, 3, {"0: wave effect\\cru_grand cross.wav", "0: prim 34", "0: prim 37"}},
  });
}

TEST_F(Handlers, TheColumnRingsAreThreeOpenBandsAndATallColumn) {
  struct Case {
    int id, prim;
    float size;
    const char* texture;
  };
  // Kind 33 takes the wide primitive and is drawn as kind 0.
  const Case cases[] = {{54, 23, 2, "effect\\ring_blue.tga"},
                        {56, 25, 0, "effect\\Magic_Green.tga"},
                        {175, 23, 3, "effect\\ring_yellow.tga"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m_owner->m_pos = C3dVector(30, 0, 40);
    CTolvEffect* e = Run(c.id);
    EXPECT_EQ(e->m_lifetime, 100);
    CEffectPrim* p = e->m_lastPrim;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_primId, c.prim);
    EXPECT_EQ(p->m_size, c.size);
    EXPECT_EQ(p->m_renderFlags, 5u);
    EXPECT_EQ(p->m_pos.x, 30.0f);
    EXPECT_EQ(TextureName(p), c.texture);
    const int arcs[4] = {315, 315, 315, 360}, heights[4] = {25, 22, 19, 250}, starts[4] = {0, 90, 180, 0};
    const int alphas[4] = {180, 180, 180, 70}, tilts[4] = {70, 57, 45, 89};
    const float radii[4] = {4.5f, 5.0f, 5.5f, 4.0f};
    for (int i = 0; i < 4; ++i) {
      const EffectRing& r = p->m_rings[i];
      EXPECT_EQ(r.active, 1);
      EXPECT_EQ(r.arc, arcs[i]);
      EXPECT_EQ(r.height, static_cast<float>(heights[i]));
      EXPECT_EQ(r.startAngle, starts[i]);
      EXPECT_EQ(r.alpha, alphas[i]);
      EXPECT_FLOAT_EQ(r.radius, radii[i]);
      EXPECT_EQ(r.tilt, tilts[i]);
    }
  }
  // A short-lived effect lives 70 steps, its column too.
  CTolvEffect* e = Launch(54);
  e->m_lifetime = 20;
  Step(e);
  EXPECT_EQ(e->m_lifetime, 70);
  EXPECT_EQ(e->m_lastPrim->m_lifetime, 70);
}

TEST_F(Handlers, TheStaircaseTurnsAndGrowsOnItsSecondStep) {
  CTolvEffect* e = Run(487, 3);
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 2u);
  const int starts[4] = {270, 0, 90, 180}, tilts[4] = {53, 60, 55, 50};
  for (int step = 0; step < 2; ++step) {
    const CEffectPrim* p = prims[static_cast<size_t>(step)];
    EXPECT_EQ(p->m_size, 12.0f);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(step * 10 + i);
      const EffectRing& r = p->m_rings[i];
      const float size = 2.5f * static_cast<float>(i + 1) + 0.2f * static_cast<float>(step);
      EXPECT_EQ(r.startAngle, starts[i] + step);
      EXPECT_FLOAT_EQ(r.radius, size);
      EXPECT_FLOAT_EQ(r.height, size);
      EXPECT_EQ(r.tilt, tilts[i] - step);
      EXPECT_EQ(r.arc, 360);
      EXPECT_EQ(r.alpha, 0);
    }
  }
}

TEST_F(Handlers, GrowingRingsWidenByStepAndJitterAroundTheBase) {
  CTolvEffect* e = Run(939, 4);
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 4u);
  for (int step = 0; step < 4; ++step) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(step * 10 + i);
      const EffectRing& r = prims[static_cast<size_t>(step)]->m_rings[i];
      const float base = 2.0f * static_cast<float>(step) + 0.5f * static_cast<float>(i + 1);
      EXPECT_FLOAT_EQ(r.vectors[1].x, base);
      // Rings 0 and 2 jitter inwards, 1 and 3 outwards, by up to 2.
      const float jitter = i % 2 == 0 ? base - r.radius : r.radius - base;
      EXPECT_GE(jitter, -1e-4f);
      EXPECT_LE(jitter, 2.0f + 1e-4f);
      EXPECT_EQ(r.height, static_cast<float>(15 + i));
      EXPECT_EQ(r.tilt, 80);
    }
  }
  EXPECT_FLOAT_EQ(prims[3]->m_rings[3].vectors[1].x, 8.0f);
}

TEST_F(Handlers, TheFireWallSoundsWhereTheEffectWasThenFollows) {
  CTolvEffect* e = Launch(537);
  m_owner->m_pos = C3dVector(50, 0, 60);
  Step(e);
  ASSERT_EQ(g_waves.size(), 1u);
  // Placed from the launch position (10, 20); the player stands at the origin.
  EXPECT_EQ(g_waves[0].x, 10.0f);
  EXPECT_EQ(g_waves[0].z, 20.0f);
  EXPECT_EQ(e->m_pos.x, 50.0f);
  EXPECT_EQ(e->m_lastPrim->m_pos.x, 50.0f);
  // Later steps do not follow.
  m_owner->m_pos = C3dVector(70, 0, 60);
  Step(e);
  EXPECT_EQ(e->m_pos.x, 50.0f);
}

TEST_F(Handlers, TheCrossArmsStandOnTheDiagonalsAroundTheDisc) {
  struct Case {
    int id;
    float armSize;
    const char* arms;
    const char* disc;
    int dark;
  };
  const Case cases[] = {{226, 1, "effect\\ring_white.tga", "effect\\ring_yellow.tga", 0},
                        {450, 12, "effect\\ring_black.tga", "effect\\ring_black.tga", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<CEffectPrim*> prims = Prims(Run(c.id));
    ASSERT_EQ(prims.size(), 2u);
    const CEffectPrim* arms = prims[0];
    EXPECT_EQ(arms->m_primId, 34);
    EXPECT_EQ(arms->m_size, c.armSize);
    EXPECT_EQ(TextureName(arms), c.arms);
    const int starts[4] = {180, 90, 0, 270};
    const int8_t push[4][2] = {{23, 23}, {23, -23}, {-23, -23}, {-23, 23}};
    for (int i = 0; i < 4; ++i) {
      const EffectRing& r = arms->m_rings[i];
      EXPECT_EQ(r.active, 1);
      EXPECT_EQ(r.alpha, 0);
      EXPECT_EQ(r.arc, 90);
      EXPECT_EQ(r.height, 120.0f);
      EXPECT_FLOAT_EQ(r.radius, 19.9f);
      EXPECT_EQ(r.startAngle, starts[i]);
      EXPECT_EQ(static_cast<int8_t>(r.grown[0]), push[i][0]);
      EXPECT_EQ(static_cast<int8_t>(r.grown[1]), push[i][1]);
      EXPECT_EQ(r.grown[4], c.dark);
    }
    const CEffectPrim* disc = prims[1];
    EXPECT_EQ(disc->m_primId, 37);
    EXPECT_EQ(TextureName(disc), c.disc);
    EXPECT_EQ(disc->m_rings[1].startAngle, 90);
    EXPECT_EQ(disc->m_rings[0].heights[0], 24.0f);
    EXPECT_FLOAT_EQ(disc->m_rings[0].heights[1], 3.2f);
    EXPECT_EQ(disc->m_rings[2].active, 0);
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
  }
}

TEST_F(Handlers, GlassWallStagesRiseAndNarrow) {
  CTolvEffect* e = Run(754, 61);
  // The wall's stages, without the repeating thin rings of the same effect.
  std::vector<CEffectPrim*> prims = Prims(e);
  prims.erase(std::remove_if(prims.begin(), prims.end(), [](const CEffectPrim* p) { return p->m_primId != 60; }),
              prims.end());
  ASSERT_EQ(prims.size(), 3u);
  const float heights[3][3] = {{13, 14, 15}, {34, 37, 40}, {74, 77, 80}};
  const float radii[3][3] = {{3.6f, 3.3f, 3.0f}, {3.6f, 3.3f, 3.0f}, {1.3f, 1.0f, 0.7f}};
  const int tilts[3] = {25, 90, 90};
  for (int s = 0; s < 3; ++s) {
    const CEffectPrim* p = prims[static_cast<size_t>(s)];
    EXPECT_EQ(p->m_size, 16.0f);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(s * 10 + i);
      EXPECT_EQ(p->m_rings[i].height, heights[s][i]);
      EXPECT_FLOAT_EQ(p->m_rings[i].radius, radii[s][i]);
      EXPECT_EQ(p->m_rings[i].tilt, tilts[s]);
      EXPECT_EQ(p->m_rings[i].aux, 3080);
    }
    EXPECT_EQ(p->m_rings[3].active, 0);
  }
}

// --- Discs and ground marks.

TEST_F(Handlers, DiscHandlersLaunchOnTheirSteps) {
  ExpectLogs({
      // A second cloud stack on step 4.
      {438, 6, {"0: wave effect\\T_\xB8\xB6\xB9\xFD\xB9\xDD\xBB\xE7.wav", "0: prim 106", "4: prim 106"}},
      {484, 3, {"0: prim 71"}},
      // With the snow of the ground points on every eighth step.
      {726, 3, {"0: prim 131", "0: prim 59"}},
      {517, 3, {"0: prim 114"}},
      {404, 3, {"0: prim 39"}},
      {1088, 3, {"0: prim 64"}},
      // Nothing before step 100: a 100-step effect shows nothing.
      {340, 101, {"99: ended"}},
      {326, 3, {"0: prim 67 x2"}},
      {513, 3, {"0: prim 112"}},
      {799, 3, {"0: prim 88 x6"}},
      {894, 3, {"0: prim 88"}},
      {496, 3, {"0: wave effect\\black_maximize_power_sword_bic.wav", "0: prim 61"}},
      {1149, 3, {"0: wave effect\\kyrie_guard.wav", "0: prim 61"}},
  });
}

TEST_F(Handlers, BlastMarksWaitTheirDelay) {
  const std::vector<CEffectPrim*> marks = Prims(Run(799));
  ASSERT_EQ(marks.size(), 6u);
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(i);
    const EffectRing& r = marks[i]->m_rings[0];
    EXPECT_EQ(r.frame, -10 - 4 * static_cast<int>(i));
    EXPECT_EQ(r.radius, 13.0f);
    EXPECT_GE(r.heights[0], -10.0f);
    EXPECT_LE(r.heights[0], -5.0f);
    EXPECT_EQ(marks[i]->m_size, 111.0f);
    EXPECT_EQ(TextureName(marks[i]), "effect\\thunder_ball_000" + std::to_string(i + 1) + ".bmp");
  }
  CEffectPrim* big = Run(894)->m_lastPrim;
  EXPECT_EQ(big->m_rings[0].frame, 0);
  EXPECT_EQ(big->m_size, 113.0f);
  EXPECT_EQ(big->m_rings[0].radius, 15.0f);
  // Kind 0 keeps the primitive's own size.
  CEffectPrim* late = Run(499)->m_lastPrim;
  EXPECT_EQ(late->m_rings[0].frame, -16);
  EXPECT_EQ(late->m_size, CEffectPrim().m_size);
}

TEST_F(Handlers, DiscValuesByKind) {
  // The light pillar narrows with its number and lowers the effect for the step.
  CTolvEffect* wide = Run(334);
  EXPECT_EQ(wide->m_lastPrim->m_rings[0].radius, 50.0f);
  EXPECT_EQ(wide->m_lastPrim->m_rings[0].grown[0], 0);
  EXPECT_EQ(wide->m_lastPrim->m_renderFlags, 513u);
  EXPECT_EQ(TextureName(wide->m_lastPrim, 1), "effect\\white02.bmp");
  CTolvEffect* narrow = Launch(484);
  Step(narrow);
  EXPECT_EQ(narrow->m_lastPrim->m_rings[0].radius, 40.0f);
  EXPECT_EQ(narrow->m_lastPrim->m_rings[0].grown[0], 1);
  EXPECT_EQ(narrow->m_pos.y, -9.0f);
  // The blue layers go to the last list, drawn without the depth test (5
  // would file them with the depth-tested blends).
  CEffectPrim* layers = Run(437)->m_lastPrim;
  EXPECT_EQ(layers->m_primId, 105);
  EXPECT_EQ(layers->m_renderFlags, 513u);

  // The red pulse is low with the lighter effects.
  for (int lighter : {0, 1}) {
    SessionOptions().SetMinEffectWord(lighter);
    CTolvEffect* pulse = Run(318);
    EXPECT_EQ(pulse->m_lastPrim->m_primId, 64);
    EXPECT_EQ(Prims(pulse).front()->m_rings[0].height, lighter ? 10.0f : 50.0f);
  }
  SessionOptions().SetMinEffectWord(0);

  // The late disc shows on step 100 of a longer effect.
  CTolvEffect* late = Launch(340);
  late->SendMsg(nullptr, CTolvEffect::kMsgLifetime, 150, 0, 0, 0);
  for (int i = 0; i < 100; ++i) Step(late);
  EXPECT_TRUE(late->m_primList.empty());
  Step(late);
  ASSERT_EQ(late->m_primList.size(), 1u);
  EXPECT_EQ(late->m_lastPrim->m_primId, 74);
}

TEST_F(Handlers, AFootprintTakesItsHeadingFromTheTargetsX) {
  struct Case {
    float x;
    int start;
  };
  // The whole part, however far it lies beyond a turn (a target point of a
  // launcher is a place, not a heading); kept in the record's 16 bits; a
  // value without a whole part in the int range gives 0.
  const Case cases[] = {{123.9f, 123},     {-45.5f, -45},      {1500.7f, 1500},
                        {-2345.6f, -2345}, {40000.5f, -25536}, {std::numeric_limits<float>::quiet_NaN(), 0},
                        {1e30f, 0},        {-1e30f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    CTolvEffect* e = Launch(447);
    const float target[3] = {c.x, 0, 0};
    e->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
    Step(e);
    ASSERT_NE(e->m_lastPrim, nullptr);
    EXPECT_EQ(e->m_lastPrim->m_rings[0].startAngle, c.start);
    EXPECT_EQ(e->m_lastPrim->m_rings[0].radius, 6.0f);
    EXPECT_EQ(e->m_lastPrim->m_renderFlags, 1u);
  }
}

// --- Camera-facing layers.

TEST_F(Handlers, LayerHandlersLaunchOnTheirSteps) {
  ExpectLogs({
      {278, 3, {"0: prim 47"}},
      {283, 3, {"0: prim 49"}},
      {665, 3, {"0: prim 127"}},
      {681, 3, {"0: prim 82 x4"}},
      {523, 3, {"0: prim 82"}},
      {689, 3, {"0: prim 128"}},
      {787, 3, {"0: prim 133"}},
      {309, 3, {"0: wave _heal_effect.wav", "0: prim 58"}},
  });
}

TEST_F(Handlers, TheThunderParticleClimbsFromTheMessageHeight) {
  struct Case {
    float size;
    float height;
    int endFrame;
  };
  // 1 or less, and what is not a number, climb the usual 50. The climb's end
  // frame is the whole part of the height kept in a byte: a height above 255
  // still starts that high, and its end frame is the low byte. Only the end
  // frame is a whole number: the start keeps the fraction of the height.
  const Case cases[] = {{0.5f, 50, 50},
                        {80, 80, 80},
                        {60.5f, 60.5f, 60},
                        {1, 50, 50},
                        {std::numeric_limits<float>::quiet_NaN(), 50, 50},
                        {std::numeric_limits<float>::infinity(), 50, 50},
                        {300.5f, 300.5f, 44},
                        {1e9f, 1e9f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    CTolvEffect* e = Launch(665);
    SendSize(e, c.size);
    Step(e);
    const EffectRing& r = e->m_lastPrim->m_rings[0];
    EXPECT_EQ(r.vectors[2].y, -c.height);
    EXPECT_EQ(r.grown[4], c.endFrame);
    EXPECT_EQ(r.heights[1], 1.0f);
    EXPECT_EQ(e->m_lastPrim->m_rings[3].active, 1);
  }
}

TEST_F(Handlers, CardIconsTakeSizeAndTintByKind) {
  struct Case {
    int id;
    float size;  // message 46 (0: none)
    std::vector<float> radii;
    std::vector<int> tints;
  };
  const Case cases[] = {
      {681, 0, {120, 300, 70, 70}, {12, 12, 10, 10}},
      {710, 20, {18, 18, 15.3f}, {5, 5, 5}},
      {710, 0, {9, 9.5f, 8.075f}, {5, 5, 5}},
      {693, 0, {30}, {4}},
      {676, 0, {6}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    if (c.size > 0) SendSize(e, c.size);
    Step(e);
    std::vector<CEffectPrim*> icons;
    for (CEffectPrim* p : Prims(e))
      if (p->m_primId == 82) icons.push_back(p);
    ASSERT_EQ(icons.size(), c.radii.size());
    for (size_t i = 0; i < icons.size(); ++i) {
      EXPECT_FLOAT_EQ(icons[i]->m_rings[0].radius, c.radii[i]);
      EXPECT_EQ(icons[i]->m_rings[0].grown[2], c.tints[i]);
    }
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
  }
  // Kind 4 stores 1 as its kind; a state icon on an owner without a picture
  // sits 30 above it.
  EXPECT_EQ(Run(676)->m_lastPrim->m_rings[0].grown[4], 1);
  EXPECT_EQ(Run(789)->m_lastPrim->m_rings[0].vectors[2].y, -30.0f);
}

TEST_F(Handlers, ANoteIconPicksOneOfTheTwoNotesAndEchoes) {
  for (int i = 0; i < 6; ++i) {
    CEffectPrim* p = Run(281)->m_lastPrim;
    const std::string name = TextureName(p);
    EXPECT_TRUE(name == "effect\\melody_a.bmp" || name == "effect\\melody_b.bmp") << name;
    EXPECT_EQ(p->m_rings[3].active, 1);
    EXPECT_EQ(p->m_rings[0].alpha, 200);
  }
}

}  // namespace
}  // namespace efftest
