#pragma once
// The game mode's requests of the mail windows: send a mail (the forbidden
// word check, then packet 0x0A6E and the compose window closes), read and
// delete a mail, attach and detach an item, and cancel the mail being
// written (its pending items go back to the inventory). Mail ids travel as
// the full 64 bits. Each answers 0. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "mode/requests/request_table.h"

class CGameMode;

class CMailRequests {
 public:
  // Sends one packet (id first, the length as built).
  using PacketSender = std::function<void(const std::vector<uint8_t>& packet)>;

  explicit CMailRequests(PacketSender send) : m_send(std::move(send)) {}
  // Over the game mode's state, sending on its connection.
  explicit CMailRequests(CGameMode& mode);

  static std::span<const RequestRoute<CMailRequests>> Routes();

  int OnSend(const RequestArgs& r);        // a1 the send record (const MailSendRecord*)
  int OnRead(const RequestArgs& r);        // a1 the mail id, a2 the mailbox kind
  int OnDelete(const RequestArgs& r);      // a1 the mail id, a2 the mailbox kind
  int OnAttachItem(const RequestArgs& r);  // a1 inventory index, a2 amount
  int OnDetachItem(const RequestArgs& r);  // a1 inventory index, a2 amount
  int OnCancel(const RequestArgs& r);

 private:
  PacketSender m_send;
};
