#pragma once
// The map server's buying store packets: the permission to set a store up,
// its failures, the own store's list, another player's store, and the
// notice that someone sold an item to the own store (also reached by the
// older sale notice 0x081B). They share the session's shop lists with the
// vending packets and make and tell the buying-store windows by id. Main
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

class CBuyingStorePackets : public CPacketFamily {
 public:
  explicit CBuyingStorePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CBuyingStorePackets>> Routes();

 private:
  void OnSetupAllowed(const uint8_t* packet, size_t length);
  void OnSetupFailed(const uint8_t* packet, size_t length);
  void OnOwnStoreList(const uint8_t* packet, size_t length);
  void OnVisitedStore(const uint8_t* packet, size_t length);
  void OnStoreListWithTime(const uint8_t* packet, size_t length);
  void OnItemBought(const uint8_t* packet, size_t length);
  void OnItemBoughtPlain(const uint8_t* packet, size_t length);

  // Someone sold to the own store: logged, taken off the wanted amounts.
  void Bought(uint32_t time, int itemId, int amount, uint32_t money, uint32_t limitLeft, uint32_t sellerId);
  void ShowVisitedStore(const uint8_t* records, size_t count, uint32_t ownerId, uint32_t storeId, uint32_t limit,
                        const uint32_t* openTime);

  CGameModeState& m_game;
};
