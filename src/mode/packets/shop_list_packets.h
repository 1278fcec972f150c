#pragma once
// The map server's packets that feed the lists of the shop features: the
// items of one cash shop tab, one page of the store search's results, and
// the failure of a street-shop request, which closes the buying-store
// windows. Main thread only.
//
// Each handler takes the whole packet (id first) and its length in bytes; a
// packet shorter than its fields, or a list whose length field runs past the
// bytes, changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CShopListPackets : public CPacketFamily {
 public:
  explicit CShopListPackets(CGameModeState&) {}
  static std::span<const PacketRoute<CShopListPackets>> Routes();

 private:
  void OnCashTabItems(const uint8_t* packet, size_t length);
  void OnStoreSearchPage(const uint8_t* packet, size_t length);
  void OnStreetShopFailed(const uint8_t* packet, size_t length);
};
