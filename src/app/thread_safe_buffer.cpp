#include "app/thread_safe_buffer.h"

ThreadSafeBuffer::~ThreadSafeBuffer() = default;

char* ThreadSafeBuffer::GetBuffer() {
  std::lock_guard<std::mutex> guard(m_lock);
  auto& slot = m_buffers[std::this_thread::get_id()];
  if (!slot) slot = std::make_unique<std::array<char, kSize>>();  // value-initialised: zeros
  return slot->data();
}
