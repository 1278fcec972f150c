#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/paths.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session_fixture.h"
#include "session/session_instance.h"
#include "session/session_social.h"
#include "support/temp_dir.h"

namespace {

class EmblemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = g_programFolder;
    g_programFolder = plat::GetCurrentFolder();
    ASSERT_TRUE(CreateSession());
    SessionLoginData().loginServerName = "Iris";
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
  SessionSocial().SaveEmblemFile("v2", 2, 12, 2);
  SessionSocial().SaveEmblemFile("other", 5, 123, 1);  // "Iris_123_" is not guild 12
  SessionSocial().SaveEmblemFile("other", 5, 1, 1);
  folder.Write("_tmpEmblem/IRIS_12_7.EBM", "old");  // any letter case, as the cache folder's host would
  folder.Write("_tmpEmblem/Iris_12_9.txt", "kept");
  std::filesystem::permissions(folder.Path() + "/_tmpEmblem/IRIS_12_7.EBM", std::filesystem::perms::owner_read);
  SessionSocial().SaveEmblemFile("v3\0x", 4, 12, 3);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Iris_123_1.ebm", "Iris_12_3.ebm", "Iris_12_9.txt", "Iris_1_1.ebm"}));
  EXPECT_EQ(Read("Iris_12_3.ebm"), std::string("v3\0x", 4));
  SessionSocial().SaveEmblemFile("again", 5, 12, 3);  // the same version is stored anew
  EXPECT_EQ(Read("Iris_12_3.ebm"), "again");
}

TEST_F(EmblemTest, NegativeVersionsAndOddPrefixes) {
  SessionSocial().SaveEmblemFile("x", 1, 4, -1);
  EXPECT_EQ(Files(), std::vector<std::string>{"Iris_4_-1.ebm"});
  // A prefix with wildcard characters matches only itself.
  SessionLoginData().loginServerName = "I*";
  SessionSocial().SaveEmblemFile("y", 1, 4, 2);
  EXPECT_EQ(Files(), (std::vector<std::string>{"I*_4_2.ebm", "Iris_4_-1.ebm"}));
  // A prefix that would leave the cache folder is never used as a path.
  SessionLoginData().loginServerName = "..\\..\\evil";
  SessionSocial().SaveEmblemFile("z", 1, 4, 3);
  SessionLoginData().loginServerName = "a/b";
  SessionSocial().SaveEmblemFile("z", 1, 4, 3);
  EXPECT_EQ(Files().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/../evil_4_3.ebm"));
  // A negative length stores nothing.
  SessionLoginData().loginServerName = "Iris";
  SessionSocial().SaveEmblemFile("w", -5, 8, 1);
  EXPECT_EQ(Files().size(), 2u);
}

TEST_F(EmblemTest, AnOverlongPathIsNotWritten) {
  SessionLoginData().loginServerName = std::string(300, 'n');
  SessionSocial().SaveEmblemFile("x", 1, 4, 1);
  EXPECT_TRUE(Files().empty());
}

TEST_F(EmblemTest, AFolderThatCannotBeMadeEndsTheStoreSilently) {
  folder.Write("_tmpEmblem", "a file where the folder should be");
  SessionSocial().SaveEmblemFile("x", 1, 4, 1);
  EXPECT_EQ(testsupport::ReadHostFile(folder.Path() + "/_tmpEmblem"), "a file where the folder should be");
}

TEST_F(EmblemTest, OnlyTheOwnGuildsEmblemVersionFollows) {
  g_guildData.m_guildId = 12;
  g_guildData.m_emblemVersion = 1;
  SessionSocial().SaveEmblemFile("x", 1, 13, 7);  // another guild
  EXPECT_EQ(g_guildData.m_emblemVersion, 1);
  SessionSocial().SaveEmblemFile("x", 1, 12, 4);
  EXPECT_EQ(g_guildData.m_emblemVersion, 4);
  SessionSocial().SaveEmblemFile("x", -1, 12, 5);  // not cached, still the version shown
  EXPECT_EQ(g_guildData.m_emblemVersion, 5);
  g_guildData.m_guildId = 0;
  g_guildData.m_emblemVersion = 0;
}

}  // namespace
