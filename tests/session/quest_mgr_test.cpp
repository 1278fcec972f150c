#include "session/quest_mgr.h"

#include <gtest/gtest.h>

#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "session/item_table.h"
#include "session/quest_records.h"
#include "session/session_fixture.h"
#include "session/session_hosts.h"
#include "session/session_instance.h"
#include "session/session_scripts.h"
#include "ui/msg_str.h"

namespace {

const std::string kQuestFolder = "LuaFiles514/lua files/quest/";

std::vector<std::string> PlayerTargets(int questId) {
  if (questId == 3) return {"Poring", "Lunatic", "Fabre", "Willow"};
  return {};
}

class QuestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateSession());
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
  }
  void TearDown() override {
    CQuestMgr::DestroyInstance();
    CQuestMgr::SetPlayerQuestTargets(nullptr);
    ClearMsgStringTable();
  }
  void List(const std::string& text) { m_folder.WriteData(kQuestFolder + "QuestLuaFileList.lua", text); }
  lua_State* L() { return SessionScripts().m_luaBridge->GetState(); }
  SessionFolder m_folder;
};

TEST_F(QuestTest, LoadsTheFixedScriptsThenTheListedOnes) {
  m_folder.WriteData(kQuestFolder + "Quest_function.lua", "loaded = (loaded or '') .. 'F'");
  m_folder.WriteData(kQuestFolder + "EPQuest/EP_141Quest_List.lua", "loaded = (loaded or '') .. 'E'");
  m_folder.WriteData(kQuestFolder + "one.lua", "loaded = loaded .. '1'");
  m_folder.WriteData(kQuestFolder + "sub.d/two.lua", "loaded = loaded .. '2'");
  m_folder.WriteData(kQuestFolder + "three.lua", "loaded = loaded .. '3'");
  m_folder.WriteData(kQuestFolder + "four.lua", "loaded = loaded .. '4'");
  // ".lub" dropped; "sub.d/two" has no extension so it is cut at the folder's
  // dot and not found; element 4 after the gap is never read.
  List("QuestLuaFileList = { 'one.lub', 'sub.d\\\\two', 'three', [5] = 'four' }");
  ASSERT_TRUE(CQuestMgr::CreateInstance());
  EXPECT_TRUE(CQuestMgr::GetInstance()->m_ready);
  EXPECT_EQ(SessionScripts().m_luaBridge->GetGlobalString("loaded"), "EF13");
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  EXPECT_FALSE(CQuestMgr::CreateInstance());
  EXPECT_EQ(CQuestMgr::GetInstance(), g_questMgr);
}

TEST_F(QuestTest, AnUnreadableListStopsTheManager) {
  struct Case {
    const char* list;  // null: no file
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "Not Exist File: LuaFiles514\\lua files\\quest\\QuestLuaFileList.lua"},
      {"QuestLuaFileList = ", "[string \"buf\"]:1:"},
      {"error('no list')", "[string \"buf\"]:1: no list"},
      {"QuestLuaFileList = 5", "QuestLuaFileList is not a table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    plat::ClearMessageBoxLog();
    if (c.list) List(c.list);
    EXPECT_FALSE(CQuestMgr::CreateInstance());
    EXPECT_EQ(g_questMgr, nullptr);
    const auto boxes = plat::GetMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "CQuestLuaFileList");
    EXPECT_EQ(boxes[0].text.rfind(c.message, 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("\nquest_mgr.cpp("), std::string::npos);
  }
  // A list loaded from a ".lub" wins over ".lua"; an empty table is fine.
  m_folder.WriteData(kQuestFolder + "QuestLuaFileList.lub", "QuestLuaFileList = {}");
  EXPECT_TRUE(CQuestMgr::CreateInstance());
}

TEST_F(QuestTest, TabQueriesAnswerFromTheScriptsOrWithDefaults) {
  List("QuestLuaFileList = { 'tabs' }");
  m_folder.WriteData(kQuestFolder + "tabs.lua",
                     "function query_quest_tab_episode(tab, ep) if ep == 1 then return tab .. ' ep', 'second' end\n"
                     "  if ep == 2 then return 'only' end end\n"
                     "function query_quest_tab_chapter(tab, ep, ch) if ch <= 2 then return 'ch' .. ch end end\n"
                     "function query_quest_tab_summary(tab, ep, ch, i) return 'sum' .. i, i * 10 end\n");
  ASSERT_TRUE(CQuestMgr::CreateInstance());
  const CQuestMgr& quests = *g_questMgr;
  auto [found, episode] = quests.GetEpisodeName("Main", 1);
  EXPECT_TRUE(found);
  EXPECT_EQ(episode.m_text, "Main ep");
  EXPECT_EQ(episode.m_text2, "second");
  auto only = quests.GetEpisodeName("Main", 2);
  EXPECT_TRUE(only.first);
  EXPECT_EQ(only.second.m_text2, "Error");
  auto none = quests.GetEpisodeName("Main", 3);
  EXPECT_FALSE(none.first);
  EXPECT_EQ(none.second.m_text, "Error");
  EXPECT_EQ(quests.GetChapterName("Main", 1, 2).second.m_text, "ch2");
  auto noChapter = quests.GetChapterName("Main", 1, 3);
  EXPECT_FALSE(noChapter.first);
  EXPECT_EQ(noChapter.second.m_text, "Error");
  EXPECT_EQ(noChapter.second.m_text2, "Error");
  EXPECT_EQ(noChapter.second.m_number, 0);
  auto summary = quests.GetSummary("Main", 1, 1, 4);
  EXPECT_TRUE(summary.first);
  EXPECT_EQ(summary.second.m_text, "sum4");
  EXPECT_EQ(summary.second.m_number, 40);
}

