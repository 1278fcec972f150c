#include <gtest/gtest.h>

#include <map>

#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/skill_unit.h"
#include "world_fixture.h"

namespace {

class UnitRouter : public FakeEffectRouter {
 public:
  int GetTableLifetime(int effectId) override {
    const auto it = frames.find(effectId);
    return it == frames.end() ? 0 : it->second;
  }
  std::map<int, int> frames{{25, 40}, {959, 60}, {315, 30}};
};

class UnitMode : public FakeGameMode {
 public:
  uint64_t LaunchEffectAt(const C3dVector& pos, int effectId, int lifetime, float) override {
    placed.push_back({effectId, pos});
    return 1;
  }
  std::vector<std::pair<int, C3dVector>> placed;
};

class HitSink : public TestActor {
 public:
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgQueueHit) hits.push_back({*reinterpret_cast<const HitRecord*>(p1), p2});
    return TestActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<std::pair<HitRecord, intptr_t>> hits;
};

class SkillUnitTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    m_units.m_world = &m_world;
    m_units.m_view = &m_view;
    SetGameModeState(&m_units);
    SetEffectRouter(&m_unitRouter);
    g_session->m_accountId = 2000001;
  }
  CSkill* Unit(int type, int creator = 5, int visible = 1, int range = 0) {
    auto* unit = Add(new CSkill);
    m_world.m_skills.push_back(unit);
    const SkillUnitRecord record{++m_nextId, creator, type, 4, 6, visible, range, 0};
    unit->SendMsg(nullptr, CSkill::kMsgDescribe, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    return unit;
  }
  // The ticks (from 0) on which the unit launched an object effect of the id.
  std::vector<int> LaunchTicks(CSkill& unit, int effectId, int ticks) {
    std::vector<int> out;
    for (int t = 0; t < ticks; ++t) {
      const size_t before = m_unitRouter.made.size();
      unit.OnProcess();
      for (size_t i = before; i < m_unitRouter.made.size(); ++i)
        if (m_unitRouter.made[i]->m_effectId == effectId) out.push_back(t);
    }
    return out;
  }

  UnitMode m_units;
  UnitRouter m_unitRouter;
  int m_nextId = 900;
};

TEST_F(SkillUnitTest, SetUpPlacesTheUnitAndDecidesWhetherItIsRevealed) {
  const struct {
    int creator, visible;
    bool revealed;
  } cases[] = {{5, 1, true}, {5, 0, false}, {2000001, 0, true}};
  for (const auto& c : cases) {
    CSkill* unit = Unit(143, c.creator, c.visible);
    EXPECT_EQ(unit->IsRevealed(), c.revealed) << c.creator << " " << c.visible;
    EXPECT_TRUE(unit->m_isPickable);
    EXPECT_EQ(unit->m_triggerEffectId, 106);
    EXPECT_EQ(unit->GetServerId(), static_cast<uint32_t>(unit->m_unitId));
    EXPECT_FLOAT_EQ(unit->m_pos.x, Centre(4, 6).x);
  }
  // A hidden trap of type 148 gets its shield effect when revealed, once.
  CSkill* trap = Unit(148, 5, 0);
  EXPECT_TRUE(m_unitRouter.made.empty());
  trap->SendMsg(nullptr, CSkill::kMsgReveal, 0, 0, 0, 0);
  trap->SendMsg(nullptr, CSkill::kMsgReveal, 0, 0, 0, 0);
  EXPECT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{145}));
}

TEST_F(SkillUnitTest, PeriodicEffectsRelaunchAtTheirFrameCountLessTheStep) {
  // A fire wall: effect 25 of 40 frames, step 7: at once, then every 33 ticks.
  CSkill* wall = Unit(127);
  EXPECT_EQ(LaunchTicks(*wall, 25, 100), (std::vector<int>{0, 33, 66, 99}));
  CSkill* fast = Unit(255);
  EXPECT_EQ(LaunchTicks(*fast, 25, 80), (std::vector<int>{0, 39, 78}));
  // A type change restarts the period, so the new type's effect starts at once.
  wall->SendMsg(nullptr, CSkill::kMsgTypeChange, 126, 0, 0, 0);
  EXPECT_EQ(LaunchTicks(*wall, 315, 30), (std::vector<int>{0, 23}));
}

