#pragma once
// The parameter-change packet: one numeric value of the player (speed, hit and
// spell points, levels, stats, weight) stored in the session, with what the
// change means to the player: the level-up sound, effect and notices, the
// weight warnings when the carried share crosses a limit, and a remark of the
// pet when hit points run low. The weight arrives ten times larger than it is
// kept.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CParameterPackets : public CPacketFamily {
 public:
  explicit CParameterPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CParameterPackets>> Routes();

 private:
  void OnParameterChange(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
