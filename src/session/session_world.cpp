// The session's questions about the map the player is on: the world's rule
// flags, its actors, the game mode's actor names and the player's status
// icons.

#include "session/session_world.h"

#include "3dlib/world.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/party_records.h"
#include "session/session_current_map.h"
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/session_world_host.h"
#include "session/status_icons.h"

std::vector<StatusIconRecord> g_statusIconList;

namespace {
SessionWorldHost g_worldHost;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
}  // namespace

void SetSessionWorldHost(const SessionWorldHost& host) { g_worldHost = host; }
const SessionWorldHost& GetSessionWorldHost() { return g_worldHost; }

void CCharacterNumbers::Reset() { *this = CCharacterNumbers{}; }

int CSessionCurrentMap::GetMapFlagA() const {
  const CWorld* world = g_worldHost.currentWorld ? g_worldHost.currentWorld() : nullptr;
  return world ? world->m_guildWarFlag : 0;
}

int CSessionCurrentMap::GetMapFlagB() const {
  const CWorld* world = g_worldHost.currentWorld ? g_worldHost.currentWorld() : nullptr;
  return world ? world->m_battlegroundFlag : 0;
}

bool CSessionIds::IsMonsterActor(const CGameActor* actor) {
  if (!actor || !g_worldHost.displayJob) return false;
  const int job = g_worldHost.displayJob(actor);
  return InRange(job, 1001, 3998) || InRange(job, 20021, 31999);
}

bool CSessionIds::IsMonster(int actorId, int job) {
  const CGameActor* actor = g_worldHost.findActor ? g_worldHost.findActor(actorId) : nullptr;
  if (actor && IsPcJob(static_cast<uint32_t>(job)) && g_worldHost.objectKind) {
    const int kind = g_worldHost.objectKind(actor);
    return kind == 1 || kind == 6;
  }
  return IsMonsterClassId(job);
}

std::string CSessionWorld::ActorName(int actorId) const {
  return m_actorNameQuery ? m_actorNameQuery(actorId) : std::string();
}

bool CSessionWorld::IsActorMenuEntryAvailable(int actorId) const {
  constexpr int kBaseLevelParam = 11, kLeastOwnLevel = 70, kMostTargetLevel = 50;
  const CSession& session = WholeSessionOf(*this);
  if (CharacterOf(session).params[kBaseLevelParam] < kLeastOwnLevel) return false;
  if (CSessionIds::IsSmallBodyJob(GroupOf<CSessionStatus>(session).m_job)) return false;
  if (m_familySwitch == 0) return false;
  const CGameActor* actor = FindActor(actorId);
  if (!actor) return false;
  const std::string name = ActorName(actorId);
  if (name.empty() || GroupOf<CSessionSocial>(session).GetPartyMemberByName(name.c_str()).m_valid == 0) return false;
  if (!g_worldHost.actorLevel || g_worldHost.actorLevel(actor) > kMostTargetLevel) return false;
  const int job = g_worldHost.displayJob ? g_worldHost.displayJob(actor) : -1;
  return !CSessionIds::IsSmallBodyJob(job) && !InRange(job, 4001, 4021);
}

bool CSessionWorld::LookupActor(int id, int32_t* foundId) const { return m_actorLookup && m_actorLookup(id, foundId); }

bool CSessionWorld::IsPlayerActorId(int id) const {
  int guildId = 0;
  if (id == 0 || !g_worldHost.playerGuildId || !g_worldHost.playerGuildId(&guildId)) return false;
  return id == guildId;
}

CGameActor* CSessionWorld::FindActor(int id) const {
  return g_worldHost.findActor ? g_worldHost.findActor(id) : nullptr;
}

bool CSessionIds::HasStatusIcon(int statusId) {
  for (const StatusIconRecord& record : g_statusIconList)
    if (record.statusId == statusId) return true;
  return false;
}
