#pragma once
// CHPakNameKey: the key under which archive entries and cached resources are
// found. The name is lowered in A-Z only (bytes of 0x80 and above, as in code
// page 949 names, stay as they are) and hashed with djb2 over the bytes taken
// as signed 8-bit values, so that tables sorted by this key keep their order.

#include <cstdint>
#include <string_view>

struct CHPakNameKey {
  static constexpr size_t kNameField = 252;  // at most 251 characters and a zero

  uint32_t hash = 5381;
  char name[kNameField] = {};

  CHPakNameKey() = default;
  // The name up to its first zero byte; a longer name than 251 characters is
  // cut in the name field but hashed whole, so it matches no stored entry.
  explicit CHPakNameKey(std::string_view fileName);

  // The hash of a name, lowered as the key lowers it.
  static uint32_t HashOf(std::string_view fileName);

  // By hash as an unsigned number, then by name as unsigned bytes.
  friend bool operator<(const CHPakNameKey& a, const CHPakNameKey& b);
  friend bool operator==(const CHPakNameKey& a, const CHPakNameKey& b);
};

// Lowers A-Z only.
inline char LowerAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
