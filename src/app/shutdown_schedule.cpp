#include "app/shutdown_schedule.h"

#include "app/mode_mgr.h"
#include "app/partial_shutdown_schedule.h"
#include "app/schedule_host.h"

CShutDownSchedule::CShutDownSchedule(int32_t lastTime, int interval, int kind)
    : CSchedule(lastTime, interval, kind, CSchedulerIDAlocator::GetNewID(), 0) {}

CShutDownSchedule::~CShutDownSchedule() = default;

void CShutDownSchedule::SetUp(int32_t currentTime) {
  m_startTime = std::make_unique<CTime32>(currentTime);
  if (IsEarlyMorning()) return;
  m_targetTime.SetDate(m_startTime->GetYear(), m_startTime->GetMonth(), m_startTime->GetDay() + 1, 0);
  const int64_t left = static_cast<int64_t>(m_targetTime.GetTime()) - currentTime;
  m_remainSec = left > INT32_MAX ? INT32_MAX : left < INT32_MIN ? INT32_MIN : static_cast<int>(left);
  NextNotice();
}

bool CShutDownSchedule::IsEarlyMorning() const { return m_startTime && m_startTime->GetHour() < 6; }

void CShutDownSchedule::NextNotice() {
  // Unlike the partial shutdown, a notice exactly at its threshold still counts.
  while (m_noticeCount < static_cast<int>(kShutDownNoticeThresholds.size())) {
    const int d = m_remainSec - kShutDownNoticeThresholds[m_noticeCount];
    if (d >= 0) {
      m_interval = d;
      return;
    }
    ++m_noticeCount;
  }
}

void CShutDownSchedule::OnTime(int32_t now) {
  if (m_noticeCount > 5) {
    Stop();
    return;
  }
  if (!g_modeMgr.GetGameMode<CMode>()) return;
  if (auto text = FormatIntMessage(GetScheduleMsgStr(kMsgNotice), {})) AddChatLine(*text, kChatYellow);
  ++m_noticeCount;
  NextNotice();
}
