#pragma once
// The skill tree's reading of the session's skill records: a tree entry
// keeps its cell number, maximum level and tree flag in the three numbers the
// skill-tree script gives (column, row, value) and its prerequisites as
// (skill id, required level) pairs in its value list. Also the unspent skill
// points the tree plans with. Main thread only.

#include <functional>

class CSkillData;
struct CSessionCharacterData;

// The cell number of a tree entry (-1: not in the tree).
int TreeIndexOf(const CSkillData& entry);
int MaxLevelOf(const CSkillData& entry);
// Calls fn(skill id, required level) for each whole pair of the entry's
// prerequisites, in order.
void ForEachPrerequisite(const CSkillData& entry, const std::function<void(int, int)>& fn);
// The tier tab a prerequisite belongs to, by its skill id.
int TabOfSkill(int skillId);
// The character's unspent skill points (parameter 12).
int SkillPointsOf(const CSessionCharacterData& character);
