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

}  // namespace plat
