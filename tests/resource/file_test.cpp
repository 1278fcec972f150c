#include "resource/file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "resource/file_mgr.h"
#include "support/temp_dir.h"
#include "tools/hpak_writer.h"

namespace {

std::vector<std::string> g_errors;
void RecordError(const std::string& text) { g_errors.push_back(text); }

class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CFileMgr::CreateInstance());
    g_errors.clear();
    CFile::SetErrorHandler(RecordError);
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += static_cast<char>(i);
    testsupport::WriteHostFile(dir.File("data/hundred.bin"), hundred);
  }
  void TearDown() override {
    CFile::SetErrorHandler(nullptr);
    CFileMgr::DestroyInstance();
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
};

}  // namespace

TEST(FileMakeDataPath, PrefixesAndNormalises) {
  struct Case {
    const char* name;
    const char* path;
  } cases[] = {
      {"sprite\\a.spr", "data\\sprite\\a.spr"},
      {"C:\\work\\b.txt", "C:\\work\\b.txt"},
      {"x//y", "data\\x/y"},
      {"a///b//c", "data\\a/b/c"},
      {"", "data\\"},
      {"d:", "d:"},
  };
  for (const Case& c : cases) EXPECT_EQ(CFile::MakeDataPath(c.name), c.path) << c.name;
}

TEST_F(FileTest, ReadsAreAllOrNothing) {
  CFile file;
  ASSERT_TRUE(file.Open("hundred.bin", 0, true, false));
  EXPECT_EQ(file.GetPath(), "data\\hundred.bin");
  EXPECT_EQ(file.GetLength(), 100u);
  ASSERT_TRUE(file.Seek(95, 0));
  uint8_t out[16] = {};
  EXPECT_FALSE(file.Read(out, 10));
  EXPECT_EQ(file.GetPosition(), 95u);
  EXPECT_FALSE(file.Read(out, 0xFFFFFFFFu));  // would wrap in 32 bits
  EXPECT_EQ(file.GetPosition(), 95u);
  EXPECT_TRUE(file.Read(out, 5));
  EXPECT_EQ(out[0], 95);
  EXPECT_EQ(file.GetPosition(), 100u);
  EXPECT_TRUE(file.Read(out, 0));
}

TEST_F(FileTest, SeekOnAnImage) {
  CFile file;
  ASSERT_TRUE(file.Open("data\\hundred.bin", 0, false, false));
  struct Case {
    uint32_t from;
    int32_t distance;
    int origin;
    bool ok;
    uint32_t position;
  } cases[] = {
      {0, 150, 0, false, 100},        {10, -4, 1, true, 6},     {10, -20, 1, false, 100}, {0, -1, 2, true, 99},
      {0, 1, 2, false, 100},          {0, -101, 2, false, 100}, {5, 100, 0, true, 100},   {5, 1, 3, false, 5},
      {50, INT32_MIN, 1, false, 100}, {20, -5, 0, false, 100},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(file.Seek(static_cast<int32_t>(c.from), 0));
    EXPECT_EQ(file.Seek(c.distance, c.origin), c.ok) << c.distance << " " << c.origin;
    EXPECT_EQ(file.GetPosition(), c.position) << c.distance << " " << c.origin;
  }
}

TEST_F(FileTest, GetPtrAndSkipStaysInside) {
  CFile file;
  ASSERT_TRUE(file.Open("hundred.bin", 0, true, true));
  uint8_t* p = file.GetPtrAndSkip(98);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[97], 97);
  EXPECT_EQ(file.GetPtrAndSkip(3), nullptr);
  EXPECT_EQ(file.GetPosition(), 98u);
  EXPECT_EQ(file.GetPtrAndSkip(0xFFFFFFFFu), nullptr);
  EXPECT_NE(file.GetPtrAndSkip(2), nullptr);
  EXPECT_EQ(file.GetPosition(), 100u);
  CFile closed;
  EXPECT_EQ(closed.GetPtrAndSkip(0), nullptr);
}

TEST_F(FileTest, OpensThroughArchivesAndReopens) {
  tools::HPakWriter pak;
  pak.Add("data\\sprite\\a.spr", "archived", 1);
  ASSERT_TRUE(pak.WriteFile(dir.File("data.hpf")));
  ASSERT_TRUE(CFileMgr::GetInstance()->AddPak("data.hpf"));
  CFile file;
  ASSERT_TRUE(file.Open("Sprite\\A.spr", 0, true, false));
  std::string text(8, '\0');
  EXPECT_TRUE(file.Read(text.data(), 8));
  EXPECT_EQ(text, "archived");
  EXPECT_FALSE(file.Open("sprite\\a.spr", 0, true, true));  // not on disk
  EXPECT_TRUE(CFile::IsExist("sprite\\a.spr", false));
  EXPECT_FALSE(CFile::IsExist("sprite\\a.spr", true));
  EXPECT_TRUE(CFile::IsExist("HUNDRED.BIN", true));
  EXPECT_FALSE(file.Read(text.data(), 1));
  EXPECT_TRUE(file.Open("hundred.bin", 0, true, false));
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Close());
}

TEST_F(FileTest, WritesGoStraightToDisk) {
  testsupport::WriteHostFile(dir.File("Saved.txt"), "old content that is long");
  {
    CFile file;
    ASSERT_TRUE(file.Open("saved.txt", 0x1001, true, false));  // the name as given, not normalised
    EXPECT_EQ(file.GetLength(), 0u);                           // created anew
    EXPECT_TRUE(file.Write("abcdef", 6));
    EXPECT_TRUE(file.Seek(-3, 1));  // backwards
    EXPECT_TRUE(file.Write("XY", 2));
    uint8_t out[2];
    EXPECT_FALSE(file.Read(out, 2));  // opened for writing only: a short read fails
    EXPECT_EQ(file.GetPtrAndSkip(1), nullptr);
  }
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("Saved.txt")), "abcXYf");
  EXPECT_FALSE(std::filesystem::exists(dir.File("saved.txt")));  // no second file differing in case
  EXPECT_TRUE(g_errors.empty());
}

TEST_F(FileTest, RefusedOpens) {
  CFile file;
  EXPECT_FALSE(file.Open("mode2.txt", 2, false, false));
  EXPECT_FALSE(std::filesystem::exists(dir.File("mode2.txt")));
  EXPECT_TRUE(g_errors.empty());
  std::filesystem::create_directory(dir.File("a folder"));
  EXPECT_FALSE(file.Open("a folder", 0x1001, false, false));
  EXPECT_FALSE(file.Open("no such folder\\x.txt", 0x1001, false, false));
  EXPECT_EQ(g_errors, (std::vector<std::string>{"a folder", "no such folder\\x.txt"}));
  EXPECT_FALSE(file.Write("x", 1));
  EXPECT_FALSE(file.Open("missing.bin", 0, true, false));
  EXPECT_FALSE(file.Seek(0, 0));

  CFileMgr::DestroyInstance();
  EXPECT_FALSE(file.Open("hundred.bin", 0, true, false));  // no file manager
  EXPECT_FALSE(CFile::IsExist("hundred.bin", true));
  ASSERT_TRUE(CFileMgr::CreateInstance());
}
