// Skin archives unpacked in-process: entries that would leave the folder are
// refused and the rest written; oversized, truncated and damaged archives
// give a clear result.

#include "platform/unzip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/zip_writer.h"

namespace {

using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

std::vector<uint8_t> Data(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

void WriteZip(const std::string& path, const std::vector<tools::ZipEntry>& entries, size_t keep = SIZE_MAX) {
  std::vector<uint8_t> bytes = tools::WriteStoredZip(entries);
  if (keep < bytes.size()) bytes.resize(keep);
  WriteHostFile(path, std::string(bytes.begin(), bytes.end()));
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

class Unzip : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkdir(dir.File("out").c_str(), 0755), 0); }
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
};

TEST_F(Unzip, WritesFoldersAndFilesAndRefusesEveryEntryThatWouldLeaveTheFolder) {
  ASSERT_EQ(mkdir(dir.File("elsewhere").c_str(), 0755), 0);
  ASSERT_EQ(symlink("../elsewhere", dir.File("out/link").c_str()), 0);
  WriteZip(dir.File("skin.zip"), {{"colorchip.bmp", Data("chip")},
                                  {"sub/", {}},
                                  {"sub\\deep\\a.bmp", Data("deep")},
                                  {"../escape.txt", Data("x")},
                                  {"/abs.txt", Data("x")},
                                  {"\\abs2.txt", Data("x")},
                                  {"C:\\drive.txt", Data("x")},
                                  {"sub/../../climb.txt", Data("x")},
                                  {"link/through.txt", Data("x")},
                                  {"link", Data("over the link")}});
  const plat::UnzipResult r = plat::UnzipArchive("skin.zip", "out");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.written, 2);
  EXPECT_EQ(ReadHostFile(dir.File("out/colorchip.bmp")), "chip");
  EXPECT_EQ(ReadHostFile(dir.File("out/sub/deep/a.bmp")), "deep");
  EXPECT_EQ(r.refused.size(), 7u);
  for (const char* name : {"escape.txt", "abs.txt", "abs2.txt", "climb.txt"}) {
    EXPECT_FALSE(Exists(dir.File(name))) << name;
  }
  EXPECT_FALSE(Exists(dir.File("elsewhere/through.txt")));
  EXPECT_FALSE(Exists(dir.File("elsewhere/over the link")));
}

TEST_F(Unzip, CodePageNamesLandUnderTheirUtf8NamesAndUtf8NamesStay) {
  // "\xB0\xA1" is one Korean letter in code page 949; "\xEA\xB0\x80" the same letter in UTF-8.
  WriteZip(dir.File("names.zip"),
           {{"\xB0\xA1\\\xB0\xA1.bmp", Data("cp")}, {"\xEA\xB0\x80\xEA\xB0\x80.bmp", Data("utf")}});
  const plat::UnzipResult r = plat::UnzipArchive("names.zip", "out");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.written, 2);
  EXPECT_EQ(ReadHostFile(dir.File("out/\xEA\xB0\x80/\xEA\xB0\x80.bmp")), "cp");
  EXPECT_EQ(ReadHostFile(dir.File("out/\xEA\xB0\x80\xEA\xB0\x80.bmp")), "utf");
}

TEST_F(Unzip, AnEntryOverTheSizeLimitIsRefusedAndTheOthersWritten) {
  WriteZip(dir.File("big.zip"), {{"small.bmp", Data("ok")}, {"large.bmp", std::vector<uint8_t>(100, 7)}});
  const plat::UnzipResult r = plat::UnzipArchive("big.zip", "out", 16);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.written, 1);
  ASSERT_EQ(r.refused.size(), 1u);
  EXPECT_NE(r.refused[0].find("large.bmp"), std::string::npos);
  EXPECT_FALSE(Exists(dir.File("out/large.bmp")));
}

TEST_F(Unzip, TruncatedDamagedMissingAndHugeArchivesGiveAClearError) {
  const std::vector<tools::ZipEntry> entries = {{"a.bmp", std::vector<uint8_t>(300, 1)}, {"b.bmp", Data("b")}};
  WriteZip(dir.File("cut.zip"), entries, 200);
  const plat::UnzipResult cut = plat::UnzipArchive("cut.zip", "out");
  EXPECT_FALSE(cut.ok);
  EXPECT_FALSE(cut.error.empty());

  // A declared size far beyond the bytes: refused by the limit before any
  // allocation, or the archive refused as inconsistent; never a crash.
  WriteZip(dir.File("huge.zip"), {{"huge.bmp", Data("tiny"), 0x7FFFFFF0}});
  const plat::UnzipResult huge = plat::UnzipArchive("huge.zip", "out");
  EXPECT_TRUE(!huge.ok || huge.refused.size() == 1u);
  EXPECT_EQ(huge.written, 0);

  WriteHostFile(dir.File("junk.zip"), "this is no archive at all");
  EXPECT_FALSE(plat::UnzipArchive("junk.zip", "out").ok);
  EXPECT_FALSE(plat::UnzipArchive("missing.zip", "out").ok);
  WriteZip(dir.File("fine.zip"), entries);
  EXPECT_FALSE(plat::UnzipArchive("fine.zip", "no such folder").ok);
}

}  // namespace
