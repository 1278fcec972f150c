#include "app/n_message_queue.h"

#include "app/n_sync_object.h"

NMessageQueue::NMessageQueue() = default;

NMessageQueue::~NMessageQueue() = default;

void NMessageQueue::Post(int a, int b, int c) {
  {
    NSyncObject sync(m_lock);
    m_messages.push_back({true, a, b, c});
  }
  m_semaphore.Release();
}

NMessage NMessageQueue::Pop() {
  NSyncObject sync(m_lock);
  if (m_messages.empty()) return {};
  NMessage m = m_messages.front();
  m_messages.pop_front();
  return m;
}
