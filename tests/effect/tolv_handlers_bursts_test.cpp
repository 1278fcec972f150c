// Object-effect handlers of aimed arcs, bursts and fans, texture sequences,
// columns and weather: launch logs on the manual clock, the values the
// spreading handlers give each record, counts taken from the launcher, the
// weather that follows the local player and sounds outside a map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "3dlib/texture.h"
#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "tolv_effect_fixture.h"
#include "tools/effect_data_writer.h"
#include "tools/picture_writer.h"

namespace efftest {
namespace {

using BurstHandlers = HandlerFixture;

// --- Aimed arcs.

TEST_F(BurstHandlers, AimedHandlersLaunchOnTheirSteps) {
  ExpectLogs({
      {416, 3, {"0: prim 98"}},
      // Two mirrored slashes on step 40, then the shake and the sound.
      {303, 46, {"40: prim 55 x2", "44: wave effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav", "44: request 122"}},
      {623, 3, {"0: prim 56 x8"}},
      {928, 3, {"0: prim 134 x3"}},
      {433, 3, {"0: prim 102 x2"}},
      {781,
       6,
       {"0: prim 101 x2", "1: prim 101 x2", "2: prim 101 x2", "3: prim 101 x2", "5: wave effect\\MAGNETICFIELD.wav"}},
      {888, 16, {"11: prim 101 x2", "12: prim 101 x2", "13: prim 101 x2", "14: prim 101 x2"}},
      {432, 25, {"20: prim 101 x2", "21: prim 101 x2", "22: prim 101 x2", "23: prim 101 x2"}},
  });
}

TEST_F(BurstHandlers, AimedRecordsTurnTowardsTheTarget) {
  // The owner stands at (10, 0, 20).
  EXPECT_EQ(RunAt(416, 20, 0, 20)->m_lastPrim->m_rings[0].tilt, 90);
  EXPECT_EQ(RunAt(416, 0, 0, 20)->m_lastPrim->m_rings[0].tilt, 270);
  EXPECT_EQ(RunAt(416, 0, 0, 20)->m_lastPrim->m_rings[0].vectors[0].x, 0.0f);

  const std::vector<CEffectPrim*> slashes = Prims(RunAt(303, 10, 0, 40, 41));
  ASSERT_EQ(slashes.size(), 2u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(slashes[0]->m_rings[i].heights[0], -15.0f - 2.5f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(slashes[1]->m_rings[i].heights[0], 15.0f + 2.5f * static_cast<float>(i));
    EXPECT_EQ(slashes[0]->m_rings[i].tilt, GetDirectionDeg(0, 20));
  }
  EXPECT_EQ(slashes[0]->m_renderFlags, 0x201u);
  EndAll();

  const std::vector<CEffectPrim*> lines = Prims(RunAt(623, 40, 0, 20));
  ASSERT_EQ(lines.size(), 8u);
  for (size_t n = 0; n < lines.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(lines[n]->m_renderFlags, 513u);
    for (const EffectRing& r : lines[n]->m_rings) {
      EXPECT_GE(r.grown[0], 20);
      EXPECT_LE(r.grown[0], 22);
      EXPECT_EQ(r.tilt, 0);
      // Calls alternate between the two sides.
      if (n % 2 == 0) {
        EXPECT_LE(r.heights[0], -15.0f);
      } else {
        EXPECT_GE(r.heights[0], 15.0f);
      }
    }
  }
}

TEST_F(BurstHandlers, SnowFlakesFlyFromTheTargetEachWithItsOwnPicture) {
  const std::vector<CEffectPrim*> prims = Prims(RunAt(928, 60, -5, 20));
  ASSERT_EQ(prims.size(), 3u);
  for (const CEffectPrim* p : prims) {
    EXPECT_EQ(p->m_textures.size(), 4u);
    EXPECT_EQ(p->m_offset.x, 60.0f);
    for (const EffectRing& r : p->m_rings) {
      EXPECT_LE(r.grown[2], 3);
      EXPECT_EQ(r.vectors[0].x, 60.0f);
      EXPECT_EQ(r.vectors[0].y, -12.0f);
      // Away from the target (180) turned by 160..200 degrees, within 0..359.
      EXPECT_GE(r.tilt, 0);
      EXPECT_LE(r.tilt, 359);
      const int turn = (r.tilt - 180 + 360) % 360;
      EXPECT_GE(turn, 160);
      EXPECT_LE(turn, 200);
    }
  }
}

// --- BurstHandlers and fans.

TEST_F(BurstHandlers, BurstHandlersLaunchOnTheirSteps) {
  ExpectLogs({
      {386, 3, {"0: wave effect\\hunter_detecting.wav", "0: prim 89 x12"}},
      {715, 3, {"0: prim 90 x2"}},
      {294, 3, {"0: prim 48"}},
      {300, 3, {"0: wave apocalips_attack.wav", "0: prim 54 x2"}},
      {1038, 3, {"0: prim 78 x50"}},
      {485, 3, {"0: prim 99"}},
      {757, 12, {"0: prim 132", "10: prim 132"}},
  });
}

TEST_F(BurstHandlers, SpheresAreCountedByTheLauncherAndFoldBeyondFive) {
  struct Case {
    int id;
    float count;
    std::vector<float> angles;  // -1: random
    std::vector<float> radii;
    std::vector<int> styles;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {228, 3, {0, 72, 144}, {2, 2, 2}, {0, 0, 0}},
      {629, 3, {0, 120, 240}, {1, 1, 1}, {1, 1, 1}},
      {228, 8, {0, 72, 144, 216, 288}, {2, 2, 2, 2, 2}, {20, 20, 20, 0, 0}},
      {228, 12, {0, 72, 144, 216, 288}, {2, 2, 2, 2, 2}, {21, 21, 20, 20, 20}},
      {228, 15, {0, 72, 144, 216, 288}, {2, 2, 2, 2, 2}, {21, 21, 21, 21, 21}},
      {629, 7, {0, 72, 144, 216, 288}, {2, 2, 1, 1, 1}, {1, 1, 1, 1, 1}},
      {735, 2, {-1, -1}, {6, 6}, {10, 10}},
      // Nothing for a count that is not a positive number; five for a huge one.
      {228, 0, {}, {}, {}},
      {228, -3, {}, {}, {}},
      {228, nan, {}, {}, {}},
      {228, 1e30f, {0, 72, 144, 216, 288}, {2, 2, 2, 2, 2}, {21, 21, 21, 21, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.count));
    const std::vector<CEffectPrim*> prims = Prims(RunAt(c.id, c.count, 0, 0));
    ASSERT_EQ(prims.size(), c.radii.size());
    for (size_t i = 0; i < prims.size(); ++i) {
      const EffectRing& r = prims[i]->m_rings[0];
      if (c.angles[i] >= 0) {
        EXPECT_FLOAT_EQ(r.heights[6], c.angles[i]);
      }
      EXPECT_LT(r.heights[6], 360.0f);
      EXPECT_EQ(r.radius, c.radii[i]);
      EXPECT_EQ(r.grown[0], c.styles[i]);
    }
    if (c.id == 735 && !prims.empty()) {
      EXPECT_EQ(TextureName(prims[0]), "effect\\fire-1.bmp");
    }
    EndAll();
  }
}

TEST_F(BurstHandlers, FansWavesAndPetals) {
  // Twelve fans stepped by 7 degrees without a delay; five by 22 with one.
  const std::vector<CEffectPrim*> fans = Prims(Run(386));
  ASSERT_EQ(fans.size(), 12u);
  for (size_t a = 0; a < fans.size(); ++a) {
    EXPECT_EQ(fans[a]->m_rings[1].tilt, 90 + 7 * static_cast<int>(a));
    EXPECT_EQ(fans[a]->m_rings[0].frame, 0);
  }
  EndAll();
  const std::vector<CEffectPrim*> slow = Prims(Run(366));
  ASSERT_EQ(slow.size(), 5u);
  EXPECT_EQ(slow[4]->m_rings[0].tilt, 88);
  EXPECT_EQ(slow[4]->m_rings[0].frame, -24);
  EndAll();

  // The long waves end with the effect: every record's aux is the lifetime less 90.
  for (const CEffectPrim* p : Prims(Run(715)))
    for (const EffectRing& r : p->m_rings) EXPECT_EQ(r.aux, 10);
  EndAll();
  const std::vector<CEffectPrim*> waves = Prims(Run(374));
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_FLOAT_EQ(waves[1]->m_rings[3].radius, 53.2f + 26.6f);
  EXPECT_EQ(waves[0]->m_rings[0].aux, 2415);
  EXPECT_EQ(waves[1]->m_rings[0].aux, 2385);
  EndAll();

  // Fifty petals, each call with the wedding tune for 347 and none for 1038.
  g_waves.clear();
  Run(347);
  EXPECT_EQ(g_waves.size(), 50u);
  EXPECT_EQ(CountPrims(), 50);
  EndAll();
  g_waves.clear();
  Run(1038);
  EXPECT_TRUE(g_waves.empty());
}

TEST_F(BurstHandlers, DelayedSparksStartOverWhenTheyNeverEnd) {
  CTolvEffect* e = Launch(757);
  e->m_lifetime = CTolvEffect::kWrapFrame + 10;
  e->m_frame = CTolvEffect::kWrapFrame;
  Step(e);
  EXPECT_EQ(e->m_lifetime, CTolvEffect::kWrapFrame + 1);
  EXPECT_EQ(e->m_frame, 1);
  ASSERT_EQ(e->m_primList.size(), 1u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e->m_lastPrim->m_rings[i].frame, -20 * i);
}

// --- Texture sequences and columns.

TEST_F(BurstHandlers, PicturesAndColumnsLaunchOnTheirSteps) {
  ExpectLogs({
      // One picture every 30 steps from step 1, as far as the lifetime goes.
      {803, 101, {"1: prim 68", "31: prim 68", "61: prim 68", "91: prim 68", "99: ended"}},
      {467, 3, {"0: prim 68"}},
      {328, 23, {"0: wave effect\\EF_BeginSpell.wav", "0: prim 30 x2", "1: prim 68", "21: prim 68"}},
      {557, 3, {"0: prim 79"}},
      {307, 3, {"0: prim 66"}},
  });
}

TEST_F(BurstHandlers, TheShownItemPictureIsTheOneNamedForItsSkill) {
  RunLua("function GetSkillIdName(id) if id == 2285 then return 'SHOWN_ITEM' end return 'OTHER' end\n");
  const std::string folder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\";
  const std::vector<uint8_t> bmp = tools::WriteBmp24(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
  testsupport::WriteHostFile(m_dir.File("data/texture/유저인터페이스/item/SHOWN_ITEM.bmp"),
                             std::string(bmp.begin(), bmp.end()));
  CTolvEffect* e = Run(808, 32);
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 2u);
  for (const CEffectPrim* p : prims) {
    EXPECT_EQ(TextureName(p), folder + "SHOWN_ITEM.bmp");
    EXPECT_EQ(p->m_rings[0].radius, 5.0f);
    EXPECT_EQ(p->m_rings[0].grown[4], 4);
  }
}

TEST_F(BurstHandlers, AuraPicturesLiveLongerAndAppearOneAfterAnother) {
  CTolvEffect* e = Run(510, 22);
  EXPECT_EQ(e->m_lifetime, 350);
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 4u);
  const CEffectPrim* first = prims[2];
  const CEffectPrim* second = prims[3];
  EXPECT_EQ(TextureName(first), "effect\\asura13.tga");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first->m_rings[i].frame, -40 + 20 * i);
    EXPECT_EQ(second->m_rings[i].frame, -40 - 20 * i);
    EXPECT_EQ(first->m_rings[i].heights[0], -8.0f - 16.0f * static_cast<float>(i));
    EXPECT_EQ(second->m_rings[i].heights[0], 8.0f + 16.0f * static_cast<float>(i));
    EXPECT_EQ(first->m_rings[i].grown[0], i);
  }
  EXPECT_EQ(first->m_rings[3].active, 0);
}

