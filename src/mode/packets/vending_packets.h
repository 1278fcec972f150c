#pragma once
// The map server's vending shop packets: the permission to set a shop up,
// the result of opening it and of a failed set-up (of either store kind),
// the own shop's list, another player's shop list, a failed purchase, and
// the notices that an own item was sold. They keep the session's shop lists
// (own shop, visited shop, purchase basket, set-up and mirror lists) in step
// with the vending windows, which they make and tell by id. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields, or a list whose length field runs past the
// bytes, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CVendingPackets : public CPacketFamily {
 public:
  explicit CVendingPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CVendingPackets>> Routes();

 private:
  void OnSetupAllowed(const uint8_t* packet, size_t length);
  void OnOpenResult(const uint8_t* packet, size_t length);
  void OnSetupFailed(const uint8_t* packet, size_t length);
  void OnOwnShopList(const uint8_t* packet, size_t length);
  void OnVisitedShopList(const uint8_t* packet, size_t length);
  void OnShopListWithTime(const uint8_t* packet, size_t length);
  void OnPurchaseFailed(const uint8_t* packet, size_t length);
  void OnItemSold(const uint8_t* packet, size_t length);
  void OnItemSoldLogged(const uint8_t* packet, size_t length);

  // The sale of an own item: logged, taken off the own shop, told in the
  // chat window.
  void Sold(uint32_t time, int cartIndex, int amount, uint32_t money, uint32_t buyerId);
  // Browsing another player's shop: the list, windows 43 and 44 with the
  // owner and the shop, then the open time for window 43 when given.
  void ShowVisitedShop(const uint8_t* records, size_t count, uint32_t ownerId, uint32_t shopId,
                       const uint32_t* openTime);

  CGameModeState& m_game;
};
