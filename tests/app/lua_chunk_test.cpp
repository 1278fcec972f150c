#include "app/lua_chunk.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <random>
#include <string>

#include "app/nlua_state.h"
#include "lua_test_util.h"
#include "support/temp_dir.h"
#include "tools/lua_chunk_writer.h"

namespace {

const char kScript[] =
    "local names = { 'alpha', 'beta', [10] = 'ten' }\n"
    "local function inner(x) return function(y) return x * y + 0.5 end end\n"
    "function Answer(n) return inner(n)(2), names[1] .. names[10], true end\n";

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Loads, runs and calls Answer(20): "40.5 alphaten true", or the load error.
std::string LoadAndCall(const std::vector<uint8_t>& chunk, bool sourceOnly = false) {
  NLuaState state;
  lua_State* L = state.GetState();
  luaL_openlibs(L);
  if (LoadLuaChunk(L, chunk, "buf", sourceOnly) != 0) return std::string("error: ") + lua_tostring(L, -1);
  if (lua_pcall(L, 0, 0, 0) != 0) return std::string("run error: ") + lua_tostring(L, -1);
  lua_getglobal(L, "Answer");
  lua_pushnumber(L, 20);
  if (lua_pcall(L, 1, 3, 0) != 0) return std::string("call error: ") + lua_tostring(L, -1);
  std::string out = std::to_string(lua_tonumber(L, -3)).substr(0, 4) + " " + lua_tostring(L, -2) + " " +
                    (lua_toboolean(L, -1) ? "true" : "false");
  return out;
}

struct ChunkForms {
  std::vector<uint8_t> native, native4, stripped, stripped4;
};

const ChunkForms& Forms() {
  static const ChunkForms forms = [] {
    ChunkForms f;
    f.native = testsupport::CompileLua(kScript);
    f.stripped = testsupport::CompileLua(kScript, true);
    EXPECT_TRUE(tools::ConvertLuaChunkToSizeT4(f.native, f.native4));
    EXPECT_TRUE(tools::ConvertLuaChunkToSizeT4(f.stripped, f.stripped4));
    return f;
  }();
  return forms;
}

TEST(LuaChunk, SourceNativeAnd32BitChunksAllLoadAndRun) {
  const ChunkForms& f = Forms();
  ASSERT_FALSE(f.native.empty());
  EXPECT_EQ(f.native[8], 8);
  EXPECT_EQ(f.native4[8], 4);
  EXPECT_LT(f.native4.size(), f.native.size());
  EXPECT_EQ(LoadAndCall(Bytes(kScript)), "40.5 alphaten true");
  EXPECT_EQ(LoadAndCall(f.native), "40.5 alphaten true");
  EXPECT_EQ(LoadAndCall(f.native4), "40.5 alphaten true");
  EXPECT_EQ(LoadAndCall(f.stripped), "40.5 alphaten true");
  EXPECT_EQ(LoadAndCall(f.stripped4), "40.5 alphaten true");
}

TEST(LuaChunk, ConversionOf32BitChunkGivesTheNativeBytes) {
  const ChunkForms& f = Forms();
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(NormaliseLuaChunk(f.native4, out, error)) << error;
  EXPECT_EQ(out, f.native);
  ASSERT_TRUE(NormaliseLuaChunk(f.native, out, error)) << error;
  EXPECT_EQ(out, f.native);
}

TEST(LuaChunk, SourceOnlyModeRefusesCompiledChunks) {
  const ChunkForms& f = Forms();
  EXPECT_EQ(LoadAndCall(Bytes(kScript), true), "40.5 alphaten true");
  EXPECT_NE(LoadAndCall(f.native, true).find("error: buf: compiled chunk refused"), std::string::npos);
  EXPECT_NE(LoadAndCall(f.native4, true).find("error: buf: compiled chunk refused"), std::string::npos);
}

TEST(LuaChunk, EveryTruncationIsRefusedWithALoadError) {
  const ChunkForms& f = Forms();
  for (const std::vector<uint8_t>* chunk : {&f.native, &f.native4}) {
    for (size_t len = 1; len < chunk->size(); ++len) {
      std::vector<uint8_t> cut(chunk->begin(), chunk->begin() + len);
      const std::string result = LoadAndCall(cut);
      EXPECT_EQ(result.rfind("error: ", 0), 0u) << "length " << len << ": " << result;
    }
  }
}

struct HeaderCase {
  size_t offset;
  uint8_t value;
  const char* reason;
};

const HeaderCase kHeaderCases[] = {
    {4, 0x52, "version mismatch"},       {5, 1, "version mismatch"},          {6, 0, "unsupported chunk format"},
    {7, 8, "unsupported chunk format"},  {8, 2, "unsupported chunk format"},  {9, 8, "unsupported chunk format"},
    {10, 4, "unsupported chunk format"}, {11, 1, "unsupported chunk format"},
};

TEST(LuaChunk, ForeignHeadersAreRefused) {
  for (const HeaderCase& c : kHeaderCases) {
    std::vector<uint8_t> chunk = Forms().native4;
    chunk[c.offset] = c.value;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(NormaliseLuaChunk(chunk, out, error));
    EXPECT_EQ(error, c.reason) << "offset " << c.offset;
    EXPECT_NE(LoadAndCall(chunk).find(c.reason), std::string::npos);
  }
}

TEST(LuaChunk, HugeCountsAndLengthsAreRefusedBeforeLuaSeesThem) {
  // The source-name length of the 32-bit form sits right after the header.
  std::vector<uint8_t> chunk = Forms().native4;
  chunk[12] = chunk[13] = chunk[14] = chunk[15] = 0xFF;
  EXPECT_NE(LoadAndCall(chunk).find("bad string length"), std::string::npos);
  // The code size of the stripped native form: header, empty name, 12 bytes.
  chunk = Forms().stripped;
  const size_t codeCount = 12 + 8 + 12;
  chunk[codeCount + 3] = 0x7F;
  EXPECT_NE(LoadAndCall(chunk).find("bad code size"), std::string::npos);
}

TEST(LuaChunk, RandomCorruptionNeverCrashesTheLoader) {
  std::mt19937 rng(5);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> chunk = (round % 2) ? Forms().native4 : Forms().native;
    const int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i) chunk[12 + rng() % (chunk.size() - 12)] = static_cast<uint8_t>(rng());
    // Load only: Lua 5.1 checks code on load, running corrupt code is never asked of it.
    NLuaState state;
    const int status = LoadLuaChunk(state.GetState(), chunk, "buf", false);
    EXPECT_TRUE(status == 0 || lua_isstring(state.GetState(), -1));
  }
}

