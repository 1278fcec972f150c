#pragma once
// The map server's packets of the item-working windows: the lapine box
// (window 290) opened for a box item and its result, the lapine upgrade
// box's result (window 302), and the refining window's target and materials
// (window 295). They only reach those windows. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fixed part changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CLapinePackets : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CLapinePackets>> Routes();

 private:
  void OnBoxOpen(const uint8_t* packet, size_t length);
  void OnBoxResult(const uint8_t* packet, size_t length);
  void OnUpgradeResult(const uint8_t* packet, size_t length);
  void OnRefiningMaterials(const uint8_t* packet, size_t length);
};
