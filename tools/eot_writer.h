#pragma once
// Embedded-font files (EOT, version 0x00020001, uncompressed, not XOR-ed): a
// header with the font's names and an embedding root around the TrueType
// bytes. Our default data wraps an installed free font this way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct EotNames {
  std::string family;  // ASCII; stored as UTF-16LE
  std::string style = "Regular";
  std::string version = "Version 1.0";
  std::string full;  // empty: the family name
  std::string root;  // embedding root (a web address); may be empty
};

std::vector<uint8_t> WrapTtfAsEot(const std::vector<uint8_t>& ttf, const EotNames& names);

}  // namespace tools
