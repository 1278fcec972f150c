#include "app/n_async_work.h"

#include <algorithm>

#include "app/n_sync_object.h"

void NAsyncWorkRequestQueue::Push(NAsyncWork* work) {
  if (!work) return;
  {
    NSyncObject sync(m_lock);
    m_works.push_back(work);
  }
  m_semaphore.Release();
}

void NAsyncWorkRequestQueue::PushFront(NAsyncWork* work) {
  if (!work) return;
  {
    NSyncObject sync(m_lock);
    m_works.push_front(work);
  }
  m_semaphore.Release();
}

NAsyncWork* NAsyncWorkRequestQueue::Pop() {
  NSyncObject sync(m_lock);
  const size_t scan = std::min(m_works.size(), static_cast<size_t>(kScanLimit));
  for (size_t i = 0; i < scan; ++i) {
    NAsyncWork* work = m_works[i];
    if (std::find(m_busyKeys.begin(), m_busyKeys.end(), work->GetKey()) != m_busyKeys.end()) continue;
    m_busyKeys.push_back(work->GetKey());
    m_works.erase(m_works.begin() + static_cast<std::ptrdiff_t>(i));
    return work;
  }
  // The semaphore count this worker took stands for a work it cannot run
  // yet; Done gives it back.
  ++m_waitingWorkers;
  return nullptr;
}

void NAsyncWorkRequestQueue::Done(NAsyncWork* work) {
  bool wake = false;
  {
    NSyncObject sync(m_lock);
    auto it = std::find(m_busyKeys.begin(), m_busyKeys.end(), work->GetKey());
    if (it != m_busyKeys.end()) m_busyKeys.erase(it);
    if (m_waitingWorkers > 0) {
      --m_waitingWorkers;
      wake = true;
    }
  }
  if (wake) m_semaphore.Release();
}

void NAsyncWorkResponseQueue::Push(NAsyncWork* work) {
  if (!work) return;
  NSyncObject sync(m_lock);
  m_works.push_back(work);
}

NAsyncWork* NAsyncWorkResponseQueue::Pop() {
  NSyncObject sync(m_lock);
  if (m_works.empty()) return nullptr;
  NAsyncWork* work = m_works.front();
  m_works.pop_front();
  return work;
}
