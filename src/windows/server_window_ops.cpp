#include "windows/server_window_ops.h"

#include <algorithm>

bool CCaptchaPicture::Start(const Key& key, size_t size) {
  if (key != m_key) m_bytes.clear();
  m_key = key;
  m_received = 0;
  m_started = size <= kMaxBytes;
  m_bytes.assign(m_started ? size : 0, 0);
  return m_started;
}

bool CCaptchaPicture::Append(const Key& key, std::span<const uint8_t> piece) {
  if (!m_started || key != m_key) return false;
  const size_t n = std::min(piece.size(), kMaxPiece);
  if (n > m_bytes.size() - m_received) return false;
  std::copy_n(piece.begin(), n, m_bytes.begin() + static_cast<ptrdiff_t>(m_received));
  m_received += n;
  return true;
}
