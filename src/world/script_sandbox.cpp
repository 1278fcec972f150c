// The companion script's state: the allow-listed libraries, the loaders of
// the AI folder, and the library functions rebuilt or wrapped so that their
// work is counted against the step's time.
//
// The Lua functions here raise Lua errors, which unwind with longjmp: a
// function that raises holds no object with a destructor at that moment
// (the C++ work is done in helpers that return before anything is raised).

#include "world/script_sandbox.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "platform/host_file.h"
#include "platform/paths.h"
#include "world/script_pattern.h"

namespace companion_ai {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kSpecials[] = "^$*+?.([%-";

uint64_t HashBytes(const uint8_t* data, size_t size) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

// The whole file, or false when it cannot be read or is too big to be a script.
bool ReadScriptFile(const std::string& gamePath, std::vector<uint8_t>* out) {
  plat::HostFile file;
  if (!file.Open(gamePath, plat::HostFile::Mode::Read, plat::HostFile::Links::Refuse)) return false;
  const int64_t size = file.Size();
  if (size < 0 || size > ScriptSandbox::kMaxScriptBytes) return false;
  out->resize(static_cast<size_t>(size));
  return size == 0 || file.Read(out->data(), out->size()) == size;
}

bool IsCompiled(const std::vector<uint8_t>& bytes) { return !bytes.empty() && bytes[0] == LUA_SIGNATURE[0]; }

struct ReadState {
  const char* data;
  size_t size;
};

const char* ReadWhole(lua_State*, void* ud, size_t* size) {
  auto* s = static_cast<ReadState*>(ud);
  *size = s->size;
  s->size = 0;
  return *size ? s->data : nullptr;
}

// lua_load runs the parser protected: it raises nothing.
int LoadSource(lua_State* L, const std::vector<uint8_t>& bytes, const char* chunkName) {
  ReadState s{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  return lua_load(L, ReadWhole, &s, chunkName);
}

void Hook(lua_State* L, lua_Debug*) {
  ScriptSandbox& box = ScriptSandbox::Of(L);
  if (box.TimeIsUp()) box.Expire(L);
  if (lua_gethookcount(L) != box.HookCount()) box.Arm(L);
}

// A match's steps, counted as the step's work: a batch of them is worth one
// look at the clock, and the few steps of each small call add up.
constexpr size_t kMatchStepWork = ScriptSandbox::kWorkCheck / PatternMatcher::kTickBatch;

bool CountMatchSteps(void* context, size_t steps) {
  return static_cast<ScriptSandbox*>(context)->Count(steps * kMatchStepWork);
}

// --- Patterns (string.find, match, gmatch, gsub), as Lua 5.1 has them.

ptrdiff_t PosRelative(lua_Integer pos, size_t len) {
  if (pos < 0) pos += static_cast<lua_Integer>(len) + 1;
  return pos >= 0 ? static_cast<ptrdiff_t>(pos) : 0;
}

int RaiseMatchError(lua_State* L, const PatternMatcher& ms) {
  if (ms.Stopped()) ScriptSandbox::Of(L).Expire(L);
  return luaL_error(L, "%s", ms.Error());
}

void PushCapture(lua_State* L, const PatternMatcher& ms, int i, const char* s, const char* e) {
  if (i >= ms.Level()) {
    if (i == 0)
      lua_pushlstring(L, s, static_cast<size_t>(e - s));  // the whole match
    else
      luaL_error(L, "invalid capture index");
    return;
  }
  const PatternMatcher::Capture& c = ms.CaptureAt(i);
  if (c.len == PatternMatcher::kCapUnfinished) luaL_error(L, "unfinished capture");
  if (c.len == PatternMatcher::kCapPosition)
    lua_pushinteger(L, c.init - ms.SubjectBegin() + 1);
  else
    lua_pushlstring(L, c.init, static_cast<size_t>(c.len));
}

int PushCaptures(lua_State* L, const PatternMatcher& ms, const char* s, const char* e) {
  const int levels = (ms.Level() == 0 && s) ? 1 : ms.Level();
  luaL_checkstack(L, levels, "too many captures");
  for (int i = 0; i < levels; i++) PushCapture(L, ms, i, s, e);
  return levels;
}

int FindAux(lua_State* L, bool find) {
  size_t l1 = 0, l2 = 0;
  const char* s = luaL_checklstring(L, 1, &l1);
  const char* p = luaL_checklstring(L, 2, &l2);
  ptrdiff_t init = PosRelative(luaL_optinteger(L, 3, 1), l1) - 1;
  if (init < 0)
    init = 0;
  else if (static_cast<size_t>(init) > l1)
    init = static_cast<ptrdiff_t>(l1);
  ScriptSandbox& box = ScriptSandbox::Of(L);
  PatternMatcher ms(s, l1, p, l2, CountMatchSteps, &box);
  if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
    const char* s2 = ms.FindPlain(static_cast<size_t>(init), p, l2);
    if (ms.Failed()) return RaiseMatchError(L, ms);
    if (s2) {
      lua_pushinteger(L, s2 - s + 1);
      lua_pushinteger(L, static_cast<lua_Integer>(s2 - s + l2));
      return 2;
    }
  } else {
    const bool anchor = *p == '^';
    const char* pattern = anchor ? p + 1 : p;
    const char* s1 = s + init;
    do {
      ms.Reset();
      if (const char* res = ms.Match(s1, pattern)) {
        if (find) {
          lua_pushinteger(L, s1 - s + 1);
          lua_pushinteger(L, res - s);
          return PushCaptures(L, ms, nullptr, nullptr) + 2;
        }
        return PushCaptures(L, ms, s1, res);
      }
      if (ms.Failed()) return RaiseMatchError(L, ms);
    } while (s1++ < ms.SubjectEnd() && !anchor);
  }
  lua_pushnil(L);
  return 1;
}

int StrFind(lua_State* L) { return FindAux(L, true); }
int StrMatch(lua_State* L) { return FindAux(L, false); }

int GmatchStep(lua_State* L) {
  size_t ls = 0, lp = 0;
  const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
  const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
  ScriptSandbox& box = ScriptSandbox::Of(L);
  PatternMatcher ms(s, ls, p, lp, CountMatchSteps, &box);
  for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.SubjectEnd();
       src++) {
    ms.Reset();
    if (const char* e = ms.Match(src, p)) {
      lua_Integer start = e - s;
      if (e == src) start++;  // an empty match: on by at least one
      lua_pushinteger(L, start);
      lua_replace(L, lua_upvalueindex(3));
      return PushCaptures(L, ms, src, e);
    }
    if (ms.Failed()) return RaiseMatchError(L, ms);
  }
  return 0;
}

