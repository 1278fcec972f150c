#pragma once
// Shared by the fuzz harnesses: a quiet process (no message boxes, no error
// boxes on standard error) and a small cursor over the input.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Once per process, from the first input: headless message boxes, resource
// error boxes dropped, and no connect, name lookup, HTTP request or program
// start (platform/outbound.h).
void Init();
// After each input: forgets what the input left in process-wide logs, so a
// long run does not grow.
void EndInput();

// The input: one selector byte picks the parser of a multi-format harness,
// the rest is the file. Seeds are written the same way (see make_fuzz_seeds).
class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_bytes(data, size) {}
  bool Empty() const { return m_bytes.empty(); }
  // The first byte modulo count (0 for an empty input); the rest follows.
  int Select(int count) {
    if (m_bytes.empty()) return 0;
    const int pick = m_bytes[0] % count;
    m_bytes = m_bytes.subspan(1);
    return pick;
  }
  std::span<const uint8_t> Rest() const { return m_bytes; }
  std::vector<uint8_t> RestCopy() const { return {m_bytes.begin(), m_bytes.end()}; }
  std::string_view RestText() const { return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()}; }

 private:
  std::span<const uint8_t> m_bytes;
};

// Writes bytes to a file of the process's own scratch folder (created on
// first use, removed at exit) and returns its host path; for parsers that
// only read through paths.
std::string ScratchFile(std::string_view name, std::span<const uint8_t> bytes);
// The scratch folder itself (host path, no trailing slash).
const std::string& ScratchFolder();

}  // namespace fuzz
