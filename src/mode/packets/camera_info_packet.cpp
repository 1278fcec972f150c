#include "mode/packets/camera_info_packet.h"

#include <cmath>

#include "3dlib/view.h"
#include "mode/game_mode.h"
#include "platform/byte_reader.h"
#include "windows/social/camera_info_wnd.h"

std::span<const PacketRoute<CCameraInfoPackets>> CCameraInfoPackets::Routes() {
  static constexpr PacketRoute<CCameraInfoPackets> kRoutes[] = {{kPacketCameraInfo, &CCameraInfoPackets::OnCameraInfo}};
  return kRoutes;
}

void CCameraInfoPackets::OnCameraInfo(const uint8_t* bytes, size_t length) {
  const std::span<const uint8_t> packet(bytes, length);
  if (packet.size() < 15 || plat::LoadLeU16(packet.data()) != kPacketCameraInfo) return;
  if (packet[2] == 1) {
    ToggleCameraInfo();
    return;
  }
  CGameModeState* mode = GetGameModeState();
  if (!mode || !mode->m_view) return;
  const float distance = plat::LoadLeF32(packet.data() + 3);
  const float longitude = plat::LoadLeF32(packet.data() + 7);
  const float latitude = plat::LoadLeF32(packet.data() + 11);
  // A value that is not a number would leave the camera nowhere for good;
  // any finite place is the server's to choose.
  if (!std::isfinite(distance) || !std::isfinite(longitude) || !std::isfinite(latitude)) return;
  mode->m_view->m_destDistance = distance;
  mode->m_view->m_destLongitude = longitude;
  mode->m_view->m_destLatitude = latitude;
}
