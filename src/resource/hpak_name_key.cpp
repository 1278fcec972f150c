#include "resource/hpak_name_key.h"

#include <cstring>

CHPakNameKey::CHPakNameKey(std::string_view fileName) {
  size_t zero = fileName.find('\0');
  if (zero != std::string_view::npos) fileName = fileName.substr(0, zero);
  uint32_t h = 5381;
  for (size_t i = 0; i < fileName.size(); ++i) {
    char c = LowerAsciiLetter(fileName[i]);
    if (i < kNameField - 1) name[i] = c;
    // The byte counts as a signed value: 0x80-0xFF lower the hash.
    h = h * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
  }
  hash = h;
}

bool operator<(const CHPakNameKey& a, const CHPakNameKey& b) {
  if (a.hash != b.hash) return a.hash < b.hash;
  return std::strcmp(a.name, b.name) < 0;
}

bool operator==(const CHPakNameKey& a, const CHPakNameKey& b) {
  return a.hash == b.hash && std::strcmp(a.name, b.name) == 0;
}
