// Skin archives unpacked in-process: entries that would leave the folder are
// refused and the rest written; archives too large as a whole are refused
// before anything is written; oversized, truncated and damaged archives give
// a clear result.

#include "platform/unzip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/zip_writer.h"

namespace {

using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

std::vector<uint8_t> Data(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

void WriteZip(const std::string& path, const std::vector<tools::ZipEntry>& entries, size_t keep = SIZE_MAX) {
  std::vector<uint8_t> bytes = tools::WriteZipArchive(entries);
  if (keep < bytes.size()) bytes.resize(keep);
  WriteHostFile(path, std::string(bytes.begin(), bytes.end()));
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Everything under the folder, folders included.
size_t TreeSize(const std::string& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(folder)) ++n;
  return n;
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
  const plat::UnzipResult r = plat::UnzipArchive("big.zip", "out", {.entryBytes = 16});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.written, 1);
  ASSERT_EQ(r.refused.size(), 1u);
  EXPECT_NE(r.refused[0].find("large.bmp"), std::string::npos);
  EXPECT_FALSE(Exists(dir.File("out/large.bmp")));
}

// The whole archive against small limits: over either one it is refused
// whole, before any folder or file is made; at the limits it is unpacked.
TEST_F(Unzip, AnArchiveOverTheEntryOrByteLimitIsRefusedWholeBeforeAnyWrite) {
  const plat::UnzipLimits limits{.entryBytes = 1 << 20, .totalBytes = 100, .entries = 3};
  const std::vector<uint8_t> zeros(1 << 20, 0);  // a mebibyte that deflates to about a kilobyte
  struct Case {
    const char* what;
    std::vector<tools::ZipEntry> entries;
    const char* refusal;  // in the error; null: unpacked
  };
  const Case cases[] = {
      {"at both limits",
       {{"sub/", {}}, {"sub/a.bmp", std::vector<uint8_t>(60, 1)}, {"b.bmp", std::vector<uint8_t>(40, 2)}},
       nullptr},
      {"one entry too many",
       {{"sub/", {}}, {"sub/a.bmp", Data("a")}, {"b.bmp", Data("b")}, {"c.bmp", Data("c")}},
       "entries"},
      {"one byte too many",
       {{"sub/a.bmp", std::vector<uint8_t>(60, 1)}, {"b.bmp", std::vector<uint8_t>(41, 2)}},
       "bytes"},
      {"small archive, large contents", {{"sub/a.bmp", zeros, -1, true}, {"b.bmp", zeros, -1, true}}, "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.File("out"));
    ASSERT_EQ(mkdir(dir.File("out").c_str(), 0755), 0);
    WriteZip(dir.File("whole.zip"), c.entries);
    const plat::UnzipResult r = plat::UnzipArchive("whole.zip", "out", limits);
    if (!c.refusal) {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_EQ(r.written, 2);
      EXPECT_EQ(ReadHostFile(dir.File("out/sub/a.bmp")), std::string(60, '\1'));
      continue;
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.refusal), std::string::npos) << r.error;
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(TreeSize(dir.File("out")), 0u);
  }
}

// The same at the real limits, without writing a byte: eight entries that
// declare 60 MiB each (each under the limit for one entry) in an archive of a
// few hundred bytes, and one entry more than the count allows.
TEST_F(Unzip, TheDefaultLimitsRefuseAHugeDeclarationAndTooManyEntries) {
  std::vector<tools::ZipEntry> bomb;
  for (int i = 0; i < 8; ++i) bomb.push_back({"part" + std::to_string(i) + ".bmp", Data("x"), 60 << 20, true});
  std::vector<tools::ZipEntry> crowd;
  for (uint64_t i = 0; i <= plat::kUnzipMaxEntries; ++i) crowd.push_back({"d" + std::to_string(i) + "/", {}});
  for (const auto& [name, entries] : {std::pair{"bomb.zip", bomb}, std::pair{"crowd.zip", crowd}}) {
    SCOPED_TRACE(name);
    WriteZip(dir.File(name), entries);
    const plat::UnzipResult r = plat::UnzipArchive(name, "out");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
    EXPECT_EQ(TreeSize(dir.File("out")), 0u);
  }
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
