#pragma once
// The visuals of a skill used on a target, by skill id (the skill-use
// packet with a non-zero result).

#include <cstdint>

class CGameActor;
class CGameMode;

struct SkillUseVisuals {
  CGameMode& mode;
  int skillId = 0;
  int amount = 0;  // as the server sent it
  int level = 0;   // the amount held to 1..10 (skill 9 not capped above)
  int32_t sourceId = 0;
  uint32_t targetField = 0;
  CGameActor* source = nullptr;
  CGameActor* target = nullptr;
  CGameActor* ground = nullptr;  // the ground unit the target field names
  CGameActor* player = nullptr;
};

// The skill's row of the table; false when the skill has none.
bool PlaySkillUseRow(const SkillUseVisuals& visuals);
// The row, or for a skill without one the scripted skill-effect table.
void PlaySkillUseVisuals(const SkillUseVisuals& visuals);
