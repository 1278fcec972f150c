#include "net/tolv_connection.h"

#include "net/packet_id_key_stream.h"

CTolvConnection* CTolvConnection::GetInstance() {
  static CTolvConnection connection;
  return &connection;
}

bool CTolvConnection::SendPacket(int len, void* packet) {
  if (m_bSendingDisabled) return true;
  if (!packet || len < 2 || len > kMaxPacketLength) return true;
  // The key stream exists from start-up to shutdown; without it ids go out
  // unchanged, as they do to the account and character servers.
  CPacketIdKeyStream* keyStream = CPacketIdKeyStream::GetInstance();
  unsigned key = keyStream ? static_cast<unsigned>(keyStream->Next(0)) : 0u;
  auto* bytes = static_cast<uint8_t*>(packet);
  unsigned id = (GetPacketId(packet) ^ key) & 0xFFFFu;
  bytes[0] = static_cast<uint8_t>(id);
  bytes[1] = static_cast<uint8_t>(id >> 8);
  QueueAndFlush(len, packet);
  return true;
}
