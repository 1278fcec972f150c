#include "tables/xls/record.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "tables/xls/byte_order.h"
#include "tables/xls/field_pass.h"
#include "tables/xls/text_convert.h"

namespace YExcel {

int32_t Record::Read(const uint8_t* data, size_t available) {
  if (available < 4) return 0;
  const uint16_t length = plat::LoadLeU16(data + 2);
  if (size_t{4} + length > available) return 0;
  code = plat::LoadLeU16(data);
  bodySize = length;
  body.assign(data + 4, data + 4 + length);
  continueOffsets.clear();
  size_t stored = size_t{4} + length;
  while (stored + 4 <= available && plat::LoadLeU16(data + stored) == kContinueCode) {
    const uint16_t piece = plat::LoadLeU16(data + stored + 2);
    // A CONTINUE record cut off by the end of the stream is not taken.
    if (stored + 4 + piece > available) break;
    if (stored + 4 + piece > static_cast<size_t>(std::numeric_limits<int32_t>::max())) break;
    continueOffsets.push_back(bodySize);
    body.insert(body.end(), data + stored + 4, data + stored + 4 + piece);
    bodySize += piece;
    stored += size_t{4} + piece;
  }
  storedSize = static_cast<int32_t>(stored);
  return storedSize;
}

bool Record::OffsetsFit(size_t length) const {
  if (continueOffsets.empty()) return false;
  size_t previous = 0;
  for (uint32_t o : continueOffsets) {
    if (o < previous || o > length || o - previous > 0xFFFF) return false;
    previous = o;
  }
  return length - previous <= 0xFFFF;
}

int32_t Record::FramedSize(uint32_t length) const {
  if (OffsetsFit(length)) return static_cast<int32_t>(length + 4 * (continueOffsets.size() + 1));
  const uint32_t pieces = std::max<uint32_t>(1, (length + kMaxPiece - 1) / kMaxPiece);
  return static_cast<int32_t>(length + 4 * pieces);
}

int32_t Record::Write(uint8_t* data, size_t room) {
  const size_t length = std::min<size_t>(bodySize, body.size());
  const auto total = static_cast<size_t>(FramedSize(static_cast<uint32_t>(length)));
  if (total > room) return 0;
  plat::StoreLeU16(data, code);
  if (OffsetsFit(length)) {
    size_t w = 2;
    size_t from = 0;
    for (size_t j = 0; j <= continueOffsets.size(); ++j) {
      const size_t to = j < continueOffsets.size() ? continueOffsets[j] : length;
      if (j > 0) {
        plat::StoreLeU16(data + w, kContinueCode);
        w += 2;
      }
      plat::StoreLeU16(data + w, static_cast<uint16_t>(to - from));
      if (to > from) std::memcpy(data + w + 2, body.data() + from, to - from);
      w += 2 + (to - from);
      from = to;
    }
    return static_cast<int32_t>(w);
  }
  size_t remaining = length;
  size_t q = 0;
  size_t w = 2;
  while (remaining > kMaxPiece) {
    plat::StoreLeU16(data + w, kMaxPiece);
    std::memcpy(data + w + 2, body.data() + q, kMaxPiece);
    w += 2 + kMaxPiece;
    q += kMaxPiece;
    remaining -= kMaxPiece;
    plat::StoreLeU16(data + w, kContinueCode);
    w += 2;
  }
  plat::StoreLeU16(data + w, static_cast<uint16_t>(remaining));
  if (remaining > 0) std::memcpy(data + w + 2, body.data() + q, remaining);
  return static_cast<int32_t>(w + 2 + remaining);
}

uint32_t Record::BodySize() { return bodySize; }
int32_t Record::StoredSize() { return storedSize; }

// ---- FieldRecord ----

FieldRecord::FieldRecord(uint16_t recordCode, uint32_t length, Length kind) : Record(recordCode, length), kind_(kind) {}

int32_t FieldRecord::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  FieldPass pass(body, FieldPass::Decode);
  Fields(pass);
  return taken;
}

