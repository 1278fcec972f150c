#pragma once
// The homunculus's and the mercenary's packets and the skill lists of all
// three (the character's, the homunculus's, the mercenary's): which actor is
// the homunculus and its changes, both companions' status records and single
// values, the whole skill lists and single skills. The session keeps the
// values; the companion windows are told when they are open. Nothing is
// answered here.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CCompanionPackets : public CPacketFamily {
 public:
  explicit CCompanionPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CCompanionPackets>> Routes();

 private:
  void OnHomunState(const uint8_t* packet, size_t length);
  void OnHomunStatus(const uint8_t* packet, size_t length);
  void OnHomunValue(const uint8_t* packet, size_t length);
  void OnMercStatus(const uint8_t* packet, size_t length);
  void OnMercValue(const uint8_t* packet, size_t length);
  void OnSkillList(const uint8_t* packet, size_t length);
  void OnOneSkill(const uint8_t* packet, size_t length);
  void OnOneSkillTyped(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
