#pragma once
// Packets that carry items but belong to no item list: the server-wide
// announcements that a character obtained or refined a notable item (a chat
// line and the notice balloon at the top of the screen, which a second
// announcement reuses and keeps for another 20 s), the answer to putting an
// item into the mail being written, and the test log of an opened package
// written to a text file beside the program. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CAnnouncePackets : public CPacketFamily {
 public:
  explicit CAnnouncePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CAnnouncePackets>> Routes();

 private:
  void OnItemObtained(const uint8_t* packet, size_t length);
  void OnItemRefined(const uint8_t* packet, size_t length);
  void OnMailItemAdded(const uint8_t* packet, size_t length);
  void OnPackageTestLog(const uint8_t* packet, size_t length);

  void Announce(const std::string& text, uint32_t colour);

  CGameModeState& m_game;
  // The package test log folder was full at the last log (said once in the
  // log until there is room again).
  bool m_packageLogsFull = false;
};
