#pragma once
// The map server's packets of a trade between two players: a request from
// another player (the request box), the answer to the player's own request
// (the trade window opens), the result of each own offer, the partner's items
// and money, the lock notices, the cancel and the final result. They keep the
// game mode's trade flags, the session's two offers and the trade windows in
// step and show refusals as red chat lines. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CTradePackets : public CPacketFamily {
 public:
  explicit CTradePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CTradePackets>> Routes();

 private:
  void OnRequest(const uint8_t* packet, size_t length);
  void OnAnswer(const uint8_t* packet, size_t length);
  void OnAddResult(const uint8_t* packet, size_t length);
  void OnPartnerItem(const uint8_t* packet, size_t length);
  void OnLocked(const uint8_t* packet, size_t length);
  void OnCancelled(const uint8_t* packet, size_t length);
  void OnConcluded(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
