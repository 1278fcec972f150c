// Object-effect handlers of ring bands and particle bursts: what each effect
// id launches on which step, the band and particle values the records start
// with, lifetimes raised for the bands, and message-46 values and counts
// that are out of range or no numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "tolv_effect_fixture.h"

namespace efftest {
namespace {

class BandHandlers : public HandlerFixture {
 protected:
  // Message 46 with the three floats.
  static void SendParams(CTolvEffect* e, float a, float b, float c) {
    int32_t record[4] = {std::bit_cast<int32_t>(a), std::bit_cast<int32_t>(b), std::bit_cast<int32_t>(c), 0};
    e->SendMsg(nullptr, CTolvEffect::kMsgAux, reinterpret_cast<intptr_t>(record), 0, 0, 0);
  }
  CTolvEffect* RunWithLifetime(int id, int lifetime) {
    CTolvEffect* e = Launch(id);
    e->m_lifetime = lifetime;
    Step(e);
    return e;
  }
  // The particle points of every record of the primitives (A, B, C, D).
  static std::vector<C3dVector> Particles(const std::vector<CEffectPrim*>& prims) {
    std::vector<C3dVector> points;
    for (const CEffectPrim* p : prims)
      for (const EffectRing& r : p->m_rings)
        for (int v : {2, 0, 3, 1}) points.push_back(r.vectors[v]);
    return points;
  }
};

// --- Ring bands.

TEST_F(BandHandlers, BandsLaunchOnTheirSteps) {
  struct Case {
    int id, steps, primId;
    std::vector<int> launches;
  };
  const Case cases[] = {
      {261, 5, 31, {0}},
      {223, 5, 31, {0}},
      {224, 5, 62, {0}},
      {880, 5, 158, {0}},
      {884, 5, 60, {0}},
      {718, 5, 137, {0}},
      // The double ring: two rings on steps 1 and 2, the fountain every tenth step.
      {321, 25, 65, {1, 2}},
      {321, 25, 7, {0, 10, 20}},
      {321, 25, 12, {0}},
      // The ground rings come back every 100 steps.
      {827, 250, 63, {0, 100, 200}},
      // A waterfall acts on step 0 only.
      {354, 5, 79, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::vector<std::string> log = LaunchLog(c.id, c.steps, [&](CTolvEffect& e) { e.m_lifetime = c.steps; });
    EXPECT_EQ(StepsOf(log, c.primId), c.launches);
    EndAll();
  }
}

TEST_F(BandHandlers, BubbleRingsRaiseTheirLifetimeBeforeTheLaunch) {
  struct Case {
    int id, lifetime, raised;
    std::vector<int> frames;
    bool dark;
  };
  const Case cases[] = {
      {880, 60, 100, {0, 0, 0, 0}, false},
      {880, 150, 150, {0, 0, 0, 0}, false},
      {831, 60, 120, {0, 0, 0, 0}, false},
      // A short fading set shows its bands one by one, each starting dark.
      {805, 50, 56, {0, -5, -10, -15}, true},
      {805, 60, 60, {0, -5, -10, -15}, true},
      {805, 61, 61, {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " lifetime " << c.lifetime);
    CTolvEffect* e = RunWithLifetime(c.id, c.lifetime);
    EXPECT_EQ(e->m_lifetime, c.raised);
    const std::vector<CEffectPrim*> prims = Prims(e);
    ASSERT_FALSE(prims.empty());
    const CEffectPrim* p = prims.back();
    EXPECT_EQ(p->m_lifetime, c.raised);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p->m_rings[i].frame, c.frames[i]) << i;
      if (c.dark) {
        EXPECT_EQ(p->m_rings[i].alpha, 0) << i;
      }
    }
    EndAll();
  }
}

TEST_F(BandHandlers, BubbleSetsTakeTheirAlphasAndSizesFromTheArguments) {
  CTolvEffect* e = Run(830);
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 2u);
  struct Expect {
    int16_t alphas[4];
    float size;
    int16_t aux;
  };
  const Expect expected[2] = {{{180, 135, 90, 45}, 4, 1}, {{160, 115, 70, 25}, 0, 0}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(prims[i]->m_primId, 144);
    EXPECT_EQ(prims[i]->m_size, expected[i].size);
    EXPECT_EQ(prims[i]->m_textures.size(), 27u);
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(prims[i]->m_rings[r].alpha, expected[i].alphas[r]);
      EXPECT_EQ(prims[i]->m_rings[r].radius, 4.1f);
      EXPECT_EQ(prims[i]->m_rings[r].aux, expected[i].aux);
    }
  }
  EndAll();
}

