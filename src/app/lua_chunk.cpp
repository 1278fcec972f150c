#include "app/lua_chunk.h"

#include <cstring>
#include <lua.hpp>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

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
    if (!String()) return false;                      // source name
    if (!Copy(4 + 4 + 4)) return Fail("truncated");   // line defined, last line, 4 bytes of counts
    int32_t n = 0;
    if (!Count(4, n) || !Copy(size_t(n) * 4)) return Fail("bad code size");
    if (!Count(1, n)) return Fail("bad constant count");
    for (int32_t i = 0; i < n; ++i) {
      uint8_t type = 0;
      if (!Byte(type)) return Fail("truncated");
      switch (type) {
        case LUA_TNIL: break;
        case LUA_TBOOLEAN: if (!Copy(1)) return Fail("truncated"); break;
        case LUA_TNUMBER: if (!Copy(sizeof(lua_Number))) return Fail("truncated"); break;
        case LUA_TSTRING: if (!String()) return false; break;
        default: return Fail("bad constant");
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
  if (h[6] != 1 || h[7] != 4 || (sizeT != 4 && sizeT != 8) || h[9] != 4 || h[10] != sizeof(lua_Number) ||
      h[11] != 0) {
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
