#include "app/schedule.h"

#include "platform/rand.h"

int CSchedulerIDAlocator::s_lastId = 0;

int CSchedulerIDAlocator::GetNewID() { return ++s_lastId; }

void CSchedulerIDAlocator::Reset() { s_lastId = 0; }

CSchedule::CSchedule(int32_t lastTime, int interval, int kind, int id, int extra)
    : m_id(id), m_lastTime(lastTime), m_interval(interval), m_kind(kind), m_extra(extra) {}

CSchedule::~CSchedule() = default;

bool CSchedule::IsDue(int32_t now) const {
  // In 64 bits: a last time near the end of the 32-bit range must not wrap
  // into the past and fire at once.
  return m_interval > 0 && static_cast<int64_t>(m_lastTime) + m_interval < now;
}

void CSchedule::OnTime(int32_t now) {
  switch (m_kind) {
    case kOneShot:
      m_bEnabled = false;
      break;
    case kRandomInterval:
      m_interval = DrawRandomInterval();
      m_lastTime = now;
      break;
    default:
      m_lastTime = now;
      break;
  }
}

int CSchedule::DrawRandomInterval() {
  return kRandomBase + static_cast<int>(plat::Rand() / static_cast<double>(plat::kRandMax) * kRandomRange);
}
