#pragma once
// The map server's party packets: the party list in its three forms, one
// member joined or changed, the leader, a member's hit points, dead state,
// job and level, an item a member picked up and a member's damaged
// equipment. A packet shorter than its fixed part, or whose length field does
// not fit the bytes given, changes nothing. They keep the session's party
// list, tell the game mode which members lose their minimap mark (request
// 64), and redraw the party windows.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mode/packets/packet_route.h"

inline constexpr uint16_t kPacketPartyList = 0x00FB;          // 46-byte members
inline constexpr uint16_t kPacketPartyList50 = 0x0A44;        // 50-byte members (job, level)
inline constexpr uint16_t kPacketPartyList54 = 0x0AE5;        // 54-byte members (character id)
inline constexpr uint16_t kPacketPartyMember = 0x0104;        // 79
inline constexpr uint16_t kPacketPartyMember85 = 0x0A43;      // 85: job, level, options
inline constexpr uint16_t kPacketPartyMember89 = 0x0AE4;      // 89: and the character id
inline constexpr uint16_t kPacketPartyLeader = 0x07FC;        // 10
inline constexpr uint16_t kPacketPartyMemberHp = 0x0106;      // 10: 16-bit values
inline constexpr uint16_t kPacketPartyMemberHp32 = 0x080E;    // 14: 32-bit values
inline constexpr uint16_t kPacketPartyMemberDead = 0x0AB2;    // 7
inline constexpr uint16_t kPacketPartyMemberJob = 0x0ABD;     // 10
inline constexpr uint16_t kPacketPartyMemberPickup = 0x02B8;  // 22
inline constexpr uint16_t kPacketEquipDamaged = 0x02BB;       // 8
inline constexpr uint16_t kPacketPartyMemberLeave = 0x0105;   // 31
inline constexpr uint16_t kPacketMemberMapNotice = 0x01EC;    // 26

class CPartyPackets : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CPartyPackets>> Routes();

 private:
  // The party list: replaces the session's party (name, members, own-leader
  // flag). A list with no members (28 bytes) redraws nothing; the newer
  // forms read the saved mini-party entries and rebuild the mini-party
  // windows.
  void OnPartyList(const uint8_t* packet, size_t length);
  // One member joined or changed (all three forms): stored by name.
  void OnPartyMember(const uint8_t* packet, size_t length);
  void OnPartyLeader(const uint8_t* packet, size_t length);
  // Both hit-point forms: the actor's gauge, the party window and the
  // member's mini-party window.
  void OnPartyMemberHp(const uint8_t* packet, size_t length);
  void OnPartyMemberDead(const uint8_t* packet, size_t length);
  void OnPartyMemberJob(const uint8_t* packet, size_t length);
  void OnPartyMemberPickup(const uint8_t* packet, size_t length);
  void OnEquipDamaged(const uint8_t* packet, size_t length);
  // A member left (or was expelled); the player leaving clears the party.
  void OnPartyMemberLeave(const uint8_t* packet, size_t length);
  // A guild member's map: listed on the player's map, else its mark goes.
  void OnMemberMapNotice(const uint8_t* packet, size_t length);
};
