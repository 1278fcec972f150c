// The skill lists of the character, homunculus, mercenary and guild, the
// three skill-tree lists and the list of skills in none of them: merges by
// skill id, removal, look-ups, the chosen casting levels, the raised-skill
// marks and the two per-skill effect tables.

#include "session/session_skills.h"

#include <algorithm>

#include "session/cooltimer_mgr.h"  // the overlays of the cool-downs
#include "session/session_groups.h"
#include "session/session_ids.h"
#include "session/session_scripts.h"
#include "session/session_windows.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace {

using SkillRecords = std::list<CSkillData>;

SkillRecords::iterator FindSkill(SkillRecords& list, int id) {
  return std::find_if(list.begin(), list.end(), [id](const CSkillData& s) { return s.m_skillId == id; });
}

CSkillData CopyOrMissing(const SkillRecords& list, int id) {
  for (const CSkillData& skill : list) {
    if (skill.m_skillId == id) return skill;
  }
  return CSkillData(-1);
}

CSkillData CopyAt(const SkillRecords& list, int n) {
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return CSkillData(-1);
  return *std::next(list.begin(), n);
}

void TakePacketFields(CSkillData& target, const CSkillData& rec, bool withTargetType) {
  if (withTargetType) target.m_targetType = rec.m_targetType;
  target.m_level = rec.m_level;
  target.m_spCost = rec.m_spCost;
  target.m_range = rec.m_range;
  target.m_upgradable = rec.m_upgradable;
}

// Updates the record with rec's id or appends rec; true when appended.
bool MergeInto(SkillRecords& list, const CSkillData& rec, bool withTargetType) {
  const auto it = FindSkill(list, rec.m_skillId);
  if (it == list.end()) {
    list.push_back(rec);
    return true;
  }
  TakePacketFields(*it, rec, withTargetType);
  return false;
}

void FillRange(std::vector<int>& table, int first, int last, int value) {
  for (int id = first; id <= last; ++id) table[id] = value;
}

void FillIds(std::vector<int>& table, std::initializer_list<int> ids, int value) {
  for (int id : ids) table[id] = value;
}

int TableEntry(const std::vector<int>& table, int64_t index) {
  return index >= 0 && static_cast<uint64_t>(index) < table.size() ? table[static_cast<size_t>(index)] : 0;
}

// Every skill group is part of a whole session; the Lua questions go to its
// script state.
CLuaBridge* LuaOf(CSessionSkills& skills) { return SameSession<CSessionScripts>(skills).m_luaBridge; }

}  // namespace

CSessionSkills::CSessionSkills()
    : m_skillUseLevel(kSkillIdCount),
      m_skillSecondEffect(kSkillIdCount),
      m_skillFirstEffect(kSkillIdCount),
      m_guildSkillUseLevel(17),
      m_homunSkillUseLevel(45),
      m_mercSkillUseLevel(243) {}

CSessionSkills::~CSessionSkills() = default;

void CSessionSkills::RefreshSkillWindows() {
  NotifySessionWindow(kWndSkillList, kMsgReread);
  NotifySessionWindow(kWndShortcut, kMsgReread);
  NotifySessionWindow(kWndQuickSlot, kMsgReread);
}

bool CSessionSkills::UpdatePlayerSkill(CSkillData rec, bool notify) {
  MergeExtraSkill(rec, false);
  const bool appended = MergeInto(m_skillList, rec, false);
  if (notify) RefreshSkillWindows();
  return appended;
}

bool CSessionSkills::UpdatePlayerSkillB(CSkillData rec, bool notify) {
  MergeExtraSkill(rec, false);
  const bool appended = MergeInto(m_skillList, rec, true);
  if (notify) RefreshSkillWindows();
  return appended;
}

void CSessionSkills::RefreshHomunSkillWindows() {
  NotifySessionWindow(kWndHomunSkillList, kMsgReread);
  NotifySessionWindow(kWndShortcut, kMsgReread);
}

