#pragma once
// CSchedule: one piece of timed work for CTimeScheduler. Times are whole
// seconds of the 32-bit wall clock (plat::GetTimeSeconds). Main thread only.

#include <cstdint>

// Hands out schedule ids: one process-wide counter, so ids run 1, 2, 3, ...
// in creation order whatever the schedule's class.
class CSchedulerIDAlocator {
 public:
  static int GetNewID();
  // Starts the count again at 0 (tests only: a program run never resets it).
  static void Reset();

 private:
  static int s_lastId;
};

class CSchedule {
 public:
  enum Kind { kOneShot = 0, kPeriodic = 1, kRandomInterval = 2 };
  // A random interval is kRandomBase plus up to kRandomRange seconds.
  static constexpr int kRandomBase = 30;
  static constexpr int kRandomRange = 300;

  // Enabled and not held. Subclasses take the id from CSchedulerIDAlocator.
  CSchedule(int32_t lastTime, int interval, int kind, int id, int extra);
  virtual ~CSchedule();
  CSchedule(const CSchedule&) = delete;
  CSchedule& operator=(const CSchedule&) = delete;

  // Fires the schedule; the base moves the last time (or disables a one-shot).
  virtual void OnTime(int32_t now);

  // True when the interval is positive and lastTime + interval < now.
  bool IsDue(int32_t now) const;
  // The next CTimeScheduler::Run removes and deletes the schedule.
  void Stop() { m_bEnabled = false; }

  int GetID() const { return m_id; }
  int GetExtra() const { return m_extra; }
  int GetInterval() const { return m_interval; }
  int32_t GetLastTime() const { return m_lastTime; }
  void SetLastTime(int32_t time) { m_lastTime = time; }
  bool IsEnabled() const { return m_bEnabled; }
  // A held schedule stays in the list but does not fire; its owner sets it.
  bool IsHeld() const { return m_bHold; }
  void SetHold(bool hold) { m_bHold = hold; }

  // 30 + rand() / 32767.0 * 300, truncated: 30..330 seconds.
  static int DrawRandomInterval();

 protected:
  int m_id;
  int32_t m_lastTime;  // seconds; the interval counts from here
  int m_interval;      // seconds; 0 or less: never due
  int m_kind;          // Kind
  bool m_bEnabled = true;
  bool m_bHold = false;
  int m_extra;  // the caller's value, compared only by CTimeScheduler::IsScheduled
};
