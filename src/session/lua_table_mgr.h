#pragma once
// What the data managers filled from a "System" Lua script share: the load
// (a private Lua state, the manager's C functions as globals, the script,
// then its "main", which answers (ok, text)), the box that reports a failed
// load, and the argument tests and replies of the registered C functions.
//
// A registered C function reads its N parameters as the last N values of the
// call and always answers two values, (true, "good") or (false, reason); it
// never raises a Lua error. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>

struct lua_State;

using LuaTableCFunction = int (*)(lua_State*);

struct LuaTableFunction {
  const char* name;
  LuaTableCFunction function;
};

// How a manager words a false first result of "main".
enum class LuaTableWording {
  ErrorFound,  // "error found :" + text
  ErrorColon,  // "error : %s"
};

// Runs the first script of scriptFiles that loads (game paths relative to the
// working folder, source or compiled chunk; later names are tried only when
// the earlier ones fail to load) with the functions registered in the given
// order, then "main". True when "main" answered a true value and a text; on
// any failure shows one box captioned `caption` and returns false. Records
// added before a failure stay where the functions put them.
bool RunLuaTableScript(std::initializer_list<const char*> scriptFiles,
                       std::initializer_list<LuaTableFunction> functions, const char* caption, LuaTableWording wording);

// The parameter k (1-based) of n, counted from the end of the call. A call
// with fewer values than n sees the missing leading ones as absent, which
// fails every test.
class LuaTableArgs {
 public:
  LuaTableArgs(lua_State* L, int count);
  bool IsNumber(int k) const;   // a number or a text that converts to one
  bool IsString(int k) const;   // a text or a number
  bool IsBoolean(int k) const;  // exactly a boolean
  // Truncated toward zero; out of range saturates and NaN gives 0.
  int32_t ToInt(int k) const;
  float ToFloat(int k) const;
  bool ToBoolean(int k) const;
  std::string ToString(int k) const;

 private:
  int Index(int k) const;  // 0 when absent
  lua_State* m_L;
  int m_count;
};

// Pushes the reply (ok, text) and returns 2 for the C function to return.
int LuaTableReply(lua_State* L, bool ok, const std::string& text);
inline int LuaTableGood(lua_State* L) { return LuaTableReply(L, true, "good"); }

// printf-style text of a reply or a box, at most 2048 characters.
std::string FormatToString(const char* format, ...) __attribute__((format(printf, 1, 2)));
