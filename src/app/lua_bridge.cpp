#include "app/lua_bridge.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <lua.hpp>
#include <mutex>
#include <set>

#include "app/lua_bridge_functions.h"
#include "app/lua_chunk.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "resource/file.h"
#include "resource/file_mgr.h"

namespace {

// Script functions whose failed call was boxed in this run (per process).
std::set<std::string> g_shownLuaBoxes;

bool IsArgLetter(char c) { return c == 'b' || c == 'd' || c == 'l' || c == 's'; }

void PushKey(lua_State* L, const LuaTableKey& key) {
  if (key.kind == 0) {
    lua_pushnumber(L, key.number);
  } else if (key.text) {
    lua_pushstring(L, key.text);
  } else {
    lua_pushnil(L);
  }
}

int ProtectedGet(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

// t[key] for the table at index t (absolute) with the value pushed; false with
// nothing pushed when a metamethod raised an error.
bool GetField(lua_State* L, int t, const LuaTableKey& key) {
  if (!lua_getmetatable(L, t)) {
    PushKey(L, key);
    lua_rawget(L, t);
    return true;
  }
  lua_pop(L, 1);
  // A metamethod may raise an error: it must not escape into C++.
  lua_pushcfunction(L, ProtectedGet);
  lua_pushvalue(L, t);
  PushKey(L, key);
  if (lua_pcall(L, 2, 1, 0) != 0) {
    lua_pop(L, 1);
    return false;
  }
  return true;
}

// A state for data scripts: no library, memory capped, steps counted.
constexpr int kStepHookInterval = 1000;
constexpr int kDataEntryLimit = 100000;  // values copied out of one data script

struct DataSandbox {
  size_t used = 0;
  int steps = 0;
  lua_State* state = nullptr;
  DataSandbox() { state = lua_newstate(Alloc, this); }
  ~DataSandbox() {
    if (state) lua_close(state);
  }
  DataSandbox(const DataSandbox&) = delete;
  DataSandbox& operator=(const DataSandbox&) = delete;

  static void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* self = static_cast<DataSandbox*>(ud);
    if (nsize == 0) {
      std::free(ptr);
      self->used -= osize;
      return nullptr;
    }
    if (nsize > osize && self->used - osize + nsize > CLuaBridge::kDataMemoryLimit) return nullptr;
    void* grown = std::realloc(ptr, nsize);
    if (grown) self->used = self->used - osize + nsize;
    return grown;
  }
};

void StepHook(lua_State* L, lua_Debug*) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  auto* sandbox = static_cast<DataSandbox*>(ud);
  sandbox->steps += kStepHookInterval;
  if (sandbox->steps > CLuaBridge::kDataStepLimit) luaL_error(L, "the data script runs too long");
}

