// The companion script's state: the library functions it rebuilds answer as
// Lua 5.1's own do (compared side by side with a state of the standard
// libraries), and the names its loaders take.

#include "world/script_sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "support/roomy_script_steps.h"
#include "support/temp_dir.h"

namespace {

// Each result as "type:value", comma-separated, after a pcall of the expression.
const char kDump[] =
    "function dump(...)\n"
    "  local out = ''\n"
    "  for i = 1, select('#', ...) do\n"
    "    local v = select(i, ...)\n"
    "    if type(v) == 'table' then\n"
    "      local parts = ''\n"
    "      for j = 1, 20 do parts = parts .. tostring(v[j]) .. ';' end\n"
    "      v = parts\n"
    "    end\n"
    "    out = out .. type(v) .. ':' .. tostring(v) .. ','\n"
    "  end\n"
    "  return out\n"
    "end\n";

std::string Evaluate(lua_State* L, const std::string& expression) {
  const std::string code = "return dump(pcall(function() " + expression + " end))";
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    const std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    return "failed: " + error;
  }
  std::string out = lua_tostring(L, -1);
  lua_pop(L, 1);
  return out;
}

void RunSetup(lua_State* L, const char* code) {
  ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=setup"), 0);
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
}

TEST(ScriptSandbox, RebuiltFunctionsAnswerAsTheStandardLibrary) {
  testsupport::RoomyScriptSteps roomy;
  companion_ai::ScriptSandbox box;
  lua_State* sandboxed = box.Open();
  ASSERT_NE(sandboxed, nullptr);
  lua_State* standard = luaL_newstate();
  luaL_openlibs(standard);
  for (lua_State* L : {sandboxed, standard}) RunSetup(L, kDump);
  const char* const expressions[] = {
      // find: plain, special, anchored, init (negative, past the end), captures
      "return string.find('hello world', 'o w')",
      "return string.find('hello world', 'l+')",
      "return string.find('hello', 'l', -2)",
      "return string.find('hello', 'l', 10)",
      "return string.find('hello', '', 10)",
      "return string.find('a.b', '.', 1, true)",
      "return string.find('hello', '^h(el)(l)')",
      "return string.find('hello', '^e')",
      "return string.find('  key = value ', '^%s*(%w+)%s*=%s*(%w+)%s*$')",
      "return string.find('x', '')",
      "return string.find('', '')",
      "return string.find('abc', '()b()')",
      "return string.find('a\\0b', '\\0', 1, true)",
      "return string.find('a\\0b', 'b\\0c')",
      // match: classes, sets, ranges, frontier, balance, back-references
      "return string.match('2024-05-06', '(%d+)-(%d+)-(%d+)')",
      "return string.match('THE (quick) fox', '%((%a+)%)')",
      "return string.match('x = [[a]]', '%b[]')",
      "return string.match('the cat sat', '%f[%a]%a+', 4)",
      "return string.match('abcabc', '(abc)%1')",
      "return string.match('key=val', '([^=]+)=(.*)')",
      "return string.match('a-b_c', '[%w_%-]+')",
      "return string.match(']x', '[]x]+')",
      "return string.match('^caret', '[%^c]+')",
      "return string.match('aaa', 'a-b')",
      "return string.match('aaab', 'a-b')",
      "return string.match('aaab', 'a*')",
      "return string.match('xyz', 'x?y?z?w?')",
      "return string.match('end$', 'd%$')",
      "return string.match('end$', 'd$')",
      "return string.match('tab\\there', '%s(%l+)')",
      "return string.match('HeLLo', '%u+')",
      "return string.match('0x1F', '0x(%x+)')",
      "return string.match('a.b', '%.')",
      "return string.match('12ab', '%D+')",
      "return string.match(12345, '3(4)')",
      // errors of malformed patterns
      "return string.find('a', '%')",
      "return string.find('a', '[a')",
      "return string.find('a', '(a')",
      "return string.find('a', 'a)')",
      "return string.find('a', '%1')",
      "return string.find('a', '%b')",
      "return string.find('a', '%f')",
      "return string.match('a', '(()')",
      // gmatch and gfind
      "local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end return t",
      "local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t + 1] = w end return t",
      "local t = {} for w in string.gmatch('abc', '') do t[#t + 1] = w end return #t",
      "local t = {} for w in string.gmatch('^a^a', '^a') do t[#t + 1] = w end return #t",
      "local t = {} for p in string.gmatch('abc', '()') do t[#t + 1] = p end return t",
      // gsub: string, table and function replacements, %0..%9, max, anchor
      "return string.gsub('hello world', 'o', '0')",
      "return string.gsub('hello world', '(o)', '[%1%0]')",
      "return string.gsub('hello', '', '-')",
      "return string.gsub('hello', 'l', 'L', 1)",
      "return string.gsub('hello hello', '^hello', 'bye')",
      "return string.gsub('$name is $age', '%$(%w+)', {name = 'Lif', age = 3})",
      "return string.gsub('a b c', '%a', function(c) if c == 'b' then return nil end return c:upper() end)",
      "return string.gsub('abc', 'b', '%')",
      "return string.gsub('abc', 'b', '%x')",
      "return string.gsub('abc', 'b', '%2')",
      "return string.gsub('abc', '(b)', 5)",
      "return string.gsub('abc', 'b', true)",
      "return string.gsub('abc', 'b', function() return {} end)",
      "return string.gsub('x y', '%s', '%%')",
      // rep, concat, sort, foreach
      "return string.rep('ab', 3)",
      "return string.rep('ab', 0)",
      "return string.rep('', 5)",
      "return string.rep('x', -1)",
      "return table.concat({1, 2, 'x'}, ', ')",
      "return table.concat({1, 2, 3}, '-', 2)",
      "return table.concat({1, 2, 3}, '-', 3, 2)",
      "return table.concat({1, {}, 3})",
      "local t = {5, 2, 8, 1, 9, 3, 7, 4, 6, 10, 0} table.sort(t) return t",
      "local t = {'b', 'a', 'd', 'c'} table.sort(t, function(a, b) return a > b end) return t",
      "local t = {3, 1, 2} table.sort(t, function(a, b) return true end) return t",
      "local t = {1, 'x'} table.sort(t) return t",
      "local n = 0 table.foreachi({4, 5, 6}, function(i, v) n = n + i * v end) return n",
      "return table.foreach({a = 1}, function(k, v) return k .. v end)",
      // the wrapped functions keep their answers
      "return string.sub('hello', 2, -2), string.upper('a'), string.format('%5.2f|%q', 3.14159, 'a\\n')",
      "return tonumber('0x10'), tonumber('z', 36), tostring(12)",
      "local t = {1, 2} table.insert(t, 1, 0) table.insert(t, 9) return table.remove(t, 2), t",
      "local t = {1, 2} table.insert(t, 5, 9) table.insert(t, -1, 7) return t, t[-1], #t",
      "table.insert({}, 1, 2, 3)",
      "table.insert({})",
      "table.insert({}, 'x', 1)",
      // strings are ordered part by part between their NULs
      "local t = {'a\\0b', 'a\\0a', 'a', 'a\\0', '\\0'} table.sort(t) return (table.concat(t, '|'):gsub('%z', '0'))",
      // coroutines resume through the sandbox
      "local C = coroutine local c = C.create(function(a) return 2 * C.yield(a + 1) end) return C.resume(c, 1)",
      "local C = coroutine local c = C.create(function() return 2 * C.yield() end) C.resume(c) return C.resume(c, 5)",
      "local C = coroutine local c = C.create(function() end) C.resume(c) return C.resume(c)",
      "return coroutine.resume(coroutine.create(function() error('inside') end))",
      "return coroutine.wrap(function(...) return select('#', ...), ... end)(1, nil, 3)",
      "return coroutine.wrap(function() error('inside') end)()",
      "return coroutine.wrap(function() error({}) end)()",
      "return coroutine.wrap(function() error(5) end)()",
      "local co = coroutine.wrap(function() return 1 end) co() return co()",
      "return coroutine.resume(nil)",
      "local co co = coroutine.create(function() return coroutine.resume(co) end) return coroutine.resume(co)",
      "local gen = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end) return gen(), gen(), gen()",
      "return select('#', string.byte('abc', 1, -1)), table.maxn({1, 2, [10] = 3})",
      // protected calls and message handlers
      "return pcall(function(...) return select('#', ...), ... end, 1, nil)",
      "return pcall(error, {})",
      "return pcall(pcall)",
      "return xpcall(function() error('a') end, function(e) return 'handled ' .. e end)",
      "return xpcall(function() return 1, nil, 3 end, print)",
      "return xpcall(function() error({}) end, function(e) return type(e) end)",
      "return xpcall(function() error('a') end, function(e) error('b') end)",
      "return xpcall(error, 5)",
      "return xpcall(function() end)",
      "return coroutine.wrap(function() return xpcall(function() coroutine.yield(1) end, print) end)()",
      // dates, long formats made a few conversions at a time
      "return os.date('%Y-%m-%d %H:%M:%S', 86400 * 400), os.date('!%c', 0), os.date('*t', 0).year",
      "return os.date(string.rep('%Y-%m-%d %H:%M:%S|', 100) .. '%', 86400 * 400)",
      "return os.date('!' .. string.rep('%j%%', 200) .. 'x', 1e9)",
      "return os.date(string.rep('%d', 70) .. '\\0%Y', 0)",
      "return os.date(string.rep('%s', 130), '0')",
      "return os.date(string.rep('%d', 64) .. '!x' .. string.rep('%d', 10), 0)",
  };
  for (const char* expression : expressions) {
    SCOPED_TRACE(expression);
    box.BeginStep();
    const std::string expected = Evaluate(standard, expression);
    EXPECT_EQ(Evaluate(sandboxed, expression), expected);
  }
  lua_close(standard);
}

