#include "tables/xls/compound_document.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return data;
}

uint32_t U32(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8) |
         (static_cast<uint8_t>(bytes[at + 2]) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
}

class CompoundDocumentTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::string path = dir.File("doc.cfb");
};

TEST_F(CompoundDocumentTest, BlockFileMovesAndCutsBlocks) {
  SectorFile file;
  ASSERT_TRUE(file.Create(path));
  std::vector<uint8_t> block(512);
  for (uint8_t i = 0; i < 4; ++i) {
    std::fill(block.begin(), block.end(), i);
    ASSERT_TRUE(file.WriteBlock(i, block.data()));
  }
  EXPECT_EQ(file.blockCount, 4u);
  EXPECT_FALSE(file.ReadBlock(4, block.data()));
  EXPECT_FALSE(file.WriteBlock(9, block.data()));  // never past the end
  EXPECT_TRUE(file.SwapBlocks(1, 1));
  std::fill(block.begin(), block.end(), 9);
  ASSERT_TRUE(file.InsertBlock(1, block.data()));  // 0 9 1 2 3
  ASSERT_TRUE(file.MoveBlock(4, 0));               // 3 0 9 1 2
  ASSERT_TRUE(file.DeleteBlocks({1, 3}));          // 3 9 2
  const std::string bytes = testsupport::ReadHostFile(path);
  ASSERT_EQ(bytes.size(), 3u * 512);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[512], 9);
  EXPECT_EQ(bytes[1024], 2);
  EXPECT_EQ(file.blockCount, 3u);
  SectorFile readOnly;
  ASSERT_TRUE(readOnly.Open(path, SectorFile::kRead));
  EXPECT_FALSE(readOnly.WriteBlock(0, block.data()));
  EXPECT_FALSE(readOnly.DeleteBlock(0));
  EXPECT_TRUE(readOnly.ReadBlock(2, block.data()));
}

TEST_F(CompoundDocumentTest, NewDocumentIsHeaderTableAndDirectory) {
  CompoundDocument doc;
  ASSERT_TRUE(doc.Create(path));
  doc.Close();
  const std::string bytes = testsupport::ReadHostFile(path);
  ASSERT_EQ(bytes.size(), 3u * 512);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xD0);
  EXPECT_EQ(static_cast<uint8_t>(bytes[24]), 0x3B);
  EXPECT_EQ(U32(bytes, 56), 4096u);
  EXPECT_EQ(U32(bytes, 60), EndOfChain);
  EXPECT_EQ(U32(bytes, 76), 0u);
  EXPECT_EQ(U32(bytes, 80), FreeSector);
  EXPECT_EQ(U32(bytes, 512), TableSector);
  EXPECT_EQ(U32(bytes, 516), EndOfChain);
  EXPECT_EQ(U32(bytes, 520), FreeSector);
  // Root entry in slot 0: "Root Entry", name size 22, root type, black.
  EXPECT_EQ(bytes[1024], 'R');
  EXPECT_EQ(static_cast<uint8_t>(bytes[1024 + 64]), 22);
  EXPECT_EQ(bytes[1024 + 66], 5);
  EXPECT_EQ(bytes[1024 + 67], 1);
  EXPECT_EQ(U32(bytes, 1024 + 116), EndOfChain);
  EXPECT_EQ(bytes.substr(1024 + 128), std::string(384, '\0'));
}

// Every size is written, read back in the same session and after reopening,
// and the file stays exactly as large as its sectors need.
TEST_F(CompoundDocumentTest, StreamsRoundTripAcrossTheSmallLimit) {
  const uint32_t sizes[] = {1, 63, 64, 4095, 4096, 4097, 10000, 70000, 100, 0, 5000};
  CompoundDocument doc;
  ASSERT_TRUE(doc.Create(path));
  ASSERT_EQ(doc.MakeFile(std::string("Workbook")), CompoundDocument::ResultOk);
  ASSERT_EQ(doc.MakeFile(std::string("Other")), CompoundDocument::ResultOk);
  const auto other = Pattern(6000, 99);
  ASSERT_EQ(doc.WriteFile(std::string("Other"), other, 6000), CompoundDocument::ResultOk);
  for (uint32_t size : sizes) {
    SCOPED_TRACE(size);
    const auto data = Pattern(size, static_cast<uint8_t>(size));
    ASSERT_EQ(doc.WriteFile(std::string("Workbook"), data, size), CompoundDocument::ResultOk);
    std::vector<uint8_t> back;
    ASSERT_EQ(doc.ReadFile(std::string("Workbook"), back), CompoundDocument::ResultOk);
    EXPECT_EQ(back, data);
    ASSERT_EQ(doc.ReadFile(std::string("Other"), back), CompoundDocument::ResultOk);
    EXPECT_EQ(back, other);
    uint32_t reported = 0;
    EXPECT_EQ(doc.FileSize(std::string("Workbook"), reported), CompoundDocument::ResultOk);
    EXPECT_EQ(reported, size);

    CompoundDocument again;
    ASSERT_TRUE(again.Open(path));
    ASSERT_EQ(again.ReadFile(std::string("Workbook"), back), CompoundDocument::ResultOk);
    EXPECT_EQ(back, data);
    ASSERT_EQ(again.ReadFile(std::string("Other"), back), CompoundDocument::ResultOk);
    EXPECT_EQ(back, other);
    // Compact: no free sector below the last used one.
    size_t used = 0;
    while (used < again.allocationTable.size() && again.allocationTable[used] != FreeSector) ++used;
    EXPECT_EQ(again.file.blockCount, used + 1);
    for (size_t i = used; i < again.allocationTable.size(); ++i) EXPECT_EQ(again.allocationTable[i], FreeSector);
  }
}

