#include "app/lua_bridge.h"

#include <gtest/gtest.h>

#include <climits>
#include <lua.hpp>
#include <span>
#include <string>
#include <vector>

#include "app/lua_bridge_functions.h"
#include "app/lua_bridge_host.h"
#include "lua_test_util.h"
#include "platform/message_box.h"
#include "resource/file_mgr.h"
#include "support/temp_dir.h"
#include "tools/lua_chunk_writer.h"

namespace {

const char kScript[] = R"(
calls = 0
last = {}
function Record(...) calls = calls + 1; last = {...}; return 'r' end
function NoResult() calls = calls + 1 end
function Echo(v) return v end
function Computed(n) return 'value-' .. n end
function Fail() error('boom') end
function Many(a, b) return a + b, a - b, 'x' .. a, 'y' .. b end
function Mixed(s, d) return s .. d, d * 0.5, d > 0, d end
Tab = { Add = function(a, b) return a + b end, [3] = 30, name = 'tabname', half = 7.5 }
Seven = 7.5
Text = 'global text'
)";

class LuaBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClearMessageBoxLog();
    ResetLuaErrorBoxes();
    SetLuaBridgeHost(LuaBridgeHost{});
    bridge.Create();
    ASSERT_NE(bridge.GetState(), nullptr);
    ASSERT_TRUE(Run(kScript));
  }
  void TearDown() override { SetLuaBridgeHost(LuaBridgeHost{}); }

  bool Run(const std::string& source, const char* caption = "test") {
    return bridge.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()), caption, false);
  }
  int Top() { return lua_gettop(bridge.GetState()); }
  double GlobalNumber(const char* expr) {
    Run(std::string("probe = ") + expr);
    lua_getglobal(bridge.GetState(), "probe");
    const double v = lua_tonumber(bridge.GetState(), -1);
    lua_pop(bridge.GetState(), 1);
    return v;
  }
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& r : plat::GetMessageBoxLog()) texts.push_back(r.caption + "|" + r.text);
    return texts;
  }

  CLuaBridge bridge;
};

TEST_F(LuaBridge, SignaturesWithoutResultsPushTheirArguments) {
  EXPECT_TRUE(CallLuaFunction(&bridge, "NoResult", ">"));
  EXPECT_TRUE(CallLuaFunction(&bridge, "NoResult", ""));
  EXPECT_TRUE(CallLuaFunction(&bridge, "Record", "dd", 4, -5));
  EXPECT_EQ(GlobalNumber("calls"), 3);
  EXPECT_EQ(GlobalNumber("#last"), 2);
  EXPECT_EQ(GlobalNumber("last[1] * 10 + last[2]"), 35);
  EXPECT_TRUE(CallLuaFunction(&bridge, "Record", "bbls", 1, 256, 2.5, "t"));
  EXPECT_EQ(GlobalNumber("(last[1] and 1 or 0) + (last[2] and 10 or 0)"), 1);  // 256: the low byte is 0
  EXPECT_EQ(GlobalNumber("last[3]"), 2.5);
  EXPECT_EQ(GlobalNumber("last[4] == 't' and 1 or 0"), 1);
  EXPECT_EQ(Top(), 0);
}

struct IntCase {
  const char* value;
  int expected;
};

const IntCase kIntCases[] = {
    {"2.9", 2},
    {"-2.9", -2},
    {"'abc'", 0},
    {"'12'", 12},
    {"nil", 0},
    {"1e12", INT_MAX},
    {"-1e12", INT_MIN},
    {"0/0", 0},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"1/0", INT_MAX},
    {"true", 0},
};

TEST_F(LuaBridge, IntResultsTruncateAndSaturate) {
  for (const IntCase& c : kIntCases) {
    ASSERT_TRUE(Run(std::string("function V() return ") + c.value + " end"));
    int out = 99;
    EXPECT_TRUE(CallLuaFunction(&bridge, "V", ">d", &out));
    EXPECT_EQ(out, c.expected) << c.value;
  }
}

