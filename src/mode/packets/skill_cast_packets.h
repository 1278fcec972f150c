#pragma once
// An actor begins to cast a skill (at an actor or at a cell) and an actor's
// casting is interrupted. The cast shows a chat line for the player's and the
// party's own casts, the caster's casting state, circle and gauge, a mark on
// the target or a marker on the cell, the caster turned towards its aim and a
// few per-skill extras; the interruption takes the circle, the mark and the
// gauge away. Nothing is answered.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CSkillCastPackets : public CPacketFamily {
 public:
  explicit CSkillCastPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CSkillCastPackets>> Routes();

 private:
  void OnSkillCast(const uint8_t* packet, size_t length);
  void OnCastCancel(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
