#include "tables/xls/workbook_stream.h"

#include <algorithm>
#include <optional>

#include "tables/xls/byte_order.h"

namespace YExcel {
namespace {

using CellTable = Worksheet::CellTable;
using RowBlock = CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

bool IsCellCode(uint16_t code) {
  switch (code) {
    case Code::Formula:
    case Code::MulRK:
    case Code::MulBlank:
    case Code::LabelSST:
    case Code::Blank:
    case Code::Number:
    case Code::BoolErr:
    case Code::RK:
      return true;
    default:
      return false;
  }
}

// A record no class decodes, with the CONTINUE records behind it.
int32_t Skip(const uint8_t* data, size_t available) {
  Record plain;
  return plain.Read(data, available);
}

// What reading one record gave: the bytes it took (0: cut off by the end of
// the stream, the walk stops), and whether it closed the part being read.
struct Step {
  int32_t taken = 0;
  bool last = false;
};

// The one walk over a run of records: take reads the record at each place,
// given its code, until a record closes the part, one does not fit, or the
// bytes end. Answers the bytes taken.
template <typename Take>
int32_t WalkRecords(const uint8_t* data, size_t available, Take take) {
  size_t pos = 0;
  while (pos + 4 <= available) {
    const Step step = take(plat::LoadLeU16(data + pos), data + pos, available - pos);
    if (step.taken > 0) pos += static_cast<size_t>(step.taken);
    if (step.last || step.taken <= 0) break;
  }
  return static_cast<int32_t>(pos);
}

// The substream types of a BOF record this library reads.
constexpr uint16_t kGlobalsSubstream = 0x0005;
constexpr uint16_t kWorksheetSubstream = 0x0010;

// The BOF record this library writes to open a substream of that type.
void OpenSubstream(BOF& bof, uint16_t substreamType) {
  bof.biffVersion = 0x0600;
  bof.substreamType = substreamType;
  bof.buildId = 6560;
  bof.buildYear = 1997;
  bof.historyFlags = 0xC0C9;
  bof.lowestBiffVersion = 0x0306;
}

// Reads a substream up to and with the EOF record that closes it: its BOF
// record, the records readOwn takes (it answers nullopt for a code that is
// not its own), and, passed over, the records no class decodes.
template <typename ReadOwn>
int32_t ReadSubstream(BOF& bof, const uint8_t* data, size_t available, ReadOwn readOwn) {
  return WalkRecords(data, available, [&](uint16_t code, const uint8_t* at, size_t left) -> Step {
    if (code == Code::Eof) return {Skip(at, left), true};
    if (code == Code::BOF) return {bof.Read(at, left)};
    if (const std::optional<int32_t> taken = readOwn(code, at, left)) return {*taken};
    return {Skip(at, left)};
  });
}

// Reads one more record of a list; one that does not fit is not kept.
template <typename Item>
int32_t Append(std::vector<Item>& items, const uint8_t* at, size_t left) {
  items.emplace_back();
  const int32_t taken = items.back().Read(at, left);
  if (taken <= 0) items.pop_back();
  return taken;
}

// Writes a part at pos and moves pos past it; a part that does not fit
// writes nothing and the position stays.
template <typename Part>
void Put(Part& part, uint8_t* data, size_t room, size_t& pos) {
  pos += static_cast<size_t>(std::max(0, part.Write(data + pos, room - pos)));
}

template <typename Whole>
int32_t WriteParts(Whole& whole, uint8_t* data, size_t room) {
  size_t pos = 0;
  whole.Parts([&](auto& part) { Put(part, data, room, pos); });
  return static_cast<int32_t>(pos);
}

template <typename Whole>
int32_t PartsSize(Whole& whole) {
  int64_t size = 0;
  whole.Parts([&](auto& part) { size += part.StoredSize(); });
  return static_cast<int32_t>(size);
}

}  // namespace

// ---- Workbook ----

Workbook::Workbook() { OpenSubstream(bof, kGlobalsSubstream); }

int32_t Workbook::Read(const uint8_t* data, size_t available) {
  return ReadSubstream(bof, data, available, [this](uint16_t code, const uint8_t* at, size_t left) {
    std::optional<int32_t> taken;
    if (code == Code::Window1) taken = window1.Read(at, left);
    if (code == Code::Font) taken = Append(fonts, at, left);
    if (code == Code::XF) taken = Append(XFs, at, left);
    if (code == Code::Style) taken = Append(styles, at, left);
    if (code == Code::BoundSheet) taken = Append(boundSheets, at, left);
    if (code == Code::SST) taken = sharedStringTable.Read(at, left);
    return taken;
  });
}

template <typename Visit>
void Workbook::Parts(Visit&& visit) {
  visit(bof);
  visit(window1);
  for (auto& r : fonts) visit(r);
  for (auto& r : XFs) visit(r);
  for (auto& r : styles) visit(r);
  for (auto& r : boundSheets) visit(r);
  visit(sharedStringTable);
  visit(eof);
}

int32_t Workbook::Write(uint8_t* data, size_t room) { return WriteParts(*this, data, room); }

int32_t Workbook::StoredSize() { return PartsSize(*this); }

uint32_t Workbook::BodySize() { return static_cast<uint32_t>(StoredSize()); }

void Workbook::FillExtSST() {
  // The string table's place in the stream: the size of the records before it.
  int64_t position = 0;
  bool reached = false;
  Parts([&](auto& part) {
    reached = reached || static_cast<void*>(&part) == &sharedStringTable;
    if (!reached) position += part.StoredSize();
  });
  SharedStringTable& sst = sharedStringTable;
  sst.BodySize();
  const size_t buckets = (sst.strings.size() + 9) / 10;
  extSST.stringsPerBucket = 10;
  extSST.positions.assign(buckets, 0);
  extSST.offsets.assign(buckets, 0);
  extSST.reserved.assign(buckets, 0);
  // Where each string begins in the body, found as Write lays it out: an
  // option byte goes in wherever a cut falls among a string's characters.
  std::vector<uint64_t> starts;
  uint64_t pos = 8;
  size_t k = 0;
  const auto& cuts = sst.continueOffsets;
  for (const LongString& string : sst.strings) {
    while (k < cuts.size() && cuts[k] <= pos) ++k;
    starts.push_back(pos);
    pos += 3;
    const uint64_t width = (string.options & 1) ? 2 : 1;
    const uint64_t count = string.CharacterBytes() / width;
    for (uint64_t c = 0; c < count; ++c) {
      if (k < cuts.size() && cuts[k] == pos) {
        ++pos;
        ++k;
      }
      pos += width;
    }
  }
  for (size_t bucket = 0; bucket < buckets; ++bucket) {
    const uint64_t start = starts[bucket * 10];
    const size_t before = static_cast<size_t>(std::upper_bound(cuts.begin(), cuts.end(), start) - cuts.begin());
    const uint64_t lastCut = before > 0 ? cuts[before - 1] : 0;
    extSST.positions[bucket] = static_cast<uint32_t>(position + 4 + start + 4 * before);
    extSST.offsets[bucket] = static_cast<uint16_t>(start - lastCut + 4);
  }
}

// ---- Worksheet ----

Worksheet::Worksheet() { OpenSubstream(bof, kWorksheetSubstream); }

int32_t Worksheet::Read(const uint8_t* data, size_t available) {
  return ReadSubstream(bof, data, available, [this](uint16_t code, const uint8_t* at, size_t left) {
    std::optional<int32_t> taken;
    if (code == Code::Index) taken = index.Read(at, left);
    if (code == Code::Dimensions) taken = dimensions.Read(at, left);
    if (code == Code::Row) taken = cellTable.Read(at, left);
    if (code == Code::Window2) taken = window2.Read(at, left);
    return taken;
  });
}

template <typename Visit>
void Worksheet::Parts(Visit&& visit) {
  visit(bof);
  visit(index);
  visit(dimensions);
  visit(cellTable);
  visit(window2);
  visit(eof);
}

int32_t Worksheet::Write(uint8_t* data, size_t room) { return WriteParts(*this, data, room); }

int32_t Worksheet::StoredSize() { return PartsSize(*this); }

uint32_t Worksheet::BodySize() { return static_cast<uint32_t>(StoredSize()); }

// ---- Cell table ----

int32_t CellTable::Read(const uint8_t* data, size_t available) {
  return WalkRecords(data, available, [this](uint16_t code, const uint8_t* at, size_t left) -> Step {
    if (code != Code::Row) return {0, true};
    return {Append(rowBlocks, at, left)};
  });
}

template <typename Visit>
void CellTable::Parts(Visit&& visit) {
  for (auto& block : rowBlocks) visit(block);
}

int32_t CellTable::Write(uint8_t* data, size_t room) { return WriteParts(*this, data, room); }

int32_t CellTable::StoredSize() { return PartsSize(*this); }

uint32_t CellTable::BodySize() { return static_cast<uint32_t>(StoredSize()); }

RowBlock::RowBlock() = default;

// A block ends at its DBCell record. A block without one ends before the
// EOF or BOF record that closes its substream, so that it cannot swallow the
// sheets behind it.
int32_t RowBlock::Read(const uint8_t* data, size_t available) {
  return WalkRecords(data, available, [this](uint16_t code, const uint8_t* at, size_t left) -> Step {
    if (IsCellCode(code)) return {Append(cellBlocks, at, left)};
    if (code == Code::Row) return {Append(rows, at, left)};
    if (code == Code::DBCell) return {dbcell.Read(at, left), true};
    if (code == Code::Eof || code == Code::BOF) return {0, true};
    return {Skip(at, left)};
  });
}

template <typename Visit>
void RowBlock::Parts(Visit&& visit) {
  for (auto& row : rows) visit(row);
  for (auto& cell : cellBlocks) visit(cell);
  visit(dbcell);
}

int32_t RowBlock::Write(uint8_t* data, size_t room) { return WriteParts(*this, data, room); }

int32_t RowBlock::StoredSize() { return PartsSize(*this); }

uint32_t RowBlock::BodySize() { return static_cast<uint32_t>(StoredSize()); }

CellBlock::CellBlock() = default;

Record* CellBlock::Selected() {
  switch (type) {
    case Code::Blank:
      return &blank;
    case Code::BoolErr:
      return &boolerr;
    case Code::LabelSST:
      return &labelsst;
    case Code::MulBlank:
      return &mulblank;
    case Code::MulRK:
      return &mulrk;
    case Code::Number:
      return &number;
    case Code::RK:
      return &rk;
    case Code::Formula:
      return &formula;
    default:
      return nullptr;
  }
}

int32_t CellBlock::Read(const uint8_t* data, size_t available) {
  if (available < 2) return 0;
  type = plat::LoadLeU16(data);
  Record* record = Selected();
  return record ? record->Read(data, available) : 0;
}

int32_t CellBlock::Write(uint8_t* data, size_t room) {
  Record* record = Selected();
  return record ? record->Write(data, room) : 0;
}

uint32_t CellBlock::BodySize() {
  Record* record = Selected();
  return record ? record->BodySize() : 0;
}

int32_t CellBlock::StoredSize() {
  Record* record = Selected();
  return record ? record->StoredSize() : 0;
}

uint16_t CellBlock::RowNumber() const {
  switch (type) {
    case Code::Blank:
      return blank.row;
    case Code::BoolErr:
      return boolerr.row;
    case Code::LabelSST:
      return labelsst.row;
    case Code::MulBlank:
      return mulblank.row;
    case Code::MulRK:
      return mulrk.row;
    case Code::Number:
      return number.row;
    case Code::RK:
      return rk.row;
    case Code::Formula:
      return formula.row;
    default:
      return 0;
  }
}

uint16_t CellBlock::ColumnNumber() const {
  switch (type) {
    case Code::Blank:
      return blank.column;
    case Code::BoolErr:
      return boolerr.column;
    case Code::LabelSST:
      return labelsst.column;
    case Code::MulBlank:
      return mulblank.firstColumn;
    case Code::MulRK:
      return mulrk.firstColumn;
    case Code::Number:
      return number.column;
    case Code::RK:
      return rk.column;
    case Code::Formula:
      return formula.column;
    default:
      return 0;
  }
}

// ---- The stream ----

size_t CountCellRecords(const uint8_t* data, size_t length) {
  size_t count = 0;
  size_t pos = 0;
  while (pos + 4 <= length) {
    if (IsCellCode(plat::LoadLeU16(data + pos))) ++count;
    pos += 4 + size_t{plat::LoadLeU16(data + pos + 2)};
  }
  return count;
}

size_t ReadWorkbookStream(Workbook& workbook, std::vector<Worksheet>& worksheets, const uint8_t* data, size_t length) {
  size_t consumed = 0;
  if (length < 4 || plat::LoadLeU16(data) != Code::BOF) return 0;
  while (consumed + 4 <= length && plat::LoadLeU16(data + consumed) == Code::BOF) {
    const uint8_t* at = data + consumed;
    const size_t left = length - consumed;
    BOF scratch;
    if (scratch.Read(at, left) == 0) break;
    int32_t taken = 0;
    if (scratch.substreamType == kGlobalsSubstream) {
      taken = workbook.Read(at, left);
    } else if (scratch.substreamType == kWorksheetSubstream) {
      worksheets.emplace_back();
      taken = worksheets.back().Read(at, left);
    } else {
      // A chart or macro substream ends the reading after its BOF record.
      consumed += static_cast<size_t>(Skip(at, left));
      break;
    }
    if (taken <= 0) break;
    consumed += static_cast<size_t>(taken);
  }
  return consumed;
}

void SetBoundSheetPositions(Workbook& workbook, std::vector<Worksheet>& worksheets) {
  int64_t pos = workbook.StoredSize();
  const size_t count = std::min(workbook.boundSheets.size(), worksheets.size());
  for (size_t i = 0; i < count; ++i) {
    workbook.boundSheets[i].streamPosition = static_cast<uint32_t>(pos);
    pos += worksheets[i].StoredSize();
  }
}

void SetRowBlockPositions(Workbook& workbook, std::vector<Worksheet>& worksheets) {
  int64_t pos = workbook.StoredSize();
  for (Worksheet& sheet : worksheets) {
    pos += sheet.bof.StoredSize();
    // One Index entry per row block, one DBCell offset per Row: the lists are
    // made to match before their entries are set, so that the sizes below
    // do not change under the positions.
    sheet.index.dbCellPositions.resize(sheet.cellTable.rowBlocks.size(), 0);
    for (RowBlock& block : sheet.cellTable.rowBlocks) block.dbcell.cellOffsets.resize(block.rows.size(), 0);
    pos += sheet.index.StoredSize() + sheet.dimensions.StoredSize();
    for (size_t j = 0; j < sheet.cellTable.rowBlocks.size(); ++j) {
      RowBlock& block = sheet.cellTable.rowBlocks[j];
      int64_t rowBytes = 0;
      for (auto& row : block.rows) rowBytes += row.StoredSize();
      int64_t cellBytes = 0;
      for (auto& cell : block.cellBlocks) cellBytes += cell.StoredSize();
      pos += rowBytes + cellBytes;
      sheet.index.dbCellPositions[j] = static_cast<uint32_t>(pos);
      pos += block.dbcell.StoredSize();
      block.dbcell.firstRowOffset = static_cast<uint32_t>(rowBytes + cellBytes);
      size_t k = 0;
      for (size_t m = 0; m < block.rows.size(); ++m) {
        int64_t acc = m == 0 ? rowBytes - 20 : 0;
        while (k < block.cellBlocks.size() && block.cellBlocks[k].RowNumber() < block.rows[m].rowIndex) {
          acc += block.cellBlocks[k].StoredSize();
          ++k;
        }
        if (k < block.cellBlocks.size()) block.dbcell.cellOffsets[m] = static_cast<uint16_t>(acc);
      }
    }
    pos += sheet.window2.StoredSize() + sheet.eof.StoredSize();
  }
}

size_t WorkbookStreamSize(Workbook& workbook, std::vector<Worksheet>& worksheets) {
  size_t total = static_cast<size_t>(workbook.StoredSize());
  for (Worksheet& sheet : worksheets) total += static_cast<size_t>(sheet.StoredSize());
  return total;
}

size_t WriteWorkbookStream(Workbook& workbook, std::vector<Worksheet>& worksheets, uint8_t* data, size_t room) {
  size_t pos = 0;
  Put(workbook, data, room, pos);
  for (Worksheet& sheet : worksheets) Put(sheet, data, room, pos);
  return pos;
}

}  // namespace YExcel
