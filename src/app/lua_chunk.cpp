#include "app/lua_chunk.h"

#include <cstring>
#include <lua.hpp>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/host_file.h"
#include "platform/paths.h"

namespace {

constexpr size_t kHeaderSize = 12;
constexpr int kMaxNesting = 200;  // as deep as Lua's own undumper goes

// Reads the chunk (the reader's failure is sticky); writes the native form as it goes.
class ChunkWalker {
 public:
  ChunkWalker(std::span<const uint8_t> data, size_t sizeTWidth, std::vector<uint8_t>& out)
      : m_in(data), m_sizeT(sizeTWidth), m_out(out) {
    m_in.Seek(kHeaderSize);
  }

  bool Function(int depth) {
    if (depth > kMaxNesting) return Fail("functions nested too deeply");
    if (!String()) return false;                     // source name
    if (!Copy(4 + 4 + 4)) return Fail("truncated");  // line defined, last line, 4 bytes of counts
    int32_t n = 0;
    if (!Count(4, n) || !Copy(size_t(n) * 4)) return Fail("bad code size");
    if (!Count(1, n)) return Fail("bad constant count");
    for (int32_t i = 0; i < n; ++i) {
      uint8_t type = 0;
      if (!Byte(type)) return Fail("truncated");
      switch (type) {
        case LUA_TNIL:
          break;
        case LUA_TBOOLEAN:
          if (!Copy(1)) return Fail("truncated");
          break;
        case LUA_TNUMBER:
          if (!Copy(sizeof(lua_Number))) return Fail("truncated");
          break;
        case LUA_TSTRING:
          if (!String()) return false;
          break;
        default:
          return Fail("bad constant");
      }
    }
    if (!Count(1, n)) return Fail("bad function count");
    for (int32_t i = 0; i < n; ++i) {
      if (!Function(depth + 1)) return false;
    }
    if (!Count(4, n) || !Copy(size_t(n) * 4)) return Fail("bad line info");
    if (!Count(m_sizeT + 8, n)) return Fail("bad local count");
    for (int32_t i = 0; i < n; ++i) {
      if (!String() || !Copy(8)) return Fail("bad local");
    }
    if (!Count(m_sizeT, n)) return Fail("bad upvalue count");
    for (int32_t i = 0; i < n; ++i) {
      if (!String()) return false;
    }
    return true;
  }

  const std::string& Error() const { return m_error; }

 private:
  bool Fail(const char* why) {
    if (m_error.empty()) m_error = why;
    return false;
  }

  bool Copy(size_t n) {
    const std::span<const uint8_t> bytes = m_in.Bytes(n);
    if (!m_in.Ok()) return false;
    m_out.Bytes(bytes);
    return true;
  }

  bool Byte(uint8_t& b) {
    if (!m_in.Read(b)) return false;
    m_out.U8(b);
    return true;
  }

  // A 32-bit count of elements that each take at least minElementSize bytes:
  // refused when negative or when the rest of the chunk cannot hold them, so
  // no absurd allocation is ever asked of Lua.
  bool Count(size_t minElementSize, int32_t& n) {
    if (!m_in.ReadCount(minElementSize, n)) return false;
    m_out.I32(n);
    return true;
  }

  // A length-prefixed string in the source width, written in the native one.
  bool String() {
    const uint64_t len = m_sizeT == 4 ? m_in.U32() : m_in.U64();
    if (!m_in.Ok()) return Fail("truncated");
    if (len > m_in.Remaining()) return Fail("bad string length");
    m_out.Put(static_cast<size_t>(len));
    return Copy(static_cast<size_t>(len)) || Fail("truncated");
  }

  plat::ByteReader m_in;
  size_t m_sizeT;
  plat::ByteWriter m_out;
  std::string m_error;
};

}  // namespace

bool IsCompiledLuaChunk(std::span<const uint8_t> data) {
  return data.size() >= 4 && std::memcmp(data.data(), LUA_SIGNATURE, 4) == 0;
}

bool NormaliseLuaChunk(std::span<const uint8_t> data, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  if (!IsCompiledLuaChunk(data) || data.size() < kHeaderSize) {
    error = "not a compiled chunk";
    return false;
  }
  const uint8_t* h = data.data();
  const size_t sizeT = h[8];
  if (h[4] != 0x51 || h[5] != 0) {
    error = "version mismatch";
    return false;
  }
  if (h[6] != 1 || h[7] != 4 || (sizeT != 4 && sizeT != 8) || h[9] != 4 || h[10] != sizeof(lua_Number) || h[11] != 0) {
    error = "unsupported chunk format";
    return false;
  }
  out.reserve(data.size() + data.size() / 2);
  out.insert(out.end(), h, h + kHeaderSize);
  out[8] = static_cast<uint8_t>(sizeof(size_t));
  ChunkWalker walker(data, sizeT, out);
  if (!walker.Function(0)) {
    error = walker.Error().empty() ? "truncated" : walker.Error();
    out.clear();
    return false;
  }
  return true;
}

namespace {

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

}  // namespace

