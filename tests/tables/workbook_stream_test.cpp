#include "tables/xls/workbook_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tables/xls/byte_order.h"

namespace {

using namespace YExcel;
using Bytes = std::vector<uint8_t>;
using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

CellBlock RkCell(uint16_t row, uint16_t column, uint32_t value) {
  CellBlock cell;
  cell.type = Code::RK;
  cell.rk.row = row;
  cell.rk.column = column;
  cell.rk.value = value;
  return cell;
}

// A sheet with one block: rows 0..rows-1, each with one RK cell per column.
Worksheet Sheet(uint16_t rows, uint16_t columns) {
  Worksheet sheet;
  RowBlock block;
  for (uint16_t r = 0; r < rows; ++r) {
    RowBlock::Row row;
    row.rowIndex = r;
    row.columnLimit = columns;
    block.rows.push_back(row);
    block.dbcell.cellOffsets.push_back(0);
  }
  for (uint16_t r = 0; r < rows; ++r)
    for (uint16_t c = 0; c < columns; ++c) block.cellBlocks.push_back(RkCell(r, c, (r * 100u + c) * 4 + 2));
  sheet.cellTable.rowBlocks.push_back(block);
  sheet.dimensions.rowLimit = rows;
  sheet.dimensions.columnLimit = columns;
  return sheet;
}

Workbook Globals(size_t sheets) {
  Workbook workbook;
  workbook.fonts.resize(2);
  workbook.XFs.resize(3);
  workbook.styles.resize(1);
  for (size_t i = 0; i < sheets; ++i) {
    workbook.boundSheets.emplace_back();
    workbook.boundSheets.back().name.AssignNarrow("S" + std::to_string(i));
  }
  LongString s;
  s.AssignNarrow("text");
  workbook.sharedStringTable.strings.push_back(s);
  workbook.sharedStringTable.uniqueCount = 1;
  return workbook;
}

Bytes Write(Workbook& workbook, std::vector<Worksheet>& sheets) {
  SetBoundSheetPositions(workbook, sheets);
  SetRowBlockPositions(workbook, sheets);
  Bytes out(WorkbookStreamSize(workbook, sheets));
  EXPECT_EQ(WriteWorkbookStream(workbook, sheets, out.data(), out.size()), out.size());
  return out;
}

uint16_t CodeAt(const Bytes& b, size_t at) { return plat::LoadLeU16(b.data() + at); }

TEST(WorkbookStream, RoundTripWithPositions) {
  Workbook workbook = Globals(2);
  std::vector<Worksheet> sheets = {Sheet(3, 2), Sheet(5, 1)};
  const Bytes stream = Write(workbook, sheets);

  for (size_t i = 0; i < 2; ++i) {
    const uint32_t at = workbook.boundSheets[i].streamPosition;
    ASSERT_LT(at + 8u, stream.size());
    EXPECT_EQ(CodeAt(stream, at), Code::BOF);
    EXPECT_EQ(CodeAt(stream, at + 6), 0x0010);
    const uint32_t dbcell = sheets[i].index.dbCellPositions.at(0);
    EXPECT_EQ(CodeAt(stream, dbcell), Code::DBCell);
    // The first DBCell offset counts the Rows after the first; the DBCell's
    // back-pointer leads to the first Row.
    const RowBlock& block = sheets[i].cellTable.rowBlocks[0];
    EXPECT_EQ(block.dbcell.cellOffsets[0], 20 * (block.rows.size() - 1));
    EXPECT_EQ(CodeAt(stream, dbcell - block.dbcell.firstRowOffset), Code::Row);
  }
  EXPECT_EQ(sheets[0].cellTable.rowBlocks[0].dbcell.cellOffsets[1], 28);  // two RK records of row 0

  Workbook back;
  std::vector<Worksheet> backSheets;
  EXPECT_EQ(ReadWorkbookStream(back, backSheets, stream.data(), stream.size()), stream.size());
  ASSERT_EQ(backSheets.size(), 2u);
  EXPECT_EQ(back.fonts.size(), 2u);
  EXPECT_EQ(back.XFs.size(), 3u);
  EXPECT_EQ(*back.boundSheets[1].name.narrow, "S1");
  EXPECT_EQ(back.sharedStringTable.strings.at(0).narrow, "text");
  EXPECT_EQ(backSheets[1].cellTable.rowBlocks.at(0).cellBlocks.size(), 5u);
  EXPECT_EQ(backSheets[0].cellTable.rowBlocks[0].cellBlocks[3].rk.value, (100u + 1) * 4 + 2);
  // Written again, the stream is the same bytes.
  EXPECT_EQ(Write(back, backSheets), stream);
}

TEST(WorkbookStream, OrderSkippedRecordsAndOtherSubstreams) {
  Workbook workbook = Globals(2);
  std::vector<Worksheet> sheets = {Sheet(1, 1), Sheet(1, 1)};
  const Bytes plain = Write(workbook, sheets);
  // Globals: put an XF before the Fonts and an EXTSST before the EOF.
  Bytes stream;
  const size_t sheet0 = workbook.boundSheets[0].streamPosition;
  const size_t sheet1 = workbook.boundSheets[1].streamPosition;
  Bytes globals(plain.begin(), plain.begin() + sheet0 - 4);
  const Bytes extsst = {0xFF, 0x00, 0x02, 0x00, 0x0A, 0x00};
  globals.insert(globals.end(), extsst.begin(), extsst.end());
  globals.insert(globals.end(), {0x0A, 0x00, 0x00, 0x00});
  {
    Workbook back;
    std::vector<Worksheet> backSheets;
    ReadWorkbookStream(back, backSheets, globals.data(), globals.size());
    EXPECT_EQ(back.StoredSize(), workbook.StoredSize());
  }
  // A chart substream between the two sheets ends the reading after its BOF.
  BOF chart;
  chart.substreamType = 0x0020;
  Bytes chartBytes(20);
  chart.Write(chartBytes.data(), chartBytes.size());
  stream.assign(plain.begin(), plain.begin() + sheet1);
  stream.insert(stream.end(), chartBytes.begin(), chartBytes.end());
  stream.insert(stream.end(), plain.begin() + sheet1, plain.end());
  Workbook back;
  std::vector<Worksheet> backSheets;
  EXPECT_EQ(ReadWorkbookStream(back, backSheets, stream.data(), stream.size()), sheet1 + 20);
  EXPECT_EQ(backSheets.size(), 1u);
  // No BOF first: nothing.
  Workbook none;
  std::vector<Worksheet> noSheets;
  EXPECT_EQ(ReadWorkbookStream(none, noSheets, plain.data() + 4, plain.size() - 4), 0u);
  EXPECT_TRUE(noSheets.empty());
}

TEST(WorkbookStream, EmptyBlockAndLargeBlock) {
  Workbook workbook = Globals(1);
  std::vector<Worksheet> sheets(1);
  sheets[0].cellTable.rowBlocks.emplace_back();
  RowBlock big;
  RowBlock::Row row;
  big.rows.push_back(row);
  for (uint16_t c = 0; c < 2500; ++c) big.cellBlocks.push_back(RkCell(0, static_cast<uint16_t>(c % 256), c));
  sheets[0].cellTable.rowBlocks.push_back(big);
  const Bytes stream = Write(workbook, sheets);
  EXPECT_EQ(sheets[0].index.dbCellPositions.size(), 2u);
  EXPECT_EQ(sheets[0].cellTable.rowBlocks[0].dbcell.StoredSize(), 8);
  Workbook back;
  std::vector<Worksheet> backSheets;
  ReadWorkbookStream(back, backSheets, stream.data(), stream.size());
  ASSERT_EQ(backSheets.size(), 1u);
  // The empty block has no Row record to start it, so the reader does not
  // see it as a block; the large one keeps every cell in order.
  ASSERT_FALSE(backSheets[0].cellTable.rowBlocks.empty());
  const auto& cells = backSheets[0].cellTable.rowBlocks.back().cellBlocks;
  ASSERT_EQ(cells.size(), 2500u);
  EXPECT_EQ(cells[2499].rk.value, 2499u);
  EXPECT_EQ(CountCellRecords(stream.data(), stream.size()), 2500u);
}

TEST(WorkbookStream, ExtendedStringTablePointsAtBucketStarts) {
  Workbook workbook = Globals(1);
  auto& strings = workbook.sharedStringTable.strings;
  strings.clear();
  for (int i = 0; i < 25; ++i) {
    LongString s;
    s.AssignNarrow(std::string(i == 5 ? 8300 : 10, static_cast<char>('a' + i)));
    strings.push_back(s);
  }
  workbook.sharedStringTable.uniqueCount = 25;
  workbook.FillExtSST();
  ASSERT_EQ(workbook.extSST.positions.size(), 3u);
  std::vector<Worksheet> none;
  Bytes stream(WorkbookStreamSize(workbook, none));
  WriteWorkbookStream(workbook, none, stream.data(), stream.size());
  for (size_t bucket = 0; bucket < 3; ++bucket) {
    const uint32_t at = workbook.extSST.positions[bucket];
    ASSERT_LT(at + 3u, stream.size());
    // Each position is the string's header: its count, then its option byte.
    EXPECT_EQ(plat::LoadLeU16(stream.data() + at), 10u) << bucket;
    EXPECT_EQ(stream[at + 3], 'a' + 10 * bucket) << bucket;
    // The offset counts from the header of the record that holds the string.
    const uint16_t code = plat::LoadLeU16(stream.data() + at - workbook.extSST.offsets[bucket]);
    EXPECT_TRUE(code == Code::SST || code == kContinueCode) << bucket;
  }
}

TEST(WorkbookStream, TruncatedAndDamagedStreamsStayInside) {
  Workbook workbook = Globals(2);
  std::vector<Worksheet> sheets = {Sheet(4, 3), Sheet(2, 2)};
  CellBlock formula;
  formula.type = Code::Formula;
  formula.formula.formula = {1, 2, 3};
  formula.formula.string.text = {1, 0, 0, 'x'};
  sheets[1].cellTable.rowBlocks[0].cellBlocks.push_back(formula);
  const Bytes good = Write(workbook, sheets);
  for (size_t cut = 0; cut <= good.size(); cut += 3) {
    Bytes part(good.begin(), good.begin() + cut);
    Workbook back;
    std::vector<Worksheet> backSheets;
    EXPECT_LE(ReadWorkbookStream(back, backSheets, part.data(), part.size()), cut);
  }
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    Bytes bytes = good;
    for (int f = 0; f < 6; ++f) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    Workbook back;
    std::vector<Worksheet> backSheets;
    ASSERT_LE(ReadWorkbookStream(back, backSheets, bytes.data(), bytes.size()), bytes.size());
    Write(back, backSheets);
  }
}

}  // namespace
