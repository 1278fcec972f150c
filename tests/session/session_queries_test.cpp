#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_lua_helper.h"
#include "tools/session_queries_data_writer.h"

namespace {

class SessionQueriesTest : public ::testing::Test {
 protected:
  void Load(const char* script) { ASSERT_TRUE(GiveSessionLua(*session, script)); }
  SessionFolder folder;
  std::unique_ptr<CSession> session = std::make_unique<CSession>();
};

TEST_F(SessionQueriesTest, FailedCallsGiveTheFallbacks) {
  Load("");
  std::string text;
  EXPECT_EQ(session->GetDefaultOptionValue("k", 7), 7);
  EXPECT_FLOAT_EQ(session->GetDefaultOptionValueFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(*session->GetDefaultOptionValueText(&text, "k", "dflt"), "dflt");
  EXPECT_EQ(session->GetOriginalHotKeyListSize(1), 0);
  EXPECT_EQ(session->GetBehaviorOfHotKey(69, 18), -1);
  EXPECT_EQ(session->GetTitleString(3), nullptr);
  EXPECT_EQ(session->GetPetString(3), nullptr);
  EXPECT_EQ(session->GetPetFood(3), -1);
  EXPECT_EQ(session->GetPetJobByEggItem(9001), -1);
  EXPECT_FALSE(session->IsPetAccessory(10001));
  EXPECT_STREQ(session->GetPetAccActName(1), "\xB8\xF3\xBD\xBA\xC5\xCD\\chocho_\xB9\xE6\xB5\xB6\xB8\xE9.act");
  char buf[16];
  session->GetPetIllustName(1, buf, sizeof buf);
  EXPECT_STREQ(buf, "UserInterface\\i");  // cut to the buffer
  EXPECT_EQ(session->GetJobInheritValue(1), -1);
  const CHotKeyInfo key = session->GetHotKey(0, 1);
  EXPECT_EQ(key.a, 0);
  EXPECT_TRUE(key.text1.empty());
  int motion = 5;
  EXPECT_EQ(session->GetSkillBeginEffect(1, &motion), -1);
  EXPECT_EQ(motion, 5);
}

TEST_F(SessionQueriesTest, AnswersOfTheScripts) {
  Load(R"(
    function l_GetDefaultOptionValue(k) if k == "a" then return 3 end if k == "t" then return "on" end return -1 end
    function GetOriginalHotKeyListSize(tab) return 40 end
    function GetHotKey(tab, i) return tab, i * 2, "ctrl", "F" .. i end
    function GetTitleString(id) return "title" .. id end
    function GetPetFood(c) return 537 end
    function GetPetIllustName_V3(c, flag) if flag then return "pet%d.bmp" end return "" end
    function HaveSkillEffectInfo(id) return id ~= 2 end
    function GetBeginEffectID(id) return 100 + id end
    function GetBeginMotionType(id) if id == 1 then return -1 end return 9 end
    last = nil
    function ReqEmotionByMsgStr(w) last = w if w == "/lol" then return 4 end return -1 end
  )");
  std::string text;
  EXPECT_EQ(session->GetDefaultOptionValue("a", 7), 3);
  EXPECT_EQ(session->GetDefaultOptionValue("b", 7), 7);  // -1 means absent
  EXPECT_EQ(*session->GetDefaultOptionValueText(&text, "t", "x"), "on");
  EXPECT_EQ(session->GetOriginalHotKeyListSize(0), 40);
  EXPECT_EQ(session->GetOriginalHotKeyListSize(1), 35);  // 130, 133, 134, 136, 143
  const CHotKeyInfo key = session->GetHotKey(2, 5);
  EXPECT_EQ(key.a, 3);
  EXPECT_EQ(key.b, 10);
  EXPECT_EQ(key.text1, "ctrl");
  EXPECT_EQ(key.text2, "F5");
  EXPECT_STREQ(session->GetTitleString(4), "title4");
  EXPECT_EQ(session->GetPetFood(1), 537);
  char buf[64];
  session->GetPetIllustName(1, buf, sizeof buf);
  EXPECT_STREQ(buf, "pet%d.bmp");  // copied as it is, no formatting

  int motion = 5;
  EXPECT_EQ(session->GetSkillBeginEffect(1, &motion), 101);
  EXPECT_EQ(motion, 5);
  EXPECT_EQ(session->GetSkillBeginEffect(3, &motion), 103);
  EXPECT_EQ(motion, 9);
  EXPECT_EQ(session->GetSkillBeginEffect(2, &motion), -1);

  EXPECT_FALSE(session->IsEmotionWord("   "));
  EXPECT_FALSE(session->IsEmotionWord(nullptr));
  EXPECT_FALSE(session->IsEmotionWord("//lol"));  // the words end at a double slash: none
  EXPECT_EQ(session->m_luaBridge->GetGlobalString("last"), "");
  EXPECT_TRUE(session->IsEmotionWord("  /LoL everyone"));
  EXPECT_EQ(session->m_luaBridge->GetGlobalString("last"), "/lol");
  EXPECT_FALSE(session->IsEmotionWord("/hmm"));
  EXPECT_TRUE(session->IsEmotionWord("/lol//then a remark"));
  EXPECT_EQ(session->m_luaBridge->GetGlobalString("last"), "/lol");
}

TEST_F(SessionQueriesTest, JobInheritanceAndSkillTree) {
  Load(R"(
    JobInheritTable = { [1] = 7, [2] = 4060, [3] = 4218, [4] = 0 }
    JOB_INHERIT_LIST2 = { [7] = 8 }
    calls = ""
    function GetInheritJob(job) if job == 99 then return -1 end return 3 end
    function InitSkillTreeView(c, k) calls = calls .. c .. ":" .. k .. " " end
  )");
  EXPECT_EQ(session->GetJobInheritValue(1), 8);     // through the second table
  EXPECT_EQ(session->GetJobInheritValue(2), 4060);  // second table lacks it
  EXPECT_EQ(session->GetJobInheritValue(9), -1);

  session->ExtraSkillLists()[0].push_back(CSkillData(5));
  session->OtherSkillList().push_back(CSkillData(6));
  session->m_job = 4060;
  session->GetInheritJob();
  EXPECT_TRUE(session->ExtraSkillLists()[0].empty());
  EXPECT_TRUE(session->OtherSkillList().empty());
  // n = 3: 4218 (kind 0, also as next is 0); n = 2: 4060 (kind 2); n = 1: 8 (kind 1).
  EXPECT_EQ(session->m_luaBridge->GetGlobalString("calls"), "4218:0 4060:2 8:1 ");

  session->ExtraSkillLists()[0].push_back(CSkillData(5));
  session->m_job = 99;
  session->GetInheritJob();
  EXPECT_EQ(session->ExtraSkillLists()[0].size(), 1u);  // -1: nothing set up
}

TEST_F(SessionQueriesTest, HotKeysAnswerTheBehaviourOfTheBindingInUse) {
  // The default key script; the player moved the inventory key (entry 9) to
  // Alt+J. A key file of another numbering moved "Inventory" at entry 1, the
  // equipment's number here: that change is none.
  Load((std::string(tools::HotKeyScript()) +
        "ChangeUserHotKey(2, 9, '', 74, 18)\nChangeUserHotKey(2, 1, 'Inventory', 79, 18)\n")
           .c_str());
  struct Case {
    int key, modifier, behavior;
  };
  const Case cases[] = {
      {112, 0, 0},    // F1: the bar's first slot
      {113, 18, 10},  // Alt+F2: the second row's second slot
      {65, 18, 101},  // Alt+A: the status window
      {74, 18, 102},  // Alt+J: the inventory, moved
      {69, 18, -1},   // Alt+E: left by the move
      {79, 18, -1},   // Alt+O: saved for another entry
      {81, 18, 103},  // Alt+Q: still the equipment
      {71, 17, 144},  // Ctrl+G: the clan window
      {9, 17, 118},   // Ctrl+Tab: the enlarged minimap
      {72, 18, 120},  // Alt+H: the whisper names
      {75, 18, 121},  // Alt+K: the hot-key guide
      {71, 16, -1},   // Shift+G: nothing
      {0, 0, -1},     // no key
      {130, 0, -1},   // an unbound key
  };
  for (const Case& c : cases)
    EXPECT_EQ(session->GetBehaviorOfHotKey(c.key, c.modifier), c.behavior) << c.key << "+" << c.modifier;
}

}  // namespace
