#pragma once
// Warnings in the chat window before the daily shutdown at local midnight, at
// the same thresholds as CPartialShutDownSchedule. Each interval counts from
// the set-up time (the last time never moves), so each firing comes at
// midnight minus a threshold. Nothing in the client creates one today.

#include <cstdint>
#include <memory>

#include "app/schedule.h"
#include "app/time32.h"

class CShutDownSchedule : public CSchedule {
 public:
  static constexpr int kMsgNotice = 2020;

  CShutDownSchedule(int32_t lastTime, int interval, int kind);
  ~CShutDownSchedule() override;

  // From the current time: before 06:00 local time nothing is set up;
  // otherwise the target is the next local midnight.
  void SetUp(int32_t currentTime);
  void OnTime(int32_t now) override;
  // The start's local hour is below 6.
  bool IsEarlyMorning() const;

  int GetNoticeCount() const { return m_noticeCount; }
  int32_t GetTargetTime() const { return m_targetTime.GetTime(); }

 private:
  void NextNotice();

  std::unique_ptr<CTime32> m_startTime;  // absent until SetUp
  CTime32 m_targetTime;
  int m_remainSec = 0;
  int m_noticeCount = 0;
};
