// Particles and their pools: reuse in first-in first-out order, what a reset
// clears and what it keeps, the quad particle's drawing and the sprite
// particle's motion clock.

#include "effect/particle.h"

#include "effect/sprite_particle.h"
#include "effect_fixture.h"
#include "resource/str_res.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"

namespace {

using efftest::EffectFixture;

class ParticlePools : public EffectFixture {};

TEST_F(ParticlePools, AReleasedParticleComesBackResetButKeepsItsSlots) {
  CParticle* a = AcquireParticle(1, 2, 3, 13);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_poolKind, kParticleQuad);
  EXPECT_EQ(a->m_renderFlags, 13);
  EXPECT_FLOAT_EQ(a->m_pos.y, 2);
  a->m_size = 7;
  a->m_alpha = 3;
  a->m_intParam[0] = 11;
  a->m_intParam[4] = 12;
  a->SetParamFloat(5, 2.5f);
  a->m_local.MakeScale(2, 2, 2);
  a->m_corners[0].sx = 0;
  a->m_velocity = C3dVector(4, 4, 4);
  ReleaseParticle(a);
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad), 1u);
  CParticle* again = AcquireParticle(0, 0, 0, -1);
  EXPECT_EQ(again, a);
  EXPECT_FLOAT_EQ(again->m_size, 1);
  EXPECT_EQ(again->m_alpha, 255);
  EXPECT_EQ(again->m_intParam[4], 0);
  EXPECT_TRUE(again->m_local.IsIdentity());
  EXPECT_FLOAT_EQ(again->m_corners[0].sx, -1);
  // Not cleared: what the last user left.
  EXPECT_EQ(again->m_intParam[0], 11);
  EXPECT_FLOAT_EQ(again->ParamFloat(5), 2.5f);
  EXPECT_FLOAT_EQ(again->m_velocity.x, 4);
  ReleaseParticle(again);
}

TEST_F(ParticlePools, TheParticleIdleLongestIsHandedOutFirst) {
  CParticle* a = AcquireParticle(0, 0, 0, 1);
  CParticle* b = AcquireParticle(0, 0, 0, 1);
  ASSERT_NE(a, b);
  ReleaseParticle(a);
  ReleaseParticle(b);
  EXPECT_EQ(AcquireParticle(0, 0, 0, 1), a);
  EXPECT_EQ(AcquireParticle(0, 0, 0, 1), b);
  ReleaseParticle(a);
  ReleaseParticle(b);
}

// A second release of an idle particle would put it twice in the queue: two
// effects would then be lent the same particle, and the pool would delete it
// twice. The pool refuses it whatever the kind and however the call arrives.
TEST_F(ParticlePools, AParticleIdleInItsPoolIsNotTakenASecondTime) {
  CEffectMemoryMgr& mgr = *CEffectMemoryMgr::GetInstance();
  for (int32_t kind : {kParticleQuad, kParticleSprite, kParticleStr}) {
    SCOPED_TRACE(kind);
    CParticle* a = mgr.Acquire(kind);
    ASSERT_NE(a, nullptr);
    a->m_poolKind = kind;
    EXPECT_TRUE(mgr.Release(kind, a));
    EXPECT_FALSE(mgr.Release(kind, a));
    EXPECT_FALSE(mgr.m_pools[static_cast<size_t>(kind)]->Release(a));
    EXPECT_EQ(mgr.IdleCount(kind), 1u);
    EXPECT_FALSE(mgr.Release(kind, nullptr));
    // Lent once only: the next two acquires are two particles.
    CParticle* first = mgr.Acquire(kind);
    CParticle* second = mgr.Acquire(kind);
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    // Acquired again, it may be released again.
    EXPECT_TRUE(mgr.Release(kind, first));
    EXPECT_TRUE(mgr.Release(kind, second));
    EXPECT_EQ(mgr.IdleCount(kind), 2u);
  }
}

