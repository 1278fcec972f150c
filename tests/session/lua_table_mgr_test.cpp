#include "session/lua_table_mgr.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "platform/message_box.h"
#include "session/session_fixture.h"

namespace {

int g_calls = 0;
int Count(lua_State* L) {
  ++g_calls;
  return LuaTableGood(L);
}

struct LoadCase {
  const char* name;
  const char* script;  // null: no file
  LuaTableWording wording;
  bool ok;
  const char* box;  // expected box text, null: none; a text ending in '*' is a prefix
};

class LuaTableLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LuaTableLoad, ReportsAsTheMainResultsSay) {
  const LoadCase& c = GetParam();
  SessionFolder folder;
  if (c.script) folder.Write("System/table.lub", c.script);
  g_calls = 0;
  EXPECT_EQ(RunLuaTableScript({"System/table.lub"}, {{"Count", Count}}, "Caption", c.wording), c.ok);
  const auto boxes = plat::GetMessageBoxLog();
  if (!c.box) {
    EXPECT_TRUE(boxes.empty());
    return;
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Caption");
  const std::string expected = c.box;
  if (!expected.empty() && expected.back() == '*') {
    EXPECT_EQ(boxes[0].text.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1)) << boxes[0].text;
  } else {
    EXPECT_EQ(boxes[0].text, expected);
  }
}

constexpr auto kFirst = LuaTableWording::ErrorFound;
constexpr auto kSecond = LuaTableWording::ErrorColon;

INSTANTIATE_TEST_SUITE_P(
    Cases, LuaTableLoad,
    ::testing::Values(
        LoadCase{"TrueAndAnyText", "function main() Count() return true, 'bad news' end", kFirst, true, nullptr},
        LoadCase{"TrueAndANumber", "function main() return true, 5 end", kSecond, true, nullptr},
        LoadCase{"AnyTrueValue", "function main() return 0, '' end", kFirst, true, nullptr},
        LoadCase{"FalseFirstWording", "function main() return false, 'row 3' end", kFirst, false, "error found :row 3"},
        LoadCase{"FalseSecondWording", "function main() return nil, 'row 3' end", kSecond, false, "error : row 3"},
        LoadCase{"TrueAndNil", "function main() return true end", kFirst, false,
                 "second return value is not string..."},
        LoadCase{"MissingFile", nullptr, kFirst, false, "cannot open System/table.lub: No such file or directory"},
        LoadCase{"SyntaxError", "function main( return true, 'x' end", kFirst, false, "System/table.lub:1:*"},
        LoadCase{"ChunkError", "error('broken table')", kFirst, false, "System/table.lub:1: broken table"},
        LoadCase{"NonTextError", "error({})", kFirst, false, ""},
        LoadCase{"NoMain", "x = 1", kSecond, false, "attempt to call a nil value"},
        LoadCase{"MainError", "function main() local t = nil; return t.x end", kFirst, false, "System/table.lub:1:*"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(LuaTableLoadFallback, TheSecondFileIsTriedOnlyWhenTheFirstFailsToLoad) {
  SessionFolder folder;
  folder.Write("System/b.lub", "function main() return true, 'b' end");
  EXPECT_TRUE(RunLuaTableScript({"System/a.lua", "System/b.lub"}, {}, "TipBox", kFirst));
  folder.Write("System/a.lua", "function main() return false, 'a' end");
  EXPECT_FALSE(RunLuaTableScript({"System/a.lua", "System/b.lub"}, {}, "TipBox", kFirst));
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].text, "error found :a");
  plat::ClearMessageBoxLog();
  // Both fail to load: the error of the second is shown.
  EXPECT_FALSE(RunLuaTableScript({"System/none.lua", "System/none.lub"}, {}, "TipBox", kFirst));
  ASSERT_EQ(plat::GetMessageBoxLog().size(), 1u);
  EXPECT_EQ(plat::GetMessageBoxLog()[0].text.find("System/none.lub") != std::string::npos, true);
}

TEST(LuaTableArgs, ConversionsSaturateAndReadTheLastValues) {
  lua_State* L = luaL_newstate();
  lua_pushstring(L, "ignored");
  lua_pushnumber(L, 1e12);
  lua_pushnumber(L, -7.9);
  lua_pushstring(L, " 12 ");
  lua_pushboolean(L, 0);
  lua_pushnumber(L, 0.0 / 0.0);
  const LuaTableArgs args(L, 5);
  EXPECT_EQ(args.ToInt(1), INT32_MAX);
  EXPECT_EQ(args.ToInt(2), -7);
  EXPECT_TRUE(args.IsNumber(3));
  EXPECT_EQ(args.ToInt(3), 12);
  EXPECT_TRUE(args.IsBoolean(4));
  EXPECT_FALSE(args.IsNumber(4));
  EXPECT_EQ(args.ToInt(5), 0);
  const LuaTableArgs tooMany(L, 9);
  EXPECT_FALSE(tooMany.IsString(1));
  EXPECT_FALSE(tooMany.IsNumber(3));
  EXPECT_EQ(tooMany.ToString(4), "ignored");
  lua_close(L);
}

}  // namespace
