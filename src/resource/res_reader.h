#pragma once
// Little-endian reads from a byte span for the resource loaders. Every read is
// bounds-checked; a read past the end returns zeros and sets a sticky
// overflow flag, so a loader checks once after a group of reads.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class ResReader {
 public:
  explicit ResReader(std::span<const uint8_t> data) : m_data(data) {}

  uint8_t U8() {
    if (!Need(1)) return 0;
    return m_data[m_pos++];
  }
  uint16_t U16() {
    if (!Need(2)) return 0;
    const uint16_t v = static_cast<uint16_t>(m_data[m_pos] | m_data[m_pos + 1] << 8);
    m_pos += 2;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    const uint32_t v = static_cast<uint32_t>(m_data[m_pos]) | static_cast<uint32_t>(m_data[m_pos + 1]) << 8 |
                       static_cast<uint32_t>(m_data[m_pos + 2]) << 16 | static_cast<uint32_t>(m_data[m_pos + 3]) << 24;
    m_pos += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // A view of the next size bytes, or an empty span (and overflow) when fewer remain.
  std::span<const uint8_t> Bytes(uint64_t size) {
    if (!Need(size)) return {};
    std::span<const uint8_t> v = m_data.subspan(m_pos, static_cast<size_t>(size));
    m_pos += static_cast<size_t>(size);
    return v;
  }
  bool Skip(uint64_t size) { return !Bytes(size).empty() || size == 0; }

  size_t Position() const { return m_pos; }
  size_t Remaining() const { return m_data.size() - m_pos; }
  bool Overflowed() const { return m_overflow; }
  bool Ok() const { return !m_overflow; }

 private:
  bool Need(uint64_t size) {
    if (m_overflow || size > m_data.size() - m_pos) {
      m_overflow = true;
      return false;
    }
    return true;
  }

  std::span<const uint8_t> m_data;
  size_t m_pos = 0;
  bool m_overflow = false;
};
