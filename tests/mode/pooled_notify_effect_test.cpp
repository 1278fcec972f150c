// A plain effect from the map server (0x01F3) on an id that both effect
// systems serve: with the pooled kinds registered the player shows the
// pooled blue rotating bands on the recording device; without them the
// actor's object effect is made and nothing pooled draws.

#include <gtest/gtest.h>

#include "actor_packets_fixture.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "effect/rotate_line_effect.h"
#include "effect/sprite_effect.h"
#include "effect/sprite_particle.h"
#include "session/session_option_switches.h"
#include "tools/sprite_pair_writer.h"
#include "world/effect_router.h"

using namespace mapfix;

namespace {

constexpr int32_t kSelf = 2000001;  // the fixture's account id
constexpr int kBlueBands = 1000;

// The fixture's router with the pooled half going to the real manager, as
// the client's does (object effects stay the fixture's own).
class PooledRouter : public StepRouter {
 public:
  bool IsRegistered(int effectId) override {
    const CEffectMgr* mgr = CEffectMgr::GetInstance();
    return mgr && mgr->IsRegistered(effectId);
  }
  CEffect* LaunchPooled(int ownerId, int effectId, float x, float y, float z, int targetId, int param,
                        int reuse) override {
    CEffectMgr* mgr = CEffectMgr::GetInstance();
    return mgr ? mgr->LaunchEffect(ownerId, effectId, x, y, z, targetId, param, reuse != 0) : nullptr;
  }
};

class PooledNotify : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    SessionOptions().m_isEffectOn = 1;
    ASSERT_TRUE(CEffectMemoryMgr::CreateInstance());
    m_pooled.log = &m_log;
    SetEffectRouter(&m_pooled);
  }
  void TearDown() override {
    SetEffectRouter(&m_router);
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    ActorPackets::TearDown();
  }
  static Bytes Notify(int32_t id, int32_t effect) { return Pkt(0x01F3).I32(id).I32(effect).Finish(); }
  // One logic step and one drawn frame of the pooled effects: the quads drawn.
  std::vector<RecordedDraw> PooledFrame() {
    if (CEffectMgr* mgr = CEffectMgr::GetInstance()) {
      mgr->ProcessAll();
      mgr->RenderAll();
    }
    return FlushRecordedDraws(m_recording->m_renderer, m_recording->m_device);
  }
  PooledRouter m_pooled;
};

TEST_F(PooledNotify, ThePlayerShowsTheBlueRotatingBandsWhereTheObjectEffectDrewNothing) {
  // Without the pooled kinds: the object effect, and no bands.
  Handle(Notify(kSelf, kBlueBands));
  ASSERT_EQ(m_pooled.made.size(), 1u);
  EXPECT_EQ(m_pooled.made[0]->m_effectId, kBlueBands);
  EXPECT_TRUE(PooledFrame().empty());

  ASSERT_TRUE(CEffectMgr::CreateInstance());
  m_pooled.made.clear();
  Handle(Notify(kSelf, kBlueBands));
  EXPECT_TRUE(m_pooled.made.empty());
  auto* bands = dynamic_cast<CRotateLineEffect*>(CEffectMgr::GetInstance()->FindEffect(kSelf, kBlueBands));
  ASSERT_NE(bands, nullptr);
  size_t quads = 0;
  for (const RecordedDraw& d : PooledFrame()) {
    quads += d.vertices.size() / 4;
    EXPECT_EQ(d.destBlend, 2u);  // added light
    for (const D3DTLVERTEX& v : d.vertices) ASSERT_EQ(v.color & 0xFFFFFFu, 0x6464FFu);
  }
  EXPECT_EQ(quads, 4u * 20);  // four rings, each drawn from its second segment
}

TEST_F(PooledNotify, ThePlayerPlaysThePooledSpriteAnimationForExactlyAHundredFrames) {
  // "이팩트/m_ef03": two motions, so the loop runs many times over.
  ASSERT_TRUE(tools::WriteSimpleSprite(m_dir.File("data"), "sprite/\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8/m_ef03",
                                       {tools::Frame(8, 8, 1)}, 1, 2));
  ASSERT_TRUE(CEffectMgr::CreateInstance());
  constexpr int kSpriteAnimation = 990;
  Handle(Notify(kSelf, kSpriteAnimation));
  EXPECT_TRUE(m_pooled.made.empty());
  auto* e = dynamic_cast<CSpriteEffect*>(CEffectMgr::GetInstance()->FindEffect(kSelf, kSpriteAnimation));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->m_sprites.size(), 1u);
  ASSERT_NE(static_cast<CSpriteParticle*>(e->m_sprites[0])->m_spr, nullptr);
  int framesDrawn = 0;
  for (int frame = 0; frame < 150; ++frame) {
    const bool running = CEffectMgr::GetInstance()->HasEffect(kSelf, kSpriteAnimation);
    const bool drew = !PooledFrame().empty();
    if (!running) {
      EXPECT_FALSE(drew) << frame;
      break;
    }
    framesDrawn += drew;
  }
  EXPECT_EQ(framesDrawn, 100);
  EXPECT_FALSE(CEffectMgr::GetInstance()->HasEffect(kSelf, kSpriteAnimation));
}

}  // namespace