TEST_F(LuaBridge, TextResultsStayValidAfterCollection) {
  const char* nil = "set";
  ASSERT_TRUE(CallLuaFunction(&bridge, "Echo", "d>s", 0, &nil));  // Echo(0) returns 0: "0"
  EXPECT_STREQ(nil, "0");
  ASSERT_TRUE(Run("function Nil() return nil end"));
  nil = "set";
  ASSERT_TRUE(CallLuaFunction(&bridge, "Nil", "d>s", 1, &nil));
  EXPECT_EQ(nil, nullptr);

  const char* number = nullptr;
  ASSERT_TRUE(CallLuaFunction(&bridge, "Echo", "d>s", 12, &number));
  std::vector<const char*> computed;
  for (int i = 0; i < 50; ++i) {
    const char* text = nullptr;
    ASSERT_TRUE(CallLuaFunction(&bridge, "Computed", "d>s", i, &text));
    computed.push_back(text);
  }
  // Churn and collect: anchored texts must survive (ASan catches a freed one).
  ASSERT_TRUE(Run("for i = 1, 20000 do local t = {} t[1] = 'garbage' .. i end collectgarbage('collect')"));
  EXPECT_STREQ(number, "12");
  for (int i = 0; i < 50; ++i) EXPECT_EQ(std::string(computed[i]), "value-" + std::to_string(i));
}

TEST_F(LuaBridge, MultipleResultsAreStoredInOrder) {
  int sum = 0, diff = 0;
  const char *x = nullptr, *y = nullptr;
  ASSERT_TRUE(CallLuaFunction(&bridge, "Many", "dd>ddss", 7, 3, &sum, &diff, &x, &y));
  EXPECT_EQ(sum, 10);
  EXPECT_EQ(diff, 4);
  EXPECT_STREQ(x, "x7");
  EXPECT_STREQ(y, "y3");
  const char* s = nullptr;
  double half = 0;
  bool positive = false;
  int d = 0;
  ASSERT_TRUE(CallLuaFunction(&bridge, "Mixed", "sd>slbd", "n", 9, &s, &half, &positive, &d));
  EXPECT_STREQ(s, "n9");
  EXPECT_EQ(half, 4.5);
  EXPECT_TRUE(positive);
  EXPECT_EQ(d, 9);
}

TEST_F(LuaBridge, UnknownLetterIsRefusedWithOneBoxAndNoCall) {
  int out = 5;
  EXPECT_FALSE(CallLuaFunction(&bridge, "Record", "dx>d", 1, 2, &out));
  EXPECT_FALSE(CallLuaFunction(&bridge, "Record", "d>q", 1, &out));
  EXPECT_EQ(out, 5);
  EXPECT_EQ(GlobalNumber("calls"), 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Record|invalid option (x)"});
  EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridge, FailedCallsShowOneBoxPerFunctionNameThenLogOnly) {
  EXPECT_FALSE(CallLuaFunction(&bridge, "Missing", ">d", nullptr));
  EXPECT_FALSE(CallLuaFunction(&bridge, "Missing", ">d", nullptr));
  EXPECT_FALSE(CallLuaFunction(&bridge, "Fail", ""));
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("Missing|"), std::string::npos);
  EXPECT_NE(boxes[0].find("attempt to call a nil value"), std::string::npos);
  EXPECT_NE(boxes[1].find("boom"), std::string::npos);
  EXPECT_EQ(Top(), 0);
  // A plain box: an OK button and no icon, for failed calls and failed loads alike.
  const std::string broken = "x = = 1";
  EXPECT_FALSE(bridge.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(broken.data()), broken.size()), "t", true));
  const std::vector<plat::MessageBoxRecord> log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 3u);
  for (const plat::MessageBoxRecord& box : log) {
    EXPECT_EQ(box.buttons, plat::MsgButtons::Ok) << box.caption;
    EXPECT_EQ(box.icon, plat::MsgIcon::None) << box.caption;
  }
}

