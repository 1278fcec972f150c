#pragma once
// The map server's friend-list and party-finder packets. The friends share
// the party's member record and window (window 34); the party-finder board
// feeds the party-finder list (window 169). Each handler takes a whole packet
// (id at offset 0, little-endian) as the game mode's dispatcher cut it; a
// packet shorter than its fixed part, or whose length field does not fit the
// bytes given, changes nothing. Main thread only.

#include <cstdint>
#include <span>

inline constexpr uint16_t kPacketFriendList = 0x0201;         // variable, 32-byte entries
inline constexpr uint16_t kPacketFriendState = 0x0206;        // 11
inline constexpr uint16_t kPacketFriendResult = 0x0209;       // 36
inline constexpr uint16_t kPacketFriendRemoved = 0x020A;      // 10
inline constexpr uint16_t kPacketBookingResults = 0x0805;     // variable, 48-byte records from offset 5
inline constexpr uint16_t kPacketBookingNew = 0x0809;         // 50
inline constexpr uint16_t kPacketBookingJobs = 0x080A;        // 18
inline constexpr uint16_t kPacketBookingRemoved = 0x080B;     // 6

// Replaces the friend list (every friend away until told otherwise); an empty
// list redraws nothing.
void OnFriendListPacket(std::span<const uint8_t> packet);
// A friend came or went; the line of it when the login notices are on.
void OnFriendStatePacket(std::span<const uint8_t> packet);
// The answer to a friend request: added (0) or one of three refusals.
void OnFriendResultPacket(std::span<const uint8_t> packet);
void OnFriendRemovedPacket(std::span<const uint8_t> packet);
void OnBookingResultsPacket(std::span<const uint8_t> packet);
void OnBookingNewPacket(std::span<const uint8_t> packet);
void OnBookingJobsPacket(std::span<const uint8_t> packet);
void OnBookingRemovedPacket(std::span<const uint8_t> packet);

// Calls the handler of the packet's id; false for an id that is none of the
// above (the packet is left to others).
bool HandleFriendPacket(std::span<const uint8_t> packet);
