#include "app/lua_bridge_functions.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace {

// What the hooks saw, reset per test.
struct Seen {
  std::vector<std::string> calls;
} g_seen;

std::string Join(std::initializer_list<std::string> parts) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : ",") + p;
  return s;
}

SubChatTabLists g_tabs;

LuaBridgeHost RecordingHost() {
  LuaBridgeHost h;
  h.getMsgString = [](int id) -> const char* { return id == 5 ? "five" : "other"; };
  h.sendModeMsg = [](int m, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
    g_seen.calls.push_back(Join({"mode", std::to_string(m), std::to_string(a)}));
    return 0;
  };
  h.getCmdOnOffValue = [](const char* c) { return std::string(c) == "/bm" ? 1 : -1; };
  h.setCmdOnOffValue = [](const char* c, int v) { g_seen.calls.push_back(Join({"set", c, std::to_string(v)})); };
  h.addSkill = [](int list, int id, const char* name, int col, int row, int extra) {
    g_seen.calls.push_back(Join({"skill", std::to_string(list), std::to_string(id), name, std::to_string(col),
                                 std::to_string(row), std::to_string(extra)}));
  };
  h.addNeedSkill = [](int id, int need, int level) {
    g_seen.calls.push_back(Join({"need", std::to_string(id), std::to_string(need), std::to_string(level)}));
  };
  h.setEffectInfo = [](EffectInfoTable table, int effect, int index, int parameter, std::span<const double> values,
                       const char* text) {
    std::string v;
    for (double d : values) v += std::to_string(static_cast<int>(d)) + ";";
    if (text) v += std::string("'") + text + "'";
    g_seen.calls.push_back(Join({"effect", std::to_string(static_cast<int>(table)), std::to_string(effect),
                                 std::to_string(index), std::to_string(parameter), v}));
  };
  h.addServiceMapText = [](const char* m, const char* t) { g_seen.calls.push_back(Join({"svc", m, t})); };
  h.addMiniMapPosException = [](const char* n, int x, int y) {
    g_seen.calls.push_back(Join({"mini", n, std::to_string(x), std::to_string(y)}));
  };
  h.addEntryQueue = [](const EntryQueueRecord& r) {
    g_seen.calls.push_back(Join({"queue", std::to_string(r.id), r.names[1], std::to_string(r.bytes[4]),
                                 std::to_string(r.numbersB[1]), std::to_string(r.texts[4].size())}));
  };
  h.addIngredient = [](int window, int item, int count) {
    g_seen.calls.push_back(Join({"ingredient", std::to_string(window), std::to_string(item), std::to_string(count)}));
  };
  h.subChatTabs = &g_tabs;
  return h;
}

class LuaFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen = {};
    g_tabs = {};
    plat::ClearMessageBoxLog();
    ResetLuaErrorBoxes();
    SetLuaBridgeHost(RecordingHost());
    bridge.Create();
  }
  void TearDown() override { SetLuaBridgeHost(LuaBridgeHost{}); }

  // Runs a snippet; "ok" or the Lua error message.
  std::string Run(const std::string& source) {
    lua_State* L = bridge.GetState();
    if (luaL_dostring(L, source.c_str()) != 0) {
      std::string message = lua_tostring(L, -1);
      lua_settop(L, 0);
      return message;
    }
    lua_settop(L, 0);
    return "ok";
  }
  std::string Eval(const std::string& expr) {
    Run("result = tostring(" + expr + ")");
    return bridge.GetGlobalString("result");
  }

  CLuaBridge bridge;
};

const char* const kRegistered[] = {
    "TraceValue",
    "c_GetMsgString",
    "SetSubChatWndList",
    "SetSubChatWndOption",
    "c_ReqEmotion",
    "c_SetCmdOnOffList",
    "c_GetCmdOnOffValue",
    "c_AddSkillList",
    "c_AddNeedSkillList",
    "RGB",
    "c_ChangeDirectoryOfDatas",
    "SetEmitterInfo",
    "SetMagicFloorInfo",
    "SetEvilsPawInfo",
    "SetOtherEffectInfo",
    "SetAnimatedEmitterInfo",
    "AddItmeToolmirServiceMapList",
    "AddItmeToExceptionMiniMapPosList",
    "AddEntryQueue",
    "add_ingredient",
    "add_ingredient_lapine_upgrade_box",
};

