#pragma once
// Buffers kept per calling thread for the formatters of format_buffer.h.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// Per-thread 2048-character buffers. A thread's buffer is made, zero-filled,
// on its first GetBuffer and stays in place until the object is destroyed.
class ThreadSafeBuffer {
 public:
  static constexpr size_t kSize = 2048;

  ThreadSafeBuffer() = default;
  virtual ~ThreadSafeBuffer();
  ThreadSafeBuffer(const ThreadSafeBuffer&) = delete;
  ThreadSafeBuffer& operator=(const ThreadSafeBuffer&) = delete;

  char* GetBuffer();

 private:
  std::mutex m_lock;
  std::map<std::thread::id, std::unique_ptr<std::array<char, kSize>>> m_buffers;
};
