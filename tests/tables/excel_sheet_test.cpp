#include "tables/xls/excel_sheet.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

#include "tables/xls/excel_file.h"

namespace {

TEST(ExcelCell, SettersAndGetters) {
  ExcelCell cell;
  cell.SetInteger(500000000);
  EXPECT_EQ(cell.GetKind(), ExcelCell::Integer);
  cell.SetInteger(500000001);
  EXPECT_EQ(cell.GetKind(), ExcelCell::Text);
  EXPECT_STREQ(cell.GetText(), "500000001");
  cell.SetInteger(-1);
  EXPECT_STREQ(cell.GetText(), "-1");
  EXPECT_EQ(cell.GetInteger(), -1);
  cell.SetText("");
  EXPECT_EQ(cell.GetKind(), ExcelCell::Empty);
  cell.SetReal(2.5);
  EXPECT_EQ(cell.GetInteger(), 2);
  cell.SetReal(-2.5);
  EXPECT_EQ(cell.GetInteger(), -2);
  cell.SetReal(1e30);  // far past 32 bits: saturates instead of overflowing
  EXPECT_EQ(cell.GetInteger(), 2147483647);
  cell.SetText("12abc");
  EXPECT_EQ(cell.GetInteger(), 12);
  int32_t value = 99;
  cell.SetText("abc");
  EXPECT_TRUE(cell.Get(value));
  EXPECT_EQ(value, 0);
  cell.SetWideText(u"wide");
  value = 99;
  EXPECT_FALSE(cell.Get(value));
  EXPECT_EQ(value, 99);
  EXPECT_EQ(cell.GetInteger(), 0);
  EXPECT_EQ(cell.GetTextLength(), 4);
  char16_t small[4];
  EXPECT_FALSE(cell.Get(small, 4));  // no room for the terminator
  char16_t room[5];
  EXPECT_TRUE(cell.Get(room, 5));
  EXPECT_EQ(std::u16string(room), u"wide");
  cell.Clear();
  EXPECT_EQ(cell.GetTextLength(), -1);
}

TEST(ExcelCell, RkValues) {
  const uint32_t one = static_cast<uint32_t>(std::bit_cast<uint64_t>(1.0) >> 32);
  EXPECT_EQ(RkToReal(one), 1.0);
  EXPECT_DOUBLE_EQ(RkToReal(one | 1), 0.01);
  EXPECT_EQ(RkToInteger(6), 1);
  EXPECT_EQ(RkToInteger(0xFFFFFFFE), -1);
  EXPECT_EQ(RkToInteger(49383), 123);
  EXPECT_EQ(IntegerToRk(1), 6u);
  EXPECT_EQ(RealToRk(1.0), one);
}

class SheetTest : public ::testing::Test {
 protected:
  ExcelFile file;
  ExcelSheet* sheet = nullptr;
  void SetUp() override {
    file.New(1);
    sheet = file.GetSheet(0u);
    ASSERT_NE(sheet, nullptr);
  }
};

TEST_F(SheetTest, GridGrowsWithinLimits) {
  EXPECT_EQ(sheet->GetCell(65536, 0), nullptr);
  EXPECT_EQ(sheet->GetCell(0, 256), nullptr);
  EXPECT_EQ(sheet->GetRowCount(), 0u);
  sheet->GetCell(0, 0)->SetInteger(7);
  ASSERT_NE(sheet->GetCell(2, 5), nullptr);
  EXPECT_EQ(sheet->GetRowCount(), 3u);
  EXPECT_EQ(sheet->GetColumnCount(), 6u);
  EXPECT_EQ(sheet->GetCell(0, 0)->GetInteger(), 7);
  EXPECT_EQ(sheet->GetCell(1, 4)->GetKind(), ExcelCell::Empty);
  EXPECT_FALSE(sheet->ClearCell(3, 0));
  EXPECT_EQ(sheet->GetRowCount(), 3u);
}

TEST_F(SheetTest, PrintsDelimitedText) {
  sheet->GetCell(0, 0)->SetInteger(1);
  sheet->GetCell(0, 1)->SetText("a,b");
  sheet->GetCell(1, 0)->SetReal(0.5);
  std::ostringstream quoted;
  sheet->Print(quoted, ',', '"');
  EXPECT_EQ(quoted.str(), "1,\"a,b\"\n0.5,\n");
  std::ostringstream plain;
  sheet->Print(plain, ',', 0);
  EXPECT_EQ(plain.str(), "1,a,b\n0.5,\n");
  sheet->GetCell(0, 1)->SetText("x\"y");
  std::ostringstream doubled;
  sheet->Print(doubled, ',', '"');
  EXPECT_EQ(doubled.str(), "1,\"x\"\"y\"\n0.5,\n");
}

}  // namespace
