// Sheet layout, row, cell and formula records of a worksheet substream.

#include <algorithm>

#include "tables/xls/byte_order.h"
#include "tables/xls/worksheet.h"

namespace YExcel {
namespace {

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

void Preset(Record& record, uint16_t code, uint32_t bodySize) {
  record.code = code;
  record.bodySize = bodySize;
  record.storedSize = static_cast<int32_t>(bodySize + 4);
}

// Records of fixed fields keep their body length as read, so bytes behind
// the fields are written back unchanged.
void SizeFixedBody(Record& record) { record.body.resize(record.bodySize, 0); }

// A row, a column and an XF index open most cell records.
template <typename Cell>
void ReadCellHead(Cell& cell) {
  ReadLittleEndian(cell.body, cell.row, 0);
  ReadLittleEndian(cell.body, cell.column, 2);
  ReadLittleEndian(cell.body, cell.XFRecordIndex, 4);
}
template <typename Cell>
void WriteCellHead(Cell& cell) {
  WriteLittleEndian(cell.body, cell.row, 0);
  WriteLittleEndian(cell.body, cell.column, 2);
  WriteLittleEndian(cell.body, cell.XFRecordIndex, 4);
}

// The entries a run record's columns name, cut to what its body holds: a
// last column below the first gives none, and a range longer than the body
// gives only the entries that are there.
size_t RunLength(uint16_t first, uint16_t last, size_t bodyLength, size_t entrySize) {
  const int n = static_cast<int16_t>(last) - static_cast<int16_t>(first) + 1;
  if (n <= 0 || bodyLength < 6) return 0;
  return std::min<size_t>(static_cast<size_t>(n), (bodyLength - 6) / entrySize);
}

}  // namespace

// ---- Layout records ----

Worksheet::Index::Index() { Preset(*this, Code::Index, 20); }

int32_t Worksheet::Index::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, reserved, 0);
  ReadLittleEndian(body, firstRow, 4);
  ReadLittleEndian(body, rowLimit, 8);
  ReadLittleEndian(body, defColWidthPosition, 12);
  const size_t count = bodySize > 16 ? (bodySize - 16) / 4 : 0;
  dbCellPositions.assign(count, 0);
  for (size_t i = 0; i < count; ++i) ReadLittleEndian(body, dbCellPositions[i], 16 + 4 * i);
  return taken;
}

int32_t Worksheet::Index::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, reserved, 0);
  WriteLittleEndian(body, firstRow, 4);
  WriteLittleEndian(body, rowLimit, 8);
  WriteLittleEndian(body, defColWidthPosition, 12);
  for (size_t i = 0; i < dbCellPositions.size(); ++i) WriteLittleEndian(body, dbCellPositions[i], 16 + 4 * i);
  return Record::Write(data, room);
}

uint32_t Worksheet::Index::BodySize() { return bodySize = static_cast<uint32_t>(16 + 4 * dbCellPositions.size()); }
int32_t Worksheet::Index::StoredSize() { return storedSize = FramedSize(BodySize()); }

Worksheet::Dimensions::Dimensions() { Preset(*this, Code::Dimensions, 14); }

int32_t Worksheet::Dimensions::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, firstRow, 0);
  ReadLittleEndian(body, rowLimit, 4);
  ReadLittleEndian(body, firstColumn, 8);
  ReadLittleEndian(body, columnLimit, 10);
  ReadLittleEndian(body, reserved, 12);
  return taken;
}

int32_t Worksheet::Dimensions::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteLittleEndian(body, firstRow, 0);
  WriteLittleEndian(body, rowLimit, 4);
  WriteLittleEndian(body, firstColumn, 8);
  WriteLittleEndian(body, columnLimit, 10);
  WriteLittleEndian(body, reserved, 12);
  return Record::Write(data, room);
}

Worksheet::Window2::Window2() { Preset(*this, Code::Window2, 18); }

int32_t Worksheet::Window2::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  uint16_t* fields[] = {&options,   &firstVisibleRow,      &firstVisibleColumn, &gridColourIndex,
                        &reserved1, &previewMagnification, &normalMagnification};
  for (size_t i = 0; i < 7; ++i) ReadLittleEndian(body, *fields[i], 2 * i);
  ReadLittleEndian(body, reserved2, 14);
  return taken;
}

int32_t Worksheet::Window2::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  const uint16_t fields[] = {options,   firstVisibleRow,      firstVisibleColumn, gridColourIndex,
                             reserved1, previewMagnification, normalMagnification};
  for (size_t i = 0; i < 7; ++i) WriteLittleEndian(body, fields[i], 2 * i);
  WriteLittleEndian(body, reserved2, 14);
  return Record::Write(data, room);
}

// ---- Row and DBCell ----