TEST_F(BurstHandlers, CloudColumnsMoveTheTargetToTheirTop) {
  struct Case {
    int id;
    C3dVector top;
    int alpha;
  };
  const Case cases[] = {{324, C3dVector(-5, -60, 5), 25}, {307, C3dVector(-60, -300, -50), 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Run(c.id);
    EXPECT_EQ(e->m_target.x, c.top.x);
    EXPECT_EQ(e->m_target.y, c.top.y);
    EXPECT_EQ(e->m_target.z, c.top.z);
    const CEffectPrim* p = e->m_lastPrim;
    EXPECT_EQ(p->m_rings[3].vectors[3].y, c.top.y);
    EXPECT_EQ(p->m_rings[3].frame, 180);
    EXPECT_EQ(p->m_rings[0].alpha, c.alpha);
    EXPECT_EQ(p->m_rings[2].startAngle, 50);
    EndAll();
  }
}

TEST_F(BurstHandlers, AFlatWaterfallUsesThePlainPictureThreeTimes) {
  // The waterfall comes first; the particle sheets of the same effect follow.
  const CEffectPrim* p = Prims(Run(711)).front();
  ASSERT_EQ(p->m_primId, 79);
  ASSERT_EQ(p->m_textures.size(), 3u);
  for (const EffectRing& r : p->m_rings) {
    EXPECT_EQ(r.height, 0.0f);
    EXPECT_EQ(r.alpha, 70);
    EXPECT_EQ(r.grown[1], 10);
    EXPECT_EQ(r.heights[19], 760.0f);
  }
}

// --- Weather and sprays.

TEST_F(BurstHandlers, WeatherHandlersLaunchOnTheirSteps) {
  ExpectLogs({
      {229, 5, {"0: prim 33 x40"}},
      {230, 5, {"0: prim 33 x60"}},
      {1115, 3, {"0: prim 33 x160"}},
      {456, 7, {"0: wave effect\\EF_IncAgility.wav", "0: prim 16", "2: prim 16", "4: prim 16", "6: prim 16"}},
      // The shake is asked for before the stones fly.
      {522, 3, {"0: request 122", "0: request 135", "0: prim 117 x4"}},
  });
}

TEST_F(BurstHandlers, WeatherFollowsTheLocalPlayerNotTheOwner) {
  m_player->m_pos = C3dVector(100, -100, 50);
  CTolvEffect* e = Run(229);
  EXPECT_EQ(e->m_pos.x, 100.0f);
  EXPECT_EQ(e->m_pos.z, 50.0f);
  for (const CEffectPrim* p : Prims(e))
    for (const EffectRing& r : p->m_rings) {
      // Low clouds already passed: the player stands above them.
      EXPECT_EQ(r.frame, 300);
      EXPECT_GE(r.vectors[0].x, -50.0f);
      EXPECT_LE(r.vectors[0].x, 250.0f);
      EXPECT_GE(r.vectors[0].y, -125.0f);
      EXPECT_LE(r.vectors[0].y, -116.0f);
    }
  m_player->m_pos = C3dVector(200, 0, 0);
  Step(e);
  EXPECT_EQ(e->m_pos.x, 200.0f);
  EndAll();
  m_player->m_pos = C3dVector(0, -200, 0);
  for (const CEffectPrim* p : Prims(Run(229)))
    for (const EffectRing& r : p->m_rings) EXPECT_EQ(r.frame, 0);
}

TEST_F(BurstHandlers, TheStormOfStylesAndTheStarsSpread) {
  const std::vector<CEffectPrim*> clouds = Prims(Run(1115));
  ASSERT_EQ(clouds.size(), 160u);
  const int styles[4] = {14, 16, 17, 24};
  for (size_t i = 0; i < clouds.size(); ++i) ASSERT_EQ(clouds[i]->m_rings[0].grown[2], styles[i % 4]) << i;
  EndAll();
  struct Case {
    const char* map;
    float farthest;
  };
  const Case cases[] = {{"prontera.rsw", 224}, {"ecl_fild01.rsw", 424}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    std::strcpy(m_mode.m_mapName, c.map);
    float farthest = 0;
    for (const CEffectPrim* p : Prims(Run(945)))
      for (const EffectRing& r : p->m_rings) {
        EXPECT_GE(std::fabs(r.vectors[0].x), 25.0f);
        farthest = std::max(farthest, std::fabs(r.vectors[0].x));
        EXPECT_LE(std::fabs(r.vectors[0].z), c.farthest);
        EXPECT_EQ(r.grown[2], 23);
      }
    EXPECT_LE(farthest, c.farthest);
    EndAll();
  }
}

TEST_F(BurstHandlers, DebrisAndSparklesAreSetUpForTheirFlight) {
  const std::vector<CEffectPrim*> debris = Prims(Run(522));
  ASSERT_EQ(debris.size(), 4u);
  EXPECT_EQ(TextureName(debris[0]), TextureName(debris[1]));
  EXPECT_NE(TextureName(debris[1]), TextureName(debris[2]));
  for (const CEffectPrim* p : debris) {
    EXPECT_GE(p->m_pitch, 60.0f);
    EXPECT_LT(p->m_pitch, 100.0f);
    EXPECT_EQ(p->m_fadeOutFrame, p->m_lifetime - 10);
    EXPECT_EQ(p->m_ownerOffset.y, 10.0f);
  }
  EndAll();
  CTolvEffect* spray = Launch(456);
  spray->m_lifetime = 5;
  for (int i = 0; i < 5; ++i) Step(spray);
  const std::vector<CEffectPrim*> sparks = Prims(spray);
  ASSERT_EQ(sparks.size(), 3u);
  for (const CEffectPrim* p : sparks) {
    EXPECT_EQ(p->m_lifetime, 50);
    EXPECT_EQ(p->m_alphaSpeed, 3.0f);
    const float d = std::sqrt(p->m_ownerOffset.x * p->m_ownerOffset.x + p->m_ownerOffset.z * p->m_ownerOffset.z);
    EXPECT_GE(d, 2.0f - 1e-3f);
    EXPECT_LE(d, 8.0f + 1e-3f);
  }
}

// The game mode takes the shake strengths as three pointers, one per float
// (its receiver ignores a request that lacks one).
TEST_F(BurstHandlers, TheDebrisShakeStrengthsReachTheGameModeOnePerArgument) {
  m_mode.requests.clear();
  m_mode.allArgs.clear();
  Run(522);
  ASSERT_EQ(m_mode.requests, (std::vector<int>{122, 135}));
  EXPECT_EQ(m_mode.allArgs[0][0], 1);
  const float expected[3] = {1.0f, 0.24f, 0.2f};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto* value = reinterpret_cast<const float*>(m_mode.allArgs[1][i]);
    ASSERT_NE(value, nullptr);
    EXPECT_FLOAT_EQ(*value, expected[i]);
  }
}

TEST_F(BurstHandlers, WithoutAPlayerTheSoundPlaysAtTheListener) {
  CTolvEffect* e = Launch(344);
  m_world.m_player = nullptr;
  Step(e);
  ASSERT_EQ(g_waves.size(), 1u);
  EXPECT_EQ(g_waves[0].x, 0.0f);
  EXPECT_EQ(g_waves[0].y, -150.0f);
  EXPECT_EQ(g_waves[0].z, 0.0f);
  // Weather keeps its own position without a player to follow.
  CTolvEffect* weather = Launch(229);
  Step(weather);
  EXPECT_EQ(weather->m_pos.x, 10.0f);
  EXPECT_EQ(weather->m_primList.size(), 40u);
  m_world.m_player = m_player;
  (void)e;
}

}  // namespace
}  // namespace efftest
