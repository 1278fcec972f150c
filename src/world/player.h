#pragma once
// CPlayer: the local player's actor, made by the world when a map loads and
// kept as the world's player (CWorld::GetPlayer). Here it is an actor that
// stands where the server put the character and walks where the messages
// send it; its layered look, input and requests come with the player
// character classes. Main thread only.

#include "world/game_actor.h"

class CPlayer : public CGameActor {
 public:
  CPlayer();
  ~CPlayer() override;

  bool OnProcess() override;
};
