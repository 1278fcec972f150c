#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "session/login_records.h"
#include "session/party_records.h"
#include "session/session.h"
#include "session/session_world_host.h"
#include "session/status_icons.h"
#include "tools/act_writer.h"

namespace {

struct PredicateCase {
  bool (*test)(int);
  int id;
  bool expected;
  const char* name;
};

TEST(SessionIds, FixedGroups) {
  const PredicateCase cases[] = {
      {CSession::IsSmallBodyJob, 4192, false, "small 4192"},
      {CSession::IsSmallBodyJob, 4191, true, "small 4191"},
      {CSession::IsSmallBodyJob, 4193, true, "small 4193"},
      {CSession::IsSmallBodyJob, 4221, false, "small 4221"},
      {CSession::IsSmallBodyJob, 4220, true, "small 4220"},
      {CSession::IsHighEquipLocation, 32768, false, "high ammo"},
      {CSession::IsHighEquipLocation, 3072, true, "high 3072"},
      {CSession::IsHighEquipLocation, 3073, false, "high combo"},
      {CSession::IsHomunJob, -1, false, "homun -1"},
      {CSession::IsHomunJob, 6052, true, "homun 6052"},
      {CSession::IsOldHomunJob, 6017, false, "old homun 6017"},
      {CSession::IsHomunSJob, 6018, true, "homun S"},
      {CSession::IsHomunSkill, 8044, true, "homun skill"},
      {CSession::IsHomunSkill, 8045, false, "homun skill 8045"},
      {CSession::IsMercSkill, 8241, true, "merc 8241"},
      {CSession::IsMercSkill, 8300, false, "merc 8300"},
      {CSession::IsMercSkill, 8442, true, "merc 8442"},
      {CSession::IsPetEggItem, 9001, true, "egg"},
      {CSession::IsPetEggItem, 9999, false, "egg 9999"},
      {CSession::IsSuperNoviceLike, 4192, true, "sn like"},
      {CSession::IsSuperNoviceJob, 4192, false, "sn"},
      {CSession::IsJobIn4211Group, 4230, false, "4211 group"},
      {CSession::IsEquipItemType, 10, false, "equip type 10"},
      {CSession::IsItemTypeGroupB, 19, true, "group B 19"},
      {CSession::IsSpecialMonsterB, 2464, true, "special B"},
      {CSession::IsType0_1_2_18, 18, true, "type 18"},
  };
  for (const PredicateCase& c : cases) EXPECT_EQ(c.test(c.id), c.expected) << c.name;
  EXPECT_TRUE(CSession::IsJobGroupC(4105, true));
  EXPECT_FALSE(CSession::IsJobGroupC(4105, false));
  EXPECT_TRUE(CSession::IsJobGroupC(19, false));
}

TEST(SessionIds, ClassMappings) {
  EXPECT_EQ(CSession::GetAltBodyJob(4228), 4115);
  EXPECT_EQ(CSession::GetAltBodyJob(13), 13);
  EXPECT_EQ(CSession::GetAltBodyJob(0), 4124);
  EXPECT_EQ(CSession::GetAltBodyJob(4238), 4234);
  EXPECT_EQ(CSession::GetAltBodyJob(4061), 4133);
  EXPECT_EQ(CSession::GetAltBodyBaseJob(4187), 4005);
  EXPECT_EQ(CSession::GetAltBodyBaseJob(4190), 4190);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(4220), 0.8f);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(4025), 0.75f);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(4100), 0.82f);
  EXPECT_FLOAT_EQ(CSession::GetBodyScale(7), 1.0f);
  EXPECT_EQ(CSession::GetItemViewId(2150), -1);
  EXPECT_EQ(CSession::GetItemViewId(28998), -1);
}

