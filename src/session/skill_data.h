#pragma once
// CSkillData: one skill of any skill list (the character's, homunculus's,
// mercenary's and guild's, the skill windows, quick slots and skill tree),
// and the skill questions the shared Lua state answers. Main thread only.

#include <cstdint>
#include <vector>

class CLuaBridge;

class CSkillData {
 public:
  CSkillData() = default;
  explicit CSkillData(int skillId) : m_skillId(skillId) {}
  CSkillData(const CSkillData&) = default;
  CSkillData& operator=(const CSkillData&) = default;
  ~CSkillData() = default;

  // The display and id names of m_skillId (see GetSkillName, GetSkillIdName).
  const char* GetName() const;
  const char* GetIdName() const;
  // SP used at the level; 0 when the scripts do not answer.
  int GetLevelUseSpAmount(int level) const;

  int32_t m_valid = 0;
  int32_t m_skillId = 0;
  int32_t m_targetType = 0;  // 0: no SP cost
  int32_t m_level = 0;
  int32_t m_spCost = 0;
  int32_t m_upgradable = 0;
  int32_t m_range = 0;
  // Not owned: a Lua string of the shared state or a literal.
  const char* m_name = "Unknown-Skill";
  int32_t m_treeColumn = 0;
  int32_t m_treeRow = 0;
  int32_t m_treeValue = 0;
  std::vector<int32_t> m_extraValues;
};

// Display name ("Unknown-Skill" when the scripts do not answer); 5042 and
// 5043 are asked as 5028 and 5036.
const char* GetSkillName(int skillId);
// Id name ("Zero Skill" when the scripts do not answer).
const char* GetSkillIdName(int skillId);
bool IsLevelUseSkill(int skillId);
// The same question put to a given Lua state (a session's own); false when it
// cannot be asked (no state, no function).
bool AskLevelUseSkill(CLuaBridge* lua, int skillId);

// Skills that may be aimed at another player's character.
bool IsPlayerTargetSkill(int skillId);
// Skills added to those while Shift is held (or its option is on).
bool IsPlayerTargetSkillEx(int skillId);
// False for the skills whose use sends no skill-use message.
bool NeedsSkillUseMessage(int skillId);
