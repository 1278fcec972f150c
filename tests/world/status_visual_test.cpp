// Status visuals (message 110) on the fake effect router: which effects a
// status starts or ends on the actor, and that repeats leave one copy.

#include <bit>
#include <utility>
#include <vector>

#include "3dlib/overlays.h"
#include "session/character_numbers.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "test_actor.h"
#include "world/actor_msgs.h"
#include "world/weather.h"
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
      if (e) ids.push_back(AsFake(e)->m_effectId);
    return ids;
  }
  TestActor* actor = nullptr;
};

TEST_F(StatusVisual, ATogglingStatusKeepsOneCopyAndItsPreset) {
  Status(2, 1);
  Status(2, 1);
  ASSERT_EQ(Attached(), (std::vector<int>{166}));
  const FakeObjectEffect* shown = AsFake(actor->m_effects.back());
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
  EXPECT_EQ(actor->received,
            (std::vector<int>{kActorMsgStatusVisual, 69, kActorMsgStatusVisual, 70, kActorMsgStatusVisual, 127}));
}

}  // namespace

namespace {

class Auras : public StatusVisual {
 protected:
  void SetUp() override {
    StatusVisual::SetUp();
    actor->m_baseJob = 7;
  }
  void TearDown() override {
    g_auraSetting = 1;
    StatusVisual::TearDown();
  }
  // The pooled effects a message starts, in order.
  std::vector<int> Launched(int msg) {
    m_router.pooled.clear();
    actor->SendMsg(nullptr, msg, 0, 0, 0, 0);
    std::vector<int> ids;
    for (const auto& [owner, id] : m_router.pooled) {
      EXPECT_EQ(owner, kId);
      ids.push_back(id);
    }
    return ids;
  }
};

TEST_F(Auras, EachJobFamilyGetsItsPairAndOverridesAboveZeroReplaceIt) {
  struct Case {
    int job, msg;
    std::vector<std::pair<int, int>> overrides;  // (index, effect)
    std::vector<int> launched;
  };
  const std::vector<Case> cases = {
      {7, 125, {}, {200, 976}},
      {7, 125, {{0, 700}, {1, 701}}, {200, 976}},     // the base pair has no overrides
      {4023, 125, {{2, 502}, {3, 0}}, {502, 976}},    // small body
      {4060, 125, {{4, 504}, {5, 505}}, {504, 505}},  // above 4000
      {23, 125, {{4, 504}}, {504, 976}},              // super novice
      // Old homunculus jobs lie above 4000, whose test comes first.
      {6001, 125, {{4, 504}, {6, 506}, {7, 507}}, {504, 976}},
      {1638, 125, {}, {}},
      {500, 125, {}, {}},  // monsters show none
      {1732, 125, {}, {}},
      {1330, 125, {}, {}},
      {7, 146, {}, {1022, 1023}},
      {7, 146, {{11, 611}, {12, 612}}, {611, 612}},
      {7, 147, {{9, 609}}, {609, 979}},
      {6001, 146, {{13, 613}, {14, 614}}, {613, 614}},
      {6001, 147, {}, {978, 979}},
  };
  for (const Case& c : cases) {
    SessionScripts().AuraLevels().fill(0);
    for (const auto& [index, effect] : c.overrides) SessionScripts().AuraLevels()[static_cast<size_t>(index)] = effect;
    actor->m_baseJob = c.job;
    actor->m_auraOn = 0;
    EXPECT_EQ(Launched(c.msg), c.launched) << c.job << " " << c.msg;
    EXPECT_EQ(actor->m_auraState, 1) << c.job;
  }
}

TEST_F(Auras, AnAuraIsDrawnOncePerSettingAndNotOnHiddenActors) {
  EXPECT_EQ(Launched(125), (std::vector<int>{200, 976}));
  EXPECT_TRUE(Launched(125).empty());  // the same setting: already drawn
  actor->RemoveAuraEffects();
  EXPECT_EQ(Launched(146), (std::vector<int>{1022, 1023}));
  // "/aura" off: the mark no longer matches, but setting 0 draws no ring
  // and an actor whose mark was cleared draws nothing.
  g_auraSetting = 0;
  EXPECT_EQ(Launched(125), (std::vector<int>{976}));
  actor->RemoveAuraEffects();
  EXPECT_TRUE(Launched(125).empty());
  g_auraSetting = 1;
  for (uint32_t bit : {0x2u, 0x4u, 0x40u}) {
    actor->RemoveAuraEffects();
    actor->m_options = bit;
    EXPECT_TRUE(Launched(125).empty()) << bit;
    EXPECT_EQ(actor->m_auraState, 1);
  }
}

TEST_F(StatusVisual, StatusesThatChangeTheActorItself) {
  // The mount: a row without a star sets the plain job directly, a star row
  // through SetJob's riding rule.
  for (auto [mounted, plain] : {std::pair{4116, 1}, std::pair{4199, 7}}) {
    actor->m_baseJob = mounted;
    Status(613, 1);
    EXPECT_EQ(actor->m_bodyStyle, 1);
    Status(613, 0);
    EXPECT_EQ(actor->m_bodyStyle, 0);
    EXPECT_EQ(actor->m_baseJob, plain) << mounted;
  }
  actor->m_baseJob = 1;
  // Transformations by slot.
  Status(651, 1, 1002);
  EXPECT_EQ(actor->m_spriteOverride[1], 1002);
  Status(651, 0);
  EXPECT_EQ(actor->m_spriteOverride[1], -1);
  // Spirit spheres by index.
  Status(365, 1, 3);
  EXPECT_EQ(actor->m_sphereSlots[2], 3);
  Status(365, 0);
  EXPECT_EQ(actor->m_sphereSlots[2], 0);
  // The level-99 aura goes to the pooled effects with its value.
  Status(571, 1, 0);
  EXPECT_EQ(m_router.level99, (std::vector<std::pair<bool, int>>{{true, 0}}));
  // Lying down holds the pose until the status ends.
  Status(29, 1);
  EXPECT_EQ(actor->m_lying, 1);
  EXPECT_TRUE(actor->m_holdMotion);
  Status(29, 0);
  EXPECT_EQ(actor->m_lying, 0);
  EXPECT_FALSE(actor->m_holdMotion);
  // The two pose statuses: the held one keeps the other from standing up.
  Status(933, 1);
  EXPECT_EQ(actor->m_state, 48);
  Status(893, 1);
  EXPECT_EQ(actor->m_state, 47);
  Status(893, 0);
  EXPECT_EQ(actor->m_state, 47);
  Status(933, 0);
  Status(893, 0);
  EXPECT_EQ(actor->m_state, 0);
}

TEST_F(StatusVisual, IvyStyleClanAndFlagStatuses) {
  // 646 launches 394 afresh with its three parameters 180, 180, -1.
  Status(646, 1);
  Status(646, 1);
  ASSERT_EQ(Attached(), (std::vector<int>{394}));
  const auto& aux = AsFake(actor->m_effects.back())->m_aux;
  EXPECT_EQ(aux[0], std::bit_cast<int32_t>(180.0f));
  EXPECT_EQ(aux[1], std::bit_cast<int32_t>(180.0f));
  EXPECT_EQ(aux[2], std::bit_cast<int32_t>(-1.0f));
  Status(646, 0);
  EXPECT_TRUE(Attached().empty());
  // 672 keeps its on flag.
  Status(672, 1);
  EXPECT_EQ(actor->m_status672, 1);
  Status(672, 0);
  EXPECT_EQ(actor->m_status672, 0);
  // 696: the clan look with the extra value, or none without one.
  actor->SendMsg(nullptr, kActorMsgStatusVisual, 696, 1, 0, 5);
  EXPECT_EQ(std::make_pair(actor->m_clanFlag, actor->m_clanValue), std::make_pair(1, 5));
  actor->SendMsg(nullptr, kActorMsgStatusVisual, 696, 1, 0, 0);
  EXPECT_EQ(std::make_pair(actor->m_clanFlag, actor->m_clanValue), std::make_pair(0, 0));
  // 856: the style value, and the session's copy for the player's own actor.
  SessionStatus().Numbers().playerFontCode = 0;
  Status(856, 1, 7);
  EXPECT_EQ(actor->m_fontCode, 7);
  EXPECT_EQ(SessionStatus().Numbers().playerFontCode, 0) << "another actor's style is its own";
  const int32_t account = SessionStatus().m_accountId;
  SessionStatus().m_accountId = kId;
  Status(856, 1, 9);
  EXPECT_EQ(SessionStatus().Numbers().playerFontCode, 9);
  SessionStatus().Numbers().playerFontCode = 0;
  SessionStatus().m_accountId = account;
}

TEST_F(StatusVisual, ScreenAndLightStatusesTouchOnlyThePlayersOwnActor) {
  SessionStatus().m_accountId = kId + 1;
  Status(34, 1);
  Status(160, 1);
  EXPECT_EQ(g_screenEffectCount, 0);
  EXPECT_EQ(g_weather.m_bDim, 0);
  SessionStatus().m_accountId = kId;
  Status(34, 1);
  EXPECT_EQ(g_screenEffectCount, 10000);
  EXPECT_EQ(g_screenEffectMode, 2);
  EXPECT_FLOAT_EQ(m_view.m_up.y, -1.0f);
  Status(34, 0);
  EXPECT_EQ(g_screenEffectCount, 0);
  EXPECT_FLOAT_EQ(m_view.m_up.y, 1.0f);
  Status(264, 1);
  EXPECT_EQ(g_screenEffectCount, 1);
  EXPECT_EQ(g_screenEffectMode, 1);
  g_screenEffectCount = 0;
  Status(160, 1);
  EXPECT_EQ(g_weather.m_bDim, 1);
  Status(149, 0);
  EXPECT_EQ(g_weather.m_bDim, 0);
}

}  // namespace
