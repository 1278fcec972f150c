#include "mode/login_types.h"

#include <algorithm>
#include <cstring>

uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void StoreU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void StoreU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string FieldText(const uint8_t* p, size_t width) {
  const void* zero = std::memchr(p, 0, width);
  const size_t len = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : width;
  return std::string(reinterpret_cast<const char*>(p), len);
}

namespace {
void SetField(uint8_t* p, size_t width, std::string_view text) {
  std::memset(p, 0, width);
  std::memcpy(p, text.data(), std::min(text.size(), width - 1));
}
}  // namespace

void CharacterInfo::SetName(std::string_view name) { SetField(&bytes[kNameOffset], 24, name); }

void CharacterInfo::SetMapName(std::string_view name) { SetField(&bytes[kMapOffset], 16, name); }

int GetClientType(int serviceType, int serverType) {
  struct Row {
    int testServer, pkServer, other;
  };
  static constexpr Row kRows[20] = {
      {2, 0, 0},   {14, 0, 1},  {9, 28, 3},  {4, 0, 4},   {5, 0, 5},   {7, 29, 7},  {13, 34, 12},
      {18, 27, 15}, {16, 0, 16}, {17, 0, 17}, {20, 0, 20}, {21, 0, 21}, {22, 0, 22}, {23, 0, 23},
      {25, 0, 25}, {33, 32, 26}, {2, 0, 0},  {2, 0, 30},  {2, 0, 31},  {35, 0, 35},
  };
  if (serviceType < 0 || serviceType >= 20) return 0;
  const Row& row = kRows[serviceType];
  if (serverType == 1) return row.testServer;
  if (serverType == 5) return row.pkServer;
  return row.other;
}
