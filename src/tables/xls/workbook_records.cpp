// Records of the workbook-globals substream.

#include <algorithm>

#include "tables/xls/byte_order.h"
#include "tables/xls/workbook.h"

namespace YExcel {
namespace {

void Preset(Record& record, uint16_t code, uint32_t bodySize) {
  record.code = code;
  record.bodySize = bodySize;
  record.storedSize = static_cast<int32_t>(bodySize + 4);
}

// A record of fixed fields keeps its body length as read, so bytes behind
// its fields are written back unchanged.
void SizeFixedBody(Record& record) { record.body.resize(record.bodySize, 0); }

}  // namespace

BOF::BOF() { Preset(*this, 0x0809, 16); }

int32_t BOF::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, biffVersion, 0);
  ReadLittleEndian(body, substreamType, 2);
  ReadLittleEndian(body, buildId, 4);
  ReadLittleEndian(body, buildYear, 6);
  ReadLittleEndian(body, historyFlags, 8);
  ReadLittleEndian(body, lowestBiffVersion, 12);
  return taken;
}

int32_t BOF::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteLittleEndian(body, biffVersion, 0);
  WriteLittleEndian(body, substreamType, 2);
  WriteLittleEndian(body, buildId, 4);
  WriteLittleEndian(body, buildYear, 6);
  WriteLittleEndian(body, historyFlags, 8);
  WriteLittleEndian(body, lowestBiffVersion, 12);
  return Record::Write(data, room);
}

YEOF::YEOF() { Preset(*this, 0x000A, 0); }

Workbook::Window1::Window1() { Preset(*this, 0x003D, 18); }

int32_t Workbook::Window1::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  uint16_t* fields[] = {&left,           &top,        &width, &height, &options, &activeSheet, &firstVisibleTab,
                        &selectedSheets, &tabBarWidth};
  for (size_t i = 0; i < 9; ++i) ReadLittleEndian(body, *fields[i], 2 * i);
  return taken;
}

int32_t Workbook::Window1::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  const uint16_t fields[] = {left,           top,        width, height, options, activeSheet, firstVisibleTab,
                             selectedSheets, tabBarWidth};
  for (size_t i = 0; i < 9; ++i) WriteLittleEndian(body, fields[i], 2 * i);
  return Record::Write(data, room);
}

Workbook::Font::Font() {
  Preset(*this, 0x0031, 26);
  name.AssignWide(u"Arial");
}

int32_t Workbook::Font::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, height, 0);
  ReadLittleEndian(body, options, 2);
  ReadLittleEndian(body, colourIndex, 4);
  ReadLittleEndian(body, weight, 6);
  ReadLittleEndian(body, escapement, 8);
  ReadLittleEndian(body, underline, 10);
  ReadLittleEndian(body, family, 11);
  ReadLittleEndian(body, characterSet, 12);
  ReadLittleEndian(body, reserved, 13);
  name.Read(body, 14);
  // The bytes the record took, so that the stream stays in step even when the
  // body holds more than the fields.
  return taken;
}

int32_t Workbook::Font::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, height, 0);
  WriteLittleEndian(body, options, 2);
  WriteLittleEndian(body, colourIndex, 4);
  WriteLittleEndian(body, weight, 6);
  WriteLittleEndian(body, escapement, 8);
  WriteLittleEndian(body, underline, 10);
  WriteLittleEndian(body, family, 11);
  WriteLittleEndian(body, characterSet, 12);
  WriteLittleEndian(body, reserved, 13);
  name.Write(body, 14);
  return Record::Write(data, room);
}

uint32_t Workbook::Font::BodySize() { return bodySize = static_cast<uint32_t>(14 + name.Size()); }
int32_t Workbook::Font::StoredSize() { return storedSize = FramedSize(BodySize()); }

Workbook::XF::XF() { Preset(*this, 0x00E0, 20); }

int32_t Workbook::XF::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, fontIndex, 0);
  ReadLittleEndian(body, formatIndex, 2);
  ReadLittleEndian(body, protection, 4);
  ReadLittleEndian(body, alignment, 6);
  ReadLittleEndian(body, rotation, 7);
  ReadLittleEndian(body, indentation, 8);
  ReadLittleEndian(body, usedAttributes, 9);
  ReadLittleEndian(body, borderLines, 10);
  ReadLittleEndian(body, borderColours, 14);
  ReadLittleEndian(body, patternColours, 18);
  return taken;
}

