#include "tables/xls/workbook_stream.h"

#include <algorithm>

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

// Writes the next part at the running position; a part that does not fit
// writes nothing and the position stays.
struct Out {
  uint8_t* data;
  size_t room;
  size_t pos = 0;
  template <typename Part>
  void Put(Part& part) {
    pos += static_cast<size_t>(std::max(0, part.Write(data + pos, room - pos)));
  }
};

}  // namespace

// ---- Workbook ----

Workbook::Workbook() {
  bof.biffVersion = 0x0600;
  bof.substreamType = 0x0005;
  bof.buildId = 6560;
  bof.buildYear = 1997;
  bof.historyFlags = 0xC0C9;
  bof.lowestBiffVersion = 0x0306;
}

int32_t Workbook::Read(const uint8_t* data, size_t available) {
  size_t pos = 0;
  while (pos + 4 <= available) {
    const uint8_t* at = data + pos;
    const size_t left = available - pos;
    int32_t taken = 0;
    switch (plat::LoadLeU16(at)) {
      case Code::Eof:
        taken = Skip(at, left);
        return static_cast<int32_t>(pos + static_cast<size_t>(taken));
      case Code::BOF:
        taken = bof.Read(at, left);
        break;
      case Code::Window1:
        taken = window1.Read(at, left);
        break;
      case Code::Font:
        fonts.emplace_back();
        taken = fonts.back().Read(at, left);
        if (taken == 0) fonts.pop_back();
        break;
      case Code::XF:
        XFs.emplace_back();
        taken = XFs.back().Read(at, left);
        if (taken == 0) XFs.pop_back();
        break;
      case Code::Style:
        styles.emplace_back();
        taken = styles.back().Read(at, left);
        if (taken == 0) styles.pop_back();
        break;
      case Code::BoundSheet:
        boundSheets.emplace_back();
        taken = boundSheets.back().Read(at, left);
        if (taken == 0) boundSheets.pop_back();
        break;
      case Code::SST:
        taken = sharedStringTable.Read(at, left);
        break;
      default:
        taken = Skip(at, left);
        break;
    }
    if (taken <= 0) break;  // cut off by the end of the stream
    pos += static_cast<size_t>(taken);
  }
  return static_cast<int32_t>(pos);
}

int32_t Workbook::Write(uint8_t* data, size_t room) {
  Out out{data, room};
  out.Put(bof);
  out.Put(window1);
  for (auto& r : fonts) out.Put(r);
  for (auto& r : XFs) out.Put(r);
  for (auto& r : styles) out.Put(r);
  for (auto& r : boundSheets) out.Put(r);
  out.Put(sharedStringTable);
  out.Put(eof);
  return static_cast<int32_t>(out.pos);
}

int32_t Workbook::StoredSize() {
  int64_t size = bof.StoredSize() + window1.StoredSize();
  for (auto& r : fonts) size += r.StoredSize();
  for (auto& r : XFs) size += r.StoredSize();
  for (auto& r : styles) size += r.StoredSize();
  for (auto& r : boundSheets) size += r.StoredSize();
  size += sharedStringTable.StoredSize() + eof.StoredSize();
  return static_cast<int32_t>(size);
}

uint32_t Workbook::BodySize() { return static_cast<uint32_t>(StoredSize()); }

