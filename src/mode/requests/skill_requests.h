#pragma once
// Using skills: on an actor, on the ground or with a text, the aiming mode
// that waits for the click and the skill-name shout over the caster. The
// skill windows, quick slots, the map input and the player actor send these
// codes. Main thread only.

#include <span>

#include "mode/requests/request_table.h"

class CGameMode;
struct PlayerGroundSkill;
struct PlayerGroundSkillText;

class CSkillRequests {
 public:
  explicit CSkillRequests(CGameMode& mode) : m_mode(mode) {}
  static std::span<const RequestRoute<CSkillRequests>> Routes();

  // The skill's packet, or the window a few skills open; 1 when a packet
  // went out.
  int OnSkillOnActor(const RequestArgs& r);
  int OnSkillOnCell(const RequestArgs& r);
  int OnSkillOnCellText(const RequestArgs& r);
  // The aiming mode: its end, its start for a skill, the aimed level's steps
  // and the two questions (the mode, the level).
  int OnEndAiming(const RequestArgs& r);
  int OnSkillAim(const RequestArgs& r);
  int OnAimedSkillUp(const RequestArgs& r);
  int OnAimedSkillDown(const RequestArgs& r);
  int OnSkillTargeting(const RequestArgs& r);
  int OnAimedSkillLevel(const RequestArgs& r);
  int OnSkillShout(const RequestArgs& r);

 private:
  // The ground skill's packet; withText, when given, holds the record and the
  // text of the text version.
  int UseOnCell(const PlayerGroundSkill* record, const PlayerGroundSkillText* withText);
  void StepAimedLevel(int step);

  CGameMode& m_mode;
};
