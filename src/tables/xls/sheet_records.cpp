// Sheet layout, row, cell and formula records of a worksheet substream.

#include <algorithm>

#include "tables/xls/byte_order.h"
#include "tables/xls/field_pass.h"
#include "tables/xls/worksheet.h"

namespace YExcel {
namespace {

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

// The entries a run record's columns name, cut to what its body holds: a
// last column below the first gives none, and a range longer than the body
// gives only the entries that are there.
size_t RunLength(uint16_t first, uint16_t last, size_t bodyLength, size_t entrySize) {
  const int n = static_cast<int16_t>(last) - static_cast<int16_t>(first) + 1;
  if (n <= 0 || bodyLength < 6) return 0;
  return std::min<size_t>(static_cast<size_t>(n), (bodyLength - 6) / entrySize);
}

// A run record: its row and first column, one entry per column, and its last
// column closing the body. The last column is taken first, as it bounds the
// entries read.
template <typename Entry>
void RunFields(FieldPass& pass, uint16_t& row, uint16_t& firstColumn, std::vector<Entry>& entries, uint16_t& lastColumn,
               size_t entrySize) {
  pass(row, 0);
  pass(firstColumn, 2);
  const size_t length = pass.BodyLength();
  if (length >= 2) pass(lastColumn, length - 2);
  pass.Run(entries, 4, entrySize, RunLength(firstColumn, lastColumn, length, entrySize));
}

}  // namespace

void CellRecord::Fields(FieldPass& pass) {
  pass(row, 0);
  pass(column, 2);
  pass(XFRecordIndex, 4);
}

void RangeRecord::Fields(FieldPass& pass) {
  pass(firstRow, 0);
  pass(lastRow, 2);
  pass(firstColumn, 4);
  pass(lastColumn, 5);
}

// ---- Layout records ----

Worksheet::Index::Index() : FieldRecord(Code::Index, 20, Length::Computed) {}

void Worksheet::Index::Fields(FieldPass& pass) {
  pass(reserved, 0);
  pass(firstRow, 4);
  pass(rowLimit, 8);
  pass(defColWidthPosition, 12);
  pass.Run(dbCellPositions, 16, 4);
}

uint32_t Worksheet::Index::BodySize() { return bodySize = static_cast<uint32_t>(16 + 4 * dbCellPositions.size()); }

Worksheet::Dimensions::Dimensions() : FieldRecord(Code::Dimensions, 14) {}

void Worksheet::Dimensions::Fields(FieldPass& pass) {
  pass(firstRow, 0);
  pass(rowLimit, 4);
  pass(firstColumn, 8);
  pass(columnLimit, 10);
  pass(reserved, 12);
}

Worksheet::Window2::Window2() : FieldRecord(Code::Window2, 18) {}

void Worksheet::Window2::Fields(FieldPass& pass) {
  uint16_t* const fields[] = {&options,   &firstVisibleRow,      &firstVisibleColumn, &gridColourIndex,
                              &reserved1, &previewMagnification, &normalMagnification};
  for (size_t i = 0; i < std::size(fields); ++i) pass(*fields[i], 2 * i);
  pass(reserved2, 14);
}

// ---- Row and DBCell ----

RowBlock::Row::Row() : FieldRecord(Code::Row, 16) {}

void RowBlock::Row::Fields(FieldPass& pass) {
  pass(rowIndex, 0);
  pass(firstColumn, 2);
  pass(columnLimit, 4);
  pass(height, 6);
  pass(reserved1, 8);
  pass(reserved2, 10);
  pass(options, 12);
}

RowBlock::DBCell::DBCell() : FieldRecord(Code::DBCell, 4, Length::Computed) {}

void RowBlock::DBCell::Fields(FieldPass& pass) {
  pass(firstRowOffset, 0);
  pass.Run(cellOffsets, 4, 2);
}

uint32_t RowBlock::DBCell::BodySize() { return bodySize = static_cast<uint32_t>(4 + 2 * cellOffsets.size()); }

// ---- Cell records ----

CellBlock::Blank::Blank() : CellRecord(Code::Blank, 6) {}

CellBlock::BoolErr::BoolErr() : CellRecord(Code::BoolErr, 8) {}

void CellBlock::BoolErr::Fields(FieldPass& pass) {
  CellRecord::Fields(pass);
  pass(value, 6);
  pass(error, 7);
}

CellBlock::LabelSST::LabelSST() : CellRecord(Code::LabelSST, 10) {}

void CellBlock::LabelSST::Fields(FieldPass& pass) {
  CellRecord::Fields(pass);
  pass(SSTRecordIndex, 6);
}

CellBlock::Number::Number() : CellRecord(Code::Number, 14) {}

void CellBlock::Number::Fields(FieldPass& pass) {
  CellRecord::Fields(pass);
  pass(value, 6);
}

CellBlock::RK::RK() : CellRecord(Code::RK, 10) {}

void CellBlock::RK::Fields(FieldPass& pass) {
  CellRecord::Fields(pass);
  pass(value, 6);
}

CellBlock::MulBlank::MulBlank() : FieldRecord(Code::MulBlank, 10, Length::Computed) {}

void CellBlock::MulBlank::Fields(FieldPass& pass) { RunFields(pass, row, firstColumn, XFRecordIndices, lastColumn, 2); }

uint32_t CellBlock::MulBlank::BodySize() { return bodySize = static_cast<uint32_t>(6 + 2 * XFRecordIndices.size()); }

void CellBlock::MulRK::Entry::Fields(FieldPass& pass, size_t at) {
  pass(XFRecordIndex, at);
  pass(value, at + 2);
}

CellBlock::MulRK::MulRK() : FieldRecord(Code::MulRK, 10, Length::Computed) {}

void CellBlock::MulRK::Fields(FieldPass& pass) { RunFields(pass, row, firstColumn, XFRK, lastColumn, 6); }

uint32_t CellBlock::MulRK::BodySize() { return bodySize = static_cast<uint32_t>(6 + 6 * XFRK.size()); }

// ---- Formula records ----

namespace {

bool IsTrailingCode(uint16_t code) {
  return code == Code::Array || code == Code::Table || code == Code::ShrFmla || code == Code::ShrFmla1;
}

}  // namespace

using Formula = CellBlock::Formula;

Formula::Array::Array() : RangeRecord(Code::Array, 12, Length::Computed) {}

void Formula::Array::Fields(FieldPass& pass) {
  RangeRecord::Fields(pass);
  pass(options, 6);
  pass(unused, 8);
  pass.Rest(formula, 12);
}

uint32_t Formula::Array::BodySize() { return bodySize = static_cast<uint32_t>(12 + formula.size()); }

Formula::ShrFmla::ShrFmla() : RangeRecord(Code::ShrFmla, 8, Length::Computed) {}
Formula::ShrFmla1::ShrFmla1() { code = Code::ShrFmla1; }

void Formula::ShrFmla::Fields(FieldPass& pass) {
  RangeRecord::Fields(pass);
  pass(unused, 6);
  pass.Rest(formula, 8);
}

uint32_t Formula::ShrFmla::BodySize() { return bodySize = static_cast<uint32_t>(8 + formula.size()); }

Formula::Table::Table() : RangeRecord(Code::Table, 16) {}

void Formula::Table::Fields(FieldPass& pass) {
  RangeRecord::Fields(pass);
  pass(options, 6);
  pass(inputCellRow1, 8);
  pass(inputCellColumn1, 10);
  pass(inputCellRow2, 12);
  pass(inputCellColumn2, 14);
}

Formula::String::String() : Record(Code::String, 0) {}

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

Formula::Formula() : CellRecord(Code::Formula, 18, Length::Computed) {}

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

void Formula::Fields(FieldPass& pass) {
  CellRecord::Fields(pass);
  for (size_t i = 0; i < result.size(); ++i) pass(result[i], 6 + i);
  pass(options, 14);
  pass(unused, 16, 2);
  pass.Rest(formula, 18);
}

int32_t Formula::Read(const uint8_t* data, size_t available) {
  const int32_t own = FieldRecord::Read(data, available);
  if (own == 0) return 0;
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
  EncodeBody();
  if (static_cast<size_t>(StoredSize()) > room) return 0;
  // The body is encoded above, before the size check: FieldRecord::Write
  // would encode it again.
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
