// Effects that flip through prepared pictures or play prepared animations:
// the animated emitter's two sequences, the paw's twenty pictures and the
// tool values that restart them, the grass field's size from the launch
// parameter, the fallen angel's drift and placement, and the two bobbing
// pictures.

#include <cmath>
#include <memory>
#include <string>

#include "3dlib/texture.h"
#include "effect/animated_emitter_effect.h"
#include "effect/effect_registry.h"
#include "effect/ez2str_particle.h"
#include "effect/picture_effects.h"
#include "effect_fixture.h"
#include "platform/rand.h"
#include "session/session_options.h"
#include "world/actor_msgs.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kSequenceOwner = 780;

using efftest::TextureName;

class PictureSequences : public EffectFixture {
 protected:
  template <class T>
  T* Launch(int id, int param = -1, int owner = kSequenceOwner) {
    return dynamic_cast<T*>(Mgr().LaunchEffect(owner, id, 0, 0, 0, 0, param, false));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
};

TEST_F(PictureSequences, EachIdMakesItsKindAndASecondRegistrationStopsAtTheFirstDuplicate) {
  EffectRegistry registry;
  ASSERT_TRUE(RegisterAll(registry));
  const struct {
    int id;
    bool (*is)(CEffect*);
  } cases[] = {
      {1073, [](CEffect* e) { return dynamic_cast<CAnimatedEmitterEffect*>(e) != nullptr; }},
      {1039, [](CEffect* e) { return dynamic_cast<CEvilsPawEffect*>(e) != nullptr; }},
      {1125, [](CEffect* e) { return dynamic_cast<CNyanggrassEffect*>(e) != nullptr; }},
      {1140, [](CEffect* e) { return dynamic_cast<CFallenAngelEffect*>(e) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(registry.count(c.id), 1u);
    std::unique_ptr<CEffect> made(registry.at(c.id)->Create());
    EXPECT_TRUE(c.is(made.get()));
  }
  const size_t size = registry.size();
  EXPECT_FALSE(RegisterAll(registry));
  EXPECT_EQ(registry.size(), size);
}

TEST_F(PictureSequences, AnimatedEmitterParticlesFlipThroughTheirSequenceEveryEightTicks) {
  AddActor(kSequenceOwner, 0, 0);
  auto* e = Launch<CAnimatedEmitterEffect>(CAnimatedEmitterEffect::kEffectId);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->GetParticles().size(), 4u);
  for (const CParticle* p : e->GetParticles()) {
    const float seq = p->ParamFloat(CAnimatedEmitterEffect::kSequenceSlot);
    EXPECT_TRUE(seq == 0.0f || seq == 1.0f) << seq;
  }
  // No births: every particle stays as reset, and is still stepped.
  e->m_rateRange[0] = e->m_rateRange[1] = 0;
  // The tool's texture name is never shown.
  RunLua("SetAnimatedEmitterInfo(0, 10, 'smoke9.bmp')");
  EXPECT_EQ(e->m_textureName, "smoke9.bmp");

  // An odd draw picks the plasma flicker, an even one the shock wave.
  CParticle* p = e->GetParticles()[0];
  for (uint32_t seed = 1; seed < 40; ++seed) {
    plat::SRand(seed);
    const int odd = plat::Rand() % 2;
    plat::SRand(seed);
    e->ResetParticle(p);
    if (odd == 1) break;
  }
  ASSERT_EQ(p->ParamFloat(CAnimatedEmitterEffect::kSequenceSlot), 1.0f);
  const char* plasma[] = {"EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp", "EFFECT\\plazma_c.bmp",
                          "EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp"};
  for (int age = 0; age < 48; ++age) {
    Step();
    ASSERT_EQ(TextureName(*p), plasma[(age / 8) % 5]) << age;
  }
  p->SetParamFloat(CAnimatedEmitterEffect::kSequenceSlot, 0.0f);
  p->m_age = 16;
  Step();
  EXPECT_EQ(TextureName(*p), "EFFECT\\shockwave_c.bmp");
}

TEST_F(PictureSequences, ThePawShowsEachOfItsTwentyPicturesForTheHoldAndTheToolRestartsIt) {
  AddActor(kSequenceOwner, 0, 0);
  auto* paw = Launch<CEvilsPawEffect>(CEvilsPawEffect::kEffectId);
  ASSERT_NE(paw, nullptr);
  ASSERT_EQ(paw->m_particles.size(), 1u);
  ASSERT_EQ(paw->m_frameNames.size(), 20u);
  const CParticle& quad = *paw->m_particles[0];
  const struct {
    int tick;
    const char* picture;
  } cases[] = {
      {0, "effect\\1-1.tga"},  {5, "effect\\1-1.tga"},    {6, "effect\\1-2.tga"},    {11, "effect\\1-2.tga"},
      {60, "effect\\2-1.tga"}, {114, "effect\\2-10.tga"}, {119, "effect\\2-10.tga"}, {120, "effect\\1-1.tga"},
  };
  int tick = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tick);
    Steps(c.tick + 1 - tick);
    tick = c.tick + 1;
    EXPECT_EQ(TextureName(quad), c.picture);
  }
  // 40 units above the effect, upside down and tilted with the camera.
  EXPECT_EQ(quad.m_pos.y, -40.0f);
  EXPECT_NEAR(quad.m_local.m[0], -50.0f, 1e-3);
  Draw();
  const std::vector<RecordedDraw> draws = Flush();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].vertices.size(), 4u);
  EXPECT_EQ(draws[0].destBlend, 6u);

  // The tool's size, hold and place, then a restart at the first picture.
  Steps(10);
  RunLua("SetEvilsPawInfo(0, 8, 30.7) SetEvilsPawInfo(0, 11, 2) SetEvilsPawInfo(0, 44, 1, -20, 3)");
  EXPECT_EQ(paw->m_frameIndex, 1);
  RunLua("SetEvilsPawInfo(0, 0)");
  EXPECT_EQ(paw->m_frameIndex, 0);
  EXPECT_EQ(paw->m_holdCount, 2);
  EXPECT_EQ(quad.m_size, 30.0f);
  for (const char* picture : {"effect\\1-1.tga", "effect\\1-1.tga", "effect\\1-1.tga", "effect\\1-2.tga"}) {
    Step();
    EXPECT_EQ(TextureName(quad), picture);
  }
  EXPECT_EQ(quad.m_pos.x, 1.0f);
  EXPECT_EQ(quad.m_pos.y, -20.0f);
  EXPECT_EQ(quad.m_pos.z, 3.0f);
  // It never ends by itself; stopping it does.
  Steps(500);
  EXPECT_EQ(Mgr().FindEffect(kSequenceOwner, CEvilsPawEffect::kEffectId), paw);
  Mgr().StopEffect(kSequenceOwner, CEvilsPawEffect::kEffectId);
  Flush();
  EXPECT_EQ(Mgr().FindEffect(kSequenceOwner, CEvilsPawEffect::kEffectId), nullptr);
}

