// The homunculus's and the mercenary's packets and the three skill lists as
// the scripted map server sends them: each is received whole, handled by the
// game mode's dispatcher and checked in the session, the chat and the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "lent_player_world.h"
#include "map_fake_fixture.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "platform/clock.h"
#include "session/session_companions.h"
#include "session/session_instance.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "support/session_scope.h"
#include "ui/msg_str.h"
#include "ui/window_mgr.h"
#include "world/actor_msgs.h"
#include "world/mode_names.h"
#include "world/mode_requests.h"
#include "world/pc.h"

namespace {

using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::VarPkt;
using HW = CSessionCompanions::HomunSlot;
using MW = CSessionCompanions::MercSlot;

constexpr int32_t kHomun = 120001;
constexpr int32_t kMerc = 120002;
constexpr int32_t kStranger = 120003;

// An actor that keeps the appear records it is handed.
class LookActor : public CPc {
 public:
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    msgs.push_back(msg);
    return CPc::SendMsg(sender, msg, p1, p2, p3, p4);
  }
  std::vector<int> msgs;
};

class CompanionPacketsTest : public MapFakeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    std::string table;
    for (int id = 0; id < kMsgStringCount; ++id) table += "text" + std::to_string(id) + "#\n";
    LoadMsgStringTableFromBuffer(table.data(), table.size());
    ConnectMap();
  }
  void TearDown() override {
    m_lent.world.ClearObjects();  // the actors' gauges go before the window manager
    DisconnectMap();
    UIWindowMgr::DestroyInstance();
    ClearMsgStringTable();
  }
  CGameMode::DispatchResult Handle(const Bytes& packet) {
    const std::vector<uint8_t> received = Receive(packet);
    return m_mode.DispatchPacket(received.data(), received.size());
  }
  int LinesOf(const std::string& text) const {
    int n = 0;
    for (const UIPendingChatLine& line : UIWindowMgr::GetInstance()->GetPendingChatLines()) n += line.text == text;
    return n;
  }
  LookActor* AddActor(int32_t id, int job) {
    auto* actor = new LookActor;
    actor->SetGid(id);
    actor->SetJob(job);
    m_lent.world.AddGameObject(actor);
    m_lent.world.AddActor(actor);
    return actor;
  }
  // 0x022e: name, flag byte, level, fullness, intimacy, accessory, eight
  // combat values, hit and spell points, experience, skill points, range.
  static Bytes HomunStatus(int fullness) {
    auto p = Pkt(0x022e).Fixed("Lif", 24).U8(1).U16(7).U16(static_cast<uint32_t>(fullness)).U16(250).U16(0);
    for (int i = 0; i < 8; ++i) p.U16(static_cast<uint32_t>(10 + i));
    return p.U16(80).U16(100).U16(30).U16(40).U32(500).U32(900).U16(2).U16(1).Finish();
  }
  // One skill-list record of 37 bytes.
  static void SkillRecord(PacketWriter& p, int id, int level) {
    p.U16(static_cast<uint32_t>(id)).U32(1).U16(static_cast<uint32_t>(level)).U16(12).U16(3).Fixed("", 24).U8(1);
  }
  static std::vector<int> Ids(const std::list<CSkillData>& list) {
    std::vector<int> ids;
    for (const CSkillData& s : list) ids.push_back(s.m_skillId);
    return ids;
  }

  testsupport::SessionScope m_session;  // the game mode reaches it while it lives
  plat::ScopedManualClock m_clock{100000};
  CGameMode m_mode;
  LentPlayerWorld m_lent{m_mode};
};