TEST(ScriptSandbox, LoadersTakeOnlyNamesInsideTheAIFolder) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  struct Case {
    const char* name;
    const char* path;  // null: refused
  };
  const Case cases[] = {
      {"AI/USER_AI/Const.lua", "AI\\USER_AI\\Const.lua"},
      {"./AI/Util.lua", "AI\\Util.lua"},
      {"ai\\x.lua", "ai\\x.lua"},
      {"AI//a/./b.lua", "AI\\a\\b.lua"},
      {"AI", nullptr},
      {"AI/", nullptr},
      {"Util.lua", nullptr},
      {"AI/../secret.lua", nullptr},
      {"AI/USER_AI/../../secret.lua", nullptr},
      {"../AI/x.lua", nullptr},
      {"/etc/passwd", nullptr},
      {"\\AI\\x.lua", nullptr},
      {"C:/AI/x.lua", nullptr},
      {"AI/x.lua:stream", nullptr},
      {"AIx/y.lua", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    EXPECT_EQ(companion_ai::ScriptFileName(c.name, &path), c.path != nullptr);
    if (c.path) {
      EXPECT_EQ(path, c.path);
    }
  }
  EXPECT_FALSE(companion_ai::ScriptFileName(std::string("AI/a\0b.lua", 10), nullptr));
  EXPECT_TRUE(companion_ai::ScriptFileName("AI/" + std::string(companion_ai::kMaxNameBytes - 3, 'x'), nullptr));
  EXPECT_FALSE(companion_ai::ScriptFileName("AI/" + std::string(companion_ai::kMaxNameBytes - 2, 'x'), nullptr));
}

