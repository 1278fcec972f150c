#pragma once
// The ground-skill request records the player sends to the game mode;
// apart from the player's class so that a window that only holds a target
// cell does not compile the actors.

#include <cstdint>

// A ground skill request (request 70 and the ground-skill windows).
struct PlayerGroundSkill {
  int32_t skillId = 0;
  int32_t x = 0, y = 0;
  int32_t level = 0;
};
// A ground skill with a text (request 131: the talkie box).
struct PlayerGroundSkillText {
  PlayerGroundSkill skill;
  const char* text = nullptr;
};
