#pragma once
// Little-endian numbers and 16-bit characters at an offset of a byte buffer,
// for the compound document and the record stream, over the program's byte
// reader and writer. The vector forms never touch bytes outside the vector: a
// value that is not all inside it reads as zero (as every reader of the
// program fails), and a write that would reach past its end is dropped.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/assert.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace YExcel {

// width 0 means the width of the value; otherwise 1, 2, 4 or 8 bytes, never
// more than the value's.
template <typename T>
void ReadLittleEndian(const std::vector<uint8_t>& source, T& value, size_t offset, size_t width = 0) {
  static_assert(std::is_arithmetic_v<T>);
  if (width == 0 || width > sizeof(T)) width = sizeof(T);
  plat::ByteReader r(source);
  r.Seek(offset);
  uint64_t bits = 0;
  switch (width) {
    case 1:
      bits = r.U8();
      break;
    case 2:
      bits = r.U16();
      break;
    case 4:
      bits = r.U32();
      break;
    default:
      TOLV_ASSERT(width == 8);
      bits = r.U64();
      break;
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
  if (offset > destination.size() || destination.size() - offset < width) return;
  uint8_t bytes[sizeof(T)];
  plat::StoreLe(bytes, value);
  std::memcpy(destination.data() + offset, bytes, width);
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
