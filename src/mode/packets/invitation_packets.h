#pragma once
// Packets that do more than print: invitations open their request box with
// the inviter's filtered name, the guild notice is stored (and echoed when
// the login-message switch is on), the character's shared settings are
// stored with their notices, the map-property and map-type packets set what
// the rest of the client asks of the current map, the server opens a book,
// fills the make, repair and refine lists and drives the memorial-dungeon
// window. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

class CGameMode;

class CInvitationPackets : public CPacketFamily {
 public:
  explicit CInvitationPackets(CGameMode& mode) : m_mode(mode) {}
  static std::span<const PacketRoute<CInvitationPackets>> Routes();

 private:
  void OnInvitation(const uint8_t* packet, size_t length);
  void OnRequest016A(const uint8_t* packet, size_t length);
  void OnRequest0171(const uint8_t* packet, size_t length);
  void OnGuildNotice(const uint8_t* packet, size_t length);
  void OnSharedSetting(const uint8_t* packet, size_t length);
  void OnSharedSettings(const uint8_t* packet, size_t length);
  void OnMapProperties(const uint8_t* packet, size_t length);
  void OnMapType(const uint8_t* packet, size_t length);
  void OnOpenBook(const uint8_t* packet, size_t length);
  void OnListWindow(const uint8_t* packet, size_t length);
  void OnMemorialDungeon(const uint8_t* packet, size_t length);

  CGameMode& m_mode;
};
