#include "mode/packets/camera_info_packet.h"

#include <cmath>

#include "3dlib/view.h"
#include "mode/game_mode.h"
#include "platform/byte_reader.h"
#include "windows/social/camera_info_wnd.h"
#include "world/game_mode_state.h"

void OnCameraInfoPacket(std::span<const uint8_t> packet) {
  if (packet.size() < 15 || plat::LoadLeU16(packet.data()) != kPacketCameraInfo) return;
  if (packet[2] == 1) {
    ToggleCameraInfo();
    return;
  }
  CGameModeState* mode = GetGameModeState();
  if (!mode || !mode->m_view) return;
  float distance = plat::LoadLeF32(packet.data() + 3);
  float longitude = plat::LoadLeF32(packet.data() + 7);
  float latitude = plat::LoadLeF32(packet.data() + 11);
  // A value that is not a number would leave the camera nowhere for good.
  if (!std::isfinite(distance) || !std::isfinite(longitude) || !std::isfinite(latitude)) return;
  // A camera on or behind the characters, or turned past where the player
  // could turn it, is no view of the map.
  CGameMode::HoldCameraTargets(*mode, &distance, &longitude, &latitude);
  mode->m_view->m_destDistance = distance;
  mode->m_view->m_destLongitude = longitude;
  mode->m_view->m_destLatitude = latitude;
}

void CGameMode::RegisterCameraInfoPackets(GamePacketTable& table) {
  table.Add(kPacketCameraInfo, &CGameMode::OnPacketCameraInfo);
}

void CGameMode::OnPacketCameraInfo(const uint8_t* packet, size_t length) {
  OnCameraInfoPacket(std::span<const uint8_t>(packet, length));
}
