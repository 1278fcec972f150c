#pragma once
// The game mode's requests of the mail windows: send a mail (the forbidden
// word check, then packet 0x0A6E and the compose window closes), read and
// delete a mail, attach and detach an item, and cancel the mail being
// written (its pending items go back to the inventory). Mail ids travel as
// the full 64 bits. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CGameModeState;

class CMailRequests {
 public:
  // Sends one packet (id first, the length as built).
  using PacketSender = std::function<void(const std::vector<uint8_t>& packet)>;

  CMailRequests(CGameModeState& game, PacketSender send) : m_game(game), m_send(std::move(send)) {}

  // The codes handled here.
  static const std::vector<int>& Codes();
  // One request; always answers 0.
  int Handle(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4);

 private:
  void SendMail(intptr_t record);

  CGameModeState& m_game;
  PacketSender m_send;
};