TEST(SessionIds, CompanionsAndParty) {
  auto session = std::make_unique<CSession>();
  EXPECT_FALSE(session->IsPetActor(-1));
  EXPECT_FALSE(session->IsOwnCompanionActor(-1));
  session->m_petId = 10;
  session->ExtraCompanionId() = 13;
  EXPECT_TRUE(session->IsPetActor(10));
  EXPECT_FALSE(session->IsHomunActor(10));
  EXPECT_TRUE(session->IsOwnCompanionActor(13));
  CPartyMemberRecord member;
  member.m_valid = 1;
  member.m_accountId = 4;
  member.m_name = "a";
  member.m_offline = 1;
  session->UpdatePartyMember(member);
  EXPECT_TRUE(session->IsPartyMember(4, false));
  EXPECT_FALSE(session->IsPartyMember(4, true));
  EXPECT_FALSE(session->IsPartyMember(5, false));
}

TEST(SessionIds, PcJobThunkAndSpriteNames) {
  const int jobs[] = {-1, 0, 30, 31, 4000, 4001, 5999, 6000};
  for (int job : jobs) EXPECT_EQ(CSession::IsPcJobThunk(job), CSession::IsPcJob(static_cast<uint32_t>(job))) << job;
  EXPECT_FALSE(CSession::IsPcJobThunk(-1));

  auto session = std::make_unique<CSession>();
  session->BodySpriteNames() = {"body0", nullptr, "body2"};
  session->SexSpriteNames() = {"f", "m"};
  session->WeaponNames() = {"", "_dagger"};
  session->AccessoryNames() = {"", "_acc"};
  session->ShieldSuffixes() = {"", "_guard"};
  EXPECT_EQ(session->GetBodySpriteName(2), "body2");
  EXPECT_EQ(session->GetBodySpriteName(1), "");
  EXPECT_EQ(session->GetBodySpriteName(3), "");
  EXPECT_EQ(session->GetSexSpriteName(1), "m");
  EXPECT_EQ(session->GetSexSpriteName(-1), "");
  EXPECT_EQ(session->GetWeaponSpriteName(1), "_dagger");  // no script: the class is its own real id
  EXPECT_EQ(session->GetAccessorySpriteName(1), "_acc");
  EXPECT_EQ(session->GetShieldSuffix(1), "_guard");
  EXPECT_EQ(session->GetShieldSuffix(9), "");
}

std::unique_ptr<CActRes> MakeAct(int motions, float delay) {
  tools::ActFile file;
  std::vector<tools::ActMotion> action(static_cast<size_t>(motions));
  for (int i = 0; i < motions; ++i) action[static_cast<size_t>(i)].range[0] = i;  // tells the motions apart
  file.actions = {action};
  file.delays = {delay};
  auto act = std::make_unique<CActRes>();
  EXPECT_TRUE(act->LoadFromBytes(tools::WriteAct(file), "a.act", [] { return static_cast<const CSprRes*>(nullptr); }));
  return act;
}

TEST(SessionIds, LoopAnimFrameRunsInStepWithTheBody) {
  plat::ScopedManualClock clock(0xFFFFFFF0u);
  const auto bodyAct = MakeAct(4, 1.0f), overlayAct = MakeAct(12, 2.0f), unevenAct = MakeAct(10, 2.0f),
             stalledAct = MakeAct(8, 0.0f);
  const CActRes& body = *bodyAct;
  const CActRes& overlay = *overlayAct;
  const CActRes& uneven = *unevenAct;
  const CActRes& stalled = *stalledAct;
  const unsigned start = 0xFFFFFFF0u;
  int frame = -1;
  // 48 ms per step with a delay of 2: three steps per base, then around again.
  const struct {
    uint32_t advance;
    int base;
    int expected;
  } cases[] = {{0, 0, 0}, {47, 0, 0}, {1, 0, 1}, {48, 1, 5}, {48, 2, 6}, {48 * 3, 3, 9}};
  for (const auto& c : cases) {
    clock->Advance(c.advance);
    const CMotion* motion = CSession::GetLoopAnimFrame(&body, &overlay, 0, c.base, start, &frame);
    EXPECT_EQ(frame, c.expected);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->range1[0], c.expected);
  }
  frame = -1;
  EXPECT_EQ(CSession::GetLoopAnimFrame(&body, &uneven, 0, 0, start, &frame), nullptr);
  EXPECT_EQ(CSession::GetLoopAnimFrame(&overlay, &body, 0, 0, start, &frame), nullptr);
  EXPECT_EQ(CSession::GetLoopAnimFrame(&body, &body, 0, 0, start, &frame), nullptr);
  EXPECT_EQ(CSession::GetLoopAnimFrame(nullptr, &overlay, 0, 0, start, &frame), nullptr);
  EXPECT_EQ(frame, -1);
  // A delay of 0 counts as 4: 96 ms per step.
  EXPECT_NE(CSession::GetLoopAnimFrame(&body, &stalled, 0, 0, clock->TickMs() - 96, &frame), nullptr);
  EXPECT_EQ(frame, 1);
}

}  // namespace

