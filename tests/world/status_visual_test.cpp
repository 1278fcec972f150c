// Status visuals (message 110) on the fake effect router: which effects a
// status starts or ends on the actor, and that repeats leave one copy.

#include <vector>

#include "world/actor_msgs.h"
#include "world_fixture.h"

namespace {

constexpr int kId = 300;

class StatusVisual : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    actor = Add(new TestActor);
    actor->SetGid(kId);
    actor->m_isPlayerKind = 1;
  }
  void Status(int status, int on, int value = 0) {
    actor->SendMsg(nullptr, kActorMsgStatusVisual, status, on, value, 0);
  }
  // The ids of the effects attached now, in launch order.
  std::vector<int> Attached() const {
    std::vector<int> ids;
    for (CTolvEffect* e : actor->m_effects)
      if (e) ids.push_back(e->m_effectId);
    return ids;
  }
  TestActor* actor = nullptr;
};

TEST_F(StatusVisual, ATogglingStatusKeepsOneCopyAndItsPreset) {
  Status(2, 1);
  Status(2, 1);
  ASSERT_EQ(Attached(), (std::vector<int>{166}));
  const CTolvEffect* shown = actor->m_effects.back();
  ASSERT_FALSE(shown->m_messages.empty());
  EXPECT_EQ(shown->m_messages.back(), (std::pair<int, intptr_t>{kActorMsgEffectParam, 0xFFFF}));
  Status(2, 0);
  EXPECT_TRUE(Attached().empty());
  // Effect 166 belongs to player characters only: others show nothing.
  actor->m_isPlayerKind = 0;
  Status(25, 1);
  EXPECT_TRUE(Attached().empty());
}

TEST_F(StatusVisual, StatusesLaunchAndRemoveTheirEffects) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> before;  // (status, on) sent first
    int status, on, value;
    std::vector<int> attached;
  };
  const std::vector<Case> cases = {
      {"95 removes 453 even when on", {{433, 1}, {433, 1}}, 95, 1, 0, {}},
      {"339 with value 11 changes nothing", {{339, 1}}, 339, 1, 11, {760}},
      {"339 swaps its level effect", {}, 339, 1, 3, {760}},
      {"339 off removes it", {}, 339, 0, 3, {}},
      {"730 launches three", {}, 730, 1, 0, {1040, 1040, 1040}},
      {"103 launches both once", {{103, 1}}, 103, 1, 0, {367, 474}},
      {"97 off becomes 656", {{97, 1}}, 97, 0, 0, {656}},
      {"439 relaunches only with on = 1", {}, 439, 2, 0, {}},
      {"unknown statuses do nothing", {}, 5, 1, 0, {}},
      {"ids above the table do nothing", {}, 983, 1, 0, {}},
      {"negative ids do nothing", {}, -2, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int id : Attached()) actor->SendMsg(nullptr, kActorMsgRemoveEffect, id, 0, 0, 0);
    for (auto [status, on] : c.before) Status(status, on, 3);
    Status(c.status, c.on, c.value);
    EXPECT_EQ(Attached(), c.attached);
  }
}

TEST_F(StatusVisual, PooledAndSelfMessagesGoWhereTheStatusSays) {
  Status(756, 1);
  Status(756, 0);
  EXPECT_EQ(m_router.pooled, (std::vector<std::pair<int, int>>{{kId, 1139}}));
  EXPECT_EQ(m_router.stopped, (std::vector<std::pair<int, int>>{{kId, 1139}}));
  // Registered-only statuses start nothing unregistered.
  Status(645, 1);
  EXPECT_EQ(m_router.pooled.size(), 1u);
  m_router.registered.insert(998);
  Status(645, 1);
  EXPECT_EQ(m_router.pooled.back(), (std::pair<int, int>{kId, 998}));

  actor->received.clear();
  Status(435, 1);
  Status(435, 0);
  Status(710, 1);
  EXPECT_EQ(actor->received, (std::vector<int>{kActorMsgStatusVisual, 69, kActorMsgStatusVisual, 70,
                                               kActorMsgStatusVisual, 127}));
}

}  // namespace
