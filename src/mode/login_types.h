#pragma once
// The records of the login protocol as the login mode keeps them: the
// account server's server records, the character server's slot records, the
// zones offered before the map server is assigned, and the client-information
// list lines. Byte records keep their bytes as received and are read with
// explicit little-endian loads at fixed offsets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/character_info.h"

// Loads and stores at fixed offsets of a byte record whose length the caller
// checked (the records are fixed-size; packets are checked against their
// minimum length before a handler reads them).
inline uint16_t LoadU16(const uint8_t* p) { return plat::LoadLeU16(p); }
inline uint32_t LoadU32(const uint8_t* p) { return plat::LoadLeU32(p); }
// A zero-padded text field: up to its first zero or its end.
inline std::string FieldText(const uint8_t* p, size_t width) { return std::string(plat::FixedTextView(p, width)); }

// One character server offered by the account server (160 bytes).
struct ServerRecord {
  static constexpr size_t kSize = 160;
  std::array<uint8_t, kSize> bytes{};

  uint32_t Ip() const { return LoadU32(&bytes[0]); }  // first octet in the lowest byte
  // Read unsigned: a signed port would make every port above 32767 unusable.
  uint16_t Port() const { return LoadU16(&bytes[4]); }
  std::string Name() const { return FieldText(&bytes[6], 20); }
  uint16_t LoadState() const { return LoadU16(&bytes[26]); }
  uint16_t Kind() const { return LoadU16(&bytes[28]); }
  uint16_t NewFlag() const { return LoadU16(&bytes[30]); }
  std::string HostPort() const { return FieldText(&bytes[32], 128); }
};

// A zone the character server offers (index in the offering packet, map).
struct ZoneRecord {
  int32_t index = 0;
  std::string mapName;  // at most 16 bytes
};

// One line of the service and sub-service lists (client information).
struct ServerListEntry {
  std::string display;
  std::string desc;
  std::string balloon;
  std::string extraA;
  std::string extraB;
  int32_t valueA = 0;
  int32_t valueB = 0;
};

// The client type byte of every login request, by service and server type.
int GetClientType(int serviceType, int serverType);
