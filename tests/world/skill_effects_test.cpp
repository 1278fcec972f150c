#include "world/skill_effects.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "platform/clock.h"
#include "session/session_lua_helper.h"
#include "session/session_records.h"
#include "session/session_scripts.h"
#include "test_actor.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/arrow_effect.h"
#include "world/msg_effect.h"
#include "world_fixture.h"

namespace {

// An object effect that keeps the points it is aimed at (message 14 hands
// a pointer that lives only during the call).
class AimedEffect : public FakeObjectEffect {
 public:
  using FakeObjectEffect::FakeObjectEffect;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgSetPos) aims.push_back(*reinterpret_cast<const C3dVector*>(p1));
    return FakeObjectEffect::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<C3dVector> aims;
};

class SkillFxRouter : public FakeEffectRouter {
 public:
  CTolvEffect* CreateObjectEffect(CAbleToMakeEffect* owner, int effectId, const C3dVector& offset,
                                  bool forceRender) override {
    auto* effect = new AimedEffect(owner, effectId, offset, forceRender);
    made.push_back(effect);
    return AsHandle(effect);
  }
  int GetTableLifetime(int effectId) override { return effectId == 700 ? 40 : 0; }
};

class SkillEffectsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    m_fx.m_world = &m_world;
    m_fx.m_view = &m_view;
    SetGameModeState(&m_fx);
    SetEffectRouter(&m_fxRouter);
    m_caster = Add(new TestActor);
    m_caster->SetGid(100);
    m_caster->m_pos = C3dVector(10, 0, 10);
    m_target = Add(new TestActor);
    m_target->SetGid(200);
    m_target->m_pos = C3dVector(30, 0, 10);
  }
  void Lua(const char* script) { ASSERT_TRUE(GiveSessionLua(SessionScripts(), script)); }

  // Each object effect made: its id, its owner's server id and the value of
  // its first message of the code (or -1).
  struct Made {
    int id, ownerId;
    intptr_t told;
    bool operator==(const Made&) const = default;
  };
  std::vector<Made> MadeWith(int msg) const {
    std::vector<Made> out;
    for (const FakeObjectEffect* e : m_fxRouter.made) {
      intptr_t told = -1;
      for (const auto& m : e->m_messages)
        if (m.first == msg) {
          told = m.second;
          break;
        }
      out.push_back({e->m_effectId, static_cast<CRenderObject*>(e->m_owner)->m_gid, told});
    }
    return out;
  }
  // The x of the position an effect was aimed at with message 14, or -1.
  float AimX(size_t index) const {
    const auto* effect = static_cast<const AimedEffect*>(m_fxRouter.made.at(index));
    return effect->aims.empty() ? -1.0f : effect->aims.front().x;
  }

  std::vector<PlacedEffect> Placed() const { return PlacedEffects(m_fxRouter); }
  // The arrows flying, by the points they were shot at.
  std::vector<C3dVector> Arrows() const {
    std::vector<C3dVector> out;
    for (const CArrowEffect* arrow : ObjectsOf<CArrowEffect>()) out.push_back(arrow->m_aimPos);
    return out;
  }

  FakeGameMode m_fx;
  SkillFxRouter m_fxRouter;
  TestActor* m_caster = nullptr;
  TestActor* m_target = nullptr;
};

TEST_F(SkillEffectsTest, UnknownSkillsLaunchNothing) {
  for (const int skill : {0, 1, 48, 4999, 65535, -1, INT_MAX, INT_MIN}) {
    LaunchSkillHitEffects(skill, 3, m_caster, m_target);
    EXPECT_FALSE(LaunchSkillUseEffects(skill, m_caster, m_target));
    EXPECT_FALSE(LaunchSkillGroundEffects(skill, 1, 2, 3));
  }
  EXPECT_TRUE(m_fxRouter.made.empty());
  EXPECT_TRUE(m_fxRouter.pooled.empty());
  EXPECT_TRUE(Placed().empty());
  EXPECT_TRUE(m_fx.requests.empty());
  // A known skill without a caster or a target shows nothing either.
  LaunchSkillHitEffects(14, 1, nullptr, m_target);
  LaunchSkillHitEffects(14, 1, m_caster, nullptr);
  EXPECT_TRUE(m_fxRouter.made.empty());
}

