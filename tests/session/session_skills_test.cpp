#include <gtest/gtest.h>

#include <memory>

#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_lua_helper.h"
#include "session/window_spy.h"

namespace {

CSkillData Skill(int id, int level, int targetType = 0, int valid = 1) {
  CSkillData skill(id);
  skill.m_valid = valid;
  skill.m_level = level;
  skill.m_targetType = targetType;
  skill.m_spCost = level * 10;
  skill.m_treeColumn = 4;
  skill.m_treeValue = 6;
  return skill;
}

class SessionSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(GiveSessionLua(*session, "function IsLevelUseSkill(id) return id == 10 end")); }
  SessionFolder folder;
  WindowSpy spy{37, 36, 159, 113, 114, 125, 126};
  std::unique_ptr<CSession> session = std::make_unique<CSession>();
};

TEST_F(SessionSkillsTest, PlayerMergesAndTargetType) {
  EXPECT_TRUE(session->UpdatePlayerSkill(Skill(1, 1, 4), true));
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"37:23:0", "36:23:0", "159:23:0"}));
  EXPECT_FALSE(session->UpdatePlayerSkill(Skill(1, 2, 9), false));
  EXPECT_EQ(session->GetPlayerSkillInfo(1).m_targetType, 4);
  EXPECT_EQ(session->GetPlayerSkillInfo(1).m_level, 2);
  EXPECT_FALSE(session->UpdatePlayerSkillB(Skill(1, 3, 9), false));
  EXPECT_EQ(session->GetPlayerSkillInfo(1).m_targetType, 9);
  EXPECT_TRUE(spy.Take().empty());
  // A valid skill of no tree list also lands in the other list, column -1.
  ASSERT_EQ(session->OtherSkillList().size(), 1u);
  EXPECT_EQ(session->OtherSkillList().front().m_treeColumn, -1);
  EXPECT_EQ(session->OtherSkillList().front().m_treeValue, 0);
  EXPECT_EQ(session->OtherSkillList().front().m_level, 3);

  EXPECT_TRUE(session->UpdateGuildSkill(Skill(10000, 1, 2)));
  EXPECT_FALSE(session->UpdateGuildSkill(Skill(10000, 2, 5)));
  EXPECT_EQ(session->GetGuildSkillByPosition(0).m_targetType, 2);
  EXPECT_EQ(session->GetGuildSkillByPosition(0).m_level, 2);
  EXPECT_EQ(session->GetGuildSkillByPosition(1).m_skillId, -1);
}

TEST_F(SessionSkillsTest, CompanionListsAndDispatch) {
  // A changed companion skill reaches that companion's skill list (114,
  // 126) and the shortcut bar.
  EXPECT_TRUE(session->UpdateHomunSkill(Skill(8002, 1), true));
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"114:23:0", "36:23:0"}));
  EXPECT_TRUE(session->UpdateMercSkill(Skill(8201, 2), true));
  EXPECT_EQ(spy.Take(), (WindowSpy::Log{"126:23:0", "36:23:0"}));
  session->UpdatePlayerSkill(Skill(8300, 3), false);
  EXPECT_EQ(session->GetSkillInfo(8002).m_level, 1);
  EXPECT_EQ(session->GetSkillInfo(8201).m_level, 2);
  EXPECT_EQ(session->GetSkillInfo(8300).m_level, 3);  // neither homunculus nor mercenary
  EXPECT_EQ(session->GetSkillInfo(8003).m_skillId, -1);
  EXPECT_EQ(session->GetHomunSkillByPosition(0).m_skillId, 8002);
  EXPECT_EQ(session->GetMercSkillByPosition(0).m_skillId, 8201);
  EXPECT_EQ(session->GetPlayerSkillByPosition(-1).m_skillId, -1);
  session->HomunSkillUseLevels()[2] = 4;
  session->MercSkillUseLevels()[1] = 5;
  session->SkillUseLevels()[5] = 6;
  EXPECT_EQ(session->GetAnySkillUseLevel(8002), 4);
  EXPECT_EQ(session->GetAnySkillUseLevel(8201), 5);
  EXPECT_EQ(session->GetAnySkillUseLevel(5), 6);
}

