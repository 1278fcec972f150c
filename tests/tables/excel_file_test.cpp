#include "tables/xls/excel_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/temp_dir.h"
#include "tables/xls/workbook_stream.h"

namespace {

using namespace YExcel;
using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

class ExcelFileTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::string path = dir.File("book.xls");
};

TEST_F(ExcelFileTest, NewNamesAndSheetList) {
  ExcelFile file;
  file.New(0);
  ASSERT_EQ(file.GetSheetCount(), 1);
  EXPECT_STREQ(file.GetSheetNarrowName(0), "Sheet1");
  file.New(3);
  ASSERT_EQ(file.GetSheetCount(), 3);
  EXPECT_STREQ(file.GetSheetNarrowName(2), "Sheet3");
  ASSERT_TRUE(file.DeleteSheet(1u));
  ExcelSheet* added = file.AddSheet(-1);
  ASSERT_NE(added, nullptr);
  EXPECT_STREQ(added->GetNarrowName(), "Sheet4");  // 3 is taken

  ExcelSheet* first = file.AddSheet(std::string_view("A"), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(file.GetSheet(1u)->sheetIndex, 1u);
  EXPECT_STREQ(file.GetSheet(1u)->GetNarrowName(), "Sheet1");
  EXPECT_EQ(file.AddSheet(std::string_view("A")), nullptr);
  ASSERT_NE(file.AddSheet(std::u16string_view(u"A")), nullptr);
  EXPECT_EQ(file.GetSheet(std::u16string_view(u"A"))->sheetIndex, 4u);
  EXPECT_EQ(file.GetSheet(std::string_view("A"))->sheetIndex, 0u);
  EXPECT_FALSE(file.RenameSheet(0u, std::string_view("A")));
  EXPECT_FALSE(file.RenameSheet(5u, std::string_view("Z")));
  EXPECT_FALSE(file.DeleteSheet(5u));
  EXPECT_TRUE(file.GetSheet(0u)->Rename(std::string_view("B")));
  char name[8];
  EXPECT_TRUE(file.GetSheetName(0, name, sizeof name));
  EXPECT_STREQ(name, "B");
  char16_t wide[8];
  EXPECT_FALSE(file.GetSheetName(0, wide, 8));
  EXPECT_EQ(file.AddSheet(std::string_view("C"), 9), nullptr);
  EXPECT_EQ(file.GetSheet(99u), nullptr);
}

TEST_F(ExcelFileTest, SaveNeedsADocument) {
  ExcelFile file;
  file.New(1);
  EXPECT_FALSE(file.Save());
  EXPECT_TRUE(file.SaveAs(path));
  EXPECT_TRUE(file.Save());
}

TEST_F(ExcelFileTest, CellsRoundTripThroughTheFile) {
  {
    ExcelFile file;
    file.New(2);
    ExcelSheet* s = file.GetSheet(0u);
    s->GetCell(0, 0)->SetInteger(1);
    s->GetCell(0, 1)->SetInteger(2);
    s->GetCell(0, 2)->SetText("shared");
    s->GetCell(0, 3)->SetReal(3.5);
    s->GetCell(0, 4)->SetReal(4.5);
    s->GetCell(0, 6)->SetInteger(7);
    s->GetCell(0, 7);
    s->GetCell(1, 0)->SetReal(1.0 / 3.0);
    s->GetCell(1, 1)->SetReal(1.23);
    s->GetCell(1, 2)->SetWideText(u"\u00e9t\u00e9");
    s->GetCell(1, 3)->SetInteger(-42);
    s->GetCell(39, 2)->SetText("shared");
    file.GetSheet(1u)->GetCell(5, 3)->SetText("shared");
    ASSERT_TRUE(file.SaveAs(path));
    // What the rebuild made.
    const auto& block = file.worksheets[0].cellTable.rowBlocks[0];
    ASSERT_GE(block.cellBlocks.size(), 5u);
    EXPECT_EQ(block.cellBlocks[0].type, Code::MulRK);
    EXPECT_EQ(block.cellBlocks[1].type, Code::LabelSST);
    EXPECT_EQ(block.cellBlocks[2].type, Code::MulRK);
    EXPECT_EQ(block.cellBlocks[3].type, Code::RK);
    EXPECT_EQ(block.rows[0].columnLimit, 8);
    EXPECT_EQ(file.workbook.sharedStringTable.totalCount, 5u);  // -42 is held as its text
    EXPECT_EQ(file.workbook.sharedStringTable.uniqueCount, 3u);
    EXPECT_EQ(file.worksheets[0].index.dbCellPositions.size(), 2u);
    EXPECT_EQ(file.worksheets[0].window2.options & 0x0200, 0x0200);
    EXPECT_EQ(file.worksheets[1].window2.options & 0x0200, 0);
  }
  ExcelFile file;
  ASSERT_TRUE(file.Load(path));
  ASSERT_EQ(file.GetSheetCount(), 2);
  ExcelSheet* s = file.GetSheet(std::string_view("Sheet1"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetRowCount(), 40u);
  EXPECT_EQ(s->GetColumnCount(), 8u);
  EXPECT_EQ(s->GetCell(0, 0)->GetInteger(), 1);
  EXPECT_EQ(s->GetCell(0, 1)->GetKind(), ExcelCell::Integer);
  EXPECT_STREQ(s->GetCell(0, 2)->GetText(), "shared");
  EXPECT_EQ(s->GetCell(0, 3)->GetReal(), 3.5);
  EXPECT_EQ(s->GetCell(0, 5)->GetKind(), ExcelCell::Empty);
  EXPECT_EQ(s->GetCell(0, 6)->GetInteger(), 7);
  EXPECT_EQ(s->GetCell(1, 0)->GetReal(), 1.0 / 3.0);
  EXPECT_EQ(s->GetCell(1, 1)->GetReal(), 1.23);
  EXPECT_EQ(std::u16string(s->GetCell(1, 2)->GetWideText()), u"\u00e9t\u00e9");
  EXPECT_EQ(s->GetCell(1, 3)->GetInteger(), -42);
  EXPECT_STREQ(s->GetCell(39, 2)->GetText(), "shared");
  EXPECT_STREQ(file.GetSheet(1u)->GetCell(5, 3)->GetText(), "shared");
  // Saved again in place, the file reads the same.
  s->GetCell(2, 2)->SetInteger(99);
  ASSERT_TRUE(file.Save());
  ExcelFile again;
  ASSERT_TRUE(again.Load(path));
  EXPECT_EQ(again.GetSheet(0u)->GetCell(2, 2)->GetInteger(), 99);
  EXPECT_EQ(again.GetSheet(0u)->GetCell(0, 6)->GetInteger(), 7);
}

TEST(RebuildSheetRecords, LayoutOfRowsBlocksAndRanges) {
  ExcelFile file;
  file.New(2);
  ExcelSheet* s = file.GetSheet(0u);
  s->GetCell(39, 4);  // 40 rows, 5 columns
  s->GetCell(35, 2)->SetInteger(5);
  s->GetCell(35, 3)->SetReal(5.0);
  s->GetCell(36, 0)->SetReal(1.0 / 3.0);
  s->GetCell(36, 1)->SetReal(2.0 / 3.0);
  ExcelSheet* empty = file.GetSheet(1u);
  empty->GetCell(2, 1);  // 3 rows, 2 columns, no cells
  file.RebuildSheetRecords();
  const Worksheet& sheet = file.worksheets[0];
  ASSERT_EQ(sheet.cellTable.rowBlocks.size(), 2u);
  EXPECT_TRUE(sheet.cellTable.rowBlocks[0].rows.empty());
  const auto& block = sheet.cellTable.rowBlocks[1];
  ASSERT_EQ(block.rows.size(), 2u);
  EXPECT_EQ(block.dbcell.cellOffsets.size(), 2u);
  ASSERT_EQ(block.cellBlocks.size(), 4u);
  EXPECT_EQ(block.cellBlocks[0].type, Code::RK);  // an integer and a real never share a run
  EXPECT_EQ(block.cellBlocks[0].rk.value, 22u);
  EXPECT_EQ(block.cellBlocks[1].type, Code::RK);
  EXPECT_EQ(block.cellBlocks[2].type, Code::Number);
  EXPECT_EQ(block.cellBlocks[3].type, Code::Number);
  EXPECT_EQ(sheet.index.firstRow, 35u);
  EXPECT_EQ(sheet.index.rowLimit, 40u);
  EXPECT_EQ(sheet.index.dbCellPositions.size(), 2u);
  EXPECT_EQ(sheet.dimensions.firstRow, 35u);
  EXPECT_EQ(sheet.dimensions.firstColumn, 0);
  EXPECT_EQ(sheet.dimensions.columnLimit, 5);
  const Worksheet& none = file.worksheets[1];
  EXPECT_EQ(none.index.firstRow, 0u);
  EXPECT_EQ(none.dimensions.rowLimit, 3u);
  EXPECT_EQ(none.dimensions.columnLimit, 2);
  EXPECT_EQ(none.cellTable.rowBlocks.size(), 1u);
  EXPECT_EQ(none.index.dbCellPositions.size(), 1u);
  // Rebuilding unchanged cells makes the same records.
  const size_t before = WorkbookStreamSize(file.workbook, file.worksheets);
  file.RebuildSheetRecords();
  EXPECT_EQ(WorkbookStreamSize(file.workbook, file.worksheets), before);
}

TEST_F(ExcelFileTest, DocumentWithoutWorkbookStream) {
  {
    CompoundDocument doc;
    doc.Create(path);
    doc.MakeFile(std::string("Other"));
  }
  ExcelFile file;
  EXPECT_TRUE(file.Load(path));
  EXPECT_EQ(file.GetSheetCount(), 0);
  EXPECT_FALSE(file.Save());
  EXPECT_FALSE(file.Load(dir.File("missing.xls")));
}

// A stream whose dimensions ask for a huge grid is refused, not allocated.
TEST_F(ExcelFileTest, RefusesHugeGrids) {
  {
    ExcelFile file;
    file.New(1);
    file.GetSheet(0u)->GetCell(0, 0)->SetInteger(1);
    ASSERT_TRUE(file.SaveAs(path));
    file.worksheets[0].dimensions.rowLimit = 65536;
    file.worksheets[0].dimensions.columnLimit = 256;
    SetBoundSheetPositions(file.workbook, file.worksheets);
    SetRowBlockPositions(file.workbook, file.worksheets);
    std::vector<uint8_t> stream(WorkbookStreamSize(file.workbook, file.worksheets));
    WriteWorkbookStream(file.workbook, file.worksheets, stream.data(), stream.size());
    ASSERT_EQ(file.WriteFile(std::string("Workbook"), stream, static_cast<uint32_t>(stream.size())), 1);
  }
  ExcelFile file;
  file.New(2);
  EXPECT_FALSE(file.Load(path));
  EXPECT_EQ(file.GetSheetCount(), 2);  // the workbook in memory is as it was
}

TEST_F(ExcelFileTest, DamagedWorkbooksNeverCrash) {
  {
    ExcelFile file;
    file.New(2);
    for (uint32_t r = 0; r < 40; ++r)
      for (uint32_t c = 0; c < 6; ++c) {
        ExcelCell* cell = file.GetSheet(r % 2)->GetCell(r, c);
        if (c % 3 == 0)
          cell->SetText("t" + std::to_string(r));
        else if (c % 3 == 1)
          cell->SetInteger(static_cast<int32_t>(r * c));
        else
          cell->SetReal(r / 7.0);
      }
    ASSERT_TRUE(file.SaveAs(path));
  }
  const std::string good = testsupport::ReadHostFile(path);
  const std::string damaged = dir.File("damaged.xls");
  std::mt19937 rng(77);
  for (int round = 0; round < 25; ++round) {
    std::string bytes = good;
    for (int f = 0; f < 10; ++f) {
      // Most damage goes into the stream's sectors, behind the directory.
      const size_t at = 1536 + rng() % (bytes.size() - 1536);
      bytes[at] = static_cast<char>(rng());
    }
    if (round % 10 == 0) bytes.resize(rng() % bytes.size());
    testsupport::WriteHostFile(damaged, bytes);
    ExcelFile file;
    if (!file.Load(damaged)) continue;
    for (int i = 0; i < file.GetSheetCount(); ++i) {
      ExcelSheet* sheet = file.GetSheet(static_cast<uint32_t>(i));
      std::ostringstream out;
      sheet->Print(out, ',', '"');
    }
    if (round % 5 == 0) file.Save();
  }
}

}  // namespace
