#include "session/lua_table_mgr.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <lua.hpp>
#include <span>

#include "app/lua_chunk.h"
#include "app/nlua_state.h"
#include "platform/host_file.h"
#include "platform/message_box.h"

namespace {

// The script is read from disk, never from the archives; a compiled chunk of
// either word size is accepted, as for every other script of the client.
int LoadScriptFile(lua_State* L, const char* path) {
  plat::MappedFile file;
  errno = 0;
  if (!file.Open(path)) {
    // Worded as the Lua library words a file it cannot open.
    const int error = errno != 0 ? errno : ENOENT;
    lua_pushfstring(L, "cannot open %s: %s", path, std::strerror(error));
    return LUA_ERRFILE;
  }
  const std::string chunkName = std::string("@") + path;
  static const uint8_t kEmpty[1] = {0};
  std::span<const uint8_t> bytes =
      file.Data() ? std::span<const uint8_t>(file.Data(), file.Size()) : std::span<const uint8_t>(kEmpty, 0);
  return LoadLuaChunk(L, bytes, chunkName.c_str(), false);
}

std::string ErrorText(lua_State* L) {
  const char* text = lua_isstring(L, -1) ? lua_tostring(L, -1) : nullptr;
  return text ? text : "";
}

}  // namespace

std::string FormatToString(const char* format, ...) {
  char buffer[2048 + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

bool RunLuaTableScript(std::initializer_list<const char*> scriptFiles,
                       std::initializer_list<LuaTableFunction> functions, const char* caption,
                       LuaTableWording wording) {
  NLuaState state;
  if (!state.IsOpen()) return false;
  lua_State* L = state.GetState();
  luaL_openlibs(L);
  for (const LuaTableFunction& function : functions) {
    lua_pushcclosure(L, function.function, 0);
    lua_setfield(L, LUA_GLOBALSINDEX, function.name);
  }

  auto fail = [&](const std::string& text) {
    plat::ShowMessageBox(caption, text, plat::MsgButtons::Ok);
    return false;
  };

  int status = LUA_ERRFILE;
  for (const char* file : scriptFiles) {
    lua_settop(L, 0);
    status = LoadScriptFile(L, file);
    if (status == 0) break;
  }
  if (status == 0) status = lua_pcall(L, 0, 0, 0);
  if (status != 0) return fail(ErrorText(L));

  lua_settop(L, 0);
  lua_getfield(L, LUA_GLOBALSINDEX, "main");
  if (lua_pcall(L, 0, 2, 0) != 0) return fail(ErrorText(L));
  if (!lua_isstring(L, -1)) return fail("second return value is not string...");
  if (lua_toboolean(L, -2)) return true;
  const std::string reason = lua_tostring(L, -1);
  if (wording == LuaTableWording::ErrorFound) return fail("error found :" + reason);
  return fail(FormatToString("error : %s", reason.c_str()));
}

LuaTableArgs::LuaTableArgs(lua_State* L, int count) : m_L(L), m_count(count) {}

int LuaTableArgs::Index(int k) const {
  const int index = lua_gettop(m_L) - m_count + k;
  return index >= 1 ? index : 0;
}

bool LuaTableArgs::IsNumber(int k) const {
  const int index = Index(k);
  return index != 0 && lua_isnumber(m_L, index);
}

bool LuaTableArgs::IsString(int k) const {
  const int index = Index(k);
  return index != 0 && lua_isstring(m_L, index);
}

bool LuaTableArgs::IsBoolean(int k) const {
  const int index = Index(k);
  return index != 0 && lua_type(m_L, index) == LUA_TBOOLEAN;
}

int32_t LuaTableArgs::ToInt(int k) const {
  const int index = Index(k);
  if (index == 0) return 0;
  const double value = lua_tonumber(m_L, index);
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

float LuaTableArgs::ToFloat(int k) const {
  const int index = Index(k);
  return index == 0 ? 0.0f : static_cast<float>(lua_tonumber(m_L, index));
}

bool LuaTableArgs::ToBoolean(int k) const {
  const int index = Index(k);
  return index != 0 && lua_toboolean(m_L, index);
}

std::string LuaTableArgs::ToString(int k) const {
  const int index = Index(k);
  size_t length = 0;
  const char* text = index != 0 ? lua_tolstring(m_L, index, &length) : nullptr;
  return text ? std::string(text, length) : std::string();
}

int LuaTableReply(lua_State* L, bool ok, const std::string& text) {
  lua_pushboolean(L, ok ? 1 : 0);
  lua_pushstring(L, text.c_str());
  return 2;
}
