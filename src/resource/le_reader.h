#pragma once
// What the map-format loaders need beyond ResReader: raw views of the next
// bytes, count checks against the bytes left (in 64 bits), fixed-field texts,
// loads at a known position, and a float-to-int conversion that never sees
// NaN or out-of-range values.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "resource/res_reader.h"

class LeReader : public ResReader {
 public:
  using ResReader::ResReader;

  // The next size bytes, or null (and overflow) when fewer remain; null too
  // for size 0, which callers only use with zero counts.
  const uint8_t* Take(size_t size) {
    const std::span<const uint8_t> s = Bytes(size);
    return s.empty() ? nullptr : s.data();
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  // True when count records of size bytes each still fit; otherwise false and
  // the reader is marked overflowed. Negative counts never fit.
  bool Fits(int64_t count, uint64_t size) {
    if (count < 0 || (size != 0 && static_cast<uint64_t>(count) > Remaining() / size)) {
      Bytes(~0ull);  // no span is that long: this sets the sticky overflow
      return false;
    }
    return true;
  }
  // A zero-terminated text in a fixed field: never runs past the field.
  std::string FixedText(size_t width) {
    const uint8_t* p = Take(width);
    return p ? std::string(FixedTextView(p, width)) : std::string();
  }

  static uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
  static int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }
  static float LoadF32(const uint8_t* p) {
    const uint32_t bits = LoadU32(p);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  static std::string_view FixedTextView(const uint8_t* p, size_t width) {
    const void* zero = std::memchr(p, 0, width);
    const size_t len = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : width;
    return {reinterpret_cast<const char*>(p), len};
  }
};

// NaN becomes 0 and the rest is clamped to the int32 range before truncation.
inline int32_t TruncToInt(float f) {
  if (!(f == f)) return 0;
  if (f >= 2147483648.0f) return 2147483647;
  if (f <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(f);
}
