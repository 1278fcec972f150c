#pragma once
// The player's status values, stat raises, bank results, skills and skill
// cool-downs, appearance changes of any character and the small effects the
// server announces on an actor.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CStatusSkillPackets : public CPacketFamily {
 public:
  explicit CStatusSkillPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CStatusSkillPackets>> Routes();

 private:
  void OnStatusValues(const uint8_t* packet, size_t length);
  void OnStatCost(const uint8_t* packet, size_t length);
  void OnStatRaiseResult(const uint8_t* packet, size_t length);
  void OnStatWithBonus(const uint8_t* packet, size_t length);
  void OnBankResult(const uint8_t* packet, size_t length);
  void OnSkillChanged(const uint8_t* packet, size_t length);
  void OnSkillToUse(const uint8_t* packet, size_t length);
  void OnCooldown(const uint8_t* packet, size_t length);
  void OnAppearanceChange(const uint8_t* packet, size_t length);
  void OnActorEffectKind(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
