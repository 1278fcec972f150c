// Small records kept for the packet handlers and feature windows: the
// achievement progress and titles, the tracked achievements, five pending
// item slots, a key-value table and the store search.

#include "session/session_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "session/session_groups.h"
#include "session/session_inventory.h"
#include "session/session_queries.h"
#include "session/session_windows.h"
#include "ui/chat_line.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace {

constexpr int kMaxTracked = 3;
constexpr int kMsgTooManyTracked = 2680;
constexpr size_t kLineTextMax = 40;

// One progress line of a tracked achievement.
CTrackedAchievementLine BuildLine(int uiType, const CAchievementResource& resource, int32_t progress) {
  CTrackedAchievementLine line;
  const std::string& text = resource.text;
  if (uiType == 0) {
    line.text = text.size() <= kLineTextMax ? "- " + text : "- " + text.substr(0, kLineTextMax) + "...";
    line.done = progress > 0;
  } else if (uiType == 1) {
    const std::string count = "(" + std::to_string(progress) + "/" + std::to_string(resource.count) + ")";
    if (text.size() + count.size() <= kLineTextMax) {
      line.text = "- " + text + " " + count;
    } else {
      const size_t keep = count.size() < kLineTextMax ? kLineTextMax - count.size() : 0;
      line.text = "- " + text.substr(0, keep) + "..." + count;
    }
    line.done = progress == resource.count;
  }
  return line;
}

void FillLines(CTrackedAchievement& entry, IAchievementSource* source, const CAchievementData& data) {
  entry.lines.clear();
  if (!source) return;
  const int uiType = source->GetUiType(entry.id);
  const std::vector<CAchievementResource> resources = source->GetResources(entry.id);
  // Only ten progress counters exist; later resource entries get no line.
  for (size_t r = 0; r < resources.size() && r < 10; ++r) {
    entry.lines.push_back(BuildLine(uiType, resources[r], data.m_progress[r]));
  }
}

}  // namespace

void CAchievementData::SetDate(int32_t time) {
  const plat::LocalTime local = plat::ToLocalTime(std::max(time, 0));
  m_year = static_cast<uint16_t>(local.year);
  m_month = static_cast<uint16_t>(local.month);
  m_day = static_cast<uint16_t>(local.day);
}

void CSessionRecords::ClearAchievementState() {
  m_completedAchievements.clear();
  m_achievementIds2.clear();
  m_trackedAchievements.clear();
  m_achievementWords.fill(0);
}

void CSessionRecords::StartAchievementTimer() { m_achievementTimer = plat::GetTickMs(); }

void CSessionRecords::ResetPendingItemSlots() {
  for (CItemData& item : m_pendingItems) item.Clear();
}

void CSessionRecords::ResetStoreSearchResults() {
  m_storeSearchResults.clear();
  m_storeSearchPage = m_storeSearchPageCount = 0;
  ClearStoreSearchValues();
}

void CSessionRecords::UpdateAchievementData(const CAchievementPacketRecord& record) {
  auto it = m_achievements.find(record.m_id);
  if (it == m_achievements.end()) {
    it = m_achievements.emplace(record.m_id, CAchievementData{}).first;
    it->second.m_known = 1;
  }
  CAchievementData& data = it->second;
  data.m_completed = record.m_completed;
  std::copy(std::begin(record.m_progress), std::end(record.m_progress), data.m_progress);
  data.m_completedAt = record.m_completedAt;
  data.m_rewardFlag = record.m_rewardFlag;
  data.SetDate(record.m_completedAt);
}

void CSessionRecords::GetAchievementData(CAchievementData* out, int achievementId) const {
  if (!out) return;
  const auto it = m_achievements.find(achievementId);
  *out = it == m_achievements.end() ? CAchievementData{} : it->second;
}

CAchievementData* CSessionRecords::GetOrCreateAchievementData(int achievementId) {
  auto it = m_achievements.find(achievementId);
  if (it == m_achievements.end()) {
    it = m_achievements.emplace(achievementId, CAchievementData{}).first;
    it->second.m_known = 1;
  }
  return &it->second;
}

