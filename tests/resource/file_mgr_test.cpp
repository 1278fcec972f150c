#include "resource/file_mgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "resource/hpak_format.h"
#include "support/temp_dir.h"
#include "tools/hpak_writer.h"

namespace {

// A working folder with a file manager; the manager is destroyed first.
class FileMgrTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CFileMgr::CreateInstance()); }
  void TearDown() override { CFileMgr::DestroyInstance(); }

  CFileMgr& Mgr() { return *CFileMgr::GetInstance(); }
  void WritePak(const std::string& name, const tools::HPakWriter& writer) {
    ASSERT_TRUE(writer.WriteFile(dir.File(name)));
  }
  void WriteLoose(const std::string& relative, const std::string& content) {
    testsupport::WriteHostFile(dir.File(relative), content);
  }
  // The file as the manager returns it, checking the zero bytes after it.
  std::optional<std::string> Load(const std::string& name, bool diskOnly = false) {
    uint32_t size = 0xDEAD;
    uint8_t* buffer = Mgr().LoadFile(name, &size, diskOnly);
    if (!buffer) return std::nullopt;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[size + i], 0) << name;
    std::string content(reinterpret_cast<char*>(buffer), size);
    CFileMgr::FreeBuffer(buffer);
    return content;
  }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
};

}  // namespace

TEST(FileMgrInstance, CreateRefusesASecondAndCanRepeat) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(CFileMgr::CreateInstance());
    EXPECT_FALSE(CFileMgr::CreateInstance());
    EXPECT_NE(CFileMgr::GetInstance(), nullptr);
    CFileMgr::DestroyInstance();
    EXPECT_EQ(CFileMgr::GetInstance(), nullptr);
  }
}

TEST_F(FileMgrTest, NewestArchiveWinsThenTheFolder) {
  tools::HPakWriter data;
  data.Add("data\\both.txt", "from data", hpak::kFlagCompressed);
  data.Add("data\\only data.txt", "only in data.hpf");
  tools::HPakWriter event(0x0101);
  event.Add("data\\both.txt", "from event");
  WritePak("data.hpf", data);
  WritePak("event.hpf", event);
  WriteLoose("data/both.txt", "from folder");
  WriteLoose("data/loose.txt", "loose");
  EXPECT_TRUE(Mgr().AddPak("data.hpf"));
  EXPECT_TRUE(Mgr().AddPak("event.hpf"));
  EXPECT_EQ(Load("data\\both.txt"), "from event");
  EXPECT_EQ(Load("DATA\\ONLY DATA.TXT"), "only in data.hpf");
  EXPECT_EQ(Load("data\\loose.txt"), "loose");
  EXPECT_EQ(Load("data\\both.txt", true), "from folder");
  EXPECT_FALSE(Load("data\\only data.txt", true));
  EXPECT_FALSE(Load("data\\nowhere.txt"));
  Mgr().SetReadFolder(true);
  EXPECT_EQ(Load("data\\both.txt"), "from folder");
  EXPECT_EQ(Load("data\\only data.txt"), "only in data.hpf");
}

TEST_F(FileMgrTest, UnreadableEntryFallsBackToOlderArchiveAndFolder) {
  tools::HPakWriter older;
  older.Add("data\\a.txt", "older copy");
  tools::HPakWriter newer;
  newer.Add("data\\a.txt", std::string(3000, 'a'), hpak::kFlagCompressed).recordReal = 2999;
  newer.Add("data\\b.txt", std::string(3000, 'b'), hpak::kFlagCompressed).recordReal = 3001;
  WritePak("old.hpf", older);
  WritePak("new.hpf", newer);
  WriteLoose("data/b.txt", "folder copy");
  Mgr().AddPak("old.hpf");
  Mgr().AddPak("new.hpf");
  EXPECT_EQ(Load("data\\a.txt"), "older copy");
  EXPECT_EQ(Load("data\\b.txt"), "folder copy");
}

TEST_F(FileMgrTest, BadArchivesAreKeptEmptyAndHarmNoOther) {
  tools::HPakWriter good;
  good.Add("data\\a.txt", "good");
  WritePak("good.hpf", good);
  auto bytes = good.Build();
  bytes.resize(40);
  testsupport::WriteHostFile(dir.File("truncated.hpf"), std::string(bytes.begin(), bytes.end()));
  testsupport::WriteHostFile(dir.File("empty.hpf"), "");
  std::filesystem::create_directory(dir.File("folder.hpf"));
  EXPECT_TRUE(Mgr().AddPak("good.hpf"));
  for (const char* bad : {"truncated.hpf", "empty.hpf", "folder.hpf", "missing.hpf"})
    EXPECT_FALSE(Mgr().AddPak(bad)) << bad;
  EXPECT_EQ(Load("data\\a.txt"), "good");
  EXPECT_TRUE(Mgr().IsExist("data\\a.txt", false));
}

TEST_F(FileMgrTest, EmptyFilesAndFolders) {
  tools::HPakWriter pak;
  pak.Add("data\\empty.bin", "");
  WritePak("data.hpf", pak);
  Mgr().AddPak("data.hpf");
  WriteLoose("data/empty loose.bin", "");
  std::filesystem::create_directories(dir.File("data/folder.bin"));
  EXPECT_EQ(Load("data\\empty.bin"), "");  // a buffer of 8 zero bytes, size 0
  EXPECT_FALSE(Load("data\\empty loose.bin"));
  EXPECT_FALSE(Load("data\\folder.bin"));
}

