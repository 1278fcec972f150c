// The object-effect scripts of the three groups and the owner rows of ids 812
// and 1004: launch logs by id on the manual clock with a fixed seed (one
// table per group, one id or more per family), the timelines the scripts are
// known by (when they end, what a level launches, the shared claw counter),
// bad levels and targets, and the default data holding every picture,
// sprite and wave the scripts name.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "effect_fixture.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "session/cooltimer_mgr.h"
#include "session/session_option_switches.h"
#include "session/status_icons.h"
#include "tolv_effect_fixture.h"
#include "tools/default_data_writer.h"
#include "tools/effect_data_writer.h"
#include "tools/wave_data_writer.h"
#include "world/actor_copies.h"
#include "world/actor_msgs.h"
#include "world/pc.h"

namespace efftest {
namespace {

// A character that only stands (the copies of id 1004 are made from characters).
class StandingPc : public CPc {
 public:
  bool OnProcess() override { return true; }
};

class ObjectEffectScripts : public ObjectEffectFixture {
 protected:
  // The default effect data (pictures, sprites): the primitives run as they
  // would in the game.
  void SetUp() override {
    ObjectEffectFixture::SetUp();
    std::string error;
    ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  }
  struct LogCase {
    int id;
    int level;
    int steps;
    std::vector<std::string> log;
  };
  // Each case from the same seed, its level set before the first step.
  void ExpectLogs(const std::vector<LogCase>& cases) {
    for (const LogCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "id " << c.id << " level " << c.level);
      plat::SRand(7);
      EXPECT_EQ(LaunchLog(c.id, c.steps, [&](CTolvEffect& e) { e.m_level = c.level; }), c.log);
      EndAll();
    }
  }
  // Every running effect lets go of the owner; they and their primitives end.
  void EndAll() {
    m_owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) m_world.Process();
    ASSERT_EQ(CountPrims(), 0);
    EXPECT_EQ(BoxesContaining("Invalid Effect Id"), 0);
  }
  // Steps until the effect is gone: the number of world passes it took.
  int PassesUntilGone(CTolvEffect* e, int limit) {
    for (int n = 1; n <= limit; ++n) {
      m_world.Process();
      if (!Listed(e)) return n;
    }
    return -1;
  }
  int CountPrimsOf(int primId) const {
    int n = 0;
    for (CGameObject* o : m_world.m_gameObjects)
      if (auto* p = dynamic_cast<CEffectPrim*>(o)) n += p->m_primId == primId;
    return n;
  }
  template <class T>
  std::vector<T*> ObjectsOf() const {
    std::vector<T*> out;
    for (CGameObject* o : m_world.m_gameObjects)
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }
  static uint32_t Rgb(const CRenderObject* o) { return o->m_argb & 0xFFFFFFu; }
};

