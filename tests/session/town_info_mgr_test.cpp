#include "session/town_info_mgr.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "session/session_fixture.h"

namespace {

class TownInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CTownInfoMgr::CreateInstance()); }
  void TearDown() override { CTownInfoMgr::DestroyInstance(); }
  // Runs a script whose main first makes the given calls.
  bool LoadWith(const std::string& body) {
    m_folder.Write("System/Towninfo.lub", "function main()\n" + body + "\nreturn true, 'good'\nend\n");
    return CTownInfoMgr::GetInstance()->Load();
  }
  CTownInfoMgr& Mgr() { return *CTownInfoMgr::GetInstance(); }
  SessionFolder m_folder;
};

TEST_F(TownInfoTest, ScriptEntriesComeBackInOrderWithTheirIcons) {
  ASSERT_TRUE(
      LoadWith("AddTownInfo('prontera', 'Tool Dealer', 10, 20, 0)\n"
               "AddTownInfo('prontera', 'Quest', 11.9, -3.7, 9)\n"
               "AddTownInfo('prontera', 'Odd', 1, 2, 10)\n"
               "AddTownInfo('a.gat', 'Hidden', 1, 1, 4)\n"
               "AddTownInfo('x.y.z', 'Twice', 1, 1, 4)\n"));
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  CTownInfoEntry first = Mgr().GetTownInfo("prontera.rsw", 0);
  EXPECT_EQ(first.m_type, 0);
  EXPECT_EQ(first.m_name, "Tool Dealer");
  EXPECT_EQ(first.m_x, 10);
  EXPECT_EQ(first.m_y, 20);
  EXPECT_EQ(first.m_iconPath, "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\Information\\Store.bmp");
  CTownInfoEntry quest = Mgr().GetTownInfo("prontera", 1);
  EXPECT_EQ(quest.m_x, 11);
  EXPECT_EQ(quest.m_y, -3);
  EXPECT_EQ(quest.m_iconPath, "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\minimap\\Quest.bmp");
  // A type without an icon ends the list for the minimap readers.
  EXPECT_EQ(Mgr().GetTownInfo("prontera", 2).m_name, "Odd");
  EXPECT_EQ(Mgr().GetTownInfo("prontera", 2).m_iconPath, "");

  for (auto [map, index] : {std::pair<const char*, int>{"prontera", 3},
                            {"prontera", -1},
                            {"a.gat", 0},
                            {"a", 0},
                            {"x.y.z", 0},
                            {"nowhere", 0}}) {
    SCOPED_TRACE(map);
    const CTownInfoEntry empty = Mgr().GetTownInfo(map, index);
    EXPECT_EQ(empty.m_type, -1);
    EXPECT_EQ(empty.m_x, -1);
    EXPECT_EQ(empty.m_y, -1);
    EXPECT_TRUE(empty.m_name.empty());
    EXPECT_TRUE(empty.m_iconPath.empty());
  }
  // "x.y" is the cut form of nothing stored; "x" neither.
  EXPECT_EQ(Mgr().GetTownInfo("x.anything", 0).m_type, -1);
}

TEST_F(TownInfoTest, ArgumentTestsRunFromTheLastParameter) {
  struct Case {
    const char* call;
    bool ok;
    const char* reply;
  };
  const Case cases[] = {
      {"AddTownInfo('m', 'n', 1, 2, 3)", true, "good"},
      {"AddTownInfo('m', 'n', 1, 2, 'x')", false, "5th argment is must number"},
      {"AddTownInfo('m', 'n', 1, nil, 3)", false, "4th argment is must number"},
      {"AddTownInfo({}, 'n', 'abc', 2, 3)", false, "3th argment is must number"},
      {"AddTownInfo('m', {}, 1, 2, 3)", false, "2nd argment is must string"},
      {"AddTownInfo(nil, 'n', 1, 2, 3)", false, "1st argment is must string"},
      {"AddTownInfo(5, 6, '1', '2', '3')", true, "good"},
      // Extra leading values are ignored: the last five count.
      {"AddTownInfo({}, {}, 'm', 'n', 1, 2, 3)", true, "good"},
      // Too few values: the missing leading ones are absent.
      {"AddTownInfo(1, 2, 3)", false, "2nd argment is must string"},
      {"AddTownInfo()", false, "5th argment is must number"},
  };
  std::string body = "results = {}\n";
  for (const Case& c : cases)
    body += "do local ok, msg = " + std::string(c.call) + "; results[#results + 1] = tostring(ok) .. ':' .. msg end\n";
  body += "local all = table.concat(results, '|')\nif all then return false, all end";
  EXPECT_FALSE(LoadWith(body));
  std::string expected = "error found :";
  for (size_t i = 0; i < std::size(cases); ++i) {
    if (i) expected += "|";
    expected += std::string(cases[i].ok ? "true" : "false") + ":" + cases[i].reply;
  }
  const auto boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "CTownInfoMgr");
  EXPECT_EQ(boxes[0].text, expected);
  // Only the good calls added entries, kept although main refused.
  EXPECT_EQ(Mgr().GetTownInfo("m", 0).m_type, 3);
  EXPECT_EQ(Mgr().GetTownInfo("m", 1).m_type, 3);
  EXPECT_EQ(Mgr().GetTownInfo("m", 2).m_type, -1);
  EXPECT_EQ(Mgr().GetTownInfo("5", 0).m_name, "6");
}

TEST_F(TownInfoTest, ASecondInstanceIsRefusedAndTheFirstKept) {
  Mgr().AddTownInfo("m", "n", 1, 2, 3);
  EXPECT_FALSE(CTownInfoMgr::CreateInstance());
  EXPECT_EQ(Mgr().GetTownInfo("m", 0).m_name, "n");
}

}  // namespace