TEST_F(FileMgrTest, FolderNamesInAnyCaseAndCodePage) {
  WriteLoose("Data/Sprite/Hero.SPR", "hero");
  WriteLoose("_tmpEmblem/1.ebm", "emblem");
  const std::string hangul = "\xED\x95\x9C\xEA\xB8\x80";  // two syllables, in UTF-8 on disk
  WriteLoose("Data/" + hangul + ".txt", "hangul");
  EXPECT_EQ(Load("data\\sprite\\hero.spr"), "hero");
  EXPECT_EQ(Load("DATA\\SPRITE\\HERO.SPR", true), "hero");
  EXPECT_EQ(Load("data\\..\\_tmpEmblem\\1.ebm"), "emblem");  // no "data" folder needed
  EXPECT_EQ(Load("data\\" + plat::FromUtf8(hangul, 949) + ".TXT"), "hangul");
  std::filesystem::remove_all(dir.File("Data"));
  EXPECT_EQ(Load("data\\..\\_tmpEmblem\\1.ebm"), "emblem");
}

TEST_F(FileMgrTest, LargeFilesAreRefused) {
  WriteLoose("data/huge.bin", "x");
  std::filesystem::resize_file(dir.File("data/huge.bin"), 0x100000000ull);  // sparse
  EXPECT_FALSE(Load("data\\huge.bin"));
}

TEST_F(FileMgrTest, IsExist) {
  tools::HPakWriter pak;
  pak.Add("data\\in pak.txt", "p");
  WritePak("data.hpf", pak);
  Mgr().AddPak("data.hpf");
  WriteLoose("data/on disk.txt", "d");
  EXPECT_TRUE(Mgr().IsExist("DATA\\IN PAK.TXT", false));
  EXPECT_FALSE(Mgr().IsExist("data\\in pak.txt", true));
  EXPECT_TRUE(Mgr().IsExist("data\\On Disk.txt", true));
  EXPECT_TRUE(Mgr().IsExist("data\\On Disk.txt", false));
  EXPECT_TRUE(Mgr().IsExist("data\\*.txt", true));
  EXPECT_TRUE(Mgr().IsExist("data", true));
  EXPECT_FALSE(Mgr().IsExist("data\\*.bmp", true));
  EXPECT_FALSE(Mgr().IsExist("data\\nothing.txt", false));
}

TEST_F(FileMgrTest, PackedFolderReadsBackInEveryLayout) {
  const std::string hangul = "\xED\x95\x9C";
  WriteLoose("src/sprite/Hero.spr", std::string(5000, 'h'));
  WriteLoose("src/map/a.gat", "gat");
  WriteLoose("src/" + hangul + ".txt", "code page");
  WriteLoose("src/empty.txt", "");
  struct Case {
    uint32_t version;
    uint8_t flags;
  } cases[] = {{0x0200, 0}, {0x0200, 1}, {0x0200, 3}, {0x0200, 5}, {0x0100, 1}, {0x0103, 0}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string archive = "packed" + std::to_string(n++) + ".hpf";
    tools::PackOptions options;
    options.version = c.version;
    options.flags = c.flags;
    ASSERT_TRUE(tools::PackFolder(dir.File("src"), dir.File(archive), options));
    ASSERT_TRUE(Mgr().AddPak(archive));
    EXPECT_EQ(Load("data\\SPRITE\\hero.spr"), std::string(5000, 'h'));
    EXPECT_EQ(Load("data\\map\\a.gat"), "gat");
    EXPECT_EQ(Load("data\\" + plat::FromUtf8(hangul, 949) + ".txt"), "code page");
    EXPECT_EQ(Load("data\\empty.txt"), "");
    Mgr().Clear();
  }
  EXPECT_FALSE(tools::PackFolder(dir.File("no such folder"), dir.File("x.hpf")));
}

// Reads of one archive from several threads share its source buffer and
// decode buffer; the archive's lock keeps every result whole.
TEST_F(FileMgrTest, ConcurrentReadsOfOneArchive) {
  tools::HPakWriter writer(0x0101);  // every entry enciphered
  std::vector<std::string> contents;
  for (int i = 0; i < 16; ++i) {
    contents.push_back(std::string(3000 + i * 97, static_cast<char>('a' + i)));
    writer.Add("data\\f" + std::to_string(i) + ".txt", contents.back(), i % 2 ? hpak::kFlagCompressed : 0);
  }
  WritePak("data.hpf", writer);
  ASSERT_TRUE(Mgr().AddPak("data.hpf"));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int k = 0; k < 200; ++k) {
        int i = (k * 7 + t) % 16;
        uint32_t size = 0;
        uint8_t* buffer = Mgr().LoadFromPaks("data\\f" + std::to_string(i) + ".txt", &size);
        if (!buffer || std::string(reinterpret_cast<char*>(buffer), size) != contents[i]) ++wrong;
        CFileMgr::FreeBuffer(buffer);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}
