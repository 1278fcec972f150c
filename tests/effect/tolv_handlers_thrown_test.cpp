// Object-effect handlers of sprites, wind, slashes and ivy, thrown and
// falling objects, beam volleys and single primitives, the handlers without
// primitives, and the footprint trail of a walking character: launch steps,
// the values the records start with, levels, targets and positions that are
// out of range or not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"
#include "tolv_effect_fixture.h"
#include "world/actor_copies.h"
#include "world/actor_msgs.h"
#include "world/dummy_effect_launcher.h"
#include "world/pc.h"

namespace efftest {
namespace {

class ThrownHandlers : public HandlerFixture {
 protected:
  void SetUp() override {
    HandlerFixture::SetUp();
    m_places.m_world = &m_world;
    m_places.m_view = &m_view;
    SetGameModeState(&m_places);
  }
  // The effects the world started at a place (through a carrier, as the
  // footprints are) since the last ForgetLaunched(): the id, the parameter
  // the carrier handed on (the angle) and the place.
  struct Launched {
    int id;
    float angle;
    C3dVector pos;
  };
  std::vector<Launched> LaunchedAtPlaces() const {
    std::vector<Launched> out;
    for (CGameObject* o : m_world.m_gameObjects) {
      const auto* e = dynamic_cast<const CTolvEffect*>(o);
      const auto* carrier = e ? dynamic_cast<const CDummyEffectLauncher*>(e->m_owner) : nullptr;
      if (carrier && !m_forgotten.count(o->GetObjectId()))
        out.push_back({e->m_effectId, e->m_target.x, carrier->GetPos()});
    }
    return out;
  }
  // By id: a later object may take a forgotten one's address.
  void ForgetLaunched() {
    for (const CGameObject* o : m_world.m_gameObjects) m_forgotten.insert(o->GetObjectId());
  }
  // The launch steps of the primitive id over the effect's first steps.
  std::vector<int> LaunchSteps(int id, int steps, int primId, int lifetime) {
    std::vector<int> found;
    const std::string needle = ": prim " + std::to_string(primId);
    for (const std::string& line : LaunchLog(id, steps, [&](CTolvEffect& e) { e.m_lifetime = lifetime; })) {
      const size_t at = line.find(needle);
      if (at != std::string::npos && (line.size() == at + needle.size() || line[at + needle.size()] == ' '))
        found.push_back(std::stoi(line.substr(0, at)));
    }
    EndAll();
    return found;
  }
  // Walks the character by (dx, dz) per drawn frame with a logic step, with
  // the trail of the kind, for the steps given.
  static void Walk(CPc* pc, int kind, float dx, float dz, int steps) {
    for (int i = 0; i < steps; ++i) {
      pc->m_pos.x += dx;
      pc->m_pos.z += dz;
      pc->UpdateFootprintTrail(kind);
    }
  }
  std::vector<int> LaunchedIds() const {
    std::vector<int> ids;
    for (const auto& l : LaunchedAtPlaces()) ids.push_back(l.id);
    return ids;
  }

