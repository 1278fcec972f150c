// The whirlwind's ring and cloud fades, the thrown items' flight, trail and
// landing (also with the target at the thrower's feet), the two roads of a
// thrown item (pooled when registered, the object effect otherwise), the
// storm gust's flakes and the volcano's ribbons, and the ownerless kinds that
// only the manager's Clear and ReleaseOwner remove.

#include <cmath>
#include <memory>

#include "3dlib/texture.h"
#include "effect/client_effect_router.h"
#include "effect/effect_memory_mgr.h"
#include "effect/smoke_effect.h"
#include "effect/storm_gust_effect.h"
#include "effect/storm_kick_effect.h"
#include "effect/throw_item_effect.h"
#include "effect/tolv_effect.h"
#include "effect_fixture.h"
#include "platform/rand.h"
#include "world/skill_effects.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kStormOwner = 740, kStormTarget = 741;

using efftest::Colour;
using efftest::TextureName;

class StormThrow : public EffectFixture {
 protected:
  std::string LuaBase() const override {
    // Skill 1 throws the empty bottle at its target.
    return EffectFixture::LuaBase() +
           "function HaveSkillEffectInfo(id) return id == 1 end\n"
           "function GetEffectNum(id) return 1 end\n"
           "function GetEffectID(id, i) return 298 end\n";
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  template <class T>
  T* Launch(int id, int owner = kStormOwner, int target = 0) {
    return dynamic_cast<T*>(Mgr().LaunchEffect(owner, id, 0, 0, 0, target, -1, false));
  }
  // An effect of a kind no id launches, made and filed as a launch would.
  template <class T>
  T* LaunchUnregistered(int id, int owner) {
    auto made = std::make_unique<T>();
    T* e = made.get();
    e->SetOwner(owner);
    e->m_effectId = id;
    e->Init();
    e->InitSoundCues();
    Mgr().AddEffect(owner, std::move(made));
    return e;
  }
  size_t IdleQuads() const { return CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad); }
};

TEST_F(StormThrow, TheWhirlwindsRingsAndCloudsFadeInHoldAndFadeOutWithinItsHundredSteps) {
  plat::SRand(3);
  AddActor(kStormOwner, 0, 0);
  auto* e = Launch<CStormKickEffect>(435);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_ringParticles.size(), 10u);
  ASSERT_EQ(e->m_cloudParticles.size(), 2u * 4 * 21);
  // The funnel: the widest ring highest.
  const float radii[] = {40, 36, 32.4f, 29.2f, 26.4f, 24, 22, 20.4f, 19.2f, 18.4f};
  for (int i = 0; i < 10; ++i) {
    const D3DTLVERTEX& c = e->m_ringParticles[static_cast<size_t>(i)]->m_corners[0];
    EXPECT_NEAR(std::hypot(c.sx, c.sz), radii[i], 1e-3) << i;
    EXPECT_EQ(c.sy, static_cast<float>(5 * i - 51)) << i;
  }
  const CParticle& ring = *e->m_ringParticles[0];
  const CParticle& cloud = *e->m_cloudParticles[5];
  // (steps run, ring alpha, cloud alpha)
  const int expected[][3] = {{12, 12, 12}, {41, 41, 12}, {51, 41, 12}, {52, 41, 11},
                             {61, 41, 2},  {62, 40, 1},  {100, 2, 0}};
  int run = 0;
  for (const auto& row : expected) {
    Steps(row[0] - run);
    run = row[0];
    EXPECT_EQ(ring.m_alpha, row[1]) << run;
    EXPECT_EQ(cloud.m_alpha, row[2]) << run;
  }
  EXPECT_LT(ring.m_angle, 0.0f);  // the rings spin the other way
  // Its whoosh at step 5; drawn: the ten rings and every cloud segment but the first of a strand.
  ASSERT_EQ(efftest::g_waves.size(), 1u);
  EXPECT_EQ(efftest::g_waves[0].name, "effect\\T_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav");
  Draw();
  const std::vector<RecordedDraw> draws = Flush();
  size_t quads = 0;
  for (const RecordedDraw& d : draws) quads += d.vertices.size() / 4;
  EXPECT_EQ(quads, 10u + 8 * 20);
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 435), e);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 435), nullptr);
  Flush();

  // The green variant's rings never fade, over 1000 steps.
  auto* green = LaunchUnregistered<CStormKickEffect>(465, kStormOwner);
  EXPECT_EQ(green->m_lastFrame, 1000);
  Steps(999);
  EXPECT_EQ(green->m_ringParticles[3]->m_alpha, 41);
  EXPECT_EQ(Colour(*green->m_ringParticles[3]), (std::vector<int>{155, 255, 155}));
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 465), green);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 465), nullptr);
  Flush();
}

