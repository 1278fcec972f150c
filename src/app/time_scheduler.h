#pragma once
// CTimeScheduler: the one list of timed work. The game mode calls Run once per
// frame; Run fires every due schedule at most once and removes the schedules
// that were disabled before the pass. Schedules live across mode changes and
// are deleted with the scheduler. Main thread only; the list is not locked.

#include <cstdint>
#include <list>
#include <memory>

class CSchedule;

class CTimeScheduler {
 public:
  // False when a scheduler exists already (nothing changes) or it cannot be made.
  static bool CreateInstance();
  static CTimeScheduler* GetInstance() { return s_instance; }
  // Deletes the scheduler and every schedule; nothing when there is none.
  static void DestroyInstance();

  virtual ~CTimeScheduler();
  CTimeScheduler(const CTimeScheduler&) = delete;
  CTimeScheduler& operator=(const CTimeScheduler&) = delete;

  // Takes the schedule over, sets its last time to now and appends it.
  // Returns it (still owned by the scheduler), or null for a null schedule.
  CSchedule* InsertSchedule(std::unique_ptr<CSchedule> schedule);
  // The same for work of which only the newest may wait: the schedule takes
  // the place of the first one of its class in the list, which is deleted
  // (appended when there is none). Not for a schedule's own OnTime to call
  // with one of its class.
  CSchedule* ReplaceSchedule(std::unique_ptr<CSchedule> schedule);
  // A plain CSchedule with the last time now, a new id and extra 0.
  CSchedule* AddSchedule(int interval, int kind);
  // The first schedule in list order with that id, or null.
  CSchedule* FindSchedule(int id) const;
  bool IsScheduled(int extra) const;
  void Clear();
  // The per-frame pass.
  void Run();

  size_t GetCount() const { return m_schedules.size(); }

 private:
  CTimeScheduler() = default;

  static CTimeScheduler* s_instance;

  std::list<std::unique_ptr<CSchedule>> m_schedules;  // insertion order
  bool m_bReady = true;
};
