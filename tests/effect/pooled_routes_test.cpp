// Ids that both systems serve: launches that choose by IsRegistered make the
// pooled kind, the actor's own launcher still makes the object effect. And
// the looping kinds end with their owner and give every particle back.

#include <typeinfo>

#include "effect/energy_orb_effect.h"
#include "effect/heal_effect.h"
#include "effect/level99_effect.h"
#include "effect/particle.h"
#include "effect/rising_orb_effect.h"
#include "effect/rotate_line_effect.h"
#include "effect/tolv_effect.h"
#include "effect_fixture.h"
#include "world/actor_msgs.h"
#include "world/effect_router.h"

namespace {

using efftest::EffectFixture;
using efftest::TestActor;

constexpr int kRoutedOwner = 750;

// The status visuals' road, which asks IsRegistered before it launches.
class RouteActor : public TestActor {
 public:
  using CGameActor::TogglePooled;
};

class PooledRoutes : public EffectFixture {};

template <class T>
bool Is(const CEffect* e) {
  return dynamic_cast<const T*>(e) != nullptr;
}

TEST_F(PooledRoutes, RegisteredRoadsMakeThePooledKindAndTheActorsLauncherTheObjectEffect) {
  const struct {
    int id;
    bool (*kind)(const CEffect*);
  } cases[] = {
      {200, Is<CLevel99Effect>},   {228, Is<CEnergyOrbEffect>}, {735, Is<CEnergyOrbEffect>},
      {736, Is<CEnergyOrbEffect>}, {737, Is<CEnergyOrbEffect>}, {738, Is<CEnergyOrbEffect>},
      {253, Is<CHealEffect>},      {312, Is<CHealEffect>},      {313, Is<CHealEffect>},
      {320, Is<CHealEffect>},      {325, Is<CHealEffect>},      {1000, Is<CRotateLineEffect>},
  };
  auto* actor = new RouteActor;
  actor->SetGid(kRoutedOwner);
  m_world.AddGameObject(actor);
  m_world.AddActor(actor);
  IEffectRouter* router = GetEffectRouter();
  ASSERT_NE(router, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(router->IsRegistered(c.id));
    // The actor's own launcher: an object effect, nothing pooled.
    CTolvEffect* object = actor->LaunchEffect(c.id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_effectId, c.id);
    EXPECT_FALSE(Mgr().HasEffect(kRoutedOwner, c.id));
    // The road that asks first (the pooled rows of the status visuals).
    actor->TogglePooled(c.id, true, true);
    const CEffect* pooled = Mgr().FindEffect(kRoutedOwner, c.id);
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(c.kind(pooled));
    actor->TogglePooled(c.id, false, true);
    EXPECT_FALSE(Mgr().HasEffect(kRoutedOwner, c.id));
  }
  // The status that shows the fog ring gives it its ten orbs.
  actor->SendMsg(nullptr, kActorMsgStatusVisual, 659, 1, 0, 0);
  auto* fog = dynamic_cast<CEnergyOrbEffect*>(Mgr().FindEffect(kRoutedOwner, 1005));
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fog->m_particles.size(), 20u);
}

TEST_F(PooledRoutes, LoopingKindsEndWithTheirOwnerAndGiveTheirParticlesBack) {
  const int ids[] = {228, 200, 978, 979, 976, 977, 1013};
  for (int id : ids) {
    SCOPED_TRACE(id);
    AddActor(kRoutedOwner, 0, 0);
    CEffect* e = Mgr().LaunchEffect(kRoutedOwner, id, 0, 0, 0, 0, -1, false);
    ASSERT_NE(e, nullptr);
    GetEffectRouter()->SetOrbCount(e, 3);
    for (int i = 0; i < 5; ++i) Step();
    Draw();
    Flush();
    const size_t idleBefore = CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad);
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_EQ(Mgr().GetRunningCount(), 1u);  // none ends by itself
    ASSERT_TRUE(m_world.RemoveActor(kRoutedOwner));
    Step();
    EXPECT_EQ(Mgr().GetRunningCount(), 0u);
    Flush();  // the frame is drawn: the ended effect is deleted
    EXPECT_GT(CEffectMemoryMgr::GetInstance()->IdleCount(kParticleQuad), idleBefore);
    EXPECT_EQ(Mgr().GetPendingCount(), 0u);
  }
}

}  // namespace