TEST_F(StormThrow, AThrownBottleFliesAheadOfItsTrailAlongTheArcLandsAndFades) {
  AddActor(kStormOwner, 0, 0);
  AddActor(kStormTarget, 50, 0);
  auto* e = Launch<CThrowItemEffect>(298, kStormOwner, kStormTarget);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_particles.size(), 4u);
  EXPECT_EQ(e->m_lastFrame, 300);
  EXPECT_EQ(e->m_flightFrames, 26);  // speed distance / 25 = 2
  EXPECT_EQ(Colour(*e->m_particles[0]), (std::vector<int>{135, 255, 135}));
  EXPECT_EQ(e->m_particles[0]->m_destBlend, 6);
  Steps(13);  // half-way: the top of the arc
  ASSERT_EQ(efftest::g_waves.size(), 1u);
  EXPECT_EQ(efftest::g_waves[0].name, "_heal_effect.wav");
  const int alphas[] = {255, 105, 80, 55};
  for (size_t j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    const CParticle& p = *e->m_particles[j];
    EXPECT_EQ(p.m_alpha, alphas[j]);
    // Each copy one step of 2 units ahead of the one before.
    EXPECT_NEAR(p.m_offset.x, 2.0f * static_cast<float>(13 + j), 1e-3);
    EXPECT_NEAR(p.m_local.m[10], -8.0f - 30.0f * std::sin(180.0f * 12 / 26 * 3.1415926f / 180), 0.5f);
  }
  Steps(28 - 13);
  EXPECT_EQ(e->m_particles[0]->m_alpha, 255);
  Step();  // landed: t above 1.05 from frame 28 on
  EXPECT_EQ(e->m_particles[0]->m_alpha, 255 - 20);
  Steps(20);
  EXPECT_EQ(e->m_particles[0]->m_alpha, 0);
  Draw();
  EXPECT_GT(DrawnVertices(), 0u);  // the landed copies stay queued, drawn invisible
  Steps(300 - 49);
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 298), e);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 298), nullptr);
  Flush();
}

TEST_F(StormThrow, ThrownItemVariantsByIdCountAndOwner) {
  TestActor* owner = AddActor(kStormOwner, 0, 0);
  // Eight knives without a target: 8 units at 1.5 a step in eight directions,
  // the owner turning 45 degrees every step.
  owner->m_angle = 0;
  auto* knives = Launch<CThrowItemEffect>(981);
  ASSERT_NE(knives, nullptr);
  ASSERT_EQ(knives->m_particles.size(), 8u * 4);
  EXPECT_EQ(knives->m_flightFrames, 6);
  for (int g = 0; g < 8; ++g)
    EXPECT_EQ(knives->m_particles[static_cast<size_t>(4 * g)]->ParamInt(1), (180 + 45 * g) % 360) << g;
  Steps(3);
  EXPECT_EQ(owner->m_angle, 135.0f);
  Mgr().StopEffect(kStormOwner, 981);

  // The fire bottle waits 5 steps, the acid bottle 10; nothing shows before.
  AddActor(kStormTarget, 40, 0);
  for (const auto& [id, delay] : {std::pair{539, 5}, std::pair{980, 10}}) {
    SCOPED_TRACE(id);
    auto* e = Launch<CThrowItemEffect>(id, kStormOwner, kStormTarget);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_startDelay, delay);
    Steps(delay);
    Draw();
    EXPECT_EQ(DrawnVertices(), 0u);
    EXPECT_EQ(e->m_particles[0]->m_offset.x, 0.0f);
    Step();
    EXPECT_GT(e->m_particles[0]->m_offset.x, 0.0f);
    Draw();
    EXPECT_EQ(DrawnVertices(), 4u * 4);
    Mgr().StopEffect(kStormOwner, id);
  }

  // The potions' tint variant is the count (-1 read as 1); variant 6 keeps
  // the additive blend.
  const struct {
    int count;
    std::vector<int> colour;
    int blend;
  } tints[] = {{-1, {255, 135, 135}, 6},
               {3, {255, 255, 135}, 6},
               {5, {135, 135, 255}, 6},
               {6, {255, 255, 255}, 2},
               {9, {255, 255, 255}, 6}};
  for (const auto& t : tints) {
    SCOPED_TRACE(t.count);
    CThrowItemEffect e;
    e.m_effectId = 541;
    e.m_count = t.count;
    e.Init();
    ASSERT_EQ(e.m_particles.size(), 4u);
    EXPECT_EQ(Colour(*e.m_particles[0]), t.colour);
    EXPECT_EQ(e.m_particles[0]->m_destBlend, t.blend);
    e.ReleaseParticles();
  }

  // Orbs: one particle per orb the owner holds, pictured by its element; an
  // owner without orbs throws nothing and the effect ends at step 60.
  owner->m_orbKind = 3;
  owner->m_orbCount = 3;
  auto* orbs = Launch<CThrowItemEffect>(989);
  ASSERT_NE(orbs, nullptr);
  ASSERT_EQ(orbs->m_particles.size(), 3u);
  EXPECT_EQ(TextureName(*orbs->m_particles[2]), "effect\\FireOrb.bmp");
  EXPECT_EQ(orbs->m_lastFrame, 200);
  Mgr().StopEffect(kStormOwner, 989);
  owner->m_orbCount = 0;
  auto* none = Launch<CThrowItemEffect>(989);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->m_particles.empty());
  Steps(60);
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 989), none);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 989), nullptr);
  Flush();
}