TEST_F(PictureSequences, TheGrassFieldsSizeComesFromTheLaunchParameter) {
  TestActor* owner = AddActor(kSequenceOwner, 0, 0);
  const struct {
    int param, side;
  } cases[] = {{-1, 0}, {0, 0}, {1, 5}, {2, 5}, {3, 7}, {4, 7}, {5, 9}, {6, 0}, {1 << 30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    auto* grass = Launch<CNyanggrassEffect>(CNyanggrassEffect::kEffectId, c.param);
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->m_gridSize, c.side);
    ASSERT_EQ(grass->m_particles.size(), static_cast<size_t>(c.side * c.side));
    if (c.side == 7) {
      // 5 units apart, centred on the launch point.
      EXPECT_EQ(grass->m_particles.front()->m_pos.x, -15.0f);
      EXPECT_EQ(grass->m_particles.front()->m_pos.z, -15.0f);
      EXPECT_EQ(grass->m_particles.back()->m_pos.x, 15.0f);
      EXPECT_EQ(grass->m_particles.back()->m_pos.z, 15.0f);
      for (const CEZ2STRParticle* p : grass->m_particles) EXPECT_TRUE(p->m_loop);
    }
    Step();
    Mgr().StopEffect(kSequenceOwner, CNyanggrassEffect::kEffectId);
    Flush();
  }
  // It goes with its owner.
  Launch<CNyanggrassEffect>(CNyanggrassEffect::kEffectId, 1);
  m_world.UnlinkActor(owner);
  Step();
  Flush();
  EXPECT_EQ(Mgr().FindEffect(kSequenceOwner, CNyanggrassEffect::kEffectId), nullptr);
}

