#pragma once
// Warnings in the chat window before a partial server shutdown: hourly while
// an hour or more is left, then at 1800, 900, 600, 300, 180 and 60 seconds
// before the target, and the schedule ends after the last one.

#include <array>
#include <cstdint>
#include <memory>

#include "app/schedule.h"

class CTime32;

// Seconds before the target at which a notice is due, in order; shared with
// CShutDownSchedule.
inline constexpr std::array<int, 6> kShutDownNoticeThresholds = {1800, 900, 600, 300, 180, 60};

class CPartialShutDownSchedule : public CSchedule {
 public:
  // Message-text ids: the date notice and the hours-and-minutes notice.
  static constexpr int kMsgDateNotice = 2348;
  static constexpr int kMsgHoursNotice = 2349;

  CPartialShutDownSchedule(int32_t lastTime, int interval, int kind);
  ~CPartialShutDownSchedule() override;

  // Target T and current time S; the first interval follows from T - S.
  void SetTimes(int32_t targetTime, int32_t currentTime);
  void OnTime(int32_t now) override;
  // The target is less than one second after the start.
  bool IsOver() const;

  int GetNoticeCount() const { return m_noticeCount; }

 private:
  void NextNotice();

  std::unique_ptr<CTime32> m_startTime;   // absent until SetTimes
  std::unique_ptr<CTime32> m_targetTime;  // absent until SetTimes
  int m_remainSec = 0;
  int m_noticeCount = 0;  // index of the next threshold
};
