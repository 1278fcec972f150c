#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_ops_host.h"

namespace {

const char kQueries[] = R"(
function GetTableIntValueForC(t, k)
  local tt = _G[t]
  if type(tt) ~= "table" or type(tt[k]) ~= "number" then return -1 end
  return tt[k]
end
function GetTableBoolValueForC(t, k)
  local tt = _G[t]
  return type(tt) == "table" and tt[k] == true
end
function GetTableStringValueForC(t, k)
  local tt = _G[t]
  if type(tt) ~= "table" then return nil end
  return tt[k]
end
)";

// Every limit and aura key present; each test script removes what it needs.
const char kFullSettings[] = R"(
MaxLevelTable = { BaseLevel = 99, BaseLevel3rd = 175, BaseLevelExtend2 = 160, BaseLevelUpperJob = 99,
  BaseLevelHomun = 150, JobLevelNovice = 10, JobLevelSuperNovice = 99, JobLevelBase = 50, JobLevel2nd = 50,
  JobLevel3rd = 60, JobLevelExtend2 = 70, JobLevelUpperJob = 70, BaseLevelDoram = 175, JobLevelDoram = 65 }
Level99AuraTable = { Default99LvAura = 1, Default99LvAura_sub = 2, Baby99LvAura = 3, Baby99LvAura_sub = 4,
  SecondHigh99LvAura = 5, SecondHigh99LvAura_sub = 6, Homun99LvAura = 7, Homun99LvAura_sub = 8, Boss99LvAura_sub = 9 }
MaxLevelAuraTable = { Default150LvAura = 10, Default150LvAura_sub = 11, Default160LvAura = 12,
  Default160LvAura_sub = 13, HomunMaxLvAura = 14, HomunMaxLvAura_sub = 15 }
MakeableRace = { Doram = false }
TwitterUrl = { Url = "https://share.example/" }
)";

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : plat::GetMessageBoxLog()) texts.push_back(box.caption + ": " + box.text);
  return texts;
}

std::string Global(const char* name) { return g_session->m_luaBridge->GetGlobalString(name); }

TEST(SessionSettings, TheScriptFollowsServiceAndServerType) {
  struct Case {
    int service;
    int server;
    const char* script;  // null: none loads
  };
  const Case cases[] = {
      {0, 0, "service_korea/ExternalSettings_kr"},
      {0, 1, "service_korea/ExternalSettings_kr_pel"},
      {0, 2, "service_korea/ExternalSettings_kr_indoor"},
      {0, 5, "service_korea/ExternalSettings_kr"},
      {1, 2, "service_usa/ExternalSettings_usa"},
      {18, 1, "service_france/ExternalSettings_fr_pel"},
      {9, 0, nullptr},
  };
  for (const Case& c : cases) {
    SessionFolder folder;
    for (const char* name : {"service_korea/ExternalSettings_kr", "service_korea/ExternalSettings_kr_pel",
                             "service_korea/ExternalSettings_kr_indoor", "service_usa/ExternalSettings_usa",
                             "service_france/ExternalSettings_fr_pel"}) {
      folder.WriteData(std::string("LuaFiles514/Lua Files/") + name + ".lua",
                       std::string(kFullSettings) + "Which = \"" + name + "\"\n");
    }
    g_serviceType = c.service;
    g_serverType = c.server;
    MakeSessionWithLua(kQueries);
    g_session->LoadExternalSettings();
    EXPECT_EQ(Global("Which"), c.script ? c.script : "") << c.service << "/" << c.server;
    if (c.script) {
      EXPECT_TRUE(plat::GetMessageBoxLog().empty());
      EXPECT_EQ(g_session->LevelLimits()[0], 99);
      EXPECT_EQ(g_session->LevelLimits()[13], 65);
      EXPECT_EQ(g_session->AuraLevels()[8], 9);
      EXPECT_EQ(g_session->AuraLevels()[14], 15);
      EXPECT_FALSE(g_session->CanMakeDoram());
      EXPECT_STREQ(g_session->TwitterUrl(), "https://share.example/");
    } else {
      // The queries still run: every table is missing, so both checks complain.
      EXPECT_EQ(g_session->LevelLimits()[0], -1);
      EXPECT_EQ(BoxTexts().size(), 2u);
      EXPECT_FALSE(g_session->CanMakeDoram());
      EXPECT_EQ(g_session->TwitterUrl(), nullptr);
    }
  }
}

