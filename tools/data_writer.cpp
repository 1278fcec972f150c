#include "tools/data_writer.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace tools {

void ByteWriter::U16(uint16_t v) {
  U8(static_cast<uint8_t>(v));
  U8(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  U32(bits);
}

void ByteWriter::Bytes(const void* data, size_t size) {
  auto p = static_cast<const uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), p, p + size);
}

void ByteWriter::FixedText(std::string_view text, size_t width) {
  if (width == 0) return;
  size_t n = std::min(text.size(), width - 1);
  Bytes(text.data(), n);
  m_bytes.insert(m_bytes.end(), width - n, 0);
}

void ByteWriter::PatchU32(size_t offset, uint32_t v) {
  for (int i = 0; i < 4 && offset + i < m_bytes.size(); ++i) m_bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool WriteHostFile(const std::string& folder, const std::string& relativePath, const void* data, size_t size) {
  std::filesystem::path path = std::filesystem::path(folder) / relativePath;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

bool WriteHostFile(const std::string& folder, const std::string& relativePath, std::string_view text) {
  return WriteHostFile(folder, relativePath, text.data(), text.size());
}

}  // namespace tools
