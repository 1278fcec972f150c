#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "app/globals.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "ui/language.h"

namespace {

std::string ActorName(int actorId) { return actorId == 7 ? "Poring" : ""; }

class SessionXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.WriteData("PetTalkTable.xml", R"(<monster_talk_table>
  <rurure><hungry><normal>feed me</normal></hungry></rurure>
  <poporing><full><feeding>one</feeding><feeding>two</feeding><feeding>three</feeding></full></poporing>
</monster_talk_table>)");
    folder.WriteData("MonsterTalkTable.xml", R"(<enemy_monster_talk_table>
  <poring><attack>	hit you	</attack><castskill><28>heal!</28></castskill></poring>
</enemy_monster_talk_table>)");
    folder.WriteData("MonsterSkillInfo.xml", R"(<Monster_Action_Table>
  <poring><_28><action>3</action><loopType>1</loopType></_28><_29><action>5</action></_29></poring>
</Monster_Action_Table>)");
    session->LoadXmlTables();
    session->SetActorNameQuery(ActorName);
    session->JobNameTable().assign(1100, nullptr);
    session->JobNameTable()[1002] = "PORING";
  }
  SessionFolder folder;
  std::unique_ptr<CSession> session = std::make_unique<CSession>();
};

TEST_F(SessionXmlTest, PetLines) {
  std::string out = "x";
  session->GetPetTalkText(99, 7, 11, out);  // rurure / hungry / normal
  EXPECT_EQ(out, "feed me");
  std::map<std::string, int> seen;
  for (int i = 0; i < 300; ++i) {
    session->GetPetTalkText(1031, 3, 0, out);
    ++seen[out];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [line, count] : seen) EXPECT_GT(count, 50) << line;
  session->GetPetTalkText(1031, 3, 1, out);
  EXPECT_EQ(out, "");
}

TEST_F(SessionXmlTest, PetLinesComeFromTheLanguagesOwnCopy) {
  folder.WriteData("lang/PetTalkTable.xml",
                   "<monster_talk_table><rurure><hungry><normal>local</normal></hungry></rurure></monster_talk_table>");
  folder.WriteData("lang/MonsterSkillInfo.xml",
                   "<Monster_Action_Table><poring><_28><action>9</action><loopType>9</loopType></_28></poring>"
                   "</Monster_Action_Table>");
  CLanguage language;
  language.SetLanguageFolder("lang");
  g_currentLanguage = &language;
  g_serviceType = 1;  // a service whose language has a folder of its own
  CSession localized;
  localized.LoadXmlTables();
  std::string out;
  localized.GetPetTalkText(99, 0, 11, out);
  EXPECT_EQ(out, "local");
  // The monster tables are read under their plain names.
  int action = 0, loopType = 0;
  localized.GetMonsterActionInfo("poring", 28, &action, &loopType);
  EXPECT_EQ(action, 3);
  g_currentLanguage = nullptr;
  g_serviceType = 0;
}

TEST_F(SessionXmlTest, MonsterLinesAndActions) {
  std::string out;
  session->GetMonsterTalkText(1002, 0, 0, out, 7);
  EXPECT_EQ(out, "Poring : hit you");  // leading and trailing tab dropped
  session->GetMonsterTalkText(1002, 1, 28, out, 7);
  EXPECT_EQ(out, "Poring : heal!");
  session->GetMonsterTalkText(1002, 1, 29, out, 7);
  EXPECT_EQ(out, "");
  session->GetMonsterTalkText(1002, 0, 0, out, 8);  // a speaker without a name
  EXPECT_EQ(out, "");
  session->GetMonsterTalkText(5000, 0, 0, out, 7);
  EXPECT_EQ(out, "");

  int action = 9;
  int loop = 9;
  session->GetMonsterActionInfo("Poring", 28, &action, &loop);
  EXPECT_EQ(action, 3);
  EXPECT_EQ(loop, 1);
  session->GetMonsterActionInfo("PORING", 29, &action, &loop);
  EXPECT_EQ(action, 0);
  EXPECT_EQ(loop, 0);
  loop = 9;
  session->GetMonsterActionInfo("poring", 30, &action, &loop);
  EXPECT_EQ(action, -1);
  EXPECT_EQ(loop, 9);
}

TEST_F(SessionXmlTest, FormatAndAddressWords) {
  std::string out;
  session->m_petId = 12;
  std::strcpy(session->OwnPetName(), "Coco");
  session->FormatTalkText("hello", out, 12, false);
  EXPECT_EQ(out, "Coco : hello");
  // 오빠 ... 아빠: the first found pair is 아빠 (tried before 오빠), so only the later word changes.
  const std::string line = "\xBF\xC0\xBA\xFC and \xBE\xC6\xBA\xFC";
  session->FormatTalkText(line.c_str(), out, 7, true);
  EXPECT_EQ(out, "Poring : \xBF\xC0\xBA\xFC and \xBE\xF6\xB8\xB6");
  session->FormatTalkText("\xBF\xC0\xBA\xFC!", out, 7, true);
  EXPECT_EQ(out, "Poring : \xBE\xF0\xB4\xCF!");
}

TEST(SessionXml, NamesAndWords) {
  EXPECT_STREQ(CSession::GetPetTalkName(1031), "poporing");
  EXPECT_STREQ(CSession::GetPetTalkName(1), "rurure");
  EXPECT_STREQ(CSession::GetPetFullnessWord(7), "hungry");
  EXPECT_STREQ(CSession::GetPetTalkEventWord(11), "normal");
  EXPECT_EQ(CSession::GetMonsterTalkEventWord(7), nullptr);
  auto session = std::make_unique<CSession>();
  session->JobNameTable() = {"x"};
  EXPECT_EQ(session->GetMonsterActName(0), "");  // no resource manager, no file
  EXPECT_EQ(session->GetMonsterSprName(3), "");
}

}  // namespace
