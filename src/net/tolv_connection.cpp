#include "net/tolv_connection.h"

#include "net/packet_id_key_stream.h"
#include "platform/byte_writer.h"

CTolvConnection* CTolvConnection::GetInstance() {
  static CTolvConnection connection;
  return &connection;
}

CTolvConnection& Connection() { return *CTolvConnection::GetInstance(); }

bool CTolvConnection::SendPacket(int len, void* packet) {
  if (m_bSendingDisabled) return true;
  if (!packet || len < 2 || len > kMaxPacketLength) return true;
  // The key stream exists from start-up to shutdown; without it ids go out
  // unchanged, as they do to the account and character servers.
  CPacketIdKeyStream* keyStream = CPacketIdKeyStream::GetInstance();
  unsigned key = keyStream ? static_cast<unsigned>(keyStream->Next(0)) : 0u;
  plat::StoreLeU16(static_cast<uint8_t*>(packet), static_cast<uint16_t>(GetPacketId(packet) ^ key));
  QueueAndFlush(len, packet);
  return true;
}
