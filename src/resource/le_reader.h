#pragma once
// A bounds-checked little-endian cursor over a file image. A read past the
// end returns zero and sets a sticky failure flag, so a loader reads a whole
// header and checks once; sizes are compared in 64 bits before any pointer
// arithmetic.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

class LeReader {
 public:
  explicit LeReader(std::span<const uint8_t> data) : m_data(data) {}

  bool Failed() const { return m_failed; }
  size_t Offset() const { return m_offset; }
  size_t Remaining() const { return m_data.size() - m_offset; }
  // True when count records of size bytes each still fit; false (and failed)
  // otherwise. Negative counts never fit.
  bool Fits(int64_t count, uint64_t size) {
    if (count < 0 || (size != 0 && static_cast<uint64_t>(count) > Remaining() / size)) {
      m_failed = true;
      return false;
    }
    return true;
  }

  const uint8_t* Skip(size_t size) {
    if (m_failed || size > Remaining()) {
      m_failed = true;
      return nullptr;
    }
    const uint8_t* p = m_data.data() + m_offset;
    m_offset += size;
    return p;
  }
  uint8_t U8() {
    const uint8_t* p = Skip(1);
    return p ? p[0] : 0;
  }
  uint16_t U16() {
    const uint8_t* p = Skip(2);
    return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
  }
  uint32_t U32() {
    const uint8_t* p = Skip(4);
    return p ? LoadU32(p) : 0;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  float F32() { return BitsToFloat(U32()); }
  // A zero-terminated text in a fixed field: never runs past the field.
  std::string FixedText(size_t width) {
    const uint8_t* p = Skip(width);
    return p ? std::string(FixedTextView(p, width)) : std::string();
  }

  static uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
  static int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }
  static float LoadF32(const uint8_t* p) { return BitsToFloat(LoadU32(p)); }
  static float BitsToFloat(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  static std::string_view FixedTextView(const uint8_t* p, size_t width) {
    const void* zero = std::memchr(p, 0, width);
    const size_t len = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : width;
    return {reinterpret_cast<const char*>(p), len};
  }

 private:
  std::span<const uint8_t> m_data;
  size_t m_offset = 0;
  bool m_failed = false;
};

// Float to integer conversions that never see NaN or out-of-range values:
// NaN becomes 0 and the rest is clamped to the int32 range before truncation.
inline int32_t TruncToInt(float f) {
  if (!(f == f)) return 0;
  if (f >= 2147483520.0f) return 2147483647;
  if (f <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(f);
}
