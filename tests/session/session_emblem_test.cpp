#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/paths.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_fixture.h"
#include "support/temp_dir.h"

namespace {

class EmblemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = g_programFolder;
    g_programFolder = plat::GetCurrentFolder();
    ASSERT_TRUE(CSession::CreateInstance());
    g_session->Login().loginServerName = "Iris";
  }
  void TearDown() override { g_programFolder = saved; }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    const std::filesystem::path dir = folder.Path() + "/_tmpEmblem";
    if (!std::filesystem::exists(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const std::string& name) const {
    return testsupport::ReadHostFile(folder.Path() + "/_tmpEmblem/" + name);
  }

  SessionFolder folder;
  std::string saved;
};

TEST_F(EmblemTest, ANewVersionReplacesEveryStoredVersionOfThatGuild) {
  g_session->SaveEmblemFile("v2", 2, 12, 2);
  g_session->SaveEmblemFile("other", 5, 123, 1);  // "Iris_123_" is not guild 12
  g_session->SaveEmblemFile("other", 5, 1, 1);
  folder.Write("_tmpEmblem/IRIS_12_7.EBM", "old");  // any letter case, as the cache folder's host would
  folder.Write("_tmpEmblem/Iris_12_9.txt", "kept");
  std::filesystem::permissions(folder.Path() + "/_tmpEmblem/IRIS_12_7.EBM", std::filesystem::perms::owner_read);
  g_session->SaveEmblemFile("v3\0x", 4, 12, 3);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Iris_123_1.ebm", "Iris_12_3.ebm", "Iris_12_9.txt", "Iris_1_1.ebm"}));
  EXPECT_EQ(Read("Iris_12_3.ebm"), std::string("v3\0x", 4));
  g_session->SaveEmblemFile("again", 5, 12, 3);  // the same version is stored anew
  EXPECT_EQ(Read("Iris_12_3.ebm"), "again");
}

TEST_F(EmblemTest, NegativeVersionsAndOddPrefixes) {
  g_session->SaveEmblemFile("x", 1, 4, -1);
  EXPECT_EQ(Files(), std::vector<std::string>{"Iris_4_-1.ebm"});
  // A prefix with wildcard characters matches only itself.
  g_session->Login().loginServerName = "I*";
  g_session->SaveEmblemFile("y", 1, 4, 2);
  EXPECT_EQ(Files(), (std::vector<std::string>{"I*_4_2.ebm", "Iris_4_-1.ebm"}));
  // A prefix that would leave the cache folder is never used as a path.
  g_session->Login().loginServerName = "..\\..\\evil";
  g_session->SaveEmblemFile("z", 1, 4, 3);
  g_session->Login().loginServerName = "a/b";
  g_session->SaveEmblemFile("z", 1, 4, 3);
  EXPECT_EQ(Files().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/../evil_4_3.ebm"));
  // A negative length stores nothing.
  g_session->Login().loginServerName = "Iris";
  g_session->SaveEmblemFile("w", -5, 8, 1);
  EXPECT_EQ(Files().size(), 2u);
}

TEST_F(EmblemTest, AnOverlongPathIsNotWritten) {
  g_session->Login().loginServerName = std::string(300, 'n');
  g_session->SaveEmblemFile("x", 1, 4, 1);
  EXPECT_TRUE(Files().empty());
}

TEST_F(EmblemTest, AFolderThatCannotBeMadeEndsTheStoreSilently) {
  folder.Write("_tmpEmblem", "a file where the folder should be");
  g_session->SaveEmblemFile("x", 1, 4, 1);
  EXPECT_EQ(testsupport::ReadHostFile(folder.Path() + "/_tmpEmblem"), "a file where the folder should be");
}

TEST_F(EmblemTest, OnlyTheOwnGuildsEmblemVersionFollows) {
  g_guildData.m_guildId = 12;
  g_guildData.m_emblemVersion = 1;
  g_session->SaveEmblemFile("x", 1, 13, 7);  // another guild
  EXPECT_EQ(g_guildData.m_emblemVersion, 1);
  g_session->SaveEmblemFile("x", 1, 12, 4);
  EXPECT_EQ(g_guildData.m_emblemVersion, 4);
  g_session->SaveEmblemFile("x", -1, 12, 5);  // not cached, still the version shown
  EXPECT_EQ(g_guildData.m_emblemVersion, 5);
  g_guildData.m_guildId = 0;
  g_guildData.m_emblemVersion = 0;
}

}  // namespace
