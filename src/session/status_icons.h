#pragma once
// The status icons the player's actor shows, in the order the statuses
// arrived: kept by the status packets, read by the status-icon tests of the
// session, the windows and the actors. Process-wide; main thread only.

#include <cstdint>
#include <vector>

struct StatusIconRecord {
  int32_t statusId = 0;
  int32_t words1 = 0;
  int32_t value = 0;  // the status value
  int32_t words3 = 0;
  int32_t words4 = 0;
};

extern std::vector<StatusIconRecord> g_statusIconList;
