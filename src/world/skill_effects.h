#pragma once
// The visuals of a skill report: the effects and sounds of a skill when it is
// used (on the caster), when it hits (on the caster, the target or the
// player) and when it is cast at a ground position. A skill that has an entry
// in the Lua skill-effect table ("HaveSkillEffectInfo" and its query
// functions) is shown from that entry only; the others fall back to the
// built-in rules. Effect ids the pooled manager has registered start there;
// any other id becomes an object effect on its owner, or a carrier at a point
// for ground effects. Unknown skill ids launch nothing. Main thread only.

class CGameActor;

// True when the skill has a Lua entry and its effect count could be read.
bool LaunchSkillUseEffects(int skillId, CGameActor* caster, CGameActor* target);
// The effects of a hit (hitCount as the server reported it); nothing without
// a caster or a target.
void LaunchSkillHitEffects(int skillId, int hitCount, CGameActor* caster, CGameActor* target);
// The Lua half of the hit effects: true when the skill has an entry,
// whatever it launched.
bool LaunchSkillTargetEffects(int skillId, CGameActor* target);
// The Lua ground effects at the cell centre (x, y, z): true when the skill
// has an entry.
bool LaunchSkillGroundEffects(int skillId, float x, float y, float z);
