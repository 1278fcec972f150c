#pragma once
// The attack notice in its three forms: an actor attacked another. Before
// the attacker gets its attack action, an attack on a new target makes the
// player's pet remark on the player's attack now and then, and lets an
// attacking monster say its attack line.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CAttackNoticePackets : public CPacketFamily {
 public:
  explicit CAttackNoticePackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CAttackNoticePackets>> Routes();

 private:
  void OnAttackNotice(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
