#pragma once
// The game mode's name and character caches (a group of CGameModeState,
// reached through NameCache()): the names of the actors in view, the
// character names and name records asked of the server and when each was
// asked, and who waits for a name. Per map: made with the mode; the records
// and their request times are also emptied by the map-entry reset. Main
// thread only.

#include <cstdint>
#include <map>
#include <string>

// A name record of an actor (packets 0x195 and 0xa2f).
struct CharNameInfo {
  std::string name;
  std::string partyName;
  std::string guildName;
  std::string positionTitle;
  std::string fifthText;
};

class CModeNames {
 public:
  // The actor-name map's entry, or empty; a miss inserts nothing.
  std::string GetActorName(int id) const;
  // The first id (in key order) whose name has the same length and bytes; 0 when none.
  int FindActorIdByName(const char* name) const;
  // now minus the time the name (record) was last requested; 2500 when never.
  uint32_t GetNameRequestAge(int charId) const;
  uint32_t GetCharInfoRequestAge(int id) const;

  std::map<int, std::string> m_actorNames;
  std::map<int, std::string> m_charNames;
  std::map<int, CharNameInfo> m_charInfos;
  std::map<int, std::string> m_accountNames;  // account id to name (the character information packet)
  std::map<int, uint32_t> m_charInfoRequestTimes;
  std::map<int, uint32_t> m_charNameRequestTimes;
  std::map<int, int> m_nameWaiters;
};
