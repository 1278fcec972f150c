#include "net/net_hosts.h"

#include "net/connection.h"
#include "net/replay_mgr.h"

void ListNetHosts(HostList& out) {
  out.push_back({"NetErrorMsg", GetNetErrorMsg() != nullptr});
  if (const CReplayMgr* replay = CReplayMgr::GetInstance()) out.push_back({"CReplayMgr::Host", replay->HasHost()});
}