TEST_F(SessionSkillsTest, TreeSkillsKeepChosenLevelsWithinTheLearntLevel) {
  session->ExtraSkillLists()[1].push_back(Skill(10, 5));
  session->ExtraSkillLists()[1].push_back(Skill(11, 5));
  struct Case {
    int chosen;
    int expected;
  };
  for (const Case c : {Case{5, 3}, Case{0, 3}, Case{2, 2}}) {
    session->SkillUseLevels()[10] = c.chosen;
    session->MergeExtraSkill(Skill(10, 3), false);
    EXPECT_EQ(session->SkillUseLevels()[10], c.expected) << c.chosen;
  }
  session->SkillUseLevels()[11] = 5;
  session->MergeExtraSkill(Skill(11, 3), true);  // level not chosen for this skill
  EXPECT_EQ(session->SkillUseLevels()[11], 5);
  EXPECT_EQ(spy.Take().size(), 3u);
  ASSERT_NE(session->FindSkillInLists(11), nullptr);
  EXPECT_EQ(session->FindSkillInLists(11)->m_level, 3);
  EXPECT_EQ(session->FindSkillInLists(12), nullptr);

  // Not in any list and not valid: nothing is added anywhere.
  session->MergeExtraSkill(Skill(50, 1, 0, 0), false);
  EXPECT_TRUE(session->OtherSkillList().empty());
}

TEST_F(SessionSkillsTest, DeletingSkills) {
  session->ExtraSkillLists()[0].push_back(Skill(20, 4));
  session->ExtraSkillLists()[0].push_back(Skill(21, 4));
  session->ExtraSkillLists()[0].push_back(Skill(22, 4));
  session->SavedSkillLevels()[21] = 1;
  session->DeleteSkill(20);
  session->DeleteSkill(21);
  ASSERT_EQ(session->ExtraSkillLists()[0].size(), 3u);
  EXPECT_EQ(session->ExtraSkillLists()[0].front().m_skillId, 22);
  EXPECT_EQ(session->ExtraSkillLists()[0].back().m_skillId, 21);
  EXPECT_EQ(session->ExtraSkillLists()[0].back().m_level, 1);
  EXPECT_EQ(std::next(session->ExtraSkillLists()[0].begin())->m_level, 4);
  spy.Take();

  session->SkillList().push_back(Skill(30, 1));
  session->DeleteSkill(30);
  EXPECT_TRUE(session->SkillList().empty());
  EXPECT_TRUE(spy.Take().empty());  // only in the character's list: no refresh
  session->OtherSkillList().push_back(Skill(31, 1));
  session->RemoveSkillEntries(31);
  EXPECT_TRUE(session->OtherSkillList().empty());
  EXPECT_EQ(spy.Take().size(), 3u);
}

TEST_F(SessionSkillsTest, EffectTables) {
  session->FillSkillEffectTables();
  EXPECT_EQ(session->GetSkillFirstEffect(84), 93);
  EXPECT_EQ(session->GetSkillFirstEffect(667), 454);
  EXPECT_EQ(session->GetSkillFirstEffect(1), -1);
  EXPECT_EQ(session->GetSkillSecondEffect(5071), -1);
  EXPECT_EQ(session->GetSkillSecondEffect(0), 0);
  EXPECT_EQ(session->GetSkillSecondEffect(30), 1);
  EXPECT_EQ(session->GetSkillSecondEffect(42), 10);
  EXPECT_EQ(session->GetSkillSecondEffect(722), 1052);
  EXPECT_EQ(session->GetSkillSecondEffect(2518), 1);
  EXPECT_EQ(session->GetSkillSecondEffect(2), -1);
}

}  // namespace

namespace {

TEST_F(SessionSkillsTest, TreeScriptEntriesFillTheTierListsAndTheirPrerequisites) {
  {
    std::string name = "sm_sword";  // the script's text goes away after the call
    session->AddTreeSkill(1, 2, name.c_str(), 3, 10, 1);
  }
  session->AddTreeSkill(1, 5, "sm_bash", 4, 10, 1);
  for (const int badList : {-1, 3, 99}) session->AddTreeSkill(badList, 6, "x", 0, 1, 1);
  session->AddTreeSkill(0, 7, "", 0, 1, 1);
  session->AddTreeSkill(0, 8, nullptr, 0, 1, 1);
  session->AddTreeSkillNeed(5, 2, 5);
  session->AddTreeSkillNeed(5, 3, 1);
  session->AddTreeSkillNeed(4242, 2, 1);  // no such entry: nothing

  EXPECT_TRUE(session->ExtraSkillLists()[0].empty());
  EXPECT_TRUE(session->ExtraSkillLists()[2].empty());
  ASSERT_EQ(session->ExtraSkillLists()[1].size(), 2u);
  const CSkillData& sword = session->ExtraSkillLists()[1].front();
  EXPECT_STREQ(sword.m_name, "sm_sword");
  EXPECT_EQ(sword.m_valid, 1);
  EXPECT_EQ(sword.m_treeColumn, 3);
  EXPECT_EQ(sword.m_treeRow, 10);
  EXPECT_EQ(sword.m_treeValue, 1);
  EXPECT_EQ(sword.m_level, 0);
  EXPECT_EQ(session->ExtraSkillLists()[1].back().m_extraValues, (std::vector<int32_t>{2, 5, 3, 1}));
}

}  // namespace
