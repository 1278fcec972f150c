#pragma once
// The shape of a packet family: a class deriving from CPacketFamily, made
// over the game mode (or only its published state), whose static Routes()
// names each packet id once beside the member that handles it. The game
// mode's packet table binds every id straight to that member; the mode owns
// one object of each registered family from its construction to its
// destruction (one map), so whatever a family keeps lasts as long as the map.
// Each handler takes the whole packet (id first, little-endian) and its
// length, which the dispatcher has checked against the packet length table;
// the handler still checks the length before each read. Main thread only.
//
// Adding a family: a class in src/mode/packets/ with a constructor taking
// CGameMode& (or CGameModeState&), `static std::span<const PacketRoute<F>>
// Routes()` and its handlers, and one line in RegisterGamePacketFamilies
// (packet_families.cpp): table.Add<F>().

#include <cstddef>
#include <cstdint>
#include <span>

class CPacketFamily {
 public:
  virtual ~CPacketFamily() = default;
  // Once per frame, after the input: state that runs out with time (a balloon
  // that goes after so long) is let go here.
  virtual void OnFrame() {}
};

// One row of a family's route table: the id and the member that takes it.
template <class F>
struct PacketRoute {
  uint16_t id;
  void (F::*handler)(const uint8_t* packet, size_t length);
};

// Hands the packet straight to the family's handler for its id, as the game
// mode's table would, for a family fed without a game mode; false for a
// packet too short for an id or an id the family does not route.
template <class F>
bool RoutePacket(F& family, const uint8_t* packet, size_t length) {
  if (!packet || length < 2) return false;
  const auto id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
  for (const PacketRoute<F>& route : F::Routes()) {
    if (route.id != id) continue;
    (family.*route.handler)(packet, length);
    return true;
  }
  return false;
}