RowBlock::Row::Row() { Preset(*this, Code::Row, 16); }

int32_t RowBlock::Row::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, rowIndex, 0);
  ReadLittleEndian(body, firstColumn, 2);
  ReadLittleEndian(body, columnLimit, 4);
  ReadLittleEndian(body, height, 6);
  ReadLittleEndian(body, reserved1, 8);
  ReadLittleEndian(body, reserved2, 10);
  ReadLittleEndian(body, options, 12);
  return taken;
}

int32_t RowBlock::Row::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteLittleEndian(body, rowIndex, 0);
  WriteLittleEndian(body, firstColumn, 2);
  WriteLittleEndian(body, columnLimit, 4);
  WriteLittleEndian(body, height, 6);
  WriteLittleEndian(body, reserved1, 8);
  WriteLittleEndian(body, reserved2, 10);
  WriteLittleEndian(body, options, 12);
  return Record::Write(data, room);
}

RowBlock::DBCell::DBCell() { Preset(*this, Code::DBCell, 4); }

int32_t RowBlock::DBCell::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, firstRowOffset, 0);
  const size_t count = bodySize > 4 ? (bodySize - 4) / 2 : 0;
  cellOffsets.assign(count, 0);
  for (size_t i = 0; i < count; ++i) ReadLittleEndian(body, cellOffsets[i], 4 + 2 * i);
  return taken;
}

int32_t RowBlock::DBCell::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, firstRowOffset, 0);
  for (size_t i = 0; i < cellOffsets.size(); ++i) WriteLittleEndian(body, cellOffsets[i], 4 + 2 * i);
  return Record::Write(data, room);
}

uint32_t RowBlock::DBCell::BodySize() { return bodySize = static_cast<uint32_t>(4 + 2 * cellOffsets.size()); }
int32_t RowBlock::DBCell::StoredSize() { return storedSize = FramedSize(BodySize()); }

// ---- Cell records ----

CellBlock::Blank::Blank() { Preset(*this, Code::Blank, 6); }

int32_t CellBlock::Blank::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken != 0) ReadCellHead(*this);
  return taken;
}

int32_t CellBlock::Blank::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteCellHead(*this);
  return Record::Write(data, room);
}

CellBlock::BoolErr::BoolErr() { Preset(*this, Code::BoolErr, 8); }

int32_t CellBlock::BoolErr::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadCellHead(*this);
  ReadLittleEndian(body, value, 6);
  ReadLittleEndian(body, error, 7);
  return taken;
}

int32_t CellBlock::BoolErr::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteCellHead(*this);
  WriteLittleEndian(body, value, 6);
  WriteLittleEndian(body, error, 7);
  return Record::Write(data, room);
}

CellBlock::LabelSST::LabelSST() { Preset(*this, Code::LabelSST, 10); }

int32_t CellBlock::LabelSST::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadCellHead(*this);
  ReadLittleEndian(body, SSTRecordIndex, 6);
  return taken;
}

int32_t CellBlock::LabelSST::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteCellHead(*this);
  WriteLittleEndian(body, SSTRecordIndex, 6);
  return Record::Write(data, room);
}

CellBlock::Number::Number() { Preset(*this, Code::Number, 14); }

int32_t CellBlock::Number::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadCellHead(*this);
  ReadLittleEndian(body, value, 6);
  return taken;
}

int32_t CellBlock::Number::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteCellHead(*this);
  WriteLittleEndian(body, value, 6);
  return Record::Write(data, room);
}

CellBlock::RK::RK() { Preset(*this, Code::RK, 10); }

int32_t CellBlock::RK::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadCellHead(*this);
  ReadLittleEndian(body, value, 6);
  return taken;
}

int32_t CellBlock::RK::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteCellHead(*this);
  WriteLittleEndian(body, value, 6);
  return Record::Write(data, room);
}

CellBlock::MulBlank::MulBlank() { Preset(*this, Code::MulBlank, 10); }

int32_t CellBlock::MulBlank::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, row, 0);
  ReadLittleEndian(body, firstColumn, 2);
  if (bodySize >= 2) ReadLittleEndian(body, lastColumn, bodySize - 2);
  XFRecordIndices.assign(RunLength(firstColumn, lastColumn, bodySize, 2), 0);
  for (size_t i = 0; i < XFRecordIndices.size(); ++i) ReadLittleEndian(body, XFRecordIndices[i], 4 + 2 * i);
  return taken;
}

int32_t CellBlock::MulBlank::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, row, 0);
  WriteLittleEndian(body, firstColumn, 2);
  for (size_t i = 0; i < XFRecordIndices.size(); ++i) WriteLittleEndian(body, XFRecordIndices[i], 4 + 2 * i);
  WriteLittleEndian(body, lastColumn, bodySize - 2);
  return Record::Write(data, room);
}