// Steps "f: what" for the frames from..to every n.
std::vector<std::string> Every(int n, int from, int to, const std::string& what) {
  std::vector<std::string> out;
  for (int f = from; f <= to; f += n) out.push_back(std::to_string(f) + ": " + what);
  return out;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// --- First group ---------------------------------------------------------

TEST_F(ObjectEffectScripts, FirstGroupLaunchLogs) {
  ExpectLogs({
      // Holy water: a drop every fifth frame strictly between 60 and 140, the
      // sound at 70.
      {86, 0, 150,
       Join({{"65: prim 7", "70: wave effect\\priest_aspersio.wav", "70: prim 7"}, Every(5, 75, 135, "prim 7")})},
      // Coins at frame 20 only.
      {10, 0, 30, {"20: prim 6 x5"}},
      // Fire arrows at level 2: the sound and two arrows from frame 12 (ten
      // frames a level), sparks every fourth frame.
      {31,
       2,
       25,
       {"4: prim 5", "8: prim 5", "12: wave effect\\EF_FireArrow1.wav", "12: prim 16", "12: prim 5", "16: prim 5",
        "20: prim 5", "22: prim 16", "24: prim 5"}},
      // The blitz at level 3: ten streaks, the two sounds, three claws.
      {115,
       3,
       50,
       {"0: prim 16 x10", "5: wave effect\\hunter_blitzbeat_1st.wav", "30: wave effect\\hunter_blitzbeat.wav",
        "36: prim 13", "39: prim 13", "42: prim 13"}},
      // One launch at frame 0, some with a sound.
      {39, 0, 5, {"0: wave effect\\EF_Aqua.wav", "0: prim 5"}},
      {165, 0, 5, {"0: prim 5"}},
      {63, 0, 5, {"0: prim 14"}},
      {196, 0, 5, {"0: prim 15"}},
      {212, 0, 5, {"0: prim 5"}},
      {45, 0, 5, {"0: prim 5"}},
      {373, 0, 5, {"0: prim 5"}},
      {118, 0, 5, {"0: wave effect\\wizard_fire_ivy.wav", "0: prim 15"}},
      {120, 0, 5, {"0: wave effect\\assasin_cloaking.wav"}},
      {6, 0, 5, {"0: prim 13 x2"}},
      // Rising rings of light by kind: the detecting one has its sound.
      {119, 0, 5, {"0: wave effect\\hunter_detecting.wav", "0: prim 15"}},
      // Bolts at the target: three for 216 and 217, one for 1052.
      {216, 0, 5, {"0: prim 8 x3"}},
      {217, 0, 5, {"0: prim 8 x3"}},
      {1052, 0, 5, {"0: prim 8"}},
      // Crossed walls of light.
      {137, 0, 5, {"0: prim 15 x4"}},
      {114, 0, 5, {"0: prim 15 x4"}},
      // Blessing: the glow ring, the sprite at 0, 3, 6, 9 and particles every fourth frame.
      {42,
       0,
       10,
       {"0: wave effect\\EF_Blessing.wav", "0: prim 12", "0: prim 5 x2", "3: prim 5", "4: prim 5", "6: prim 5",
        "8: prim 5", "9: prim 5"}},
      {73, 0, 10, {"0: prim 13", "0: prim 12", "5: prim 13"}},
      {170,
       0,
       25,
       {"7: wave effect\\EF_MagnumBreak.wav", "7: prim 12", "7: prim 14", "20: wave effect\\EF_MagnumBreak.wav",
        "20: prim 12", "20: prim 14"}},
      {51, 0, 10, {"0: prim 2 x9", "0: prim 0", "7: prim 0"}},
      // Renewed every 130 frames, living 200.
      {71, 0, 205, {"0: prim 7", "130: prim 7", "199: ended"}},
      {38, 0, 3, {"0: wave effect\\EF_DecAgility.wav", "0: prim 0", "0: prim 16", "2: prim 16"}},
      {21, 0, 11, {"0: wave effect\\EF_Detoxication.wav", "0: prim 5", "5: prim 5", "10: prim 5"}},
      {20,
       0,
       6,
       {"0: wave effect\\assasin_enchantpoison.wav", "0: wave effect\\EF_PoisonAttack.wav", "0: prim 5", "5: prim 5"}},
      {493,
       0,
       7,
       {"0: wave effect\\assasin_enchantpoison.wav", "0: prim 5", "3: prim 5",
        "5: wave effect\\assasin_enchantpoison.wav", "6: prim 5"}},
      // Stone spikes with a quake and the shake's strength; the stone wall.
      {79, 0, 3, {"0: wave effect\\wizard_earthspike.wav", "0: request 122", "0: request 135", "0: prim 9 x7"}},
      {732, 0, 3, {"0: wave effect\\wizard_icewall.wav", "0: prim 9 x3"}},
      {11, 0, 3, {"0: wave effect\\EF_Endure.wav", "0: prim 0 x2", "1: prim 0", "2: prim 0"}},
      {9, 0, 6, {"0: prim 12", "0: prim 13", "0: prim 16", "5: prim 16"}},
      {7, 0, 10, {"0: wave _heal_effect.wav", "0: prim 13", "0: prim 7", "9: prim 7"}},
      // Fireballs: three batches of four with the sound at 5; four at 20..32.
      {751, 0, 17,
       Join({Every(1, 0, 3, "prim 5"),
             {"5: wave effect\\EF_FireBall.wav"},
             Every(1, 6, 9, "prim 5"),
             Every(1, 12, 15, "prim 5")})},
      {24,
       0,
       35,
       {"20: wave effect\\EF_FireBall.wav", "20: prim 5", "24: wave effect\\EF_FireBall.wav", "24: prim 5",
        "28: wave effect\\EF_FireBall.wav", "28: prim 5", "32: wave effect\\EF_FireBall.wav", "32: prim 5"}},
      // Copies need a character: none from this owner.
      {1081, 0, 10, {}},
  });
}

TEST_F(ObjectEffectScripts, HolyWaterEndsExactlyAtFrame400AndDrawsFromFrame65) {
  CTolvEffect* e = Launch(86);
  ASSERT_EQ(e->m_lifetime, 100);
  for (int i = 0; i < 65; ++i) m_world.Process();
  EXPECT_EQ(CountPrims(), 0);
  m_world.Process();  // frame 65
  EXPECT_EQ(CountPrimsOf(7), 1);
  EXPECT_EQ(e->m_lifetime, 400);
  // Frames 66..398 keep it; the pass of frame 399 is its last.
  EXPECT_EQ(PassesUntilGone(e, 1000), 400 - 66);

  // A drop: 30 above the owner, 1.5 out along its random yaw.
  CTolvEffect* f = Launch(86);
  f->m_frame = 65;
  f->Script86(tolv_rows::A());
  ASSERT_EQ(f->m_primList.size(), 1u);
  const CEffectPrim* drop = f->m_primList.front();
  EXPECT_EQ(drop->m_lifetime, 40);
  EXPECT_EQ(drop->m_fadeOutFrame, 30);
  EXPECT_FLOAT_EQ(drop->m_ownerOffset.y, -30.0f);
  EXPECT_NEAR(std::hypot(drop->m_ownerOffset.x, drop->m_ownerOffset.z), 1.5f, 1e-4f);
  EXPECT_NE(drop->GetSpr(), nullptr);
}

TEST_F(ObjectEffectScripts, CoinsEndAtFrame100WhateverTheLifetime) {
  // The script ends it in the pass of frame 100 unless its lifetime ends it sooner.
  const std::pair<int, int> cases[] = {{50, 50}, {100, 100}, {101, 101}, {500, 101}, {99999, 101}};
  for (const auto& [lifetime, passes] : cases) {
    SCOPED_TRACE(lifetime);
    CTolvEffect* e = Launch(10);
    e->m_lifetime = lifetime;
    EXPECT_EQ(PassesUntilGone(e, 1000), passes);
    EndAll();
  }
  // The lighter-effects switch keeps the coins back.
  SessionOptions().SetMinEffectWord(1);
  ASSERT_TRUE(CTolvEffect::LighterEffects());
  Launch(10);
  for (int i = 0; i < 30; ++i) m_world.Process();
  EXPECT_EQ(CountPrims(), 0);
}

TEST_F(ObjectEffectScripts, ArrowsFollowTheLevelAndABadLevelIsBoundedByTheLifetime) {
  struct Case {
    int id;
    int level;
    int arrows;  // in the effect's 100 frames
  };
  const Case cases[] = {
      {31, 0, 0}, {31, 1, 1}, {31, 3, 3},  {31, -7, 0},      {31, INT_MAX, 9},
      {26, 0, 0}, {26, 5, 5}, {26, -1, 0}, {26, INT_MIN, 0}, {26, INT_MAX / 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " level " << c.level);
    g_waves.clear();
    CTolvEffect* e = Launch(c.id);
    e->m_level = c.level;
    int arrows = 0;
    NewObjects fresh(m_world);
    for (int f = 0; f < 100 && Listed(e); ++f) {
      m_world.Process();
      for (CGameObject* o : fresh.Take())
        if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->m_primId == 16) {
          ++arrows;
          EXPECT_EQ((f - 12) % 10, 0) << f;
          EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -60.0f);
          EXPECT_FLOAT_EQ(p->m_speed, -2.75f);
          EXPECT_FLOAT_EQ(p->m_yaw, e->m_yaw);  // kept for the sparks where it lands
        }
    }
    EXPECT_EQ(arrows, c.arrows);
    // The sound plays at frame 12 whatever the level.
    ASSERT_EQ(g_waves.size(), 1u);
    EXPECT_EQ(g_waves[0].name.find(c.id == 31 ? "effect\\EF_FireArrow" : "effect\\EF_IceArrow"), 0u);
    EndAll();
  }
}

// An arrow's start point is drawn x first, then z: the same seed gives the
// same volley whichever way the compiler orders a call's arguments.
TEST_F(ObjectEffectScripts, AnArrowDrawsTheXOfItsStartBeforeTheZ) {
  for (const uint32_t seed : {4711u, 1u, 90210u}) {
    SCOPED_TRACE(seed);
    CTolvEffect* e = Launch(31);
    e->m_level = 1;
    for (int f = 0; f < 12; ++f) e->OnProcess();
    plat::SRand(seed);
    NewObjects fresh(m_world);
    e->OnProcess();  // frame 12: the sound, then the first arrow
    const CEffectPrim* arrow = nullptr;
    for (CGameObject* o : fresh.Take())
      if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->m_primId == 16) arrow = p;
    ASSERT_NE(arrow, nullptr);
    plat::SRand(seed);
    plat::Rand();  // which of the three sounds
    const int x = plat::Rand() % 10 + 25;
    const int z = plat::Rand() % 10 + 15;
    EXPECT_EQ(arrow->m_ownerOffset.x, static_cast<float>(x));
    EXPECT_EQ(arrow->m_ownerOffset.z, static_cast<float>(z));
    EndAll();
  }
}

TEST_F(ObjectEffectScripts, ALandedArrowSpreadsARingOnce) {
  for (int id : {26, 31}) {
    SCOPED_TRACE(id);
    CTolvEffect* e = Launch(id);
    m_world.Process();
    const int before = CountPrimsOf(12);
    e->SetEffectStepCounter(1);  // what a kind-16 arrow does when it lands
    m_world.Process();
    EXPECT_EQ(CountPrimsOf(12), before + 1);
    EXPECT_EQ(e->m_phase, 0);
    const CEffectPrim* ring = e->m_lastPrim;
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->m_primId, 12);
    EXPECT_FLOAT_EQ(ring->m_radiusAccel, 1.2f / 70.0f * -2.0f);
    m_world.Process();
    EXPECT_EQ(CountPrimsOf(12), before + 1);
    EndAll();
  }
}

