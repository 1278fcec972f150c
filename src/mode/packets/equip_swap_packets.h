#pragma once
// The map server's packets about equipment that is not the player's worn
// set: another character's equipment the player asked to see, and the
// player's swap-equipment sets. Each handler takes a whole packet (id at
// offset 0, little-endian) as the game mode's dispatcher cut it; a packet
// shorter than its fixed part, or whose length field does not fit the bytes
// given, changes nothing. Main thread only.

#include <cstdint>
#include <span>

inline constexpr uint16_t kPacketViewedEquipE3 = 0x02D7;
inline constexpr uint16_t kPacketViewedEquipE3b = 0x0859;
inline constexpr uint16_t kPacketViewedEquipE4 = 0x0906;
inline constexpr uint16_t kPacketViewedEquipE5 = 0x0997;
inline constexpr uint16_t kPacketSwapEquipCleared = 0x0AC8;
inline constexpr uint16_t kPacketSwapEquipList = 0x0A9B;
inline constexpr uint16_t kPacketSwapEquipTakenOff = 0x0A9A;

// Fills the session's viewed-equipment slots and the viewed look, then opens
// the equipment view (window 139) when it is closed, or closes it when it is
// open.
void OnViewedEquipmentPacket(std::span<const uint8_t> packet);
// 0x0ac8: both swap sets are emptied.
void OnSwapEquipClearedPacket(std::span<const uint8_t> packet);
// 0x0a9b: the whole swap set, entry by entry (inventory index, location); the
// first entry whose item the player no longer has ends the list.
void OnSwapEquipListPacket(std::span<const uint8_t> packet);
// 0x0a9a: an item left the swap set (result 0), or could not stay in it
// (result 1, told in red first); other results change nothing.
void OnSwapEquipTakenOffPacket(std::span<const uint8_t> packet);

// Calls the handler of the packet's id; false for an id that is none of the
// above (the packet is left to others).
bool HandleEquipSwapPacket(std::span<const uint8_t> packet);
