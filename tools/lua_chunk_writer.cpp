#include "tools/lua_chunk_writer.h"

#include <cstring>

#include "platform/byte_writer.h"
#include "tools/data_writer.h"

namespace tools {
namespace {

struct Reader {
  const std::vector<uint8_t>& in;
  size_t pos;
  bool ok = true;

  uint64_t Uint(size_t width) {
    if (pos + width > in.size()) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= uint64_t(in[pos + i]) << (8 * i);
    pos += width;
    return v;
  }
  void CopyTo(plat::ByteWriter& w, size_t n) {
    if (pos + n > in.size()) {
      ok = false;
      return;
    }
    w.Bytes(in.data() + pos, n);
    pos += n;
  }
};

void String(Reader& r, plat::ByteWriter& w) {
  const uint64_t len = r.Uint(8);
  if (!r.ok || len > 0xFFFFFFFFu) {
    r.ok = false;
    return;
  }
  w.U32(static_cast<uint32_t>(len));
  r.CopyTo(w, static_cast<size_t>(len));
}

uint32_t Count(Reader& r, plat::ByteWriter& w) {
  const uint32_t n = static_cast<uint32_t>(r.Uint(4));
  w.U32(n);
  if (n > r.in.size()) r.ok = false;
  return r.ok ? n : 0;
}

void Function(Reader& r, plat::ByteWriter& w) {
  String(r, w);
  r.CopyTo(w, 12);
  uint32_t n = Count(r, w);
  r.CopyTo(w, size_t(n) * 4);
  n = Count(r, w);
  for (uint32_t i = 0; i < n && r.ok; ++i) {
    const uint8_t type = static_cast<uint8_t>(r.Uint(1));
    w.U8(type);
    if (type == 1)
      r.CopyTo(w, 1);
    else if (type == 3)
      r.CopyTo(w, 8);
    else if (type == 4)
      String(r, w);
    else if (type != 0)
      r.ok = false;
  }
  n = Count(r, w);
  for (uint32_t i = 0; i < n && r.ok; ++i) Function(r, w);
  n = Count(r, w);
  r.CopyTo(w, size_t(n) * 4);
  n = Count(r, w);
  for (uint32_t i = 0; i < n && r.ok; ++i) {
    String(r, w);
    r.CopyTo(w, 8);
  }
  n = Count(r, w);
  for (uint32_t i = 0; i < n && r.ok; ++i) String(r, w);
}

}  // namespace

bool ConvertLuaChunkToSizeT4(const std::vector<uint8_t>& native, std::vector<uint8_t>& out) {
  static const uint8_t kNativeHeader[12] = {0x1B, 'L', 'u', 'a', 0x51, 0, 1, 4, 8, 4, 8, 0};
  if (native.size() < 12 || std::memcmp(native.data(), kNativeHeader, 12) != 0) return false;
  plat::ByteWriter w;
  w.Bytes(kNativeHeader, 12);
  w.Data()[8] = 4;
  Reader r{native, 12};
  Function(r, w);
  if (!r.ok) return false;
  out = w.Data();
  return true;
}

}  // namespace tools
