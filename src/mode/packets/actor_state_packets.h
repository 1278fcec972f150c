#pragma once
// Small packets that change one actor already on the map: its look, facing and
// cell, its gauges and charge bar, the titles and signs over it, its lasting
// visual states, sounds from it, and the few session values that belong to the
// player when the packet names the player. None is answered. An unknown actor
// id skips the actor's steps; what the session keeps of the player still
// happens.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CActorStatePackets : public CPacketFamily {
 public:
  explicit CActorStatePackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CActorStatePackets>> Routes();

 private:
  void OnLookChange(const uint8_t* packet, size_t length);
  void OnNpcJob(const uint8_t* packet, size_t length);
  void OnGuildEmblem(const uint8_t* packet, size_t length);
  void OnStateValue(const uint8_t* packet, size_t length);
  void OnFreezePair(const uint8_t* packet, size_t length);
  void OnFacing(const uint8_t* packet, size_t length);
  void OnWalkToCell(const uint8_t* packet, size_t length);
  void OnPlaceAtCell(const uint8_t* packet, size_t length);
  void OnAttackPosition(const uint8_t* packet, size_t length);
  void OnHpGauge(const uint8_t* packet, size_t length);
  void OnMonsterGauge(const uint8_t* packet, size_t length);
  void OnChargeBar(const uint8_t* packet, size_t length);
  void OnCompanionGauge(const uint8_t* packet, size_t length);
  void OnCompanionGaugeValue(const uint8_t* packet, size_t length);
  void OnRecovery(const uint8_t* packet, size_t length);
  void OnShopTitle(const uint8_t* packet, size_t length);
  void OnShopTitleGone(const uint8_t* packet, size_t length);
  void OnFontCode(const uint8_t* packet, size_t length);
  void OnChatRoomClosed(const uint8_t* packet, size_t length);
  void OnSide(const uint8_t* packet, size_t length);
  void OnEnergyOrbs(const uint8_t* packet, size_t length);
  void OnOwnPositionEffect(const uint8_t* packet, size_t length);
  void OnEffect68(const uint8_t* packet, size_t length);
  void OnLinkLines(const uint8_t* packet, size_t length);
  void OnStateTime(const uint8_t* packet, size_t length);
  void OnStandUp(const uint8_t* packet, size_t length);
  void OnHitRecord(const uint8_t* packet, size_t length);
  void OnEffectState(const uint8_t* packet, size_t length);
  void OnActorSound(const uint8_t* packet, size_t length);
  void OnMapType(const uint8_t* packet, size_t length);
  void OnUnitTriggered(const uint8_t* packet, size_t length);
  void OnUnitText(const uint8_t* packet, size_t length);
  void OnTalkBalloon(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
