#include "resource/hpak_name_key.h"

#include <algorithm>
#include <cstring>

CHPakNameKey::CHPakNameKey(std::string_view fileName) {
  size_t zero = fileName.find('\0');
  if (zero != std::string_view::npos) fileName = fileName.substr(0, zero);
  const size_t kept = std::min(fileName.size(), kNameField - 1);
  for (size_t i = 0; i < kept; ++i) name[i] = LowerAsciiLetter(fileName[i]);
  hash = HashOf(fileName);
}

uint32_t CHPakNameKey::HashOf(std::string_view fileName) {
  uint32_t h = 5381;
  for (char raw : fileName) {
    // The byte counts as a signed value: 0x80-0xFF lower the hash.
    h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(LowerAsciiLetter(raw))));
  }
  return h;
}

bool operator<(const CHPakNameKey& a, const CHPakNameKey& b) {
  if (a.hash != b.hash) return a.hash < b.hash;
  return std::strcmp(a.name, b.name) < 0;
}

bool operator==(const CHPakNameKey& a, const CHPakNameKey& b) {
  return a.hash == b.hash && std::strcmp(a.name, b.name) == 0;
}
