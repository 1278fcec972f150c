#pragma once
// First-in first-out byte queue over one contiguous buffer that never wraps:
// unread bytes are moved to the front only when the tail lacks room, and the
// storage grows (never shrinks) except through Reset.

#include <cstdint>
#include <memory>

class CByteQueue {
 public:
  CByteQueue() = default;
  // An empty queue with capacity bytes of storage (none when the allocation fails).
  explicit CByteQueue(int capacity);
  ~CByteQueue();
  CByteQueue(const CByteQueue&) = delete;
  CByteQueue& operator=(const CByteQueue&) = delete;

  // Drops every byte and resizes the storage to capacity bytes. False when the
  // capacity is negative or cannot be allocated (the queue is then empty
  // without storage).
  bool Reset(int capacity);
  // Adds len bytes at the end. Grows the storage to the larger of twice its
  // capacity and what the unread bytes plus len need. False, with nothing
  // added, for a negative length, a size beyond 32 bits or a failed allocation.
  bool Append(int len, const void* src);
  // Copies and consumes exactly len bytes; false, with nothing consumed, when
  // fewer are queued or len is negative.
  bool Read(int len, void* dst);
  // As Read without consuming.
  bool Peek(int len, void* dst) const;
  // Consumes len bytes without copying.
  bool Skip(int len);

  int GetSize() const { return m_writePos - m_readPos; }
  int GetCapacity() const { return m_capacity; }
  // The unread bytes (GetSize of them); null while the queue has no storage.
  const uint8_t* Data() const { return m_data ? m_data.get() + m_readPos : nullptr; }

 private:
  bool Grow(int64_t needed);
  void Consume(int len);

  std::unique_ptr<uint8_t[]> m_data;
  int32_t m_capacity = 0;
  int32_t m_readPos = 0;   // first unread byte
  int32_t m_writePos = 0;  // one past the last written byte
};
