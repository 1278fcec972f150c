#include "app/partial_shutdown_schedule.h"

#include <cstdint>

#include "app/mode_mgr.h"
#include "app/schedule_host.h"
#include "app/time32.h"

CPartialShutDownSchedule::CPartialShutDownSchedule(int32_t lastTime, int interval, int kind)
    : CSchedule(lastTime, interval, kind, CSchedulerIDAlocator::GetNewID(), 0) {}

CPartialShutDownSchedule::~CPartialShutDownSchedule() = default;

void CPartialShutDownSchedule::SetTimes(int32_t targetTime, int32_t currentTime) {
  m_startTime = std::make_unique<CTime32>(currentTime);
  m_targetTime = std::make_unique<CTime32>(targetTime);
  const int64_t left = static_cast<int64_t>(targetTime) - currentTime;
  if (left <= 0) return;  // keeps the constructed interval
  m_remainSec = left > INT32_MAX ? INT32_MAX : static_cast<int>(left);
  if (m_remainSec < 3600) {
    NextNotice();
  } else if (m_remainSec < 7200) {
    m_interval = m_remainSec - 3000;
  }
}

bool CPartialShutDownSchedule::IsOver() const {
  if (!m_startTime || !m_targetTime) return true;
  return static_cast<int64_t>(m_targetTime->GetTime()) - m_startTime->GetTime() < 1;
}

void CPartialShutDownSchedule::NextNotice() {
  while (m_noticeCount < static_cast<int>(kShutDownNoticeThresholds.size())) {
    const int d = m_remainSec - kShutDownNoticeThresholds[m_noticeCount];
    if (d > 0) {
      m_interval = d;
      return;
    }
    ++m_noticeCount;
  }
}

void CPartialShutDownSchedule::OnTime(int32_t now) {
  CSchedule::OnTime(now);
  if (!m_targetTime) return;  // never set up: there is nothing to warn about
  // Clamped to the int range: every use below is a comparison or a quotient.
  const int64_t left = static_cast<int64_t>(m_targetTime->GetTime()) - now;
  m_remainSec = left > INT32_MAX ? INT32_MAX : left < INT32_MIN ? INT32_MIN : static_cast<int>(left);
  if (m_remainSec >= 3600) {
    if (auto text =
            FormatIntMessage(GetScheduleMsgStr(kMsgHoursNotice), {m_remainSec / 3600, m_remainSec % 3600 / 60})) {
      AddChatLine(*text, kChatYellow);
    }
    return;
  }
  if (m_noticeCount > 5) {
    Stop();
    return;
  }
  if (!g_modeMgr.GetGameMode<CMode>()) return;
  CTime32& t = *m_targetTime;
  if (auto text = FormatIntMessage(GetScheduleMsgStr(kMsgDateNotice), {t.GetYear(), t.GetMonth(), t.GetDay(),
                                                                       t.GetHour(), t.GetMinute(), t.GetSecond()})) {
    AddChatLine(*text, kChatYellow);
  }
  ++m_noticeCount;
  NextNotice();
}