TEST_F(LuaFunctions, EveryFunctionExistsAndRefusesMissingOrMistypedArguments) {
  for (const char* name : kRegistered) {
    EXPECT_EQ(Eval(std::string("type(") + name + ")"), "function") << name;
    // No arguments at all, then a table in every position.
    EXPECT_NE(Run(std::string(name) + "()").find("bad argument #1"), std::string::npos) << name;
    std::string tables = "{}";
    for (int i = 1; i < 17; ++i) tables += ", {}";
    EXPECT_NE(Run(std::string(name) + "(" + tables + ")").find("bad argument #1"), std::string::npos) << name;
  }
  // A later argument of the wrong type is named too, and nothing reached the hooks.
  EXPECT_NE(Run("RGB(1, 2, 'x')").find("bad argument #3"), std::string::npos);
  EXPECT_NE(Run("AddEntryQueue(1, 'a', 'b', 1, 2, 3, 4, 5, 6, 7, 8, 9, 'a', 'b', 'c', 'd')").find("bad argument #17"),
            std::string::npos);
  EXPECT_NE(Run("SetEmitterInfo(0, 1, 2, 'x')").find("bad argument #4"), std::string::npos);
  EXPECT_NE(Run("SetEmitterInfo(0, 10, {})").find("bad argument #3"), std::string::npos);  // a texture name
  EXPECT_NE(Run("SetOtherEffectInfo(1, 2, 3)").find("bad argument #4"), std::string::npos);
  EXPECT_TRUE(g_seen.calls.empty());
}

TEST_F(LuaFunctions, RgbUsesTheLowByteOfEachValue) {
  EXPECT_EQ(Eval("RGB(255, 128, 1)"), std::to_string(255 + 128 * 256 + 65536));
  EXPECT_EQ(Eval("RGB(256, 0, 0)"), "0");
  EXPECT_EQ(Eval("RGB(-1, 0, 0)"), "255");
}

TEST_F(LuaFunctions, ReqEmotionPicksFromTheRangesAndSendsRequest31) {
  for (int i = 0; i < 30; ++i) {
    const int e = std::stoi(Eval("c_ReqEmotion(58)"));
    EXPECT_GE(e, 58);
    EXPECT_LE(e, 63);
    const int f = std::stoi(Eval("c_ReqEmotion(81)"));
    EXPECT_GE(f, 81);
    EXPECT_LE(f, 87);
  }
  g_seen = {};
  EXPECT_EQ(Eval("c_ReqEmotion(-1)"), "-1");
  EXPECT_EQ(Eval("c_ReqEmotion(3)"), "3");
  EXPECT_EQ(g_seen.calls, std::vector<std::string>{"mode,31,3"});
}

TEST_F(LuaFunctions, SubChatTabsStopAtTenForBothListsTogether) {
  for (int i = 0; i < 11; ++i) Run("k = SetSubChatWndList('On', 'tab', 1, 2, 3, 4)");
  EXPECT_EQ(g_tabs.attached.size(), 10u);
  EXPECT_EQ(g_tabs.attached.rbegin()->first, 9);
  // The eleventh gets no key: a script must not set options on another tab.
  EXPECT_EQ(bridge.GetGlobalNumber("k"), -1);
  g_tabs = {};
  EXPECT_EQ(Eval("SetSubChatWndList('On', 'a', 1, 2, 3, 4)"), "0");
  EXPECT_EQ(Eval("SetSubChatWndList('Off', 'b', 1, 2, 3, 4)"), "0");
  EXPECT_EQ(Eval("SetSubChatWndList('on', 'c', 5, 6, 7, 8)"), "1");  // only exactly "On" attaches
  EXPECT_EQ(g_tabs.detached.at(1).name, "c");
  EXPECT_EQ(g_tabs.detached.at(1).height, 8);
  Run("SetSubChatWndOption('Off', 1, 22, 1) SetSubChatWndOption('Off', 1, 23, 1) SetSubChatWndOption('Off', 7, 1, 1)");
  EXPECT_TRUE(g_tabs.detached.at(1).options[21]);
  EXPECT_EQ(std::count(g_tabs.detached.at(1).options.begin(), g_tabs.detached.at(1).options.end(), true), 1);
}

