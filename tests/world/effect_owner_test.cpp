// Effect owners: launching object effects by id, the list of attached
// effects, held effects and the messages that remove, query and forward.

#include <gtest/gtest.h>

#include "test_actor.h"
#include "world/actor_msgs.h"
#include "world/dummy_effect_launcher.h"
#include "world_fixture.h"

namespace {

class EffectOwner : public WorldFixture {
 protected:
  // An owner in the world's list (as actors are).
  TestActor* Owner() {
    auto* owner = Add(new TestActor);
    owner->SetGid(4000);
    return owner;
  }
  int Attached(const CAbleToMakeEffect& owner, int id) {
    int n = 0;
    for (const CTolvEffect* e : owner.m_effects) n += e && AsFake(e)->m_effectId == id;
    return n;
  }
};

TEST_F(EffectOwner, OnlyIdsFromZeroTo60000Launch) {
  TestActor* owner = Owner();
  EXPECT_EQ(owner->LaunchEffect(60001), nullptr);
  EXPECT_EQ(owner->LaunchEffect(-1), nullptr);
  EXPECT_TRUE(owner->m_effects.empty());
  EXPECT_TRUE(m_router.made.empty());
  const size_t objects = m_world.m_gameObjects.size();
  CTolvEffect* first = owner->LaunchEffect(0);
  CTolvEffect* last = owner->LaunchEffect(60000);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(m_world.m_gameObjects.size(), objects + 2);  // the world owns them
  EXPECT_EQ(m_world.m_gameObjects.back(), AsFake(last));
  EXPECT_EQ(owner->m_effects, (std::list<CTolvEffect*>{first, last}));
  EXPECT_EQ(AsFake(first)->m_owner, owner);
  EXPECT_TRUE(owner->HasEffect(60000));
  EXPECT_EQ(owner->FindEffect(0), first);
  EXPECT_TRUE(owner->IsEffectInList(last));
  EXPECT_EQ(CAbleToMakeEffect::GetLaunchHistory()[0], 60000);
  EXPECT_EQ(CAbleToMakeEffect::GetLaunchHistory()[1], 0);
}

TEST_F(EffectOwner, TheMarkEffectSetsItsFlagAndPlayerOnlyEffectsNeedAPlayer) {
  TestActor* owner = Owner();
  EXPECT_NE(owner->LaunchEffect(127), nullptr);
  EXPECT_EQ(owner->m_hasEffect127, 1);
  owner->m_hasEffect127 = 0;
  owner->LaunchEffect(127);
  EXPECT_EQ(owner->m_hasEffect127, 1);
  // 166 only on player characters; nothing is made for others.
  const size_t made = m_router.made.size();
  EXPECT_EQ(owner->LaunchEffect(166), nullptr);
  EXPECT_EQ(m_router.made.size(), made);
  owner->m_isPlayerKind = 1;
  EXPECT_NE(owner->LaunchEffect(166), nullptr);
}

TEST_F(EffectOwner, TheOffsetTurnsByTheAngleAboutTheVerticalAxis) {
  TestActor* owner = Owner();
  const FakeObjectEffect* e = AsFake(owner->LaunchEffect(10, 10, 3, 0, 90));
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->m_offset.x, 0, 1e-5);
  EXPECT_FLOAT_EQ(e->m_offset.y, 3);
  EXPECT_NEAR(e->m_offset.z, 10, 1e-5);
  EXPECT_FALSE(e->m_force);  // no script answers "IsForceRenderEffect"
}

TEST_F(EffectOwner, NothingIsMadeWithoutARouterOrAWorld) {
  TestActor* owner = Owner();
  SetEffectRouter(nullptr);
  EXPECT_EQ(owner->LaunchEffect(5), nullptr);
  SetEffectRouter(&m_router);
  m_mode.m_world = nullptr;
  EXPECT_EQ(owner->LaunchEffect(5), nullptr);
  EXPECT_TRUE(m_router.made.empty());
}

TEST_F(EffectOwner, RemovalTakesOneEffectOfTheIdAtATime) {
  TestActor* owner = Owner();
  FakeObjectEffect* a = AsFake(owner->LaunchEffect(50));
  FakeObjectEffect* b = AsFake(owner->LaunchEffect(50));
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgRemoveEffect, 50, 0, 0, 0);
  EXPECT_EQ(Attached(*owner, 50), 1);
  EXPECT_TRUE(a->Told(CAbleToMakeEffect::kMsgOwnerGone));
  EXPECT_FALSE(b->Told(CAbleToMakeEffect::kMsgOwnerGone));
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgRemoveEffect, 50, 0, 0, 0);
  EXPECT_EQ(Attached(*owner, 50), 0);
  // A registered pooled id is stopped under the sender's server id instead.
  m_router.registered.insert(51);
  owner->LaunchEffect(51);
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgRemoveEffect, 51, 0, 0, 0);
  EXPECT_EQ(m_router.stopped, (std::vector<std::pair<int, int>>{{4000, 51}}));
  EXPECT_EQ(Attached(*owner, 51), 1);
}

TEST_F(EffectOwner, TheQueryMarksAPresentIdWithMinusOne) {
  TestActor* owner = Owner();
  owner->LaunchEffect(60);
  int id = 60;
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgQueryEffect, reinterpret_cast<intptr_t>(&id), 0, 0, 0);
  EXPECT_EQ(id, -1);
  id = 61;  // neither registered nor attached
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgQueryEffect, reinterpret_cast<intptr_t>(&id), 0, 0, 0);
  EXPECT_EQ(id, 61);
  m_router.registered.insert(61);
  m_router.running.insert({4000, 61});
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgQueryEffect, reinterpret_cast<intptr_t>(&id), 0, 0, 0);
  EXPECT_EQ(id, -1);
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgQueryEffect, 0, 0, 0, 0);  // no id: nothing
}