TEST_F(ParticlePools, EachKindHasItsPool) {
  CSpriteParticle* sprite = AcquireSpriteParticle(0, 0, 0, 5);
  CEZ2STRParticle* str = AcquireEZ2STRParticle(0, 0, 0, 1);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(str, nullptr);
  EXPECT_EQ(sprite->m_poolKind, kParticleSprite);
  EXPECT_EQ(str->m_poolKind, kParticleStr);
  ReleaseParticle(sprite);
  ReleaseParticle(str);
  ReleaseParticle(nullptr);
  CEffectMemoryMgr& mgr = *CEffectMemoryMgr::GetInstance();
  EXPECT_EQ(mgr.IdleCount(kParticleQuad), 0u);
  EXPECT_EQ(mgr.IdleCount(kParticleSprite), 1u);
  EXPECT_EQ(mgr.IdleCount(kParticleStr), 1u);
  EXPECT_EQ(mgr.Acquire(3), nullptr);
  EXPECT_EQ(mgr.Acquire(-1), nullptr);
}

TEST_F(ParticlePools, OneManagerAtATimeAndHeldParticlesOutliveIt) {
  EXPECT_FALSE(CEffectMemoryMgr::CreateInstance());
  CParticle* held = AcquireParticle(0, 0, 0, 1);
  ReleaseParticle(AcquireParticle(0, 0, 0, 1));  // one idle particle goes with the manager
  CEffectMemoryMgr::DestroyInstance();
  EXPECT_EQ(AcquireParticle(0, 0, 0, 1), nullptr);
  held->m_size = 2;       // untouched by the manager's end
  ReleaseParticle(held);  // no pool left: deleted
  ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->m_pools.size(), 3u);
}

TEST_F(ParticlePools, AnIdleParticleKeepsNoResourceLocked) {
  WriteStr("a.str", efftest::ShortAnimation(3));
  CEZ2STRParticle* p = AcquireEZ2STRParticle(0, 0, 0, 1);
  ASSERT_TRUE(p->Load("a.str"));
  CRes* res = p->m_strRes;
  EXPECT_EQ(res->GetLockCount(), 1);
  ReleaseParticle(p);
  EXPECT_EQ(res->GetLockCount(), 0);
  EXPECT_EQ(p->m_strRes, nullptr);
}

// The factory's release is what effects call: a second one is a fault of the
// effect, stopped on in debug builds and refused in the others.
TEST(ParticlePoolsDeathTest, ASecondReleaseStopsADebugBuild) {
  ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
  CParticle* p = AcquireParticle(0, 0, 0, 1);
  ASSERT_NE(p, nullptr);
  ReleaseParticle(p);
  EXPECT_DEBUG_DEATH(ReleaseParticle(p), "released twice");
  EXPECT_EQ(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad), 1u);
  CEffectMemoryMgr::DestroyInstance();
}

class QuadParticle : public EffectFixture {
 protected:
  // Flags 5: drawn with the particle's own blend factors.
  CParticle* Make() {
    CParticle* p = AcquireParticle(0, 0, 0, 5);
    m_held.push_back(p);
    return p;
  }
  void TearDown() override {
    for (CParticle* p : m_held) ReleaseParticle(p);
    EffectFixture::TearDown();
  }
  std::vector<CParticle*> m_held;
};

TEST_F(QuadParticle, ABillboardAtItsPosition) {
  CParticle* p = Make();
  p->m_pos = C3dVector(2, 0, 0);
  p->m_red = 10, p->m_green = 20, p->m_blue = 30, p->m_alpha = 128;
  p->Render(false, 0, 1, 0, 1, 0, true);
  const auto drawn = Flush();
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].vertices.size(), 4u);
  const C3dMatrix view = m_view.GetViewMatrix();
  const float corners[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < 4; ++i) {
    const D3DTLVERTEX& v = drawn[0].vertices[static_cast<size_t>(i)];
    float x = 0, y = 0, rhw = 0;
    m_renderer->ProjectPoint(C3dVector(2 + corners[i][0], corners[i][1], 1), view, &x, &y, &rhw);
    EXPECT_NEAR(v.sx, x, 1e-3) << i;
    EXPECT_NEAR(v.sy, y, 1e-3) << i;
    EXPECT_NEAR(v.rhw, rhw, 1e-7) << i;
    EXPECT_NEAR(v.sz, RhwToDepth(rhw), 1e-6) << i;
    EXPECT_EQ(v.color, 0x800A141Eu) << i;
    EXPECT_FLOAT_EQ(v.tu, corners[i][0] < 0 ? 0 : 1) << i;
    EXPECT_FLOAT_EQ(v.tv, corners[i][1] > 0 ? 0 : 1) << i;
  }
  EXPECT_EQ(drawn[0].srcBlend, 5u);
  EXPECT_EQ(drawn[0].destBlend, 2u);
}

