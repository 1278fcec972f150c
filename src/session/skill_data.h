#pragma once
// CSkillData: one skill in every skill list of the session, the skill
// windows and the skill tree. A value type; m_name is not owned (a Lua
// string or a literal).

#include <cstdint>
#include <vector>

struct CSkillData {
  CSkillData() = default;
  explicit CSkillData(int skillId) : m_skillId(skillId) {}

  int32_t m_valid = 0;  // 1 in records built from packets or the skill tree
  int32_t m_skillId = 0;
  int32_t m_targetType = 0;
  int32_t m_level = 0;
  int32_t m_spCost = 0;
  int32_t m_upgradable = 0;
  int32_t m_range = 0;
  const char* m_name = "Unknown-Skill";
  int32_t m_treeColumn = 0;
  int32_t m_treeRow = 0;
  int32_t m_treeValue = 0;
  std::vector<int32_t> m_extraValues;
};