void CSessionSkills::RefreshMercSkillWindows() {
  NotifySessionWindow(kWndMercSkillList, kMsgReread);
  NotifySessionWindow(kWndShortcut, kMsgReread);
}

bool CSessionSkills::UpdateHomunSkill(CSkillData rec, bool notify) {
  const bool appended = MergeInto(m_homunSkillList, rec, true);
  if (notify) RefreshHomunSkillWindows();
  return appended;
}

bool CSessionSkills::UpdateMercSkill(CSkillData rec, bool notify) {
  const bool appended = MergeInto(m_mercSkillList, rec, true);
  if (notify) RefreshMercSkillWindows();
  return appended;
}

bool CSessionSkills::UpdateGuildSkill(CSkillData rec) { return MergeInto(m_guildSkillList, rec, false); }

void CSessionSkills::SyncSkillUseLevel(const CSkillData& rec) {
  const int id = rec.m_skillId;
  if (rec.m_level == 0 || !AskLevelUseSkill(LuaOf(*this), id)) return;
  const int chosen = GetAnySkillUseLevel(id);
  if (chosen > 0 && chosen <= rec.m_level) return;
  if (CSessionIds::IsHomunSkill(id)) {
    SetHomunSkillUseLevel(id, rec.m_level);
  } else if (CSessionIds::IsMercSkill(id)) {
    SetMercSkillUseLevel(id, rec.m_level);
  } else {
    SetSkillUseLevel(id, rec.m_level);
  }
}

void CSessionSkills::MergeExtraSkill(CSkillData rec, bool notify) {
  for (SkillRecords& list : m_extraSkillLists) {
    const auto it = FindSkill(list, rec.m_skillId);
    if (it == list.end()) continue;
    TakePacketFields(*it, rec, true);
    SyncSkillUseLevel(rec);
    if (notify) RefreshSkillWindows();
    return;
  }
  if (rec.m_valid != 0) MergeOtherSkill(rec, notify);
}

void CSessionSkills::MergeOtherSkill(CSkillData rec, bool notify) {
  const auto it = FindSkill(m_otherSkillList, rec.m_skillId);
  if (it != m_otherSkillList.end()) {
    TakePacketFields(*it, rec, true);
    if (notify) RefreshSkillWindows();
    return;
  }
  if (rec.m_valid == 0) return;
  rec.m_treeColumn = -1;
  rec.m_treeValue = 0;
  m_otherSkillList.push_back(std::move(rec));
}

void CSessionSkills::DeleteSkill(int skillId) {
  for (SkillRecords& list : m_extraSkillLists) {
    const auto it = FindSkill(list, skillId);
    if (it == list.end()) continue;
    CSkillData copy = *it;
    if (const auto saved = m_savedSkillLevels.find(skillId); saved != m_savedSkillLevels.end()) {
      copy.m_level = saved->second;
    }
    list.erase(it);
    list.push_back(std::move(copy));
    RefreshSkillWindows();
    return;
  }
  RemoveSkillEntries(skillId);
}

void CSessionSkills::RemoveSkillEntries(int skillId) {
  if (const auto it = FindSkill(m_skillList, skillId); it != m_skillList.end()) m_skillList.erase(it);
  if (const auto it = FindSkill(m_otherSkillList, skillId); it != m_otherSkillList.end()) {
    m_otherSkillList.erase(it);
    RefreshSkillWindows();
  }
}

CSkillData CSessionSkills::GetSkillInfo(int skillId) const {
  if (CSessionIds::IsHomunSkill(skillId)) return CopyOrMissing(m_homunSkillList, skillId);
  if (CSessionIds::IsMercSkill(skillId)) return CopyOrMissing(m_mercSkillList, skillId);
  return CopyOrMissing(m_skillList, skillId);
}

int CSessionSkills::GetAnySkillUseLevel(int skillId) const {
  if (CSessionIds::IsHomunSkill(skillId)) return GetHomunSkillUseLevel(skillId);
  if (CSessionIds::IsMercSkill(skillId)) return GetMercSkillUseLevel(skillId);
  return GetSkillUseLevel(skillId);
}