  FakeGameMode m_places;
  std::set<uint64_t> m_forgotten;
};

// --- Sprites.

TEST_F(ThrownHandlers, SpriteHandlersLaunchOnTheirSteps) {
  EXPECT_EQ(LaunchSteps(618, 25, 124, 25),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // The leaves stop at step 200 while the effect lives on.
  std::vector<int> even;
  for (int s = 0; s < 200; s += 2) even.push_back(s);
  EXPECT_EQ(LaunchSteps(333, 260, 40, 400), even);
  // The wings come back every third step; the angel adds two streak bursts.
  EXPECT_EQ(LaunchSteps(582, 70, 85, 70), (std::vector<int>{0, 3, 6, 9, 12, 15, 18}));
  EXPECT_EQ(LaunchSteps(338, 70, 75, 70), (std::vector<int>{65, 66}));
}

TEST_F(ThrownHandlers, ArrowPetalsPlayOneArrowSoundOnEachOfFourSteps) {
  const std::vector<std::string> log = LaunchLog(618, 20, [](CTolvEffect& e) { e.m_lifetime = 20; });
  std::vector<int> steps;
  for (const std::string& line : log) {
    const size_t at = line.find(": wave effect\\EF_FireArrow");
    if (at == std::string::npos) continue;
    steps.push_back(std::stoi(line.substr(0, at)));
    const char variant = line[at + std::string(": wave effect\\EF_FireArrow").size()];
    EXPECT_TRUE(variant >= '1' && variant <= '3') << line;
  }
  EXPECT_EQ(steps, (std::vector<int>{12, 13, 14, 15}));
}

TEST_F(ThrownHandlers, SpriteValues) {
  // An angel of kind 11 launched on step 12 remembers the step.
  CTolvEffect* e = Run(582, 13);
  const CEffectPrim* wings = e->m_lastPrim;
  ASSERT_EQ(wings->m_primId, 85);
  EXPECT_EQ(wings->m_rings[0].grown[1], 12);
  EXPECT_EQ(wings->m_rings[0].grown[0], 11);
  EXPECT_EQ(wings->m_rings[0].vectors[0].y, -30.0f);
  EndAll();
  // The binding sits at the owner's height, the stop sign 7 higher.
  for (int id : {604, 453}) {
    const CEffectPrim* p = Run(id)->m_lastPrim;
    EXPECT_EQ(p->m_rings[0].vectors[2].y, id == 604 ? 0.0f : -7.0f);
    EXPECT_EQ(p->m_rings[0].grown[4], 1);
    EXPECT_NE(p->m_renderFlags & 0x200u, 0u);
    EXPECT_EQ(p->m_alpha, id == 604 ? 100.0f : 200.0f);
    EndAll();
  }
}

// --- Wind, slashes and ivy.

TEST_F(ThrownHandlers, WindPairsFollowTheLevel) {
  struct Case {
    int level;
    std::vector<int> sides;
  };
  const Case cases[] = {{0, {}}, {3, {0, 1, 0}}, {-4, {}}, {1000000, std::vector<int>(50)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CTolvEffect* e = Launch(621);
    e->SendMsg(nullptr, CTolvEffect::kMsgLevel, c.level, 0, 0, 0);
    e->m_lifetime = 10;
    Step(e);
    std::vector<int> sides;
    for (const CEffectPrim* p : Prims(e)) sides.push_back(p->m_rings[0].grown[2]);
    if (c.level > 50) {
      ASSERT_EQ(sides.size(), 50u);
      for (size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(sides[i], static_cast<int>(i % 2));
    } else {
      EXPECT_EQ(sides, c.sides);
    }
    EndAll();
  }
}

TEST_F(ThrownHandlers, WindAndIvyValues) {
  // Effect 624 launches on steps 0..4; its step-2 square starts 5 to the -x side.
  EXPECT_EQ(LaunchSteps(624, 8, 126, 8), (std::vector<int>{0, 1, 2, 3, 4}));
  const CEffectPrim* burst = Run(624, 3)->m_lastPrim;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(burst->m_rings[k].vectors[0].x, 10.0f - 5.0f);
    EXPECT_EQ(burst->m_rings[k].vectors[0].z, 20.0f);
    EXPECT_EQ(burst->m_rings[k].frame, k - 3);
  }
  EndAll();
  // Effect 769: both small, of the two sides, fading early.
  const std::vector<CEffectPrim*> homers = Prims(Run(769));
  ASSERT_EQ(homers.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const EffectRing& r = homers[i]->m_rings[0];
    EXPECT_EQ(r.radius, 6.0f);
    EXPECT_EQ(r.grown[3], 2);
    EXPECT_EQ(r.grown[4], 1);
    EXPECT_EQ(r.grown[2], static_cast<int>(i));
  }
  EndAll();
  // The sonic waves and the purple slash.
  for (int id : {720, 361}) {
    const CEffectPrim* p = Run(id)->m_lastPrim;
    EXPECT_EQ(p->m_textures.size(), id == 720 ? 4u : 1u);
    EXPECT_EQ(p->m_rings[0].grown[1], id == 720 ? 1 : 0);
    EXPECT_EQ(p->m_rings[0].frame, -28);
    EndAll();
  }
  // Effect 394: five ivy primitives tilted 45 apart from their offsets.
  const std::vector<CEffectPrim*> ivy = Prims(Run(394));
  ASSERT_EQ(ivy.size(), 5u);
  for (size_t n = 0; n < ivy.size(); ++n)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ivy[n]->m_rings[k].tilt, 45 * k + 9 * static_cast<int>(n));
}

// The wind movers of effect 551 start a ring (552) on the player every eighth
// step of the first mover, those of effect 555 a spark (556) at every drawn
// frame. World passes on the manual clock, each drawn twice on the recording
// device.
TEST_F(ThrownHandlers, WindMoversStartTheirKindsEffectOnThePlayer) {
  struct Case {
    int id;
    int started;
    std::vector<int> startedPerPass;
  };
  // The first mover waits three steps: it is 0, 8 and 16 steps old on the
  // third, eleventh and nineteenth pass, each drawn twice.
  std::vector<int> rings(20, 0);
  for (int pass : {2, 10, 18}) rings[static_cast<size_t>(pass)] = 2;
  const Case cases[] = {{551, 552, rings}, {555, 556, std::vector<int>(20, 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CTolvEffect* e = Launch(c.id);
    ASSERT_NE(e, nullptr);
    e->SendMsg(nullptr, CTolvEffect::kMsgLifetime, 1000, 0, 0, 0);
    const float target[3] = {200, 0, 20};
    e->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
    std::vector<int> perPass;
    for (int pass = 0; pass < 20; ++pass) {
      m_clock->Advance(24);
      m_world.Process();
      int started = 0;
      for (int draw = 0; draw < 2; ++draw) {
        NewObjects made(m_world);
        m_world.RenderObjects(m_view.m_viewMatrix);
        for (CGameObject* o : made.Take()) {
          const auto* effect = dynamic_cast<const CTolvEffect*>(o);
          ASSERT_NE(effect, nullptr);
          EXPECT_EQ(effect->m_owner, m_player);
          EXPECT_EQ(effect->m_effectId, c.started);
          ++started;
        }
      }
      Flush();
      perPass.push_back(started);
    }
    EXPECT_EQ(perPass, c.startedPerPass);
    EndAll();
    m_player->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.Process();
    m_world.Process();
  }
}

// --- Thrown and falling objects.

TEST_F(ThrownHandlers, ThrownObjectsMeetTheTargetHeight) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    C3dVector target;
    float rise;
  };
  // The owner stands at (10, 0, 20).
  const Case cases[] = {
      {{110, 20, 20}, 0.4f},   // 100 away, 20 lower
      {{10, -30, 60}, -1.5f},  // 40 away, 30 higher
      {{10, 50, 20}, 0.0f},    // straight below: no ground distance
      {{nan, 5, 20}, 0.0f},   {{inf, 5, 20}, 0.0f},
  };
  for (int id : {249, 412, 265}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " " + std::to_string(c.target.x));
      const CEffectPrim* p = RunAt(id, c.target.x, c.target.y, c.target.z)->m_lastPrim;
      const EffectRing& r = p->m_rings[0];
      EXPECT_FLOAT_EQ(r.heights[2], c.rise);
      EXPECT_EQ(r.vectors[0].y, -8.0f);
      for (int i = 1; i < 4; ++i) EXPECT_EQ(p->m_rings[i].active, 1);
      EndAll();
    }
  }
}

TEST_F(ThrownHandlers, IvySizeFollowsTheLevelWithinItsRange) {
  for (const auto& [level, radius] : {std::pair{5, 4.0f}, {0, 2.0f}, {-7, 2.0f}, {400, 22.0f}}) {
    SCOPED_TRACE(level);
    CTolvEffect* e = Launch(412);
    e->SendMsg(nullptr, CTolvEffect::kMsgLevel, level, 0, 0, 0);
    Step(e);
    EXPECT_FLOAT_EQ(e->m_lastPrim->m_rings[0].radius, radius);
    EXPECT_EQ(e->m_lastPrim->m_rings[0].frame, -15);
    EndAll();
  }
}

TEST_F(ThrownHandlers, FallingItemsGridsAndBursts) {
  // Effect 930: three weapons from 115 .. 170 above the owner.
  int items = 0;
  for (const CEffectPrim* p : Prims(Run(930))) {
    if (p->m_primId != 87) continue;
    ++items;
    EXPECT_LE(p->m_rings[0].vectors[2].y, -115.0f);
    EXPECT_GE(p->m_rings[0].vectors[2].y, -170.0f);
  }
  EXPECT_EQ(items, 3);
  EndAll();
  // The grids: white with the poison picture, red, blue.
  for (int id : {335, 669, 673}) {
    const CEffectPrim* p = Run(id)->m_lastPrim;
    const int colour = id == 335 ? 0 : id == 669 ? 1 : 2;
    EXPECT_EQ(p->m_rings[0].grown[10], colour);
    EXPECT_EQ(TextureName(p), colour == 0 ? "effect\\poison_f.bmp" : "effect\\white02.bmp");
    EndAll();
  }
  // Five boomerangs three steps apart, each 37.5 back along its heading.
  EXPECT_EQ(LaunchSteps(520, 20, 116, 20), (std::vector<int>{0, 3, 6, 9, 12}));
  const EffectRing& b = Run(520)->m_lastPrim->m_rings[0];
  const float back = std::hypot(b.vectors[0].x - 10, b.vectors[0].z - 20);
  EXPECT_NEAR(back, 37.5f, 0.01f);
}

// --- Beam volleys and single primitives.

TEST_F(ThrownHandlers, VolleysLaunchOnTheirSteps) {
  EXPECT_EQ(LaunchSteps(388, 12, 69, 12), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(LaunchSteps(393, 12, 69, 12), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(LaunchSteps(329, 12, 69, 12), (std::vector<int>{0, 1}));
}

TEST_F(ThrownHandlers, AVolleyAtItsOwnPositionStillLaunches) {
  const CEffectPrim* p = RunAt(388, 10, 0, 20)->m_lastPrim;
  for (const EffectRing& r : p->m_rings) {
    EXPECT_EQ(r.startAngle, 180);
    EXPECT_GE(r.radius, 0.0f);
    EXPECT_LE(r.radius, 59.4f + 0.001f);
    EXPECT_LE(r.frame, -45);
  }
  EndAll();
  // A target that is no number gives no usable length but no fault either.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(RunAt(393, nan, 0, nan)->m_lastPrim, nullptr);
}

// The random values of a launch are drawn in a fixed order: the same seed
// gives the same look whichever way the compiler orders its arguments.
TEST_F(ThrownHandlers, RandomValuesAreDrawnInTheirOrder) {
  constexpr uint32_t kSeed = 4711;
  const auto draw = [](int n) { return plat::Rand() % n; };

  // A volley aimed along +x (heading 0): per beam its delay, the x then the
  // z of its start spread, the pull-back, the lift and the length.
  CTolvEffect* volley = Launch(388);
  const float target[3] = {110, 0, 20};
  volley->SendMsg(nullptr, CTolvEffect::kMsgTarget, reinterpret_cast<intptr_t>(target), 0, 0, 0);
  plat::SRand(kSeed);
  Step(volley);
  plat::SRand(kSeed);
  for (const EffectRing& r : volley->m_lastPrim->m_rings) {
    const int delay = draw(20), sx = draw(100), sz = draw(100), pull = draw(100), lift = draw(100), length = draw(100);
    EXPECT_EQ(r.frame, -45 - delay);
    EXPECT_EQ(r.startAngle, 0);
    EXPECT_NEAR(r.vectors[0].x, 10 + 0.08f * static_cast<float>(sx) - 4 - 0.15f * static_cast<float>(pull), 1e-4f);
    EXPECT_NEAR(r.vectors[0].z, 20 + 0.08f * static_cast<float>(sz) - 4, 1e-4f);
    EXPECT_NEAR(r.heights[0], 8 + 0.04f * static_cast<float>(lift), 1e-4f);
    EXPECT_NEAR(r.radius, 0.6f * static_cast<float>(length) + 100, 1e-3f);
  }
  EndAll();

  // A cherry petal: its speed and size, its four sway angles, then the x
  // and the z of its place around the owner (10, 0, 20), then its action.
  CTolvEffect* petals = Launch(163);
  plat::SRand(kSeed);
  Step(petals);
  const CEffectPrim* petal = petals->m_lastPrim;
  ASSERT_EQ(petal->m_primId, 40);
  plat::SRand(kSeed);
  draw(2);
  draw(6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(petal->m_rings[0].heights[i], static_cast<float>(draw(360))) << i;
  EXPECT_EQ(petal->m_rings[0].vectors[2].x, static_cast<float>(10 + draw(300) - 150));
  EXPECT_EQ(petal->m_rings[0].vectors[2].z, static_cast<float>(20 + draw(300) - 150));
}

TEST_F(ThrownHandlers, StormLayersFlashesAndTheRainbow) {
  struct Case {
    int id;
    float firstRadius;
    int layers, fade;
  };
  for (const Case& c : {Case{796, 14, 14, 1}, Case{465, 40, 10, 10}, Case{464, 40, 10, 0}}) {
    SCOPED_TRACE(c.id);
    const CEffectPrim* storm = Prims(Run(c.id)).front();
    ASSERT_EQ(storm->m_primId, 103);
    EXPECT_EQ(storm->m_rings[0].height, c.firstRadius);
    EXPECT_EQ(storm->m_rings[0].grown[0], c.layers);
    EXPECT_EQ(storm->m_rings[0].grown[5], c.fade);
    EndAll();
  }
  for (const auto& [id, records, red] : {std::tuple{254, 4, 0}, {203, 1, 0}, {455, 2, 1}}) {
    const CEffectPrim* p = Run(id)->m_lastPrim;
    EXPECT_EQ(p->m_textures.size(), 5u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p->m_rings[i].active, i < records ? 1 : 0);
      if (i < records) {
        EXPECT_EQ(p->m_rings[i].grown[4], red);
      }
    }
    EndAll();
  }
  m_view.m_curLongitude = 30.7f;
  const EffectRing& arc = Run(410)->m_lastPrim->m_rings[0];
  EXPECT_EQ(arc.aux, 330);
  EXPECT_EQ(arc.tilt, 330);
}

TEST_F(ThrownHandlers, PlayerSparksRiseFromThePlayerNotTheOwner) {
  // The player stands at the origin, the owner at (10, 0, 20).
  CTolvEffect* e = Run(297);
  const CEffectPrim* sparks = e->m_lastPrim;
  ASSERT_EQ(sparks->m_primId, 52);
  EXPECT_EQ(sparks->m_textures.size(), 3u);
  for (const EffectRing& r : sparks->m_rings) {
    EXPECT_EQ(r.vectors[0].x, -15.0f);
    EXPECT_EQ(r.vectors[3].z, 0.0f);
    EXPECT_LE(r.frame, -300);
    EXPECT_GE(r.frame, -349);
  }
  // The effect keeps to the player as it moves.
  m_player->m_pos = C3dVector(40, 0, 50);
  Step(e);
  EXPECT_EQ(e->m_pos.x, 40.0f);
  EXPECT_EQ(e->m_primList.size(), 1u);
}

// --- Handlers without primitives.

TEST_F(ThrownHandlers, TheFireworkComesBackEvery2002Steps) {
  CTolvEffect* e = Launch(301);
  e->m_lifetime = 5000;
  std::vector<int> heard;
  for (int step = 0; step < 4400; ++step) {
    g_waves.clear();
    Step(e);
    if (!g_waves.empty()) heard.push_back(step);
  }
  EXPECT_EQ(heard, (std::vector<int>{300, 2302, 4304}));
}

TEST_F(ThrownHandlers, AfterimagesFollowTheirRhythm) {
  for (const auto& [id, period] : {std::pair{617, 20}, {752, 10}}) {
    SCOPED_TRACE(id);
    CPc* pc = AddActor<CPc>(70, 30, 30);
    CTolvEffect* e = pc->LaunchEffect(id);
    ASSERT_NE(e, nullptr);
    e->m_lifetime = 45;
    std::vector<int> steps;
    for (int step = 0; step < 45; ++step) {
      const size_t before = m_world.m_gameObjects.size();
      Step(e);
      if (m_world.m_gameObjects.size() > before) {
        steps.push_back(step);
        EXPECT_NE(dynamic_cast<CBlurPC*>(m_world.m_gameObjects.back()), nullptr);
      }
    }
    std::vector<int> want;
    for (int s = 0; s < 45; s += period) want.push_back(s);
    EXPECT_EQ(steps, want);
    // The owner is tinted; its alpha is left alone.
    EXPECT_EQ(pc->m_argb & 0xFFFFFFu, id == 617 ? 0x9B9BFFu : 0xE1E1FFu);
    pc->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
    m_world.RemoveActor(70);
    m_world.Process();
  }
  // An owner that is no character gets the tint and no copies.
  const size_t before = m_world.m_gameObjects.size();
  CTolvEffect* e = Run(617);
  EXPECT_EQ(e->m_primList.size(), 0u);
  EXPECT_EQ(m_world.m_gameObjects.size(), before + 1);  // the effect alone
  EXPECT_EQ(m_owner->m_argb & 0xFFFFFFu, 0x9B9BFFu);
}

// Effect 1004 leaves a fading copy of its character behind it every step,
// for as long as the server's lifetime says. World passes on the manual
// clock, drawn on the recording device: a trail holds the copies of its last
// six steps, and copies that stop fading do not pile up in the world.
TEST_F(ThrownHandlers, TheTrailOfEffect1004KeepsAtMostEightCopies) {
  CPc* pc = AddActor<CPc>(74, 10, 10);
  CTolvEffect* e = pc->LaunchEffect(1004);
  ASSERT_NE(e, nullptr);
  e->SendMsg(nullptr, CTolvEffect::kMsgLifetime, 100000, 0, 0, 0);
  const auto copies = [this] {
    std::vector<CHalluPC2*> found;
    for (CGameObject* o : m_world.m_gameObjects)
      if (auto* copy = dynamic_cast<CHalluPC2*>(o)) found.push_back(copy);
    return found;
  };
  const auto pass = [this] {
    m_clock->Advance(24);
    m_world.Process();
    m_world.RenderObjects(m_view.m_viewMatrix);
    Flush();
  };
  size_t most = 0;
  for (int step = 0; step < 60; ++step) {
    pass();
    most = std::max(most, copies().size());
  }
  EXPECT_EQ(most, 6u);
  ASSERT_FALSE(copies().empty());
  EXPECT_EQ(copies().back()->m_pos.z, 15.0f);  // one step behind the character facing 0 degrees
  EXPECT_EQ(CPcCopy::LiveCount(CPcCopy::kHallu2, 74), 6);

  // Copies told to hold their strength (mask message 1 with a fade step of
  // 0) never fade: the trail stops at eight and the world's list stays put.
  for (int step = 0; step < 200; ++step) {
    pass();
    for (CHalluPC2* copy : copies()) copy->SendMsg(nullptr, 1, 0xFF, 0, 0, 0);
  }
  EXPECT_EQ(copies().size(), 8u);
  const size_t listed = m_world.m_gameObjects.size();
  for (int step = 0; step < 50; ++step) pass();
  EXPECT_EQ(m_world.m_gameObjects.size(), listed);
  EXPECT_TRUE(Listed(e));
  pc->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
  m_world.RemoveActor(74);
  m_world.Process();
}

// --- The footprint trail.

TEST_F(ThrownHandlers, FootprintsAlternateAtTheStrideOfTheirKind) {
  CPc* pc = AddActor<CPc>(71, 0, 0);
  // The trail's first step takes the position (x 1); a stride is 12 steps.
  Walk(pc, 1, 1, 0, 49);
  EXPECT_EQ(LaunchedIds(), (std::vector<int>{326, 327, 326, 327}));
  for (const auto& l : LaunchedAtPlaces()) EXPECT_EQ(l.angle, 135.0f);
  ASSERT_EQ(LaunchedAtPlaces().size(), 4u);
  EXPECT_EQ(LaunchedAtPlaces()[0].pos.x, 13.0f);
  EXPECT_EQ(LaunchedAtPlaces()[1].pos.x, 25.0f);

  ForgetLaunched();
  pc->m_effectTick = 8;
  Walk(pc, 2, -1, 0, 28);
  EXPECT_EQ(LaunchedIds(), (std::vector<int>{447, 448, 447, 448}));
  for (const auto& l : LaunchedAtPlaces()) EXPECT_EQ(l.angle, 315.0f);
}

TEST_F(ThrownHandlers, FootprintsTurnWithTheWalk) {
  struct Case {
    float dx, dz;
    float angle;
  };
  // Along z the table's cosine of 90 degrees, a hair above 0, turns the
  // heading by one degree.
  const Case cases[] = {{1, 0, 135}, {-1, 0, 315}, {0, 1, 226}, {0, -1, 44}};
  int gid = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dz));
    ForgetLaunched();
    CPc* pc = AddActor<CPc>(++gid, 0, 0);
    Walk(pc, 1, c.dx, c.dz, 13);
    ASSERT_EQ(LaunchedAtPlaces().size(), 1u);
    EXPECT_EQ(LaunchedAtPlaces()[0].angle, c.angle);
  }
}

