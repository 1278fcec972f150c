#pragma once
// Items appearing on the ground: one packet for items already lying in view and
// two for items just dropped, which hop onto the ground. The same ground id
// arriving again re-initialises the item the world holds.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CGroundItemPackets : public CPacketFamily {
 public:
  explicit CGroundItemPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CGroundItemPackets>> Routes();

 private:
  void OnGroundItemAppear(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
