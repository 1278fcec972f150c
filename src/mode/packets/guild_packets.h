#pragma once
// The map server's guild packets: the basic information, the member list and
// single members (joined, connection, appearance, position, departures and
// expulsions), character names, position titles and rights, the emblem, the
// guild skills, the expulsion list, related guilds and the clan. A packet
// shorter than its fixed part, or whose length field does not fit the bytes
// given, changes nothing; list packets read only whole entries. They keep
// g_guildData, tell the game mode of members who come and go (requests 140
// and 172) and refresh the open guild pages.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mode/packets/packet_route.h"

inline constexpr uint16_t kPacketGuildInfo = 0x0150;                // 110
inline constexpr uint16_t kPacketGuildInfoMoney = 0x01B6;           // 114: and the money value
inline constexpr uint16_t kPacketGuildInfoMasterId = 0x0A84;        // 94: master by character id
inline constexpr uint16_t kPacketGuildMembers = 0x0154;             // 104-byte entries
inline constexpr uint16_t kPacketGuildMembersNoName = 0x0A86;       // 80-byte entries
inline constexpr uint16_t kPacketGuildMembersShort = 0x0AA5;        // 34-byte entries
inline constexpr uint16_t kPacketGuildMemberAdd = 0x0182;           // 106
inline constexpr uint16_t kPacketGuildMemberAddNoName = 0x0A85;     // 82
inline constexpr uint16_t kPacketGuildMemberAddShort = 0x0AA6;      // 36
inline constexpr uint16_t kPacketGuildMemberPositions = 0x0156;     // 12-byte entries
inline constexpr uint16_t kPacketGuildMemberState = 0x01F2;         // 20
inline constexpr uint16_t kPacketGuildMemberOnline = 0x016D;        // 14
inline constexpr uint16_t kPacketCharName = 0x0194;                 // 30
inline constexpr uint16_t kPacketGuildPositionTitles = 0x0166;      // 28-byte entries
inline constexpr uint16_t kPacketGuildPositionRights = 0x0160;      // 16-byte entries
inline constexpr uint16_t kPacketGuildPositionsChanged = 0x0174;    // 40-byte entries
inline constexpr uint16_t kPacketGuildEmblem = 0x0152;              // at least 12
inline constexpr uint16_t kPacketGuildSkills = 0x0162;              // 37-byte entries from 6
inline constexpr uint16_t kPacketGuildMenuBits = 0x014E;            // 6
inline constexpr uint16_t kPacketGuildMemberLeft = 0x015A;          // 66: by name
inline constexpr uint16_t kPacketGuildMemberLeftById = 0x0A83;      // 46
inline constexpr uint16_t kPacketGuildMemberExpelled = 0x0839;      // 66: by name
inline constexpr uint16_t kPacketGuildMemberExpelledById = 0x0A82;  // 46
inline constexpr uint16_t kPacketGuildLeaveResult = 0x015E;         // 6
inline constexpr uint16_t kPacketGuildExpelledList = 0x0163;        // 64-byte entries
inline constexpr uint16_t kPacketGuildExpelledListById = 0x0A87;    // 44-byte entries
inline constexpr uint16_t kPacketGuildRelations = 0x014C;           // 32-byte entries
inline constexpr uint16_t kPacketGuildRelationAdded = 0x0185;       // 34
inline constexpr uint16_t kPacketGuildRelationRemoved = 0x0184;     // 10
inline constexpr uint16_t kPacketClanInfo = 0x098A;                 // at least 74
inline constexpr uint16_t kPacketClanLeft = 0x0989;                 // 2
inline constexpr uint16_t kPacketGuildStorageLog = 0x09DA;          // 83-byte entries from 8

class CGuildPackets : public CPacketFamily {
 public:
  static std::span<const PacketRoute<CGuildPackets>> Routes();

 private:
  void OnGuildInfo(const uint8_t* packet, size_t length);        // all three forms
  void OnGuildMemberList(const uint8_t* packet, size_t length);  // all three forms
  // Acts only once a guild page asked for the member list.
  void OnGuildMemberAdd(const uint8_t* packet, size_t length);  // all three forms
  void OnGuildMemberPositions(const uint8_t* packet, size_t length);
  void OnGuildMemberState(const uint8_t* packet, size_t length);  // 0x01F2 and 0x016D
  void OnCharName(const uint8_t* packet, size_t length);
  void OnGuildPositionTitles(const uint8_t* packet, size_t length);
  void OnGuildPositionRights(const uint8_t* packet, size_t length);
  // Acts only once a guild page asked for the positions.
  void OnGuildPositionsChanged(const uint8_t* packet, size_t length);
  void OnGuildEmblem(const uint8_t* packet, size_t length);
  void OnGuildSkills(const uint8_t* packet, size_t length);
  void OnGuildMenuBits(const uint8_t* packet, size_t length);
  // A member left or was expelled (all four forms); the player's own
  // departure ends the guild in the store.
  void OnGuildMemberGone(const uint8_t* packet, size_t length);
  void OnGuildLeaveResult(const uint8_t* packet, size_t length);
  void OnGuildExpelledList(const uint8_t* packet, size_t length);  // both forms
  void OnGuildRelation(const uint8_t* packet, size_t length);      // list, added, removed
  void OnClan(const uint8_t* packet, size_t length);               // information and leaving
  // The storage log's parts; the last opens the log window (253)
  // (guild_storage_log_packets.cpp).
  void OnGuildStorageLog(const uint8_t* packet, size_t length);
};

// How the handlers learn a character's name: the game mode's look-up, which
// also asks the server for a name it does not know. Until one is set, the
// name table of the running game mode state is read (nothing is asked).
using GuildCharNameQuery = std::string (*)(int charId);
void SetGuildCharNameQuery(GuildCharNameQuery query);
bool HasGuildCharNameQuery();
