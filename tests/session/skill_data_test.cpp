#include "session/skill_data.h"

#include <gtest/gtest.h>

#include "app/lua_bridge.h"
#include "session/session_fixture.h"
#include "session/session_instance.h"
#include "session/session_scripts.h"

namespace {

TEST(SkillData, DefaultsAndFallbacksWithoutLua) {
  SessionFolder folder;
  ASSERT_TRUE(CreateSession());  // a session whose scripts never loaded
  const CSkillData skill;
  EXPECT_EQ(skill.m_valid, 0);
  EXPECT_STREQ(skill.m_name, "Unknown-Skill");
  EXPECT_STREQ(GetSkillName(1), "Unknown-Skill");
  EXPECT_STREQ(GetSkillIdName(1), "Zero Skill");
  EXPECT_FALSE(IsLevelUseSkill(1));
  EXPECT_EQ(skill.GetLevelUseSpAmount(3), 0);
}

TEST(SkillData, QuestionsGoToTheSharedScripts) {
  SessionFolder folder;
  ASSERT_TRUE(CreateSession());
  SessionScripts().m_luaBridge = new CLuaBridge();
  SessionScripts().m_luaBridge->Create();
  const std::string script =
      "function GetSkillName(id) if id == 5028 then return 'Renamed' end return 'Skill' .. id end\n"
      "function GetSkillIdName(id) return 'ID_' .. id end\n"
      "function IsLevelUseSkill(id) return id == 5 end\n"
      "function GetLevelUseSpAmount(id, level) return id * 10 + level end\n";
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "test", true));
  EXPECT_STREQ(GetSkillName(5042), "Renamed");
  EXPECT_STREQ(GetSkillName(5043), "Skill5036");
  EXPECT_STREQ(GetSkillName(7), "Skill7");
  EXPECT_STREQ(GetSkillIdName(5042), "ID_5042");
  EXPECT_TRUE(IsLevelUseSkill(5));
  EXPECT_FALSE(IsLevelUseSkill(6));
  CSkillData skill;
  skill.m_skillId = 12;
  EXPECT_STREQ(skill.GetName(), "Skill12");
  EXPECT_STREQ(skill.GetIdName(), "ID_12");
  EXPECT_EQ(skill.GetLevelUseSpAmount(3), 123);
  skill.m_extraValues = {1, 2};
  const CSkillData copy = skill;
  EXPECT_EQ(copy.m_extraValues, skill.m_extraValues);
}

TEST(SkillData, FixedSkillSets) {
  struct Case {
    int id;
    bool target, targetEx, useMessage;
  };
  const Case cases[] = {
      {4, true, false, true},    {28, true, true, true},    {29, true, true, false},    {30, false, true, false},
      {458, true, false, true},  {459, false, false, true}, {460, true, false, true},   {472, false, true, true},
      {473, false, false, true}, {8240, true, false, true}, {8241, false, false, true}, {8221, false, true, true},
      {11, false, false, false}, {21, false, false, false}, {22, false, false, true},   {5004, false, false, false},
      {0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(IsPlayerTargetSkill(c.id), c.target);
    EXPECT_EQ(IsPlayerTargetSkillEx(c.id), c.targetEx);
    EXPECT_EQ(NeedsSkillUseMessage(c.id), c.useMessage);
  }
}

}  // namespace
