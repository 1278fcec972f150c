#pragma once
// What every map-server packet handler of the game mode reads first: the id,
// the bytes a variable-length packet's length field covers. Main thread only.

#include <cstdint>
#include <span>
#include <string>

#include "platform/byte_reader.h"

inline uint16_t PacketId(std::span<const uint8_t> packet) {
  return packet.size() >= 2 ? plat::LoadLeU16(packet.data()) : 0;
}

// The bytes of a variable-length packet up to its length field; empty when
// the field is shorter than the header or longer than the bytes given.
inline std::span<const uint8_t> VariableBody(std::span<const uint8_t> packet, size_t header) {
  if (packet.size() < 4) return {};
  const size_t length = plat::LoadLeU16(packet.data() + 2);
  if (length < header || length > packet.size()) return {};
  return packet.first(length);
}