TEST_F(StormThrow, AnItemThrownAtTheThrowersOwnFeetFadesWhereItIs) {
  AddActor(kStormOwner, 0, 0);
  AddActor(kStormTarget, 0, 0);
  for (int id : {298, 308, 613}) {
    SCOPED_TRACE(id);
    auto* e = Launch<CThrowItemEffect>(id, kStormOwner, kStormTarget);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_flightFrames, 0);
    Step();
    for (const CParticle* p : e->m_particles) {
      EXPECT_TRUE(std::isfinite(p->m_offset.x) && std::isfinite(p->m_offset.y) && std::isfinite(p->m_offset.z));
      for (float m : p->m_local.m) ASSERT_TRUE(std::isfinite(m));
    }
    EXPECT_EQ(e->m_particles[0]->m_offset.x, 0.0f);
    EXPECT_EQ(e->m_particles[0]->m_alpha, 255 - 20);
    Mgr().StopEffect(kStormOwner, id);
    Flush();
  }
}

// Answers "not registered" for every id while closed, as a client without
// the pooled kinds would; everything else is the client's router.
class ClosedRouter : public CClientEffectRouter {
 public:
  bool IsRegistered(int effectId) override { return open && CClientEffectRouter::IsRegistered(effectId); }
  bool open = true;
};

TEST_F(StormThrow, AThrownItemIsPooledWhereRegisteredAndAnObjectEffectOtherwise) {
  TestActor* caster = AddActor(kStormOwner, 0, 0);
  TestActor* target = AddActor(kStormTarget, 30, 0);
  ClosedRouter router;
  IEffectRouter* installed = GetEffectRouter();
  SetEffectRouter(&router);
  ASSERT_TRUE(LaunchSkillUseEffects(1, caster, target));
  auto* pooled = dynamic_cast<CThrowItemEffect*>(Mgr().FindEffect(kStormOwner, 298));
  ASSERT_NE(pooled, nullptr);
  EXPECT_EQ(pooled->m_targetId, kStormTarget);
  EXPECT_TRUE(caster->m_effects.empty());

  router.open = false;
  ASSERT_TRUE(LaunchSkillUseEffects(1, caster, target));
  ASSERT_EQ(caster->m_effects.size(), 1u);
  EXPECT_EQ(router.GetEffectId(caster->m_effects.front()), 298);
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 298), pooled);  // still the one pooled bottle
  SetEffectRouter(installed);
}

TEST_F(StormThrow, StormGustFlakesFlyThreeStepsAndHangWhileTheOwnerLivesNothingWhenLighter) {
  plat::SRand(11);
  TestActor* owner = AddActor(kStormOwner, 0, 0);
  auto* gust = LaunchUnregistered<CStormGustEffect>(89, kStormOwner);
  ASSERT_EQ(gust->m_particles.size(), 2u);
  Steps(3);
  const C3dVector flown = gust->m_particles[0]->m_offset;
  Steps(50);
  const C3dVector hung = gust->m_particles[0]->m_offset;
  EXPECT_EQ(hung.x, flown.x);
  EXPECT_EQ(hung.z, flown.z);
  EXPECT_EQ(gust->m_particles[0]->m_alpha, 250);
  m_world.UnlinkActor(owner);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 89), nullptr);
  Flush();

  // With the lighter-effects switch on: nothing drawn, alive with its owner.
  m_world.AddActor(owner);
  SessionOptions().SetMinEffectWord(1);
  ASSERT_TRUE(CTolvEffect::LighterEffects());
  auto* light = LaunchUnregistered<CStormGustEffect>(89, kStormOwner);
  EXPECT_TRUE(light->m_particles.empty());
  Steps(500);
  Draw();
  EXPECT_EQ(DrawnVertices(), 0u);
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 89), light);
  m_world.UnlinkActor(owner);
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 89), nullptr);
}