TEST_F(EffectOwner, AnEndingEffectLeavesTheListAndItsHolder) {
  TestActor* owner = Owner();
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgHoldA, 70, 9, 0, 0);
  FakeObjectEffect* held = AsFake(owner->m_heldEffectA);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->m_messages.back(), (std::pair<int, intptr_t>{CAbleToMakeEffect::kMsgEffectParam, 9}));
  // A stranger's end changes nothing.
  FakeObjectEffect stranger(nullptr, 70, {}, false);
  owner->SendMsg(&stranger, CAbleToMakeEffect::kMsgEffectEnded, 0, 0, 0, 0);
  EXPECT_EQ(owner->m_effects.size(), 1u);
  owner->SendMsg(held, CAbleToMakeEffect::kMsgEffectEnded, 0, 0, 0, 0);
  EXPECT_TRUE(owner->m_effects.empty());
  EXPECT_EQ(owner->m_heldEffectA, nullptr);
}

TEST_F(EffectOwner, HoldingEffectAReplacesAttachedOnesOfTheId) {
  TestActor* owner = Owner();
  // With p1 = 0 effect 0 is launched only while nothing is held.
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgHoldA, 0, 1, 0, 0);
  CTolvEffect* first = owner->m_heldEffectA;
  ASSERT_NE(first, nullptr);
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgHoldA, 0, 2, 0, 0);
  EXPECT_EQ(owner->m_heldEffectA, first);
  EXPECT_EQ(Attached(*owner, 0), 1);
  // With an id, every attached effect of it goes and a fresh one is held.
  owner->LaunchEffect(80);
  owner->LaunchEffect(80);
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgHoldA, 80, 3, 0, 0);
  EXPECT_EQ(Attached(*owner, 80), 1);
  EXPECT_EQ(AsFake(owner->m_heldEffectA)->m_effectId, 80);
  EXPECT_EQ(Attached(*owner, 0), 1);  // the old held one stays attached
  // Releasing tells the held effect and forgets it.
  FakeObjectEffect* held = AsFake(owner->m_heldEffectA);
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgReleaseHeldA, 0, 0, 0, 0);
  EXPECT_EQ(owner->m_heldEffectA, nullptr);
  EXPECT_TRUE(held->Told(CAbleToMakeEffect::kMsgOwnerGone));
  EXPECT_EQ(Attached(*owner, 80), 0);
  // Effect B is held once.
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgHoldB, 90, 0, 0, 0);
  CTolvEffect* b = owner->m_heldEffectB;
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgHoldB, 91, 0, 0, 0);
  EXPECT_EQ(owner->m_heldEffectB, b);
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgReleaseHeldB, 0, 0, 0, 0);
  EXPECT_EQ(owner->m_heldEffectB, nullptr);
}

TEST_F(EffectOwner, ForwardingAndTheOwnersGoingReachEveryAttachedEffect) {
  TestActor* owner = Owner();
  FakeObjectEffect* a = AsFake(owner->LaunchEffect(100));
  FakeObjectEffect* b = AsFake(owner->LaunchEffect(101));
  owner->SendMsg(owner, CAbleToMakeEffect::kMsgForward143, 100, 7, 0, 0);
  EXPECT_TRUE(a->Told(143));
  EXPECT_FALSE(b->Told(143));
  owner->SendMsg(nullptr, CAbleToMakeEffect::kMsgOwnerGone, 0, 0, 0, 0);
  EXPECT_TRUE(owner->m_effects.empty());
  EXPECT_TRUE(b->Told(CAbleToMakeEffect::kMsgOwnerGone));
  // The effects live on in the world; the owner's end tells those still attached.
  FakeObjectEffect* c = AsFake(owner->LaunchEffect(102));
  m_world.RemoveActor(4000);
  EXPECT_TRUE(c->Told(CAbleToMakeEffect::kMsgOwnerGone));
}

TEST_F(EffectOwner, AnInvisibleLauncherPlacesOneEffectAtAPoint) {
  const C3dVector at(10, -2, 30);
  // The pooled manager takes the id: nothing attached, gone after a frame.
  m_router.registered.insert(500);
  auto* pooled = Add(new CDummyEffectLauncher);
  pooled->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 500, 0, 0);
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{0, 500}}));
  EXPECT_TRUE(pooled->m_effects.empty());
  EXPECT_FALSE(pooled->m_isVisible);
  EXPECT_TRUE(pooled->OnProcess());
  m_clock->Advance(24);
  EXPECT_FALSE(pooled->OnProcess());
  // Otherwise an object effect on the launcher, for 300 frames by default.
  auto* launcher = Add(new CDummyEffectLauncher);
  launcher->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 90, 0, 0);
  EXPECT_EQ(launcher->m_lifetime, 300);
  EXPECT_EQ(Attached(*launcher, 90), 1);
  EXPECT_FLOAT_EQ(launcher->GetPos().z, 30.0f);
  m_clock->Advance(300 * 24);
  EXPECT_TRUE(launcher->OnProcess());
  m_clock->Advance(1);  // a moment past its last frame
  EXPECT_FALSE(launcher->OnProcess());
  // A lifetime of 333 hands the parameter to the effect.
  auto* param = Add(new CDummyEffectLauncher);
  param->SendMsg(nullptr, kActorMsgSetPos, reinterpret_cast<intptr_t>(&at), 91, 333, 7);
  ASSERT_EQ(m_router.made.size(), 2u);
  EXPECT_TRUE(m_router.made.back()->Told(kActorMsgSetPos));
}

}  // namespace
