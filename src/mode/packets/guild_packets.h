#pragma once
// The map server's guild packets: the basic information, the member list and
// single members (joined, connection, appearance, position, departures and
// expulsions), character names, position titles and rights, the emblem, the
// guild skills, the expulsion list, related guilds and the clan. Each handler
// takes a whole packet (id at offset 0, little-endian) as the game mode's
// dispatcher cut it; a packet shorter than its fixed part, or whose length
// field does not fit the bytes given, changes nothing. List packets read only
// whole entries. They keep g_guildData, tell the game mode of members who
// come and go (requests 140 and 172) and refresh the open guild pages.
// Main thread only.

#include <cstdint>
#include <span>
#include <string>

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

void OnGuildInfoPacket(std::span<const uint8_t> packet);        // all three forms
void OnGuildMemberListPacket(std::span<const uint8_t> packet);  // all three forms
// Acts only once a guild page asked for the member list.
void OnGuildMemberAddPacket(std::span<const uint8_t> packet);  // all three forms
void OnGuildMemberPositionsPacket(std::span<const uint8_t> packet);
void OnGuildMemberStatePacket(std::span<const uint8_t> packet);  // 0x01F2 and 0x016D
void OnCharNamePacket(std::span<const uint8_t> packet);
void OnGuildPositionTitlesPacket(std::span<const uint8_t> packet);
void OnGuildPositionRightsPacket(std::span<const uint8_t> packet);
// Acts only once a guild page asked for the positions.
void OnGuildPositionsChangedPacket(std::span<const uint8_t> packet);
void OnGuildEmblemPacket(std::span<const uint8_t> packet);
void OnGuildSkillsPacket(std::span<const uint8_t> packet);
void OnGuildMenuBitsPacket(std::span<const uint8_t> packet);
// A member left or was expelled (all four forms); the player's own departure
// ends the guild in the store.
void OnGuildMemberGonePacket(std::span<const uint8_t> packet);
void OnGuildLeaveResultPacket(std::span<const uint8_t> packet);
void OnGuildExpelledListPacket(std::span<const uint8_t> packet);  // both forms
void OnGuildRelationPacket(std::span<const uint8_t> packet);      // list, added, removed
void OnClanPacket(std::span<const uint8_t> packet);               // information and leaving
// The storage log's parts; the last opens the log window (253).
void OnGuildStorageLogPacket(std::span<const uint8_t> packet);

// Calls the handler of the packet's id; false for an id that is none of the
// above (the packet is left to others).
bool HandleGuildPacket(std::span<const uint8_t> packet);

// How the handlers learn a character's name: the game mode's look-up, which
// also asks the server for a name it does not know. Until one is set, the
// name table of the running game mode state is read (nothing is asked).
using GuildCharNameQuery = std::string (*)(int charId);
void SetGuildCharNameQuery(GuildCharNameQuery query);
