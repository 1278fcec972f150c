#include "tables/table_mng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "support/temp_dir.h"
#include "tables/xls/excel_file.h"

namespace {

// One .bex record as the loader expects it: fields at fixed offsets.
std::string BexRecord(int32_t id, const std::string& name, int32_t int10, const std::string& text16) {
  std::string r(CTableMng::kBexRecordSize, '\0');
  auto put32 = [&](size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  };
  put32(0, id);
  r.replace(4, name.size(), name);
  put32(524, id * 10);
  r[532] = 5;
  put32(537, int10);
  r.replace(1585, text16.size(), text16);
  return r;
}

std::string Bex(uint32_t count, const std::string& records) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(count >> (8 * i));
  return out + records;
}

class TableMngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::CreateDirectory("Data"));
    ASSERT_TRUE(plat::CreateDirectory("Data\\Table"));
    plat::ClearMessageBoxLog();
    g_bUseBex = true;
  }
  void TearDown() override {
    CTableMng::DestroyInstance();
    g_bUseBex = true;
  }
  void WriteBex(const std::string& bytes) { testsupport::WriteHostFile(dir.File("Data/Table/EntryQueue.bex"), bytes); }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder folder{dir.Path()};
};

TEST_F(TableMngTest, LoadsBexRecords) {
  WriteBex(
      Bex(3, BexRecord(7, "first", -3, "last field") + BexRecord(7, "second", 0, "") + BexRecord(9, "nine", 1, "")));
  ASSERT_TRUE(CTableMng::CreateInstance());
  // A second creation replaces the instance and loads the table anew.
  CTableMng::GetInstance()->Clear();
  ASSERT_TRUE(CTableMng::CreateInstance());
  EntryQueueInfo* row = CTableMng::FindEntry(7);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->name, "first");
  EXPECT_EQ(row->intColumn3, 70);
  EXPECT_EQ(row->byteColumn5, 5);
  EXPECT_EQ(row->intColumn10, -3);
  EXPECT_STREQ(row->textColumn16, "last field");
  EXPECT_NE(CTableMng::FindEntry(9), nullptr);
  EXPECT_EQ(CTableMng::GetInstance()->Size(), 2u);
}

TEST_F(TableMngTest, BexCountsAndDamage) {
  const struct {
    std::string bytes;
    size_t rows;
  } cases[] = {
      {Bex(0, ""), 0},
      {Bex(0xFFFFFFFF, BexRecord(1, "a", 0, "")), 1},        // a count past the file's end
      {Bex(2, BexRecord(1, "a", 0, "").substr(0, 600)), 1},  // a short record keeps zeros
      {"", 0},
      {std::string(2, '\x01'), 0},
  };
  ASSERT_TRUE(CTableMng::CreateInstance());
  for (const auto& c : cases) {
    WriteBex(c.bytes);
    EXPECT_TRUE(CTableMng::Reload());
    EXPECT_EQ(CTableMng::GetInstance()->Size(), c.rows);
  }
  // A text field without a zero in its 260 bytes is still a terminated string.
  std::string full = BexRecord(3, std::string(260, 'n'), 0, "");
  WriteBex(Bex(1, full));
  ASSERT_TRUE(CTableMng::Reload());
  EXPECT_EQ(std::strlen(CTableMng::FindEntry(3)->name), 259u);
  std::mt19937 rng(3);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(rng() % 5000, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    WriteBex(bytes);
    CTableMng::Reload();
  }
}

TEST_F(TableMngTest, MissingFilesAreReported) {
  ASSERT_TRUE(CTableMng::CreateInstance());
  auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "Load Failed");
  EXPECT_EQ(log[0].text, "Data\\Table\\EntryQueue.bex");
  g_bUseBex = false;
  EXPECT_FALSE(CTableMng::Reload());
  log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].text, "Data\\Table\\EntryQueue.xls Load Fail");
  EXPECT_FALSE(CTableMng::SaveTable());
}

TEST_F(TableMngTest, StaticInterfaceWithoutInstance) {
  EXPECT_EQ(CTableMng::FindEntry(1), nullptr);
  auto row = std::make_unique<EntryQueueInfo>();
  EXPECT_FALSE(CTableMng::AddEntry(1, row));
  EXPECT_FALSE(CTableMng::Reload());
  EXPECT_FALSE(CTableMng::SaveTable());
  WriteBex(Bex(0, ""));
  ASSERT_TRUE(CTableMng::CreateInstance());
  std::memset(row.get(), 0, sizeof(EntryQueueInfo));
  EXPECT_TRUE(CTableMng::AddEntry(5, row));
  EXPECT_EQ(row, nullptr);
  auto second = std::make_unique<EntryQueueInfo>();
  EXPECT_FALSE(CTableMng::AddEntry(5, second));
  EXPECT_NE(second, nullptr);  // the caller keeps it
}