TEST_F(SkillEffectsTest, BuiltInHitRules) {
  const struct {
    int skill, hits;
    std::vector<Made> made;  // with the count of message 44
  } cases[] = {
      {14, 3, {{26, 200, 3}}},    // the hit count goes to the effect
      {8430, 5, {{26, 200, 1}}},  // a fixed count whatever the hits
      {8009, 1, {{565, 200, -1}}},
      {8009, 2, {{566, 200, -1}}},
      {8009, 5, {{567, 200, -1}}},
      {2055, 2, {{265, 100, 3}}},
      {421, 1, {{457, 100, -1}, {439, 100, -1}, {458, 200, -1}}},
      {2040, 1, {{38, 200, -1}, {719, 200, -1}, {721, 200, -1}, {425, 200, -1}}},
  };
  for (const auto& c : cases) {
    m_fxRouter.made.clear();
    LaunchSkillHitEffects(c.skill, c.hits, m_caster, m_target);
    EXPECT_EQ(MadeWith(kActorMsgEffectParam), c.made) << c.skill;
  }
}

TEST_F(SkillEffectsTest, AimsShakesAndPlacedEffects) {
  LaunchSkillHitEffects(15, 1, m_caster, m_target);  // C 27 aimed at the target
  LaunchSkillHitEffects(62, 1, m_caster, m_target);  // C 149 aimed at the caster
  ASSERT_EQ(m_fxRouter.made.size(), 2u);
  EXPECT_FLOAT_EQ(AimX(0), 30.0f);
  EXPECT_FLOAT_EQ(AimX(1), 10.0f);
  LaunchSkillHitEffects(271, 1, m_caster, m_target);
  EXPECT_EQ(m_fx.Count(CGameActor::kRequestQuake), 1);
  EXPECT_EQ(MadeWith(0).back(), (Made{266, 200, -1}));
  LaunchSkillHitEffects(490, 1, m_caster, m_target);
  const std::vector<PlacedEffect> placed = Placed();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].effectId, 537);
  EXPECT_EQ(placed[0].frames, 100);
  EXPECT_FLOAT_EQ(placed[0].at.x, 30.0f);
  // An effect of the caster aimed at the target, without a parameter.
  LaunchSkillHitEffects(152, 1, m_caster, m_target);
  EXPECT_EQ(MadeWith(kActorMsgEffectParam).back(), (Made{308, 100, -1}));
  EXPECT_FLOAT_EQ(AimX(m_fxRouter.made.size() - 1), 30.0f);
  m_fxRouter.registered.insert(1100);
  LaunchSkillHitEffects(5026, 1, m_caster, m_target);
  EXPECT_EQ(m_fxRouter.pooled, (std::vector<std::pair<int, int>>{{0, 1101}, {100, 1100}}));
}

TEST_F(SkillEffectsTest, RulesThatLookAtTheCastersEffects) {
  LaunchSkillHitEffects(2320, 1, m_caster, m_target);
  LaunchSkillHitEffects(2320, 1, m_caster, m_target);  // 890 is on the caster now
  std::vector<int> ids = m_fxRouter.MadeIds();
  EXPECT_EQ(ids, (std::vector<int>{886, 890, 58, 885, 58, 885}));
  m_fxRouter.made.clear();
  LaunchSkillHitEffects(2280, 1, m_caster, m_target);
  LaunchSkillHitEffects(2280, 1, m_caster, m_target);
  EXPECT_EQ(m_fxRouter.MadeIds(), (std::vector<int>{460}));
}

TEST_F(SkillEffectsTest, ArrowShowerShootsTheTargetThenItsEightNeighbours) {
  LaunchSkillHitEffects(47, 1, m_caster, m_target);
  const std::vector<C3dVector> arrows = Arrows();
  ASSERT_EQ(arrows.size(), 9u);
  EXPECT_FLOAT_EQ(arrows[0].x, 30.0f);
  int cx = 0, cy = 0;
  m_fx.WorldToCell(30.0f, 10.0f, &cx, &cy);
  for (size_t i = 0; i < 8; ++i) {
    const C3dVector want = Centre(cx + kCellNeighbours[i][0], cy + kCellNeighbours[i][1]);
    EXPECT_FLOAT_EQ(arrows[i + 1].x, want.x) << i;
    EXPECT_FLOAT_EQ(arrows[i + 1].z, want.z) << i;
  }
}