uint32_t CellBlock::MulBlank::BodySize() { return bodySize = static_cast<uint32_t>(6 + 2 * XFRecordIndices.size()); }
int32_t CellBlock::MulBlank::StoredSize() { return storedSize = FramedSize(BodySize()); }

void CellBlock::MulRK::Entry::Read(const std::vector<uint8_t>& source, size_t offset) {
  ReadLittleEndian(source, XFRecordIndex, offset);
  ReadLittleEndian(source, value, offset + 2);
}

void CellBlock::MulRK::Entry::Write(std::vector<uint8_t>& destination, size_t offset) const {
  WriteLittleEndian(destination, XFRecordIndex, offset);
  WriteLittleEndian(destination, value, offset + 2);
}

CellBlock::MulRK::MulRK() { Preset(*this, Code::MulRK, 10); }

int32_t CellBlock::MulRK::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadLittleEndian(body, row, 0);
  ReadLittleEndian(body, firstColumn, 2);
  if (bodySize >= 2) ReadLittleEndian(body, lastColumn, bodySize - 2);
  XFRK.assign(RunLength(firstColumn, lastColumn, bodySize, 6), Entry());
  for (size_t i = 0; i < XFRK.size(); ++i) XFRK[i].Read(body, 4 + 6 * i);
  return taken;
}

int32_t CellBlock::MulRK::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteLittleEndian(body, row, 0);
  WriteLittleEndian(body, firstColumn, 2);
  for (size_t i = 0; i < XFRK.size(); ++i) XFRK[i].Write(body, 4 + 6 * i);
  WriteLittleEndian(body, lastColumn, bodySize - 2);
  return Record::Write(data, room);
}

uint32_t CellBlock::MulRK::BodySize() { return bodySize = static_cast<uint32_t>(6 + 6 * XFRK.size()); }
int32_t CellBlock::MulRK::StoredSize() { return storedSize = FramedSize(BodySize()); }

// ---- Formula records ----

namespace {

// The fixed fields of a record body, then everything behind them as raw bytes.
void ReadRest(const std::vector<uint8_t>& body, size_t from, std::vector<uint8_t>& rest) {
  rest.assign(body.begin() + static_cast<std::ptrdiff_t>(std::min(from, body.size())), body.end());
}
void WriteRest(std::vector<uint8_t>& body, size_t at, const std::vector<uint8_t>& rest) {
  std::copy(rest.begin(), rest.end(), body.begin() + static_cast<std::ptrdiff_t>(at));
}

template <typename Range>
void ReadRange(Range& r) {
  ReadLittleEndian(r.body, r.firstRow, 0);
  ReadLittleEndian(r.body, r.lastRow, 2);
  ReadLittleEndian(r.body, r.firstColumn, 4);
  ReadLittleEndian(r.body, r.lastColumn, 5);
}
template <typename Range>
void WriteRange(Range& r) {
  WriteLittleEndian(r.body, r.firstRow, 0);
  WriteLittleEndian(r.body, r.lastRow, 2);
  WriteLittleEndian(r.body, r.firstColumn, 4);
  WriteLittleEndian(r.body, r.lastColumn, 5);
}

bool IsTrailingCode(uint16_t code) {
  return code == Code::Array || code == Code::Table || code == Code::ShrFmla || code == Code::ShrFmla1;
}

}  // namespace

using Formula = CellBlock::Formula;

Formula::Array::Array() { Preset(*this, Code::Array, 12); }

int32_t Formula::Array::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadRange(*this);
  ReadLittleEndian(body, options, 6);
  ReadLittleEndian(body, unused, 8);
  ReadRest(body, 12, formula);
  return taken;
}

int32_t Formula::Array::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteRange(*this);
  WriteLittleEndian(body, options, 6);
  WriteLittleEndian(body, unused, 8);
  WriteRest(body, 12, formula);
  return Record::Write(data, room);
}

uint32_t Formula::Array::BodySize() { return bodySize = static_cast<uint32_t>(12 + formula.size()); }
int32_t Formula::Array::StoredSize() { return storedSize = FramedSize(BodySize()); }

Formula::ShrFmla::ShrFmla() { Preset(*this, Code::ShrFmla, 8); }
Formula::ShrFmla1::ShrFmla1() { code = Code::ShrFmla1; }

int32_t Formula::ShrFmla::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadRange(*this);
  ReadLittleEndian(body, unused, 6);
  ReadRest(body, 8, formula);
  return taken;
}

int32_t Formula::ShrFmla::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteRange(*this);
  WriteLittleEndian(body, unused, 6);
  WriteRest(body, 8, formula);
  return Record::Write(data, room);
}