CSkillData CSessionSkills::GetPlayerSkillInfo(int skillId) const { return CopyOrMissing(m_skillList, skillId); }
CSkillData CSessionSkills::GetHomunSkillInfo(int skillId) const { return CopyOrMissing(m_homunSkillList, skillId); }
CSkillData CSessionSkills::GetMercSkillInfo(int skillId) const { return CopyOrMissing(m_mercSkillList, skillId); }
CSkillData CSessionSkills::GetPlayerSkillByPosition(int n) const { return CopyAt(m_skillList, n); }
CSkillData CSessionSkills::GetHomunSkillByPosition(int n) const { return CopyAt(m_homunSkillList, n); }
CSkillData CSessionSkills::GetMercSkillByPosition(int n) const { return CopyAt(m_mercSkillList, n); }
CSkillData CSessionSkills::GetGuildSkillByPosition(int n) const { return CopyAt(m_guildSkillList, n); }

CSkillData* CSessionSkills::FindSkillInLists(int skillId) {
  for (SkillRecords& list : m_extraSkillLists) {
    if (const auto it = FindSkill(list, skillId); it != list.end()) return &*it;
  }
  return nullptr;
}

void CSessionSkills::AddTreeSkill(int list, int skillId, const char* name, int column, int row, int value) {
  if (list < 0 || list >= static_cast<int>(m_extraSkillLists.size()) || !name || !name[0]) return;
  CSkillData entry(skillId);
  entry.m_valid = 1;
  entry.m_name = m_treeSkillNames.emplace(name).first->c_str();
  entry.m_treeColumn = column;
  entry.m_treeRow = row;
  entry.m_treeValue = value;
  m_extraSkillLists[static_cast<size_t>(list)].push_back(std::move(entry));
}

void CSessionSkills::AddTreeSkillNeed(int skillId, int needSkillId, int needLevel) {
  if (CSkillData* entry = FindSkillInLists(skillId)) {
    entry->m_extraValues.push_back(needSkillId);
    entry->m_extraValues.push_back(needLevel);
  }
}