TEST_F(ObjectEffectScripts, TwoBlitzesShareTheirClawCounter) {
  struct Case {
    std::vector<int> levels;
    int claws;
  };
  // Claws come every third frame from 36 to the last frame, 99 (that last
  // claw goes with its effect in the same pass, unseen).
  const Case cases[] = {{{4}, 4}, {{0}, 0}, {{3, 5}, 5}, {{5, 3}, 5}, {{2, 2}, 2}, {{-3, INT_MAX}, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels.size() << " blitzes, first level " << c.levels[0]);
    for (int level : c.levels) Launch(115)->m_level = level;
    int claws = 0;
    NewObjects fresh(m_world);
    for (int i = 0; i < 100; ++i) {
      m_world.Process();
      for (CGameObject* o : fresh.Take())
        if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->m_primId == 13) ++claws;
    }
    EXPECT_EQ(claws, c.claws);
    EXPECT_TRUE(m_owner->m_effects.empty());  // ended with their lifetime
    EndAll();
  }
}

TEST_F(ObjectEffectScripts, AuxValuesThatAreNotPositiveAreRaisedToOne) {
  const float nan = std::nanf("");
  struct Case {
    float first, second;
    float firstAfter, secondAfter;
    int frameDelay;
  };
  const Case cases[] = {
      {2.5f, 3.7f, 2.5f, 3.7f, 3},           {0, 0, 1, 1, 1}, {-4, 0.5f, 1, 1, 1}, {nan, nan, 1, 1, 1},
      {1e30f, 1e30f, 1e30f, 1e30f, 1000000},
  };
  for (int id : {165, 47}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << id << ": " << c.first << " " << c.second);
      CTolvEffect* e = Launch(id);
      e->m_aux[0] = std::bit_cast<int32_t>(c.first);
      e->m_aux[1] = std::bit_cast<int32_t>(c.second);
      m_world.Process();
      EXPECT_EQ(std::bit_cast<float>(e->m_aux[0]), c.firstAfter);
      EXPECT_EQ(std::bit_cast<float>(e->m_aux[1]), c.secondAfter);
      ASSERT_EQ(e->m_primList.size(), 1u);
      const CEffectPrim* p = e->m_primList.front();
      EXPECT_EQ(p->m_frameDelay, c.frameDelay);
      EXPECT_EQ(p->m_lifetime, id == 165 ? 125 : 100);
      if (id == 47) {
        EXPECT_EQ(p->m_size, c.firstAfter);  // the torch's size
      }
      EXPECT_TRUE(p->m_flags & 0x200);
      for (int i = 0; i < 5; ++i) m_world.Process();  // the sprite steps with that delay
      EndAll();
    }
  }
}

// --- Second group --------------------------------------------------------

TEST_F(ObjectEffectScripts, SecondGroupLaunchLogs) {
  ExpectLogs({
      // Eight lens flares on the first frame.
      {1, 0, 5, {"0: wave effect\\EF_hit2.wav", "0: prim 0 x8"}},
      // Id 401 calls the flash at frames 20..60: the effect's frame is not 0
      // then, so only its own sound plays.
      {401, 0, 70, Every(10, 20, 60, "wave effect\\EF_NapalmBeat.wav")},
      // Ice arrows at level 5: frames 12, 22, ..., 52; none at level 0.
      // Each arrow that lands spreads a ring.
      {26,
       5,
       60,
       {"12: wave effect\\EF_IceArrow2.wav", "12: prim 16", "22: prim 16", "32: prim 16", "38: prim 12", "42: prim 16",
        "48: prim 12", "52: prim 16", "58: prim 12"}},
      {26, 0, 60, {"12: wave effect\\EF_IceArrow2.wav"}},
      // Sound-and-animation scripts without their .str: the frame-0 cues,
      // then the end (two sounds for the meteors).
      {65, 0, 5, {"0: wave effect\\thief_invenom.wav", "0: ended"}},
      {84, 0, 5, {"0: ended"}},
      {75, 0, 5, {"0: wave effect\\priest_gloria.wav", "0: ended"}},
      {90, 0, 5, {"0: wave effect\\wizard_meteo.wav", "0: wave effect\\hunter_blastmine.wav", "0: ended"}},
      {1049, 0, 5, {"0: wave effect\\gn_illusiondoping.wav", "0: ended"}},
      {25, 0, 5, {"0: ended"}},
      {133, 0, 5, {"0: ended"}},
      // Hit flashes: rings with sparks (fewer with lighter effects), lens bursts.
      {0, 0, 3, {"0: prim 13", "0: prim 5 x2", "0: prim 6 x2"}},
      {180, 0, 3, {"0: prim 13", "0: prim 5 x2", "0: prim 6 x2"}},
      {2, 0, 3, {"0: wave effect\\EF_hit3.wav", "0: prim 13 x2", "0: prim 5 x8"}},
      {3, 0, 3, {"0: wave effect\\EF_hit4.wav", "0: prim 13", "0: prim 5 x5"}},
      {4, 0, 3, {"0: wave effect\\EF_hit5.wav", "0: prim 0 x2"}},
      {5, 0, 3, {"0: wave effect\\EF_hit6.wav", "0: prim 0 x2"}},
      // Walls, rings and heals.
      {13, 0, 3, {"0: wave effect\\EF_GlassWall.wav", "0: prim 15 x4"}},
      {14, 0, 3, {"0: wave _heal_effect.wav", "0: prim 13 x3", "0: prim 7", "2: prim 7"}},
      {17, 0, 3, {"0: wave effect\\EF_MagnumBreak.wav", "0: prim 12", "0: prim 14", "0: prim 12"}},
      {138, 0, 3, {"0: prim 13 x3"}},
      {50, 0, 3, {"0: prim 0"}},
      {32, 0, 3, {"0: wave effect\\EF_NapalmBeat.wav", "0: prim 0", "1: prim 0", "2: prim 0"}},
      {43, 0, 3, {"0: wave effect\\EF_IncAgiDex.wav", "0: prim 0", "0: prim 16", "2: prim 16"}},
      {37, 0, 3, {"0: wave effect\\EF_IncAgility.wav", "0: prim 0", "0: prim 16", "2: prim 16"}},
      // Ice and stone.
      {28, 0, 3, {"0: wave effect\\EF_FrostDiver2.wav", "0: prim 9 x8"}},
      {74, 0, 3, {"0: wave effect\\wizard_icewall.wav", "0: prim 9 x3"}},
      {132, 0, 3, {"0: prim 9 x3"}},
      {142, 0, 3, {"0: wave effect\\wizard_earthspike.wav", "0: request 122", "0: prim 9 x25"}},
  });
}

// The walls of three pyramids (ice for 74, stone for 732) rise and stand
// upright: every face's apex above its base on the screen, wherever the
// pyramid's random yaw turns it.
TEST_F(ObjectEffectScripts, WallPyramidsStandUpright) {
  for (int id : {74, 732}) {
    SCOPED_TRACE(id);
    plat::SRand(7);
    CTolvEffect* e = Launch(id);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 25; ++i) m_world.Process();  // risen and stopped
    for (CEffectPrim* p : e->m_primList) p->Render(m_view.m_viewMatrix);
    std::vector<D3DTLVERTEX> v;
    for (const RecordedDraw& d : Flush()) v.insert(v.end(), d.vertices.begin(), d.vertices.end());
    ASSERT_EQ(v.size(), 3u * 4 * 3);  // three pyramids of four faces
    for (size_t t = 0; t < v.size(); t += 3) {
      // Each face: base corner, apex (texture v 0), base corner.
      ASSERT_EQ(v[t + 1].tv, 0.0f);
      EXPECT_LT(v[t + 1].sy, std::min(v[t].sy, v[t + 2].sy) - 10.0f) << t;
    }
    EndAll();
  }
}