// Several small streams share the container and the small table: each write
// (growing past one small-table sector, shrinking one that sits after or
// before another, emptying one, moving one to big sectors and back) leaves
// every stream as it was last written, in the same session and after
// reopening. A big stream sits beside them so that the big sectors move too.
TEST_F(CompoundDocumentTest, SmallStreamsWrittenShrunkAndReadBack) {
  struct Write {
    const char* name;
    uint32_t size;
  };
  const Write writes[] = {
      {"A", 4000},  {"B", 4000}, {"C", 4000},  // 189 small sectors: a second small-table sector
      {"B", 1000},                             // shrinks after A, before C
      {"B", 100},                              // to fewer sectors than A's tail
      {"A", 100},                              // shrinks before both
      {"C", 4095},  {"A", 3000}, {"B", 0},     // grows at the end, grows again, empties
      {"Big", 300},                            // the big stream becomes small
      {"C", 5000},                             // and a small one big
      {"B", 2500},  {"C", 10},   {"A", 64},   {"Big", 9000},
  };
  CompoundDocument doc;
  ASSERT_TRUE(doc.Create(path));
  std::map<std::string, std::vector<uint8_t>> expected;
  for (const char* name : {"A", "Big", "B", "C"}) {
    ASSERT_EQ(doc.MakeFile(std::string(name)), CompoundDocument::ResultOk);
    expected[name] = {};
  }
  expected["Big"] = Pattern(6000, 200);
  ASSERT_EQ(doc.WriteFile(std::string("Big"), expected["Big"], 6000), CompoundDocument::ResultOk);
  auto readsBack = [&](CompoundDocument& d) {
    for (const auto& [name, data] : expected) {
      SCOPED_TRACE(name);
      std::vector<uint8_t> back;
      ASSERT_EQ(d.ReadFile(name, back), CompoundDocument::ResultOk);
      EXPECT_EQ(back, data);
    }
  };
  uint8_t seed = 1;
  for (const Write& w : writes) {
    SCOPED_TRACE(std::string(w.name) + " " + std::to_string(w.size));
    expected[w.name] = Pattern(w.size, seed += 17);
    ASSERT_EQ(doc.WriteFile(std::string(w.name), expected[w.name], w.size), CompoundDocument::ResultOk);
    readsBack(doc);
    CompoundDocument again;
    ASSERT_TRUE(again.Open(path));
    readsBack(again);
    // The container holds the small sectors in use and nothing more.
    size_t smallUsed = 0;
    for (uint32_t e : again.smallAllocationTable) smallUsed += e != FreeSector;
    EXPECT_EQ(again.entries[0]->size, smallUsed * 64);
  }
}

TEST_F(CompoundDocumentTest, SmallAndBigPlacement) {
  CompoundDocument doc;
  ASSERT_TRUE(doc.Create(path));
  ASSERT_EQ(doc.MakeFile(std::u16string(u"S")), 1);
  ASSERT_EQ(doc.WriteFile(std::u16string(u"S"), Pattern(4095, 1), 4095), 1);
  std::vector<uint32_t> chain;
  ASSERT_TRUE(doc.GetChain(doc.FindNodeByIndex(1)->entry->startSector, chain, false));
  EXPECT_EQ(chain.size(), 64u);
  EXPECT_EQ(doc.entries[0]->size, 64u * 64);
  ASSERT_EQ(doc.WriteFile(std::u16string(u"S"), Pattern(4096, 1), 4096), 1);
  ASSERT_TRUE(doc.GetChain(doc.FindNodeByIndex(1)->entry->startSector, chain, true));
  EXPECT_EQ(chain.size(), 8u);
  // The small sectors went away with the container and the small table.
  EXPECT_EQ(doc.entries[0]->startSector, EndOfChain);
  EXPECT_EQ(doc.header.smallTableSectorCount, 0u);
  EXPECT_EQ(doc.file.blockCount, 1u + 1 + 1 + 8);
}