void CSessionSkills::FillSkillEffectTables() {
  std::vector<int>& first = m_skillFirstEffect;
  std::vector<int>& second = m_skillSecondEffect;
  first.assign(kSkillIdCount, -1);
  second.assign(kSkillIdCount, -1);

  FillIds(first, {7}, 16);
  FillRange(first, 50, 53, 16);
  FillIds(first, {13}, 15);
  FillIds(first, {80}, 96);
  FillIds(first, {81}, 62);
  FillIds(first, {84, 341}, 93);
  FillIds(first, {89, 664}, 89);
  FillIds(first, {108}, 101);
  FillIds(first, {112}, 103);
  FillIds(first, {114}, 104);
  FillIds(first, {162}, 174);
  FillIds(first, {163}, 177);
  FillIds(first, {164}, 173);
  FillIds(first, {165}, 175);
  FillIds(first, {166}, 179);
  FillIds(first, {167}, 178);
  FillIds(first, {168}, 172);
  FillIds(first, {169}, 176);
  FillIds(first, {173}, 183);
  FillIds(first, {175}, 185);
  FillIds(first, {340}, 451);
  FillIds(first, {663, 678}, 454);
  FillRange(first, 666, 668, 454);

  FillIds(second, {0}, 0);
  FillRange(second, 3, 6, 1);
  FillRange(second, 8, 11, 1);
  FillIds(second, {13, 17}, 1);
  FillRange(second, 22, 41, 1);
  FillRange(second, 43, 53, 1);
  FillIds(second, {135, 267, 273, 371, 372, 382, 394, 499, 689, 690, 742, 1001, 1009, 2031, 2033, 2329, 2448, 2518}, 1);
  FillIds(second, {7}, 17);
  FillIds(second, {15, 88}, 28);
  FillIds(second, {16}, 23);
  FillIds(second, {42}, 10);
  FillIds(second, {54}, 140);
  FillIds(second, {56, 58, 397}, 81);
  FillIds(second, {59}, 3);
  FillIds(second, {62, 115}, 73);
  FillIds(second, {66}, 84);
  FillIds(second, {67}, 88);
  FillIds(second, {68, 77, 79, 156, 189, 2038}, 152);
  FillIds(second, {74}, 76);
  FillIds(second, {75}, 75);
  FillIds(second, {76}, 87);
  FillIds(second, {78}, 85);
  FillIds(second, {80, 81, 83, 186, 534, 654}, 49);
  FillIds(second, {84}, 94);
  FillIds(second, {85, 187}, 52);
  FillIds(second, {89, 184, 537, 720, 723, 2203, 2204, 2447}, 51);
  FillRange(second, 90, 92, 147);
  FillIds(second, {185}, 147);
  FillIds(second, {93}, 60);
  FillIds(second, {129, 381}, 115);
  FillIds(second, {136, 272, 2005, 2022}, 122);
  FillIds(second, {137}, 132);
  FillIds(second, {140}, 124);
  FillIds(second, {153}, 170);
  FillIds(second, {159}, 181);
  FillIds(second, {171}, 186);
  FillIds(second, {172}, 191);
  FillIds(second, {176}, 125);
  FillIds(second, {178}, 193);
  FillIds(second, {179}, 194);
  FillIds(second, {180}, 195);
  FillIds(second, {181}, 196);
  FillIds(second, {182}, 197);
  FillIds(second, {188}, 192);
  FillIds(second, {190}, 184);
  FillIds(second, {191}, 198);
  FillIds(second, {192, 736, 2449}, 182);
  FillIds(second, {199, 2210}, 216);
  FillIds(second, {200}, 217);
  FillIds(second, {202}, 212);
  FillIds(second, {341}, 452);
  FillIds(second, {722}, 1052);
  FillIds(second, {1016}, 2);
  FillIds(second, {2304}, 183);
}

int CSessionSkills::GetSkillUseLevel(int id) const {
  if (id >= 1 && id < kSkillIdCount) return m_skillUseLevel[id];
  if (id > 10000) return TableEntry(m_guildSkillUseLevel, static_cast<int64_t>(id) - 10000);
  if (CSessionIds::IsHomunSkill(id)) return TableEntry(m_homunSkillUseLevel, id - 8000);
  return 0;
}

int CSessionSkills::GetHomunSkillUseLevel(int id) const {
  return id < 8000 ? 0 : TableEntry(m_homunSkillUseLevel, static_cast<int64_t>(id) - 8000);
}

int CSessionSkills::GetMercSkillUseLevel(int id) const {
  return id < 8200 ? 0 : TableEntry(m_mercSkillUseLevel, static_cast<int64_t>(id) - 8200);
}

int CSessionSkills::GetSkillSecondEffect(int id) const {
  return static_cast<uint32_t>(id) < m_skillSecondEffect.size() ? m_skillSecondEffect[id] : -1;
}

int CSessionSkills::GetSkillFirstEffect(int id) const {
  return static_cast<uint32_t>(id) < m_skillFirstEffect.size() ? m_skillFirstEffect[id] : -1;
}

void CSessionSkills::SetSkillUseLevel(int id, int level) {
  if (id >= 1 && id < static_cast<int>(m_skillUseLevel.size())) m_skillUseLevel[static_cast<size_t>(id)] = level;
}

// The callers pass ids within the tables; an id past a table's end is
// refused rather than written outside it.
void CSessionSkills::SetHomunSkillUseLevel(int id, int level) {
  const int64_t slot = static_cast<int64_t>(id) - 8000;
  if (slot >= 0 && slot < static_cast<int64_t>(m_homunSkillUseLevel.size())) {
    m_homunSkillUseLevel[static_cast<size_t>(slot)] = level;
  }
}