TEST_F(SkillEffectsTest, LuaEntriesReplaceTheBuiltInRules) {
  Lua(R"(
    function IsForceRenderEffect(id) return false end
    function HaveSkillEffectInfo(id) return id == 14 or id == 600 end
    function GetTargetEffectNum(id) if id == 14 then return 0 end return 3 end
    function GetTargetEffectID(id, i) if i == 2 then return -1 end return 800 + i end
    function GetTargetEffectWaveFileName(id) return "" end
    function GetEffectWaveFileName(id) return "" end
    function GetEffectNum(id) return 2 end
    function GetEffectID(id, i) return 900 + i end
    function IsOnTarget(id) return true end
    function GetGroundEffectNum(id) return 2 end
    function GetGroundEffectID(id, i) if i == 1 then return 700 end return 901 end
  )");
  // An entry without hit effects shows none: rule 14 is not applied.
  LaunchSkillHitEffects(14, 3, m_caster, m_target);
  EXPECT_TRUE(m_fxRouter.made.empty());
  // Index 2 answers -1 and is skipped; the pooled id starts with the target as owner.
  m_fxRouter.registered.insert(803);
  LaunchSkillHitEffects(600, 1, m_caster, m_target);
  EXPECT_EQ(MadeWith(0), (std::vector<Made>{{801, 200, -1}}));
  EXPECT_EQ(m_fxRouter.pooled, (std::vector<std::pair<int, int>>{{200, 803}}));
  // The use road: object effects on the caster aimed at the target; a pooled
  // one for a caster that aims at itself has no target.
  m_fxRouter.made.clear();
  m_fxRouter.pooled.clear();
  m_fxRouter.registered.insert(902);
  EXPECT_TRUE(LaunchSkillUseEffects(600, m_caster, m_target));
  EXPECT_EQ(MadeWith(0), (std::vector<Made>{{901, 100, -1}}));
  EXPECT_FLOAT_EQ(AimX(0), 30.0f);
  EXPECT_EQ(m_fxRouter.pooled, (std::vector<std::pair<int, int>>{{100, 902}}));
  // The ground road: a carrier lives the effect's frame count plus 10; a
  // pooled id starts without owner.
  m_fxRouter.pooled.clear();
  m_fxRouter.registered.insert(901);
  EXPECT_TRUE(LaunchSkillGroundEffects(600, 5, 6, 7));
  const std::vector<PlacedEffect> placed = Placed();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].effectId, 700);
  EXPECT_EQ(placed[0].frames, 50);
  EXPECT_EQ(m_fxRouter.pooled, (std::vector<std::pair<int, int>>{{0, 901}}));
}

}  // namespace

namespace {

// A target that keeps the hit records it is sent (messages 27, 130, 133).
class HitTarget : public TestActor {
 public:
  struct Got {
    int msg;
    HitRecord record;
    intptr_t shown;
  };
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgQueueHit || msg == 130 || msg == 133)
      hits.push_back({msg, *reinterpret_cast<const HitRecord*>(p1), p2});
    return TestActor::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<Got> hits;
};