TEST_F(CompanionPacketsTest, HomunculusStateChangesNameItAndKeepItsValues) {
  // Out of sight: the id is kept, not the class.
  Handle(Pkt(0x0230).U8(0).U8(0).I32(kHomun).I32(0).Finish());
  CSessionCompanions& c = SessionCompanions();
  EXPECT_EQ(c.m_homunId, kHomun);
  EXPECT_EQ(c.HomunActive(), 0);
  AddActor(kHomun, 6002);
  Handle(Pkt(0x0230).U8(0).U8(0).I32(kHomun).I32(0).Finish());
  EXPECT_EQ(c.HomunActive(), 1);
  EXPECT_EQ(c.HomunWord(HW::kHomunClass), 6002);
  Handle(Pkt(0x0230).U8(0).U8(1).I32(kHomun).I32(640).Finish());
  Handle(Pkt(0x0230).U8(0).U8(2).I32(kHomun).I32(55).Finish());
  Handle(Pkt(0x0230).U8(0).U8(3).I32(kHomun).I32(9).Finish());
  EXPECT_EQ(c.HomunWord(HW::kHomunIntimacy), 640);
  EXPECT_EQ(c.HomunWord(HW::kHomunFullness), 55);
  EXPECT_EQ(c.m_homunAccessory, 9);
  // An accessory for an actor not in view is not taken.
  Handle(Pkt(0x0230).U8(0).U8(3).I32(kStranger).I32(4).Finish());
  EXPECT_EQ(c.m_homunAccessory, 9);
}

TEST_F(CompanionPacketsTest, StatusOfBothFormsFillsTheRecord) {
  Handle(HomunStatus(60));
  CSessionCompanions& c = SessionCompanions();
  EXPECT_STREQ(c.HomunName(), "Lif");
  EXPECT_EQ(c.HomunWord(HW::kHomunLevel), 7);
  EXPECT_EQ(c.HomunWord(HW::kHomunIntimacy), 250);
  EXPECT_EQ(c.HomunStatus()[HW::kHomunCombat + 7], 17);
  EXPECT_EQ((std::vector<int>{c.HomunWord(HW::kHomunHp), c.HomunWord(HW::kHomunMaxHp), c.HomunWord(HW::kHomunSp),
                              c.HomunWord(HW::kHomunMaxSp), c.HomunWord(HW::kHomunExp),
                              c.HomunWord(HW::kHomunExpNeeded), c.HomunWord(HW::kHomunSkillPoints)}),
            (std::vector<int>{80, 100, 30, 40, 500, 900, 2}));
  EXPECT_EQ(c.m_homunAttackRange, 1);

  // The wide form: 32-bit hit points, the rest four bytes later; a name of
  // 24 bytes without a zero is kept whole.
  auto p = Pkt(0x09f7).Fixed(std::string(24, 'N'), 24).U8(0).U16(8).U16(50).U16(300).U16(0);
  for (int i = 0; i < 8; ++i) p.U16(1);
  Handle(p.U32(70000).U32(90000).U16(31).U16(41).U32(501).U32(901).U16(3).U16(2).Finish());
  EXPECT_EQ(std::string(c.HomunName()), std::string(24, 'N'));
  EXPECT_EQ((std::vector<int>{c.HomunWord(HW::kHomunHp), c.HomunWord(HW::kHomunMaxHp), c.HomunWord(HW::kHomunSp),
                              c.HomunWord(HW::kHomunMaxSp), c.HomunWord(HW::kHomunExp),
                              c.HomunWord(HW::kHomunExpNeeded), c.HomunWord(HW::kHomunSkillPoints)}),
            (std::vector<int>{70000, 90000, 31, 41, 501, 901, 3}));
  EXPECT_EQ(c.m_homunAttackRange, 2);

  Handle(Pkt(0x07db).U16(5).U32(66).Finish());
  Handle(Pkt(0x07db).U16(7).U32(22).Finish());
  Handle(Pkt(0x07db).U16(99).U32(1).Finish());  // a kind without a field
  EXPECT_EQ(c.HomunWord(HW::kHomunHp), 66);
  EXPECT_EQ(c.HomunWord(HW::kHomunSp), 22);
}