// Pushes onto `to` a copy of the value at index `at` of `from` when it is a
// number, text, boolean or a table of those (keys numbers or texts); false,
// with nothing pushed, for anything else or when the depth or the budget of
// entries runs out. Tables are read raw: no metamethod of the file runs.
bool CopyDataValue(lua_State* from, lua_State* to, int at, int depth, int* budget) {
  if (--*budget < 0 || !lua_checkstack(to, 4) || !lua_checkstack(from, 4)) return false;
  switch (lua_type(from, at)) {
    case LUA_TNUMBER:
      lua_pushnumber(to, lua_tonumber(from, at));
      return true;
    case LUA_TBOOLEAN:
      lua_pushboolean(to, lua_toboolean(from, at));
      return true;
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(from, at, &length);
      lua_pushlstring(to, text, length);
      return true;
    }
    case LUA_TTABLE: {
      if (depth <= 0) return false;
      lua_newtable(to);
      lua_pushnil(from);
      while (lua_next(from, at) != 0) {
        const int keyType = lua_type(from, -2);
        if ((keyType == LUA_TNUMBER || keyType == LUA_TSTRING) &&
            CopyDataValue(from, to, lua_gettop(from) - 1, 0, budget)) {
          if (CopyDataValue(from, to, lua_gettop(from), depth - 1, budget)) {
            lua_rawset(to, -3);
          } else {
            lua_pop(to, 1);
          }
        }
        lua_pop(from, 1);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

int32_t LuaNumberToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);  // truncation toward zero
}

namespace {

// The printf-style text of a box, cut to the 500 bytes a box holds.
std::string FormatBoxText(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string FormatBoxText(const char* format, va_list args) {
  char text[500];
  std::vsnprintf(text, sizeof(text), format, args);
  return text;
}

void ShowLuaBox(const std::string& caption, const std::string& text) {
  plat::ShowMessageBox(caption, text, plat::MsgButtons::Ok);
}

// A failed call of a script function: the first failure of each function is
// boxed, later ones are only logged. Functions such as the layer order and
// the draw-on-top question are asked for every character in every frame; a
// modal box at each of their failures would never let the player past the
// next frame.
void LuaCallErrorBox(const char* funcName, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LuaCallErrorBox(const char* funcName, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatBoxText(format, args);
  va_end(args);
  const std::string key = funcName ? funcName : "";
  if (g_shownLuaBoxes.insert(key).second) {
    ShowLuaBox(key, text);
  } else {
    TOLV_LOG(kError, "lua", "error [%s]: %s", key.c_str(), text.c_str());
  }
}

}  // namespace

void LuaErrorBox(const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatBoxText(format, args);
  va_end(args);
  ShowLuaBox(caption ? caption : "", text);
}

void ResetLuaErrorBoxes() { g_shownLuaBoxes.clear(); }

CLuaBridge::~CLuaBridge() { Close(); }

void CLuaBridge::Create() {
  Close();
  lua_State* L = luaL_newstate();
  if (!L) return;
  luaL_openlibs(L);
  MakeLoadersSourceOnly(L);
  lua_newtable(L);
  m_anchorRef = luaL_ref(L, LUA_REGISTRYINDEX);
  RegisterLuaBridgeFunctions(L);
  m_state = L;
}

void CLuaBridge::Close() {
  if (m_state) {
    lua_close(m_state);
    m_state = nullptr;
    m_anchorRef = -1;
    m_anchorCache.fill(nullptr);
  }
}

bool CLuaBridge::RunBuffer(std::span<const uint8_t> chunk, const char* caption, bool sourceOnly) {
  if (!m_state) return false;
  lua_State* L = m_state;
  const int base = lua_gettop(L);
  int status = LoadLuaChunk(L, chunk, "buf", sourceOnly);
  if (status == 0) status = lua_pcall(L, 0, 0, 0);
  if (status != 0) {
    const char* message = lua_tostring(L, -1);
    LuaErrorBox(caption, "%s\n", message ? message : "(error object is not a string)");
  }
  lua_settop(L, base);
  return status == 0;
}

bool CLuaBridge::ReadScript(const char* name, bool normalise, bool diskOnly, std::vector<uint8_t>* out) {
  const std::string prefix = diskOnly ? "" : "LuaFiles514\\";
  auto exists = [&](const std::string& path) {
    if (normalise) return CFile::IsExist(path, diskOnly);
    CFileMgr* mgr = CFileMgr::GetInstance();
    return mgr && mgr->IsExist(path, diskOnly);
  };
  std::string candidate = prefix + name + ".lub";
  if (!exists(candidate)) {
    candidate = prefix + name + ".lua";
    if (!exists(candidate)) return false;
  }
  CFile file;
  if (!file.Open(candidate, 0, normalise, diskOnly)) return false;
  const uint32_t size = file.GetLength();
  const uint8_t* bytes = size ? file.GetPtrAndSkip(size) : nullptr;
  out->assign(bytes, bytes ? bytes + size : bytes);
  return true;
}

bool CLuaBridge::LoadScript(const char* name, bool normalise, bool diskOnly, bool sourceOnly) {
  if (!m_state || !name) return false;
  std::vector<uint8_t> bytes;
  if (!ReadScript(name, normalise, diskOnly, &bytes)) return false;
  return RunBuffer(bytes, name, sourceOnly);
}

bool CLuaBridge::LoadDataScript(const char* name, bool normalise, bool diskOnly, bool (*wanted)(const char* global)) {
  if (!m_state || !name) return false;
  std::vector<uint8_t> bytes;
  if (!ReadScript(name, normalise, diskOnly, &bytes)) return false;
  return RunDataBuffer(bytes, name, wanted);
}

bool CLuaBridge::RunDataBuffer(std::span<const uint8_t> chunk, const char* caption,
                               bool (*wanted)(const char* global)) {
  if (!m_state) return false;
  DataSandbox sandbox;
  lua_State* S = sandbox.state;
  if (!S) return false;
  int status = LoadLuaChunk(S, chunk, "buf", true);
  if (status == 0) {
    lua_sethook(S, StepHook, LUA_MASKCOUNT, kStepHookInterval);
    status = lua_pcall(S, 0, 0, 0);
    lua_sethook(S, nullptr, 0, 0);
  }
  if (status != 0) {
    const char* message = lua_tostring(S, -1);
    LuaErrorBox(caption, "%s\n", message ? message : "(error object is not a string)");
    return false;
  }
  // Only the wanted globals, and only their data, cross into the game's state.
  lua_State* L = m_state;
  const int base = lua_gettop(L);
  int budget = kDataEntryLimit;
  lua_pushnil(S);
  while (lua_next(S, LUA_GLOBALSINDEX) != 0) {
    if (lua_type(S, -2) == LUA_TSTRING && (!wanted || wanted(lua_tostring(S, -2))) &&
        CopyDataValue(S, L, lua_gettop(S), kDataDepth, &budget)) {
      lua_setfield(L, LUA_GLOBALSINDEX, lua_tostring(S, -2));
    }
    lua_pop(S, 1);
  }
  lua_settop(L, base);
  return true;
}

// The value at index becomes a string (numbers are converted in place) and
// is kept as a key of the anchor table for the life of the state.
const char* CLuaBridge::AnchorText(int index) {
  lua_State* L = m_state;
  const int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return nullptr;
  const char* text = lua_tostring(L, index);
  // An anchored string is never freed, so no other string can take its
  // address: a pointer found in the cache is anchored already.
  const uint64_t hash = (reinterpret_cast<uintptr_t>(text) >> 3) * 0x9E3779B97F4A7C15ull;
  const char*& cached = m_anchorCache[(hash >> 40) % m_anchorCache.size()];
  if (cached == text) return text;
  if (!lua_checkstack(L, 3)) return nullptr;
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_anchorRef);
  lua_pushvalue(L, index < 0 ? index - 1 : index);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  cached = text;
  return text;
}

bool CLuaBridge::CallV(const char* tableName, const char* funcName, const char* signature, va_list args) {
  if (!m_state) return false;
  lua_State* L = m_state;
  const char* sig = signature ? signature : "";
  // One pass: the first '>' splits arguments from results. An unknown letter
  // refuses the call before anything is pushed or read from the argument
  // list, since the values and result pointers would no longer line up.
  const char* arrow = nullptr;
  const char* p = sig;
  for (; *p; ++p) {
    if (*p == '>' && !arrow) {
      arrow = p;
    } else if (!IsArgLetter(*p)) {
      LuaCallErrorBox(funcName, "invalid option (%c)", *p);
      return false;
    }
  }
  const char* argEnd = arrow ? arrow : p;
  const char* results = arrow ? arrow + 1 : p;
  const int nargs = static_cast<int>(argEnd - sig);
  const int nresults = static_cast<int>(p - results);
  const int base = lua_gettop(L);
  if (!lua_checkstack(L, nargs + nresults + 4)) {
    LuaCallErrorBox(funcName, "%s\n", "too many arguments");
    return false;
  }

  if (tableName) {
    lua_getglobal(L, tableName);
    if (!lua_istable(L, -1)) {
      LuaCallErrorBox(funcName, "table '%s' not found\n", tableName);
      lua_settop(L, base);
      return false;
    }
    if (!GetField(L, lua_gettop(L), LuaTableKey(funcName))) {
      LuaCallErrorBox(funcName, "%s\n", "error while indexing the table");
      lua_settop(L, base);
      return false;
    }
  } else {
    lua_getglobal(L, funcName);
  }
  const int funcIndex = lua_gettop(L);

  for (const char* a = sig; a < argEnd; ++a) {
    switch (*a) {
      case 'b':
        lua_pushboolean(L, (va_arg(args, int) & 0xFF) != 0);
        break;
      case 'd':
        lua_pushnumber(L, va_arg(args, int));
        break;
      case 'l':
        lua_pushnumber(L, va_arg(args, double));
        break;
      case 's': {
        const char* s = va_arg(args, const char*);
        if (s) {
          lua_pushstring(L, s);
        } else {
          lua_pushnil(L);
        }
        break;
      }
    }
  }
  if (lua_pcall(L, nargs, nresults, 0) != 0) {
    const char* message = lua_tostring(L, -1);
    LuaCallErrorBox(funcName, "%s\n", message ? message : "(error object is not a string)");
    lua_settop(L, base);
    return false;
  }
  int index = funcIndex;  // the first result took the function's slot
  for (const char* r = results; *r; ++r, ++index) {
    switch (*r) {
      case 'b': {
        bool* out = va_arg(args, bool*);
        if (out) *out = lua_toboolean(L, index) != 0;
        break;
      }
      case 'd': {
        int* out = va_arg(args, int*);
        if (out) *out = LuaNumberToInt(lua_tonumber(L, index));
        break;
      }
      case 'l': {
        double* out = va_arg(args, double*);
        if (out) *out = lua_tonumber(L, index);
        break;
      }
      case 's': {
        const char** out = va_arg(args, const char**);
        if (out) *out = AnchorText(index);
        break;
      }
    }
  }
  lua_settop(L, base);
  return true;
}

bool CallLuaFunction(CLuaBridge* bridge, const char* funcName, const char* signature, ...) {
  if (!bridge) return false;
  va_list args;
  va_start(args, signature);
  const bool ok = bridge->CallV(nullptr, funcName ? funcName : "", signature, args);
  va_end(args);
  return ok;
}

bool CallLuaFunction(CLuaBridge* bridge, const std::string& funcName, const char* signature, ...) {
  if (!bridge) return false;
  va_list args;
  va_start(args, signature);
  const bool ok = bridge->CallV(nullptr, funcName.c_str(), signature, args);
  va_end(args);
  return ok;
}

bool CallLuaTableFunction(CLuaBridge* bridge, const std::string& tableName, const std::string& funcName,
                          const char* signature, ...) {
  if (!bridge) return false;
  va_list args;
  va_start(args, signature);
  const bool ok = bridge->CallV(tableName.c_str(), funcName.c_str(), signature, args);
  va_end(args);
  return ok;
}

int CLuaBridge::GetGlobalNumber(const char* name) {
  if (!m_state || !name) return 0;
  lua_getglobal(m_state, name);
  const int value = lua_isnumber(m_state, -1) ? LuaNumberToInt(lua_tonumber(m_state, -1)) : -1;
  lua_pop(m_state, 1);
  return value;
}

std::string CLuaBridge::GetGlobalString(const char* name) {
  if (!m_state || !name) return {};
  lua_getglobal(m_state, name);
  std::string value;
  if (lua_isstring(m_state, -1)) {
    size_t len = 0;
    const char* s = lua_tolstring(m_state, -1, &len);
    value.assign(s, len);
  }
  lua_pop(m_state, 1);
  return value;
}

bool CLuaBridge::IsGlobalTable(const char* name) {
  if (!m_state || !name) return false;
  lua_getglobal(m_state, name);
  const bool table = lua_istable(m_state, -1);
  lua_pop(m_state, 1);
  return table;
}

int CLuaBridge::GetTableInt(const char* tableName, const LuaTableKey& key) {
  int value = -1;
  if (!m_state || !tableName) return value;
  lua_getglobal(m_state, tableName);
  if (lua_istable(m_state, -1)) GetTableField(key.kind == 0 ? "dd" : "sd", key, &value);
  lua_pop(m_state, 1);
  return value;
}

std::string CLuaBridge::GetTableString(const char* tableName, const LuaTableKey& key) {
  if (!m_state || !tableName) return {};
  const char* text = nullptr;
  lua_getglobal(m_state, tableName);
  if (lua_istable(m_state, -1)) GetTableField(key.kind == 0 ? "ds" : "ss", key, &text);
  std::string value = text ? text : "";
  lua_pop(m_state, 1);
  return value;
}

bool CLuaBridge::GetTableField(const char* signature, const LuaTableKey& key, void* result) {
  if (!m_state || !signature || !signature[0] || !lua_istable(m_state, -1)) return true;
  lua_State* L = m_state;
  if (!lua_checkstack(L, 4)) return true;
  // The signature's first letter decides how the key is pushed.
  const LuaTableKey used = signature[0] == 's' ? LuaTableKey(key.kind == 1 ? key.text : "") : LuaTableKey(key.number);
  if (!GetField(L, lua_gettop(L), used)) return true;
  const int type = lua_type(L, -1);
  switch (signature[1]) {
    case 'd':
      if (type == LUA_TNUMBER && result) *static_cast<int*>(result) = LuaNumberToInt(lua_tonumber(L, -1));
      break;
    case 'l':
      if (type == LUA_TNUMBER && result) *static_cast<double*>(result) = lua_tonumber(L, -1);
      break;
    case 's':
      if (type == LUA_TSTRING && result) *static_cast<const char**>(result) = AnchorText(-1);
      break;
    default:
      break;
  }
  lua_pop(L, 1);
  return true;
}

bool CLuaBridge::SelectSubTable(const LuaTableKey& key) {
  if (!m_state || !lua_istable(m_state, -1) || !lua_checkstack(m_state, 4)) return false;
  if (!GetField(m_state, lua_gettop(m_state), key)) return false;
  return lua_istable(m_state, -1);
}

void CLuaBridge::ClearStack() {
  if (m_state) lua_settop(m_state, 0);
}

lua_State* CLuaBridge::NewThread(int* ref) {
  if (!m_state || !lua_checkstack(m_state, 1)) return nullptr;
  lua_State* thread = lua_newthread(m_state);
  if (!thread) return nullptr;
  const int r = luaL_ref(m_state, LUA_REGISTRYINDEX);
  if (ref) *ref = r;
  return thread;
}