TEST_F(LuaBridge, LongErrorTextIsCutToTheBoxBuffer) {
  ASSERT_TRUE(Run("function Long() error(string.rep('e', 2000)) end"));
  EXPECT_FALSE(CallLuaFunction(&bridge, "Long", ""));
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].text.size(), 499u);
}

TEST_F(LuaBridge, TableFunctionsAndMissingTables) {
  int sum = 0;
  EXPECT_TRUE(CallLuaTableFunction(&bridge, "Tab", "Add", "dd>d", 2, 3, &sum));
  EXPECT_EQ(sum, 5);
  EXPECT_FALSE(CallLuaTableFunction(&bridge, "NoTable", "Add", "dd>d", 2, 3, &sum));
  EXPECT_FALSE(CallLuaTableFunction(&bridge, "Tab", "NoField", ">"));
  EXPECT_EQ(plat::GetMessageBoxLog().size(), 2u);
  EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridge, GlobalAndTableQueries) {
  EXPECT_EQ(bridge.GetGlobalNumber("Seven"), 7);
  EXPECT_EQ(bridge.GetGlobalNumber("Undefined"), -1);
  EXPECT_EQ(bridge.GetGlobalString("Text"), "global text");
  EXPECT_EQ(bridge.GetGlobalString("Seven"), "7.5");
  EXPECT_EQ(bridge.GetGlobalString("Tab"), "");
  EXPECT_TRUE(bridge.IsGlobalTable("Tab"));
  EXPECT_FALSE(bridge.IsGlobalTable("Seven"));
  EXPECT_EQ(bridge.GetTableInt("Tab", 3), 30);
  EXPECT_EQ(bridge.GetTableInt("Tab", "half"), 7);
  EXPECT_EQ(bridge.GetTableInt("Tab", 4), -1);
  EXPECT_EQ(bridge.GetTableInt("Tab", "name"), -1);
  EXPECT_EQ(bridge.GetTableInt("NoTable", 3), -1);
  EXPECT_EQ(bridge.GetTableString("Tab", "name"), "tabname");
  EXPECT_EQ(bridge.GetTableString("Tab", 3), "");
  EXPECT_EQ(Top(), 0);

  CLuaBridge empty;
  EXPECT_EQ(empty.GetGlobalNumber("Seven"), 0);
  EXPECT_EQ(empty.GetGlobalString("Text"), "");
  EXPECT_FALSE(empty.IsGlobalTable("Tab"));
  EXPECT_EQ(empty.GetTableInt("Tab", 3), -1);
  EXPECT_FALSE(CallLuaFunction(&empty, "Echo", ">"));
  EXPECT_FALSE(CallLuaFunction(nullptr, "Echo", ">"));
  int ref = -7;
  EXPECT_EQ(empty.NewThread(&ref), nullptr);
  EXPECT_EQ(ref, -7);
}

TEST_F(LuaBridge, TenThousandCallsAndQueriesLeaveTheStackAsItWas) {
  lua_pushstring(bridge.GetState(), "caller's value");
  for (int i = 0; i < 10000; ++i) {
    const char* s = nullptr;
    int d = 0;
    CallLuaFunction(&bridge, "Computed", "d>s", i % 100, &s);
    CallLuaFunction(&bridge, "NoResult", "d", i);
    CallLuaFunction(&bridge, "Missing", ">d", &d);
    CallLuaTableFunction(&bridge, "Tab", "Add", "dd>d", i, 1, &d);
    bridge.GetGlobalNumber("Text");
    bridge.IsGlobalTable("Tab");
    bridge.GetTableInt("Tab", "name");
    bridge.GetTableString("Tab", 3);
  }
  EXPECT_EQ(Top(), 1);
  EXPECT_STREQ(lua_tostring(bridge.GetState(), 1), "caller's value");
}

