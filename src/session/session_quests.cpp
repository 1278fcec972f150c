#include "session/quest_records.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "session/session_windows.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

std::string CQuestRecord::Name(int i) const {
  const auto& name = names[static_cast<size_t>(i)];
  return std::string(name.data(), strnlen(name.data(), name.size()));
}

void CQuestRecord::SetName(int i, std::string_view text) {
  auto& name = names[static_cast<size_t>(i)];
  const size_t n = std::min(text.size(), name.size() - 1);
  name.fill(0);
  std::copy_n(text.data(), n, name.data());
}

void CQuestRecord::SetTimeLimit(int32_t seconds) {
  const int32_t at = std::max(seconds, 0);
  const plat::LocalTime local = plat::ToLocalTime(at);
  year = static_cast<int16_t>(local.year);
  month = static_cast<int16_t>(local.month);
  day = static_cast<int16_t>(local.day);
  hour = static_cast<int16_t>(at == 0 ? 0 : local.hour);
  minute = static_cast<int16_t>(at == 0 ? 0 : local.minute);
}

bool CSessionQuestData::SetQuestState(const CQuestRecord& record) {
  if (CQuestRecord* held = FindQuest(record.questId)) {
    held->active = record.active;
    return false;
  }
  quests.push_back(record);
  if (UIWindow* tracker = WindowMgr().GetWindow(kWndQuestDisplay)) tracker->Invalidate();
  return true;
}

CQuestRecord* CSessionQuestData::FindQuest(int32_t questId) {
  const auto it = std::find_if(quests.begin(), quests.end(), [&](const CQuestRecord& q) { return q.questId == questId; });
  return it == quests.end() ? nullptr : &*it;
}

bool CSessionQuestData::EraseQuest(int32_t questId) {
  const auto it = std::find_if(quests.begin(), quests.end(), [&](const CQuestRecord& q) { return q.questId == questId; });
  if (it == quests.end()) return false;
  quests.erase(it);
  return true;
}

void CSessionQuestData::RefreshQuestWindows() {
  NotifySessionWindow(kWndOldQuest, kMsgReread);
  NotifySessionWindow(kWndQuest, kMsgReread);
  if (UIWindow* tracker = WindowMgr().GetWindow(kWndQuestDisplay)) tracker->Invalidate();
}

void CSessionQuestData::RefreshQuestDetailWindow() { NotifySessionWindow(kWndQuestDetail, kMsgReread); }

void CSessionQuestData::MarkAchievementNew(int achievementId) {
  if (std::find(newAchievements.begin(), newAchievements.end(), achievementId) == newAchievements.end())
    newAchievements.push_back(achievementId);
}