void FieldRecord::EncodeBody() {
  if (kind_ == Length::Fixed)
    body.resize(bodySize, 0);
  else
    body.assign(BodySize(), 0);
  FieldPass pass(body, FieldPass::Encode);
  Fields(pass);
}

int32_t FieldRecord::Write(uint8_t* data, size_t room) {
  EncodeBody();
  return Record::Write(data, room);
}

int32_t FieldRecord::StoredSize() {
  return kind_ == Length::Fixed ? Record::StoredSize() : storedSize = FramedSize(BodySize());
}

// ---- ShortString ----

size_t ShortString::Read(const std::vector<uint8_t>& body, size_t offset) {
  wide.reset();
  narrow.reset();
  uint8_t count = 0;
  ReadLittleEndian(body, count, offset);
  ReadLittleEndian(body, options, offset + 1);
  const size_t start = offset + 2;
  const size_t available = start < body.size() ? body.size() - start : 0;
  if (options != 0) {
    const size_t n = std::min<size_t>(count, available / 2);
    std::u16string text(n, u'\0');
    ReadWideChars(body, text.data(), start, n);
    wide = text.substr(0, std::min(text.find(u'\0'), text.size()));
    return 2 + 2 * size_t{count};
  }
  const size_t n = std::min<size_t>(count, available);
  std::string text(reinterpret_cast<const char*>(body.data()) + std::min(start, body.size()), n);
  narrow = text.substr(0, std::min(text.find('\0'), text.size()));
  return 2 + size_t{count};
}

size_t ShortString::Write(std::vector<uint8_t>& body, size_t offset) const {
  if (options != 0 && wide) {
    const size_t n = std::min<size_t>(wide->size(), 255);
    WriteLittleEndian(body, static_cast<uint8_t>(n), offset);
    WriteLittleEndian(body, options, offset + 1);
    WriteWideChars(body, wide->data(), offset + 2, n);
    return 2 + 2 * n;
  }
  if (options == 0 && narrow) {
    const size_t n = std::min<size_t>(narrow->size(), 255);
    WriteLittleEndian(body, static_cast<uint8_t>(n), offset);
    WriteLittleEndian(body, uint8_t{0}, offset + 1);
    for (size_t i = 0; i < n; ++i) WriteLittleEndian(body, static_cast<uint8_t>((*narrow)[i]), offset + 2 + i);
    return 2 + n;
  }
  WriteLittleEndian(body, uint8_t{0}, offset);
  WriteLittleEndian(body, options, offset + 1);
  return 2;
}

// A name longer than the count byte can say is written cut to 255 characters.
size_t ShortString::Length() const {
  if (options != 0) return wide ? std::min<size_t>(wide->size(), 255) : 0;
  return narrow ? std::min<size_t>(narrow->size(), 255) : 0;
}

size_t ShortString::Size() const { return 2 + Length() * (options != 0 ? 2 : 1); }

void ShortString::AssignNarrow(std::string_view text) {
  options = 0;
  wide.reset();
  narrow = std::string(text.substr(0, std::min(text.find('\0'), text.size())));
}

void ShortString::AssignWide(std::u16string_view text) {
  options = 1;
  narrow.reset();
  wide = std::u16string(text.substr(0, std::min(text.find(u'\0'), text.size())));
}

// ---- LongString ----

// The header's run count and extension length are taken by its flag bits,
// also when their values are 0, so the characters are always found after them.
size_t LongString::Read(const std::vector<uint8_t>& body, size_t offset) {
  uint16_t count = 0;
  ReadLittleEndian(body, count, offset);
  ReadLittleEndian(body, options, offset + 2);
  size_t field = offset + 3;
  if (options & 0x08) {
    ReadLittleEndian(body, runCount, field);
    field += 2;
  }
  if (options & 0x04) {
    ReadLittleEndian(body, extSize, field);
    field += 4;
  }
  wide.clear();
  narrow.clear();
  const size_t characters = AppendCharacters(body, field, count, options);
  return (field - offset) + characters + 4 * size_t{runCount} + extSize;
}