int32_t Workbook::XF::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteLittleEndian(body, fontIndex, 0);
  WriteLittleEndian(body, formatIndex, 2);
  WriteLittleEndian(body, protection, 4);
  WriteLittleEndian(body, alignment, 6);
  WriteLittleEndian(body, rotation, 7);
  WriteLittleEndian(body, indentation, 8);
  WriteLittleEndian(body, usedAttributes, 9);
  WriteLittleEndian(body, borderLines, 10);
  WriteLittleEndian(body, borderColours, 14);
  WriteLittleEndian(body, patternColours, 18);
  return Record::Write(data, room);
}

Workbook::Style::Style() { Preset(*this, 0x0293, 4); }

int32_t Workbook::Style::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, xfIndex, 0);
  if (xfIndex & 0x8000) {
    ReadLittleEndian(body, builtInStyle, 2);
    ReadLittleEndian(body, outlineLevel, 3);
  } else {
    name = LongString();
    name.Read(body, 2);
  }
  return taken;
}

int32_t Workbook::Style::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, xfIndex, 0);
  if (xfIndex & 0x8000) {
    WriteLittleEndian(body, builtInStyle, 2);
    WriteLittleEndian(body, outlineLevel, 3);
  } else {
    name.Write(body, 2);
  }
  return Record::Write(data, room);
}

// A user style's name is written without rich-text runs or extension data,
// so the body is sized for what is written.
uint32_t Workbook::Style::BodySize() {
  return bodySize = (xfIndex & 0x8000) ? 4 : static_cast<uint32_t>(5 + name.CharacterBytes());
}
int32_t Workbook::Style::StoredSize() { return storedSize = FramedSize(BodySize()); }

Workbook::BoundSheet::BoundSheet() {
  Preset(*this, 0x0085, 14);
  name.AssignNarrow("Sheet1");
}

int32_t Workbook::BoundSheet::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, streamPosition, 0);
  ReadLittleEndian(body, visibility, 4);
  ReadLittleEndian(body, sheetType, 5);
  name.Read(body, 6);
  return taken;
}

int32_t Workbook::BoundSheet::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, streamPosition, 0);
  WriteLittleEndian(body, visibility, 4);
  WriteLittleEndian(body, sheetType, 5);
  name.Write(body, 6);
  return Record::Write(data, room);
}

uint32_t Workbook::BoundSheet::BodySize() { return bodySize = static_cast<uint32_t>(6 + name.Size()); }
int32_t Workbook::BoundSheet::StoredSize() { return storedSize = FramedSize(BodySize()); }

Workbook::SharedStringTable::SharedStringTable() { Preset(*this, 0x00FC, 8); }

int32_t Workbook::SharedStringTable::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, totalCount, 0);
  ReadLittleEndian(body, uniqueCount, 4);
  strings.clear();
  const std::vector<uint32_t>& cuts = continueOffsets;
  size_t next = 0;  // first cut not yet passed
  size_t p = 8;
  // Every string takes at least 3 bytes: the count read from the file cannot
  // make more strings than the body holds.
  for (uint32_t u = 0; u < uniqueCount && p + 3 <= body.size(); ++u) {
    uint16_t count = 0;
    uint8_t options = 0;
    ReadLittleEndian(body, count, p);
    ReadLittleEndian(body, options, p + 2);
    const size_t width = (options & 1) ? 2 : 1;
    while (next < cuts.size() && cuts[next] <= p) ++next;
    LongString s;
    size_t header = 3 + ((options & 0x08) ? 2 : 0) + ((options & 0x04) ? 4 : 0);
    if (next == cuts.size() || cuts[next] >= p + header + count * width || cuts[next] < p + header) {
      p += s.Read(body, p);
      strings.push_back(std::move(s));
      continue;
    }
    // The string goes on in CONTINUE records, each opening with an option
    // byte that gives the width of its own characters.
    s.options = options;
    if (options & 0x08) ReadLittleEndian(body, s.runCount, p + 3);
    if (options & 0x04) ReadLittleEndian(body, s.extSize, p + 3 + ((options & 0x08) ? 2 : 0));
    const uint16_t runs = s.runCount;
    const uint32_t ext = s.extSize;
    size_t before = (cuts[next] - p - header) / width;
    s.AppendCharacters(body, p + header, before, options);
    size_t remaining = count - before;
    size_t pos = cuts[next++];
    while (remaining > 0 && pos < body.size()) {
      const size_t segmentWidth = (body[pos] & 1) ? 2 : 1;
      size_t chars = remaining;
      if (next < cuts.size() && cuts[next] < pos + 1 + remaining * segmentWidth)
        chars = std::min(remaining, (cuts[next] > pos ? cuts[next] - pos - 1 : 0) / segmentWidth);
      s.AppendCharacters(body, pos + 1, chars, body[pos]);
      pos += 1 + chars * segmentWidth;
      remaining -= chars;
      if (next < cuts.size() && cuts[next] <= pos) pos = std::max<size_t>(pos, cuts[next++]);
    }
    p = pos + 4 * size_t{runs} + ext;
    strings.push_back(std::move(s));
  }
  return taken;
}

