#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "session/session.h"
#include "ui/msg_str.h"

namespace {

CSkillData Skill(int id, int level) {
  CSkillData skill(id);
  skill.m_valid = 1;
  skill.m_level = level;
  return skill;
}

TEST(SessionMisc, SkillUseLevelsByIdRange) {
  auto session = std::make_unique<CSession>();
  session->SkillUseLevels()[5070] = 1;
  session->HomunSkillUseLevels()[5] = 2;
  session->GuildSkillUseLevels()[3] = 3;
  session->MercSkillUseLevels()[242] = 4;
  EXPECT_EQ(session->GetSkillUseLevel(5070), 1);
  EXPECT_EQ(session->GetSkillUseLevel(5071), 0);
  EXPECT_EQ(session->GetSkillUseLevel(8005), 2);
  EXPECT_EQ(session->GetSkillUseLevel(10003), 3);
  EXPECT_EQ(session->GetSkillUseLevel(10017), 0);  // beyond the guild table
  EXPECT_EQ(session->GetSkillUseLevel(0), 0);
  EXPECT_EQ(session->GetSkillUseLevel(-5), 0);
  EXPECT_EQ(session->GetHomunSkillUseLevel(8005), 2);
  EXPECT_EQ(session->GetHomunSkillUseLevel(7999), 0);
  EXPECT_EQ(session->GetHomunSkillUseLevel(9000), 0);
  EXPECT_EQ(session->GetMercSkillUseLevel(8442), 4);
  EXPECT_EQ(session->GetMercSkillUseLevel(8443), 0);
  session->SkillSecondEffects()[0] = 9;
  EXPECT_EQ(session->GetSkillSecondEffect(0), 9);
  EXPECT_EQ(session->GetSkillSecondEffect(-1), -1);
  EXPECT_EQ(session->GetSkillFirstEffect(5071), -1);
}

TEST(SessionMisc, ExtraSkillsAndRaisedMarks) {
  auto session = std::make_unique<CSession>();
  CSkillData first = Skill(40, 1);
  first.m_range = 9;
  EXPECT_TRUE(session->UpdateExtraSkill(first));
  CSkillData update = Skill(40, 2);
  update.m_range = 1;
  EXPECT_FALSE(session->UpdateExtraSkill(update));
  EXPECT_EQ(session->GetExtraSkillInfo(40).m_level, 2);
  EXPECT_EQ(session->GetExtraSkillInfo(40).m_range, 9);
  EXPECT_EQ(session->GetExtraSkillInfo(41).m_skillId, -1);

  session->ExtraSkillLists()[1].push_back(Skill(7, 3));
  session->ExtraSkillLists()[2].push_back(Skill(7, 1));
  session->RecordSkillRaise(Skill(7, 3));
  EXPECT_TRUE(session->RaisedSkills().empty());  // not raised; the later list is not asked
  session->RecordSkillRaise(Skill(7, 5));
  EXPECT_EQ(session->RaisedSkills()[7], (std::pair<int32_t, int32_t>{3, 5}));
  EXPECT_EQ(session->RaisedSkillFlags()[7], 1);
  session->RecordSkillRaise(Skill(99, 5));
  session->RecordSkillRaise(Skill(8, 0));
  EXPECT_EQ(session->RaisedSkills().size(), 1u);
  session->RaisedSkillClearQueue() = {7, 12};
  session->FlushRaisedSkillMarks();
  EXPECT_TRUE(session->RaisedSkills().empty());
  EXPECT_TRUE(session->RaisedSkillFlags().empty());
  EXPECT_TRUE(session->RaisedSkillClearQueue().empty());
}

TEST(SessionMisc, MapLookups) {
  auto session = std::make_unique<CSession>();
  EXPECT_STREQ(session->MakeRswName("prontera.gat"), "prontera.rsw");
  EXPECT_STREQ(session->MakeRswName("abcd"), "abcd");
  session->m_mapNameTable = {{"alberta.rsw", "Alberta"}, {"prontera.rsw", "Prontera"}, {"prontera.rsw", "Second"}};
  session->m_mp3NameTable = {{"prontera.rsw", "bgm\\08.mp3"}};
  session->m_fogParameterTable = {{"izlude.rsw", {"1", "2", "3", "4"}}};
  EXPECT_STREQ(session->GetMapDisplayName("prontera.rsw"), "Prontera");
  EXPECT_STREQ(session->GetMapDisplayName("0001@prontera.rsw"), GetMsgStr(187));
  EXPECT_STREQ(session->GetMapDisplayName("1234@alberta.rsw"), GetMsgStr(187));
  EXPECT_STREQ(session->GetMapDisplayName("nowhere.rsw"), GetMsgStr(187));
  EXPECT_STREQ(session->GetMapDisplayName(nullptr), GetMsgStr(187));
  // Four characters before the '@': only the last of them stays.
  session->m_mapNameTable.push_back({"z@guild.rsw", "Guild"});
  EXPECT_STREQ(session->GetMapDisplayName("abcz@guild.rsw"), "Guild");
  EXPECT_STREQ(session->GetMapBgmName("prontera.rsw"), "bgm\\08.mp3");
  EXPECT_STREQ(session->GetMapBgmName("alberta.rsw"), "bgm\\01.mp3");

  int found = -1;
  EXPECT_EQ(session->GetFogParameters("izlude.rsw", &found)[2], "3");
  EXPECT_EQ(found, 1);
  const auto& fogMiss = session->GetFogParameters("x.rsw", &found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(fogMiss.size(), 4u);
  const auto& viewMiss = session->GetViewPointParameters("x.rsw", &found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(viewMiss.size(), 9u);
}

TEST(SessionMisc, Clocks) {
  plat::ScopedManualClock clock(5000);
  auto session = std::make_unique<CSession>();
  session->m_serverTickOffset = 1000;
  EXPECT_EQ(session->GetServerTick(), 3928u);
  session->m_kstClockOffset = -5000;
  EXPECT_EQ(session->GetServiceClockMs(), 0u);
}

TEST(SessionMisc, TextChecks) {
  struct Case {
    const char* in;
    const char* out;
    bool numeric;
  };
  const Case cases[] = {{"1,000", "1000 ", true}, {"1,,0", "1,0 ", false}, {"12a", "12a", false},
                        {"", "", true},           {"1 2", "1 2", true},    {",", " ", true}};
  for (const Case& c : cases) {
    char buf[16];
    std::strcpy(buf, c.in);
    EXPECT_EQ(CSession::IsNumericText(buf), c.numeric) << c.in;
    EXPECT_STREQ(buf, c.out) << c.in;
  }
  EXPECT_TRUE(CSession::HasControlChar("a\tb"));
  EXPECT_TRUE(CSession::HasControlChar(std::string("ab\0c", 4)));
  EXPECT_TRUE(CSession::HasControlChar("\x7f"));
  EXPECT_FALSE(CSession::HasControlChar("\xC7\xD1\xB1\xDB"));
  EXPECT_FALSE(CSession::HasControlChar(""));
}

TEST(SessionMisc, CharacterCodes) {
  EXPECT_EQ(CSession::MakeCharCodeText(0), "");
  const std::string small = CSession::MakeCharCodeText(999);
  EXPECT_EQ(small.size(), 3u);
  const std::string code = CSession::MakeCharCodeText(1234);
  ASSERT_EQ(code.size(), 5u);
  EXPECT_EQ(code[1], '-');
  // One-to-one: different ids give different codes; zeros inside count.
  EXPECT_NE(CSession::MakeCharCodeText(1000), CSession::MakeCharCodeText(1));
  EXPECT_EQ(CSession::MakeCharCodeText(1000).size(), 5u);
  EXPECT_EQ(CSession::MakeCharCodeText(-1).size(), 11u);  // 4294967295 read unsigned, with a dash
  std::string seen;
  for (int digit = 0; digit < 10; ++digit) seen += CSession::MakeCharCodeText(1000 + digit).back();
  std::string sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "0123456789");
}

TEST(SessionMisc, TextSlotsAndSmallSetters) {
  auto session = std::make_unique<CSession>();
  session->TextSlots()[9] = "keep";
  session->ResetTextSlots();
  EXPECT_STREQ(session->GetTextSlot(8), "nothing");
  EXPECT_STREQ(session->GetTextSlot(9), "keep");
  session->m_statBonus = {1, 2, 3, 4, 5, 6};
  session->ClearStatBonuses();
  EXPECT_EQ(session->m_statBonus, (std::array<int32_t, 6>{}));
  int flags = 0xFF;
  CSession::ClearBit6(&flags);
  EXPECT_EQ(flags, 0xBF);
}

}  // namespace