uint32_t Formula::ShrFmla::BodySize() { return bodySize = static_cast<uint32_t>(8 + formula.size()); }
int32_t Formula::ShrFmla::StoredSize() { return storedSize = FramedSize(BodySize()); }

Formula::Table::Table() { Preset(*this, Code::Table, 16); }

int32_t Formula::Table::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken == 0) return 0;
  ReadRange(*this);
  ReadLittleEndian(body, options, 6);
  ReadLittleEndian(body, inputCellRow1, 8);
  ReadLittleEndian(body, inputCellColumn1, 10);
  ReadLittleEndian(body, inputCellRow2, 12);
  ReadLittleEndian(body, inputCellColumn2, 14);
  return taken;
}

int32_t Formula::Table::Write(uint8_t* data, size_t room) {
  SizeFixedBody(*this);
  WriteRange(*this);
  WriteLittleEndian(body, options, 6);
  WriteLittleEndian(body, inputCellRow1, 8);
  WriteLittleEndian(body, inputCellColumn1, 10);
  WriteLittleEndian(body, inputCellRow2, 12);
  WriteLittleEndian(body, inputCellColumn2, 14);
  return Record::Write(data, room);
}

Formula::String::String() { Preset(*this, Code::String, 0); }

int32_t Formula::String::Read(const uint8_t* data, size_t available) {
  const int32_t taken = Record::Read(data, available);
  if (taken != 0) text = body;
  return taken;
}

int32_t Formula::String::Write(uint8_t* data, size_t room) {
  body = text;
  BodySize();
  return Record::Write(data, room);
}

uint32_t Formula::String::BodySize() { return bodySize = static_cast<uint32_t>(text.size()); }
int32_t Formula::String::StoredSize() { return storedSize = FramedSize(BodySize()); }

Formula::Formula() { Preset(*this, Code::Formula, 18); }

Record* Formula::Trailing() {
  switch (static_cast<uint16_t>(type)) {
    case Code::Array:
      return &array;
    case Code::ShrFmla:
      return &shrfmla;
    case Code::ShrFmla1:
      return &shrfmla1;
    case Code::Table:
      return &table;
    default:
      return nullptr;
  }
}

int32_t Formula::Read(const uint8_t* data, size_t available) {
  const int32_t own = Record::Read(data, available);
  if (own == 0) return 0;
  ReadCellHead(*this);
  for (size_t i = 0; i < 8; ++i) ReadLittleEndian(body, result[i], 6 + i);
  ReadLittleEndian(body, options, 14);
  ReadLittleEndian(body, unused, 16, 2);
  ReadRest(body, 18, formula);
  size_t p = static_cast<size_t>(own);
  if (p + 2 <= available && IsTrailingCode(plat::LoadLeU16(data + p))) {
    const auto trailingCode = static_cast<int16_t>(plat::LoadLeU16(data + p));
    const int16_t previous = type;
    type = trailingCode;
    const int32_t taken = Trailing()->Read(data + p, available - p);
    if (taken == 0)
      type = previous;  // cut off by the end of the stream: not ours
    else
      p += static_cast<size_t>(taken);
  }
  if (p + 2 <= available && plat::LoadLeU16(data + p) == Code::String)
    p += static_cast<size_t>(string.Read(data + p, available - p));
  // Bytes taken from the stream (the sizes below agree with them for every
  // group cut into CONTINUE records as this library cuts them).
  storedSize = static_cast<int32_t>(p);
  return storedSize;
}

int32_t Formula::Write(uint8_t* data, size_t room) {
  body.assign(BodySize(), 0);
  WriteCellHead(*this);
  for (size_t i = 0; i < 8; ++i) WriteLittleEndian(body, result[i], 6 + i);
  WriteLittleEndian(body, options, 14);
  WriteLittleEndian(body, unused, 16, 2);
  WriteRest(body, 18, formula);
  if (static_cast<size_t>(StoredSize()) > room) return 0;
  size_t p = static_cast<size_t>(Record::Write(data, room));
  if (Record* trailing = Trailing()) p += static_cast<size_t>(trailing->Write(data + p, room - p));
  if (string.BodySize() != 0) p += static_cast<size_t>(string.Write(data + p, room - p));
  return static_cast<int32_t>(p);
}

uint32_t Formula::BodySize() { return bodySize = static_cast<uint32_t>(18 + formula.size()); }

int32_t Formula::StoredSize() {
  int64_t size = FramedSize(BodySize());
  if (Record* trailing = Trailing()) size += trailing->StoredSize();
  if (string.BodySize() != 0) size += string.StoredSize();
  storedSize = static_cast<int32_t>(size);
  return storedSize;
}

}  // namespace YExcel
