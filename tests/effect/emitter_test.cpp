// The emitter: a fixed set of particles born, moved, faded and born again;
// births carried between steps; far emitters stop and sleep.

#include "effect/client_effect_router.h"
#include "effect/emitter_effect.h"
#include "effect_fixture.h"
#include "platform/rand.h"

namespace {

using efftest::EffectFixture;

class Emitter : public EffectFixture {
 protected:
  CEmitterEffect* Launch() {
    auto* e = static_cast<CEmitterEffect*>(Mgr().LaunchEffect(0, 974, 0, 0, 0, 0, -1, false));
    EXPECT_NE(e, nullptr);
    return e;
  }
  static int Alive(const CEmitterEffect& e) { return e.GetActiveSet().GetActiveCount(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
};

TEST_F(Emitter, KeepsAtMostItsFortyParticlesAlive) {
  CEmitterEffect* e = Launch();
  EXPECT_EQ(e->GetParticles().size(), 40u);
  EXPECT_EQ(Alive(*e), 0);  // all born dead
  e->m_rateRange[0] = e->m_rateRange[1] = 100;
  e->m_lifeRange[0] = e->m_lifeRange[1] = 100;
  Steps(10);
  EXPECT_EQ(Alive(*e), 16);  // 1.67 births a step
  Steps(100);
  EXPECT_EQ(Alive(*e), 40);  // the surplus births are dropped
  EXPECT_EQ(e->GetParticles().size(), 40u);
  // Every particle draws, alive or not, with the emitter's blend.
  Draw();
  const auto drawn = Flush();
  size_t vertices = 0;
  for (const auto& d : drawn) vertices += d.vertices.size();
  EXPECT_EQ(vertices, 160u);
}

TEST_F(Emitter, FractionalBirthsAreCarriedBetweenSteps) {
  CEmitterEffect* e = Launch();
  e->m_rateRange[0] = e->m_rateRange[1] = 20;  // a third of a birth per step
  e->m_lifeRange[0] = e->m_lifeRange[1] = 100;
  Steps(2);
  EXPECT_EQ(Alive(*e), 0);
  Steps(58);
  EXPECT_GE(Alive(*e), 19);
  EXPECT_LE(Alive(*e), 20);
}

TEST_F(Emitter, ParticlesFadeInByFourAndOutByFive) {
  CEmitterEffect* e = Launch();
  e->m_rateRange[0] = e->m_rateRange[1] = 60;  // one birth a step
  e->m_lifeRange[0] = e->m_lifeRange[1] = 2;   // 120 steps
  Step();
  CParticle* first = nullptr;
  for (CParticle* p : e->GetParticles())
    if (e->GetActiveSet().IsActive(p)) first = p;
  ASSERT_NE(first, nullptr);
  std::vector<int> alpha{first->m_alpha};
  for (int i = 0; i < 120; ++i) {
    Step();
    alpha.push_back(first->m_alpha);
  }
  EXPECT_EQ(alpha[0], 4);
  EXPECT_EQ(alpha[60], 244);  // 61 steps in
  EXPECT_EQ(alpha[61], 239);  // the last second
  EXPECT_EQ(alpha[108], 4);
  EXPECT_EQ(alpha[109], 0);
  EXPECT_FALSE(e->GetActiveSet().IsActive(first));  // died at 120 steps of age
}

TEST_F(Emitter, ALifetimeOfZeroNeverDiesButStaysTransparent) {
  CEmitterEffect* e = Launch();
  e->m_rateRange[0] = e->m_rateRange[1] = 6000;
  e->m_lifeRange[0] = e->m_lifeRange[1] = 0;
  Steps(200);
  EXPECT_EQ(Alive(*e), 40);
  for (CParticle* p : e->GetParticles()) EXPECT_EQ(p->m_alpha, 0);
}

TEST_F(Emitter, ParticlesFollowTheEmitter) {
  CEmitterEffect* e = Launch();
  e->m_rateRange[0] = e->m_rateRange[1] = 600;
  Steps(5);
  e->m_pos = C3dVector(30, -5, 7);
  Step();
  for (CParticle* p : e->GetParticles()) {
    if (!e->GetActiveSet().IsActive(p)) continue;
    EXPECT_FLOAT_EQ(p->m_pos.x, 30 + p->m_offset.x);
    EXPECT_FLOAT_EQ(p->m_pos.y, -5 + p->m_offset.y);
    EXPECT_FLOAT_EQ(p->m_pos.z, 7 + p->m_offset.z);
  }
}

TEST_F(Emitter, AFarEmitterStopsBirthsAndSleepsOnceItsParticlesHaveDied) {
  CEmitterEffect* e = Launch();
  e->m_rateRange[0] = e->m_rateRange[1] = 60;
  e->m_lifeRange[0] = e->m_lifeRange[1] = 1;  // 60 steps
  Steps(10);
  const int alive = Alive(*e);
  ASSERT_GT(alive, 0);
  m_player->m_pos = C3dVector(0, 0, 200);
  Step();
  EXPECT_TRUE(e->m_bOutOfRange);
  EXPECT_FALSE(e->IsCulled());
  EXPECT_LE(Alive(*e), alive);  // no births, the old ones live on and draw
  Draw();
  EXPECT_EQ(DrawnVertices(), 160u);
  Steps(70);
  EXPECT_EQ(Alive(*e), 0);
  EXPECT_TRUE(e->IsCulled());
  Draw();
  EXPECT_EQ(DrawnVertices(), 0u);
  m_player->m_pos = C3dVector();
  Steps(3);
  EXPECT_FALSE(e->IsCulled());
  EXPECT_GT(Alive(*e), 0);
}

TEST_F(Emitter, ANewParticleCountReplacesEveryParticle) {
  CEmitterEffect* e = Launch();
  const std::vector<CParticle*> before = e->GetParticles();
  e->SetInitialCount(40);
  EXPECT_EQ(e->GetParticles(), before);
  e->SetInitialCount(10);
  EXPECT_EQ(e->GetParticles().size(), 10u);
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad), 30u);  // released, ten taken again
  e->SetInitialCount(2000000000);                                             // whatever the data says, no huge set
  EXPECT_EQ(e->GetParticles().size(), static_cast<size_t>(CEmitterEffect::kMaxParticles));
  e->SetInitialCount(-5);
  EXPECT_TRUE(e->GetParticles().empty());
}

TEST_F(Emitter, AbsurdRatesNeitherHangNorAllocate) {
  CEmitterEffect* e = Launch();
  e->m_rateRange[0] = 3e38f;
  e->m_rateRange[1] = 3e38f;
  Steps(3);
  EXPECT_EQ(Alive(*e), 40);
  EXPECT_EQ(e->GetParticles().size(), 40u);
}

TEST_F(Emitter, SpeedAndApplyingTheValues) {
  CEmitterEffect* e = Launch();
  e->SetSpeedFactor(2.5f);
  for (CParticle* p : e->GetParticles()) EXPECT_FLOAT_EQ(p->m_speed, 2.5f);
  e->m_textureName = "other.bmp";
  e->m_emitDestBlend = 6;
  e->m_emitSrcBlend = -1;
  e->m_sizeRange[0] = e->m_sizeRange[1] = 9;
  e->ApplyToolValues();
  for (CParticle* p : e->GetParticles()) {
    EXPECT_FLOAT_EQ(p->m_size, 9);
    EXPECT_EQ(p->m_destBlend, 6);
    EXPECT_EQ(p->m_srcBlend, 5);  // -1 keeps the particle's own
  }
}

TEST_F(Emitter, SettingsFromAPacketReplaceTheDefaultsAndRestartTheParticles) {
  CEmitterEffect* e = Launch();
  EmitterSettings s;
  s.velocityMax[1] = -1;
  s.acceleration[1] = -7.5f;
  s.sizeRange[0] = s.sizeRange[1] = 30;
  s.lifeRange[0] = 5, s.lifeRange[1] = 10;
  s.rateRange[0] = 20, s.rateRange[1] = 100;
  s.colour[0] = 255, s.colour[1] = 255, s.colour[2] = 100, s.colour[3] = 100;
  s.srcBlend = 5, s.destBlend = 2;
  s.speedFactor = 3.0f;
  s.initialCount = 30;
  s.texture = "smoke2.bmp";
  s.lastFrame = 1250;
  CClientEffectRouter router;
  router.SetEmitterSettings(e, s);
  EXPECT_EQ(e->GetParticles().size(), 30u);
  EXPECT_FLOAT_EQ(e->m_acceleration.y, -7.5f);
  EXPECT_EQ(e->m_color[2], 100);
  EXPECT_EQ(e->m_lastFrame, 1250);
  for (CParticle* p : e->GetParticles()) {
    EXPECT_FLOAT_EQ(p->m_size, 30);
    EXPECT_FLOAT_EQ(p->m_speed, 3.0f);
  }
  // Another kind is left alone.
  efftest::ProbeEffect other(1025);
  router.SetEmitterSettings(&other, s);
  EXPECT_EQ(other.m_lastFrame, 60);
}

TEST_F(Emitter, ReleasedWhenDeleted) {
  CEmitterEffect* e = Launch();
  Mgr().RemoveEffect(e);
  Flush();
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad), 40u);
}

}  // namespace
