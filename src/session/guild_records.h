#pragma once
// The guild's people and titles as plain values: one member of the player's
// guild, one position (title, rights and tax) and one entry of the expulsion
// list. The guild packets build them, the guild store keeps the lists and the
// guild pages edit copies. Copies are deep; texts are in the service code page.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

struct CGuildMemberInfo {
  uint32_t m_aid = 0;
  uint32_t m_gid = 0;  // the key of name look-ups and of pending position changes
  // Empty until known; an unknown name is message text 581 + kNamelessMarker.
  std::string m_charName;
  int32_t m_hairStyle = 0;
  int32_t m_hairColor = 0;  // 0: the default palette
  int32_t m_job = 0;
  int32_t m_sex = 0;         // 1 male, 0 female
  int32_t m_positionId = 0;  // 0: the guild master's position
  std::string m_positionName;
  int32_t m_level = 0;
  std::string m_memo;
  float m_share = 0.0f;  // percent of all members' m_exp
  int32_t m_exp = 0;
  int32_t m_online = 0;
  uint32_t m_lastLogin = 0;  // seconds since 1970 (UTC); 0 when not sent
};

struct CGuildPositionInfo {
  int32_t m_rank = 0;
  int32_t m_positionId = 0;
  std::string m_positionName;  // at most 23 characters are sent
  int32_t m_canInvite = 0;     // 0 or 1
  int32_t m_canExpel = 0;      // 0 or 1
  int32_t m_payRate = 0;       // tax in percent
  int32_t m_extraRight = 0;    // 0 or 1; kept and sent back, no meaning of its own
};

struct CGuildBanishInfo {
  uint32_t m_gid = 0;  // 0 when the list packet carries no id
  std::string m_charName;
  std::string m_reason;
};

// Stands after message text 581 in a name that could not be found.
inline constexpr char kNamelessMarker[] = "<NAMELESS>";

// The rights bits of a position's 32-bit mode word; other bits are dropped.
inline constexpr uint32_t kPositionRightInvite = 0x01;
inline constexpr uint32_t kPositionRightExpel = 0x10;
inline constexpr uint32_t kPositionRightExtra = 0x100;

uint32_t PositionModeWord(const CGuildPositionInfo& position);
void SetPositionRights(CGuildPositionInfo& position, uint32_t modeWord);

// The name up to the first kNamelessMarker (the whole name without one).
std::string CutNamelessMarker(const std::string& name);
// True for a name that holds the marker: actions on it are refused.
bool IsNamelessName(const std::string& name);
// Message text 581 followed by the marker.
std::string NamelessName();

inline constexpr uint16_t kPacketGuildMemberPositionChange = 0x0155;
inline constexpr uint16_t kPacketGuildPositionChange = 0x0161;

// Request 0x0155 for the pending member positions (character id -> new
// position id); members not in the list are left out. Empty when nothing is
// left to send.
std::vector<uint8_t> BuildMemberPositionPacket(const std::list<CGuildMemberInfo>& members,
                                               const std::map<int32_t, int32_t>& pending);
// Request 0x0161 for the edited positions: 40-byte entries, the title cut to
// 23 bytes and zero-terminated. Empty when nothing is pending.
std::vector<uint8_t> BuildPositionChangePacket(const std::map<int32_t, CGuildPositionInfo>& pending);