TEST_F(SkillUnitTest, SprungTrapsLaunchTheirTriggerAimedAtThemselves) {
  CSkill* trap = Unit(143);
  trap->SendMsg(nullptr, CSkill::kMsgTypeChange, 140, 0, 0, 0);
  ASSERT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{106}));
  EXPECT_TRUE(m_unitRouter.made[0]->Told(kActorMsgSetPos));
  CSkill* plain = Unit(141);  // no trigger
  plain->SendMsg(nullptr, CSkill::kMsgTypeChange, 140, 0, 0, 0);
  EXPECT_EQ(m_unitRouter.made.size(), 1u);
}

TEST_F(SkillUnitTest, RainUnitsCoverTheirRadiusInAGrid) {
  CSkill* rain = Unit(245, 5, 1, 2);
  rain->OnProcess();
  ASSERT_EQ(m_units.placed.size(), 25u);
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& p : m_units.placed) {
    EXPECT_EQ(p.first, 959);
    minX = std::min(minX, p.second.x);
    maxX = std::max(maxX, p.second.x);
  }
  EXPECT_NEAR(maxX - minX, 24.0f, 2.01f);  // five columns 6 apart, each jittered by up to 2
  rain->OnProcess();
  EXPECT_EQ(m_units.placed.size(), 25u);  // the next period is 40 ticks away
}

TEST_F(SkillUnitTest, KeptEffectIsRelaunchedWhenItEnded) {
  CSkill* unit = Unit(131);
  unit->OnProcess();
  ASSERT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{319}));
  EXPECT_EQ(m_unitRouter.made[0]->m_lifetime, 1021);  // grows every tick
  unit->OnProcess();
  EXPECT_EQ(m_unitRouter.made[0]->m_lifetime, 1042);
  // The effect ends and the world deletes it; the unit launches a new one.
  CTolvEffect* effect = m_unitRouter.made[0];
  unit->SendMsg(effect, CAbleToMakeEffect::kMsgEffectEnded, 0, 0, 0, 0);
  m_world.RemoveGameObject(effect);
  m_unitRouter.made.clear();
  unit->OnProcess();
  EXPECT_EQ(m_unitRouter.MadeIds(), (std::vector<int>{319}));
}

TEST_F(SkillUnitTest, HitsDealtByAUnit) {
  auto* target = Add(new HitSink);
  target->SetGid(4242);
  CSkill* unit = Unit(127);
  const uint32_t now = plat::GetTickMs();
  const struct {
    int skill, damage, hits;
    std::vector<int> running;
    int hitEffect;
  } cases[] = {
      {18, 300, 3, {100, 200, 300}, 49},
      {25, 300, 0, {300}, 0},   // 0 counts as one hit
      {600, 10, 1, {10}, -1},
  };
  for (const auto& c : cases) {
    target->hits.clear();
    SkillHitRecord r;
    r.skillId = c.skill;
    r.damage = c.damage;
    r.targetId = 4242;
    r.hitCount = c.hits;
    unit->SendMsg(nullptr, CSkill::kMsgUnitHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    ASSERT_EQ(target->hits.size(), c.running.size()) << c.skill;
    for (size_t i = 0; i < c.running.size(); ++i) {
      EXPECT_EQ(target->hits[i].second, c.running[i]) << c.skill;
      EXPECT_EQ(target->hits[i].first.showTime, now + 200 * i) << c.skill;
      EXPECT_EQ(target->hits[i].first.msgCode, 26);
      EXPECT_EQ(target->hits[i].first.attackerId, unit->m_unitId);
      EXPECT_EQ(target->hits[i].first.effectId, c.hitEffect) << c.skill;
    }
  }
  // A target that is not there gets nothing.
  SkillHitRecord r;
  r.targetId = 1;
  unit->SendMsg(nullptr, CSkill::kMsgUnitHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
}

TEST_F(SkillUnitTest, GraffitiKeepsItsTextAndCell) {
  auto* graffiti = Add(new CGraffiSkill);
  graffiti->SendMsg(nullptr, CGraffiSkill::kMsgSetId, 77, 0, 0, 0);
  const std::string longText(300, 'a');
  graffiti->SendMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(longText.c_str()), 3, 4, 0);
  EXPECT_EQ(graffiti->GetServerId(), 77u);
  EXPECT_EQ(graffiti->m_text.size(), 255u);
  EXPECT_EQ(graffiti->m_textCellY, 4);
}

}  // namespace
