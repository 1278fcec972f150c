// The sprite-animation script of the object effects: the launch step, the
// kinds' frame delays, looping, trap and monster set-ups, the directional
// actions and the sounds. The script is called directly on an effect
// launched through an actor, so that the primitives are seen before their
// first step (without their sprite files they end at once).
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "effect/prim/effect_prim.h"
#include "effect/tolv_effect.h"
#include "effect/tolv_effect_rows.h"
#include "effect_fixture.h"

namespace efftest {
namespace {

class SpriteAnims : public EffectFixture {
 protected:
  void SetUp() override {
    EffectFixture::SetUp();
    g_dueStepCount = 1;
    m_owner = AddActor(7, 10, 20);
  }
  void TearDown() override {
    g_dueStepCount = 0;
    EffectFixture::TearDown();
  }
  // An effect of the id whose script ran once for each kind, at the frame.
  CTolvEffect* Run(int id, std::initializer_list<int> kinds, int frame = 0) {
    CTolvEffect* e = m_owner->LaunchEffect(id);
    if (!e) return nullptr;
    e->m_lifetime = 100;
    e->m_frame = frame;
    for (int k : kinds) e->ScriptSpriteAnimation(tolv_rows::A(k));
    return e;
  }
  std::vector<CEffectPrim*> Prims(const CTolvEffect* e) const { return {e->m_primList.begin(), e->m_primList.end()}; }

  TestActor* m_owner = nullptr;
};

TEST_F(SpriteAnims, TheTripleActionLaunchesOnStepThirtyOnly) {
  CTolvEffect* e = Run(648, {30});
  EXPECT_TRUE(e->m_primList.empty());
  for (int frame : {1, 29, 31}) {
    e->m_frame = frame;
    e->ScriptSpriteAnimation(tolv_rows::A(30));
  }
  EXPECT_TRUE(e->m_primList.empty());
  e->m_frame = 30;
  e->ScriptSpriteAnimation(tolv_rows::A(30));
  ASSERT_EQ(e->m_primList.size(), 1u);
  // Every other kind launches on step 0 only.
  CTolvEffect* other = Run(570, {0}, 30);
  EXPECT_TRUE(other->m_primList.empty());
  const CEffectPrim* p = e->m_primList.front();
  EXPECT_EQ(p->m_primId, 5);
  EXPECT_EQ(p->m_frameDelay, 2);
  EXPECT_FALSE(p->m_loopFrames);
  EXPECT_EQ(p->m_renderFlags & 0x200u, 0x200u);
  EXPECT_EQ(p->m_flags & 0x200u, 0x200u);
}

TEST_F(SpriteAnims, KindsSetTheirDelaysLoopingAndSetUps) {
  struct Case {
    int kind;
    int frameDelay;
    bool loop;
    uint32_t renderFlags;  // without the clip-colour bit
    float ownerOffsetY;
  };
  const Case cases[] = {
      {0, 2, false, 0, 0},   // only the launch values
      {10, 4, true, 0, 0},   // loops once its act is set
      {22, 2, true, 1, -1},  // a trap mark
      {84, 10, true, 1, -1}, {85, 10, false, 1, -1}, {83, 4, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CTolvEffect* e = Run(570, {c.kind});
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_primList.size(), 1u);
    const CEffectPrim* p = e->m_primList.front();
    EXPECT_EQ(p->m_frameDelay, c.frameDelay);
    EXPECT_EQ(p->m_loopFrames, c.loop);
    if (c.renderFlags) {
      EXPECT_EQ(p->m_renderFlags, c.renderFlags);
    }
    EXPECT_EQ(p->m_ownerOffset.y, c.ownerOffsetY);
  }
}

TEST_F(SpriteAnims, TwoBreezesInOneStep) {
  CTolvEffect* e = Run(921, {64, 65});
  const std::vector<CEffectPrim*> prims = Prims(e);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(prims[0]->m_frameDelay, 3);
  EXPECT_EQ(prims[0]->m_curAction, 0);
  EXPECT_EQ(prims[1]->m_frameDelay, 2);
  EXPECT_EQ(prims[1]->m_curAction, 4);
  for (const CEffectPrim* p : prims) {
    EXPECT_EQ(p->m_renderFlags, 5u);
    EXPECT_EQ(p->m_flags, 0u);
    EXPECT_EQ(p->m_size, 2.5f);
    EXPECT_EQ(p->m_green, 155);
  }
}

TEST_F(SpriteAnims, DirectionalStrikesTurnByTheViewAngle) {
  struct Case {
    int kind;
    float longitude;
    int action;
  };
  // The target 10 units towards +x: the way back points to 180 degrees.
  const Case cases[] = {{8, 0, 2}, {28, 0, 4}, {8, 90, 1}, {28, 90, 2}, {8, 180, 0}, {8, 270, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.longitude);
    m_view.m_curLongitude = c.longitude;
    CTolvEffect* e = Run(c.kind == 8 ? 584 : 645, {});
    ASSERT_NE(e, nullptr);
    e->m_target = C3dVector(20, 0, 20);
    e->ScriptSpriteAnimation(tolv_rows::A(c.kind));
    ASSERT_EQ(e->m_primList.size(), 1u);
    EXPECT_EQ(e->m_primList.front()->m_curAction, c.action);
  }
}

TEST_F(SpriteAnims, FireworksRingAtTheListener) {
  g_waves.clear();
  Run(682, {32});
  ASSERT_EQ(g_waves.size(), 1u);
  EXPECT_EQ(g_waves[0].name, "effect\\itempokjuk.wav");
  EXPECT_EQ(g_waves[0].x, 0.0f);
  EXPECT_EQ(g_waves[0].z, 0.0f);
}

}  // namespace
}  // namespace efftest
