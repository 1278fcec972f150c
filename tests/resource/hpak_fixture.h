#pragma once
// Archive fixtures for the resource tests: an in-memory data source and
// little-endian patching of built archives.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resource/mem_map_file.h"

namespace resourcetest {

// Serves reads from a byte vector with the same contract as CMemMapFile.
class VectorSource : public CMemFile {
 public:
  explicit VectorSource(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
  const uint8_t* Read(uint32_t offset, uint32_t length) override {
    if (static_cast<uint64_t>(offset) + length > m_bytes.size()) return nullptr;
    // A copy of exactly the bytes asked for, so that AddressSanitizer sees
    // any read past them.
    m_view = std::make_unique<uint8_t[]>(length ? length : 1);
    if (length) std::memcpy(m_view.get(), m_bytes.data() + offset, length);
    return m_view.get();
  }

 private:
  std::vector<uint8_t> m_bytes;
  std::unique_ptr<uint8_t[]> m_view;
};

inline void PatchU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + i];
  return v;
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace resourcetest
