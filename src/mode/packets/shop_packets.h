#pragma once
// The map server's NPC shop packets: the buy, sell and cash-shop lists, the
// sell result, the market and exchange-shop lists and results, the item list
// of an item conversion and the cash shop's special-offer notices. They fill
// the session's shop list and open or refresh the shop windows. Main thread
// only; each handler takes the whole packet and its length, and a packet
// shorter than its fields, or a list whose length field runs past the bytes,
// changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mode/packets/packet_route.h"

class CGameModeState;

// The exchange shop's result list in window 256: made, filled with a sold
// good per record, sized and refreshed. The records start at byte 5 and are
// kShortResultRecord bytes (item id, amount, price) or kLongResultRecord
// (those, the refine level, four cards and the entry index). False, with
// nothing done, when the length field does not fit the bytes or the window
// cannot be made.
inline constexpr size_t kShortResultRecord = 8;
inline constexpr size_t kLongResultRecord = 19;
bool ShowExchangeResults(const uint8_t* packet, size_t length, size_t recordSize);

class CShopPackets : public CPacketFamily {
 public:
  explicit CShopPackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CShopPackets>> Routes();

 private:
  void OnBuyList(const uint8_t* packet, size_t length);
  void OnSellList(const uint8_t* packet, size_t length);
  void OnSellResult(const uint8_t* packet, size_t length);
  void OnCashShopList(const uint8_t* packet, size_t length);
  void OnMarketList(const uint8_t* packet, size_t length);
  void OnExchangeList(const uint8_t* packet, size_t length);
  void OnExchangeResult(const uint8_t* packet, size_t length);
  void OnConversionList(const uint8_t* packet, size_t length);
  void OnOfferStarted(const uint8_t* packet, size_t length);
  void OnOfferEnded(const uint8_t* packet, size_t length);

  void ShowOfferNotice(const std::string& text, uint32_t backdrop);
  CGameModeState& m_game;
};