uint32_t Workbook::SharedStringTable::BodySize() {
  continueOffsets.clear();
  uint64_t s = 8;
  uint64_t limit = kMaxPiece;
  for (const LongString& string : strings) {
    const bool wide = (string.options & 1) != 0;
    const uint64_t end = s + 3 + string.CharacterBytes();
    if (end <= limit) {
      s = end;
      continue;
    }
    uint64_t room = limit - s;
    if (room < 12) {
      continueOffsets.push_back(static_cast<uint32_t>(s));
      limit = s + kMaxPiece;
      if (end <= limit) {
        s = end;
        continue;
      }
      room = limit - s;
    }
    if (wide && room % 2 == 0) limit -= 1;
    continueOffsets.push_back(static_cast<uint32_t>(limit));
    uint64_t rest = end - limit;
    s = limit;
    const uint64_t cap = wide ? 8222 : 8223;
    while (rest > cap) {
      s += 1 + cap;
      continueOffsets.push_back(static_cast<uint32_t>(s));
      rest -= cap;
    }
    s += 1 + rest;
    limit = continueOffsets.back() + uint64_t{kMaxPiece};
  }
  return bodySize = static_cast<uint32_t>(s);
}

int32_t Workbook::SharedStringTable::StoredSize() {
  const uint32_t length = BodySize();
  return storedSize = static_cast<int32_t>(length + 4 + 4 * continueOffsets.size());
}

int32_t Workbook::SharedStringTable::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, totalCount, 0);
  WriteLittleEndian(body, uniqueCount, 4);
  size_t pos = 8;
  size_t k = 0;
  for (LongString& string : strings) {
    while (k < continueOffsets.size() && continueOffsets[k] <= pos) ++k;
    string.options = (string.options & 1) ? 1 : 0;
    const bool wide = string.options != 0;
    const size_t n =
        wide ? std::min<size_t>(string.wide.size(), 0xFFFF) : std::min<size_t>(string.narrow.size(), 0xFFFF);
    WriteLittleEndian(body, static_cast<uint16_t>(n), pos);
    WriteLittleEndian(body, string.options, pos + 2);
    pos += 3;
    for (size_t i = 0; i < n; ++i) {
      if (k < continueOffsets.size() && continueOffsets[k] == pos) {
        WriteLittleEndian(body, string.options, pos++);
        ++k;
      }
      if (wide) {
        WriteLittleEndian(body, static_cast<uint16_t>(string.wide[i]), pos);
        pos += 2;
      } else {
        WriteLittleEndian(body, static_cast<uint8_t>(string.narrow[i]), pos);
        pos += 1;
      }
    }
  }
  return Record::Write(data, room);
}

Workbook::ExtSST::ExtSST() { Preset(*this, 0x00FF, 2); }

int32_t Workbook::ExtSST::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, stringsPerBucket, 0);
  const size_t buckets = bodySize >= 2 ? (bodySize - 2) / 8 : 0;
  positions.assign(buckets, 0);
  offsets.assign(buckets, 0);
  reserved.assign(buckets, 0);
  for (size_t i = 0; i < buckets; ++i) {
    ReadLittleEndian(body, positions[i], 2 + 8 * i);
    ReadLittleEndian(body, offsets[i], 6 + 8 * i);
    ReadLittleEndian(body, reserved[i], 8 + 8 * i);
  }
  return taken;
}

int32_t Workbook::ExtSST::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, stringsPerBucket, 0);
  for (size_t i = 0; i < positions.size(); ++i) {
    WriteLittleEndian(body, positions[i], 2 + 8 * i);
    WriteLittleEndian(body, i < offsets.size() ? offsets[i] : uint16_t{0}, 6 + 8 * i);
    WriteLittleEndian(body, i < reserved.size() ? reserved[i] : uint16_t{0}, 8 + 8 * i);
  }
  return Record::Write(data, room);
}

uint32_t Workbook::ExtSST::BodySize() { return bodySize = static_cast<uint32_t>(2 + 8 * positions.size()); }
int32_t Workbook::ExtSST::StoredSize() { return storedSize = FramedSize(BodySize()); }

}  // namespace YExcel
