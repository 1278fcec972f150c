#pragma once
// The map server's item packets of the player's inventory: the lists of
// normal items in their five record forms, the tab, pending-mark and refine
// changes of one record, and the answers to item use, equipping and taking
// off, identifying, cards, refining and making. They keep the session's
// inventory and worn slots in step, show the results as chat lines and
// reopen the game mode's request throttles. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields, or a list whose length field runs past the
// bytes, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CItemPackets : public CPacketFamily {
 public:
  explicit CItemPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CItemPackets>> Routes();

 private:
  void OnNormalItemList(const uint8_t* packet, size_t length);
  void OnTabFlag(const uint8_t* packet, size_t length);
  void OnMoveDone(const uint8_t* packet, size_t length);
  void OnItemChanged(const uint8_t* packet, size_t length);
  void OnUseResult(const uint8_t* packet, size_t length);
  void OnActorUsedItem(const uint8_t* packet, size_t length);
  void OnEquipResult(const uint8_t* packet, size_t length);
  void OnTakeOffResult(const uint8_t* packet, size_t length);
  void OnIdentifyResult(const uint8_t* packet, size_t length);
  void OnCardResult(const uint8_t* packet, size_t length);
  void OnIndexList(const uint8_t* packet, size_t length);
  void OnCardSlotChanged(const uint8_t* packet, size_t length);
  void OnMakeResult(const uint8_t* packet, size_t length);
  void OnWeaponRefineResult(const uint8_t* packet, size_t length);
  void OnItemUsedUp(const uint8_t* packet, size_t length);
  void OnItemSoldToNpc(const uint8_t* packet, size_t length);
  void OnItemExpired(const uint8_t* packet, size_t length);
  void OnItemMessage(const uint8_t* packet, size_t length);
  void OnItemGot(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