TEST_F(CompanionPacketsTest, HungerIsToldOncePerWarnedFullness) {
  const std::string warning = GetMsgStr(1018);
  Handle(HomunStatus(5));
  Handle(HomunStatus(5));
  EXPECT_EQ(LinesOf(warning), 1);
  Handle(HomunStatus(30));  // not a warning value
  EXPECT_EQ(LinesOf(warning), 1);
  Handle(HomunStatus(10));
  EXPECT_EQ(LinesOf(warning), 2);
  EXPECT_EQ(UIWindowMgr::GetInstance()->GetPendingChatLines().back().colour, 0x0000FFu);
}

TEST_F(CompanionPacketsTest, MercenaryValuesWaitForItsStatus) {
  CSessionCompanions& c = SessionCompanions();
  Handle(Pkt(0x02a2).U16(41).U32(333).Finish());
  EXPECT_EQ(c.MercStatus()[MW::kMercCombat], 0);

  SessionSkills().MercSkillList().push_back(CSkillData(8201));
  AddActor(kMerc, 6020);
  auto p = Pkt(0x029b).I32(kMerc);
  for (int i = 0; i < 8; ++i) p.U16(static_cast<uint32_t>(20 + i));
  Handle(p.Fixed("Guard", 24)
             .U16(9)
             .U32(1000)
             .U32(1200)
             .U32(50)
             .U32(60)
             .U32(777)
             .U16(0xFFFF)
             .U32(3)
             .U32(42)
             .U16(2)
             .Finish());
  EXPECT_TRUE(SessionSkills().MercSkillList().empty());
  EXPECT_EQ(c.m_mercId, kMerc);
  EXPECT_EQ(c.MercActive(), 1);
  EXPECT_STREQ(c.MercName(), "Guard");
  EXPECT_EQ(
      (std::vector<int>{c.MercWord(MW::kMercClass), c.MercWord(MW::kMercLevel), c.MercWord(MW::kMercHp),
                        c.MercWord(MW::kMercMaxHp), c.MercWord(MW::kMercSp), c.MercWord(MW::kMercMaxSp),
                        c.MercWord(MW::kMercEndTime), c.MercWord(MW::kMercLoyalty), c.MercWord(MW::kMercSummonCount),
                        c.MercWord(MW::kMercKillCount), c.MercWord(MW::kMercAttackRange)}),
      (std::vector<int>{6020, 9, 1000, 1200, 50, 60, 777, -1, 3, 42, 2}));

  struct Case {
    int kind, value;
    size_t word;
  };
  const Case cases[] = {{5, 900, MW::kMercHp},          {6, 1300, MW::kMercMaxHp},     {7, 45, MW::kMercSp},
                        {8, 70, MW::kMercMaxSp},        {41, 333, MW::kMercCombat},    {49, 12, MW::kMercCombat + 2},
                        {53, 600, MW::kMercCombat + 7}, {165, 8, MW::kMercCombat + 6}, {189, 43, MW::kMercKillCount},
                        {190, 12, MW::kMercLoyalty}};
  for (const Case& k : cases) {
    Handle(Pkt(0x02a2).U16(static_cast<uint32_t>(k.kind)).U32(static_cast<uint32_t>(k.value)).Finish());
    EXPECT_EQ(c.MercStatus()[k.word], k.value) << k.kind;
  }
}

TEST_F(CompanionPacketsTest, SkillListsKeepOnlyKnownRangesAndReadOnlyWholeRecords) {
  auto homun = VarPkt(0x0235);
  SkillRecord(homun, 5071, 1);
  SkillRecord(homun, 8001, 3);
  SkillRecord(homun, 8200, 2);  // a mercenary skill is taken into the list of the packet too
  Handle(homun.Finish());
  EXPECT_EQ(Ids(SessionSkills().HomunSkillList()), (std::vector<int>{8001, 8200}));
  EXPECT_EQ(SessionSkills().GetHomunSkillInfo(8001).m_level, 3);

  // A later list replaces the whole list; a length word past the packet's
  // end reads only what is there.
  auto again = VarPkt(0x0235);
  SkillRecord(again, 8002, 1);
  Bytes bytes = again.Finish();
  bytes.insert(bytes.end(), 10, 0);  // ten stray bytes: no second record
  bytes[2] = static_cast<uint8_t>(bytes.size()), bytes[3] = 0;
  Handle(bytes);
  EXPECT_EQ(Ids(SessionSkills().HomunSkillList()), (std::vector<int>{8002}));

  auto character = VarPkt(0x010f);
  SkillRecord(character, 1, 9);
  SkillRecord(character, 0, 1);
  Handle(character.Finish());
  EXPECT_EQ(Ids(SessionSkills().SkillList()), (std::vector<int>{1}));
}

