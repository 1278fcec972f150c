#pragma once
// Ground skill units appearing (traps, fire walls, portals, painted ground
// texts) and the oldest status-change packet. The unit classes are made through
// the makers their library installs; without one nothing is made.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CUnitStatusPackets : public CPacketFamily {
 public:
  explicit CUnitStatusPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CUnitStatusPackets>> Routes();

 private:
  void OnSkillUnitAppear(const uint8_t* packet, size_t length);
  void OnStatusChange(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
