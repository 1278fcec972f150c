#pragma once
// Helpers shared by the writers in tools/: little-endian byte output and
// writing a file below a host folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class ByteWriter {
 public:
  void U8(uint8_t v) { m_bytes.push_back(v); }
  void U16(uint16_t v);
  void U32(uint32_t v);
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v);
  void Bytes(const void* data, size_t size);
  // A text in a fixed field of width bytes, zero-padded (cut to width - 1).
  void FixedText(std::string_view text, size_t width);
  void Text(std::string_view text) { Bytes(text.data(), text.size()); }
  size_t Size() const { return m_bytes.size(); }
  void PatchU32(size_t offset, uint32_t v);
  const std::vector<uint8_t>& Data() const { return m_bytes; }
  std::vector<uint8_t>& Data() { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};

// Writes bytes to folder/relativePath (host path, '/' separated), creating
// parent folders. False on failure.
bool WriteHostFile(const std::string& folder, const std::string& relativePath, const void* data, size_t size);
bool WriteHostFile(const std::string& folder, const std::string& relativePath, std::string_view text);

}  // namespace tools
