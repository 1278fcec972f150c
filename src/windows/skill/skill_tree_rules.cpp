#include "windows/skill/skill_tree_rules.h"

#include "session/login_records.h"
#include "session/skill_data.h"

namespace {
constexpr int kParamSkillPoints = 12;
}  // namespace

int TreeIndexOf(const CSkillData& entry) { return entry.m_treeColumn; }
int MaxLevelOf(const CSkillData& entry) { return entry.m_treeRow; }

void ForEachPrerequisite(const CSkillData& entry, const std::function<void(int, int)>& fn) {
  const auto& values = entry.m_extraValues;
  for (size_t i = 0; i + 1 < values.size(); i += 2) fn(values[i], values[i + 1]);
}

int TabOfSkill(int skillId) {
  const auto in = [skillId](int first, int last) { return skillId >= first && skillId <= last; };
  if (in(1, 54) || in(142, 157) || in(411, 444) || in(500, 544)) return 0;
  if (in(2000, 2532)) return 2;
  return 1;
}

int SkillPointsOf(const CSessionCharacterData& character) {
  return static_cast<int>(character.params[kParamSkillPoints]);
}
