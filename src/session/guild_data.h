#pragma once
// What the client knows about the player's own guild: name, master, notice,
// the information numbers, members, positions, related guilds, the expelled
// list and the pages the guild windows asked for. One process-wide object,
// g_guildData; the guild packets write it, the guild windows and the game
// mode read it. It sends nothing itself: after a change it asks the windows
// to refresh. Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "session/guild_records.h"

struct CGuildRelation {
  int32_t m_guildId = 0;
  int32_t m_kind = 0;
  std::string m_guildName;
};

// One line of the guild window's total-information page: an id, a name and
// four numbers. No packet fills the list; the page shows what it holds.
struct CGuildTotalInfo {
  int32_t m_id = 0;
  std::string m_name;
  int32_t m_first = 0, m_second = 0, m_third = 0, m_fourth = 0;
};

// How the store reaches the windows and the session; filled at start-up.
// Unset entries do nothing (the own character id then reads as 0).
struct CGuildDataHost {
  void (*refreshGuildWindows)() = nullptr;    // refresh message to each open guild window
  void (*invalidateGuildWindow)() = nullptr;  // redraw the first open guild window
  int32_t (*ownCharId)() = nullptr;
};

class CGuildData {
 public:
  static void SetHost(const CGuildDataHost& host);
  static const CGuildDataHost& GetHost();

  CGuildData();

  void AddMember(const CGuildMemberInfo& member);
  void ClearMembers();
  // 1 when the first member with the id (or name: same bytes) was removed.
  int RemoveMemberByCharId(int32_t charId);
  int RemoveMemberByName(const std::string& name);
  void SetMemberPosition(int32_t accountId, int32_t charId, int32_t positionId);
  // Shares from the contributions, and titles from the position table.
  void UpdateMemberShares();
  // Class, hair style and hair colour of the member with the character id.
  void UpdateMemberState(int32_t online, int32_t charId, int32_t job, int32_t hairStyle, int32_t hairColor);
  void SetMemberFlag(int32_t accountId, int32_t online);
  // A character name arrived: it replaces empty and placeholder names.
  void OnNameReply(int32_t charId, const std::string& name);
  void SetMasterCharId(int32_t charId);

  void UpdatePositionInfo(CGuildPositionInfo position);
  // The title of a position id; empty for an id the table does not hold
  // (which is not added to it).
  std::string PositionTitle(int32_t positionId) const;
  void RemoveRelation(int32_t guildId, int32_t kind);
  int CountRelations(int32_t kind) const;
  // Any kind of relation counts.
  bool IsRelatedGuild(int32_t guildId) const;

  void AddExpelledRecord(const CGuildBanishInfo& record);

  // No guild; m_onlineCount and m_masterCharId keep their values.
  void Reset();

  std::string m_guildName;
  std::string m_masterName;
  std::string m_noticeSubject;
  std::string m_noticeBody;
  int32_t m_level = 0;
  int32_t m_memberCount = 0;
  int32_t m_onlineCount = 0;
  int32_t m_maxMemberCount = 0;
  // The numbers of the information packets (offsets 18 to 38) and the text
  // the information page shows under message text 333.
  int32_t m_averageLevel = 0;
  std::string m_territory;
  int32_t m_exp = 0;
  int32_t m_keptValue = 0;  // offset 26: kept, not shown
  int32_t m_taxPoints = 0;
  int32_t m_honor = 0;  // the two tendency values of the information page's chart
  int32_t m_virtue = 0;
  int32_t m_money = 0;
  int32_t m_skillPoints = 0;  // the guild's skill points to spend
  int32_t m_menuFlags = -1;   // one bit per guild-window tab; -1 until the server sent it
  int32_t m_guildId = 0;
  int32_t m_emblemVersion = 0;
  int32_t m_canInvite = 0;
  int32_t m_canExpel = 0;
  int32_t m_isMaster = 0;
  int32_t m_infoRequested = 0;
  int32_t m_relationsRequested = 0;
  int32_t m_membersRequested = 0;
  int32_t m_positionsRequested = 0;
  int32_t m_skillsRequested = 0;
  int32_t m_expelledRequested = 0;
  int32_t m_masterCharId = 0;
  std::list<CGuildPositionInfo> m_positions;
  std::list<CGuildMemberInfo> m_members;
  std::list<CGuildRelation> m_relations;
  std::list<CGuildBanishInfo> m_expelled;
  std::list<CGuildTotalInfo> m_totalInfoList;
  std::map<int32_t, std::string> m_positionTitles;
  // Changes the guild windows collect for the game mode to send:
  // character id -> new position id, and position id -> edited position.
  std::map<int32_t, int32_t> m_pendingMemberPositions;
  std::map<int32_t, CGuildPositionInfo> m_pendingPositionEdits;

 private:
  void RecountOnline();
};

extern CGuildData g_guildData;
