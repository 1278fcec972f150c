#pragma once
// Builds one outgoing packet, little-endian and packed, on the program's
// byte writer: the id first, then the fields in order, chained. Variable-length
// packets reserve their 16-bit total length after the id (Variable) and fill
// it in Finish. Fixed text fields are zero-padded and cut to their width (a
// text may fill its field without a terminator, as some packet fields do).
// Shared by the modes and by the test servers that answer them.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/byte_writer.h"

class PacketWriter {
 public:
  explicit PacketWriter(uint16_t id) { U16(id); }
  // A variable-length packet: the length field follows the id.
  static PacketWriter Variable(uint16_t id) {
    PacketWriter w(id);
    w.U16(0);
    w.m_variable = true;
    return w;
  }

  PacketWriter& U8(uint32_t v) {
    plat::ByteWriter(m_bytes).U8(static_cast<uint8_t>(v));
    return *this;
  }
  PacketWriter& U16(uint32_t v) {
    plat::ByteWriter(m_bytes).U16(static_cast<uint16_t>(v));
    return *this;
  }
  PacketWriter& U32(uint32_t v) {
    plat::ByteWriter(m_bytes).U32(v);
    return *this;
  }
  PacketWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  PacketWriter& U64(uint64_t v) {
    plat::ByteWriter(m_bytes).U64(v);
    return *this;
  }
  PacketWriter& Bytes(const void* data, size_t size) {
    plat::ByteWriter(m_bytes).Bytes(data, size);
    return *this;
  }
  PacketWriter& Bytes(const std::vector<uint8_t>& bytes) { return Bytes(bytes.data(), bytes.size()); }
  // The text's bytes, no terminator.
  PacketWriter& Text(std::string_view text) { return Bytes(text.data(), text.size()); }
  // A field of width bytes: the text cut to width (no room kept for a zero
  // when the text fills it), the rest zeros.
  PacketWriter& Fixed(std::string_view text, size_t width) {
    const size_t n = std::min(text.size(), width);
    Bytes(text.data(), n);
    return Zeros(width - n);
  }
  PacketWriter& Zeros(size_t count) {
    plat::ByteWriter(m_bytes).Zeros(count);
    return *this;
  }
  size_t Size() const { return m_bytes.size(); }

  // The packet; a variable one gets its total length (cut to 16 bits).
  std::vector<uint8_t> Finish() const {
    std::vector<uint8_t> out = m_bytes;
    if (m_variable) plat::ByteWriter(out).PatchU16(2, static_cast<uint16_t>(out.size()));
    return out;
  }

 private:
  std::vector<uint8_t> m_bytes;
  bool m_variable = false;
};
