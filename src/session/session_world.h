#pragma once
// CSessionWorld: what the map's actors ask of the session and what the
// session asks of them — an actor by its id, the player's guild id, the
// names and ids the running game mode answers for, and whether a weapon
// belongs to a job's motion set. Part of the session (CSession derives from
// it); reached through SessionWorld(). Outside a map every question answers
// false, null or an empty name.

#include <cstdint>
#include <string>

class CGameActor;

class CSessionWorld {
 public:
  // The game mode's answers while it runs (null when it is not running):
  // an actor's name, and whether an actor answers to an id (with its id).
  using ActorNameQuery = std::string (*)(int actorId);
  using ActorLookup = bool (*)(int id, int32_t* foundId);
  void SetActorNameQuery(ActorNameQuery query) { m_actorNameQuery = query; }
  void SetActorLookup(ActorLookup lookup) { m_actorLookup = lookup; }
  bool HasActorNameQuery() const { return m_actorNameQuery != nullptr; }
  bool HasActorLookup() const { return m_actorLookup != nullptr; }
  // The actor's name; empty without a game mode or a name.
  std::string ActorName(int actorId) const;
  // False without a game mode or when nobody in view answers to the id.
  bool LookupActor(int id, int32_t* foundId) const;

  // Answered through the world host (session_world_host.h).
  bool IsPlayerActorId(int id) const;
  CGameActor* FindActor(int id) const;

  // Whether the weapon belongs to the motion set of the job. weapon: a weapon
  // class below 104, else packed item ids (right hand low 16 bits, left hand
  // high 16 bits); the two-weapon jobs with a weapon in the left hand use the
  // class of the pair.
  bool IsWeaponForJob(int job, int motionSet, int weapon);

  // Whether the player menu may offer to ask the actor into the player's
  // family (the line of message 887): the player is at base level 70 or
  // more, not of a small-bodied (child) class, and the family switch is on;
  // the actor is in view, in the player's party (by the name the game mode
  // gives it), at level 50 or below, and of neither a child class nor a
  // transcendent one (4001 to 4021). The actor's own job is the one tested.
  bool IsActorMenuEntryAvailable(int actorId) const;
  // Set while the character may ask others into its family; off until the
  // server's family state says so.
  uint8_t m_familySwitch = 0;

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionWorld() = default;
  ~CSessionWorld() = default;

 private:
  ActorNameQuery m_actorNameQuery = nullptr;
  ActorLookup m_actorLookup = nullptr;
};

// The live session seen as its questions about the map's actors; asserts
// that the session is live.
CSessionWorld& SessionWorld();
