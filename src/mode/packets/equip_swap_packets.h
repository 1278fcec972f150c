#pragma once
// The map server's packets about equipment that is not the player's worn
// set: another character's equipment the player asked to see, and the
// player's swap-equipment sets. A packet shorter than its fixed part, or
// whose length field does not fit the bytes given, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

inline constexpr uint16_t kPacketViewedEquipE3 = 0x02D7;
inline constexpr uint16_t kPacketViewedEquipE3b = 0x0859;
inline constexpr uint16_t kPacketViewedEquipE4 = 0x0906;
inline constexpr uint16_t kPacketViewedEquipE5 = 0x0997;
inline constexpr uint16_t kPacketViewedEquipE6 = 0x0A2D;
inline constexpr uint16_t kPacketSwapEquipCleared = 0x0AC8;
inline constexpr uint16_t kPacketSwapEquipList = 0x0A9B;
inline constexpr uint16_t kPacketSwapEquipTakenOff = 0x0A9A;
inline constexpr uint16_t kPacketSwapEquipAdded = 0x0A98;

class CEquipSwapPackets : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CEquipSwapPackets>> Routes();

 private:
  // Fills the session's viewed-equipment slots and the viewed look, then
  // opens the equipment view (window 139) when it is closed, or closes it
  // when it is open.
  void OnViewedEquipment(const uint8_t* packet, size_t length);
  // Both swap sets are emptied.
  void OnSwapEquipCleared(const uint8_t* packet, size_t length);
  // The whole swap set, entry by entry (inventory index, location); the
  // first entry whose item the player no longer has ends the list.
  void OnSwapEquipList(const uint8_t* packet, size_t length);
  // An item left the swap set (result 0), or could not stay in it (result 1,
  // told in red first); other results change nothing.
  void OnSwapEquipTakenOff(const uint8_t* packet, size_t length);
  // An item went into the swap set (result 0: the set of its location takes
  // it and a line says so); any other result is told in red.
  void OnSwapEquipAdded(const uint8_t* packet, size_t length);
};
