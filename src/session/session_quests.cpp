#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "session/quest_records.h"
#include "session/session_windows.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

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
  if (UIWindow* tracker = GetWnd(kWndQuestDisplay)) tracker->Invalidate();
  return true;
}

CQuestRecord* CSessionQuestData::FindQuest(int32_t questId) {
  const auto it =
      std::find_if(quests.begin(), quests.end(), [&](const CQuestRecord& q) { return q.questId == questId; });
  return it == quests.end() ? nullptr : &*it;
}

bool CSessionQuestData::EraseQuest(int32_t questId) {
  const auto it =
      std::find_if(quests.begin(), quests.end(), [&](const CQuestRecord& q) { return q.questId == questId; });
  if (it == quests.end()) return false;
  quests.erase(it);
  return true;
}

void CSessionQuestData::RefreshQuestWindows() {
  NotifySessionWindow(kWndOldQuest, kMsgReread);
  // Both flat pages: a quest switched off leaves page 0 and joins page 1.
  NotifySessionWindow(kWndQuest, kMsgQuestPageRefresh, kQuestPageActive);
  NotifySessionWindow(kWndQuest, kMsgQuestPageRefresh, kQuestPageInactive);
  NotifySessionWindow(kWndQuest, kMsgReread);
  NotifySessionWindow(kWndQuestDetail, kMsgReread);
  if (UIWindow* tracker = GetWnd(kWndQuestDisplay)) tracker->Invalidate();
}

CQuestRecord FindQuestRecord(int32_t questId) {
  if (const CQuestRecord* record = SessionQuestData().FindQuest(questId)) return *record;
  return CQuestRecord{};
}

std::array<uint8_t, CQuestRecord::kSnapshotSize> CQuestRecord::ToSnapshot() const {
  std::vector<uint8_t> out;
  out.reserve(kSnapshotSize);
  plat::ByteWriter w(out);
  w.I32(questId);
  w.U8(active);
  w.U8(objectiveCount);
  for (int16_t v : {year, month, day, hour, minute}) w.I16(v);
  for (int32_t v : monsterIds) w.I32(v);
  for (int16_t v : counts) w.I16(v);
  for (const auto& name : names) out.insert(out.end(), name.begin(), name.end());
  for (int16_t v : requiredCounts) w.I16(v);
  for (int32_t v : huntIds) w.I32(v);
  for (uint32_t v : conditions) w.U32(v);
  for (int16_t v : minLevels) w.I16(v);
  for (int16_t v : maxLevels) w.I16(v);
  std::array<uint8_t, kSnapshotSize> bytes{};
  std::copy_n(out.begin(), std::min(out.size(), bytes.size()), bytes.begin());
  return bytes;
}

std::optional<CQuestRecord> CQuestRecord::FromSnapshot(std::span<const uint8_t> bytes) {
  if (bytes.size() != kSnapshotSize) return std::nullopt;
  plat::ByteReader r(bytes);
  CQuestRecord q;
  q.questId = r.I32();
  q.active = r.U8();
  q.objectiveCount = std::min<uint8_t>(r.U8(), kMaxObjectives);
  for (int16_t* v : {&q.year, &q.month, &q.day, &q.hour, &q.minute}) *v = r.I16();
  for (int32_t& v : q.monsterIds) v = r.I32();
  for (int16_t& v : q.counts) v = r.I16();
  for (auto& name : q.names) {
    r.ReadBytes(name.data(), name.size());
    name.back() = 0;
  }
  for (int16_t& v : q.requiredCounts) v = r.I16();
  for (int32_t& v : q.huntIds) v = r.I32();
  for (uint32_t& v : q.conditions) v = r.U32();
  for (int16_t& v : q.minLevels) v = r.I16();
  for (int16_t& v : q.maxLevels) v = r.I16();
  return q;
}

void CSessionQuestData::MarkAchievementNew(int achievementId) {
  if (std::find(newAchievements.begin(), newAchievements.end(), achievementId) == newAchievements.end())
    newAchievements.push_back(achievementId);
}