TEST_F(LuaBridge, FieldAndSubTableWalk) {
  lua_getglobal(bridge.GetState(), "Tab");
  double half = 0;
  const char* name = nullptr;
  EXPECT_TRUE(bridge.GetTableField("sl", "half", &half));
  EXPECT_TRUE(bridge.GetTableField("ss", "name", &name));
  EXPECT_TRUE(bridge.GetTableField("ds", 3, &name));  // a number is not taken as text here
  EXPECT_EQ(half, 7.5);
  EXPECT_STREQ(name, "tabname");
  EXPECT_EQ(Top(), 1);
  EXPECT_FALSE(bridge.SelectSubTable("name"));
  EXPECT_EQ(Top(), 2);
  bridge.ClearStack();
  EXPECT_EQ(Top(), 0);
  int ref = -1;
  lua_State* thread = bridge.NewThread(&ref);
  ASSERT_NE(thread, nullptr);
  EXPECT_GT(ref, 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(LuaBridge, CreateAgainStartsFresh) {
  bridge.Create();
  EXPECT_EQ(bridge.GetGlobalNumber("Seven"), -1);
  bridge.Close();
  EXPECT_EQ(bridge.GetState(), nullptr);
  bridge.Close();
}

TEST_F(LuaBridge, RunsNativeAnd32BitChunksAndRefusesCompiledWhenSourceOnly) {
  const std::vector<uint8_t> native = testsupport::CompileLua("Compiled = 41 + 1");
  std::vector<uint8_t> chunk4;
  ASSERT_TRUE(tools::ConvertLuaChunkToSizeT4(native, chunk4));
  EXPECT_TRUE(bridge.RunBuffer(native, "native", false));
  EXPECT_EQ(bridge.GetGlobalNumber("Compiled"), 42);
  bridge.Create();
  EXPECT_TRUE(bridge.RunBuffer(chunk4, "chunk4", false));
  EXPECT_EQ(bridge.GetGlobalNumber("Compiled"), 42);
  bridge.Create();
  EXPECT_FALSE(bridge.RunBuffer(chunk4, "SaveData\\UserKeys", true));
  EXPECT_EQ(bridge.GetGlobalNumber("Compiled"), -1);
  std::vector<uint8_t> cut(chunk4.begin(), chunk4.begin() + chunk4.size() / 2);
  EXPECT_FALSE(bridge.RunBuffer(cut, "cut", false));
  EXPECT_FALSE(Run("this is not lua", "syntax"));
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].rfind("SaveData\\UserKeys|buf: compiled chunk refused", 0), 0u);
  EXPECT_EQ(boxes[1].rfind("cut|buf: bad compiled chunk", 0), 0u);
  EXPECT_NE(boxes[2].find("syntax|[string \"buf\"]:1:"), std::string::npos);
}

bool WantsLayout(const char* name) {
  return std::string(name) == "CanDragWnd" || std::string(name).rfind("Tab", 0) == 0;
}

