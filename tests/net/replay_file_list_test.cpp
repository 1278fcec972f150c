#include "net/replay_file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/replay_mgr.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace {

class ReplayFileListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::CreateDirectory("Replay")); }
  void Touch(const std::string& name) { testsupport::WriteHostFile(m_dir.File("Replay/" + name), "old"); }
  std::string Contents(const std::string& name) { return testsupport::ReadHostFile(m_dir.File("Replay/" + name)); }

  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};
  CReplayFileList m_list;
  CReplayMgr m_mgr;
};

TEST_F(ReplayFileListTest, ScanListsExactExtensionAndNumbersDefaultNames) {
  Touch("TolvarenReplay_0002.trf");
  Touch("abc.trf");
  Touch("upper.TRF");
  Touch("TolvarenReplay_00x1.trf");
  ASSERT_TRUE(plat::CreateDirectory("Replay\\folder.trf"));
  ASSERT_TRUE(m_list.Scan());
  std::vector<std::pair<std::string, int>> got;
  for (int i = 0; i < m_list.GetEntryCount(); ++i) got.emplace_back(m_list.GetEntryName(i), m_list.GetEntry(i).number);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                     {"TolvarenReplay_0002.trf", 2}, {"TolvarenReplay_00x1.trf", 0}, {"abc.trf", 0}}));
  EXPECT_EQ(m_list.GetEntryName(3), nullptr);
  EXPECT_EQ(m_list.GetEntryName(-1), nullptr);
}

TEST_F(ReplayFileListTest, DefaultNameTakesTheSmallestFreeNumber) {
  m_list.SetTypedNameFlag(false);
  struct Case {
    std::vector<std::string> present;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "Replay\\TolvarenReplay_0001.trf"},
      {{"TolvarenReplay_0001.trf", "TolvarenReplay_0002.trf"}, "Replay\\TolvarenReplay_0003.trf"},
      {{"TolvarenReplay_0002.trf"}, "Replay\\TolvarenReplay_0001.trf"},
      // Whatever order the folder lists in, an existing file is never reused.
      {{"TolvarenReplay_0003.trf", "TolvarenReplay_0001.trf", "TolvarenReplay_0002.trf", "abc.trf"},
       "Replay\\TolvarenReplay_0004.trf"},
      // A name that differs only in letter case would be written over.
      {{"tolvarenreplay_0001.trf", "TolvarenReplay_0002.TRF"}, "Replay\\TolvarenReplay_0003.trf"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    testsupport::ScopedWorkingFolder cwd(dir.Path());
    ASSERT_TRUE(plat::CreateDirectory("Replay"));
    for (const std::string& name : c.present) testsupport::WriteHostFile(dir.File("Replay/" + name), "old");
    EXPECT_EQ(m_list.MakeRecordName(), 1);
    EXPECT_EQ(m_list.GetNameBuffer(), c.expected);
  }
}

TEST_F(ReplayFileListTest, AllDefaultNumbersTakenRefuses) {
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "TolvarenReplay_%04d.trf", n);
    testsupport::WriteHostFile(m_dir.File(std::string("Replay/") + name), "");
  }
  m_list.SetTypedNameFlag(false);
  ASSERT_TRUE(m_list.SetReplayMgr(&m_mgr));
  EXPECT_EQ(m_list.OpenFile(CReplayMgr::kWrite), 0);
  EXPECT_EQ(Contents("TolvarenReplay_0001.trf"), "");
  EXPECT_EQ(m_mgr.GetFileMode(), CReplayMgr::kNoFile);
}

