#pragma once
// Structured server data turned into chat lines: the top-ten rank lists and
// rank points, the hunting list, the remaining plan time and the billing
// summary, a stat dump, boss, item-expiry and item-list notices, and the
// exchange shop's result list in its short form. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameModeState;

class CRankNoticePackets : public CPacketFamily {
 public:
  explicit CRankNoticePackets(CGameModeState& game) : m_game(game) {}
  static std::span<const PacketRoute<CRankNoticePackets>> Routes();

 private:
  void OnRankList(const uint8_t* packet, size_t length);
  void OnRankPoints(const uint8_t* packet, size_t length);
  void OnHuntingList(const uint8_t* packet, size_t length);
  void OnPlanTime(const uint8_t* packet, size_t length);
  void OnBillingInfo(const uint8_t* packet, size_t length);
  void OnStatDump(const uint8_t* packet, size_t length);
  void OnBossNotice(const uint8_t* packet, size_t length);
  void OnItemTimeNotice(const uint8_t* packet, size_t length);
  void OnItemListNotice(const uint8_t* packet, size_t length);
  void OnResultsWindow(const uint8_t* packet, size_t length);

  CGameModeState& m_game;
};