// The game's state runs the saved options file, which the player can write:
// whatever its loaders are handed, a compiled chunk never runs.
TEST(LuaChunk, TheGameStatesLoadersTakeSourceTextOnly) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  NLuaState state;
  lua_State* L = state.GetState();
  luaL_openlibs(L);
  MakeLoadersSourceOnly(L);
  const char kSetup[] =
      "local f = io.open('compiled.lua', 'wb') f:write(string.dump(function() return 1 end)) f:close()\n"
      "f = io.open('source.lua', 'wb') f:write('return 2') f:close()\n"
      "package.path = './?.lua'\n";
  ASSERT_EQ(luaL_dostring(L, kSetup), 0) << lua_tostring(L, -1);
  struct Case {
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"return (loadstring(string.dump(function() end)))", "nil"},
      {"return loadstring('return 3')()", "3"},
      {"local s = string.dump(function() end) return (load(function() local x = s s = nil return x end))", "nil"},
      {"local s = 'return 4' return load(function() local x = s s = nil return x end)()", "4"},
      {"return (loadfile('compiled.lua'))", "nil"},
      {"return loadfile('source.lua')()", "2"},
      {"return select(2, pcall(dofile, 'compiled.lua')):find('compiled chunk refused') ~= nil", "true"},
      {"return dofile('source.lua')", "2"},
      {"return select(2, pcall(require, 'compiled')):find('compiled chunk refused') ~= nil", "true"},
      {"return require('source')", "2"},
      {"return select(2, pcall(require, 'absent')):find('no file') ~= nil", "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(luaL_dostring(L, c.code), 0) << lua_tostring(L, -1);
    lua_getglobal(L, "tostring");
    lua_insert(L, -2);
    lua_call(L, 1, 1);
    EXPECT_STREQ(lua_tostring(L, -1), c.expected);
    lua_settop(L, 0);
  }
}

}  // namespace
