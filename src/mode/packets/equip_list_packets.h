#pragma once
// The map server's packets that keep the player's items and values in step:
// the equipment lists in their six record forms (worn records to the worn
// slots, the rest to the inventory), an item gained, removed or deleted, the
// refine result, and the experience and money values. Item gains and losses
// end an exchange still marked open, and the item windows follow. Main
// thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields, or a list whose length field runs past the
// bytes, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;
class CItemData;

class CEquipListPackets : public CPacketFamily {
 public:
  explicit CEquipListPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CEquipListPackets>> Routes();

 private:
  void OnEquipList(const uint8_t* packet, size_t length);
  void OnItemGained(const uint8_t* packet, size_t length);
  void OnItemRemoved(const uint8_t* packet, size_t length);
  void OnItemDeleted(const uint8_t* packet, size_t length);
  void OnRefineResult(const uint8_t* packet, size_t length);
  void OnValue(const uint8_t* packet, size_t length);

  // An exchange still marked open ends: the own offer goes back.
  void EndTrade();

  CGameModeState& m_game;
};
