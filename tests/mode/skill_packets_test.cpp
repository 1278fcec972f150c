// Skill hits (0x0114, 0x0115, 0x01de), skills used on a target (0x011a,
// 0x09cb), the attack notice (0x008a and its later forms) and the pet's
// packets, each with bytes from the map-server stand-in and what the acting
// actor, the target, the effects, the session and the chat show after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actor_packets_fixture.h"
#include "app/time_scheduler.h"
#include "mode/chat/command_switches.h"
#include "mode/packets/skill_use_effects.h"
#include "session/login_records.h"
#include "session/session_companions.h"
#include "session/session_name_tables.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "session/session_talk_tables.h"
#include "session/session_world.h"
#include "support/temp_dir.h"
#include "ui/msg_str.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/actor_records.h"
#include "world/combat_records.h"
#include "world/skill_unit.h"
#include "world/world_hosts.h"

using namespace mapfix;

namespace {

constexpr int32_t kSelf = 2000001;  // the fixture's account id
constexpr int32_t kCaster = 110001;
constexpr int32_t kVictim = 110002;
constexpr int kMonsterJob = 1002;

// A character that keeps the skill hits (message 37), the attack actions
// (message 11) and the talk balloons it is sent.
class SkillActor : public CPc {
 public:
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgSkillHit && p1) hits.push_back(*reinterpret_cast<const SkillHitRecord*>(p1));
    if (msg == kActorMsgHitRecord && p1) actions.push_back(*reinterpret_cast<const ActionRecord*>(p1));
    if (msg == kActorMsgTalk && p1) talks.emplace_back(reinterpret_cast<const char*>(p1));
    if (msg == kActorMsgFloatNumber) numbers.push_back({static_cast<int>(p1), static_cast<uint32_t>(p2)});
    if (msg == kActorMsgRemoveEffect) removed.push_back(static_cast<int>(p1));
    msgs.push_back(msg);
    return CPc::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  void SetAction(int action, int ignored, int playMode) override {
    actionsSet.push_back({action, ignored, playMode});
    CPc::SetAction(action, ignored, playMode);
  }
  std::vector<std::array<int, 3>> actionsSet;
  std::vector<SkillHitRecord> hits;
  std::vector<ActionRecord> actions;
  std::vector<std::string> talks;
  std::vector<int> msgs;
  std::vector<std::pair<int, uint32_t>> numbers;  // value, colour
  std::vector<int> removed;
};

// A trap on the ground that keeps the hits it deals.
class RecordingUnit : public CSkill {
 public:
  using CSkill::CSkill;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgSkillHit && p1) hits.push_back(*reinterpret_cast<const SkillHitRecord*>(p1));
    if (msg == kActorMsgTalk) ++talks;
    return 0;
  }
  std::vector<SkillHitRecord> hits;
  int talks = 0;
};

std::vector<int32_t> Words(const SkillHitRecord& r) {
  return {r.skillId,  r.damage, r.actionType, r.targetId,       r.unused1,     r.level,
          r.hitCount, r.cellX,  r.cellY,      r.attackMotionMs, r.hurtMotionMs};
}
std::vector<int32_t> Words(const ActionRecord& r) {
  return {r.totalDamage, r.leftDamage, r.actionType,     r.targetId,     r.unused,   r.hitCount,
          r.cellX,       r.cellY,      r.attackMotionMs, r.hurtMotionMs, r.highlight};
}