void CSessionSkills::SetMercSkillUseLevel(int id, int level) {
  const int64_t slot = static_cast<int64_t>(id) - 8200;
  if (slot >= 0 && slot < static_cast<int64_t>(m_mercSkillUseLevel.size())) {
    m_mercSkillUseLevel[static_cast<size_t>(slot)] = level;
  }
}

void CSessionSkills::SizeSkillUseLevelTables() {
  m_guildSkillUseLevel.resize(17);
  m_skillUseLevel.resize(kSkillIdCount);
  m_mercSkillUseLevel.resize(243);
  m_homunSkillUseLevel.resize(45);
}

bool CSessionSkills::UpdateExtraSkill(const CSkillData& skill) {
  for (CSkillData& entry : m_extraSkillList) {
    if (entry.m_skillId == skill.m_skillId) {
      entry.m_level = skill.m_level;
      entry.m_spCost = skill.m_spCost;
      entry.m_upgradable = skill.m_upgradable;
      return false;
    }
  }
  m_extraSkillList.push_back(skill);
  return true;
}

CSkillData CSessionSkills::GetExtraSkillInfo(int id) const {
  for (const CSkillData& entry : m_extraSkillList) {
    if (entry.m_skillId == id) return entry;
  }
  return CSkillData(-1);
}

void CSessionSkills::RecordSkillRaise(const CSkillData& skill) {
  if (skill.m_level == 0) return;
  for (const auto& list : m_extraSkillLists) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const CSkillData& entry) { return entry.m_skillId == skill.m_skillId; });
    if (it == list.end()) continue;
    if (it->m_level < skill.m_level) {
      m_raisedSkills[skill.m_skillId] = {it->m_level, skill.m_level};
      m_raisedSkillFlags[skill.m_skillId] = 1;
    }
    return;
  }
}

void CSessionSkills::FlushRaisedSkillMarks() {
  for (int id : m_raisedSkillClearQueue) {
    if (m_raisedSkills.erase(id)) m_raisedSkillFlags.erase(id);
  }
  m_raisedSkillClearQueue.clear();
}

void CSessionSkills::UpdateRaisedSkill(CSkillData& skill) {
  const auto it = m_raisedSkills.find(skill.m_skillId);
  if (it != m_raisedSkills.end()) {
    auto& [oldLevel, newLevel] = it->second;
    const int level = skill.m_level;
    if (level == oldLevel || newLevel < level) m_raisedSkillClearQueue.push_back(skill.m_skillId);
    if (oldLevel < level && level < newLevel) {
      // Part of the raise has arrived: keep showing the rest as pending.
      oldLevel = level;
      skill.m_level = newLevel;
    }
  }
  FlushRaisedSkillMarks();
}

void CSessionSkills::ShowRaisedSkillOldLevel(const CSkillData& current, CSkillData* shown) {
  if (!shown) return;
  const auto it = m_raisedSkills.find(shown->m_skillId);
  if (it == m_raisedSkills.end()) return;
  shown->m_level = it->second.first;
  if (current.m_level == it->second.second) m_raisedSkillClearQueue.push_back(current.m_skillId);
}

void CSessionSkills::TakeRaisedSkillOldLevel(int* out, int id, int key) {
  const auto it = m_raisedSkills.find(key);
  if (it == m_raisedSkills.end() || !out) return;
  if (key != id) {
    *out = it->second.first;
    return;
  }
  const auto flag = m_raisedSkillFlags.find(id);
  if (flag == m_raisedSkillFlags.end() || flag->second == 0) return;
  *out = it->second.first;
  flag->second = 0;  // handed out once
}

void CSessionSkills::ResetFirstRaisedSkillOldLevel() {
  if (!m_raisedSkills.empty()) m_raisedSkills.begin()->second.first = 0;
}

void CSessionSkills::SetAllSkillMarks() {
  for (const auto& raised : m_raisedSkills) m_raisedSkillFlags[raised.first] = 1;
}
