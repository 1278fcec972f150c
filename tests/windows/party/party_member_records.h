#pragma once
// The party member records the party window tests fill the session with:
// job 7, level 42, on map "x.gat".

#include <string>

#include "session/party_records.h"

namespace wtest {

inline CPartyMemberRecord PartyMember(int aid, const std::string& name, int role = 1, int offline = 0, int charId = 0) {
  CPartyMemberRecord m;
  m.m_valid = 1;
  m.m_accountId = aid;
  m.m_charId = charId;
  m.m_name = name;
  m.m_mapName = "x.gat";
  m.m_role = role;
  m.m_offline = offline;
  m.m_job = 7;
  m.m_level = 42;
  return m;
}

}  // namespace wtest