// Work done before the step's first look at the clock (a host call, the
// first instructions) counts against its time.
TEST(ScriptSandbox, TheStepsTimeCountsFromItsStart) {
  companion_ai::ScriptSandbox box;
  ASSERT_NE(box.Open(), nullptr);
  box.BeginStep();
  std::this_thread::sleep_for(std::chrono::milliseconds(companion_ai::ScriptSandbox::kStepBudgetMs + 5));
  EXPECT_TRUE(box.TimeIsUp());
  box.BeginStep();
  EXPECT_FALSE(box.TimeIsUp());
}

// A date's conversions count as work of the step, each a kilobyte's worth
// (%s reads the clock's zone): once its time is over, a format of thousands
// of them is stopped before they are made.
TEST(ScriptSandbox, ADatesConversionsCountAsWork) {
  testsupport::ExpiredScriptSteps expired;
  companion_ai::ScriptSandbox box;
  lua_State* L = box.Open();
  ASSERT_NE(L, nullptr);
  box.BeginStep();
  const char code[] = "made = os.date(string.rep('%s', 4096), 0)";
  ASSERT_EQ(luaL_loadbuffer(L, code, sizeof code - 1, "=test"), 0);
  ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
  EXPECT_NE(std::string(lua_tostring(L, -1)).find(companion_ai::ScriptSandbox::kTooLongText), std::string::npos);
  lua_getglobal(L, "made");
  EXPECT_TRUE(lua_isnil(L, -1));
}

// A script may look for any number of missing names, of any length: what the
// state keeps of them stays bounded.
TEST(ScriptSandbox, TheNamesAScriptLooksForAreKeptBounded) {
  testsupport::RoomyScriptSteps roomy;
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  companion_ai::ScriptSandbox box;
  lua_State* L = box.Open();
  ASSERT_NE(L, nullptr);
  for (int batch = 0; batch < 30; ++batch) {  // a step each: a loaded machine is slow to look
    box.BeginStep();
    const std::string code = "for i = 1, 10 do pcall(require, 'AI.Gone" + std::to_string(batch) +
                             "_' .. i) end\n"
                             "pcall(require, 'AI.' .. string.rep('x', 100000))\n"
                             "pcall(dofile, 'AI/' .. string.rep('y', 100000))\n";
    RunSetup(L, code.c_str());
  }
  EXPECT_EQ(box.Version().size(), companion_ai::ScriptSandbox::kMaxScriptFiles);
  for (const companion_ai::ScriptFile& file : box.Version()) {
    EXPECT_FALSE(file.present);
    EXPECT_LE(file.path.size(), companion_ai::kMaxNameBytes);
  }
}

}  // namespace
