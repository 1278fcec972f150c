#pragma once
// The player's lasting statuses and the icons that show them, in the order
// the statuses arrived: kept by the status packets (with their times, ms of
// the timer), read by the status-icon tests of the session, the status icons
// and their tooltips, the effects and the actors. One list for all of them.
// Process-wide; main thread only.

#include <cstdint>
#include <vector>

struct StatusIconRecord {
  int32_t statusId = 0;
  int32_t endTime = 0;  // 999999: no end
  int32_t value = 0;    // the status value
  int32_t totalTime = 0;
  int32_t remainingTime = 0;
};

extern std::vector<StatusIconRecord> g_statusIconList;