TEST_F(LuaFunctions, ForwardsToTheHooks) {
  EXPECT_EQ(Eval("c_GetMsgString(5)"), "five");
  EXPECT_EQ(Eval("c_GetMsgString(-1) == ''"), "true");
  EXPECT_EQ(Eval("c_GetCmdOnOffValue('/bm')"), "1");
  EXPECT_EQ(Eval("c_GetCmdOnOffValue('')"), "-1");
  EXPECT_EQ(Run("c_SetCmdOnOffList('/bm', 0)"), "ok");
  EXPECT_EQ(Eval("c_AddSkillList(1, 28, 'Heal', 2, 3, 0)"), "0");  // last argument back
  Run("c_AddSkillList(1, 29, '', 2, 3, 0) c_AddSkillList(1, 30, 'x', -1, 3, 0)");
  Run("c_AddNeedSkillList(28, 1, 5) c_AddNeedSkillList(28, -1, 5)");
  Run("SetEmitterInfo(0, 2, 7, 8) SetMagicFloorInfo(1, 0, 0) SetOtherEffectInfo(500, 1, 2, 3)");
  Run("SetEmitterInfo(1, 10, 'smoke.bmp') SetAnimatedEmitterInfo(2, 10, 'a.bmp') SetEvilsPawInfo(0, 8, 3)");
  Run("AddItmeToolmirServiceMapList('prontera', 'hello') AddItmeToExceptionMiniMapPosList('npc', 10, 20)");
  Run("AddEntryQueue(9, 'a', 'b', 1, 2, 3, 4, 5, 6, 300, 8, 9, 'a', 'b', 'c', 'd', string.rep('z', 400))");
  Run("add_ingredient(501, 2) add_ingredient_lapine_upgrade_box(502)");
  const std::vector<std::string> expected = {
      "set,/bm,0",
      "skill,1,28,Heal,2,3,0",
      "need,28,1,5",
      "effect,0,974,0,2,7;8;",
      "effect,2,1025,1,0,0;",
      "effect,4,500,1,2,3;",
      "effect,0,974,1,10,'smoke.bmp'",
      "effect,1,1073,2,10,'a.bmp'",
      "effect,3,1039,0,8,3;",
      "svc,prontera,hello",
      "mini,npc,10,20",
      "queue,9,b,44,9,259",
      "ingredient,290,501,2",
      "ingredient,302,502,0",
  };
  EXPECT_EQ(g_seen.calls, expected);
}

TEST_F(LuaFunctions, TraceValueShowsABoxAndGivesTheArgumentBack) {
  EXPECT_EQ(Eval("TraceValue('look')"), "look");
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].caption, "Lua error");
  EXPECT_EQ(plat::GetMessageBoxLog()[0].text, "look");
}

TEST_F(LuaFunctions, WithoutHooksFunctionsOnlyCheckTheirArguments) {
  SetLuaBridgeHost(LuaBridgeHost{});
  EXPECT_EQ(Run("c_ReqEmotion(3) c_SetCmdOnOffList('/x', 1) SetEmitterInfo(0, 0) add_ingredient(1, 1) "
                "SetSubChatWndList('On', 'a', 1, 2, 3, 4) SetSubChatWndOption('On', 0, 1, 1)"),
            "ok");
  EXPECT_EQ(Eval("c_GetCmdOnOffValue('/bm')"), "-1");
  EXPECT_EQ(Eval("c_GetMsgString(5) == ''"), "true");
}

struct PathCase {
  const char* path;
  bool safe;
};

const PathCase kPathCases[] = {
    {"data", true},         {"data\\sub", true},  {"a..b", true},   {"..", false},
    {"data\\..\\x", false}, {"data/../x", false}, {"\\abs", false}, {"/abs", false},
    {"C:\\x", false},       {"", false},          {"x\\..", false},
};

TEST(LuaScriptPath, RefusesAbsolutePathsAndParentSteps) {
  for (const PathCase& c : kPathCases) EXPECT_EQ(IsSafeScriptPath(c.path), c.safe) << c.path;
}

TEST_F(LuaFunctions, ChangeDirectoryMovesOnlyInsideTheProgramFolder) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  testsupport::WriteHostFile(dir.File("from/name.txt"), "x");
  testsupport::WriteHostFile(dir.File("keep.txt"), "k");
  EXPECT_EQ(Run("c_ChangeDirectoryOfDatas('name.txt', 'from', 'to\\\\deep')"), "ok");
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("to/deep/name.txt")), "x");
  EXPECT_FALSE(plat::FileExists("from\\name.txt"));
  // Refused: the file stays where it is.
  EXPECT_EQ(Run("c_ChangeDirectoryOfDatas('keep.txt', '.', '..\\\\out')"), "ok");
  EXPECT_EQ(Run("c_ChangeDirectoryOfDatas('keep.txt', '" + dir.Path() + "', 'x')"), "ok");
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("keep.txt")), "k");
  // An existing target is never overwritten.
  testsupport::WriteHostFile(dir.File("from/name.txt"), "new");
  EXPECT_EQ(Run("c_ChangeDirectoryOfDatas('name.txt', 'from', 'to\\\\deep')"), "ok");
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("to/deep/name.txt")), "x");
}

}  // namespace