TEST_F(LuaBridge, DataScriptsHandOverOnlyTheWantedDataGlobals) {
  const std::string data = R"(
CanDragWnd = 1
Tab1 = { TabName = "a\"b", option1 = 1, nested = { deep = { deeper = { deepest = { gone = 1 } } } },
         [2] = true, fn = function() end }
Echo = "overwritten"            -- not wanted: the game's function stays
TabFn = function() return 1 end -- wanted, but not data
Other = 5
)";
  ASSERT_TRUE(bridge.RunDataBuffer(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), "layout",
                                   WantsLayout));
  EXPECT_EQ(bridge.GetGlobalNumber("CanDragWnd"), 1);
  EXPECT_EQ(bridge.GetTableString("Tab1", "TabName"), "a\"b");
  EXPECT_EQ(bridge.GetTableInt("Tab1", "option1"), 1);
  EXPECT_EQ(GlobalNumber("Tab1[2] and 1 or 0"), 1);
  EXPECT_EQ(GlobalNumber("Tab1.fn == nil and 1 or 0"), 1);
  // Four levels of tables come along, the fifth does not.
  EXPECT_EQ(GlobalNumber("Tab1.nested.deep.deeper ~= nil and 1 or 0"), 1);
  EXPECT_EQ(GlobalNumber("Tab1.nested.deep.deeper.deepest == nil and 1 or 0"), 1);
  EXPECT_EQ(GlobalNumber("TabFn == nil and 1 or 0"), 1);
  EXPECT_EQ(GlobalNumber("Other == nil and 1 or 0"), 1);
  EXPECT_EQ(GlobalNumber("type(Echo) == 'function' and 1 or 0"), 1);
  EXPECT_EQ(Top(), 0);
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

TEST_F(LuaBridge, HostileDataScriptsReachNothingAndAreReportedEachTime) {
  struct Case {
    const char* what;
    std::string source;
  };
  const Case cases[] = {
      {"library call", "os.execute('touch hacked') CanDragWnd = 1"},
      {"global function of the game", "Record('x') CanDragWnd = 1"},
      {"endless loop", "CanDragWnd = 1 while true do end"},
      {"memory", "local t = {} for i = 1, 1e9 do t[i] = i end CanDragWnd = 1"},
      {"string methods", "CanDragWnd = ('x'):rep(100)"},
      {"syntax", "CanDragWnd = = 1"},
  };
  int boxes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(bridge.RunDataBuffer(std::span(reinterpret_cast<const uint8_t*>(c.source.data()), c.source.size()),
                                      c.what, WantsLayout));
    EXPECT_EQ(bridge.GetGlobalNumber("CanDragWnd"), -1);  // nothing crossed over
    EXPECT_EQ(GlobalNumber("calls"), 0);
    EXPECT_EQ(static_cast<int>(plat::GetMessageBoxLog().size()), ++boxes);
    // The same name again: boxed again.
    bridge.RunDataBuffer(std::span(reinterpret_cast<const uint8_t*>(c.source.data()), c.source.size()), c.what,
                         WantsLayout);
    EXPECT_EQ(static_cast<int>(plat::GetMessageBoxLog().size()), ++boxes);
  }
  EXPECT_EQ(Top(), 0);
}

}  // namespace

namespace {

class LuaScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClearMessageBoxLog();
    ResetLuaErrorBoxes();
    ASSERT_TRUE(CFileMgr::CreateInstance());
    bridge.Create();
  }
  void TearDown() override { CFileMgr::DestroyInstance(); }
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    testsupport::WriteHostFile(dir.File(path), std::string(bytes.begin(), bytes.end()));
  }
  void Write(const std::string& path, const std::string& text) { testsupport::WriteHostFile(dir.File(path), text); }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  CLuaBridge bridge;
};

TEST_F(LuaScriptFiles, PrefersCompiledThenSourceUnderTheScriptFolder) {
  std::vector<uint8_t> chunk4;
  ASSERT_TRUE(tools::ConvertLuaChunkToSizeT4(testsupport::CompileLua("Which = 'lub'"), chunk4));
  Write("data/LuaFiles514/Lua Files/DataInfo/A.lub", chunk4);
  Write("data/LuaFiles514/Lua Files/DataInfo/A.lua", "Which = 'lua'");
  Write("data/LuaFiles514/Lua Files/DataInfo/B.lua", "Which = 'b source'");
  EXPECT_TRUE(bridge.LoadScript("Lua Files\\DataInfo\\A", true, false));
  EXPECT_EQ(bridge.GetGlobalString("Which"), "lub");
  EXPECT_TRUE(bridge.LoadScript("Lua Files\\DataInfo\\B", true, false));
  EXPECT_EQ(bridge.GetGlobalString("Which"), "b source");
  EXPECT_FALSE(bridge.LoadScript("Lua Files\\DataInfo\\Missing", true, false));
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());  // a missing script is silent
}