void Workbook::FillExtSST() {
  int64_t position = bof.StoredSize() + window1.StoredSize();
  for (auto& r : fonts) position += r.StoredSize();
  for (auto& r : XFs) position += r.StoredSize();
  for (auto& r : styles) position += r.StoredSize();
  for (auto& r : boundSheets) position += r.StoredSize();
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

Worksheet::Worksheet() {
  bof.biffVersion = 0x0600;
  bof.substreamType = 0x0010;
  bof.buildId = 6560;
  bof.buildYear = 1997;
  bof.historyFlags = 0xC0C9;
  bof.lowestBiffVersion = 0x0306;
}

int32_t Worksheet::Read(const uint8_t* data, size_t available) {
  size_t pos = 0;
  while (pos + 4 <= available) {
    const uint8_t* at = data + pos;
    const size_t left = available - pos;
    int32_t taken = 0;
    switch (plat::LoadLeU16(at)) {
      case Code::Eof:
        taken = Skip(at, left);
        return static_cast<int32_t>(pos + static_cast<size_t>(taken));
      case Code::BOF:
        taken = bof.Read(at, left);
        break;
      case Code::Index:
        taken = index.Read(at, left);
        break;
      case Code::Dimensions:
        taken = dimensions.Read(at, left);
        break;
      case Code::Row:
        taken = cellTable.Read(at, left);
        break;
      case Code::Window2:
        taken = window2.Read(at, left);
        break;
      default:
        taken = Skip(at, left);
        break;
    }
    if (taken <= 0) break;
    pos += static_cast<size_t>(taken);
  }
  return static_cast<int32_t>(pos);
}

int32_t Worksheet::Write(uint8_t* data, size_t room) {
  Out out{data, room};
  out.Put(bof);
  out.Put(index);
  out.Put(dimensions);
  out.Put(cellTable);
  out.Put(window2);
  out.Put(eof);
  return static_cast<int32_t>(out.pos);
}

int32_t Worksheet::StoredSize() {
  return bof.StoredSize() + index.StoredSize() + dimensions.StoredSize() + cellTable.StoredSize() +
         window2.StoredSize() + eof.StoredSize();
}

uint32_t Worksheet::BodySize() { return static_cast<uint32_t>(StoredSize()); }

// ---- Cell table ----

int32_t CellTable::Read(const uint8_t* data, size_t available) {
  size_t pos = 0;
  while (pos + 4 <= available && plat::LoadLeU16(data + pos) == Code::Row) {
    rowBlocks.emplace_back();
    const int32_t taken = rowBlocks.back().Read(data + pos, available - pos);
    if (taken <= 0) {
      rowBlocks.pop_back();
      break;
    }
    pos += static_cast<size_t>(taken);
  }
  return static_cast<int32_t>(pos);
}

int32_t CellTable::Write(uint8_t* data, size_t room) {
  Out out{data, room};
  for (auto& block : rowBlocks) out.Put(block);
  return static_cast<int32_t>(out.pos);
}

int32_t CellTable::StoredSize() {
  int64_t size = 0;
  for (auto& block : rowBlocks) size += block.StoredSize();
  return static_cast<int32_t>(size);
}

uint32_t CellTable::BodySize() { return static_cast<uint32_t>(StoredSize()); }

RowBlock::RowBlock() = default;

// A block ends at its DBCell record. A block without one ends before the
// EOF or BOF record that closes its substream, so that it cannot swallow the
// sheets behind it.
int32_t RowBlock::Read(const uint8_t* data, size_t available) {
  size_t pos = 0;
  while (pos + 4 <= available) {
    const uint8_t* at = data + pos;
    const size_t left = available - pos;
    const uint16_t code = plat::LoadLeU16(at);
    int32_t taken = 0;
    if (IsCellCode(code)) {
      cellBlocks.emplace_back();
      taken = cellBlocks.back().Read(at, left);
      if (taken == 0) cellBlocks.pop_back();
    } else if (code == Code::Row) {
      rows.emplace_back();
      taken = rows.back().Read(at, left);
      if (taken == 0) rows.pop_back();
    } else if (code == Code::DBCell) {
      taken = dbcell.Read(at, left);
      return static_cast<int32_t>(pos + static_cast<size_t>(taken));
    } else if (code == Code::Eof || code == Code::BOF) {
      break;
    } else {
      taken = Skip(at, left);
    }
    if (taken <= 0) break;
    pos += static_cast<size_t>(taken);
  }
  return static_cast<int32_t>(pos);
}

int32_t RowBlock::Write(uint8_t* data, size_t room) {
  Out out{data, room};
  for (auto& row : rows) out.Put(row);
  for (auto& cell : cellBlocks) out.Put(cell);
  out.Put(dbcell);
  return static_cast<int32_t>(out.pos);
}

int32_t RowBlock::StoredSize() {
  int64_t size = dbcell.StoredSize();
  for (auto& row : rows) size += row.StoredSize();
  for (auto& cell : cellBlocks) size += cell.StoredSize();
  return static_cast<int32_t>(size);
}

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
    if (scratch.substreamType == 0x0005) {
      taken = workbook.Read(at, left);
    } else if (scratch.substreamType == 0x0010) {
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
  Out out{data, room};
  out.Put(workbook);
  for (Worksheet& sheet : worksheets) out.Put(sheet);
  return out.pos;
}

}  // namespace YExcel