// The map's actors, answered through the world host: a fake world whose
// "actors" are plain tokens standing for actors of the given display jobs.
namespace world_questions {

int g_jobs[3] = {1001, 3999, 20021};
bool g_havePlayer = false;
CWorld* g_world = nullptr;

CGameActor* Token(int i) { return reinterpret_cast<CGameActor*>(&g_jobs[i]); }

SessionWorldHost Host() {
  SessionWorldHost host;
  host.currentWorld = [] { return g_world; };
  host.findActor = [](int id) { return id >= 0 && id < 3 ? Token(id) : nullptr; };
  host.displayJob = [](const CGameActor* actor) { return *reinterpret_cast<const int*>(actor); };
  host.playerGuildId = [](int* guildId) {
    *guildId = 77;
    return g_havePlayer;
  };
  return host;
}

}  // namespace world_questions

TEST(SessionIds, ActorQuestionsGoThroughTheWorldHost) {
  using namespace world_questions;
  ASSERT_TRUE(CSession::CreateInstance());
  // Outside a map every answer is the empty one.
  EXPECT_FALSE(CSession::IsMonsterActor(Token(0)));
  EXPECT_EQ(g_session->FindActor(1), nullptr);
  EXPECT_EQ(g_session->GetMapFlagA(), 0);
  SetSessionWorldHost(Host());
  EXPECT_TRUE(CSession::IsMonsterActor(Token(0)));
  EXPECT_FALSE(CSession::IsMonsterActor(Token(1)));
  EXPECT_TRUE(CSession::IsMonsterActor(Token(2)));
  EXPECT_FALSE(CSession::IsMonsterActor(nullptr));
  EXPECT_EQ(g_session->FindActor(2), Token(2));
  EXPECT_EQ(g_session->FindActor(5), nullptr);
  g_havePlayer = false;
  EXPECT_FALSE(g_session->IsPlayerActorId(77));
  g_havePlayer = true;
  EXPECT_TRUE(g_session->IsPlayerActorId(77));
  EXPECT_FALSE(g_session->IsPlayerActorId(0));
  EXPECT_FALSE(g_session->IsPlayerActorId(78));
  CWorld world;
  world.m_guildWarFlag = 1;
  world.m_battlegroundFlag = 1;
  g_world = &world;
  EXPECT_EQ(g_session->GetMapFlagA(), 1);
  EXPECT_EQ(g_session->GetMapFlagB(), 1);
  g_world = nullptr;
  EXPECT_EQ(g_session->GetMapFlagB(), 0);
  SetSessionWorldHost(SessionWorldHost{});
  CSession::DestroyInstance();
}

// A player job counts as a monster by the kind the actor is shown as; a job
// of no actor on the map, or not a player job, by its class number.
TEST(SessionIds, IsMonsterAsksTheActorsKindOnlyForPlayerJobs) {
  using namespace world_questions;
  static const int kinds[3] = {1, 6, 5};  // display kinds of actors 0, 1 and 2
  SessionWorldHost host = Host();
  host.objectKind = [](const CGameActor* actor) { return kinds[reinterpret_cast<const int*>(actor) - g_jobs]; };
  SetSessionWorldHost(host);
  struct Case {
    int actorId, job;
    bool monster;
  };
  for (const Case c : {Case{0, 7, true}, Case{1, 4001, true}, Case{2, 7, false}, Case{9, 7, false},
                       Case{9, 1002, false}, Case{9, 50, true}, Case{2, 10001, true}, Case{0, 1002, false}}) {
    EXPECT_EQ(CSession::IsMonster(c.actorId, c.job), c.monster) << c.actorId << " " << c.job;
  }
  SetSessionWorldHost(SessionWorldHost{});
  EXPECT_FALSE(CSession::IsMonster(0, 7));
  EXPECT_TRUE(CSession::IsMonster(0, 999));
}

