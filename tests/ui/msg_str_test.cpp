#include "ui/msg_str.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/paths.h"
#include "resource/file_mgr.h"
#include "support/temp_dir.h"
#include "ui/forbidden_word_filter.h"

namespace {

class MsgStrTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ClearMsgStringTable();
    SetMsgStrPrefixOption(false);
    SetMsgStrPrefix("");
  }
};

TEST_F(MsgStrTest, IdsOutsideTheTableGiveStableNoMsgTexts) {
  const std::string table = "zero#\r\none#\r\n#\r\nthree#\r\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  EXPECT_STREQ(GetMsgStr(0), "zero");
  EXPECT_STREQ(GetMsgStr(3), "three");
  EXPECT_STREQ(GetMsgStr(2), "");
  const char* missing = GetMsgStr(4);
  const char* negative = GetMsgStr(-7);
  const char* beyond = GetMsgStr(kMsgStringCount);
  EXPECT_STREQ(missing, "NO MSG : 4");
  EXPECT_STREQ(negative, "NO MSG : -7");
  EXPECT_STREQ(beyond, "NO MSG : 3462");
  // A later call for another id must not overwrite an earlier result.
  GetMsgStr(99999);
  EXPECT_STREQ(missing, "NO MSG : 4");
  EXPECT_EQ(GetMsgStr(4), missing);
}

TEST_F(MsgStrTest, TableIsCutAtItsFixedSize) {
  std::string table;
  for (int i = 0; i < kMsgStringCount + 5; ++i) table += "t" + std::to_string(i) + "#\r\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  EXPECT_STREQ(GetMsgStr(kMsgStringCount - 1), "t3461");
  EXPECT_STREQ(GetMsgStr(kMsgStringCount), "NO MSG : 3462");
}

TEST_F(MsgStrTest, PrefixOptionSkipsSlashTextsAndNoMsg) {
  const std::string table = "hello#\r\n/cmd#\r\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  SetMsgStrPrefix("[en] ");
  EXPECT_STREQ(GetMsgStr(0), "hello");
  SetMsgStrPrefixOption(true);
  EXPECT_STREQ(GetMsgStr(0), "[en] hello");
  EXPECT_STREQ(GetRawMsgStr(0), "hello");
  EXPECT_STREQ(GetMsgStr(1), "/cmd");
  EXPECT_STREQ(GetMsgStr(5), "NO MSG : 5");
}

TEST_F(MsgStrTest, ExpandMsgTagsAndUnclosedTags) {
  const std::string table = "alpha#\r\nbeta#\r\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  EXPECT_EQ(ExpandMsgTags("a<MSG>1</MSG>b<MSG>0</MSG>"), "abetabalpha");
  EXPECT_EQ(ExpandMsgTags("x<MSG>99999999999</MSG>"), "xNO MSG : -1");
  EXPECT_EQ(ExpandMsgTags("x<MSG>1"), "x<MSG>1");
  EXPECT_EQ(ExpandMsgTags("</MSG><MSG>"), "</MSG><MSG>");
  char text[] = "plain";
  EXPECT_EQ(UnscrambleText(text), text);
  EXPECT_STREQ(text, "plain");
}

TEST_F(MsgStrTest, LoadsThroughTheFileManagerFromTheDataFolder) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  plat::CreateDirectory("data");
  testsupport::WriteHostFile(dir.File("data/msgStringTable.txt"), "first#\r\nsecond#\r\n");
  testsupport::WriteHostFile(dir.File("data/manner.txt"), "  BadWord\t#\r\n#\r\nworse#\r\n");
  ASSERT_TRUE(CFileMgr::CreateInstance());
  EXPECT_TRUE(LoadMsgStringTable());
  EXPECT_STREQ(GetMsgStr(1), "second");
  CForbiddenWordFilter filter;
  EXPECT_TRUE(filter.Load("manner.txt"));
  EXPECT_EQ(filter.GetWords(), (std::vector<std::string>{"badword", "worse"}));
  EXPECT_FALSE(filter.Load("missing.txt"));
  EXPECT_TRUE(filter.GetWords().empty());
  CFileMgr::DestroyInstance();
}

}  // namespace
