#pragma once
// The map server's friend-list and party-finder packets. The friends share
// the party's member record and window (window 34); the party-finder board
// feeds the party-finder list (window 169). A packet shorter than its fixed
// part, or whose length field does not fit the bytes given, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

inline constexpr uint16_t kPacketFriendList = 0x0201;      // variable, 32-byte entries
inline constexpr uint16_t kPacketFriendState = 0x0206;     // 11
inline constexpr uint16_t kPacketFriendResult = 0x0209;    // 36
inline constexpr uint16_t kPacketFriendRemoved = 0x020A;   // 10
inline constexpr uint16_t kPacketBookingResults = 0x0805;  // variable, 48-byte records from offset 5
inline constexpr uint16_t kPacketBookingNew = 0x0809;      // 50
inline constexpr uint16_t kPacketBookingJobs = 0x080A;     // 18
inline constexpr uint16_t kPacketBookingRemoved = 0x080B;  // 6

class CFriendPackets : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CFriendPackets>> Routes();

 private:
  // Replaces the friend list (every friend away until told otherwise); an
  // empty list redraws nothing.
  void OnFriendList(const uint8_t* packet, size_t length);
  // A friend came or went; the line of it when the login notices are on.
  void OnFriendState(const uint8_t* packet, size_t length);
  // The answer to a friend request: added (0) or one of three refusals.
  void OnFriendResult(const uint8_t* packet, size_t length);
  void OnFriendRemoved(const uint8_t* packet, size_t length);
  void OnBookingResults(const uint8_t* packet, size_t length);
  void OnBookingNew(const uint8_t* packet, size_t length);
  void OnBookingJobs(const uint8_t* packet, size_t length);
  void OnBookingRemoved(const uint8_t* packet, size_t length);
};