TEST_F(CompoundDocumentTest, TableGrowsAndShrinksWithTheFile) {
  CompoundDocument doc;
  ASSERT_TRUE(doc.Create(path));
  ASSERT_EQ(doc.MakeFile(std::string("Big")), 1);
  ASSERT_EQ(doc.WriteFile(std::string("Big"), Pattern(200 * 512, 3), 200 * 512), 1);
  EXPECT_EQ(doc.header.tableSectorCount, 2u);
  EXPECT_EQ(doc.allocationTable.size(), 256u);
  ASSERT_EQ(doc.WriteFile(std::string("Big"), Pattern(5000, 4), 5000), 1);
  EXPECT_EQ(doc.header.tableSectorCount, 1u);
  EXPECT_EQ(doc.allocationTable.size(), 128u);
  doc.Close();
  CompoundDocument again;
  ASSERT_TRUE(again.Open(path));
  std::vector<uint8_t> back;
  ASSERT_EQ(again.ReadFile(std::string("Big"), back), 1);
  EXPECT_EQ(back, Pattern(5000, 4));
}

TEST_F(CompoundDocumentTest, PathsNamesAndTree) {
  CompoundDocument doc;
  ASSERT_TRUE(doc.Create(path));
  for (const char16_t* name : {u"c3", u"c0", u"c4", u"c2", u"c1"}) ASSERT_EQ(doc.MakeFile(std::u16string(name)), 1);
  // Entries in name order; the middle child tops the tree.
  const DirectoryEntry& rootEntry = *doc.entries[0];
  ASSERT_EQ(doc.entries.size(), 6u);
  EXPECT_EQ(doc.entries[1]->Name(), u"c0");
  EXPECT_EQ(rootEntry.child, 3u);
  EXPECT_EQ(doc.entries[3]->leftSibling, 2u);
  EXPECT_EQ(doc.entries[2]->leftSibling, 1u);
  EXPECT_EQ(doc.entries[3]->rightSibling, 4u);
  EXPECT_EQ(doc.entries[4]->rightSibling, 5u);
  EXPECT_EQ(doc.entries[1]->leftSibling, DirectoryEntry::NoEntry);

  EXPECT_EQ(doc.MakeFile(std::u16string(31, u'n')), 1);
  EXPECT_EQ(doc.MakeFile(std::u16string(32, u'n')), CompoundDocument::ResultNameTooLong);
  EXPECT_EQ(doc.MakeFile(std::u16string(u"c0")), CompoundDocument::ResultNameExists);
  EXPECT_EQ(doc.MakeFile(std::u16string(u"C0")), 1);
  EXPECT_EQ(doc.MakeFile(std::u16string(u"a\\")), CompoundDocument::ResultBadName);
  EXPECT_EQ(doc.MakeFile(std::u16string(u"t\\s\\file")), 1);
  EXPECT_EQ(doc.MakeFile(std::u16string(u"\\t\\c0")), 1);

  EXPECT_EQ(doc.ChangeDirectory(std::u16string(u"t\\s")), 1);
  std::u16string where;
  doc.CurrentPath(where);
  EXPECT_EQ(where, u"\\t\\s");
  EXPECT_EQ(doc.ChangeDirectory(std::u16string(u"nope")), CompoundDocument::ResultPathNotFound);
  doc.CurrentPath(where);
  EXPECT_EQ(where, u"\\t\\s");
  EXPECT_EQ(doc.ChangeDirectory(std::u16string(u"..")), 1);
  EXPECT_EQ(doc.ChangeDirectory(std::u16string(u"..")), 1);
  EXPECT_EQ(doc.ChangeDirectory(std::u16string(u"..")), 1);
  doc.CurrentPath(where);
  EXPECT_EQ(where, u"\\");

  std::vector<std::u16string> names;
  EXPECT_EQ(doc.ListDirectory(names, u"t"), 1);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"s", u"c0"}));
  EXPECT_EQ(doc.RemoveDirectory(std::u16string(u"t")), CompoundDocument::ResultNotEmpty);
  EXPECT_EQ(doc.WriteFile(std::u16string(u"\\"), nullptr, 0), CompoundDocument::ResultEntryNotFound);
  EXPECT_EQ(doc.RemoveDirectory(std::u16string(u"\\")), CompoundDocument::ResultPathNotFound);
  ASSERT_EQ(doc.WriteFile(std::u16string(u"t\\s\\file"), Pattern(5000, 8), 5000), 1);
  ASSERT_EQ(doc.WriteFile(std::u16string(u"c1"), Pattern(300, 9), 300), 1);
  EXPECT_EQ(doc.DeleteTree(std::u16string(u"t")), 1);
  EXPECT_EQ(doc.DeleteTree(std::u16string(u"t")), CompoundDocument::ResultPathNotFound);
  doc.Close();

  CompoundDocument again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.entries.size(), 8u);
  for (const auto& e : again.entries)
    for (uint32_t link : {e->leftSibling, e->rightSibling, e->child})
      EXPECT_TRUE(link == DirectoryEntry::NoEntry || link < again.entries.size());
  std::vector<uint8_t> back;
  ASSERT_EQ(again.ReadFile(std::u16string(u"c1"), back), 1);
  EXPECT_EQ(back, Pattern(300, 9));
  EXPECT_EQ(again.header.firstSmallTableSector + again.header.smallTableSectorCount + 1, again.file.blockCount);
}