class SkillMessagesTest : public SkillEffectsTest {
 protected:
  void SetUp() override {
    SkillEffectsTest::SetUp();
    m_hitTarget = Add(new HitTarget);
    m_hitTarget->SetGid(300);
    m_hitTarget->m_pos = C3dVector(40, 0, 10);
    m_caster->m_attackMotion = 2.0f;
    m_caster->m_motionDelay = 3.0f;
  }
  void Hit(int skill, int damage, int actionType, int hitCount, int level = 1) {
    SkillHitRecord r;
    r.skillId = skill;
    r.damage = damage;
    r.actionType = actionType;
    r.targetId = 300;
    r.level = level;
    r.hitCount = hitCount;
    r.hurtMotionMs = 576;
    m_caster->SendMsg(nullptr, kActorMsgSkillHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  }
  std::vector<int> Damages() const {
    std::vector<int> out;
    for (const auto& h : m_hitTarget->hits) out.push_back(h.record.damage);
    return out;
  }
  HitTarget* m_hitTarget = nullptr;
};

TEST_F(SkillMessagesTest, HitCountsSplitTheDamageAndSpaceTheHits) {
  const uint32_t now = plat::GetTickMs();
  // Several hits: 200 ms apart with the running damage; a count of 0 is one hit.
  Hit(30, 300, 8, 3);
  // The first shows when the caster's attack motion (as its new state set it) reaches its hit.
  const auto delay = static_cast<uint32_t>(static_cast<int>(m_caster->m_attackMotion * m_caster->m_motionDelay * 24));
  ASSERT_EQ(m_hitTarget->hits.size(), 3u);
  EXPECT_EQ(Damages(), (std::vector<int>{100, 100, 100}));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m_hitTarget->hits[i].record.showTime, now + delay + 200 * i) << i;
    EXPECT_EQ(m_hitTarget->hits[i].shown, static_cast<intptr_t>(100 * (i + 1))) << i;
    EXPECT_EQ(m_hitTarget->hits[i].record.attackerId, 100);
  }
  EXPECT_FLOAT_EQ(m_hitTarget->hits[0].record.motionFactor, 2.0f);
  m_hitTarget->hits.clear();
  Hit(30, 300, 8, 0);
  EXPECT_EQ(Damages(), (std::vector<int>{300}));
  EXPECT_EQ(m_hitTarget->hits[0].shown, 0);  // a single hit shows no running total
  // Type 6 counts as one hit of the divided damage.
  m_hitTarget->hits.clear();
  Hit(30, 100, 6, 4);
  EXPECT_EQ(Damages(), (std::vector<int>{25}));
  EXPECT_EQ(m_hitTarget->hits[0].record.msgCode, 97);
  // Skill 56: its hits 280 ms apart, the count in the level word.
  m_hitTarget->hits.clear();
  Hit(56, 90, 8, 3, 7);
  ASSERT_EQ(m_hitTarget->hits.size(), 3u);
  EXPECT_EQ(m_hitTarget->hits[2].record.showTime - m_hitTarget->hits[1].record.showTime, 280u);
  EXPECT_EQ(m_hitTarget->hits[0].record.secondDamage, 3);
  // Counts beyond 36 and damage at the 32-bit limits do not overflow.
  m_hitTarget->hits.clear();
  Hit(30, INT_MIN, 8, 37);
  Hit(30, INT_MAX, 8, 36);
  ASSERT_EQ(m_hitTarget->hits.size(), 37u);
  EXPECT_EQ(m_hitTarget->hits[0].record.damage, INT_MIN);
}