TEST_F(QuestTest, QuestDescriptionFromTheScriptElseTheDisplayTable) {
  List("QuestLuaFileList = { 'desc' }");
  m_folder.WriteData(kQuestFolder + "desc.lua",
                     "function query_quest_desc(id) if id ~= 1 then return nil end\n"
                     "  return 'npc1', 'map1', 'spr1', 10, 11, 'npc2', 'map2', 'spr2', 20, 21,\n"
                     "         'info1', 'info2', 'title', 'summary', 't1', 't2', nil, 5000 end\n");
  m_folder.WriteData("questid2display.txt", "3#Hunt#pic1#pic2#Hunt them all#sum#\n4#Visit#a#b#Go there#s#\n");
  LoadItemTables();
  CQuestMgr::SetPlayerQuestTargets(PlayerTargets);
  ASSERT_TRUE(CQuestMgr::CreateInstance());
  auto [found, desc] = g_questMgr->GetQuestDesc(1);
  ASSERT_TRUE(found);
  EXPECT_TRUE(desc.m_valid);
  EXPECT_EQ(desc.m_npc1Name, "npc1");
  EXPECT_EQ(desc.m_npc1Sprite, "spr1");
  EXPECT_EQ(desc.m_npc1Y, 11);
  EXPECT_EQ(desc.m_npc2Map, "map2");
  EXPECT_EQ(desc.m_npc2X, 20);
  EXPECT_EQ(desc.m_infoText2, "info2");
  EXPECT_EQ(desc.m_title, "title");
  EXPECT_EQ(desc.m_summary, "summary");
  EXPECT_EQ(desc.m_targets[1], "t2");
  EXPECT_EQ(desc.m_targets[2], "");
  EXPECT_EQ(desc.m_timeLimit, 5000);

  auto [fromTable, display] = g_questMgr->GetQuestDesc(3);
  ASSERT_TRUE(fromTable);
  EXPECT_EQ(display.m_title, "Hunt");
  EXPECT_EQ(display.m_summary, "Hunt them all");
  EXPECT_EQ(display.m_npc1X, -1);
  EXPECT_EQ(display.m_timeLimit, 0);
  EXPECT_EQ(display.m_targets, (std::array<std::string, 3>{"Poring", "Lunatic", "Fabre"}));
  auto noTargets = g_questMgr->GetQuestDesc(4);
  ASSERT_TRUE(noTargets.first);
  EXPECT_EQ(noTargets.second.m_targets[0], "");
  auto unknown = g_questMgr->GetQuestDesc(5);
  EXPECT_FALSE(unknown.first);
  EXPECT_FALSE(unknown.second.m_valid);
}

TEST_F(QuestTest, TheSessionGivesDescribedQuestsTheTargetsOfItsRecord) {
  List("QuestLuaFileList = {}");
  m_folder.WriteData("questid2display.txt", "3#Hunt#pic1#pic2#Hunt them all#sum#\n4#Visit#a#b#Go there#s#\n");
  LoadItemTables();
  InstallSessionHosts();
  CQuestRecord record;
  record.questId = 3;
  record.objectiveCount = 2;
  record.SetName(0, "Poring");
  record.SetName(1, "Lunatic");
  record.SetName(2, "never listed");
  SessionQuestData().quests = {record};
  ASSERT_TRUE(CQuestMgr::CreateInstance());
  EXPECT_EQ(g_questMgr->GetQuestDesc(3).second.m_targets, (std::array<std::string, 3>{"Poring", "Lunatic", ""}));
  EXPECT_EQ(g_questMgr->GetQuestDesc(4).second.m_targets, (std::array<std::string, 3>{}));
  ClearSessionHosts();
  EXPECT_EQ(CQuestMgr::GetPlayerQuestTargets(), nullptr);
}

TEST(QuestCondition, WordsAndLevelRange) {
  std::string table;
  for (int id = 0; id < 2290; ++id) {
    if (id == 2263) {
      table += "Fire %d#";
    } else if (id == 2273) {
      table += "Small#";
    } else if (id == 2275) {
      table += "Medium#";
    } else if (id == 2272) {
      table += "X#";
    } else {
      table += "m" + std::to_string(id) + "#";
    }
  }
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  struct Case {
    uint32_t flags;
    int min, max;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, ""},
      {0x30, 0, 0, "Medium Small "},
      {0x20000, 0, 0, "Fire  "},
      {0x2000000, 0, 0, " "},  // a one-character property text leaves an empty word
      {0xF, 0, 0, ""},
      {0x8000000, 0, 0, ""},
      {0, 10, 0, " Lv.10\xA1\xE3"},
      {0, 10, 20, " Lv.10~Lv.20"},
      {0, 20, 20, ""},
      {0, 30, 20, ""},
      {0, 0, 30, " Lv.30\xA1\xE5"},
      {0, -5, 30, ""},
      {0, 0, -1, ""},
      {0x20, 10, 0, "Small  Lv.10\xA1\xE3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CQuestMgr::MakeConditionText(c.flags, c.min, c.max), c.text);
  }
  ClearMsgStringTable();
}

}  // namespace
