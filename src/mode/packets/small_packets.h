#pragma once
// Small packets that keep a value of the session or the game mode up to date or
// give the player's actor a single message: the charge bar, the shortcut bar's
// contents, the cart's load, skill cool-downs, a ground item gone, the cash
// shop's amounts, the target-use state, a value the server wants echoed back
// and a few that are only accepted. Each handler checks the length it reads, so
// a short packet changes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CSmallPackets : public CPacketFamily {
 public:
  explicit CSmallPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CSmallPackets>> Routes();

 private:
  void OnChargeStart(const uint8_t* packet, size_t length);
  void OnChargeEnd(const uint8_t* packet, size_t length);
  void OnClearPath(const uint8_t* packet, size_t length);
  void OnEcho(const uint8_t* packet, size_t length);
  void OnAccepted(const uint8_t* packet, size_t length);
  // 0x08E2: the server asks for a route.
  void OnNaviRequest(const uint8_t* packet, size_t length);
  // 0x096B: the navigation's service variant.
  void OnServiceVariant(const uint8_t* packet, size_t length);
  void OnTargetUse(const uint8_t* packet, size_t length);
  void OnCartLoad(const uint8_t* packet, size_t length);
  void OnCooldowns(const uint8_t* packet, size_t length);
  void OnGroundItemGone(const uint8_t* packet, size_t length);
  void OnCashItemAmount(const uint8_t* packet, size_t length);
  void OnCashShopValues(const uint8_t* packet, size_t length);
  void OnShortcutBar(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