TEST_F(SkillMessagesTest, ActionTypesThatShowNothing) {
  const int stateBefore = m_caster->m_state;
  for (const int type : {7, 10, 11, 12, 3, 14, -1}) Hit(14, 100, type, 2);
  EXPECT_TRUE(m_hitTarget->hits.empty());
  EXPECT_TRUE(m_fxRouter.made.empty());
  EXPECT_EQ(m_caster->m_state, stateBefore);
  // A target that is not on the map gets nothing; the caster still shows the skill.
  SkillHitRecord r;
  r.skillId = 14;
  r.actionType = 8;
  r.targetId = 999;
  m_caster->SendMsg(nullptr, kActorMsgSkillHit, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  m_caster->SendMsg(nullptr, kActorMsgSkillHit, 0, 0, 0, 0);  // no record
  EXPECT_TRUE(m_hitTarget->hits.empty());
}

TEST_F(SkillMessagesTest, PosesLastAsLongAsTheServerSaidTheCastersStateLasts) {
  // The session keeps the time the server gave the caster's state; the
  // pose of these skills runs that long, then turns to its last frame.
  SessionRecords().SetKeyValue(100, 700);
  const struct {
    int skill, ticks, action, start, end;
    uint32_t ms;
  } cases[] = {
      {263, 4, 88, 0, 7, 700},  {272, 10, 96, 5, 5, 700},  {273, 6, 96, 1, 2, 700},  {371, 6, 96, 4, 4, 700},
      {2326, 6, 96, 4, 4, 700}, {2327, 6, 96, 5, 5, 700},  {2328, 6, 96, 1, 2, 700}, {2329, 6, 96, 3, 3, 700},
      {2330, 6, 96, 5, 5, 700}, {266, 10, 96, 3, 4, 1100}, {271, 4, 88, 0, 7, 3500},
  };
  for (const auto& c : cases) {
    m_caster->ClearSequences();
    m_caster->m_seqTicksPerStep = 10;
    const uint32_t now = plat::GetTickMs();
    Hit(c.skill, 100, 8, 1);
    EXPECT_EQ(m_caster->m_timedActionOn, 1) << c.skill;
    EXPECT_EQ(m_caster->m_seqTicksPerStep, c.ticks) << c.skill;
    EXPECT_EQ(m_caster->m_seqAction, c.action) << c.skill;
    EXPECT_EQ(m_caster->m_seqMotion, c.start) << c.skill;
    EXPECT_EQ(m_caster->m_seqEndMotion, c.end) << c.skill;
    EXPECT_EQ(m_caster->m_seqNextAction, c.action) << c.skill;
    EXPECT_EQ(m_caster->m_seqNextMotion, c.end) << c.skill;
    EXPECT_EQ(m_caster->m_seqEndTime, now + c.ms) << c.skill;
  }
}

TEST_F(SkillMessagesTest, RepeatedBlowsReplayTheCastersAttackMotionWithoutHittingIt) {
  // Each further hit of these skills queues an attack motion in place on the
  // caster beside the hit on the target; the caster itself shows no hit.
  for (const int skill : {136, 2022, 372, 394}) {
    m_caster->m_hitQueue.clear();
    m_hitTarget->hits.clear();
    Hit(skill, 300, 8, 3);
    ASSERT_EQ(m_caster->m_hitQueue.size(), 2u) << skill;
    for (const HitRecord& own : m_caster->m_hitQueue) EXPECT_EQ(own.msgCode, 108) << skill;
    ASSERT_EQ(m_hitTarget->hits.size(), 3u) << skill;
    EXPECT_EQ(m_hitTarget->hits[2].shown, 300) << skill;
  }
}

TEST_F(SkillMessagesTest, TheBirdAndTheWargFlyToWhereTheirSkillsGo) {
  m_caster->m_job = m_caster->m_baseJob = 4056;  // a ranger: an owl and a warg
  m_caster->SendMsg(nullptr, kActorMsgBirdOn, 0, 0, 0, 0);
  m_caster->SendMsg(nullptr, kActorMsgMountOn, 0, 0, 0, 0);
  auto* bird = dynamic_cast<CMsgEffect*>(m_caster->m_overlays[CGameActor::kSlotBird]);
  auto* warg = dynamic_cast<CMsgEffect*>(m_caster->m_overlays[CGameActor::kSlotCart]);
  ASSERT_NE(bird, nullptr);
  ASSERT_NE(warg, nullptr);
  // Skills of neither send them anywhere.
  Hit(14, 100, 8, 1);
  EXPECT_EQ(bird->m_moving, 0);
  EXPECT_EQ(warg->m_moving, 0);
  // The bird's attacks: it heads for the target, a tenth of the way a step.
  Hit(129, 100, 8, 1);
  EXPECT_EQ(bird->m_moving, 1);
  EXPECT_FLOAT_EQ(bird->m_origin.x, (40.0f - bird->m_pos.x) / 10);
  EXPECT_EQ(warg->m_moving, 0);
  // The warg's.
  Hit(2243, 100, 8, 1);
  EXPECT_EQ(warg->m_moving, 1);
  EXPECT_FLOAT_EQ(warg->m_origin.z, (10.0f - warg->m_pos.z) / 10);
  // The ground skill that sends the bird: to the cell's centre.
  bird->m_moving = 0;
  GroundSkillRecord r;
  r.skillId = 130;
  r.cellX = 4;
  r.cellY = 5;
  m_caster->SendMsg(nullptr, kActorMsgGroundSkill, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  EXPECT_EQ(bird->m_moving, 1);
  EXPECT_FLOAT_EQ(bird->m_origin.x, (Centre(4, 5).x - bird->m_pos.x) / 10);
}

TEST_F(SkillMessagesTest, GroundSkillsPlaceTheirEffectsAtTheCell) {
  const struct {
    int skill, level, effect;
  } cases[] = {{478, 6, 498}, {478, 5, 497}, {478, 10, 499}, {21, 1, 30}, {286, 1, 236}};
  for (const auto& c : cases) {
    m_fxRouter.made.clear();
    GroundSkillRecord r;
    r.skillId = c.skill;
    r.cellX = 4;
    r.cellY = 5;
    r.level = c.level;
    m_caster->SendMsg(nullptr, kActorMsgGroundSkill, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
    const std::vector<PlacedEffect> placed = Placed();
    ASSERT_EQ(placed.size(), 1u) << c.skill;
    EXPECT_EQ(placed[0].effectId, c.effect) << c.skill;
    EXPECT_FLOAT_EQ(placed[0].at.x, Centre(4, 5).x);
    EXPECT_EQ(placed[0].frames, 10);
  }
  // Unknown and negative ids place nothing.
  m_fxRouter.made.clear();
  for (const int skill : {0, -7, 99999}) {
    GroundSkillRecord r;
    r.skillId = skill;
    m_caster->SendMsg(nullptr, kActorMsgGroundSkill, reinterpret_cast<intptr_t>(&r), 0, 0, 0);
  }
  EXPECT_TRUE(Placed().empty());
  EXPECT_TRUE(m_fxRouter.made.empty());
}

}  // namespace
