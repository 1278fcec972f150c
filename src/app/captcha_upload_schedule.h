#pragma once
// Sends a captcha image to the game server in pieces of up to 1024 bytes, one
// packet 0x0A54 per firing. The last time never moves, so after the first
// second the schedule is due at every scheduler run: one piece per game frame
// until the image is sent; then the schedule stops itself.

#include <array>
#include <cstdint>
#include <vector>

#include "app/schedule.h"

class CCaptchaUploadSchedule : public CSchedule {
 public:
  static constexpr uint16_t kPacketId = 0x0A54;
  static constexpr int kHeaderSize = 8;
  static constexpr int kMaxPiece = 1024;

  // Periodic, interval 1 second, extra 0. Copies the 4-byte tag and the image;
  // a null image or a negative size counts as an empty image.
  CCaptchaUploadSchedule(int32_t lastTime, const uint8_t* tag, int imageSize, const uint8_t* image);
  ~CCaptchaUploadSchedule() override;

  // Sends the next piece through the game-server connection.
  void OnTime(int32_t now) override;

  int GetTotalSize() const { return m_totalSize; }

 private:
  int m_totalSize;
  std::vector<uint8_t> m_image;
  std::array<uint8_t, 4> m_tag{};
  int m_sentSize = 0;
};