// The spreadsheet the table loads from, made with the library itself.
void WriteXls(const std::function<void(ExcelSheet&)>& fill) {
  ExcelFile file;
  file.New(1);
  ExcelSheet& sheet = *file.GetSheet(0u);
  sheet.GetCell(0, 0)->SetText("heading");
  sheet.GetCell(1, 1)->SetWideText(u"wide heading");
  sheet.GetCell(2, 2)->SetReal(2.5);
  fill(sheet);
  ASSERT_TRUE(file.SaveAs(CTableMng::kXlsPath));
}

TEST_F(TableMngTest, LoadsSpreadsheetRows) {
  WriteXls([](ExcelSheet& s) {
    s.GetCell(3, 0)->SetInteger(5);  // row 4: kept
    s.GetCell(3, 1)->SetText("five");
    s.GetCell(3, 2)->SetWideText(u"wide");
    s.GetCell(3, 3)->SetReal(12.9);
    s.GetCell(3, 5)->SetInteger(300);
    s.GetCell(3, 12)->SetInteger(77);  // a number in a text column
    s.GetCell(3, 16)->SetText(std::string(300, 'x'));
    s.GetCell(4, 1)->SetText("no id");   // row 5: skipped silently
    s.GetCell(5, 0)->SetInteger(5);      // row 6: duplicate
    s.GetCell(6, 0)->SetText("abc");     // row 7: skipped silently
    s.GetCell(7, 0)->SetWideText(u"8");  // row 8: skipped silently
    s.GetCell(8, 0)->SetInteger(-4);     // row 9: negative id, held as text
    s.GetCell(8, 11)->SetInteger(-123456);
  });
  g_bUseBex = false;
  ASSERT_TRUE(CTableMng::CreateInstance());
  CTableMng& table = *CTableMng::GetInstance();
  EXPECT_EQ(table.Size(), 2u);
  EntryQueueInfo* five = table.Find(5);
  ASSERT_NE(five, nullptr);
  EXPECT_STREQ(five->name, "five");
  EXPECT_STREQ(five->textColumn2, "wide");
  EXPECT_EQ(five->intColumn3, 12);
  EXPECT_EQ(five->byteColumn5, 44);
  EXPECT_STREQ(five->textColumn12, "");
  EXPECT_EQ(std::strlen(five->textColumn16), 259u);
  EntryQueueInfo* negative = table.Find(static_cast<uint32_t>(-4));
  ASSERT_NE(negative, nullptr);
  EXPECT_EQ(negative->intColumn11, -123456);
  const auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].caption, "Row [6]");
  EXPECT_EQ(log[0].text, "EntryQueue Map Key is already Exist!!!");
  EXPECT_EQ(log[1].text, "Data\\Table\\EntryQueue.xls Load Fail");
}

TEST_F(TableMngTest, HeadingOnlySpreadsheetIsEmpty) {
  WriteXls([](ExcelSheet&) {});
  g_bUseBex = false;
  ASSERT_TRUE(CTableMng::CreateInstance());
  EXPECT_TRUE(CTableMng::Reload());
  EXPECT_EQ(CTableMng::GetInstance()->Size(), 0u);
}

TEST_F(TableMngTest, SaveThenLoadGivesTheSameRows) {
  WriteXls([](ExcelSheet&) {});
  WriteBex(
      Bex(3, BexRecord(7, "seven", -3, "tail") + BexRecord(9, "nine", 500000001, "") + BexRecord(0, "zero id", 1, "")));
  ASSERT_TRUE(CTableMng::CreateInstance());
  CTableMng& table = *CTableMng::GetInstance();
  ASSERT_EQ(table.Size(), 3u);
  std::vector<EntryQueueInfo> before;
  for (uint32_t id : {7u, 9u}) before.push_back(*table.Find(id));
  ASSERT_TRUE(CTableMng::SaveTable());
  g_bUseBex = false;
  ASSERT_TRUE(CTableMng::Reload());
  EXPECT_EQ(table.Size(), 2u);  // the row of id 0 is skipped by the loader
  for (const EntryQueueInfo& old : before) {
    EntryQueueInfo* now = table.Find(static_cast<uint32_t>(old.id));
    ASSERT_NE(now, nullptr);
    // The record is copied whole, padding included.
    EXPECT_EQ(std::memcmp(now, &old, sizeof old), 0) << old.id;  // NOLINT(bugprone-suspicious-memory-comparison)
  }
  // The headings came along.
  ExcelFile saved;
  ASSERT_TRUE(saved.Load(CTableMng::kXlsPath));
  EXPECT_STREQ(saved.GetSheet(0u)->GetCell(0, 0)->GetText(), "heading");
  EXPECT_EQ(saved.GetSheet(0u)->GetCell(2, 2)->GetReal(), 2.5);
}

}  // namespace
