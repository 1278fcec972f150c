#pragma once
// Little-endian reads from a byte span: the one reader every file, packet,
// replay, font and model format of the program goes through.
//
// Every read is bounds-checked. A read past the end returns zero (an empty
// span or text), leaves the position where it was and sets the sticky
// overflow flag, so a reader checks Ok() once after a group of reads. The
// Read(out) forms give the same failure as a result (out is left as it was)
// for code that stops at the first missing field.
//
// Load* read at a pointer the caller has already checked (a record inside a
// span whose length was tested); they never check anything themselves.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace plat {

inline uint16_t LoadLeU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t LoadLeU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline uint64_t LoadLeU64(const uint8_t* p) { return LoadLeU32(p) | static_cast<uint64_t>(LoadLeU32(p + 4)) << 32; }
inline int16_t LoadLeI16(const uint8_t* p) { return static_cast<int16_t>(LoadLeU16(p)); }
inline int32_t LoadLeI32(const uint8_t* p) { return static_cast<int32_t>(LoadLeU32(p)); }
inline float LoadLeF32(const uint8_t* p) {
  const uint32_t bits = LoadLeU32(p);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
inline double LoadLeF64(const uint8_t* p) {
  const uint64_t bits = LoadLeU64(p);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The value of type T stored little-endian at p (T: an integer or a float of
// 4 or 8 bytes).
template <class T>
T LoadLe(const uint8_t* p) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_same_v<T, float>) {
    return LoadLeF32(p);
  } else if constexpr (std::is_same_v<T, double>) {
    return LoadLeF64(p);
  } else {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<uint64_t>(p[i]) << (8 * i);
    return static_cast<T>(bits);
  }
}

// A zero-terminated text in a fixed field of width bytes: never runs past the
// field; a field without a zero is all text.
inline std::string_view FixedTextView(const uint8_t* p, size_t width) {
  const void* zero = std::memchr(p, 0, width);
  const size_t len = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : width;
  return {reinterpret_cast<const char*>(p), len};
}

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const uint8_t> data) : m_data(data) {}
  ByteReader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data), data ? size : 0) {}

  uint8_t U8() { return Get<uint8_t>(); }
  int8_t I8() { return Get<int8_t>(); }
  uint16_t U16() { return Get<uint16_t>(); }
  int16_t I16() { return Get<int16_t>(); }
  uint32_t U32() { return Get<uint32_t>(); }
  int32_t I32() { return Get<int32_t>(); }
  uint64_t U64() { return Get<uint64_t>(); }
  float F32() { return Get<float>(); }
  double F64() { return Get<double>(); }

  // The next value of type T into out; false (out untouched, the reader
  // overflowed) when it is not all there.
  template <class T>
  bool Read(T& out) {
    if (!Need(sizeof(T))) return false;
    out = LoadLe<T>(m_data.data() + m_pos);
    m_pos += sizeof(T);
    return true;
  }
  // The next size bytes copied into out; false (out untouched) when fewer remain.
  bool ReadBytes(void* out, size_t size) {
    const std::span<const uint8_t> s = Bytes(size);
    if (s.size() != size) return false;
    if (size) std::memcpy(out, s.data(), size);
    return true;
  }

  // A view of the next size bytes, or an empty span (and overflow) when fewer remain.
  std::span<const uint8_t> Bytes(uint64_t size) {
    if (!Need(size)) return {};
    const std::span<const uint8_t> v = m_data.subspan(m_pos, static_cast<size_t>(size));
    m_pos += static_cast<size_t>(size);
    return v;
  }
  // The next size bytes, or null (and overflow) when fewer remain; null too
  // for size 0, which callers only use with zero counts.
  const uint8_t* Take(size_t size) {
    const std::span<const uint8_t> s = Bytes(size);
    return s.empty() ? nullptr : s.data();
  }
  bool Skip(uint64_t size) { return Need(size) ? (m_pos += static_cast<size_t>(size), true) : false; }
  // Moves to an absolute position; past the end it overflows and stays.
  bool Seek(uint64_t position) {
    if (m_overflow || position > m_data.size()) return Fail();
    m_pos = static_cast<size_t>(position);
    return true;
  }
  // A zero-terminated text in a fixed field: never runs past the field.
  std::string FixedText(size_t width) {
    const std::span<const uint8_t> s = Bytes(width);
    return s.size() == width && width ? std::string(FixedTextView(s.data(), width)) : std::string();
  }
  // The next size bytes as a text, zeros and all.
  std::string Text(size_t size) {
    const std::span<const uint8_t> s = Bytes(size);
    return s.empty() ? std::string() : std::string(reinterpret_cast<const char*>(s.data()), s.size());
  }
  // True when count records of size bytes each still fit; otherwise false and
  // the reader overflows. Negative counts never fit, nor does anything once the
  // reader has overflowed. Checked in 64 bits, so a hostile count cannot wrap.
  bool Fits(int64_t count, uint64_t size) {
    if (m_overflow || count < 0 || (size != 0 && static_cast<uint64_t>(count) > Remaining() / size)) return Fail();
    return true;
  }
  // A signed 32-bit count of records of recordSize bytes each that must all
  // fit in the bytes left: false (and overflow) when it is negative or too
  // large; count holds what was read either way.
  bool ReadCount(uint64_t recordSize, int32_t& count) {
    count = I32();
    return Fits(count, recordSize);
  }
  // Marks the data as bad (a value out of its range): the same sticky state
  // as a read past the end. Always false.
  bool Fail() {
    m_overflow = true;
    return false;
  }

  size_t Position() const { return m_pos; }
  size_t Remaining() const { return m_data.size() - m_pos; }
  size_t Size() const { return m_data.size(); }
  bool AtEnd() const { return m_pos == m_data.size(); }
  // The bytes not read yet.
  std::span<const uint8_t> Rest() const { return m_data.subspan(m_pos); }
  bool Overflowed() const { return m_overflow; }
  bool Ok() const { return !m_overflow; }

 private:
  bool Need(uint64_t size) {
    if (m_overflow || size > m_data.size() - m_pos) return Fail();
    return true;
  }
  template <class T>
  T Get() {
    T v{};
    Read(v);
    return v;
  }

  std::span<const uint8_t> m_data;
  size_t m_pos = 0;
  bool m_overflow = false;
};

}  // namespace plat
