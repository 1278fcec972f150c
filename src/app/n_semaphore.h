#pragma once
// NSemaphore: a counting semaphore with a maximum, and a wait for the first of
// several semaphores to be available (what the worker threads wait on: their
// message queue or the request queue). All semaphores share one lock and one
// condition, which keeps the multi-wait simple; none of them is on a hot path.

#include <initializer_list>

class NSemaphore {
 public:
  NSemaphore(long initial, long maximum);
  NSemaphore(const NSemaphore&) = delete;
  NSemaphore& operator=(const NSemaphore&) = delete;

  // Adds count; false (and nothing added) when that would pass the maximum.
  bool Release(long count = 1);
  // Waits up to timeoutMs (-1: no limit) for one count.
  bool Acquire(int timeoutMs = -1);
  // Takes one count from the first available semaphore in the list and returns
  // its index; -1 when none became available within timeoutMs (-1: no limit).
  static int WaitAny(std::initializer_list<NSemaphore*> semaphores, int timeoutMs = -1);

  long GetCount() const;

 private:
  long m_count;
  long m_max;
};
