#include "app/captcha_upload_schedule.h"

#include <algorithm>
#include <cstring>

#include "net/tolv_connection.h"
#include "platform/byte_writer.h"

CCaptchaUploadSchedule::CCaptchaUploadSchedule(int32_t lastTime, const uint8_t* tag, int imageSize,
                                               const uint8_t* image)
    : CSchedule(lastTime, 1, kPeriodic, CSchedulerIDAlocator::GetNewID(), 0),
      m_totalSize(image && imageSize > 0 ? imageSize : 0) {
  if (m_totalSize > 0) m_image.assign(image, image + m_totalSize);
  if (tag) std::memcpy(m_tag.data(), tag, m_tag.size());
}

CCaptchaUploadSchedule::~CCaptchaUploadSchedule() = default;

void CCaptchaUploadSchedule::OnTime(int32_t now) {
  if (m_sentSize >= m_totalSize) {
    Stop();
    return;
  }
  const int piece = std::min(m_totalSize - m_sentSize, kMaxPiece);
  const int length = kHeaderSize + piece;
  uint8_t packet[kHeaderSize + kMaxPiece];
  plat::StoreLeU16(packet, kPacketId);
  plat::StoreLeU16(packet + 2, static_cast<uint16_t>(length));
  std::memcpy(packet + 4, m_tag.data(), m_tag.size());
  std::memcpy(packet + kHeaderSize, m_image.data() + m_sentSize, static_cast<size_t>(piece));
  Connection().SendPacket(length, packet);
  m_sentSize += piece;
  if (m_sentSize >= m_totalSize) Stop();
}