TEST_F(ReplayFileListTest, TypedNames) {
  ASSERT_TRUE(m_list.SetReplayMgr(&m_mgr));
  Touch("mine.trf");
  struct Case {
    std::string name;
    bool refuseExisting;
    int result;
  };
  const Case cases[] = {
      {"fresh", true, 1},
      {"mine", true, -2},
      {"MINE", true, -2},  // the same file on this system
      {"mine", false, 1},
      {"", true, 1},  // ".trf"
      {"a/b", true, -2},
      {"..\\up", true, -2},
      {"c:x", true, -2},
      {".", true, -2},
      {"..", true, -2},
      {"tab\there", true, -2},
      {"\x7F", true, -2},
      {std::string(248, 'n'), true, 1},  // "Replay\" + 248 + ".trf" = 259
      {std::string(249, 'n'), true, -2},
      {"\xC7\xD1\xB1\xDB", true, 1},  // code-page letters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_list.SetRefuseExisting(c.refuseExisting);
    ASSERT_NE(m_list.SetTypedName(c.name), nullptr);
    EXPECT_EQ(m_list.OpenFile(CReplayMgr::kWrite), c.result);
    if (c.result == 1) {
      EXPECT_EQ(m_list.GetNameBuffer(), "Replay\\" + c.name + ".trf");
      EXPECT_EQ(m_mgr.GetFileMode(), CReplayMgr::kWrite);
      m_mgr.CloseFile();
    } else {
      EXPECT_EQ(m_list.GetNameBuffer(), "");
    }
  }
  EXPECT_TRUE(plat::FileExists("Replay\\.trf"));
  EXPECT_FALSE(plat::FileExists("up.trf"));
  m_list.SetTypedNameFlag(false);
  EXPECT_EQ(m_list.SetTypedName("x"), nullptr);
}

TEST_F(ReplayFileListTest, SelectAndOpenForPlayback) {
  EXPECT_EQ(m_list.OpenFile(CReplayMgr::kRead), 0);  // no recorder
  ASSERT_FALSE(m_list.SetReplayMgr(nullptr));
  ASSERT_TRUE(m_list.SetReplayMgr(&m_mgr));
  m_list.Scan();
  EXPECT_TRUE(m_list.Select(3));
  EXPECT_EQ(m_list.GetSelected(), -1);
  EXPECT_EQ(m_list.OpenFile(CReplayMgr::kRead), 0);
  EXPECT_FALSE(m_list.Select(-1));

  Touch("a.trf");
  Touch("b.trf");
  m_list.Scan();
  EXPECT_TRUE(m_list.Select(7));
  EXPECT_EQ(m_list.GetSelected(), 1);
  // "old" is no replay: refused, and the recorder is left cleared.
  EXPECT_EQ(m_list.OpenFile(CReplayMgr::kRead), 0);
  EXPECT_EQ(m_mgr.GetFileMode(), CReplayMgr::kNoFile);
  EXPECT_EQ(m_list.GetNameBuffer(), std::string("Replay\\") + m_list.GetEntryName(1));
  m_list.Clear();
  EXPECT_EQ(m_list.GetEntryCount(), 0);
  EXPECT_EQ(m_list.GetSelected(), -1);
}

TEST_F(ReplayFileListTest, MissingFolderGivesAnEmptyList) {
  ASSERT_TRUE(plat::RemoveDirectory("Replay"));
  EXPECT_TRUE(m_list.Scan());
  EXPECT_EQ(m_list.GetEntryCount(), 0);
}

TEST_F(ReplayFileListTest, SavedServerList) {
  struct Server {
    int32_t ip;
    char name[20];
  };
  std::vector<Server> servers(3);
  for (int i = 0; i < 3; ++i) servers[static_cast<size_t>(i)] = {i + 1, "srv"};
  m_list.SaveServerList(3, servers.data(), sizeof(Server));
  std::vector<Server> back(100);
  EXPECT_EQ(m_list.RestoreServerList(back.data(), sizeof(Server), 100), 3);
  EXPECT_EQ(back[2].ip, 3);
  EXPECT_STREQ(back[1].name, "srv");
  EXPECT_EQ(m_list.RestoreServerList(back.data(), sizeof(Server), 2), 2);
  EXPECT_EQ(m_list.RestoreServerList(back.data(), 4, 100), 0);
  m_list.SaveServerList(101, servers.data(), sizeof(Server));
  EXPECT_EQ(m_list.RestoreServerList(back.data(), sizeof(Server), 100), 0);
}

TEST(ReplayFileListInstance, CreateRefusesASecond) {
  ASSERT_TRUE(CReplayFileList::CreateInstance());
  EXPECT_FALSE(CReplayFileList::CreateInstance());
  EXPECT_NE(CReplayFileList::GetInstance(), nullptr);
  CReplayFileList::DestroyInstance();
  EXPECT_EQ(CReplayFileList::GetInstance(), nullptr);
}

}  // namespace
