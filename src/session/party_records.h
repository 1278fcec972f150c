#pragma once
// The records of the session's social lists: a party member or friend, and
// one entry of the mini-party windows.

#include <cstdint>
#include <string>

// A party member (the party list) or a friend (the messenger list).
struct CPartyMemberRecord {
  int32_t m_valid = 0;      // non-zero in every stored record
  int32_t m_accountId = 0;  // the party list's key
  int32_t m_charId = 0;     // the key by which a friend is removed
  std::string m_name;       // character name
  std::string m_mapName;    // map file name
  int32_t m_role = 0;       // 0 the leader, 1 the others
  int32_t m_offline = 0;    // 0 while online
  uint32_t m_color = 0;     // ARGB marker colour, from the position in the list
  uint16_t m_job = 0;       // job (class) id: the job icon and name
  uint16_t m_level = 0;     // base level
  int32_t m_dead = 0;       // 1 while the member is dead (the "_die" job icon)
};

// One entry of the mini-party windows: used flag, a member's account id, value.
struct CMiniPartyEntry {
  int32_t used = 0;
  int32_t key = 0;
  int32_t value = 0;
};
