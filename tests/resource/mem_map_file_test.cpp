#include "resource/mem_map_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

}  // namespace

TEST(MemMapFile, ServesRangesInsideTheFileInBothModes) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  const std::string content = Pattern(1000);
  testsupport::WriteHostFile(dir.File("Archive.HPF"), content);
  for (bool plain : {false, true}) {
    CMemMapFile source("archive.hpf");  // any letter case
    ASSERT_TRUE(source.IsOpen());
    EXPECT_TRUE(source.IsMapped());
    if (plain) source.UsePlainReads();
    EXPECT_EQ(source.IsMapped(), !plain);
    EXPECT_EQ(source.GetSize(), 1000u);
    struct Range {
      uint32_t offset, length;
      bool served;
    } ranges[] = {
        {0, 1000, true},         {990, 10, true},
        {1000, 0, true},         {0, 0, true},
        {990, 11, false},        {1001, 0, false},
        {0xFFFFFFFFu, 2, false}, {2, 0xFFFFFFFFu, false},
        {500, 1, true},          {0x80000000u, 0x80000000u, false},
    };
    for (const Range& r : ranges) {
      const uint8_t* p = source.Read(r.offset, r.length);
      EXPECT_EQ(p != nullptr, r.served) << r.offset << "+" << r.length << " plain " << plain;
      if (p && r.length) {
        EXPECT_EQ(std::memcmp(p, content.data() + r.offset, r.length), 0);
      }
    }
  }
}

TEST(MemMapFile, ShortPlainReadIsAFailure) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  testsupport::WriteHostFile(dir.File("a.hpf"), Pattern(100));
  CMemMapFile source("a.hpf");
  source.UsePlainReads();
  std::filesystem::resize_file(dir.File("a.hpf"), 50);
  EXPECT_NE(source.Read(0, 50), nullptr);
  EXPECT_EQ(source.Read(40, 20), nullptr);
}

TEST(MemMapFile, RefusesWhatIsNotAnOpenableFile) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  std::filesystem::create_directory(dir.File("folder.hpf"));
  testsupport::WriteHostFile(dir.File("empty.hpf"), "");
  {
    std::filesystem::path huge = dir.File("huge.hpf");
    testsupport::WriteHostFile(huge.string(), "x");
    std::filesystem::resize_file(huge, 0x100000000ull);  // sparse: takes no space
  }
  for (const char* name : {"missing.hpf", "folder.hpf", "huge.hpf"}) {
    CMemMapFile source(name);
    EXPECT_FALSE(source.IsOpen()) << name;
    EXPECT_EQ(source.GetSize(), 0u);
    EXPECT_EQ(source.Read(0, 0), nullptr) << name;  // no zero-filled stand-in
    EXPECT_EQ(source.Read(0, 46), nullptr) << name;
  }
  CMemMapFile empty;
  EXPECT_FALSE(empty.Open("empty.hpf"));  // nothing to map
  EXPECT_TRUE(empty.IsOpen());
  EXPECT_EQ(empty.Read(0, 1), nullptr);
  EXPECT_NE(empty.Read(0, 0), nullptr);
  empty.Close();
  EXPECT_FALSE(empty.IsOpen());
  EXPECT_EQ(empty.Read(0, 0), nullptr);
}
