#pragma once
// The map server's cart packets: the cart lists in their record forms, one
// item put into the cart, the answer to taking items out, the cart going
// away, and the two condition packets of an actor, which for the player also
// decide whether the cart list is kept (no cart, no list). They keep the
// session's cart list and the player's condition words in step and hand an
// actor its condition (actor message 43). Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields, or a list whose length field runs past the
// bytes, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CCartPackets : public CPacketFamily {
 public:
  explicit CCartPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CCartPackets>> Routes();

 private:
  void OnCartList(const uint8_t* packet, size_t length);
  void OnCartItemAdded(const uint8_t* packet, size_t length);
  void OnCartItemRemoved(const uint8_t* packet, size_t length);
  void OnCartGone(const uint8_t* packet, size_t length);
  void OnActorCondition(const uint8_t* packet, size_t length);
  void SwitchConditionIcons(int32_t accountId, int32_t state, int32_t health);

  CGameModeState& m_game;
};