TEST_F(CompanionPacketsTest, OneSkillEndsThePendingRaiseAndGoesToItsList) {
  m_mode.PendingRequests().m_bSkillUpPending = 1;
  Handle(Pkt(0x0239).U16(8003).U16(4).U16(20).U16(2).U8(1).Finish());
  EXPECT_EQ(m_mode.PendingRequests().m_bSkillUpPending, 0);
  const CSkillData homun = SessionSkills().GetHomunSkillInfo(8003);
  EXPECT_EQ((std::vector<int>{homun.m_level, homun.m_spCost, homun.m_range, homun.m_upgradable}),
            (std::vector<int>{4, 20, 2, 1}));

  struct Case {
    int skillId;
    const std::list<CSkillData>& list;
  };
  const Case cases[] = {{8210, SessionSkills().MercSkillList()},
                        {8100, SessionSkills().SkillList()},
                        {8040, SessionSkills().HomunSkillList()}};
  for (const Case& c : cases) {
    m_mode.PendingRequests().m_bSkillUpPending = 1;
    Handle(Pkt(0x07e1).U16(static_cast<uint32_t>(c.skillId)).U32(16).U16(5).U16(9).U16(3).U8(0).Finish());
    EXPECT_EQ(m_mode.PendingRequests().m_bSkillUpPending, 0);
    const std::vector<int> ids = Ids(c.list);
    EXPECT_NE(std::find(ids.begin(), ids.end(), c.skillId), ids.end()) << c.skillId;
  }
  EXPECT_EQ(SessionSkills().GetSkillInfo(8100).m_targetType, 16);
}

// A raise the server announced is shown at the old level until a one-skill
// packet settles it; then the marks go.
TEST_F(CompanionPacketsTest, OneSkillPacketsSettleTheRaisedSkillMarks) {
  auto changed = [](int level) {
    PacketWriter p = Pkt(0x0111);
    SkillRecord(p, 7, level);
    return p.Finish();
  };
  CSkillData known;
  known.m_skillId = 7;
  known.m_level = 3;
  SessionSkills().ExtraSkillLists()[0].push_back(known);
  Handle(changed(5));
  ASSERT_EQ(SessionSkills().RaisedSkills().count(7), 1u);
  int shown = -1;
  SessionSkills().TakeRaisedSkillOldLevel(&shown, 1, 7);
  EXPECT_EQ(shown, 3);

  Handle(Pkt(0x010E).U16(7).U16(3).U16(10).U16(1).U8(1).Finish());  // back at the old level
  EXPECT_EQ(SessionSkills().RaisedSkills().count(7), 0u);
  EXPECT_EQ(SessionSkills().RaisedSkillFlags().count(7), 0u);
  shown = -1;
  SessionSkills().TakeRaisedSkillOldLevel(&shown, 1, 7);
  EXPECT_EQ(shown, -1);  // a prerequisite counts at its level again
}

