#pragma once
// The game's connection: CConnection plus the packet-id scramble and the
// sending switch that replay viewing turns off for good.

#include "net/connection.h"

class CTolvConnection : public CConnection {
 public:
  // The one connection of the process, built on first use.
  static CTolvConnection* GetInstance();

  // Scrambles the id in the caller's buffer with the next key-stream value and
  // queues the packet; a packet that cannot go out is dropped. Always true.
  // Lengths outside 2..65535 (and a null buffer) are refused before the key
  // stream steps, leaving the buffer as it was.
  bool SendPacket(int len, void* packet);

  // From the replay list on the login screen on, nothing is sent for the rest
  // of the process; nothing turns sending back on.
  void DisableSending() { m_bSendingDisabled = true; }
  bool IsSendingDisabled() const { return m_bSendingDisabled; }

 private:
  bool m_bSendingDisabled = false;
};

// The one connection (CTolvConnection::GetInstance): it is built on first
// use, so it is always there and callers need no check.
CTolvConnection& Connection();