// With their .str the cue sheets play on to the end of the animation.
TEST_F(ObjectEffectScripts, CueSheetsPlayTheirLaterCuesWhileTheStrRuns) {
  WriteStr("LexDivina.str", ShortAnimation(80));
  WriteStr("MaximizePower.str", ShortAnimation(30));
  ExpectLogs({
      {87, 0, 100,
       Join({Every(20, 0, 20, "wave effect\\priest_lexdivina.wav"),
             {"35: wave effect\\priest_lexdivina.wav"},
             Every(10, 60, 70, "wave effect\\priest_lexdivina.wav"),
             {"81: ended"}})},
      // Its .str is over before the later sword cues.
      {104, 0, 100, {"0: wave effect\\black_maximize_power_circle.wav", "31: ended"}},
  });
}

TEST_F(ObjectEffectScripts, TheLensFlashTintsOnlyWhenAsked) {
  for (int tinted : {0, 1}) {
    SCOPED_TRACE(tinted);
    CTolvEffect* e = Launch(1);
    e->Script1(tolv_rows::A(tinted));
    ASSERT_EQ(e->m_primList.size(), 8u);
    for (const CEffectPrim* p : e->m_primList) {
      EXPECT_EQ(p->m_primId, 0);
      EXPECT_EQ(p->m_red, tinted ? 120 : 255);
      EXPECT_EQ(p->m_blue, 255);
      EXPECT_GE(p->m_lifetime, 10);
      EXPECT_LE(p->m_lifetime, 29);
      EXPECT_FLOAT_EQ(p->m_alphaSpeed, 254.0f * 0.125f);
      // Flares stand around the head, 20 above the owner.
      EXPECT_LE(std::fabs(p->m_ownerOffset.y + 20), 4.0f);
    }
    EndAll();
  }
}

// --- Third group ---------------------------------------------------------

TEST_F(ObjectEffectScripts, ThirdGroupLaunchLogs) {
  ExpectLogs({
      // The sight burst: 16 sprites (eight flames with their shadows) at 0,
      // 5, 10 and 15, and the ring at 10.
      {62,
       0,
       30,
       {"0: wave effect\\wizard_sightrasher.wav", "0: prim 5 x16", "5: prim 5 x16", "10: prim 5 x16", "10: prim 12",
        "15: prim 5 x16"}},
      // Soul bolts: one per level at 6, 17, 28, ...; none beyond level 5.
      {15,
       3,
       60,
       {"6: wave effect\\EF_SoulStrike.wav", "6: prim 8", "17: wave effect\\EF_SoulStrike.wav", "17: prim 8",
        "28: wave effect\\EF_SoulStrike.wav", "28: prim 8"}},
      {451, 1, 60, {"6: wave effect\\EF_SoulStrike.wav", "6: prim 8"}},
      {15, 6, 60, {}},
      {15, 0, 60, {}},
      // Answers only, or a sound first: without a .str they end at once.
      {23, 0, 5, {"0: ended"}},
      {1048, 0, 5, {"0: ended"}},
      {30, 0, 5, {"0: wave effect\\magician_thunderstorm.wav", "0: ended"}},
      {67, 0, 5, {"0: ended"}},
      // The looping .str keeps the effect to its lifetime even without one.
      {145, 0, 5, {}},
      {53, 0, 5, {"0: prim 5"}},
      {47, 0, 5, {"0: prim 5"}},
      {34, 0, 5, {"0: wave effect\\EF_Teleportation.wav", "0: prim 13"}},
      {35,
       0,
       15,
       {"0: wave effect\\EF_ReadyPortal.wav", "0: prim 12", "14: wave effect\\EF_ReadyPortal.wav", "14: prim 12"}},
      {36, 0, 15, {"0: prim 13 x2", "0: prim 12", "14: prim 12"}},
      // Flames circling the owner, with shadows (22) or without (601).
      {22, 0, 3, {"0: prim 5 x2", "2: prim 5 x2"}},
      {601, 0, 3, {"0: prim 5", "2: prim 5"}},
      {33, 0, 4, {"0: prim 5 x2", "3: prim 5 x2"}},
      {18, 0, 3, {"0: wave effect\\EF_Steal.wav", "0: prim 6 x10"}},
      {8, 0, 3, {"0: prim 12", "0: prim 7", "2: prim 7"}},
      {44, 0, 3, {"0: prim 5 x2"}},
  });
}

TEST_F(ObjectEffectScripts, TheSightBurstStopsTheOrbitingFlamesAndFansOut) {
  CTolvEffect* e = Launch(62);
  m_owner->received.clear();
  m_world.Process();
  int removals = 0;
  for (const auto& [msg, p1] : m_owner->received) removals += msg == kActorMsgRemoveEffect && p1 == 22;
  EXPECT_EQ(removals, 1);
  ASSERT_EQ(e->m_primList.size(), 16u);
  // Frame 0: flames at 5 units and 20 up, shadows on the ground, paired.
  auto it = e->m_primList.begin();
  for (int g = 0; g < 8; ++g) {
    const CEffectPrim* flame = *it++;
    const CEffectPrim* shadow = *it++;
    const float a = static_cast<float>(-45 * g) * 3.14159265f / 180.0f;
    EXPECT_NEAR(flame->m_ownerOffset.x, 5 * std::sin(a), 1e-3f);
    EXPECT_NEAR(flame->m_ownerOffset.z, -5 * std::cos(a), 1e-3f);
    EXPECT_FLOAT_EQ(flame->m_ownerOffset.y, -20.0f);
    EXPECT_FLOAT_EQ(shadow->m_ownerOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(flame->m_size, 2.5f);
    EXPECT_FLOAT_EQ(shadow->m_size, 1.0f);
    EXPECT_EQ(flame->m_lifetime, 85);
    EXPECT_EQ(flame->m_changeFrame, 35);
    EXPECT_EQ(flame->m_fadeOutFrame, 65);
    EXPECT_TRUE(flame->m_flags & CEffectPrim::kFlagVelocity);
    EXPECT_NEAR(flame->m_changeVel.x, 0.5f * std::sin(a), 1e-3f);
  }
  for (int i = 0; i < 15; ++i) m_world.Process();  // through frame 15
  // The last wave: farther out, higher, smaller and fainter.
  const CEffectPrim* last = *std::prev(e->m_primList.end(), 2);
  EXPECT_EQ(last->m_lifetime, 70);
  EXPECT_FLOAT_EQ(last->m_ownerOffset.y, -15.0f);
  EXPECT_FLOAT_EQ(last->m_size, 1.0f);
  EXPECT_FLOAT_EQ(last->m_alpha, 120.0f);
  removals = 0;
  for (const auto& [msg, p1] : m_owner->received) removals += msg == kActorMsgRemoveEffect;
  EXPECT_EQ(removals, 1);
}

TEST_F(ObjectEffectScripts, SoulBoltsFanOutAndATargetOnTheEffectGivesSpeedZero) {
  struct Case {
    int level;
    float spins[5];
    C3dVector target;
    float speed;  // distance / 40
  };
  const Case cases[] = {
      {1, {-89}, C3dVector(10, 0, 60), 1.0f},
      {2, {90, 270}, C3dVector(50, 0, 20), 1.0f},
      {5, {-45, 0, 45, 90, 135}, C3dVector(10, 0, 20), 0.0f},  // the effect's own spot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CTolvEffect* e = Launch(451);
    e->m_level = c.level;
    e->m_target = c.target;
    // The bolts' values as each is launched (they end before the check).
    std::vector<std::array<float, 3>> bolts;
    NewObjects fresh(m_world);
    for (int i = 0; i < 60; ++i) {
      m_world.Process();
      for (CGameObject* o : fresh.Take())
        if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->m_primId == 8) {
          EXPECT_TRUE(std::isfinite(p->m_yaw));
          EXPECT_EQ(p->m_partCount, 12);
          bolts.push_back({p->m_spin, p->m_speed, p->m_radius});
        }
    }
    ASSERT_EQ(bolts.size(), static_cast<size_t>(c.level));
    for (size_t i = 0; i < bolts.size(); ++i) {
      EXPECT_FLOAT_EQ(bolts[i][0], c.spins[i]);
      EXPECT_FLOAT_EQ(bolts[i][1], c.speed);
      EXPECT_FLOAT_EQ(bolts[i][2], c.speed * 40);
    }
    EndAll();
  }
}

