#include "app/folder_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class FolderUtilTest : public ::testing::Test {
 protected:
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd{m_dir.Path()};
};

TEST_F(FolderUtilTest, FileListsLeaveOutDotEntries) {
  testsupport::WriteHostFile(m_dir.File("AI/a.lua"), "x");
  testsupport::WriteHostFile(m_dir.File("AI/b.txt"), "x");
  fs::create_directories(m_dir.File("AI/USER_AI"));
  std::vector<std::string> all{"kept"};
  GetFileListV(all, "ai\\", "*.*");
  std::sort(all.begin() + 1, all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"kept", "USER_AI", "a.lua", "b.txt"}));
  std::list<std::string> lua;
  GetFileList(lua, "AI\\", "*.lua");
  EXPECT_EQ(lua, (std::list<std::string>{"a.lua"}));
  std::list<std::string> none;
  GetFileList(none, "Missing\\", "*.*");
  EXPECT_TRUE(none.empty());
}

TEST_F(FolderUtilTest, MakeDirectoryPathCreatesEveryMissingLevel) {
  fs::create_directories(m_dir.File("Chat"));
  EXPECT_TRUE(MakeDirectoryPath("chat\\2024\\Whisper"));
  EXPECT_TRUE(fs::is_directory(m_dir.File("Chat/2024/Whisper")));
  EXPECT_FALSE(fs::exists(m_dir.File("chat")));  // the existing folder was matched, not doubled
  EXPECT_TRUE(MakeDirectoryPath("chat\\2024\\Whisper\\"));
  EXPECT_FALSE(MakeDirectoryPath(""));
  testsupport::WriteHostFile(m_dir.File("plain"), "x");
  EXPECT_FALSE(MakeDirectoryPath("plain\\sub"));
}

TEST_F(FolderUtilTest, DeleteDirectoryRemovesTheTreeButNeverFollowsLinks) {
  testsupport::WriteHostFile(m_dir.File("Replay/a.trf"), "x");
  testsupport::WriteHostFile(m_dir.File("Replay/old/deep/b.trf"), "x");
  fs::permissions(m_dir.File("Replay/a.trf"), fs::perms::owner_read);  // read-only files go too
  // Outside the tree, reached through links to a folder and to a file.
  testsupport::WriteHostFile(m_dir.File("keep/precious.txt"), "x");
  fs::create_directory_symlink(m_dir.File("keep"), m_dir.File("Replay/old/link"));
  fs::create_symlink(m_dir.File("keep/precious.txt"), m_dir.File("Replay/filelink"));
  DeleteDirectory("replay");
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir.File("Replay"))));
  EXPECT_TRUE(fs::exists(m_dir.File("keep/precious.txt")));
  // A link named as the folder itself is removed as a link.
  fs::create_directory_symlink(m_dir.File("keep"), m_dir.File("alias"));
  DeleteDirectory("alias");
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_dir.File("alias"))));
  EXPECT_TRUE(fs::exists(m_dir.File("keep/precious.txt")));
}

}  // namespace