TEST_F(CompoundDocumentTest, RefusesFilesThatAreNotDocuments) {
  testsupport::WriteHostFile(path, std::string(2048, 'x'));
  CompoundDocument doc;
  EXPECT_FALSE(doc.Open(path));
  EXPECT_FALSE(doc.IsOpen());
  EXPECT_FALSE(doc.Open(dir.File("missing.cfb")));
  testsupport::WriteHostFile(path, "");
  EXPECT_FALSE(doc.Open(path));
}

TEST_F(CompoundDocumentTest, AWriteThatCannotReachTheFileIsNotASuccess) {
  {
    CompoundDocument doc;
    ASSERT_TRUE(doc.Create(path));
    ASSERT_EQ(doc.MakeFile(std::string("Workbook")), 1);
  }
  CompoundDocument doc;
  ASSERT_TRUE(doc.Open(path, SectorFile::kRead));
  EXPECT_EQ(doc.WriteFile(std::string("Workbook"), Pattern(5000, 1), 5000), CompoundDocument::ResultWriteFailed);
}

TEST_F(CompoundDocumentTest, CycleInAChainIsReportedNotFollowed) {
  {
    CompoundDocument doc;
    ASSERT_TRUE(doc.Create(path));
    ASSERT_EQ(doc.MakeFile(std::string("Big")), 1);
    ASSERT_EQ(doc.WriteFile(std::string("Big"), Pattern(5000, 1), 5000), 1);
    const uint32_t start = doc.FindNodeByIndex(1)->entry->startSector;
    doc.allocationTable[start + 3] = start;  // back to the first sector
    doc.SaveTables();
  }
  CompoundDocument doc;
  ASSERT_TRUE(doc.Open(path));
  std::vector<uint8_t> back;
  EXPECT_EQ(doc.ReadFile(std::string("Big"), back), CompoundDocument::ResultCorrupt);
  EXPECT_TRUE(back.empty());
  EXPECT_EQ(doc.WriteFile(std::string("Big"), Pattern(10, 1), 10), CompoundDocument::ResultCorrupt);
}

// Truncated copies and random damage of a real document: opening and reading
// every stream must fail cleanly or succeed, never crash or overread.
TEST_F(CompoundDocumentTest, DamagedFilesNeverCrash) {
  {
    CompoundDocument doc;
    ASSERT_TRUE(doc.Create(path));
    ASSERT_EQ(doc.MakeFile(std::string("Workbook")), 1);
    ASSERT_EQ(doc.WriteFile(std::string("Workbook"), Pattern(6000, 5), 6000), 1);
    ASSERT_EQ(doc.MakeFile(std::string("dir\\small")), 1);
    ASSERT_EQ(doc.WriteFile(std::string("dir\\small"), Pattern(700, 6), 700), 1);
  }
  const std::string good = testsupport::ReadHostFile(path);
  const std::string damaged = dir.File("damaged.cfb");
  auto exercise = [&](const std::string& bytes) {
    testsupport::WriteHostFile(damaged, bytes);
    CompoundDocument doc;
    if (!doc.Open(damaged)) return;
    std::vector<uint8_t> back;
    for (const char* name : {"Workbook", "dir\\small", "\\"}) doc.ReadFile(std::string(name), back);
    std::vector<std::u16string> names;
    doc.ListDirectory(names);
    doc.WriteFile(std::string("Workbook"), Pattern(100, 1), 100);
  };
  for (size_t cut = 0; cut < good.size(); cut += 97) exercise(good.substr(0, cut));
  std::mt19937 rng(1234);
  for (int round = 0; round < 120; ++round) {
    std::string bytes = good;
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int f = 0; f < flips; ++f) {
      // Aim most damage at the header, the table and the directory.
      const size_t at = (rng() % 4 != 0) ? rng() % 1536 : rng() % bytes.size();
      bytes[at] = static_cast<char>(rng());
    }
    exercise(bytes);
  }
}

}  // namespace
