#include "net/byte_queue.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {
constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max();
}

CByteQueue::CByteQueue(int capacity) { Reset(capacity); }

CByteQueue::~CByteQueue() = default;

bool CByteQueue::Reset(int capacity) {
  m_readPos = 0;
  m_writePos = 0;
  if (capacity < 0) capacity = 0;
  if (capacity == m_capacity && (m_data || capacity == 0)) return true;
  m_data.reset();
  m_capacity = 0;
  if (capacity == 0) return true;
  m_data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]);
  if (!m_data) return false;
  m_capacity = capacity;
  return true;
}

bool CByteQueue::Grow(int64_t needed) {
  int64_t newCapacity = std::max<int64_t>(2 * static_cast<int64_t>(m_capacity), needed);
  newCapacity = std::min(newCapacity, kMaxCapacity);
  std::unique_ptr<uint8_t[]> storage(new (std::nothrow) uint8_t[static_cast<size_t>(newCapacity)]);
  if (!storage) return false;
  // Copy only the unread bytes, straight to the front of the new storage.
  int size = GetSize();
  if (size > 0) std::memcpy(storage.get(), m_data.get() + m_readPos, static_cast<size_t>(size));
  m_data = std::move(storage);
  m_capacity = static_cast<int32_t>(newCapacity);
  m_readPos = 0;
  m_writePos = size;
  return true;
}

bool CByteQueue::Append(int len, const void* src) {
  if (len < 0 || (len > 0 && !src)) return false;
  if (len == 0) return true;
  if (static_cast<int64_t>(m_writePos) + len > m_capacity) {
    int64_t needed = static_cast<int64_t>(GetSize()) + len;
    if (needed > kMaxCapacity) return false;
    if (needed > m_capacity) {
      if (!Grow(needed)) return false;
    } else {
      int size = GetSize();
      std::memmove(m_data.get(), m_data.get() + m_readPos, static_cast<size_t>(size));
      m_readPos = 0;
      m_writePos = size;
    }
  }
  std::memcpy(m_data.get() + m_writePos, src, static_cast<size_t>(len));
  m_writePos += len;
  return true;
}

bool CByteQueue::Peek(int len, void* dst) const {
  if (len < 0 || len > GetSize()) return false;
  if (len > 0) std::memcpy(dst, m_data.get() + m_readPos, static_cast<size_t>(len));
  return true;
}

bool CByteQueue::Read(int len, void* dst) {
  if (!Peek(len, dst)) return false;
  Consume(len);
  return true;
}

bool CByteQueue::Skip(int len) {
  if (len < 0 || len > GetSize()) return false;
  Consume(len);
  return true;
}

void CByteQueue::Consume(int len) {
  m_readPos += len;
  // An emptied queue starts again at the front, so the steady state of
  // "append a block, read it back" never needs a move.
  if (m_readPos == m_writePos) m_readPos = m_writePos = 0;
}