// The family line of the player menu: the player's level, class and switch,
// then the actor in view, in the party by name, low enough and of a class
// that may be asked.
TEST(SessionIds, TheFamilyMenuEntryNeedsEveryCondition) {
  using namespace world_questions;
  static int jobs[4] = {7, 4023, 4008, 7};  // actors 0..3 as display jobs
  static int levels[4] = {50, 30, 30, 51};
  SessionWorldHost host = Host();
  host.findActor = [](int id) { return id >= 0 && id < 4 ? reinterpret_cast<CGameActor*>(&jobs[id]) : nullptr; };
  host.actorLevel = [](const CGameActor* actor) { return levels[reinterpret_cast<const int*>(actor) - jobs]; };
  SetSessionWorldHost(host);
  ASSERT_TRUE(CSession::CreateInstance());
  CSession& s = *g_session;
  s.SetActorNameQuery([](int id) { return id == 9 ? std::string() : "Kid" + std::to_string(id); });
  for (const int id : {0, 1, 2, 3}) {
    CPartyMemberRecord member;
    member.m_valid = 1;
    member.m_accountId = 100 + id;
    member.m_name = "Kid" + std::to_string(id);
    s.UpdatePartyMember(member);
  }
  s.Character().params[11] = 70;
  s.m_job = 7;
  s.m_familySwitch = 1;
  EXPECT_TRUE(s.IsActorMenuEntryAvailable(0));
  EXPECT_FALSE(s.IsActorMenuEntryAvailable(1));  // a child class
  EXPECT_FALSE(s.IsActorMenuEntryAvailable(2));  // a transcendent class
  EXPECT_FALSE(s.IsActorMenuEntryAvailable(3));  // level 51
  EXPECT_FALSE(s.IsActorMenuEntryAvailable(5));  // not in view
  s.RemovePartyMemberByName("Kid0");
  EXPECT_FALSE(s.IsActorMenuEntryAvailable(0));  // not in the party
  CPartyMemberRecord back;
  back.m_valid = 1;
  back.m_accountId = 100;
  back.m_name = "Kid0";
  s.UpdatePartyMember(back);
  ASSERT_TRUE(s.IsActorMenuEntryAvailable(0));

  struct Own {
    int64_t level;
    int job;
    uint8_t familySwitch;
  };
  for (const Own own : {Own{69, 7, 1}, Own{70, 4023, 1}, Own{70, 7, 0}}) {
    s.Character().params[11] = own.level;
    s.m_job = own.job;
    s.m_familySwitch = own.familySwitch;
    EXPECT_FALSE(s.IsActorMenuEntryAvailable(0)) << own.level << " " << own.job;
  }
  SetSessionWorldHost(SessionWorldHost{});
  s.Character().params[11] = 70;
  s.m_job = 7;
  s.m_familySwitch = 1;
  EXPECT_FALSE(s.IsActorMenuEntryAvailable(0));  // outside a map
  s.SetActorNameQuery(nullptr);
  CSession::DestroyInstance();
}

TEST(SessionIds, StatusIconTestsReadTheIconList) {
  g_statusIconList = {{29, 0, 1, 0, 0}, {104, 0, 0, 0, 0}};
  EXPECT_TRUE(CSession::HasStatusIcon29());
  EXPECT_FALSE(CSession::HasStatusIcon107());
  EXPECT_TRUE(CSession::HasStatusIcon(104));
  EXPECT_TRUE(CSession::HasStatusIcon2(104));
  g_statusIconList.clear();
  EXPECT_FALSE(CSession::HasStatusIcon29());
}
