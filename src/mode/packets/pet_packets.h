#pragma once
// The pet's packets: its state changes (which actor is the pet, intimacy,
// fullness, accessory, act value), the feeding results of the pet and of the
// homunculus, the pet's act (a talk line or an emotion the server echoes to
// everyone in view) and the evolution result. The session keeps the pet's
// values; the pet window redraws when it is open. Nothing is answered here.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CPetPackets : public CPacketFamily {
 public:
  explicit CPetPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CPetPackets>> Routes();

 private:
  void OnPetState(const uint8_t* packet, size_t length);
  void OnFed(const uint8_t* packet, size_t length);
  void OnPetAct(const uint8_t* packet, size_t length);
  void OnPetEvolution(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
