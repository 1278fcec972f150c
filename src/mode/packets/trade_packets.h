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
#include <vector>

class CGameModeState;

class CTradePackets {
 public:
  explicit CTradePackets(CGameModeState& game) : m_game(game) {}

  static const std::vector<uint16_t>& Ids();
  // Dispatches one packet by its id; false when the id is not one of Ids().
  bool Handle(const uint8_t* packet, size_t length);

  void OnRequest(const uint8_t* packet, size_t length);       // 0x00e5, 0x01f4
  void OnAnswer(const uint8_t* packet, size_t length);        // 0x00e7, 0x01f5
  void OnAddResult(const uint8_t* packet, size_t length);     // 0x00ea
  void OnPartnerItem(const uint8_t* packet, size_t length);   // 0x080f, 0x0a09, 0x0a96
  void OnLocked(const uint8_t* packet, size_t length);        // 0x00ec
  void OnCancelled(const uint8_t* packet, size_t length);     // 0x00ee
  void OnConcluded(const uint8_t* packet, size_t length);     // 0x00f0

 private:
  CGameModeState& m_game;
};
