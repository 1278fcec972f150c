#include "app/nlua_state.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace {

TEST(NLuaState, CreatesABareStateAndClosesItOnce) {
  NLuaState state;
  ASSERT_TRUE(state.IsOpen());
  ASSERT_NE(state.GetState(), nullptr);
  lua_getglobal(state.GetState(), "string");
  EXPECT_TRUE(lua_isnil(state.GetState(), -1));  // no standard library opened
  state.Close();
  EXPECT_EQ(state.GetState(), nullptr);
  state.Close();  // and the destructor after it closes nothing
}

TEST(NLuaState, OpenReplacesTheStateWithoutLeakingTheOldOne) {
  NLuaState state;
  lua_pushnumber(state.GetState(), 1);
  EXPECT_TRUE(state.Open());
  EXPECT_EQ(lua_gettop(state.GetState()), 0);
  state.Close();
  EXPECT_TRUE(state.Open());
  EXPECT_TRUE(state.IsOpen());
}

TEST(NLuaThread, RunsOnItsParentAndIsKeptByTheParentStack) {
  NLuaState state;
  luaL_openlibs(state.GetState());
  NLuaThread thread(state);
  ASSERT_TRUE(thread.IsOpen());
  EXPECT_EQ(lua_type(state.GetState(), -1), LUA_TTHREAD);
  ASSERT_EQ(luaL_dostring(thread.GetThread(), "x = 1 + 2"), 0);
  lua_getglobal(state.GetState(), "x");
  EXPECT_EQ(lua_tonumber(state.GetState(), -1), 3);

  NLuaState closed;
  closed.Close();
  NLuaThread orphan(closed);
  EXPECT_FALSE(orphan.IsOpen());
  EXPECT_EQ(orphan.GetThread(), nullptr);
}

}  // namespace
