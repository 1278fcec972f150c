#pragma once
// The map server's camera information packet (0x0A78, 15 bytes): kind 1
// switches the camera information window on or off; any other kind sends the
// game view to a camera distance, longitude and latitude (three little-endian
// floats at 3, 7 and 11), held to what the player's own camera input can reach
// on the map. Main thread only.

#include <cstdint>
#include <span>

inline constexpr uint16_t kPacketCameraInfo = 0x0A78;

void OnCameraInfoPacket(std::span<const uint8_t> packet);