int CSessionRecords::AddCompletedAchievement(int achievementId) {
  const int title = m_achievementSource ? m_achievementSource->GetRewardTitle(achievementId) : -1;
  if (title == -1) return -1;
  if (std::find(m_completedAchievements.begin(), m_completedAchievements.end(), title) !=
      m_completedAchievements.end()) {
    return -1;
  }
  m_completedAchievements.push_back(title);
  // Sort by the title texts, fetched once each (a failed call counts as "").
  std::vector<std::pair<std::string, int>> keyed;
  for (int id : m_completedAchievements) {
    const char* text = SameSession<CSessionQueries>(*this).GetTitleString(id);
    keyed.emplace_back(text ? text : "", id);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(
        a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  for (size_t i = 0; i < keyed.size(); ++i) m_completedAchievements[i] = keyed[i].second;
  NotifySessionWindow(kWndEquip, kMsgRefresh);
  return title;
}

bool CSessionRecords::BuildAchievementList(int achievementId) {
  const CAchievementData data = *GetOrCreateAchievementData(achievementId);
  const auto tracked = std::find_if(m_trackedAchievements.begin(), m_trackedAchievements.end(),
                                    [achievementId](const CTrackedAchievement& t) { return t.id == achievementId; });
  if (tracked != m_trackedAchievements.end()) {
    m_trackedAchievements.erase(tracked);
    return true;
  }
  if (m_trackedAchievements.size() >= static_cast<size_t>(kMaxTracked)) {
    ShowChatLine(GetMsgStr(kMsgTooManyTracked), kChatLightYellow);
    return false;
  }
  CTrackedAchievement entry;
  entry.id = achievementId;
  entry.done = data.m_completed;
  entry.title = m_achievementSource ? m_achievementSource->GetFirstText(achievementId) : std::string();
  FillLines(entry, m_achievementSource, data);
  m_trackedAchievements.push_back(std::move(entry));
  return true;
}

void CSessionRecords::BuildAchievementText(int achievementId) {
  for (CTrackedAchievement& entry : m_trackedAchievements) {
    if (entry.id != achievementId) continue;
    CAchievementData data;
    GetAchievementData(&data, achievementId);
    entry.done = data.m_completed;
    FillLines(entry, m_achievementSource, data);
    return;
  }
}

bool CSessionRecords::HasAchievementEntry(int achievementId) const {
  return std::any_of(m_trackedAchievements.begin(), m_trackedAchievements.end(),
                     [achievementId](const CTrackedAchievement& t) { return t.id == achievementId; });
}

bool CSessionRecords::HasAchievementEntries() const { return !m_trackedAchievements.empty(); }

bool CSessionRecords::ToggleTrackedExpanded(int achievementId) {
  for (CTrackedAchievement& entry : m_trackedAchievements) {
    if (entry.id != achievementId) continue;
    entry.expanded = !entry.expanded;
    return true;
  }
  return false;
}

void CSessionRecords::AddUniqueAchievementId(int achievementId) {
  if (std::find(m_achievementIds2.begin(), m_achievementIds2.end(), achievementId) == m_achievementIds2.end()) {
    m_achievementIds2.push_back(achievementId);
  }
}

void CSessionRecords::GetLatestAchievement(int* second, int* latest) const {
  int64_t best = -1;
  int64_t secondBest = -1;
  for (const auto& [id, data] : m_achievements) {
    if (!data.m_completed) continue;
    if (data.m_completedAt > best) {
      if (second && latest) *second = *latest;
      if (latest) *latest = id;
      secondBest = best;
      best = data.m_completedAt;
    } else if (data.m_completedAt > secondBest) {
      if (second) *second = id;
      secondBest = data.m_completedAt;
    }
  }
}

void CSessionRecords::RemovePendingItem(CItemData item) {
  auto same = std::find_if(m_pendingItems.begin(), m_pendingItems.end(),
                           [&](const CItemData& i) { return i.m_count != 0 && i.m_index == item.m_index; });
  if (same != m_pendingItems.end()) {
    same->m_count += item.m_count;
  } else {
    AddPendingItem(item);
  }
  // The slots are the attachments of the mail being written.
  NotifySessionWindow(kWndMailCompose, kMsgReread);
}

void CSessionRecords::AddPendingItem(CItemData item) {
  auto free =
      std::find_if(m_pendingItems.begin(), m_pendingItems.end(), [](const CItemData& i) { return i.m_count == 0; });
  if (free != m_pendingItems.end()) *free = item;
}

void CSessionRecords::ReturnPendingItems() {
  bool added = false;
  for (const CItemData& item : m_pendingItems) {
    if (item.m_count == 0) continue;
    SameSession<CSessionInventory>(*this).AddInventoryItem(item, false);
    added = true;
  }
  if (added) UpdateItemWindows();
}

void CSessionRecords::SplitPendingItem(int index, int amount) {
  for (CItemData& slot : m_pendingItems) {
    if (slot.m_count == 0 || slot.m_index != index) continue;
    // Never more than the slot holds.
    amount = std::clamp(amount, 0, slot.m_count);
    CItemData part = slot;
    part.m_count = amount;
    if (amount > 0) SameSession<CSessionInventory>(*this).AddInventoryItem(part, false);
    slot.m_count -= amount;
    UpdateItemWindows();
    return;
  }
}

void CSessionRecords::ClearPendingItems() {
  for (CItemData& item : m_pendingItems) item.m_count = 0;
  m_pendingItemWord = 0;
}

int CSessionRecords::CountPendingItems() const {
  return static_cast<int>(
      std::count_if(m_pendingItems.begin(), m_pendingItems.end(), [](const CItemData& i) { return i.m_count != 0; }));
}

CItemData CSessionRecords::GetPendingItem(int k) const {
  if (k < 0 || static_cast<size_t>(k) >= m_pendingItems.size()) return CItemData();
  return m_pendingItems[k];
}

int CSessionRecords::GetKeyValue(int key) const {
  for (const auto& [k, v] : m_keyValuePairs) {
    if (k == key) return v;
  }
  return -1;
}

void CSessionRecords::SetKeyValue(int key, int value) {
  for (auto& [k, v] : m_keyValuePairs) {
    if (k == key) {
      v = value;
      return;
    }
  }
  m_keyValuePairs.emplace_back(key, value);
}
