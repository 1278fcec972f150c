#pragma once
// An actor used a skill whose outcome is not shown as damage (a heal, a support
// or self skill, a song, a trap, a companion skill): 0x011A, or 0x09CB with a
// 4-byte amount. The source plays its skill motion (a monster's own action or
// the skill's caster state), shouts the skill's name and turns to what it aimed
// at; with a non-zero result byte the skill's visuals follow. Nothing is
// answered.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CSkillUsePackets : public CPacketFamily {
 public:
  explicit CSkillUsePackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CSkillUsePackets>> Routes();

 private:
  void OnSkillUse(const uint8_t* packet, size_t length);
  void Use(uint16_t skillId, int32_t amount, int32_t sourceId, uint32_t targetField, uint8_t result);

  CGameMode& m_mode;
};