TEST_F(LuaScriptFiles, DataScriptsAreFoundLikeScriptsAndRefuseCompiledChunks) {
  const auto wanted = [](const char* name) { return std::string(name) == "Keys"; };
  Write("SaveData/Layout.lua", "Keys = 3");
  EXPECT_TRUE(bridge.LoadDataScript("SaveData\\Layout", false, true, wanted));
  EXPECT_EQ(bridge.GetGlobalNumber("Keys"), 3);
  Write("SaveData/Compiled.lub", testsupport::CompileLua("Keys = 4"));
  EXPECT_FALSE(bridge.LoadDataScript("SaveData\\Compiled", false, true, wanted));
  EXPECT_EQ(bridge.GetGlobalNumber("Keys"), 3);
  EXPECT_FALSE(bridge.LoadDataScript("SaveData\\Missing", false, true, wanted));
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].caption, "SaveData\\Compiled");
}

TEST_F(LuaScriptFiles, DiskOnlyScriptsLoadWithoutPrefixAndOnlyAsSource) {
  Write("SaveData/UserKeys.lua", "Keys = 3");
  EXPECT_TRUE(bridge.LoadScript("SaveData\\UserKeys", false, true));
  EXPECT_EQ(bridge.GetGlobalNumber("Keys"), 3);
  Write("SaveData/Options.lub", testsupport::CompileLua("Keys = 4"));
  EXPECT_FALSE(bridge.LoadScript("SaveData\\Options", false, true));
  EXPECT_EQ(bridge.GetGlobalNumber("Keys"), 3);
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].caption, "SaveData\\Options");
  Write("SaveData/Broken.lua", "Keys = = 5");
  EXPECT_FALSE(bridge.LoadScript("SaveData\\Broken", false, true));
  EXPECT_EQ(plat::GetMessageBoxLog().size(), 2u);
  // Each failed load shows its box, the same script's included.
  EXPECT_FALSE(bridge.LoadScript("SaveData\\Broken", false, true));
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 3u);
  EXPECT_EQ(plat::GetMessageBoxLog()[2].caption, "SaveData\\Broken");
  EXPECT_EQ(bridge.GetGlobalNumber("Keys"), 3);
  EXPECT_EQ(lua_gettop(bridge.GetState()), 0);
}

}  // namespace

TEST_F(LuaScriptFiles, ScriptsSaveOnlyLuaFilesOfTheSaveFolder) {
  Write("SaveData/.keep", "");
  const std::string script = "function Save(path) return c_SaveUserFile(path, 'Saved = 1') end";
  ASSERT_TRUE(bridge.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(script.data()), script.size()), "t", true));
  struct Case {
    const char* path;
    bool saved;
  };
  for (const Case c : {Case{"SaveData\\UserKeys.lua", true}, Case{"savedata\\Other.LUA", true},
                       Case{"SaveData\\..\\Escaped.lua", false}, Case{"data\\UserKeys.lua", false},
                       Case{"SaveData\\UserKeys.txt", false}, Case{"/tmp/UserKeys.lua", false},
                       Case{"C:\\SaveData\\UserKeys.lua", false}, Case{"SaveData\\.lua", false}}) {
    SCOPED_TRACE(c.path);
    bool saved = !c.saved;
    ASSERT_TRUE(CallLuaFunction(&bridge, "Save", "s>b", c.path, &saved));
    EXPECT_EQ(saved, c.saved);
  }
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("SaveData/UserKeys.lua")), "Saved = 1");
  EXPECT_TRUE(testsupport::ReadHostFile(dir.File("Escaped.lua")).empty());
  EXPECT_TRUE(testsupport::ReadHostFile(dir.File("data/UserKeys.lua")).empty());
}
