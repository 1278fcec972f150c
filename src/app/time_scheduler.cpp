#include "app/time_scheduler.h"

#include <algorithm>
#include <new>
#include <typeinfo>

#include "app/schedule.h"
#include "platform/clock.h"

CTimeScheduler* CTimeScheduler::s_instance = nullptr;

bool CTimeScheduler::CreateInstance() {
  if (s_instance) return false;
  std::unique_ptr<CTimeScheduler> scheduler(new (std::nothrow) CTimeScheduler());
  if (!scheduler || !scheduler->m_bReady) return false;
  s_instance = scheduler.release();
  return true;
}

void CTimeScheduler::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CTimeScheduler::~CTimeScheduler() = default;

CSchedule* CTimeScheduler::InsertSchedule(std::unique_ptr<CSchedule> schedule) {
  if (!schedule) return nullptr;
  schedule->SetLastTime(plat::GetTimeSeconds());
  m_schedules.push_back(std::move(schedule));
  return m_schedules.back().get();
}

CSchedule* CTimeScheduler::ReplaceSchedule(std::unique_ptr<CSchedule> schedule) {
  if (!schedule) return nullptr;
  // typeid of a named reference: the dynamic class, with no dereference
  // inside the operand.
  const CSchedule& added = *schedule;
  const std::type_info& type = typeid(added);
  const auto same = std::find_if(m_schedules.begin(), m_schedules.end(), [&type](const std::unique_ptr<CSchedule>& s) {
    if (!s) return false;
    const CSchedule& held = *s;
    return typeid(held) == type;
  });
  if (same == m_schedules.end()) return InsertSchedule(std::move(schedule));
  schedule->SetLastTime(plat::GetTimeSeconds());
  *same = std::move(schedule);
  return same->get();
}

CSchedule* CTimeScheduler::AddSchedule(int interval, int kind) {
  std::unique_ptr<CSchedule> schedule(
      new (std::nothrow) CSchedule(plat::GetTimeSeconds(), interval, kind, CSchedulerIDAlocator::GetNewID(), 0));
  if (!schedule) return nullptr;
  m_schedules.push_back(std::move(schedule));
  return m_schedules.back().get();
}

CSchedule* CTimeScheduler::FindSchedule(int id) const {
  for (const auto& schedule : m_schedules) {
    if (schedule && schedule->GetID() == id) return schedule.get();
  }
  return nullptr;
}

bool CTimeScheduler::IsScheduled(int extra) const {
  for (const auto& schedule : m_schedules) {
    if (schedule && schedule->GetExtra() == extra) return true;
  }
  return false;
}

void CTimeScheduler::Clear() { m_schedules.clear(); }

void CTimeScheduler::Run() {
  // A schedule inserted by a firing one is appended to the list and visited
  // in this same pass; std::list keeps the iterator valid across that.
  for (auto it = m_schedules.begin(); it != m_schedules.end();) {
    CSchedule* schedule = it->get();
    if (!schedule) {
      ++it;
      continue;
    }
    if (!schedule->IsEnabled()) {
      it = m_schedules.erase(it);
      continue;
    }
    // Read for each schedule: a firing may take a while (a blocking send).
    const int32_t now = plat::GetTimeSeconds();
    if (!schedule->IsHeld() && schedule->IsDue(now)) schedule->OnTime(now);
    ++it;
  }
}