int LoadLuaChunk(lua_State* L, std::span<const uint8_t> data, const char* chunkName, bool sourceOnly) {
  // lua_load takes any chunk starting with ESC as compiled.
  if (!data.empty() && data[0] == LUA_SIGNATURE[0]) {
    std::vector<uint8_t> native;
    std::string error;
    if (sourceOnly) {
      lua_pushfstring(L, "%s: compiled chunk refused here (source only)", chunkName);
      return LUA_ERRSYNTAX;
    }
    if (!NormaliseLuaChunk(data, native, error)) {
      lua_pushfstring(L, "%s: bad compiled chunk (%s)", chunkName, error.c_str());
      return LUA_ERRSYNTAX;
    }
    ReadState s{reinterpret_cast<const char*>(native.data()), native.size()};
    return lua_load(L, ReadWhole, &s, chunkName);
  }
  ReadState s{reinterpret_cast<const char*>(data.data()), data.size()};
  return lua_load(L, ReadWhole, &s, chunkName);
}

namespace {

constexpr char kRefused[] = "compiled chunk refused (source text only)";
constexpr int64_t kMaxSourceBytes = 64 << 20;

bool StartsCompiled(const char* data, size_t size) { return size > 0 && data[0] == LUA_SIGNATURE[0]; }

// loadstring(text [, name]): the original (up-value 1) for source text.
int LoadstringSourceOnly(lua_State* L) {
  size_t size = 0;
  const char* text = luaL_checklstring(L, 1, &size);
  if (StartsCompiled(text, size)) {
    lua_pushnil(L);
    lua_pushstring(L, kRefused);
    return 2;
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// load(reader [, name]): the pieces are gathered, then loaded as text.
int LoadSourceOnly(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* name = luaL_optstring(L, 2, "=(load)");
  lua_settop(L, 2);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (;;) {
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    if (!lua_isstring(L, -1)) return luaL_error(L, "reader function must return a string");
    if (lua_objlen(L, -1) == 0) {
      lua_pop(L, 1);
      break;
    }
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
  size_t size = 0;
  const char* text = lua_tolstring(L, -1, &size);
  if (StartsCompiled(text, size)) {
    lua_pushnil(L);
    lua_pushstring(L, kRefused);
    return 2;
  }
  if (luaL_loadbuffer(L, text, size, name) != 0) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
  }
  return 1;
}

// The chunk of a file pushed (0), else an error code with the text pushed.
// Any C++ object is gone before the caller may raise an error.
int LoadSourceFile(lua_State* L, const char* path) {
  std::vector<uint8_t> bytes;
  bool read = false;
  {
    plat::HostFile file;
    if (file.Open(path, plat::HostFile::Mode::Read)) {
      const int64_t size = file.Size();
      if (size >= 0 && size <= kMaxSourceBytes) {
        bytes.resize(static_cast<size_t>(size));
        read = size == 0 || file.Read(bytes.data(), bytes.size()) == size;
      }
    }
  }
  if (!read) {
    lua_pushfstring(L, "cannot read %s", path);
    return LUA_ERRFILE;
  }
  const std::string chunkName = std::string("@") + path;
  return LoadLuaChunk(L, bytes, chunkName.c_str(), true);
}

int LoadfileSourceOnly(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  if (LoadSourceFile(L, path) != 0) {
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
  }
  return 1;
}

int DofileSourceOnly(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  lua_settop(L, 1);
  if (LoadSourceFile(L, path) != 0) return lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

// require's searcher of Lua files: package.path's templates, source only.
int SearchSourceOnly(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const char* module = luaL_gsub(L, name, ".", LUA_DIRSEP);
  lua_getglobal(L, LUA_LOADLIBNAME);
  lua_getfield(L, -1, "path");
  const char* templates = lua_tostring(L, -1);
  if (!templates) return luaL_error(L, "'package.path' must be a string");
  lua_pushliteral(L, "");  // the places tried
  while (*templates) {
    const char* end = std::strchr(templates, *LUA_PATHSEP);
    if (!end) end = templates + std::strlen(templates);
    if (end > templates) {
      lua_pushlstring(L, templates, static_cast<size_t>(end - templates));
      const char* file = luaL_gsub(L, lua_tostring(L, -1), LUA_PATH_MARK, module);
      lua_remove(L, -2);
      if (plat::IsRegularFile(file)) {
        if (LoadSourceFile(L, file) != 0)
          return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, file, lua_tostring(L, -1));
        return 1;
      }
      lua_pushfstring(L, "\n\tno file '%s'", file);
      lua_remove(L, -2);
      lua_concat(L, 2);
    }
    templates = *end ? end + 1 : end;
  }
  return 1;  // the places tried, as Lua's own searcher answers
}

void WrapGlobal(lua_State* L, const char* name, lua_CFunction fn) {
  lua_getglobal(L, name);
  lua_pushcclosure(L, fn, 1);
  lua_setglobal(L, name);
}

}  // namespace

void MakeLoadersSourceOnly(lua_State* L) {
  WrapGlobal(L, "loadstring", LoadstringSourceOnly);
  lua_register(L, "load", LoadSourceOnly);
  lua_register(L, "loadfile", LoadfileSourceOnly);
  lua_register(L, "dofile", DofileSourceOnly);
  lua_getglobal(L, LUA_LOADLIBNAME);
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "loaders");
    if (lua_istable(L, -1)) {
      lua_pushcfunction(L, SearchSourceOnly);
      lua_rawseti(L, -2, 2);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}