// A channel outside 0..255 (from map data, or an effect's arithmetic) is held
// to the byte's range, never spilt into its neighbours or the alpha.
TEST_F(QuadParticle, EachColourChannelIsHeldToAByteWhenDrawn) {
  struct Case {
    int16_t r, g, b;
    int32_t a;
    uint32_t colour;
  };
  const Case cases[] = {
      {10, 20, 30, 128, 0x800A141Eu}, {-5, 128, 255, 255, 0xFF0080FFu}, {300, -1, 0, 255, 0xFFFF0000u},
      {1, 2, 3, -40, 0x00010203u},    {0, 0, 0, 1000, 0xFF000000u},     {-32768, 32767, 7, 9, 0x0900FF07u},
  };
  CParticle* p = Make();
  for (const Case& c : cases) {
    p->m_red = c.r, p->m_green = c.g, p->m_blue = c.b, p->m_alpha = c.a;
    p->Render(false, 0, 1, 0, 1, 0, true);
    const auto drawn = Flush();
    ASSERT_EQ(drawn.size(), 1u);
    for (const D3DTLVERTEX& v : drawn[0].vertices) EXPECT_EQ(v.color, c.colour) << c.r << " " << c.g << " " << c.a;
  }
}

TEST_F(QuadParticle, TheCameraHeadingTurnsItAboutItsPosition) {
  CParticle* p = Make();
  m_view.m_curLongitude = 90;
  p->Render(false, 0, 1, 0, 1, 0, true);
  const auto drawn = Flush();
  ASSERT_EQ(drawn.size(), 1u);
  // Turned a quarter about the vertical axis: corner 0 (-1, 1, 1) lands near (1, 1, 1).
  float x = 0, y = 0, rhw = 0;
  m_renderer->ProjectPoint(C3dVector(1, 1, 1), m_view.GetViewMatrix(), &x, &y, &rhw);
  EXPECT_NEAR(drawn[0].vertices[0].sx, x, 1e-2);
  EXPECT_NEAR(drawn[0].vertices[0].rhw, rhw, 1e-6);
}

TEST_F(QuadParticle, WithoutKeepingDepthEveryVertexIsAtDepthZero) {
  Make()->Render(false, 0, 1, 0, 1, 0, false);
  const auto drawn = Flush();
  ASSERT_EQ(drawn.size(), 1u);
  for (const D3DTLVERTEX& v : drawn[0].vertices) EXPECT_EQ(v.sz, 0.0f);
}

TEST_F(QuadParticle, AllZeroCornersDrawNothingUntilReset) {
  CParticle* p = Make();
  for (D3DTLVERTEX& c : p->m_corners) c.sx = c.sy = c.sz = 0;
  p->Render(false, 0, 1, 0, 1, 0, true);
  EXPECT_EQ(DrawnVertices(), 0u);
  p->Reset();
  p->Render(false, 0, 1, 0, 1, 0, true);
  EXPECT_EQ(DrawnVertices(), 4u);
}

TEST_F(QuadParticle, ASubmitFunctionTakesThePrimitivesInsteadOfTheRenderer) {
  CParticle* p = Make();
  int taken = 0;
  p->m_submit.fn = [](void* context, RPFace* rp, uint32_t flags) { ++*static_cast<int*>(context); };
  p->m_submit.context = &taken;
  p->Render(false, 0, 1, 0, 1, 0, true);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(DrawnVertices(), 0u);
}

