#include "windows/social/guild_storage_log.h"

#include <algorithm>

namespace {
GuildStorageLog s_log;
}

GuildStorageLog& GetGuildStorageLog() { return s_log; }

void GuildStorageLog::Clear() {
  all.clear();
  deposits.clear();
  others.clear();
}

void GuildStorageLog::SortAndSplit() {
  std::stable_sort(all.begin(), all.end(), [](const SGuildStorageLogEntry& a, const SGuildStorageLogEntry& b) {
    return a.m_timeText > b.m_timeText;
  });
  deposits.clear();
  others.clear();
  for (const SGuildStorageLogEntry& entry : all) (entry.m_action == 1 ? deposits : others).push_back(entry);
}