TEST_F(CompanionPacketsTest, SkillRecordsBringTheChosenCastingLevelsWithinTheLearntLevels) {
  // Skills 5 (the character's), 8001 (the homunculus's) and 8201 (the
  // mercenary's) have a level to choose; skill 6 has not.
  ASSERT_TRUE(
      GiveSessionLua(SessionScripts(), "function IsLevelUseSkill(id) return id == 5 or id == 8001 or id == 8201 end"));
  CSessionSkills& skills = SessionSkills();
  skills.SkillUseLevels()[5] = 9;       // chosen above what the list brings
  skills.SkillUseLevels()[6] = 9;       // no level to choose: kept
  skills.HomunSkillUseLevels()[1] = 0;  // never chosen
  skills.MercSkillUseLevels()[1] = 2;   // chosen within: kept
  auto character = VarPkt(0x010f);
  SkillRecord(character, 5, 4);
  SkillRecord(character, 6, 3);
  Handle(character.Finish());
  auto homun = VarPkt(0x0235);
  SkillRecord(homun, 8001, 3);
  Handle(homun.Finish());
  auto merc = VarPkt(0x029d);
  SkillRecord(merc, 8201, 5);
  Handle(merc.Finish());
  EXPECT_EQ((std::vector<int>{skills.GetSkillUseLevel(5), skills.GetSkillUseLevel(6),
                              skills.GetHomunSkillUseLevel(8001), skills.GetMercSkillUseLevel(8201)}),
            (std::vector<int>{4, 9, 3, 2}));

  // One skill lowered (as a reset leaves it) brings its chosen level down;
  // a record of level 0 leaves it.
  Handle(Pkt(0x010e).U16(5).U16(2).U16(10).U16(1).U8(0).Finish());
  EXPECT_EQ(skills.GetSkillUseLevel(5), 2);
  Handle(Pkt(0x010e).U16(5).U16(0).U16(10).U16(1).U8(0).Finish());
  EXPECT_EQ(skills.GetSkillUseLevel(5), 2);
  Handle(Pkt(0x07e1).U16(8201).U32(16).U16(1).U16(9).U16(3).U8(0).Finish());
  EXPECT_EQ(skills.GetMercSkillUseLevel(8201), 1);
}

TEST_F(CompanionPacketsTest, PlayerLookMakesOrUpdatesTheCharacterAndFillsOnlyEmptyNames) {
  auto look = [](int32_t id, const char* name) { return testsupport::PlayerLookPacket(id, 4020, name); };
  Handle(look(kStranger, "Mira"));
  auto* actor = m_lent.world.GetGameActor(kStranger);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->m_interactionFlag, 0);
  EXPECT_EQ(m_mode.NameCache().m_actorNames[kStranger], "Mira");
  EXPECT_EQ(m_mode.NameCache().m_charInfos[kStranger].name, "Mira");
  const size_t actors = m_lent.world.Actors().size();

  m_mode.NameCache().m_charInfos[kStranger].name = "Known";
  Handle(look(kStranger, "Other"));
  EXPECT_EQ(m_lent.world.Actors().size(), actors);
  EXPECT_EQ(m_mode.NameCache().m_actorNames[kStranger], "Mira");
  EXPECT_EQ(m_mode.NameCache().m_charInfos[kStranger].name, "Known");
}

TEST_F(CompanionPacketsTest, AnEntryOfTheOwnHomunculusMarksItOnTheMap) {
  const auto make = []() -> CGameActor* { return new LookActor; };
  SetNpcActorMakers({make, nullptr, make});
  auto entry = [](int32_t id, int type) {
    return VarPkt(0x09ff).U8(static_cast<uint32_t>(type)).I32(id).Zeros(71).Finish();
  };
  CSessionCompanions& c = SessionCompanions();
  c.m_homunId = kHomun;
  Handle(entry(kStranger, 8));  // another player's homunculus
  EXPECT_EQ(c.m_ownHomunOnMap, 0);
  Handle(entry(kHomun, 9));  // the own id under another type
  EXPECT_EQ(c.m_ownHomunOnMap, 0);
  c.m_mercId = kMerc;
  Handle(entry(kMerc, 9));
  EXPECT_EQ(c.m_ownMercOnMap, 1);
  Handle(entry(kHomun, 8));  // known already: still marked
  EXPECT_EQ(c.m_ownHomunOnMap, 1);
  SetNpcActorMakers({});
}

}  // namespace