// The rest of the third group: rays, rings, showers, marks and spears.
TEST_F(ObjectEffectScripts, ThirdGroupRingsAndShowersLaunchLogs) {
  ExpectLogs({
      {46, 0, 6, {"0: prim 0", "2: prim 0", "4: prim 0"}},
      {48, 0, 21, {"0: prim 15 x16", "0: prim 12", "10: prim 15 x8", "20: prim 15 x8", "20: prim 12"}},
      {61, 0, 30, {"0: prim 12 x2", "0: prim 7", "10: prim 7", "20: prim 7", "28: prim 12"}},
      {72, 0, 12, {"0: prim 7", "10: prim 7"}},
      {80,
       0,
       14,
       {"0: wave effect\\EF_FireBall.wav", "0: prim 5", "4: wave effect\\EF_FireBall.wav", "4: prim 5",
        "8: wave effect\\EF_FireBall.wav", "8: prim 5", "12: wave effect\\EF_FireBall.wav", "12: prim 5"}},
      {81, 0, 25, {"0: prim 13"}},
      {82, 0, 52, {"0: prim 4", "0: prim 3 x5", "37: wave effect\\EF_Bash.wav", "50: prim 15"}},
      {89, 0, 5, {"0: wave effect\\wizard_stormgust.wav", "0: ended"}},
      {93, 0, 3, {"0: wave effect\\hunter_shockwavetrap.wav", "0: prim 15 x2"}},
      {94, 0, 21, {"0: prim 15", "10: prim 15", "20: prim 15"}},
      {95, 0, 5, {"0: ended"}},
      {100, 0, 8, {"0: wave effect\\hunter_removetrap.wav", "0: prim 7 x12", "7: prim 7 x12"}},
      {116, 0, 3, {"0: wave effect\\wizard_waterball_chulung.wav", "0: prim 15"}},
      {117, 0, 3, {"0: wave effect\\wizard_waterball_chulung.wav", "0: prim 8"}},
      {121, 0, 3, {"0: wave effect\\EF_StoneCurse.wav", "0: prim 4"}},
      {122, 0, 3, {"0: wave effect\\assasin_sonicblow.wav", "0: prim 13"}},
      {128, 0, 3, {"0: wave effect\\black_overthrust.wav", "0: wave effect\\EF_StoneCurse.wav", "0: prim 4"}},
      {130, 0, 3, {"0: wave effect\\knight_twohandquicken.wav"}},
      {140, 0, 26, {"0: prim 13", "25: prim 13"}},
      {159, 0, 3, {"0: prim 15"}},
      {160, 0, 3, {"0: prim 15"}},
      {162, 0, 3, {"0: prim 21 x2", "1: prim 21 x2", "2: prim 21 x2"}},
      {171, 0, 6, {"0: prim 5", "5: prim 5"}},
      {183, 0, 5, {"0: wave effect\\EF_hit2.wav", "0: ended"}},
      {185, 0, 5, {"0: ended"}},
      {215, 0, 36, {"0: prim 3 x20"}},
      {218, 0, 5, {"0: wave effect\\ac_concentration.wav", "0: ended"}},
      {219, 0, 5, {"0: ended"}},
      {220, 0, 20, {"0: prim 13", "16: prim 16", "18: wave effect\\ac_concentration.wav", "18: request 122"}},
      {221, 0, 3, {"0: prim 13", "1: prim 13", "2: prim 13"}},
      {756, 0, 20, {"0: prim 13", "16: prim 16", "18: request 122"}},
      {622, 0, 3, {"0: wave effect\\EF_ThunderStorm.wav", "0: prim 5"}},
      {942, 0, 3, {"0: wave effect\\wizard_waterball_chulung.wav", "0: prim 12", "0: prim 14", "0: prim 12"}},
      {69, 0, 5, {"0: wave effect\\hunter_skidtrap.wav", "0: ended"}},
      {129, 0, 5, {"0: ended"}},
      {154, 0, 5, {"0: ended"}},
  });
}

// With its .str the cross plays its rays at frame 30 and ends with the
// animation.
TEST_F(ObjectEffectScripts, TheCrossRaysComeAtFrame30WhileItsStrRuns) {
  WriteStr("Cross.str", ShortAnimation(40));
  ExpectLogs({{40,
               0,
               60,
               {"30: wave effect\\EF_Signum.wav", "30: wave effect\\EF_Bash.wav", "30: prim 4", "30: prim 3 x20",
                "41: ended"}}});
}

