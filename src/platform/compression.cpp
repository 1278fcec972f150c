#include "platform/compression.h"

#include <zlib.h>

namespace plat {

bool Uncompress(std::span<const uint8_t> in, std::span<uint8_t> out, size_t* produced) {
  uLongf length = static_cast<uLongf>(out.size());
  const int result = uncompress(out.data(), &length, in.data(), static_cast<uLong>(in.size()));
  if (produced) *produced = result == Z_OK ? static_cast<size_t>(length) : 0;
  return result == Z_OK;
}

bool Compress(std::span<const uint8_t> in, std::vector<uint8_t>& out, int level) {
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  out.resize(size);
  if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), level) != Z_OK) {
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

uint32_t Crc32(std::span<const uint8_t> in) {
  // zlib takes the length as uInt: feed larger spans in pieces.
  uLong crc = crc32(0L, Z_NULL, 0);
  while (!in.empty()) {
    const size_t piece = in.size() < (1u << 30) ? in.size() : (1u << 30);
    crc = crc32(crc, in.data(), static_cast<uInt>(piece));
    in = in.subspan(piece);
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace plat