TEST_F(ThrownHandlers, NoFootprintWithoutAStrideOrAStep) {
  CPc* pc = AddActor<CPc>(72, 5, 5);
  // Standing still.
  Walk(pc, 1, 0, 0, 60);
  // Without a due logic step the counter does not move.
  g_dueStepCount = 0;
  Walk(pc, 1, 1, 0, 60);
  g_dueStepCount = 1;
  // Kind 2 while the keeping effect's step count is 7 or less.
  pc->m_effectTick = 7;
  Walk(pc, 2, 1, 0, 30);
  // Positions that are no number.
  pc->m_pos = C3dVector(std::numeric_limits<float>::quiet_NaN(), 0, 0);
  Walk(pc, 1, 1, 0, 30);
  EXPECT_TRUE(LaunchedAtPlaces().empty());
}

TEST_F(ThrownHandlers, FootprintEffectsOutliveTheCharacter) {
  CPc* pc = AddActor<CPc>(73, 0, 0);
  Walk(pc, 1, 1, 0, 13);
  ASSERT_EQ(LaunchedAtPlaces().size(), 1u);
  // The footprint effect started at the place, turned as the walk.
  CTolvEffect* footprint = nullptr;
  for (CGameObject* o : m_world.m_gameObjects)
    if (auto* e = dynamic_cast<CTolvEffect*>(o)) footprint = e;
  ASSERT_NE(footprint, nullptr);
  EXPECT_EQ(footprint->m_effectId, 326);
  m_world.Process();
  ASSERT_NE(footprint->m_lastPrim, nullptr);
  EXPECT_EQ(footprint->m_lastPrim->m_rings[0].startAngle, 135);
  // The character goes between strides; the footprint stays its own.
  ASSERT_TRUE(m_world.RemoveActor(73));
  for (int i = 0; i < 5; ++i) m_world.Process();
  EXPECT_TRUE(Listed(footprint));
}

TEST_F(ThrownHandlers, TheKeepingEffectSetsTheKindTwoBitWithItsStepCount) {
  CPc* pc = AddActor<CPc>(74, 0, 0);
  CTolvEffect* e = pc->LaunchEffect(442);
  ASSERT_NE(e, nullptr);
  e->m_lifetime = 50;
  for (int i = 0; i < 9; ++i) {
    // The drawing clears the visual-effect bits every step.
    pc->m_fxBits = 0;
    Step(e);
  }
  EXPECT_NE(pc->m_fxBits & kFxFootprints, 0u);
  EXPECT_EQ(pc->m_effectTick, 8);
  // While the bit stays set the count is left as it is.
  Step(e);
  EXPECT_EQ(pc->m_effectTick, 8);
}

}  // namespace
}  // namespace efftest
