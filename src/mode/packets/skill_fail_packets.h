#pragma once
// A skill the player tried to use failed: the server names the cause and the
// client says why in a red skill line, for some causes with the skill's or an
// item's name or a number from the packet. A few causes speak only while the
// player keeps the skill-failure messages on ("/skillfail"). Nothing is
// answered.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CSkillFailPackets : public CPacketFamily {
 public:
  explicit CSkillFailPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CSkillFailPackets>> Routes();

 private:
  void OnSkillFail(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
