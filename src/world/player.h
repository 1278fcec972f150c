#pragma once
// CPlayer: the local player's actor, made by the world when a map loads and
// kept as the world's player (CWorld::GetPlayer). Here it is a player
// character that stands where the server put the character and walks where
// the messages send it; its own messages, input and requests come with the
// local player's code. Main thread only.

#include "world/pc.h"

class CPlayer : public CPc {
 public:
  CPlayer();
  ~CPlayer() override;

  bool OnProcess() override;
};
