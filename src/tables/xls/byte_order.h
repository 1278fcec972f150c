#pragma once
// Little-endian numbers and 16-bit characters at an offset of a byte buffer.
// Every number of the compound document and of the record stream goes through
// these. The vector forms never touch bytes outside the vector: reading past
// its end yields zero bytes, writing past its end is dropped, so a short body
// from a file decodes to zeros instead of reading memory that is not its own.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace YExcel {

// width 0 means the width of the value.
template <typename T>
void ReadLittleEndian(const std::vector<uint8_t>& source, T& value, size_t offset, size_t width = 0) {
  static_assert(std::is_arithmetic_v<T>);
  if (width == 0 || width > sizeof(T)) width = sizeof(T);
  uint64_t bits = 0;
  for (size_t i = 0; i < width; ++i) {
    const size_t at = offset + i;
    const uint64_t byte = (at >= offset && at < source.size()) ? source[at] : 0;
    bits |= byte << (8 * i);
  }
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == 8);
    std::memcpy(&value, &bits, 8);
  } else {
    value = static_cast<T>(bits);
  }
}

template <typename T>
void WriteLittleEndian(std::vector<uint8_t>& destination, T value, size_t offset, size_t width = 0) {
  static_assert(std::is_arithmetic_v<T>);
  if (width == 0 || width > sizeof(T)) width = sizeof(T);
  uint64_t bits = 0;
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == 8);
    std::memcpy(&bits, &value, 8);
  } else {
    bits = static_cast<uint64_t>(value);
  }
  for (size_t i = 0; i < width; ++i) {
    const size_t at = offset + i;
    if (at < offset || at >= destination.size()) return;
    destination[at] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

// Plain-pointer forms: the caller guarantees offset + width bytes.
inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Character i is the 16-bit unit at offset + 2i, low byte first.
inline void ReadWideChars(const std::vector<uint8_t>& source, char16_t* chars, size_t offset, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint16_t unit = 0;
    ReadLittleEndian(source, unit, offset + 2 * i);
    chars[i] = static_cast<char16_t>(unit);
  }
}
inline void WriteWideChars(std::vector<uint8_t>& destination, const char16_t* chars, size_t offset, size_t count) {
  for (size_t i = 0; i < count; ++i) WriteLittleEndian(destination, static_cast<uint16_t>(chars[i]), offset + 2 * i);
}

}  // namespace YExcel