TEST_F(QuadParticle, SetColorKeepsTheChannelsGivenAsMinusOne) {
  CParticle* p = Make();
  p->SetColor(1, -1, 3);
  EXPECT_EQ(p->m_red, 1);
  EXPECT_EQ(p->m_green, 255);
  EXPECT_EQ(p->m_blue, 3);
}

class SpriteParticle : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    tools::SprFile spr;
    spr.paletteFrames.push_back({8, 4, std::vector<uint8_t>(32, 1)});
    spr.palette[4] = 255;
    const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
    testsupport::WriteHostFile(m_dir.File("data/sprite/p.spr"), std::string(sprBytes.begin(), sprBytes.end()));
    tools::ActFile act;
    std::vector<tools::ActMotion> motions(3);
    for (tools::ActMotion& m : motions) {
      tools::ActLayer layer;
      layer.sprIndex = 0;
      layer.rgba[0] = 40;
      tools::ActLayer empty;  // sprite index -1: not drawn
      m.layers = {layer, empty, layer};
    }
    act.actions.push_back(motions);
    act.delays.push_back(4.0f);
    const std::vector<uint8_t> actBytes = tools::WriteAct(act);
    testsupport::WriteHostFile(m_dir.File("data/sprite/p.act"), std::string(actBytes.begin(), actBytes.end()));
    m_particle = AcquireSpriteParticle(0, 0, 0, 1);
    m_particle->SetSprite("p.spr");
    m_particle->SetAct("p.act");
    ASSERT_NE(m_particle->m_spr, nullptr);
    ASSERT_NE(m_particle->m_act, nullptr);
  }
  void TearDown() override {
    ReleaseParticle(m_particle);
    EffectFixture::TearDown();
  }
  // The motion after each render for ages 0 .. n - 1.
  std::vector<int> Motions(int n) {
    std::vector<int> out;
    for (int age = 0; age < n; ++age) {
      m_particle->m_age = age;
      m_particle->Render();
      out.push_back(m_particle->m_motion);
    }
    return out;
  }
  CSpriteParticle* m_particle = nullptr;
};

TEST_F(SpriteParticle, TheFrameDelayIsTruncated) {
  m_particle->m_frameDelay = 0.5f;  // below 1: a motion every tick
  EXPECT_EQ(Motions(4), (std::vector<int>{1, 2, 0, 1}));
  m_particle->m_motion = 0;
  m_particle->m_frameDelay = 3.0f;
  EXPECT_EQ(Motions(10), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0}));
}

TEST_F(SpriteParticle, PlayModesAtTheEnd) {
  m_particle->m_playMode = CSpriteParticle::kPlayHoldLast;
  m_particle->m_motion = 2;
  m_particle->Render();
  EXPECT_EQ(m_particle->m_motion, 2);
  EXPECT_EQ(DrawnVertices(), 8u);  // two layers with an image
  m_particle->m_playMode = CSpriteParticle::kPlayFrozen;
  m_particle->Render();
  EXPECT_EQ(m_particle->m_motion, 2);
  Flush();
  m_particle->m_playMode = CSpriteParticle::kPlayOnce;
  m_particle->Render();
  EXPECT_FLOAT_EQ(m_particle->m_lifetime, -1.0f);
  EXPECT_EQ(DrawnVertices(), 0u);
}

TEST_F(SpriteParticle, LayerColoursAndBlendByTheRenderFlags) {
  m_particle->m_playMode = CSpriteParticle::kPlayFrozen;
  m_particle->m_flags = 0x200;
  m_particle->Render();
  auto drawn = Flush();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].vertices[0].color & 0x00FFFFFFu, 0x28FFFFu);  // the layer's red 40
  EXPECT_EQ(drawn[0].destBlend, 6u);
  m_particle->m_renderFlags = 5;
  m_particle->Render();
  drawn = Flush();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].destBlend, 2u);
}

TEST_F(SpriteParticle, WithoutBothResourcesNothingHappens) {
  m_particle->SetAct("missing.act");
  EXPECT_EQ(m_particle->m_act, nullptr);
  m_particle->Render();
  EXPECT_EQ(m_particle->m_motion, 0);
  EXPECT_EQ(DrawnVertices(), 0u);
}

}  // namespace
