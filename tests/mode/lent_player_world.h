#pragma once
// A world with a test actor as its player, lent to a game mode state; apart
// from the map fixtures so that the packet tests without a player do not
// compile the actor's class.

#include "3dlib/world.h"
#include "world/game_mode_state.h"
#include "world/test_actor.h"

// A world whose player is a test actor, given to the state until the scope ends.
class LentPlayerWorld {
 public:
  explicit LentPlayerWorld(CGameModeState& state) : m_state(state), player(new TestActor) {
    world.AddGameObject(player);
    world.m_player = player;
    m_state.m_world = &world;
  }
  ~LentPlayerWorld() { m_state.m_world = nullptr; }
  LentPlayerWorld(const LentPlayerWorld&) = delete;
  LentPlayerWorld& operator=(const LentPlayerWorld&) = delete;

 private:
  CGameModeState& m_state;

 public:
  CWorld world;
  TestActor* player;  // owned by the world
};
