#pragma once
// What the session asks of the map the player is on: the world of the running
// game mode and its actors live in libraries above the session, which answer
// through this host (installed with the world objects' hosts). Every member
// may stay null: the session then answers as outside a map. Main thread only.

class CGameActor;
class CWorld;

struct SessionWorldHost {
  // The running game mode's world; null outside a map.
  CWorld* (*currentWorld)() = nullptr;
  // The actor of the world's actor list with that server id; null when none.
  CGameActor* (*findActor)(int id) = nullptr;
  // The job an actor is drawn with (CGameActor::GetDisplayJob).
  int (*displayJob)(const CGameActor* actor) = nullptr;
  // The actor's display-kind byte (CGameActor::m_objectType).
  int (*objectKind)(const CGameActor* actor) = nullptr;
  // The actor's 16-bit level (CGameActor::m_level).
  int (*actorLevel)(const CGameActor* actor) = nullptr;
  // The guild id the player's actor reports; false without a player actor.
  bool (*playerGuildId)(int* guildId) = nullptr;
};

void SetSessionWorldHost(const SessionWorldHost& host);
const SessionWorldHost& GetSessionWorldHost();
