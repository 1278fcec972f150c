#pragma once
// A skill hit reported by the map server, in three versions: 2-byte damage
// (0x0114), 2-byte damage with the aimed cell (0x0115) and 4-byte damage
// (0x01DE). The client computes nothing: the packet's fields become a skill hit
// record that the acting object (an actor or a ground unit such as a trap)
// plays as message 37; then a monster takes its own action for the skill,
// anything else shouts the skill's name, and the 4-byte version adds a few
// visuals of its own for some skills. Nothing is answered.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CSkillDamagePackets : public CPacketFamily {
 public:
  explicit CSkillDamagePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CSkillDamagePackets>> Routes();

 private:
  void OnSkillDamageShort(const uint8_t* packet, size_t length);
  void OnSkillDamageAtCell(const uint8_t* packet, size_t length);
  void OnSkillDamage(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
