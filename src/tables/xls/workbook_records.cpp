// Records of the workbook-globals substream.

#include <algorithm>

#include "tables/xls/byte_order.h"
#include "tables/xls/field_pass.h"
#include "tables/xls/workbook.h"

namespace YExcel {

BOF::BOF() : FieldRecord(0x0809, 16) {}

void BOF::Fields(FieldPass& pass) {
  pass(biffVersion, 0);
  pass(substreamType, 2);
  pass(buildId, 4);
  pass(buildYear, 6);
  pass(historyFlags, 8);
  pass(lowestBiffVersion, 12);
}

YEOF::YEOF() : Record(0x000A, 0) {}

Workbook::Window1::Window1() : FieldRecord(0x003D, 18) {}

void Workbook::Window1::Fields(FieldPass& pass) {
  uint16_t* const fields[] = {&left,           &top,        &width, &height, &options, &activeSheet, &firstVisibleTab,
                              &selectedSheets, &tabBarWidth};
  for (size_t i = 0; i < std::size(fields); ++i) pass(*fields[i], 2 * i);
}

Workbook::Font::Font() : FieldRecord(0x0031, 26, Length::Computed) { name.AssignWide(u"Arial"); }

// Read answers the bytes the record took, so that the stream stays in step
// even when the body holds more than the fields.
void Workbook::Font::Fields(FieldPass& pass) {
  pass(height, 0);
  pass(options, 2);
  pass(colourIndex, 4);
  pass(weight, 6);
  pass(escapement, 8);
  pass(underline, 10);
  pass(family, 11);
  pass(characterSet, 12);
  pass(reserved, 13);
  pass(name, 14);
}

uint32_t Workbook::Font::BodySize() { return bodySize = static_cast<uint32_t>(14 + name.Size()); }

Workbook::XF::XF() : FieldRecord(0x00E0, 20) {}

void Workbook::XF::Fields(FieldPass& pass) {
  pass(fontIndex, 0);
  pass(formatIndex, 2);
  pass(protection, 4);
  pass(alignment, 6);
  pass(rotation, 7);
  pass(indentation, 8);
  pass(usedAttributes, 9);
  pass(borderLines, 10);
  pass(borderColours, 14);
  pass(patternColours, 18);
}

Workbook::Style::Style() : FieldRecord(0x0293, 4, Length::Computed) {}

void Workbook::Style::Fields(FieldPass& pass) {
  pass(xfIndex, 0);
  if (xfIndex & 0x8000) {
    pass(builtInStyle, 2);
    pass(outlineLevel, 3);
  } else {
    pass(name, 2);
  }
}

// The name's runs and extension data count only as far as the record held
// them: their lengths come from the file, and the body written back keeps
// room for them (up to 4 GB from one extension length).
int32_t Workbook::Style::Read(const uint8_t* data, size_t available) {
  const int32_t taken = FieldRecord::Read(data, available);
  if (taken == 0 || (xfIndex & 0x8000)) return taken;
  const size_t room = body.size() > 2 ? body.size() - 2 : 0;
  size_t excess = name.Size() > room ? name.Size() - room : 0;
  if (excess > 0 && name.extSize != 0) {
    if (excess >= size_t{name.extSize}) {
      excess = excess > 4 + size_t{name.extSize} ? excess - 4 - name.extSize : 0;
      name.extSize = 0;
    } else {
      name.extSize -= static_cast<uint32_t>(excess);
      excess = 0;
    }
  }
  if (excess > 0 && name.runCount != 0) {
    if (excess >= 4 * size_t{name.runCount})
      name.runCount = 0;
    else
      name.runCount = static_cast<uint16_t>(name.runCount - (excess + 3) / 4);
  }
  return taken;
}

// A user style's body keeps the room its name took in the record, rich-text
// runs and extension data included; the name itself is written without them,
// so that room behind it stays zero.
uint32_t Workbook::Style::BodySize() {
  return bodySize = (xfIndex & 0x8000) ? 4 : static_cast<uint32_t>(2 + name.Size());
}

Workbook::BoundSheet::BoundSheet() : FieldRecord(0x0085, 14, Length::Computed) { name.AssignNarrow("Sheet1"); }

void Workbook::BoundSheet::Fields(FieldPass& pass) {
  pass(streamPosition, 0);
  pass(visibility, 4);
  pass(sheetType, 5);
  pass(name, 6);
}

uint32_t Workbook::BoundSheet::BodySize() { return bodySize = static_cast<uint32_t>(6 + name.Size()); }

Workbook::SharedStringTable::SharedStringTable() : Record(0x00FC, 8) {}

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
      // A CONTINUE record of length 0 begins where the next one does: the
      // segment starts at the option byte of the one that holds data.
      while (next < cuts.size() && cuts[next] <= pos) ++next;
      const size_t segmentWidth = (body[pos] & 1) ? 2 : 1;
      const bool cutAhead = next < cuts.size() && cuts[next] < pos + 1 + remaining * segmentWidth;
      const size_t chars = cutAhead ? std::min(remaining, (cuts[next] - pos - 1) / segmentWidth) : remaining;
      s.AppendCharacters(body, pos + 1, chars, body[pos]);
      remaining -= chars;
      // Every further segment begins at the next cut.
      pos = cutAhead ? cuts[next++] : pos + 1 + chars * segmentWidth;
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

Workbook::ExtSST::ExtSST() : FieldRecord(0x00FF, 2, Length::Computed) {}

// One bucket every 8 bytes: its string's stream position, its offset in its
// record, and 2 reserved bytes.
void Workbook::ExtSST::Fields(FieldPass& pass) {
  pass(stringsPerBucket, 0);
  pass.Run(positions, 2, 8);
  pass.Run(offsets, 6, 8, positions.size());
  pass.Run(reserved, 8, 8, positions.size());
}

uint32_t Workbook::ExtSST::BodySize() { return bodySize = static_cast<uint32_t>(2 + 8 * positions.size()); }

}  // namespace YExcel
