#pragma once
// Work for the worker pool, and the two queues between the pool's threads and
// its owner. Works with the same key pair never run at the same time and keep
// their order; others pass them. The queues do not own the works: whoever
// posts one (usually through an NAsyncWorkPtr from the object pools) keeps it
// alive until its Complete has run.

#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "app/n_semaphore.h"

class NAsyncWork {
 public:
  using Key = std::pair<int, int>;

  explicit NAsyncWork(std::string typeName) : m_typeName(std::move(typeName)) {}
  virtual ~NAsyncWork() = default;
  NAsyncWork(const NAsyncWork&) = delete;
  NAsyncWork& operator=(const NAsyncWork&) = delete;

  // On a worker thread; true asks to run again before the works behind it
  // with the same key.
  virtual bool Execute() = 0;
  // On the thread that calls NAsyncWorkMgr::ProcessResponses.
  virtual void Complete() = 0;

  // The pool this object goes back to.
  const std::string& GetTypeName() const { return m_typeName; }
  const Key& GetKey() const { return m_key; }
  void SetKey(int a, int b) { m_key = {a, b}; }

 private:
  std::string m_typeName;
  Key m_key{0, 0};
};

class NAsyncWorkRequestQueue {
 public:
  // Pop looks at no more than this many waiting works.
  static constexpr int kScanLimit = 40;

  NAsyncWorkRequestQueue() = default;
  virtual ~NAsyncWorkRequestQueue() = default;
  NAsyncWorkRequestQueue(const NAsyncWorkRequestQueue&) = delete;
  NAsyncWorkRequestQueue& operator=(const NAsyncWorkRequestQueue&) = delete;

  bool IsReady() const { return m_bReady; }
  void Push(NAsyncWork* work);
  void PushFront(NAsyncWork* work);
  // The first of the first kScanLimit works whose key is not busy, now marked
  // busy; null (and one more waiting worker) when there is none.
  NAsyncWork* Pop();
  // Frees the work's key and wakes one waiting worker.
  void Done(NAsyncWork* work);
  NSemaphore& GetSemaphore() { return m_semaphore; }

 private:
  bool m_bReady = true;
  std::deque<NAsyncWork*> m_works;
  std::list<NAsyncWork::Key> m_busyKeys;
  int m_waitingWorkers = 0;
  NSemaphore m_semaphore{0, 2147483647};
  std::recursive_mutex m_lock;
};

class NAsyncWorkResponseQueue {
 public:
  NAsyncWorkResponseQueue() = default;
  virtual ~NAsyncWorkResponseQueue() = default;
  NAsyncWorkResponseQueue(const NAsyncWorkResponseQueue&) = delete;
  NAsyncWorkResponseQueue& operator=(const NAsyncWorkResponseQueue&) = delete;

  bool IsReady() const { return m_bReady; }
  void Push(NAsyncWork* work);
  NAsyncWork* Pop();  // null when empty

 private:
  bool m_bReady = true;
  std::deque<NAsyncWork*> m_works;
  std::recursive_mutex m_lock;
};