int StrGmatch(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  lua_settop(L, 2);
  lua_pushinteger(L, 0);
  lua_pushcclosure(L, GmatchStep, 3);
  return 1;
}

void AddReplacement(lua_State* L, const PatternMatcher& ms, luaL_Buffer* b, const char* s, const char* e) {
  size_t l = 0;
  const char* news = lua_tolstring(L, 3, &l);
  ScriptSandbox::Of(L).Charge(L, l);
  for (size_t i = 0; i < l; i++) {
    if (news[i] != '%') {
      luaL_addchar(b, news[i]);
      continue;
    }
    i++;  // past the escape; a '%' at the end adds the string's final NUL
    if (!std::isdigit(static_cast<unsigned char>(news[i]))) {
      luaL_addchar(b, news[i]);
    } else if (news[i] == '0') {
      luaL_addlstring(b, s, static_cast<size_t>(e - s));
    } else {
      PushCapture(L, ms, news[i] - '1', s, e);
      luaL_addvalue(b);
    }
  }
}

void AddValue(lua_State* L, const PatternMatcher& ms, luaL_Buffer* b, const char* s, const char* e) {
  switch (lua_type(L, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
      AddReplacement(L, ms, b, s, e);
      return;
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = PushCaptures(L, ms, s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      PushCapture(L, ms, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      break;
  }
  if (!lua_toboolean(L, -1)) {  // nil or false: the original text stays
    lua_pop(L, 1);
    lua_pushlstring(L, s, static_cast<size_t>(e - s));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(b);
}

int StrGsub(lua_State* L) {
  size_t srcl = 0, lp = 0;
  const char* src = luaL_checklstring(L, 1, &srcl);
  const char* p = luaL_checklstring(L, 2, &lp);
  const int tr = lua_type(L, 3);
  const int maxN = luaL_optint(L, 4, static_cast<int>(srcl + 1));
  luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                "string/function/table expected");
  ScriptSandbox& box = ScriptSandbox::Of(L);
  PatternMatcher ms(src, srcl, p, lp, CountMatchSteps, &box);
  const bool anchor = *p == '^';
  const char* pattern = anchor ? p + 1 : p;
  int n = 0;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  while (n < maxN) {
    ms.Reset();
    const char* e = ms.Match(src, pattern);
    if (ms.Failed()) return RaiseMatchError(L, ms);
    if (e) {
      n++;
      AddValue(L, ms, &b, src, e);
    }
    if (e && e > src)
      src = e;  // past a non-empty match
    else if (src < ms.SubjectEnd())
      luaL_addchar(&b, *src++);
    else
      break;
    if (anchor) break;
  }
  luaL_addlstring(&b, src, static_cast<size_t>(ms.SubjectEnd() - src));
  luaL_pushresult(&b);
  lua_pushinteger(L, n);
  return 2;
}

// string.rep: the size is known before any work, so it is refused past the
// biggest block a state may hold instead of running through 2^31 empty
// copies.
int StrRep(lua_State* L) {
  size_t l = 0;
  const char* s = luaL_checklstring(L, 1, &l);
  const int n = luaL_checkint(L, 2);
  if (n <= 0 || l == 0) {
    lua_pushliteral(L, "");
    return 1;
  }
  if (l > ScriptSandbox::kMaxBlockBytes / static_cast<size_t>(n)) return luaL_error(L, "resulting string too large");
  const size_t total = l * static_cast<size_t>(n);
  ScriptSandbox::Of(L).Charge(L, total);
  auto* out = static_cast<char*>(lua_newuserdata(L, total));
  std::memcpy(out, s, l);
  for (size_t done = l; done < total; done *= 2) std::memcpy(out + done, out, std::min(done, total - done));
  lua_pushlstring(L, out, total);
  return 1;
}

// --- table.concat, sort, foreach and foreachi, with their work counted.

int TableConcat(lua_State* L) {
  size_t lsep = 0;
  const char* sep = luaL_optlstring(L, 2, "", &lsep);
  luaL_checktype(L, 1, LUA_TTABLE);
  int i = luaL_optint(L, 3, 1);
  const int last = luaL_opt(L, luaL_checkint, 4, static_cast<int>(lua_objlen(L, 1)));
  ScriptSandbox& box = ScriptSandbox::Of(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (; i <= last; i++) {
    box.Charge(L, 1 + lsep);
    lua_rawgeti(L, 1, i);
    if (!lua_isstring(L, -1))
      luaL_error(L, "invalid value (%s) at index %d in table for 'concat'", luaL_typename(L, -1), i);
    luaL_addvalue(&b);
    if (i == last) break;  // never steps past INT_MAX
    luaL_addlstring(&b, sep, lsep);
  }
  luaL_pushresult(&b);
  return 1;
}

void SetTwo(lua_State* L, int i, int j) {
  lua_rawseti(L, 1, i);
  lua_rawseti(L, 1, j);
}

// The work of comparing one part of two strings besides its bytes.
constexpr size_t kStringPartWork = 16;

// a < b for two strings as the interpreter orders them (strcoll over the
// parts between NULs), with the work counted part by part: a string of
// NULs is millions of parts.
bool StringLess(lua_State* L, int a, int b) {
  size_t ll = 0, lr = 0;
  const char* l = lua_tolstring(L, a, &ll);
  const char* r = lua_tolstring(L, b, &lr);
  ScriptSandbox& box = ScriptSandbox::Of(L);
  for (;;) {
    size_t len = std::strlen(l);  // l and r are equal up to here when strcoll answers 0
    box.Charge(L, len + kStringPartWork);
    const int order = std::strcoll(l, r);
    if (order != 0) return order < 0;
    if (len == lr) return false;  // r ends here: equal, or l is longer
    if (len == ll) return true;   // l ends here and r goes on
    len++;                        // past the NUL
    l += len, ll -= len, r += len, lr -= len;
  }
}

bool SortLess(lua_State* L, int a, int b) {
  ScriptSandbox::Of(L).Charge(L, 1);
  if (lua_isnil(L, 2) && lua_type(L, a) == LUA_TSTRING && lua_type(L, b) == LUA_TSTRING) return StringLess(L, a, b);
  if (!lua_isnil(L, 2)) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, a - 1);  // -1 for the function
    lua_pushvalue(L, b - 2);  // -2 for the function and a
    lua_call(L, 2, 1);
    const bool res = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return res;
  }
  return lua_lessthan(L, a, b);
}

// Lua 5.1's quicksort (the same order of comparisons and swaps).
void SortRange(lua_State* L, int l, int u) {
  while (l < u) {
    lua_rawgeti(L, 1, l);
    lua_rawgeti(L, 1, u);
    if (SortLess(L, -1, -2))  // a[u] < a[l]?
      SetTwo(L, l, u);
    else
      lua_pop(L, 2);
    if (u - l == 1) break;
    int i = (l + u) / 2;
    lua_rawgeti(L, 1, i);
    lua_rawgeti(L, 1, l);
    if (SortLess(L, -2, -1)) {  // a[i] < a[l]?
      SetTwo(L, i, l);
    } else {
      lua_pop(L, 1);
      lua_rawgeti(L, 1, u);
      if (SortLess(L, -1, -2))  // a[u] < a[i]?
        SetTwo(L, i, u);
      else
        lua_pop(L, 2);
    }
    if (u - l == 2) break;
    lua_rawgeti(L, 1, i);  // the pivot
    lua_pushvalue(L, -1);
    lua_rawgeti(L, 1, u - 1);
    SetTwo(L, i, u - 1);
    i = l;
    int j = u - 1;
    for (;;) {  // a[l..i] <= P <= a[j..u]
      for (;;) {
        lua_rawgeti(L, 1, ++i);
        if (!SortLess(L, -1, -2)) break;
        if (i > u) luaL_error(L, "invalid order function for sorting");
        lua_pop(L, 1);
      }
      for (;;) {
        lua_rawgeti(L, 1, --j);
        if (!SortLess(L, -3, -1)) break;
        if (j < l) luaL_error(L, "invalid order function for sorting");
        lua_pop(L, 1);
      }
      if (j < i) {
        lua_pop(L, 3);
        break;
      }
      SetTwo(L, i, j);
    }
    lua_rawgeti(L, 1, u - 1);
    lua_rawgeti(L, 1, i);
    SetTwo(L, u - 1, i);
    // The smaller half recursively, the larger one in this loop.
    if (i - l < u - i) {
      j = l;
      i = i - 1;
      l = i + 2;
    } else {
      j = i + 1;
      i = u;
      u = j - 2;
    }
    SortRange(L, j, i);
  }
}

int TableSort(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const int n = static_cast<int>(lua_objlen(L, 1));
  luaL_checkstack(L, 40, "");
  if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_settop(L, 2);
  SortRange(L, 1, n);
  return 0;
}

// table.insert, with each element it moves counted: a far position moves
// every element down to it.
int TableInsert(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  int e = static_cast<int>(lua_objlen(L, 1)) + 1;  // the first empty element
  int pos = e;
  switch (lua_gettop(L)) {
    case 2:
      break;
    case 3: {
      pos = luaL_checkint(L, 2);
      if (pos > e) e = pos;
      ScriptSandbox& box = ScriptSandbox::Of(L);
      for (int i = e; i > pos; i--) {  // t[i] = t[i - 1]
        box.Charge(L, 1);
        lua_rawgeti(L, 1, i - 1);
        lua_rawseti(L, 1, i);
      }
      break;
    }
    default:
      return luaL_error(L, "wrong number of arguments to 'insert'");
  }
  lua_rawseti(L, 1, pos);  // t[pos] = the value
  return 0;
}

int TableForeachi(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  const int n = static_cast<int>(lua_objlen(L, 1));
  luaL_checktype(L, 2, LUA_TFUNCTION);
  ScriptSandbox& box = ScriptSandbox::Of(L);
  for (int i = 1; i <= n; i++) {
    box.Charge(L, 1);
    lua_pushvalue(L, 2);
    lua_pushinteger(L, i);
    lua_rawgeti(L, 1, i);
    lua_call(L, 2, 1);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
  }
  return 0;
}

int TableForeach(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  ScriptSandbox& box = ScriptSandbox::Of(L);
  lua_pushnil(L);
  while (lua_next(L, 1)) {
    box.Charge(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    lua_call(L, 2, 1);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 2);
  }
  return 0;
}

// The work of a library call that grows with its texts and tables.
size_t ArgumentsWork(lua_State* L) {
  size_t work = 1;
  for (int i = 1, n = lua_gettop(L); i <= n; ++i) {
    const int type = lua_type(L, i);
    if (type == LUA_TSTRING || type == LUA_TTABLE) work += lua_objlen(L, i);
  }
  return work;
}

// Calls the function of the first up-value with the arguments as they are.
int CallUpvalue(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// A library function whose work grows with its texts and tables (the first
// up-value), charged for them before it runs.
int Charged(lua_State* L) {
  ScriptSandbox::Of(L).Charge(L, ArgumentsWork(L));
  return CallUpvalue(L);
}

// os.date: the library's (up-value 1) makes each conversion of the format
// with a call of strftime, and %s with one of mktime, which may read the
// clock's zone file: a conversion costs as much as copying kilobytes. A
// format of more than kDateBatch conversions is made a batch at a time, each
// counted as work before it is made, all at one time (the script's, else
// that of os.time, up-value 2, at the call).
constexpr int kDateBatch = 64;
constexpr size_t kDateConversionWork = ScriptSandbox::kWorkCheck / kDateBatch;

// The end of the batch of the format that begins at begin: up to kDateBatch
// conversions ('%' and the character after it) and the text after them, so
// that the next batch begins with a '%' (a leading '!' would mean UTC). The
// format ends at its first NUL, as the library reads it.
size_t DateBatchEnd(const char* format, size_t begin, int* conversions) {
  size_t i = begin;
  *conversions = 0;
  while (format[i] != '\0') {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    if (*conversions == kDateBatch) break;
    ++*conversions;
    i += format[i + 1] != '\0' ? 2 : 1;  // a '%' at the end stands for itself
  }
  return i;
}

int OsDate(lua_State* L) {
  ScriptSandbox& box = ScriptSandbox::Of(L);
  const char* format = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "";
  const bool utc = format[0] == '!';
  int conversions = 0;
  size_t begin = utc ? 1 : 0;
  size_t end = DateBatchEnd(format, begin, &conversions);
  box.Charge(L, ArgumentsWork(L) + conversions * kDateConversionWork);
  if (format[end] == '\0') return CallUpvalue(L);  // one batch: the call as it was asked
  lua_settop(L, 2);
  if (lua_isnil(L, 2)) {
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_call(L, 0, 1);
    lua_replace(L, 2);
  }
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (;;) {
    lua_pushvalue(L, lua_upvalueindex(1));
    if (utc) lua_pushliteral(L, "!");
    lua_pushlstring(L, format + begin, end - begin);
    if (utc) lua_concat(L, 2);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    if (lua_isnil(L, -1)) return 1;  // a time the calendar cannot show
    luaL_addvalue(&b);
    if (format[end] == '\0') break;
    begin = end;
    end = DateBatchEnd(format, begin, &conversions);
    box.Charge(L, conversions * kDateConversionWork);
  }
  luaL_pushresult(&b);
  return 1;
}

// collectgarbage: a collection works through the whole heap. The step
// multiplier stays within kMaxGcStepMul (0 would mean no limit): the
// collector's steps run inside allocations, between the clock's checks.
int ChargedCollect(lua_State* L) {
  ScriptSandbox::Of(L).Charge(L, static_cast<size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + 1);
  if (lua_type(L, 1) == LUA_TSTRING && std::strcmp(lua_tostring(L, 1), "setstepmul") == 0) {
    const lua_Number asked = luaL_optnumber(L, 2, 0);
    lua_settop(L, 1);
    lua_pushnumber(L, asked >= 1 ? std::min<lua_Number>(asked, ScriptSandbox::kMaxGcStepMul) : 1);
  }
  return CallUpvalue(L);
}

int PrintNothing(lua_State*) { return 0; }

// --- require and dofile, for source files of the AI folder.

constexpr size_t kErrorSize = 320;
// The work of looking for one file by name.
constexpr size_t kLookupWork = 1024;

// The chunk of the named file pushed (0), else the error code with its text.
int LoadByName(lua_State* L, std::string_view name, char* error) {
  std::string gamePath;
  if (!ScriptFileName(name, &gamePath)) {
    std::snprintf(error, kErrorSize, "cannot load '%.200s': only files inside the AI folder",
                  std::string(name).c_str());
    return LUA_ERRFILE;
  }
  const std::string chunkName = "@" + std::string(name);
  return ScriptSandbox::Of(L).LoadNamed(L, gamePath, chunkName.c_str(), error, kErrorSize);
}

// A load that failed: the step's end when its time is over, else its error.
int RaiseLoadError(lua_State* L, const char* error) {
  ScriptSandbox& box = ScriptSandbox::Of(L);
  if (box.StepStopped()) box.Expire(L);
  return luaL_error(L, "%s", error);
}

int Dofile(lua_State* L) {
  size_t length = 0;
  const char* name = luaL_checklstring(L, 1, &length);
  char error[kErrorSize] = {};
  lua_settop(L, 1);
  if (LoadByName(L, std::string_view(name, length), error) != 0) return RaiseLoadError(L, error);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

// The names require tries for a module: the name as a file, with ".lua",
// and with its dots as folder separators (Lua's module names) plus ".lua".
int FindModule(lua_State* L, std::string_view name, char* error) {
  std::vector<std::string> candidates;
  const bool isLua = name.size() > 4 && name.substr(name.size() - 4) == ".lua";
  if (isLua) candidates.emplace_back(name);
  candidates.push_back(std::string(name) + ".lua");
  if (name.find_first_of("/\\") == std::string_view::npos) {
    std::string dotted(name);
    for (char& c : dotted)
      if (c == '.') c = '/';
    candidates.push_back(dotted + ".lua");
  }
  ScriptSandbox& box = ScriptSandbox::Of(L);
  for (const std::string& candidate : candidates) {
    // Each name costs a few looks at the disk.
    if (box.Count(kLookupWork)) {
      std::snprintf(error, kErrorSize, "%s", ScriptSandbox::kTooLongText);
      return LUA_ERRRUN;
    }
    std::string gamePath;
    if (!ScriptFileName(candidate, &gamePath)) continue;
    if (!plat::IsRegularFile(gamePath)) {
      box.RecordMissing(gamePath);
      continue;
    }
    const std::string chunkName = "@" + candidate;
    return box.LoadNamed(L, gamePath, chunkName.c_str(), error, kErrorSize);
  }
  std::snprintf(error, kErrorSize, "module '%.200s' not found inside the AI folder", std::string(name).c_str());
  return LUA_ERRFILE;
}

// Marks a module being loaded (a require loop) or failed.
char g_loadingMark;

int Require(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  lua_settop(L, 1);
  const int loaded = lua_upvalueindex(1);
  lua_getfield(L, loaded, name);
  if (lua_toboolean(L, -1)) {
    if (lua_touserdata(L, -1) == &g_loadingMark)
      return luaL_error(L, "loop or previous error loading module '%s'", name);
    return 1;
  }
  lua_pop(L, 1);
  char error[kErrorSize] = {};
  if (FindModule(L, name, error) != 0) return RaiseLoadError(L, error);
  lua_pushlightuserdata(L, &g_loadingMark);
  lua_setfield(L, loaded, name);
  lua_pushstring(L, name);
  lua_call(L, 1, 1);
  if (!lua_isnil(L, -1)) lua_setfield(L, loaded, name);
  lua_getfield(L, loaded, name);
  if (lua_touserdata(L, -1) == &g_loadingMark) {  // the module set no value
    lua_pushboolean(L, 1);
    lua_pushvalue(L, -1);
    lua_setfield(L, loaded, name);
  }
  return 1;
}

// --- Protected calls. The interpreter calls an xpcall's message handler
// where the error is raised; for a stop that is inside the count hook, where
// no hook runs at all, and the handler then runs until it returns. So the
// script's handler is called through MessageHandler, which passes a stop on
// untouched, and a protected call that ends in a stop passes it on to its
// caller: nothing of the script runs between the stop and the step's end.

// The message handler a script's xpcall gives the interpreter: the script's
// own (the up-value) for the script's errors, none for the stop.
int MessageHandler(lua_State* L) {
  if (ScriptSandbox::Of(L).StepStopped()) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// The end of a protected call of the script: a stop goes on.
void PassOnStop(lua_State* L, int status) {
  if (status != 0 && ScriptSandbox::Of(L).StepStopped()) ScriptSandbox::Of(L).Expire(L);
}

// pcall, counted as a call (so none begins once the step is stopped).
int ProtectedCall(lua_State* L) {
  luaL_checkany(L, 1);
  ScriptSandbox::Of(L).Charge(L, 1);
  const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
  PassOnStop(L, status);
  lua_pushboolean(L, status == 0);
  lua_insert(L, 1);
  return lua_gettop(L);
}

// xpcall(f, handler), as the library's: a handler that is no function fails
// as the interpreter's own ("error in error handling").
int ProtectedCallWithHandler(lua_State* L) {
  luaL_checkany(L, 2);
  ScriptSandbox::Of(L).Charge(L, 1);
  lua_settop(L, 2);
  if (lua_isfunction(L, 2)) lua_pushcclosure(L, MessageHandler, 1);
  lua_insert(L, 1);
  const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
  PassOnStop(L, status);
  lua_pushboolean(L, status == 0);
  lua_replace(L, 1);
  return lua_gettop(L);
}

// --- Coroutines: each thread has its own hook, so a coroutine is armed as
// it resumes, and the sandbox knows which thread runs (a block that makes
// the hook come more often arms that thread at once).

// coroutine.resume: the library's one (the up-value), run armed.
int CoResume(lua_State* L) {
  lua_State* co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  ScriptSandbox& box = ScriptSandbox::Of(L);
  box.Arm(co);
  const int n = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_State* const resumer = box.Running();
  box.SetRunning(co);
  const int status = lua_pcall(L, n, LUA_MULTRET, 0);
  box.SetRunning(resumer);
  box.Arm(L);  // a block the coroutine made counts here too
  // The coroutine's stop ends the resumer too: the library's resume would
  // hand it over as an error to look at.
  if (box.StepStopped()) box.Expire(L);
  if (status != 0) return lua_error(L);
  return lua_gettop(L);
}

// A function made by coroutine.wrap: the thread (up-value 1) resumed through
// CoResume (up-value 2); an error goes on with the caller's position, as
// the library's own does.
int CoWrapped(lua_State* L) {
  const int n = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_insert(L, 1);
  lua_call(L, n + 1, LUA_MULTRET);
  if (!lua_toboolean(L, 1)) {
    lua_settop(L, 2);
    if (lua_isstring(L, 2)) {
      luaL_where(L, 1);
      lua_insert(L, -2);
      lua_concat(L, 2);
    }
    return lua_error(L);
  }
  lua_remove(L, 1);
  return lua_gettop(L);
}

// coroutine.wrap: the library's create (up-value 1), then CoWrapped.
int CoWrap(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushcclosure(L, CoWrapped, 2);
  return 1;
}

void OpenLibrary(lua_State* L, lua_CFunction open, const char* name) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

void SetFunction(lua_State* L, int table, const char* name, lua_CFunction fn) {
  lua_pushcfunction(L, fn);
  lua_setfield(L, table, name);
}

// Wraps table[name] in Charged.
void ChargeField(lua_State* L, int table, const char* name) {
  lua_getfield(L, table, name);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  lua_pushcclosure(L, Charged, 1);
  lua_setfield(L, table, name);
}

// A new global table with only the named fields of the opened library.
void KeepFields(lua_State* L, const char* library, std::initializer_list<const char*> names) {
  lua_getglobal(L, library);
  const int from = lua_gettop(L);
  lua_createtable(L, 0, static_cast<int>(names.size()));
  for (const char* name : names) {
    lua_getfield(L, from, name);
    lua_setfield(L, -2, name);
  }
  lua_setglobal(L, library);
  lua_pop(L, 1);
}

void BuildLibraries(lua_State* L) {
  OpenLibrary(L, luaopen_base, "");
  OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
  OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
  OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
  OpenLibrary(L, luaopen_os, LUA_OSLIBNAME);
  OpenLibrary(L, luaopen_debug, LUA_DBLIBNAME);

  // The base functions without the loaders, and newproxy (a userdata with a
  // finalizer would run code as the state closes, outside every step).
  for (const char* name : {"dofile", "loadfile", "load", "loadstring", "newproxy"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  SetFunction(L, LUA_GLOBALSINDEX, "print", PrintNothing);
  SetFunction(L, LUA_GLOBALSINDEX, "pcall", ProtectedCall);
  SetFunction(L, LUA_GLOBALSINDEX, "xpcall", ProtectedCallWithHandler);
  for (const char* name : {"tonumber", "tostring"}) ChargeField(L, LUA_GLOBALSINDEX, name);
  lua_getglobal(L, "collectgarbage");
  lua_pushcclosure(L, ChargedCollect, 1);
  lua_setglobal(L, "collectgarbage");
  SetFunction(L, LUA_GLOBALSINDEX, "dofile", Dofile);
  lua_newtable(L);  // the modules loaded, seen by require only
  lua_pushcclosure(L, Require, 1);
  lua_setglobal(L, "require");

  KeepFields(L, LUA_OSLIBNAME, {"clock", "time", "date"});
  KeepFields(L, LUA_DBLIBNAME, {"traceback"});
  lua_getglobal(L, LUA_OSLIBNAME);
  const int os = lua_gettop(L);
  lua_getfield(L, os, "date");
  lua_getfield(L, os, "time");
  lua_pushcclosure(L, OsDate, 2);
  lua_setfield(L, os, "date");
  lua_pop(L, 1);

  // The string table is also the strings' metatable's __index: changed in place.
  lua_getglobal(L, LUA_STRLIBNAME);
  const int strings = lua_gettop(L);
  lua_pushnil(L);
  lua_setfield(L, strings, "dump");
  SetFunction(L, strings, "find", StrFind);
  SetFunction(L, strings, "match", StrMatch);
  SetFunction(L, strings, "gmatch", StrGmatch);
  lua_getfield(L, strings, "gfind");
  const bool hasGfind = !lua_isnil(L, -1);
  lua_pop(L, 1);
  if (hasGfind) SetFunction(L, strings, "gfind", StrGmatch);
  SetFunction(L, strings, "gsub", StrGsub);
  SetFunction(L, strings, "rep", StrRep);
  for (const char* name : {"sub", "upper", "lower", "reverse", "format", "byte"}) ChargeField(L, strings, name);
  lua_pop(L, 1);

  lua_getglobal(L, LUA_TABLIBNAME);
  const int tables = lua_gettop(L);
  SetFunction(L, tables, "concat", TableConcat);
  SetFunction(L, tables, "sort", TableSort);
  SetFunction(L, tables, "foreach", TableForeach);
  SetFunction(L, tables, "foreachi", TableForeachi);
  SetFunction(L, tables, "insert", TableInsert);
  for (const char* name : {"remove", "maxn"}) ChargeField(L, tables, name);
  lua_pop(L, 1);

  lua_getglobal(L, LUA_COLIBNAME);
  const int coroutines = lua_gettop(L);
  lua_getfield(L, coroutines, "resume");
  lua_pushcclosure(L, CoResume, 1);
  lua_pushvalue(L, -1);
  lua_setfield(L, coroutines, "resume");
  lua_getfield(L, coroutines, "create");
  lua_insert(L, -2);
  lua_pushcclosure(L, CoWrap, 2);
  lua_setfield(L, coroutines, "wrap");
  lua_pop(L, 1);
}

int BuildLibrariesProtected(lua_State* L) {
  BuildLibraries(L);
  return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool ScriptFileName(std::string_view name, std::string* gamePath) {
  if (name.empty() || name.size() > kMaxNameBytes || name.find('\0') != std::string_view::npos ||
      name.find(':') != std::string_view::npos)
    return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.size() < 2 || !EqualsNoCase(parts.front(), "AI")) return false;
  std::string path(parts.front());
  for (size_t i = 1; i < parts.size(); ++i) {
    path += '\\';
    path += parts[i];
  }
  // A link anywhere on the way, the file included, could lead a script out of its folder.
  if (plat::HasFolderLink(path) || plat::IsSymlink(path)) return false;
  if (gamePath) *gamePath = path;
  return true;
}

ScriptSandbox::~ScriptSandbox() {
  if (m_state) lua_close(m_state);
}

ScriptSandbox& ScriptSandbox::Of(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return *static_cast<ScriptSandbox*>(ud);
}

void* ScriptSandbox::Alloc(void* ud, void* ptr, size_t oldSize, size_t newSize) {
  auto* box = static_cast<ScriptSandbox*>(ud);
  if (newSize == 0) {
    std::free(ptr);
    box->m_used -= oldSize;
    if (oldSize >= kBigBlockBytes) box->NoteBlock(oldSize, -1);
    return nullptr;
  }
  if (newSize > oldSize) {
    // Only growth may fail: Lua counts on a shrink succeeding.
    const size_t growth = newSize - oldSize;
    if (newSize > kMaxBlockBytes || box->m_used + growth > kMemoryLimit) return nullptr;
    box->m_grownSinceCheck += growth;
    if (box->m_grownSinceCheck >= kAllocCheckBytes) {
      box->m_grownSinceCheck = 0;
      if (box->TimeIsUp()) return nullptr;
    }
  }
  void* grown = std::realloc(ptr, newSize);
  if (grown) {
    box->m_used = box->m_used - oldSize + newSize;
    if (oldSize >= kBigBlockBytes) box->NoteBlock(oldSize, -1);
    if (newSize >= kBigBlockBytes) box->NoteBlock(newSize, +1);
  }
  return grown;
}

void ScriptSandbox::NoteBlock(size_t size, int change) {
  const int c = std::min(kBlockClasses - 1, static_cast<int>(std::bit_width(size / kBigBlockBytes)) - 1);
  if (change > 0) {
    ++m_bigBlocks[c];
    if (c > m_topClass) {
      m_topClass = c;
      // The running code may compare this block at its next instruction.
      if (m_running) Arm(m_running);
    }
    return;
  }
  --m_bigBlocks[c];
  // A smaller class lets the hook come less often from the next arming on.
  while (m_topClass >= 0 && m_bigBlocks[m_topClass] == 0) --m_topClass;
}

int ScriptSandbox::HookCount() const {
  if (m_timeUp) return 1;
  if (m_topClass < 0) return kHookInstructions;
  const size_t biggest = kBigBlockBytes << (m_topClass + 1);  // the class's upper end
  return static_cast<int>(std::max<size_t>(1, kHookWorkBytes / biggest));
}

void ScriptSandbox::Arm(lua_State* L) { lua_sethook(L, Hook, LUA_MASKCOUNT, HookCount()); }

lua_State* ScriptSandbox::Open() {
  if (m_state) return m_state;
  m_state = lua_newstate(Alloc, this);
  if (!m_state) return nullptr;
  BeginStep();
  // Protected: a state that cannot be built is closed, never a panic.
  if (lua_cpcall(m_state, BuildLibrariesProtected, nullptr) != 0) {
    lua_close(m_state);
    m_state = m_running = nullptr;
    return nullptr;
  }
  lua_settop(m_state, 0);
  return m_state;
}

void ScriptSandbox::BeginStep() {
  m_timeUp = false;
  m_grownSinceCheck = 0;
  m_work = 0;
  m_running = m_state;
  m_deadline = Clock::now() + std::chrono::milliseconds(s_stepBudgetMs);
  // Takes back the every-instruction count a stopped step left.
  Arm(m_state);
}

bool ScriptSandbox::TimeIsUp() {
  if (!m_timeUp && Clock::now() >= m_deadline) m_timeUp = true;
  return m_timeUp;
}

bool ScriptSandbox::Count(size_t work) {
  m_work += work;
  if (m_work < kWorkCheck && !m_timeUp) return false;
  m_work = 0;
  return TimeIsUp();
}

void ScriptSandbox::Charge(lua_State* L, size_t work) {
  if (Count(work)) Expire(L);
}

void ScriptSandbox::Expire(lua_State* L) {
  m_timeUp = true;
  Arm(L);
  luaL_error(L, "%s", kTooLongText);
}

void ScriptSandbox::Record(const std::string& gamePath, const std::vector<uint8_t>* bytes) {
  ScriptFile file{gamePath, bytes != nullptr, 0, 0};
  if (bytes) {
    file.size = bytes->size();
    file.hash = HashBytes(bytes->data(), bytes->size());
  }
  for (ScriptFile& known : m_version)
    if (known.path == gamePath) {
      known = file;
      return;
    }
  if (m_version.size() < kMaxScriptFiles) m_version.push_back(file);
}

void ScriptSandbox::RecordMissing(const std::string& gamePath) { Record(gamePath, nullptr); }

int ScriptSandbox::LoadFile(const std::string& gamePath) {
  char error[kErrorSize] = {};
  const std::string chunkName = "@" + gamePath;
  std::string path;
  int status = LUA_ERRFILE;
  if (!ScriptFileName(gamePath, &path))
    std::snprintf(error, sizeof error, "cannot load %.200s: only files inside the AI folder, not through a link",
                  gamePath.c_str());
  else
    status = LoadNamed(m_state, path, chunkName.c_str(), error, sizeof error);
  if (status != 0) lua_pushstring(m_state, error);
  return status;
}

int ScriptSandbox::LoadNamed(lua_State* L, std::string_view gamePath, const char* chunkName, char* error,
                             size_t errorSize) {
  const std::string path(gamePath);
  std::vector<uint8_t> bytes;
  if (!ReadScriptFile(path, &bytes)) {
    Record(path, nullptr);
    std::snprintf(error, errorSize, "cannot read %.200s", path.c_str());
    return LUA_ERRFILE;
  }
  // Reading, hashing and parsing go by the file's size.
  if (Count(bytes.size() + 1)) {
    std::snprintf(error, errorSize, "%s", kTooLongText);
    return LUA_ERRRUN;
  }
  Record(path, &bytes);
  if (IsCompiled(bytes)) {
    std::snprintf(error, errorSize, "%.200s: compiled chunk refused (source text only)", path.c_str());
    return LUA_ERRSYNTAX;
  }
  const int status = LoadSource(L, bytes, chunkName);
  if (status != 0) {
    const char* text = lua_tostring(L, -1);
    std::snprintf(error, errorSize, "%s", text ? text : "(no error text)");
    lua_pop(L, 1);
  }
  return status;
}

}  // namespace companion_ai