TEST(SessionSettings, MissingLimitsShowOneBoxPerCheckedGroup) {
  struct Case {
    const char* change;
    size_t boxes;
  };
  const Case cases[] = {
      {"MaxLevelTable.JobLevelUpperJob = nil", 1}, {"MaxLevelTable.BaseLevel = nil MaxLevelTable.JobLevel3rd = nil", 1},
      {"MaxLevelTable.BaseLevelDoram = nil", 0},  // not checked
      {"MaxLevelTable.JobLevelDoram = nil", 1},    {"MaxLevelTable = nil", 2},
  };
  for (const Case& c : cases) {
    SessionFolder folder;
    MakeSessionWithLua((std::string(kQueries) + kFullSettings + c.change).c_str());
    SessionOpsHost host;
    static std::vector<std::string> shown;
    shown.clear();
    host.messageBox = [](const char* text, const char* caption, int width, int height) {
      shown.push_back(std::string(caption) + ": " + text + " " + std::to_string(width) + "x" + std::to_string(height));
    };
    SetSessionOpsHost(host);
    g_session->LoadExternalSettings();
    SetSessionOpsHost({});
    EXPECT_EQ(shown.size(), c.boxes) << c.change;
    for (const std::string& box : shown) EXPECT_EQ(box, "\xB8\xDE\xBD\xC3\xC1\xF6: Error ExternSettings Value 280x120");
    EXPECT_TRUE(plat::GetMessageBoxLog().empty());
  }
}

TEST(SessionSettings, TransparentItemsEndAtViewIdZeroAndKeepTheFirstEntry) {
  SessionFolder folder;
  MakeSessionWithLua(R"(
    Items = { {501, 10, 200, 1000}, {502, 0, 255, 500}, {501, 1, 2, 3} }
    function querytransparentiteminfo(i)
      local e = Items[i]
      if e == nil then return 0, 0, 0, 0 end
      return e[1], e[2], e[3], e[4]
    end)");
  g_session->LoadTransparentItemInfo();
  ASSERT_EQ(g_session->TransparentItems().size(), 2u);
  const CTransparentItemInfo& first = g_session->TransparentItems().at(501);
  EXPECT_EQ(first.m_from, 10);
  EXPECT_EQ(first.m_to, 200);
  EXPECT_EQ(first.m_period, 1000);
  EXPECT_EQ(g_session->TransparentItems().at(502).m_period, 500);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

// The box reads the same whatever the service's code page.
TEST(SessionSettings, AFailingTransparentItemQueryStopsWithItsOwnBox) {
  const int savedCodePage = plat::GetServiceCodePage();
  for (const int codePage : {949, 1252}) {
    plat::SetServiceCodePage(codePage);
    SessionFolder folder;
    MakeSessionWithLua(R"(
      function querytransparentiteminfo(i)
        if i == 3 then error("broken") end
        return 600 + i, 1, 2, 3
      end)");
    g_session->LoadTransparentItemInfo();
    EXPECT_EQ(g_session->TransparentItems().size(), 2u);
    const auto log = plat::GetMessageBoxLog();
    ASSERT_EQ(log.size(), 2u) << codePage;
    EXPECT_EQ(log[1].caption, "Error");
    EXPECT_EQ(log[1].textUtf8, "querytransparentiteminfo // 3 읽기 실패") << codePage;
  }
  plat::SetServiceCodePage(savedCodePage);
}

std::vector<std::string> g_naviCalls;

TEST(SessionSettings, NavigationScriptsFollowTheServerType) {
  struct Case {
    int server;
    const char* suffix;
  };
  // The local set asks for "Navi_npcDistance_krLoc": found without regard to case.
  const Case cases[] = {{0, "krpri"}, {1, "krPel"}, {5, "krLoc"}};
  const char* const parts[] = {"Navi_f_",    "Navi_Map_",          "Navi_Npc_",         "Navi_Mob_",
                               "Navi_Link_", "Navi_LinkDistance_", "Navi_NpcDistance_", "Navi_Scroll_"};
  for (const Case& c : cases) {
    SessionFolder folder;
    for (const char* part : parts) {
      const std::string name = std::string(part) + c.suffix;
      folder.WriteData("LuaFiles514/Lua Files/Navigation/" + name + ".lua",
                       "Loaded = (Loaded or \"\") .. \"" + name + ";\"\n");
    }
    g_serverType = c.server;
    MakeSessionWithLua("");
    SessionOpsHost host;
    g_naviCalls.clear();
    host.loadNaviData = [](CSession& s) { g_naviCalls.push_back(s.m_luaBridge->GetGlobalString("Loaded")); };
    SetSessionOpsHost(host);
    g_session->LoadNaviFiles();
    SetSessionOpsHost({});
    std::string expected;
    for (const char* part : parts) expected += std::string(part) + c.suffix + ";";
    EXPECT_EQ(g_naviCalls, std::vector<std::string>{expected}) << c.server;
  }
}

TEST(SessionSettings, WithoutTheFirstNavigationScriptNothingLoads) {
  SessionFolder folder;
  folder.WriteData("LuaFiles514/Lua Files/Navigation/Navi_Map_krpri.lua", "Loaded = true\n");
  MakeSessionWithLua("");
  SessionOpsHost host;
  g_naviCalls.clear();
  host.loadNaviData = [](CSession&) { g_naviCalls.push_back("called"); };
  SetSessionOpsHost(host);
  g_session->LoadNaviFiles();
  SetSessionOpsHost({});
  EXPECT_TRUE(g_naviCalls.empty());
  EXPECT_EQ(Global("Loaded"), "");
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

}  // namespace