TEST_F(PictureSequences, TheFallenAngelDriftsTowardWhereItStartedAndEndsAfterOnePlay) {
  WriteStr("RL_fallen_angel/Penne.str", efftest::ShortAnimation(40));
  TestActor* owner = AddActor(kSequenceOwner, 0, 0);
  auto* angel = Launch<CFallenAngelEffect>(CFallenAngelEffect::kEffectId);
  ASSERT_NE(angel, nullptr);
  ASSERT_NE(angel->m_particle, nullptr);
  // Never placed and its owner still: the distance is 0 and it stays.
  Steps(5);
  EXPECT_EQ(angel->m_particle->m_pos.x, 0.0f);
  EXPECT_EQ(angel->m_particle->m_pos.z, 0.0f);
  // Placed at the owner's new cell: shown there, 10 units up at the nearest
  // zoom, and drifting 0.09 a tick back toward the start.
  owner->m_pos = C3dVector(30, 0, 40);
  angel->SetPlacement(30, 0, 40, 0);
  EXPECT_EQ(angel->m_particle->m_pos.y, 10.0f);
  angel->SetPlacement(30, 0, 40, 160);
  EXPECT_EQ(angel->m_particle->m_pos.y, 20.0f);
  Step();
  EXPECT_NEAR(angel->m_particle->m_pos.x, 30.0f - 0.6f * 0.09f, 1e-5);
  EXPECT_NEAR(angel->m_particle->m_pos.z, 40.0f - 0.8f * 0.09f, 1e-5);
  // Started again on the running effect: the animation starts over.
  angel->Init();
  int steps = 0;
  while (Mgr().FindEffect(kSequenceOwner, CFallenAngelEffect::kEffectId) && steps < 500) {
    Step();
    Flush();
    ++steps;
  }
  EXPECT_GT(steps, 40);
  EXPECT_LT(steps, 500);  // played through once, then ended
}

TEST_F(PictureSequences, TheActorsDashShowsItsFallenAngelAtTheCellDashedTo) {
  TestActor* owner = AddActor(kSequenceOwner, 0, 0);  // a player job
  TestActor* other = AddActor(kSequenceOwner + 1, 0, 0);
  auto* angel = Launch<CFallenAngelEffect>(CFallenAngelEffect::kEffectId);
  ASSERT_NE(angel, nullptr);
  ASSERT_NE(angel->m_particle, nullptr);
  // Zoomed out 32 units beyond the nearest: two more units up.
  m_view.m_curDistance = g_viewDistanceMin + 32;
  // Being put on a cell is no dash: the animation stays.
  const C3dVector before = angel->m_particle->m_pos;
  owner->SendMsg(nullptr, kActorMsgPlace, 16, 18, 0, 0);
  EXPECT_EQ(angel->m_particle->m_pos.x, before.x);
  EXPECT_EQ(angel->m_particle->m_pos.z, before.z);
  owner->m_pos = C3dVector(0, 0, 0);
  owner->SendMsg(nullptr, kActorMsgDash, 16, 18, 0, 0);
  EXPECT_EQ(angel->m_particle->m_pos.x, 32.5f);
  EXPECT_EQ(angel->m_particle->m_pos.y, 12.0f);
  EXPECT_EQ(angel->m_particle->m_pos.z, 42.5f);
  EXPECT_EQ(angel->m_pos.x, 32.5f);
  // Another actor's dash leaves it alone.
  other->SendMsg(nullptr, kActorMsgDash, 2, 2, 0, 0);
  EXPECT_EQ(angel->m_particle->m_pos.x, 32.5f);
}

TEST_F(PictureSequences, BobbingPicturesRiseAndBreatheWithTheCosineOfTheirPhase) {
  AddActor(kSequenceOwner, 0, 0);
  const struct {
    std::unique_ptr<CBobbingPicture> effect;
    const char* texture;
    float rise, breathe, width, height;
    int alpha;
  } cases[] = {
      {std::make_unique<CFortuneKiss>(), "effect\\kiss.bmp", 0.05f, 0.02f, 10, 20, 255},
      {std::make_unique<CRichManKim>(), "effect\\pocket.bmp", 0.08f, 0.003f, 2, 5, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texture);
    CBobbingPicture& e = *c.effect;
    e.SetOwner(kSequenceOwner);
    e.Init();
    ASSERT_NE(e.m_particle, nullptr);
    const CParticle& p = *e.m_particle;
    EXPECT_EQ(TextureName(p), c.texture);
    EXPECT_EQ(p.m_alpha, c.alpha);
    const float height = p.ParamFloat(3);
    EXPECT_GE(height, -9.0f);
    EXPECT_LE(height, -5.0f);
    e.m_phase = 360;  // the next step wraps to 0: cosine 1
    e.Update();
    EXPECT_EQ(e.m_phase, 0);
    EXPECT_FLOAT_EQ(p.ParamFloat(3), height - c.rise);
    EXPECT_FLOAT_EQ(p.m_local.m[0], c.width + c.breathe);
    EXPECT_NEAR(p.m_local.m[4], -c.height, 1e-4);  // upside down
    EXPECT_FLOAT_EQ(p.m_local.m[10], height - c.rise);
    e.ReleaseParticles();
  }
}

}  // namespace
