#include "app/text_table.h"

#include <cstring>
#include <limits>

#include "app/language_factory.h"
#include "platform/message_box.h"
#include "resource/file.h"

namespace {

bool StartsWithComment(const char* token, const char* pos) {
  return pos - token >= 2 && token[0] == '/' && token[1] == '/';
}

// Sign and decimal digits, stopping at the first other byte; no digits gives 0.
// Values beyond the 32-bit range saturate instead of overflowing.
int32_t ParseDecimal(const char* p) {
  bool negative = false;
  if (*p == '-' || *p == '+') negative = (*p++ == '-');
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value <= int64_t{std::numeric_limits<int32_t>::max()} + 1) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

void TokenizeHashTable(char* buf, size_t size, std::vector<const char*>& tokens, int mode) {
  char* token = buf;
  char* const end = buf + size;
  for (char* p = buf; p < end; ++p) {
    const char c = *p;
    if (c == '#') {
      if (StartsWithComment(token, p)) continue;
      *p = '\0';
      tokens.push_back(token);
      if (mode == 2) tokens.push_back(nullptr);
      token = p + 1;
    } else if (c == '\r') {
      *p = '\0';
      if (mode != 0 && p > token && !StartsWithComment(token, p)) tokens.push_back(token);
      token = p + 1;
    } else if (c == '\n') {
      token = p + 1;
    }
  }
}

void ParseNumberTable(char* buf, size_t size, std::vector<int32_t>& numbers) {
  char* start = buf;
  char* const end = buf + size;
  char* p = buf;
  while (p < end) {
    const char c = *p;
    if (c == '/' && p + 1 < end && p[1] == '/') {
      while (p < end && *p != '\r' && *p != '\n') ++p;
      start = p < end ? p + 1 : end;
      if (p < end) ++p;
      continue;
    }
    if (c == '\t' || c == ' ') {
      *p = '\0';
      numbers.push_back(ParseDecimal(start));
      start = p + 1;
    } else if (c == '\r' || c == '\n') {
      start = p + 1;
    }
    ++p;
  }
}

void ReadHashTableFromBuffer(TableBufferList& buffers, std::vector<const char*>& tokens, const void* data, size_t size,
                             int mode) {
  tokens.clear();
  if (tokens.capacity() < 4096) tokens.reserve(4096);
  auto buffer = std::make_unique<char[]>(size + 1);
  if (size) std::memcpy(buffer.get(), data, size);
  buffer[size] = '\0';
  TokenizeHashTable(buffer.get(), size, tokens, mode);
  buffers.push_back(std::move(buffer));
}

void FreeTableBuffers(TableBufferList& buffers) { buffers.clear(); }

namespace {

// The whole file through CFile, localised and normalised; false when missing.
bool LoadTableFile(const char* fileName, std::vector<uint8_t>& bytes) {
  if (!fileName) return false;
  CFile file;
  if (!file.Open(LocalizePath(fileName), 0, true, false)) return false;
  const uint32_t size = file.GetLength();
  const uint8_t* data = size ? file.GetPtrAndSkip(size) : nullptr;
  bytes.assign(data, data ? data + size : data);
  return true;
}

}  // namespace

bool ReadHashTable(TableBufferList& buffers, std::vector<const char*>& tokens, const char* fileName, int mode) {
  tokens.clear();
  if (tokens.capacity() < 4096) tokens.reserve(4096);
  std::vector<uint8_t> bytes;
  if (!LoadTableFile(fileName, bytes)) return false;
  ReadHashTableFromBuffer(buffers, tokens, bytes.data(), bytes.size(), mode);
  return true;
}

bool ReadNumberTable(std::vector<int32_t>& numbers, const char* fileName) {
  numbers.clear();
  std::vector<uint8_t> bytes;
  if (!LoadTableFile(fileName, bytes)) {
    plat::ShowMessageBox("ErrorMessage", "Can't open file");
    return false;
  }
  bytes.push_back(0);
  numbers.reserve(bytes.size());
  ParseNumberTable(reinterpret_cast<char*>(bytes.data()), bytes.size() - 1, numbers);
  numbers.shrink_to_fit();
  return true;
}