TEST_F(BandHandlers, BandValues) {
  // The waterfall of 354 (a 1, b 0, c 1): the second set of pictures, far.
  CTolvEffect* e = Run(354);
  const CEffectPrim* fall = Prims(e).front();
  ASSERT_EQ(fall->m_primId, 79);
  EXPECT_EQ(TextureName(fall, 0), "effect\\waterfall31.tga");
  EXPECT_EQ(TextureName(fall, 2), "effect\\waterfall33.tga");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fall->m_rings[i].grown[0], 1);
    EXPECT_EQ(fall->m_rings[i].radius, 36.0f + static_cast<float>(i));
    EXPECT_EQ(fall->m_rings[i].heights[19], 760.0f);
  }
  EndAll();
  // The column of 884 draws three bands; the fourth stays off.
  e = Run(884);
  const CEffectPrim* column = Prims(e).front();
  EXPECT_EQ(column->m_size, 16.0f);
  EXPECT_EQ((std::vector<int>{column->m_rings[0].active, column->m_rings[1].active, column->m_rings[2].active,
                              column->m_rings[3].active}),
            (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(column->m_rings[2].height, 80.0f);
  EndAll();
  // The ground rings of kind 1: three rings 10 steps apart, the fourth off.
  e = Launch(827);
  e->m_lifetime = 5;
  Step(e);
  const CEffectPrim* ground = Prims(e).back();
  ASSERT_EQ(ground->m_primId, 63);
  EXPECT_EQ(ground->m_size, 8.0f);
  EXPECT_EQ(ground->m_rings[2].frame, -20);
  EXPECT_EQ(ground->m_rings[2].tilt, 4);
  EXPECT_EQ(ground->m_rings[3].active, 0);
  EXPECT_EQ(ground->m_rings[3].aux, 4);
  EndAll();
}

TEST_F(BandHandlers, DoubleRingFountainStartsAtOneOfTwoRadiiWithOneSize) {
  std::set<float> radii;
  for (int round = 0; round < 20; ++round) {
    CTolvEffect* e = Run(321);
    const CEffectPrim* particle = Prims(e).back();
    ASSERT_EQ(particle->m_primId, 7);
    radii.insert(particle->m_radius);
    EXPECT_EQ(particle->m_size, 0.7f);
    EXPECT_EQ(particle->m_lifetime, 70);
    // It starts on the circle of its radius around the effect.
    const C3dVector& o = particle->m_ownerOffset;
    EXPECT_NEAR(std::sqrt(o.x * o.x + o.z * o.z), particle->m_radius, 1e-3f);
    EndAll();
  }
  EXPECT_EQ(radii, (std::set<float>{4.5f, 5.25f}));
}

TEST_F(BandHandlers, RisingRingsAimAtTheTarget) {
  CTolvEffect* e = RunAt(970, 30, 0, 60);
  std::vector<CEffectPrim*> rings;
  for (CEffectPrim* p : Prims(e))
    if (p->m_primId == 137) rings.push_back(p);
  ASSERT_EQ(rings.size(), 7u);
  for (const CEffectPrim* p : rings) {
    EXPECT_GE(p->m_size, 4.0f);
    EXPECT_LE(p->m_size, 8.0f);
    for (const EffectRing& r : p->m_rings) {
      EXPECT_EQ(r.vectors[3].x, 30.0f - e->m_pos.x);
      EXPECT_EQ(r.vectors[3].z, 60.0f - e->m_pos.z);
      EXPECT_LE(std::hypot(r.vectors[0].x, r.vectors[0].z), 40.01f);
    }
  }
  EndAll();
}

// --- Particle bursts.

TEST_F(BandHandlers, SplashesKeepTheirParticlesInTheirBox) {
  struct Case {
    int id;
    size_t prims;
    float xMax, zMax;
  };
  const Case cases[] = {
      {351, 20, 11, 5},  // narrow
      {350, 40, 5, 22},  // turned a quarter: x and z change places
      {349, 40, 22, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Run(c.id);
    std::vector<CEffectPrim*> splash;
    for (CEffectPrim* p : Prims(e))
      if (p->m_primId == 80) splash.push_back(p);
    ASSERT_EQ(splash.size(), c.prims);
    float xMax = 0, zMax = 0;
    for (const C3dVector& v : Particles(splash)) {
      xMax = std::max(xMax, std::fabs(v.x));
      zMax = std::max(zMax, std::fabs(v.z));
      EXPECT_GE(v.y, 0.0f);
      EXPECT_LT(v.y, 30.0f);
    }
    EXPECT_LE(xMax, c.xMax);
    EXPECT_LE(zMax, c.zMax);
    // Over hundreds of particles the box is filled to its edge.
    EXPECT_GE(xMax, c.xMax - 1);
    EndAll();
  }
}

TEST_F(BandHandlers, SizedSplashReadsItsColourSizeAndTurnFromMessage46) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float size, turn, colour;
    uint8_t rgb[3];
    int16_t arc, tilt;
  };
  const Case cases[] = {
      {"plain", 25, 90, 123456.7f, {12, 34, 56}, 90, 25},
      {"small size raised", 3, 400, 50607, {5, 6, 7}, 40, 10},
      {"negative colour by its digits", 10, -30, -123456.7f, {12, 34, 56}, 330, 10},
      {"more than six digits", 10, 0, 98123456, {12, 34, 56}, 0, 10},
      {"no numbers", nan, nan, nan, {0, 0, 0}, 0, 10},
      {"beyond any count", 1e30f, -1e30f, 1e30f, {0, 0, 0}, 0, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTolvEffect* e = Launch(846);
    SendParams(e, c.size, c.turn, c.colour);
    Step(e);
    const std::vector<CEffectPrim*> prims = Prims(e);
    ASSERT_EQ(prims.size(), 40u);
    for (const EffectRing& r : prims.front()->m_rings) {
      EXPECT_EQ(r.grown[10], c.rgb[0]);
      EXPECT_EQ(r.grown[11], c.rgb[1]);
      EXPECT_EQ(r.grown[12], c.rgb[2]);
      EXPECT_EQ(r.arc, c.arc);
      EXPECT_EQ(r.tilt, c.tilt);
    }
    // The size stays raised on the effect.
    EXPECT_GE(e->MsgParam(0), 10.0f);
    for (const C3dVector& v : Particles(prims)) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    EndAll();
  }
}

TEST_F(BandHandlers, SizedSplashSpreadsWithItsSize) {
  auto spread = [&](float size) {
    CTolvEffect* e = Launch(846);
    SendParams(e, size, 0, 0);
    Step(e);
    float most = 0;
    for (const C3dVector& v : Particles(Prims(e))) most = std::max(most, std::fabs(v.x));
    EndAll();
    return most;
  };
  const float floor = spread(10), wide = spread(25);
  EXPECT_LE(floor, 22.0f);
  EXPECT_GT(wide, 22.0f * 1.5f);
  EXPECT_LE(wide, 22.0f * 2.5f);
}

TEST_F(BandHandlers, ThunderBoltsCountFromTheTargetX) {
  struct Case {
    float x;
    std::vector<float> offsets;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {3.7f, {0, 360 / 3.7f, 720 / 3.7f}}, {9, {0, 40, 80, 120, 160}}, {0, {}}, {-4, {}}, {nan, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    CTolvEffect* e = RunAt(833, c.x, 0, 0);
    std::vector<float> offsets;
    for (const CEffectPrim* p : Prims(e)) offsets.push_back(p->m_rings[0].heights[6]);
    ASSERT_EQ(offsets.size(), c.offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], c.offsets[i], 1e-3f);
    EndAll();
  }
}

TEST_F(BandHandlers, SparklesOfOneRingStartAtTheCentre) {
  struct Case {
    int id;
    int activeRings;
  };
  for (const Case& c : {Case{714, 1}, Case{713, 4}, Case{946, 4}}) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Run(c.id);
    const CEffectPrim* p = Prims(e).front();
    int active = 0;
    for (const EffectRing& r : p->m_rings) active += r.active;
    EXPECT_EQ(active, c.activeRings);
    if (c.activeRings == 1) {
      EXPECT_TRUE(SameVector(p->m_rings[0].vectors[2], C3dVector(0, 0, 0)));
    }
    EndAll();
  }
}

TEST_F(BandHandlers, NotesFlyTowardTheTargetOnThreeSteps) {
  const std::vector<std::string> log = LaunchLog(969, 40, [](CTolvEffect& e) {
    e.m_lifetime = 40;
    const float target[3] = {e.m_pos.x, 0, e.m_pos.z + 50};
    e.SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
  });
  EXPECT_EQ(StepsOf(log, 170), (std::vector<int>{0, 10, 20}));
  EndAll();
  CTolvEffect* e = RunAt(969, 10, 0, 70);
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 4u);
  EXPECT_EQ(TextureName(prims[1]), "effect\\melody_b.bmp");
  for (const EffectRing& r : prims[0]->m_rings) {
    EXPECT_EQ(r.tilt, 90);  // straight along +z
    for (int i = 0; i < 9; ++i) {
      EXPECT_GE(r.heights[i], 0.0f);
      EXPECT_LT(r.heights[i], 360.0f);
    }
  }
  EndAll();
}

}  // namespace
}  // namespace efftest
