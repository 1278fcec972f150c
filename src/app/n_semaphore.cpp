#include "app/n_semaphore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
std::condition_variable& Signal() {
  static std::condition_variable signal;
  return signal;
}

}  // namespace

NSemaphore::NSemaphore(long initial, long maximum) : m_count(initial), m_max(maximum) {}

bool NSemaphore::Release(long count) {
  {
    std::lock_guard<std::mutex> lock(Lock());
    if (count <= 0 || m_count > m_max - count) return false;
    m_count += count;
  }
  Signal().notify_all();
  return true;
}

bool NSemaphore::Acquire(int timeoutMs) { return WaitAny({this}, timeoutMs) == 0; }

long NSemaphore::GetCount() const {
  std::lock_guard<std::mutex> lock(Lock());
  return m_count;
}

int NSemaphore::WaitAny(std::initializer_list<NSemaphore*> semaphores, int timeoutMs) {
  std::unique_lock<std::mutex> lock(Lock());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    int index = 0;
    for (NSemaphore* s : semaphores) {
      if (s && s->m_count > 0) {
        --s->m_count;
        return index;
      }
      ++index;
    }
    if (timeoutMs < 0) {
      Signal().wait(lock);
    } else if (Signal().wait_until(lock, deadline) == std::cv_status::timeout) {
      // One last look: a release may have come with the time-out.
      index = 0;
      for (NSemaphore* s : semaphores) {
        if (s && s->m_count > 0) {
          --s->m_count;
          return index;
        }
        ++index;
      }
      return -1;
    }
  }
}
