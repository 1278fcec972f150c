#include "platform/eot.h"

#include "platform/byte_reader.h"
#include "platform/font.h"

namespace plat {

namespace {

constexpr uint16_t kEotMagic = 0x504C;
constexpr uint32_t kFlagCompressed = 0x00000004;
constexpr uint32_t kFlagXor = 0x10000000;
constexpr uint8_t kXorKey = 0x50;
constexpr size_t kFamilyNameOffset = 82;

// A name record: byte size, then UTF-16LE text; given back as UTF-8.
std::string ReadName(ByteReader& r) {
  const uint16_t size = r.U16();
  if (size % 2 != 0) r.Fail();
  const std::span<const uint8_t> bytes = r.Bytes(size);
  std::string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const uint32_t c = LoadLeU16(bytes.data() + i);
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
  return text;
}

}  // namespace

bool UnwrapEot(std::span<const uint8_t> file, EotFont* out, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  ByteReader r(file);
  const uint32_t eotSize = r.U32();
  const uint32_t dataSize = r.U32();
  const uint32_t version = r.U32();
  const uint32_t flags = r.U32();
  r.Seek(34);
  const uint16_t magic = r.U16();
  if (!r.Ok()) return fail("embedded font file too short");
  if (magic != kEotMagic) return fail("not an embedded font file (bad magic number)");
  if (version != 0x00010000 && version != 0x00020001 && version != 0x00020002)
    return fail("unknown embedded font version");
  if (eotSize > file.size() || uint64_t{dataSize} > eotSize) return fail("embedded font sizes exceed the file");
  if (flags & kFlagCompressed) return fail("compressed embedded fonts are not supported");
  r.Seek(kFamilyNameOffset);
  const std::string family = ReadName(r);
  // Style, version and full names, each after a 16-bit padding field.
  for (int i = 0; i < 3; ++i) {
    r.U16();
    ReadName(r);
  }
  if (!r.Ok()) return fail("embedded font names cut short");
  const size_t dataOffset = eotSize - dataSize;
  if (dataOffset < r.Position()) return fail("embedded font data overlaps its header");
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
