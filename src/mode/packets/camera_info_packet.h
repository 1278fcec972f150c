#pragma once
// The map server's camera information packet (0x0A78, 15 bytes): kind 1
// switches the camera information window on or off; any other kind sends the
// game view to a camera distance, longitude and latitude (three little-endian
// floats at 3, 7 and 11), held to what the player's own camera input can reach
// on the map.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

inline constexpr uint16_t kPacketCameraInfo = 0x0A78;

class CCameraInfoPackets : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CCameraInfoPackets>> Routes();

 private:
  void OnCameraInfo(const uint8_t* packet, size_t length);
};
