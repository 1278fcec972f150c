#pragma once
// The small packets that belong to no larger family: the end of a trade, a ground skill gone, the attack range, two
// window openers, the missing-encryption warning, team scores, a skill entry
// reset, the store-search shop and the entry queue's packets (handed to
// GamePacketHooks::entryQueue); and the ids the client reads and drops, so
// that they do not empty the connection's queues.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CCorePackets : public CPacketFamily {
 public:
  explicit CCorePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CCorePackets>> Routes();

 private:
  void OnDropped(const uint8_t* packet, size_t length);
  void OnTradeEnded(const uint8_t* packet, size_t length);
  void OnGroundSkillGone(const uint8_t* packet, size_t length);
  void OnAttackRange(const uint8_t* packet, size_t length);
  void OnWindowById(const uint8_t* packet, size_t length);
  void OnEncryptionMissing(const uint8_t* packet, size_t length);
  void OnTeamScores(const uint8_t* packet, size_t length);
  void OnSkillEntryReset(const uint8_t* packet, size_t length);
  void OnSearchStoreShop(const uint8_t* packet, size_t length);
  void OnEntryQueue(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
