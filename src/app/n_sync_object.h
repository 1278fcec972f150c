#pragma once
// NSyncObject: holds a lock for its own lifetime (the library's critical
// sections are re-entrant, so the lock is a recursive mutex).

#include <mutex>

class NSyncObject {
 public:
  explicit NSyncObject(std::recursive_mutex& lock) : m_lock(lock) { m_lock.lock(); }
  virtual ~NSyncObject() { m_lock.unlock(); }
  NSyncObject(const NSyncObject&) = delete;
  NSyncObject& operator=(const NSyncObject&) = delete;

 private:
  std::recursive_mutex& m_lock;
};
