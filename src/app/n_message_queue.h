#pragma once
// NMessageQueue: messages of three ints, first in first out; every post
// releases the queue's semaphore once, so a thread can wait for mail.

#include <deque>
#include <mutex>

#include "app/n_semaphore.h"

struct NMessage {
  bool ok = false;  // false: the queue was empty
  int a = 0;
  int b = 0;
  int c = 0;
};

class NMessageQueue {
 public:
  NMessageQueue();
  virtual ~NMessageQueue();
  NMessageQueue(const NMessageQueue&) = delete;
  NMessageQueue& operator=(const NMessageQueue&) = delete;

  bool IsReady() const { return m_bReady; }
  void Post(int a, int b, int c);
  NMessage Pop();
  NSemaphore& GetSemaphore() { return m_semaphore; }

 private:
  std::deque<NMessage> m_messages;
  std::recursive_mutex m_lock;
  NSemaphore m_semaphore{0, 2147483647};
  bool m_bReady = true;
};
