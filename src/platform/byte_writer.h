#pragma once
// Little-endian writes: the counterpart of ByteReader for every format the
// program (and our tools) write. A writer appends to its own buffer or to a
// vector it is given; patches of earlier bytes are bounds-checked.
//
// Store* write at a pointer the caller has already checked.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plat {

// Stores v little-endian at p (T: an integer or a float of 4 or 8 bytes).
template <class T>
void StoreLe(uint8_t* p, T v) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 8);
  uint64_t bits = 0;
  if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    if constexpr (sizeof(T) == 4) {
      uint32_t b;
      std::memcpy(&b, &v, 4);
      bits = b;
    } else {
      std::memcpy(&bits, &v, 8);
    }
  } else {
    bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v));
  }
  for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}
inline void StoreLeU16(uint8_t* p, uint16_t v) { StoreLe(p, v); }
inline void StoreLeU32(uint8_t* p, uint32_t v) { StoreLe(p, v); }

class ByteWriter {
 public:
  // Writes into the writer's own buffer.
  ByteWriter() = default;
  // Appends to out, which must outlive the writer.
  explicit ByteWriter(std::vector<uint8_t>& out) : m_out(&out) {}
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;

  template <class T>
  void Put(T v) {
    uint8_t b[sizeof(T)];
    StoreLe(b, v);
    m_out->insert(m_out->end(), b, b + sizeof(T));
  }
  void U8(uint8_t v) { m_out->push_back(v); }
  void I8(int8_t v) { Put(v); }
  void U16(uint16_t v) { Put(v); }
  void I16(int16_t v) { Put(v); }
  void U32(uint32_t v) { Put(v); }
  void I32(int32_t v) { Put(v); }
  void U64(uint64_t v) { Put(v); }
  void F32(float v) { Put(v); }
  void F64(double v) { Put(v); }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    if (size) m_out->insert(m_out->end(), p, p + size);
  }
  void Bytes(std::span<const uint8_t> data) { m_out->insert(m_out->end(), data.begin(), data.end()); }
  void Zeros(size_t count) { m_out->insert(m_out->end(), count, 0); }
  void Text(std::string_view text) { Bytes(text.data(), text.size()); }
  // A text in a fixed field of width bytes, zero-padded and cut to width - 1,
  // so the field always ends in a zero.
  void FixedText(std::string_view text, size_t width) {
    if (width == 0) return;
    const size_t n = std::min(text.size(), width - 1);
    Bytes(text.data(), n);
    Zeros(width - n);
  }

  // Overwrites bytes written earlier; false (nothing written) when the value
  // would reach past the end.
  template <class T>
  bool Patch(size_t offset, T v) {
    if (offset > m_out->size() || m_out->size() - offset < sizeof(T)) return false;
    StoreLe(m_out->data() + offset, v);
    return true;
  }
  bool PatchU16(size_t offset, uint16_t v) { return Patch(offset, v); }
  bool PatchU32(size_t offset, uint32_t v) { return Patch(offset, v); }

  size_t Size() const { return m_out->size(); }
  const std::vector<uint8_t>& Data() const { return *m_out; }
  std::vector<uint8_t>& Data() { return *m_out; }

 private:
  std::vector<uint8_t> m_own;
  std::vector<uint8_t>* m_out = &m_own;
};

}  // namespace plat
