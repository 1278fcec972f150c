#pragma once
// Small packets that keep the map screen and a few session values up to
// date: names of characters, the marks the minimap draws (NPC quest marks,
// indexed marks, party and guild member marks, the server's red dots), the
// type of one attribute cell, the picture shown on screen, the server's
// music, the screen timer, the ammunition, the overweight percentage, the
// guild rights, the clan counts, the roulette coins and the partner's name.
// Each handler checks the length it reads; names and file names from the
// server are only ever data.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CMapScreenPackets : public CPacketFamily {
 public:
  explicit CMapScreenPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CMapScreenPackets>> Routes();

 private:
  void OnCharName(const uint8_t* packet, size_t length);
  void OnCharNameFull(const uint8_t* packet, size_t length);
  void OnNpcMark(const uint8_t* packet, size_t length);
  void OnIndexedMark(const uint8_t* packet, size_t length);
  void OnMinimapDot(const uint8_t* packet, size_t length);
  void OnPartyMemberMark(const uint8_t* packet, size_t length);
  void OnGuildMemberMark(const uint8_t* packet, size_t length);
  void OnCellType(const uint8_t* packet, size_t length);
  void OnDash(const uint8_t* packet, size_t length);
  void OnIllustration(const uint8_t* packet, size_t length);
  void OnServerMusic(const uint8_t* packet, size_t length);
  void OnScreenTimer(const uint8_t* packet, size_t length);
  void OnAmmoIndex(const uint8_t* packet, size_t length);
  void OnOverweightPercent(const uint8_t* packet, size_t length);
  void OnGuildRights(const uint8_t* packet, size_t length);
  void OnClanCounts(const uint8_t* packet, size_t length);
  void OnRouletteCoins(const uint8_t* packet, size_t length);
  void OnPartnerName(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
