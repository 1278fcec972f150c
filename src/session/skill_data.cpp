#include "session/skill_data.h"

#include <algorithm>
#include <span>

#include "app/lua_bridge.h"
#include "session/session_scripts.h"

namespace {

CLuaBridge* SharedLua() { return SessionScripts().m_luaBridge; }

struct IdRange {
  int first;
  int last;
};

bool InRanges(std::span<const IdRange> ranges, int id) {
  return std::any_of(ranges.begin(), ranges.end(), [id](const IdRange& r) { return id >= r.first && id <= r.last; });
}

constexpr IdRange kPlayerTarget[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {108, 108},   {138, 139},
    {231, 231},   {234, 237},   {255, 256},   {262, 262},   {280, 283},   {361, 361},   {445, 458},   {460, 465},
    {479, 479},   {494, 494},   {564, 564},   {572, 575},   {577, 577},   {593, 593},   {621, 622},   {626, 626},
    {636, 637},   {641, 643},   {645, 646},   {688, 691},   {694, 694},   {729, 729},   {1015, 1015}, {2001, 2001},
    {2012, 2012}, {2026, 2026}, {2041, 2043}, {2050, 2053}, {2275, 2275}, {2287, 2287}, {2322, 2322}, {2341, 2341},
    {2345, 2345}, {2347, 2348}, {2383, 2383}, {2421, 2421}, {2425, 2425}, {2451, 2451}, {2482, 2482}, {2515, 2515},
    {2537, 2537}, {3025, 3027}, {3031, 3034}, {5035, 5035}, {5038, 5041}, {5064, 5064}, {8021, 8021}, {8226, 8231},
    {8238, 8240},
};

constexpr IdRange kPlayerTargetEx[] = {
    {28, 30},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {77, 78},     {138, 139},
    {231, 231},   {234, 237},   {255, 255},   {280, 283},   {286, 286},   {289, 289},   {374, 374},
    {402, 402},   {463, 472},   {479, 479},   {1015, 1015}, {2001, 2001}, {2020, 2020}, {2026, 2027},
    {2050, 2053}, {2341, 2341}, {2344, 2348}, {2451, 2451}, {2515, 2515}, {8221, 8221},
};

constexpr IdRange kNoUseMessage[] = {
    {11, 21},   {27, 27},   {29, 30},     {32, 33},     {77, 77},     {86, 86},     {340, 340},
    {690, 690}, {731, 731}, {2008, 2008}, {2533, 2534}, {2536, 2536}, {5004, 5004},
};

}  // namespace

const char* GetSkillName(int skillId) {
  if (skillId == 5042) skillId = 5028;
  if (skillId == 5043) skillId = 5036;
  const char* name = nullptr;
  if (CallLuaFunction(SharedLua(), "GetSkillName", "d>s", skillId, &name) && name) return name;
  return "Unknown-Skill";
}

const char* GetSkillIdName(int skillId) {
  const char* name = nullptr;
  if (CallLuaFunction(SharedLua(), "GetSkillIdName", "d>s", skillId, &name) && name) return name;
  return "Zero Skill";
}

bool AskLevelUseSkill(CLuaBridge* lua, int skillId) {
  bool answer = false;
  if (!CallLuaFunction(lua, "IsLevelUseSkill", "d>b", skillId, &answer)) return false;
  return answer;
}

bool IsLevelUseSkill(int skillId) { return AskLevelUseSkill(SharedLua(), skillId); }

const char* CSkillData::GetName() const { return GetSkillName(m_skillId); }
const char* CSkillData::GetIdName() const { return GetSkillIdName(m_skillId); }

int CSkillData::GetLevelUseSpAmount(int level) const {
  int amount = 0;
  if (!CallLuaFunction(SharedLua(), "GetLevelUseSpAmount", "dd>d", m_skillId, level, &amount)) return 0;
  return amount;
}

bool IsPlayerTargetSkill(int skillId) { return InRanges(kPlayerTarget, skillId); }
bool IsPlayerTargetSkillEx(int skillId) { return InRanges(kPlayerTargetEx, skillId); }
bool NeedsSkillUseMessage(int skillId) { return !InRanges(kNoUseMessage, skillId); }
