#pragma once
// The character's single-packet requests: status points, the restart
// choice, the report text, the map-move and name and number requests, the pet
// egg, talk and taming choices, the pet's, homunculus's and mercenary's
// commands and names, and the others that carry their arguments as they
// stand. Each is one packet and answers 1 when it went out; a few are
// guarded by the mode's pending flags or the service. Main thread only.

#include <cstdint>
#include <span>

#include "mode/requests/request_table.h"

class CGameMode;

class CCharacterRequests {
 public:
  explicit CCharacterRequests(CGameMode& mode) : m_mode(mode) {}
  static std::span<const RequestRoute<CCharacterRequests>> Routes();

  // The packet that is its id alone.
  template <uint16_t Id>
  int OnBarePacket(const RequestArgs& r);
  // The packet that is its id and a1 in Width bytes.
  template <uint16_t Id, int Width>
  int OnFirstArgPacket(const RequestArgs& r);
  int OnStatusPoints(const RequestArgs& r);
  int OnRaiseStatus(const RequestArgs& r);
  int OnWho(const RequestArgs& r);
  int OnAdminText(const RequestArgs& r);
  int OnMapMove(const RequestArgs& r);
  int OnChangeMapType(const RequestArgs& r);
  // The number at the start of the text in a1, in the packet of that id.
  template <uint16_t Id>
  int OnNumberText(const RequestArgs& r);
  // The name in a1, in the packet of that id.
  template <uint16_t Id>
  int OnName(const RequestArgs& r);
  int OnCallSetting(const RequestArgs& r);
  int OnGuildMemberNotice(const RequestArgs& r);
  int OnMemorialCommand(const RequestArgs& r);
  int OnPetTalk(const RequestArgs& r);
  int OnShortcutChanged(const RequestArgs& r);
  int OnConfigSaved(const RequestArgs& r);
  int OnResetStats(const RequestArgs& r);
  int OnEquipOpen(const RequestArgs& r);
  // A pet command; with c = 1 only while the pet's food is in the bag (else
  // the player is told which food is missing).
  int OnPetCommand(const RequestArgs& r);
  int OnHomunCommand(const RequestArgs& r);
  int OnPacket0273(const RequestArgs& r);

 private:
  // One status request at a time: false while one is pending or the player
  // is dead; else the pending flag is set (the server's answer clears it).
  bool TakeStatusTurn();

  CGameMode& m_mode;
};
