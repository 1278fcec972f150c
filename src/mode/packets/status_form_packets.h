#pragma once
// The newer forms of the status-change packet: each hands its fields to the
// status-change routine (mode/status_change.h) in that routine's order. The
// list form 0x0A3B switches one value-keyed status per entry.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CStatusFormPackets : public CPacketFamily {
 public:
  explicit CStatusFormPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CStatusFormPackets>> Routes();

 private:
  void OnStatusForm(const uint8_t* packet, size_t length);
  void OnStatusValueList(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
