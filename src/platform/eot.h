#pragma once
// Embedded-font (EOT) files: the header in front of a TrueType image, with an
// optional XOR obfuscation of the font data. Compressed EOT files are not
// supported and are refused with a reason.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat {

struct EotFont {
  std::string familyName;    // from the header (UTF-16 names reduced to UTF-8)
  std::vector<uint8_t> ttf;  // the TrueType image, de-obfuscated
};

// False with a reason in *error for a short, inconsistent or compressed file.
bool UnwrapEot(std::span<const uint8_t> file, EotFont* out, std::string* error);

// Unwraps the file and registers its face under registerAs (the file name
// the game asks for); false with a reason when either step fails.
bool LoadEotFont(std::span<const uint8_t> file, std::string_view registerAs, std::string* error);

}  // namespace plat
