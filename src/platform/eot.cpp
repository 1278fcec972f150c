#include "platform/eot.h"

#include "platform/font.h"

namespace plat {

namespace {

constexpr uint16_t kEotMagic = 0x504C;
constexpr uint32_t kFlagCompressed = 0x00000004;
constexpr uint32_t kFlagXor = 0x10000000;
constexpr uint8_t kXorKey = 0x50;
constexpr size_t kFamilyNameOffset = 82;

// Little-endian reads with a sticky failure flag.
struct EotReader {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  bool ok = true;

  uint32_t Get(size_t n) {
    if (!ok || pos > bytes.size() || bytes.size() - pos < n) {
      ok = false;
      return 0;
    }
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint32_t{bytes[pos + i]} << (8 * i);
    pos += n;
    return v;
  }
  // A name record: byte size, then UTF-16LE text.
  std::string Name() {
    const uint32_t size = Get(2);
    std::string text;
    if (!ok || size % 2 != 0 || bytes.size() - pos < size) {
      ok = false;
      return text;
    }
    for (uint32_t i = 0; i < size; i += 2) {
      const uint32_t c = bytes[pos + i] | uint32_t{bytes[pos + i + 1]} << 8;
      if (c < 0x80) {
        text.push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | c >> 6));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        text.push_back(static_cast<char>(0xE0 | c >> 12));
        text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    pos += size;
    return text;
  }
};

}  // namespace

bool UnwrapEot(std::span<const uint8_t> file, EotFont* out, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  EotReader r{file};
  const uint32_t eotSize = r.Get(4);
  const uint32_t dataSize = r.Get(4);
  const uint32_t version = r.Get(4);
  const uint32_t flags = r.Get(4);
  r.pos = 34;
  const uint32_t magic = r.Get(2);
  if (!r.ok) return fail("embedded font file too short");
  if (magic != kEotMagic) return fail("not an embedded font file (bad magic number)");
  if (version != 0x00010000 && version != 0x00020001 && version != 0x00020002)
    return fail("unknown embedded font version");
  if (eotSize > file.size() || uint64_t{dataSize} > eotSize) return fail("embedded font sizes exceed the file");
  if (flags & kFlagCompressed) return fail("compressed embedded fonts are not supported");
  r.pos = kFamilyNameOffset;
  const std::string family = r.Name();
  // Style, version and full names, each after a 16-bit padding field.
  for (int i = 0; i < 3; ++i) {
    r.Get(2);
    r.Name();
  }
  if (!r.ok) return fail("embedded font names cut short");
  const size_t dataOffset = eotSize - dataSize;
  if (dataOffset < r.pos) return fail("embedded font data overlaps its header");
  out->familyName = family;
  out->ttf.assign(file.begin() + static_cast<std::ptrdiff_t>(dataOffset),
                  file.begin() + static_cast<std::ptrdiff_t>(eotSize));
  if (flags & kFlagXor)
    for (uint8_t& b : out->ttf) b ^= kXorKey;
  return true;
}

bool LoadEotFont(std::span<const uint8_t> file, std::string_view registerAs, std::string* error) {
  EotFont font;
  if (!UnwrapEot(file, &font, error)) return false;
  if (!RegisterMemoryFont(registerAs, std::move(font.ttf))) {
    if (error) *error = "the embedded font's TrueType data cannot be read";
    return false;
  }
  return true;
}

}  // namespace plat