TEST_F(StormThrow, VolcanoRibbonsFadeByTheirIdAndAnUnlistedIdEndsAtOnce) {
  AddActor(kStormOwner, 0, 0);
  const struct {
    int id;
    int top;    // alpha after 11 steps
    int steps;  // steps until every segment is clear
    const char* texture;
  } cases[] = {
      {223, 221, 11 + 28, "effect\\ring_white.tga"},
      {261, 221, 11 + 111, "effect\\ring_yellow.tga"},
      {773, 111, 11 + 56, "effect\\ring_purple.tga"},
      {938, 221, 11 + 45, "effect\\ring_brown.tga"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto* e = LaunchUnregistered<CVolcanoEffect>(c.id, kStormOwner);
    ASSERT_EQ(e->m_particles.size(), 4u * 22);
    EXPECT_EQ(TextureName(*e->m_particles[0]), c.texture);
    Steps(11);
    EXPECT_EQ(e->m_particles[0]->m_alpha, c.top);
    Steps(c.steps - 11);
    EXPECT_EQ(e->m_particles[0]->m_alpha, 0);
    EXPECT_EQ(Mgr().FindEffect(kStormOwner, c.id), e);
    Step();
    EXPECT_EQ(Mgr().FindEffect(kStormOwner, c.id), nullptr);
    Flush();
  }
  // Id 261 turns 3 degrees a step and leans out to 30 degrees; the others 5 and 40.
  auto* slow = LaunchUnregistered<CVolcanoEffect>(261, kStormOwner);
  auto* fast = LaunchUnregistered<CVolcanoEffect>(225, kStormOwner);
  Steps(60);
  EXPECT_EQ(slow->m_particles[22]->m_angle, 90.0f + 3 * 60);
  EXPECT_EQ(fast->m_particles[22]->m_angle, 90.0f + 5 * 60);
  EXPECT_EQ(slow->m_particles[5]->ParamInt(1), 30);
  EXPECT_EQ(fast->m_particles[5]->ParamInt(1), 40);
  Mgr().Clear();

  auto* unlisted = LaunchUnregistered<CVolcanoEffect>(224, kStormOwner);
  EXPECT_TRUE(unlisted->m_particles.empty());
  Step();
  EXPECT_EQ(Mgr().FindEffect(kStormOwner, 224), nullptr);
  Flush();
}

TEST_F(StormThrow, OwnerlessKindsThatNeverEndAreRemovedByClearAndByReleaseOwner) {
  const size_t idleBefore = IdleQuads();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    LaunchUnregistered<CStormGustEffect>(89, 0);
    LaunchUnregistered<CVolcanoEffect>(223, 0);
    LaunchUnregistered<CStormGustEffect>(89, kStormOwner);  // an owner that never shows up
    ASSERT_NE(Mgr().LaunchEffect(0, 44, 0, 0, 0, 0, -1, false), nullptr);
    Steps(400);  // the volcano has faded by now; the gusts and the smoke have not
    EXPECT_NE(Mgr().FindEffect(0, 89), nullptr);
    EXPECT_EQ(Mgr().FindEffect(0, 223), nullptr);
    EXPECT_NE(Mgr().FindEffect(0, 44), nullptr);
    Flush();
    if (round == 0) {
      Mgr().Clear();
    } else {
      Mgr().ReleaseOwner(0);
      Mgr().ReleaseOwner(kStormOwner);
      Flush();
    }
    EXPECT_EQ(Mgr().FindEffect(0, 89), nullptr);
    EXPECT_EQ(Mgr().FindEffect(0, 44), nullptr);
    EXPECT_EQ(Mgr().FindEffect(kStormOwner, 89), nullptr);
  }
  // Every quad went back to its pool (and the sanitizer sees no leak).
  EXPECT_GE(IdleQuads(), idleBefore + 2u * 3);
}

}  // namespace