// The three skill-hit versions, from one set of fields.
Bytes HitShort(uint16_t skill, int32_t source, int32_t target, int16_t damage, int16_t level, int16_t hits,
               uint8_t type) {
  return Pkt(0x0114)
      .U16(skill)
      .I32(source)
      .I32(target)
      .U32(9000)
      .I32(300)
      .I32(200)
      .U16(static_cast<uint16_t>(damage))
      .U16(static_cast<uint16_t>(level))
      .U16(static_cast<uint16_t>(hits))
      .U8(type)
      .Finish();
}
Bytes HitAtCell(uint16_t skill, int32_t source, int32_t target, int16_t x, int16_t y, int16_t damage, int16_t level,
                int16_t hits, uint8_t type) {
  return Pkt(0x0115)
      .U16(skill)
      .I32(source)
      .I32(target)
      .U32(9000)
      .I32(300)
      .I32(200)
      .U16(static_cast<uint16_t>(x))
      .U16(static_cast<uint16_t>(y))
      .U16(static_cast<uint16_t>(damage))
      .U16(static_cast<uint16_t>(level))
      .U16(static_cast<uint16_t>(hits))
      .U8(type)
      .Finish();
}
Bytes HitLong(uint16_t skill, int32_t source, int32_t target, int32_t damage, int16_t level, int16_t hits,
              uint8_t type) {
  return Pkt(0x01de)
      .U16(skill)
      .I32(source)
      .I32(target)
      .U32(9000)
      .I32(300)
      .I32(200)
      .I32(damage)
      .U16(static_cast<uint16_t>(level))
      .U16(static_cast<uint16_t>(hits))
      .U8(type)
      .Finish();
}
Bytes AttackNoticeBytes(int32_t source, int32_t target, int32_t attackMotion, int32_t damageMotion, int16_t damage,
                        int16_t count, uint8_t action, int16_t second) {
  return Pkt(0x008a)
      .I32(source)
      .I32(target)
      .U32(700)
      .I32(attackMotion)
      .I32(damageMotion)
      .U16(static_cast<uint16_t>(damage))
      .U16(static_cast<uint16_t>(count))
      .U8(action)
      .U16(static_cast<uint16_t>(second))
      .Finish();
}

Bytes SkillUse(uint16_t skill, int16_t amount, uint32_t target, int32_t source, uint8_t result) {
  return Pkt(0x011a).U16(skill).U16(static_cast<uint16_t>(amount)).U32(target).I32(source).U8(result).Finish();
}
Bytes SkillUseLong(uint16_t skill, int32_t amount, uint32_t target, int32_t source, uint8_t result) {
  return Pkt(0x09cb).U16(skill).I32(amount).U32(target).I32(source).U8(result).Finish();
}