// The rays of the bursts (kind 3): those of 215 and 82 fade over the last
// third of their life, the cross's rays do not fade (its flash does).
TEST_F(ObjectEffectScripts, RayBurstsFadeByTheirOwnRule) {
  WriteStr("Cross.str", ShortAnimation(40));
  struct Case {
    int id;
    int passes;     // until the rays are out
    int rayFade;    // of every ray
    int flashFade;  // of the head flash (kind 4)
  };
  const Case cases[] = {{40, 31, -1, 27}, {215, 1, 27, -2}, {82, 1, 14, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    for (int i = 0; i < c.passes; ++i) m_world.Process();
    int rays = 0, flashes = 0;
    for (const CEffectPrim* p : e->m_primList) {
      if (p->m_primId == 3) {
        ++rays;
        EXPECT_EQ(p->m_fadeOutFrame, c.rayFade);
      } else if (p->m_primId == 4) {
        ++flashes;
        EXPECT_EQ(p->m_fadeOutFrame, c.flashFade);
      }
    }
    EXPECT_GT(rays, 0);
    EXPECT_EQ(flashes, c.flashFade == -2 ? 0 : 1);
    EndAll();
  }
}

// The rest of the second group: the streams, the lock-on rings, the bursts
// and the king's grace.
TEST_F(ObjectEffectScripts, SecondGroupStreamsAndBurstsLaunchLogs) {
  ExpectLogs({
      {123, 0, 7, {"0: wave effect\\EF_FrostDiver.wav", "0: prim 9", "3: prim 9", "6: prim 9"}},
      {60, 0, 3, {"0: prim 15 x2"}},
      {98,
       0,
       31,
       {"0: wave effect\\black_adrenalinerush_a.wav", "0: prim 3 x20", "0: prim 7 x4",
        "30: wave effect\\black_adrenalinerush_b.wav"}},
      {99, 0, 3, {"0: wave effect\\hunter_flasher.wav", "0: prim 15", "0: prim 3 x20"}},
      {1051, 0, 3, {"0: prim 171 x4"}},
  });
}

// The ice stream's head starts 5 units toward the target and moves 2 a
// frame, one shard a frame, until it is within 2.5 units (that frame still
// launches); a target passed at once is never reached.
TEST_F(ObjectEffectScripts, TheIceStreamRunsToItsTargetAndStops) {
  struct Case {
    float distance;
    bool lighter;
    int shards;
  };
  const Case cases[] = {
      {40, false, 18},  // 35 left after the start: arrives at frame 17
      {6, false, 1},    // 1 left at frame 0
      {1, false, 20},   // passed at once: a shard every frame
      {0, false, 20},   // on the effect itself
      {40, true, 0},    // lighter effects: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " " << c.lighter);
    SessionOptions().SetMinEffectWord(c.lighter ? 1 : 0);
    CTolvEffect* e = Launch(27);
    const C3dVector start = e->m_pos;
    e->m_target = C3dVector(start.x + c.distance, 0, start.z);
    NewObjects fresh(m_world);
    for (int i = 0; i < 20; ++i) m_world.Process();
    int shards = 0;
    for (CGameObject* o : fresh.Take())
      if (auto* p = dynamic_cast<CEffectPrim*>(o)) {
        EXPECT_EQ(p->m_primId, 9);
        // Every shard stands on the line to the target (a target on the
        // effect has no direction).
        if (c.distance > 0) {
          EXPECT_NEAR(p->m_ownerOffset.z, 0.0f, 1.5f);
        }
        ++shards;
      }
    EXPECT_EQ(shards, c.shards);
    EXPECT_EQ(e->m_phase, c.shards == 18 || c.shards == 1 ? 1 : 0);
    SessionOptions().SetMinEffectWord(0);
    EndAll();
  }
}

// Copies of the owner tinted by the effect's colour: the class and the
// period by script; an owner with a saved colour shares the tint.
TEST_F(ObjectEffectScripts, OwnerCopiesComeByScriptClassAndPeriod) {
  auto* pc = new StandingPc;
  pc->SetGid(9);
  pc->m_pos = C3dVector(10, 0, 20);
  m_world.AddGameObject(pc);
  m_world.AddActor(pc);
  struct Case {
    int id;
    int lifetime;  // 0: the table's
    bool saved;
    int frames;
    int hallu, hallu2, blur;
  };
  const Case cases[] = {
      {925, 30, false, 6, 0, 6, 0},  // every frame at lifetime 30
      {925, 0, false, 6, 0, 2, 0},   // else at 0 and 5
      {925, 30, true, 6, 0, 2, 0},   // the saved colour: every 5th frame
      {824, 0, false, 6, 1, 0, 0},   // once
      {792, 41, false, 3, 3, 0, 0},  // a character's job: the character copy
      {792, 0, false, 21, 2, 0, 0},  // at 0 and 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.lifetime << " " << c.saved);
    pc->m_colorLocked = c.saved;
    pc->SetArgb(255, 100, 100, 100);
    CTolvEffect* e = pc->LaunchEffect(c.id);
    ASSERT_NE(e, nullptr);
    if (c.lifetime) e->m_lifetime = c.lifetime;
    e->m_pos = C3dVector(200, 150, 50);
    NewObjects fresh(m_world);
    int hallu = 0, hallu2 = 0, blur = 0;
    for (int i = 0; i < c.frames; ++i) {
      m_world.Process();
      for (CGameObject* o : fresh.Take()) {
        auto* copy = dynamic_cast<CPcCopy*>(o);
        if (!copy) continue;
        hallu += copy->m_kind == CPcCopy::kHallu;
        hallu2 += copy->m_kind == CPcCopy::kHallu2;
        blur += copy->m_kind == CPcCopy::kBlur;
        // With a saved colour the copy wears the mean; else it is told the
        // effect's colour (message 0) and tints itself.
        if (c.saved) {
          EXPECT_EQ(copy->m_argb & 0xFFFFFFu, Rgb(pc));
        }
      }
    }
    EXPECT_EQ(hallu, c.hallu);
    EXPECT_EQ(hallu2, c.hallu2);
    EXPECT_EQ(blur, c.blur);
    // The owner wears the tint; with a saved colour the mean of its own and
    // the tint each frame: 100 -> 150 -> 175 ... toward 200 for red.
    EXPECT_EQ(Rgb(pc), c.saved ? 0xC69532u : 0xC89632u);
    pc->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
  }
  pc->m_colorLocked = false;

  // The blur (an id the pooled effects share, so made here): its special
  // colours flicker the owner and copy nothing; other colours copy every
  // frame at lifetime 30.
  auto blurOf = [&](float colour) {
    auto* e = new CTolvEffect;
    e->Init(pc, 166, 0, 0, 0);
    m_world.AddGameObject(e);
    e->m_pos = C3dVector(colour, colour, colour);
    return e;
  };
  {
    CTolvEffect* e = blurOf(200);
    e->m_lifetime = 30;
    const size_t before = ObjectsOf<CBlurPC>().size();
    for (int i = 0; i < 3; ++i) m_world.Process();
    EXPECT_EQ(ObjectsOf<CBlurPC>().size(), before + 3);
    e->m_owner = nullptr;
    m_world.Process();
  }
  for (float special : {-1.0f, -2.0f}) {
    SCOPED_TRACE(special);
    CTolvEffect* e = blurOf(special);
    NewObjects fresh(m_world);
    for (int i = 0; i < 10; ++i) {
      m_world.Process();
      const uint32_t rgb = Rgb(pc);
      if (special == -2.0f)
        EXPECT_EQ(rgb, 0xFAFAC8u);
      else
        EXPECT_TRUE(rgb == 0xFAC8C8u || rgb == 0xFAFAFAu) << std::hex << rgb;
    }
    for (CGameObject* o : fresh.Take()) EXPECT_EQ(dynamic_cast<CPcCopy*>(o), nullptr);
    e->m_owner = nullptr;
    m_world.Process();
  }

  // A monster's copy is a monster copy.
  CTolvEffect* e = Launch(792);
  e->m_lifetime = 41;
  e->m_pos = C3dVector(200, 150, 50);
  const size_t npcCopies = ObjectsOf<CHalluNPC>().size();
  m_world.Process();
  EXPECT_EQ(ObjectsOf<CHalluNPC>().size(), npcCopies + 1);
  EndAll();
}

// The concentration tints its owner, showers sparks from frame 16, shakes
// at 18 and ends at frame 151 taking the tint off.
TEST_F(ObjectEffectScripts, TheConcentrationEndsAtFrame151WithItsTintTakenOff) {
  struct Case {
    int id, r, g, b;
  };
  for (const Case& c : {Case{220, 250, 120, 120}, Case{756, 250, 250, 200}}) {
    SCOPED_TRACE(c.id);
    m_owner->received.clear();
    CTolvEffect* e = Launch(c.id);
    e->m_lifetime = 1000;
    const int passes = PassesUntilGone(e, 400);
    EXPECT_EQ(passes, 152);  // frames 0 .. 151
    int tints = 0, offs = 0;
    for (const auto& [msg, p1] : m_owner->received) {
      tints += msg == kActorMsgTint && p1 == c.r;
      offs += msg == kActorMsgTintOff;
    }
    EXPECT_EQ(tints, 1);
    EXPECT_EQ(offs, 1);
    EndAll();
  }
}

// The lock-on mark: green at level 11, white going red with the level (a
// level from a message may be anything), kept on the ground.
TEST_F(ObjectEffectScripts, TheLockOnMarkColoursByLevel) {
  struct Case {
    int level;
    int r, g, b;
  };
  const Case cases[] = {
      {11, 0, 250, 0}, {4, 250, 150, 150}, {0, 250, 250, 250}, {INT_MAX, 250, 0, 0}, {INT_MIN, 250, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CTolvEffect* e = Launch(159);
    e->m_level = c.level;
    m_world.Process();
    ASSERT_EQ(e->m_primList.size(), 1u);
    const CEffectPrim* p = e->m_primList.front();
    EXPECT_EQ(p->m_red, c.r);
    EXPECT_EQ(p->m_green, c.g);
    EXPECT_EQ(p->m_blue, c.b);
    EXPECT_FLOAT_EQ(e->m_pos.y, -2.0f);  // no ground here: height 0, two above it
    EndAll();
  }
}

// The rings pushed forward: one per hit of m_repeatCount, every 20 frames,
// the later ones with eight sparks.
TEST_F(ObjectEffectScripts, PushedRingsFollowTheRepeatCount) {
  for (int repeat : {1, 3, 0, -5}) {
    SCOPED_TRACE(repeat);
    plat::SRand(7);
    const std::vector<std::string> log = LaunchLog(81, 70, [&](CTolvEffect& e) { e.m_repeatCount = repeat; });
    std::vector<int> rings;
    for (int i = 0; i < repeat; ++i) rings.push_back(20 * i);
    EXPECT_EQ(StepsOf(log, 13), rings);
    std::vector<int> sparks(rings.begin() + (rings.empty() ? 0 : 1), rings.end());
    EXPECT_EQ(StepsOf(log, 5), sparks);
    EXPECT_EQ(StepsOf(log, 6), sparks);
    EndAll();
  }
}

// Spears, shock balls and water balls aimed at a target on the effect
// itself: speed 0, nothing undefined.
TEST_F(ObjectEffectScripts, ThrowsAtATargetOnTheEffectStandStill) {
  for (int id : {80, 93, 117}) {
    SCOPED_TRACE(id);
    CTolvEffect* e = Launch(id);
    e->m_target = e->m_pos;
    e->OnProcess();  // alone: a spear that ends at its target goes in its first world pass
    ASSERT_FALSE(e->m_primList.empty());
    for (const CEffectPrim* p : e->m_primList) {
      EXPECT_EQ(p->m_speed, 0.0f);
      EXPECT_TRUE(std::isfinite(p->m_yaw));
    }
    EndAll();
  }
}

// The status-icon column: one icon per status however many of its kinds
// have a picture, statuses 42 and 12 in one place, 35 pixels apart from
// 150 + 35 at the right edge; message 44 lays it out anew.
TEST_F(ObjectEffectScripts, TheStatusIconColumnShowsEachStatusOnce) {
  RunLua(
      "function GetEFSTImgFileName(id, t) if t <= 2 and id ~= 999999 then return 'effect\\\\white02.bmp' end "
      "return '' end");
  ASSERT_NE(g_renderer, nullptr);
  const std::vector<StatusIconRecord> saved = g_statusIconList;
  g_statusIconList.clear();
  for (int id : {5, 42, 12, 999999, 9}) g_statusIconList.push_back(StatusIconRecord{id, 0, 0, 0, 0});
  CTolvEffect* e = Launch(164);
  m_world.Process();
  auto icons = [&] {
    std::vector<std::pair<int, float>> out;
    for (const CEffectPrim* p : e->m_primList) {
      EXPECT_FLOAT_EQ(p->m_ownerOffset.x, static_cast<float>(g_renderer->GetWidth() - 32));
      out.emplace_back(p->m_rings[0].startAngle, p->m_ownerOffset.y);
    }
    return out;
  };
  const std::vector<std::pair<int, float>> expected = {{5, 185.0f}, {12, 220.0f}, {9, 255.0f}};
  EXPECT_EQ(icons(), expected);
  m_world.Process();
  EXPECT_EQ(e->m_primList.size(), 3u);  // nothing more on later frames
  // A refresh: the old icons go, the column is laid out again.
  g_statusIconList.pop_back();
  e->SendMsg(nullptr, CTolvEffect::kMsgLevel, 1, 0, 0, 0);
  m_world.Process();
  m_world.Process();
  const std::vector<std::pair<int, float>> refreshed = {{5, 185.0f}, {12, 220.0f}};
  EXPECT_EQ(icons(), refreshed);
  EXPECT_EQ(CountPrimsOf(0), 2);
  g_statusIconList = saved;
  EndAll();
}

// The agility sign (effect 37) runs in every pass, as its mode letter 'c'
// says, but is no countdown icon: a timed status whose id is the sign's ring
// value (0) gives it no seconds left and draws no clock over it.
TEST_F(ObjectEffectScripts, TheAgilitySignRunsEveryPassWithoutACountdown) {
  struct Restore {
    std::vector<StatusIconRecord> icons = g_statusIconList;
    ~Restore() {
      g_statusIconList = icons;
      CCooltimerMgr::DestroyInstance();
    }
  } restore;
  ASSERT_TRUE(CCooltimerMgr::CreateInstance());
  const auto now = static_cast<int32_t>(plat::GetTickMs());
  g_statusIconList.assign(1, StatusIconRecord{0, now + 30000, 0, 30000, 30000});
  CCooltimerMgr::GetInstance()->AddTimer(0, 30000, now, 0);
  CCooltimer& clock = CCooltimerMgr::GetInstance()->m_timers.at(0);
  clock.m_x = clock.m_y = -1;
  CTolvEffect* e = Launch(37);
  m_world.Process();
  CEffectPrim* sign = nullptr;
  for (CEffectPrim* p : e->m_primList)
    if (p->m_primId == 0) sign = p;
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->m_rings[0].active, 'c');
  EXPECT_EQ(sign->m_rings[0].startAngle, 0);
  const int frame = sign->m_frame;
  g_dueStepCount = 0;  // a drawn frame without a due logic step
  m_world.Process();
  g_dueStepCount = 1;
  EXPECT_EQ(sign->m_frame, frame + 1);
  EXPECT_EQ(sign->m_rings[0].frame, 0);  // no seconds counted down
  sign->Render(m_view.m_viewMatrix);
  EXPECT_EQ(clock.m_x, -1);  // no clock placed over the sign
  EXPECT_EQ(clock.m_y, -1);
  Flush();
  EndAll();
}

// --- Owner rows 812 and 1004 ---------------------------------------------

TEST_F(ObjectEffectScripts, MarkFlashesThenMarksTheOwnerWhenItsChecksHold) {
  struct Case {
    int check, flags;
    uint8_t mark;
    uint32_t rgbAfter;
  };
  const Case cases[] = {
      {1, 0x1, 1, 0xFF80FF},
      {5, 0x3, 1, 0xFF80FF},
      {0, 0x1, 0, 0},  // the last flash frame (60) left it black
      {1, 0x2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.check << " " << c.flags);
    m_owner->m_effectCheck = c.check;
    m_owner->m_effectCheckFlags = c.flags;
    m_owner->m_effectMark = 0;
    m_owner->SetArgb(255, 10, 20, 30);
    Launch(812);
    for (int i = 0; i < 6; ++i) m_world.Process();
    EXPECT_EQ(Rgb(m_owner), 0x0A141Eu);  // untouched before frame 6
    m_world.Process();                   // frame 6: black
    EXPECT_EQ(Rgb(m_owner), 0u);
    m_world.Process();  // frame 7: white
    EXPECT_EQ(Rgb(m_owner), 0xFFFFFFu);
    for (int i = 8; i <= 60; ++i) m_world.Process();
    EXPECT_EQ(m_owner->m_effectMark, 0);
    m_world.Process();  // frame 61
    EXPECT_EQ(m_owner->m_effectMark, c.mark);
    EXPECT_EQ(Rgb(m_owner), c.rgbAfter);
    EndAll();
  }
}

TEST_F(ObjectEffectScripts, CopiesOfTheOwnerTrailItEveryFrame) {
  auto* pc = new StandingPc;
  pc->SetGid(8);
  pc->m_pos = C3dVector(10, -2, 20);
  m_world.AddGameObject(pc);
  m_world.AddActor(pc);
  struct Case {
    float facing;
    float dx, dz;
  };
  const Case cases[] = {{0, 0, 5}, {90, -5, 0}, {180.7f, 0, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    pc->m_angle = c.facing;
    CTolvEffect* e = pc->LaunchEffect(1004);
    ASSERT_NE(e, nullptr);
    NewObjects fresh(m_world);
    int made = 0;
    for (int i = 0; i < 3; ++i) {
      m_world.Process();
      for (CGameObject* o : fresh.Take())
        if (auto* copy = dynamic_cast<CHalluPC2*>(o)) {
          ++made;
          EXPECT_NEAR(copy->m_pos.x, 10 + c.dx, 1e-4f);
          EXPECT_FLOAT_EQ(copy->m_pos.y, -2.0f);
          EXPECT_NEAR(copy->m_pos.z, 20 + c.dz, 1e-4f);
          // Grey at alpha 100 (the copy's own fading may have begun).
          EXPECT_EQ(copy->m_argb & 0xFFFFFFu, 0xC0C0C0u);
          EXPECT_LE(copy->m_argb >> 24, 100u);
          EXPECT_GE(copy->m_argb >> 24, 100u - 16u);
          EXPECT_EQ(copy->m_sourceId, 8);
        }
    }
    EXPECT_EQ(made, 3);
    pc->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
    EXPECT_FALSE(Listed(e));
  }
  // An owner that is not a character gets no copies.
  Launch(1004);
  NewObjects fresh(m_world);
  for (int i = 0; i < 3; ++i) m_world.Process();
  for (CGameObject* o : fresh.Take()) EXPECT_EQ(dynamic_cast<CHalluPC2*>(o), nullptr);
  EndAll();

  // The owner deleted between two frames: the effect ends without another copy.
  CTolvEffect* e = pc->LaunchEffect(1004);
  m_world.Process();
  const size_t made = ObjectsOf<CHalluPC2>().size();
  m_world.UnlinkActor(pc);
  m_world.m_gameObjects.remove(pc);
  delete pc;
  EXPECT_EQ(e->m_owner, nullptr);
  m_world.Process();
  EXPECT_FALSE(Listed(e));
  EXPECT_EQ(ObjectsOf<CHalluPC2>().size(), made);
}

// --- Default data --------------------------------------------------------

// Every picture, sprite and wave the built scripts name is in the default
// data: a missing one fails here instead of drawing a blank square.
TEST_F(ObjectEffectScripts, TheDefaultDataHasEverythingTheScriptsName) {
  std::string error;
  ASSERT_TRUE(tools::WriteDefaultData(m_dir.File("data"), m_dir.Path(), &error)) << error;
  plat::ClearMessageBoxLog();
  std::set<std::string> waves;
  struct Run {
    int id;
    int level;
    int steps;
  };
  const Run runs[] = {{86, 0, 140}, {10, 0, 25},  {31, 3, 45}, {115, 5, 50}, {1, 0, 2},    {26, 3, 45}, {62, 0, 16},
                      {15, 2, 20},  {451, 2, 20}, {46, 0, 3},  {48, 0, 21},  {61, 0, 11},  {72, 0, 2},  {80, 0, 2},
                      {81, 2, 22},  {82, 0, 51},  {89, 0, 1},  {93, 0, 1},   {452, 0, 21}, {94, 0, 21}, {100, 0, 1},
                      {116, 0, 1},  {117, 0, 1},  {121, 0, 1}, {122, 0, 1},  {128, 0, 1},  {130, 0, 1}, {140, 0, 1},
                      {159, 0, 1},  {160, 0, 1},  {162, 0, 1}, {171, 0, 1},  {215, 0, 1},  {218, 0, 1}, {220, 0, 19},
                      {756, 0, 19}, {622, 0, 1},  {942, 0, 1}, {27, 0, 2},   {123, 0, 4},  {60, 0, 1},  {98, 0, 31},
                      {99, 0, 1},   {1051, 0, 1}, {69, 0, 1},  {77, 0, 1},   {78, 0, 1},   {83, 0, 1},  {88, 0, 1},
                      {103, 0, 1},  {111, 0, 1},  {124, 0, 1}, {127, 0, 1},  {129, 0, 11}, {155, 0, 6}, {154, 0, 16}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.id);
    g_waves.clear();
    CTolvEffect* e = Launch(r.id);
    e->m_level = r.level;
    if (r.id == 81) e->m_repeatCount = r.level;  // sparks from the second ring on
    e->m_target = e->m_pos + C3dVector(30, 0, 0);
    NewObjects fresh(m_world);
    for (int i = 0; i < r.steps && Listed(e); ++i) {
      if (r.id == 26 || r.id == 31) e->SetEffectStepCounter(1);  // a landing each frame
      m_world.Process();
      for (CGameObject* o : fresh.Take())
        if (auto* p = dynamic_cast<CEffectPrim*>(o)) {
          SCOPED_TRACE(p->m_primId);
          for (const CTexture* t : p->m_textures) EXPECT_NE(t, CTexMgr::Instance()->GetFallbackTexture());
          if (p->m_textures.empty()) {
            EXPECT_NE(p->GetSpr(), nullptr);
            EXPECT_NE(p->GetAct(), nullptr);
          }
        }
    }
    for (const PlayedWave& w : g_waves) waves.insert(w.name);
    EndAll();
  }
  // (The .str animations are the effect ids' own, not named by the scripts.)
  for (const auto& box : plat::GetMessageBoxLog())
    if (box.text.rfind("Str::", 0) != 0) ADD_FAILURE() << box.text;
  std::set<std::string> known;
  for (const char* name : tools::DefaultWaveNames()) known.insert(name);
  EXPECT_GE(waves.size(), 8u);
  for (const std::string& w : waves) EXPECT_TRUE(known.count(w)) << w;
}

}  // namespace
}  // namespace efftest