size_t LongString::ReadSegment(const std::vector<uint8_t>& body, size_t offset, size_t count) {
  if (count == 0) return 0;
  uint8_t segmentOptions = 0;
  ReadLittleEndian(body, segmentOptions, offset);
  if (options == 0xFF) options = segmentOptions;
  const size_t h = 1 + (runCount != 0 ? 2 : 0) + (extSize != 0 ? 4 : 0);
  return h + AppendCharacters(body, offset + h, count, segmentOptions) + 4 * size_t{runCount} + extSize;
}

// Appends count characters found at start in the width segmentOptions says,
// converted to the width the string is held in; characters past the body's
// end stay 0. Returns the character bytes the segment takes.
size_t LongString::AppendCharacters(const std::vector<uint8_t>& body, size_t start, size_t count,
                                    uint8_t segmentOptions) {
  if (count == 0) return 0;
  const size_t available = start < body.size() ? body.size() - start : 0;
  const bool segmentWide = (segmentOptions & 1) != 0;
  std::u16string units;
  std::string bytes;
  if (segmentWide) {
    units.assign(std::min(count, available / 2), u'\0');
    ReadWideChars(body, units.data(), start, units.size());
  } else {
    bytes.assign(reinterpret_cast<const char*>(body.data()) + std::min(start, body.size()), std::min(count, available));
  }
  if (options & 1) {
    const std::u16string converted = segmentWide ? units : NarrowToWide(bytes);
    const size_t old = wide.size();
    wide.resize(old + count, u'\0');
    std::copy_n(converted.begin(), std::min(count, converted.size()), wide.begin() + old);
  } else {
    const std::string converted = segmentWide ? WideToNarrow(units) : bytes;
    const size_t old = narrow.size();
    narrow.resize(old + count, '\0');
    std::copy_n(converted.begin(), std::min(count, converted.size()), narrow.begin() + old);
  }
  return segmentWide ? 2 * count : count;
}

size_t LongString::Write(std::vector<uint8_t>& body, size_t offset) {
  options = (options & 1) ? 1 : 0;
  if (options) {
    const size_t n = std::min<size_t>(wide.size(), 0xFFFF);
    WriteLittleEndian(body, static_cast<uint16_t>(n), offset);
    WriteLittleEndian(body, options, offset + 2);
    WriteWideChars(body, wide.data(), offset + 3, n);
    return 3 + 2 * n;
  }
  const size_t n = std::min<size_t>(narrow.size(), 0xFFFF);
  WriteLittleEndian(body, static_cast<uint16_t>(n), offset);
  WriteLittleEndian(body, options, offset + 2);
  for (size_t i = 0; i < n; ++i) WriteLittleEndian(body, static_cast<uint8_t>(narrow[i]), offset + 3 + i);
  return 3 + n;
}

size_t LongString::CharacterBytes() const {
  return (options & 1) ? 2 * std::min<size_t>(wide.size(), 0xFFFF) : std::min<size_t>(narrow.size(), 0xFFFF);
}

size_t LongString::Size() const {
  const size_t c = CharacterBytes();
  size_t size = runCount == 0 ? 3 + c : 5 + c + 4 * size_t{runCount};
  if (extSize != 0) size += 4 + extSize;
  return size;
}

void LongString::AssignNarrow(std::string_view text) {
  options = 0;
  runCount = 0;
  extSize = 0;
  wide.clear();
  narrow = std::string(text.substr(0, std::min(text.find('\0'), text.size())));
}

void LongString::AssignWide(std::u16string_view text) {
  options = 1;
  runCount = 0;
  extSize = 0;
  narrow.clear();
  wide = std::u16string(text.substr(0, std::min(text.find(u'\0'), text.size())));
}

}  // namespace YExcel