class SkillPackets : public ActorPackets {
 protected:
  void SetUp() override {
    ActorPackets::SetUp();
    InstallWorldHosts();
    SetNpcActorMakers(
        {[]() -> CGameActor* { return new SkillActor; }, nullptr, []() -> CGameActor* { return new SkillActor; }});
    m_router.made.clear();
  }
  void TearDown() override {
    ClearWorldHosts();
    ActorPackets::TearDown();
  }
  SkillActor* Spawn(int32_t id, int job = 0, int x = 22, int y = 22) {
    Bytes entry = EntryPacket(kEntries[8], id, x, y);
    entry[4] = 1;  // made by the makers above
    Handle(entry);
    auto* actor = dynamic_cast<SkillActor*>(Actor(static_cast<uint32_t>(id)));
    if (actor && job) actor->m_job = actor->m_baseJob = job;
    if (actor) actor->msgs.clear();
    m_router.made.clear();
    return actor;
  }
  // Ids of the object effects launched on an owner since the last clear.
  std::vector<int> MadeOn(const CAbleToMakeEffect* owner) const {
    std::vector<int> ids;
    for (const FakeObjectEffect* e : m_router.made)
      if (e->m_owner == owner) ids.push_back(e->m_effectId);
    return ids;
  }
  static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
  CGameActor* Self() const { return m_mode->m_world->GetPlayer<CGameActor>(); }
  // The monster tables: the monster of job 1002 ("PORING", speaking as
  // "Poring") takes action 3 once for skill 28 and says "hit you" when it
  // attacks.
  void LoadMonsterTables() {
    testsupport::WriteHostFile(m_dir.File("data/MonsterSkillInfo.xml"),
                               "<Monster_Action_Table><poring><_28><action>3</action><loopType>1</loopType></_28>"
                               "</poring></Monster_Action_Table>");
    testsupport::WriteHostFile(m_dir.File("data/MonsterTalkTable.xml"),
                               "<enemy_monster_talk_table><poring><attack>hit you</attack></poring>"
                               "</enemy_monster_talk_table>");
    SessionTalkTables().LoadXmlTables();
    SessionNameTables().JobNameTable().assign(1100, nullptr);
    SessionNameTables().JobNameTable()[kMonsterJob] = "PORING";
    SessionWorld().SetActorNameQuery([](int id) { return std::string(id == kVictim ? "Poring" : ""); });
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
};

// --- Skill hits ---------------------------------------------------------------

TEST_F(SkillPackets, EachVersionHandsTheSourceItsHitRecordWithSignedFields) {
  SkillActor* caster = Spawn(kCaster);
  ASSERT_NE(caster, nullptr);
  ASSERT_NE(Spawn(kVictim), nullptr);
  const struct {
    const char* name;
    Bytes packet;
    std::vector<int32_t> words;
  } cases[] = {
      // Damage -1 (0xffff) stays -1; a negative level and hit count keep their sign.
      {"short", HitShort(5, kCaster, kVictim, -1, -1, 3, 8), {5, -1, 8, kVictim, 9000, -1, 3, -1, -1, 300, 200}},
      {"at cell",
       HitAtCell(17, kCaster, kVictim, 101, 50, 250, 4, 1, 6),
       {17, 250, 6, kVictim, 9000, 4, 1, 101, 50, 300, 200}},
      {"long",
       HitLong(0xFFFF, kCaster, kVictim, 123456, 10, 2, 8),
       {65535, 123456, 8, kVictim, 9000, 10, 2, -1, -1, 300, 200}},
      {"long -1", HitLong(5, kCaster, kVictim, -1, 1, 1, 6), {5, -1, 6, kVictim, 9000, 1, 1, -1, -1, 300, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    caster->hits.clear();
    Handle(c.packet);
    ASSERT_EQ(caster->hits.size(), 1u);
    EXPECT_EQ(Words(caster->hits[0]), c.words);
  }
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
}

TEST_F(SkillPackets, APlayerCharacterShoutsTheSkillAMonsterDoesNot) {
  SkillActor* fighter = Spawn(kCaster);
  SkillActor* monster = Spawn(kVictim, kMonsterJob);
  ASSERT_TRUE(fighter && monster);
  for (const Bytes& hit : {HitShort(5, kCaster, kVictim, 10, 3, 1, 6), HitLong(5, kVictim, kCaster, 10, 3, 1, 6)}) {
    m_mode->m_lastSkillShoutTime = 0;
    Handle(hit);
  }
  EXPECT_EQ(fighter->talks.size(), 1u);
  EXPECT_TRUE(monster->talks.empty());
  EXPECT_EQ(monster->hits.size(), 1u);
}

TEST_F(SkillPackets, ATrapAsSourceGetsItsHitAndShoutsNothing) {
  auto* trap = new RecordingUnit(7001);
  trap->SetGid(7001);
  m_mode->m_world->m_skills.push_back(trap);
  m_mode->m_world->AddGameObject(trap);
  ASSERT_EQ(m_mode->m_world->FindSkill(7001), trap);
  ASSERT_NE(Spawn(kVictim), nullptr);
  Handle(HitShort(116, 7001, kVictim, 80, 5, 1, 6));
  Handle(HitLong(116, 7001, kVictim, 80, 5, 1, 6));
  EXPECT_EQ(trap->hits.size(), 2u);
  EXPECT_EQ(trap->talks, 0);
}

TEST_F(SkillPackets, SkillTwentyTwoFortyTwoAtThePlayerShowsNothing) {
  SkillActor* caster = Spawn(kCaster);
  SkillActor* other = Spawn(kVictim);
  ASSERT_TRUE(caster && other);
  Handle(HitLong(2242, kCaster, kSelf, 500, 5, 1, 6));
  EXPECT_TRUE(caster->msgs.empty());
  EXPECT_TRUE(m_router.made.empty());
  // At anyone else it is an ordinary hit.
  Handle(HitLong(2242, kCaster, kVictim, 500, 5, 1, 6));
  EXPECT_EQ(caster->hits.size(), 1u);
}

TEST_F(SkillPackets, TheLongVersionAddsItsOwnVisualsOnlyWhereTheRowSays) {
  SkillActor* caster = Spawn(kCaster);
  SkillActor* victim = Spawn(kVictim);
  ASSERT_TRUE(caster && victim);
  const struct {
    uint16_t skill;
    int32_t source, target;
    int16_t level;
    CAbleToMakeEffect* owner;
    int effect;
    int count;  // copies of the effect on the owner
  } cases[] = {
      {141, kCaster, kVictim, -1, victim, 129, 1}, {141, kCaster, kVictim, 5, victim, 129, 0},
      {662, kCaster, kVictim, 1, victim, 372, 1},  {662, kCaster, kCaster, 1, caster, 372, 0},  // not on itself
      {749, kSelf, kSelf, 1, nullptr, 1121, 2},    // the player hits itself: twice on the player
      {2238, 999999, kVictim, 1, victim, 146, 1},  // whether or not the source is known
      {2254, kCaster, 999999, 1, caster, 135, 0},  // an unknown target launches nothing
      {2203, kCaster, kVictim, 1, caster, 726, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    m_router.made.clear();
    Handle(HitLong(c.skill, c.source, c.target, 100, c.level, 1, 6));
    const std::vector<int> made = MadeOn(c.owner ? c.owner : Self());
    EXPECT_EQ(std::count(made.begin(), made.end(), c.effect), c.count);
  }
  // A source that already carries effect 726 does not get a second.
  m_router.made.clear();
  Handle(HitLong(2203, kCaster, kVictim, 100, 1, 1, 6));
  EXPECT_FALSE(Has(MadeOn(caster), 726));
}

TEST_F(SkillPackets, AMonsterTakesItsOwnActionForTheSkillInEveryVersion) {
  LoadMonsterTables();
  SkillActor* fighter = Spawn(kCaster);
  SkillActor* monster = Spawn(kVictim, kMonsterJob);
  ASSERT_TRUE(fighter && monster);
  const std::array<int, 3> action{16, 1, 0};  // (3 - 1) x 8, played once (loop type 1)
  for (const Bytes& hit :
       {HitShort(28, kVictim, kCaster, 10, 3, 1, 6), HitAtCell(28, kVictim, kCaster, 5, 5, 10, 3, 1, 6),
        HitLong(28, kVictim, kCaster, 10, 3, 1, 6)}) {
    monster->actionsSet.clear();
    Handle(hit);
    EXPECT_EQ(std::count(monster->actionsSet.begin(), monster->actionsSet.end(), action), 1);
  }
  // A skill the table does not list for it: no action of its own, and no shout either.
  monster->actionsSet.clear();
  Handle(HitShort(29, kVictim, kCaster, 10, 3, 1, 6));
  EXPECT_EQ(std::count(monster->actionsSet.begin(), monster->actionsSet.end(), action), 0);
  EXPECT_TRUE(monster->talks.empty());

  // Used on a target, the monster plays the action and still shouts; its
  // state stays. A player character takes the skill's caster state instead.
  monster->actionsSet.clear();
  m_mode->m_lastSkillShoutTime = 0;
  Handle(SkillUse(28, 5, kCaster, kVictim, 1));
  EXPECT_EQ(monster->actionsSet.back(), action);
  EXPECT_EQ(monster->talks.size(), 1u);
  EXPECT_EQ(monster->m_state, CGameActor::kStateStand);
  Handle(SkillUse(28, 5, kVictim, kCaster, 1));
  EXPECT_NE(fighter->m_state, CGameActor::kStateStand);
}

TEST_F(SkillPackets, AMonsterAttackingANewTargetSaysItsAttackLine) {
  LoadMonsterTables();
  SkillActor* fighter = Spawn(kCaster);
  SkillActor* monster = Spawn(kVictim, kMonsterJob);
  ASSERT_TRUE(fighter && monster);
  Handle(AttackNoticeBytes(kVictim, kCaster, 140, 150, 5, 1, 0, 0));
  EXPECT_EQ(monster->talks, std::vector<std::string>{"Poring : hit you"});
  EXPECT_EQ(ChatTexts(), std::vector<std::string>{"Poring : hit you"});
  // The same target again, and sitting or standing (types 1 to 3): no line.
  Handle(AttackNoticeBytes(kVictim, kCaster, 140, 150, 5, 1, 0, 0));
  monster->m_targetId = 0;
  Handle(AttackNoticeBytes(kVictim, kCaster, 140, 150, 0, 1, 2, 0));
  EXPECT_EQ(monster->talks.size(), 1u);
  EXPECT_EQ(monster->actions.size(), 3u);
  // With the talk switch on, the balloon only.
  g_commandSwitches.noTalkMsg = 1;
  monster->m_targetId = 0;
  Handle(AttackNoticeBytes(kVictim, kCaster, 140, 150, 5, 1, 0, 0));
  g_commandSwitches.noTalkMsg = 0;
  EXPECT_EQ(monster->talks.size(), 2u);
  EXPECT_EQ(ChatTexts().size(), 1u);
}

// --- Skills used on a target ---------------------------------------------------

TEST_F(SkillPackets, HealsShowTheirEffectByAmountAndTheRawNumber) {
  SkillActor* target = Spawn(kVictim);
  ASSERT_NE(target, nullptr);
  const struct {
    Bytes packet;
    int effect;
    int number;
    uint32_t colour;
  } cases[] = {
      // From an unknown source: no shout, no turn, but the heal shows.
      {SkillUse(28, 199, kVictim, 999999, 1), 7, 199, 0xFF00FF00u},
      {SkillUse(28, 200, kVictim, 999999, 1), 312, 200, 0xFF00FF00u},
      {SkillUseLong(28, 3999, kVictim, 999999, 1), 313, 3999, 0xFF00FF00u},
      {SkillUseLong(28, 4000, kVictim, kCaster, 1), 325, 4000, 0xFF00FF00u},
      // Skill 9 shows its level, held at 1 below but not capped above.
      {SkillUse(9, -5, kVictim, 999999, 1), -1, 1, 0xFF0000FFu},
      {SkillUseLong(9, 250, kVictim, 999999, 1), -1, 250, 0xFF0000FFu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    m_router.made.clear();
    target->numbers.clear();
    Handle(c.packet);
    if (c.effect >= 0) {
      EXPECT_EQ(MadeOn(target), std::vector<int>{c.effect});
    }
    ASSERT_EQ(target->numbers.size(), 1u);
    EXPECT_EQ(target->numbers[0].first, c.number);
    EXPECT_EQ(target->numbers[0].second, c.colour);
  }
}

TEST_F(SkillPackets, AFailedSkillStillShoutsAndTurnsButShowsNothing) {
  SkillActor* caster = Spawn(kCaster, 0, 22, 22);
  SkillActor* target = Spawn(kVictim, 0, 26, 22);
  ASSERT_TRUE(caster && target);
  caster->m_angle = 0;
  m_mode->m_lastSkillShoutTime = 0;
  Handle(SkillUse(28, 500, kVictim, kCaster, 0));
  EXPECT_EQ(caster->talks.size(), 1u);
  EXPECT_NE(caster->m_angle, 0.0f);
  EXPECT_TRUE(m_router.made.empty());
  EXPECT_TRUE(target->numbers.empty());
  // A cell skill turns the source to the cell of the target field.
  const float before = caster->m_angle;
  Handle(SkillUse(21, 3, (22u << 16) | 30u, kCaster, 0));
  EXPECT_NE(caster->m_angle, before);
}

TEST_F(SkillPackets, RowsOfSeveralStepsUseLevelsAndNeededActors) {
  SkillActor* caster = Spawn(kCaster);
  SkillActor* target = Spawn(kVictim);
  ASSERT_TRUE(caster && target);
  // Skill 425: every copy of the level's effect goes before one is launched.
  Handle(SkillUse(425, 10, kVictim, kCaster, 1));
  Handle(SkillUse(425, 10, kVictim, kCaster, 1));
  EXPECT_EQ(std::count(caster->removed.begin(), caster->removed.end(), 476), 1);
  const std::vector<int> windEffects = MadeOn(caster);
  EXPECT_EQ(std::count(windEffects.begin(), windEffects.end(), 476), 2);
  m_router.made.clear();
  Handle(SkillUse(425, 1, kVictim, kCaster, 1));
  EXPECT_TRUE(Has(MadeOn(caster), 467));

  // Skill 720: ten effects around the source, each told where to fly.
  m_router.made.clear();
  Handle(SkillUse(720, 5, kVictim, kCaster, 1));
  const std::vector<int> made = MadeOn(caster);
  EXPECT_EQ(std::count(made.begin(), made.end(), 801), 10);
  for (const FakeObjectEffect* e : m_router.made) EXPECT_TRUE(e->Told(14));

  // Skill 2218 with an unknown target: nothing launched, the source's orb goes.
  m_router.made.clear();
  caster->removed.clear();
  Handle(SkillUse(2218, 1, 999999, kCaster, 1));
  EXPECT_TRUE(m_router.made.empty());
  EXPECT_EQ(caster->removed, std::vector<int>{735});

  // Skill 5036: a pooled effect at the target that lasts `amount` frames.
  Handle(SkillUse(5036, 40, kVictim, kCaster, 1));
  ASSERT_FALSE(m_router.pooled.empty());
  EXPECT_EQ(m_router.pooled.back(), (std::pair<int, int>{0, 1099}));
}

TEST_F(SkillPackets, HomunculusRestFromThePlayerClosesItsWindowsEvenWhenItFails) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  for (int id : {kWndHomun, kWndHomunSkillList}) {
    UIWindowClass c;
    c.construct = [] { return std::make_unique<UIWindow>(); };
    c.width = c.height = 10;
    mgr->RegisterWindowClass(id, std::move(c));
  }
  const auto open = [mgr] {
    mgr->MakeWindow(kWndHomun);
    mgr->MakeWindow(kWndHomunSkillList);
    SessionOptions().m_onHoUserAI = 1;
  };
  // Another actor's rest leaves them.
  open();
  ASSERT_NE(Spawn(kCaster), nullptr);
  Handle(SkillUse(244, 1, 0, kCaster, 0));
  EXPECT_NE(mgr->GetWindow(kWndHomun), nullptr);
  Handle(SkillUse(244, 1, 0, kSelf, 0));
  EXPECT_EQ(mgr->GetWindow(kWndHomun), nullptr);
  EXPECT_EQ(mgr->GetWindow(kWndHomunSkillList), nullptr);
  EXPECT_EQ(SessionOptions().m_onHoUserAI, 0);
}

TEST_F(SkillPackets, UnknownSkillIdsLaunchNothing) {
  SkillActor* caster = Spawn(kCaster);
  ASSERT_NE(caster, nullptr);
  ASSERT_NE(Spawn(kVictim), nullptr);
  for (uint16_t skill : {0, 59999, 65535}) {
    SCOPED_TRACE(skill);
    m_router.made.clear();
    Handle(SkillUse(skill, 5, kVictim, kCaster, 1));
    EXPECT_TRUE(m_router.made.empty());
    // A hit of it adds nothing on the target (the caster plays its own
    // default skill motion).
    Handle(HitLong(skill, kCaster, kVictim, 5, 1, 1, 6));
    EXPECT_TRUE(MadeOn(Actor(kVictim)).empty());
  }
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
}

// --- The attack notice ----------------------------------------------------------

TEST_F(SkillPackets, TheAttackNoticeGivesTheAttackerItsActionWithDefaultMotions) {
  SkillActor* attacker = Spawn(kCaster);
  ASSERT_NE(Spawn(kVictim), nullptr);
  const struct {
    int32_t attackMotion, damageMotion;
    uint8_t action;
    int32_t wantAttack, wantDamage;
  } cases[] = {
      {0, 0, 8, 1440, 1440}, {0, 0, 0, 1440, 0}, {0, 0, 4, 1440, 0}, {140, 150, 8, 140, 150}, {140, 150, 4, 140, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.action) << " " << c.attackMotion);
    attacker->actions.clear();
    Handle(AttackNoticeBytes(kCaster, kVictim, c.attackMotion, c.damageMotion, -12, 2, c.action, 3));
    ASSERT_EQ(attacker->actions.size(), 1u);
    EXPECT_EQ(Words(attacker->actions[0]),
              (std::vector<int32_t>{-12, 3, c.action, kVictim, 700, 2, -1, -1, c.wantAttack, c.wantDamage, 0}));
  }
  // The newest form carries the highlight flag.
  attacker->actions.clear();
  Handle(
      Pkt(0x08c8).I32(kCaster).I32(kVictim).U32(700).I32(140).I32(150).I32(70000).U8(1).U16(1).U8(0).I32(0).Finish());
  ASSERT_EQ(attacker->actions.size(), 1u);
  EXPECT_EQ(attacker->actions[0].totalDamage, 70000);
  EXPECT_EQ(attacker->actions[0].highlight, 1);
  // Damage -30000 is no attack at all; an unknown attacker is skipped.
  attacker->msgs.clear();
  Handle(AttackNoticeBytes(kCaster, kVictim, 140, 150, -30000, 1, 0, 0));
  Handle(AttackNoticeBytes(999999, kVictim, 140, 150, 5, 1, 0, 0));
  EXPECT_TRUE(attacker->msgs.empty());
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
}

// --- The pet ---------------------------------------------------------------------

class PetPackets : public SkillPackets {
 protected:
  void SetUp() override {
    SkillPackets::SetUp();
    // Message text N is "mN" (with "%s %d" where a food line takes a name and a count).
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id)
      table += "m" + std::to_string(id) + (id == 2578 || id == 3281 ? " %s %d" : id == 591 ? " %s" : "") + "#\r\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
  }
  void TearDown() override {
    ClearMsgStringTable();
    SkillPackets::TearDown();
  }
  static Bytes State(int8_t kind, int32_t id, int32_t value) {
    return Pkt(0x01a4).U8(static_cast<uint8_t>(kind)).I32(id).I32(value).Finish();
  }
  static int32_t Word(size_t i) { return SessionCompanions().PetStateWords()[i]; }
};

TEST_F(PetPackets, StateChangesKeepThePetsValuesWithOrWithoutItsActor) {
  SkillActor* pet = Spawn(kVictim, 1002);
  ASSERT_NE(pet, nullptr);
  // Kind 0 names the pet; with its actor in view the class and kind follow.
  Handle(State(0, 999999, 0));
  EXPECT_EQ(SessionCompanions().m_petId, 999999);
  EXPECT_EQ(SessionCompanions().PetClass(), -1);
  Handle(State(0, kVictim, 0));
  EXPECT_EQ(SessionCompanions().m_petId, kVictim);
  EXPECT_EQ(SessionCompanions().PetClass(), 1002);
  EXPECT_EQ(pet->m_objectType, CGameActor::kKindPet);
  EXPECT_TRUE(std::count(pet->msgs.begin(), pet->msgs.end(), kActorMsgHpGauge));
  // Intimacy and fullness, the old fullness kept.
  Handle(State(1, kVictim, 640));
  Handle(State(2, kVictim, 90));
  Handle(State(2, kVictim, 20));
  EXPECT_EQ(Word(1), 640);
  EXPECT_EQ(Word(2), 20);
  EXPECT_EQ(Word(3), 90);
  Handle(State(2, 999999, 15));  // out of view: the values still change
  EXPECT_EQ(Word(2), 15);
  EXPECT_EQ(Word(3), 20);
  // The accessory and the act value need the actor.
  Handle(State(3, kVictim, 10013));
  EXPECT_EQ(SessionCompanions().m_petAccessory, 10013);
  Handle(State(3, 999999, 0));
  EXPECT_EQ(SessionCompanions().m_petAccessory, 10013);
  Handle(State(3, kVictim, 0));
  EXPECT_EQ(SessionCompanions().m_petAccessory, 0);
  Handle(State(4, kVictim, 77));
  EXPECT_EQ(pet->m_petActValue, 77);
  Handle(State(9, kVictim, 5));  // no such kind
  EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(PetPackets, AHungryPetWarnsPlayersOfTheWarnedJobs) {
  const struct {
    int job;
    int32_t intimacy;
    int32_t fullness;
    bool warned;
  } cases[] = {{4051, 99, 20, true}, {4051, 100, 20, false}, {4051, 99, 30, false}, {4049, 99, 20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << " " << c.intimacy << " " << c.fullness);
    const_cast<std::deque<UIPendingChatLine>&>(UIWindowMgr::GetInstance()->GetPendingChatLines()).clear();
    SessionStatus().m_job = c.job;
    SessionCompanions().PetStateWords()[2] = c.fullness;
    Handle(State(1, kVictim, c.intimacy));
    EXPECT_EQ(ChatTexts(), c.warned ? std::vector<std::string>{"m1188"} : std::vector<std::string>{});
  }
}

TEST_F(PetPackets, FeedingResultsOfThePetAndTheHomunculus) {
  SkillActor* homun = Spawn(kCaster);
  ASSERT_NE(homun, nullptr);
  SessionCompanions().m_homunId = kCaster;
  // Fed: the line names the food and what is left of it (none here).
  Handle(Pkt(0x01a3).U8(1).U16(537).Finish());
  Handle(Pkt(0x022f).U8(1).U16(537).Finish());
  const std::vector<std::string> fed = ChatTexts();
  ASSERT_EQ(fed.size(), 2u);
  EXPECT_EQ(fed[0].rfind("m2578 ", 0), 0u);
  EXPECT_EQ(fed[0].substr(fed[0].size() - 2), " 0");
  EXPECT_EQ(fed[1].rfind("m3281 ", 0), 0u);
  EXPECT_TRUE(homun->msgs.empty());
  // Refused: the failure line, and the homunculus sulks (emotion 4).
  Handle(Pkt(0x01a3).U8(0).U16(537).Finish());
  EXPECT_TRUE(homun->msgs.empty());
  Handle(Pkt(0x022f).U8(0).U16(537).Finish());
  ASSERT_FALSE(homun->msgs.empty());
  EXPECT_EQ(homun->msgs.back(), kActorMsgEmotion);
  EXPECT_GE(ChatTexts().size(), 4u);
  EXPECT_EQ(ChatTexts().back().rfind("m591 ", 0), 0u);
}

TEST_F(PetPackets, APetActIsAnEmotionOrATalkLine) {
  testsupport::WriteHostFile(m_dir.File("data/PetTalkTable.xml"),
                             "<monster_talk_table><poporing><full><feeding>yum</feeding></full></poporing>"
                             "</monster_talk_table>");
  SessionTalkTables().LoadXmlTables();
  SkillActor* pet = Spawn(kVictim);
  ASSERT_NE(pet, nullptr);
  SessionCompanions().m_petId = kVictim;
  Handle(Pkt(0x01aa).I32(kVictim).I32(52).Finish());
  ASSERT_FALSE(pet->msgs.empty());
  EXPECT_EQ(pet->msgs.back(), kActorMsgEmotion);
  // Class 1031, situation 0, fullness band 3, said by the pet's name.
  Handle(Pkt(0x01aa).I32(kVictim).I32(1031031).Finish());
  EXPECT_EQ(pet->talks, std::vector<std::string>{"Wanderer : yum"});
  EXPECT_EQ(ChatTexts(), std::vector<std::string>{"Wanderer : yum"});
  // With the talk switch on, the balloon only.
  g_commandSwitches.noTalkMsg2 = 1;
  Handle(Pkt(0x01aa).I32(kVictim).I32(1031031).Finish());
  g_commandSwitches.noTalkMsg2 = 0;
  EXPECT_EQ(pet->talks.size(), 2u);
  EXPECT_EQ(ChatTexts().size(), 1u);
  // A code without a line, and an actor out of view: nothing.
  Handle(Pkt(0x01aa).I32(kVictim).I32(1031131).Finish());
  Handle(Pkt(0x01aa).I32(999999).I32(1031031).Finish());
  EXPECT_EQ(pet->talks.size(), 2u);
}

TEST_F(PetPackets, EvolutionResultsPrintTheirLineOrResetThePet) {
  for (uint32_t result = 0; result <= 7; ++result) Handle(Pkt(0x09fc).U32(result).Finish());
  EXPECT_EQ(ChatTexts(), (std::vector<std::string>{"m2571", "m2572", "m2573", "m2574", "m2575", "m2576"}));
  // Result 6 forgets the pet; automatic feeding that was on is told off
  // (kind 2, switch 0) once, and the switch is left as the player set it.
  const auto feedingOffPackets = [this] {
    std::vector<Bytes> out;
    ReceivedIds();
    for (const auto& p : m_peer->Received())
      if (p.id == 0x02d8) out.push_back(p.bytes);
    return out;
  };
  for (const uint8_t autoFeed : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(autoFeed));
    SessionCharacterData().petAutoFeed = autoFeed;
    SessionCompanions().PetClass() = 1002;
    SessionCompanions().PetItemIndex() = 3;
    Handle(Pkt(0x09fc).U32(6).Finish());
    EXPECT_EQ(SessionCompanions().PetClass(), -1);
    EXPECT_EQ(SessionCompanions().PetItemIndex(), -1);
    EXPECT_EQ(SessionCharacterData().petAutoFeed, autoFeed);
    EXPECT_EQ(feedingOffPackets().size(), autoFeed ? 1u : 0u);
  }
  EXPECT_EQ(feedingOffPackets(), std::vector<Bytes>{Pkt(0x02d8).U32(2).U32(0).Finish()});
  EXPECT_EQ(ChatTexts().size(), 6u);
  EXPECT_EQ(m_mode->m_unhandledPacketCount, 0u);
}

TEST_F(PetPackets, FeedingTheServerSwitchedOffIsNotReportedOffWhenThePetGoes) {
  ASSERT_TRUE(CTimeScheduler::CreateInstance());
  const auto feedingOffPackets = [this] {
    std::vector<Bytes> out;
    ReceivedIds();
    for (const auto& p : m_peer->Received())
      if (p.id == 0x02d8) out.push_back(p.bytes);
    return out;
  };
  // The shared setting switches the pet's feeding on and off again: the
  // pet's return to its egg has nothing to tell the server.
  Handle(Pkt(0x02d9).U32(2).I32(1).Finish());
  Handle(Pkt(0x02d9).U32(2).I32(0).Finish());
  Handle(Pkt(0x09fc).U32(6).Finish());
  EXPECT_TRUE(feedingOffPackets().empty());
  // Left on, the return reports feeding off.
  Handle(Pkt(0x02d9).U32(2).I32(1).Finish());
  Handle(Pkt(0x09fc).U32(6).Finish());
  EXPECT_EQ(feedingOffPackets(), std::vector<Bytes>{Pkt(0x02d8).U32(2).U32(0).Finish()});
  CTimeScheduler::DestroyInstance();
}

}  // namespace
