#include "session/tip_lists.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "session/session_fixture.h"

namespace {

TEST(TipFile, LinesAndTips) {
  EXPECT_EQ(ParseTipFile("a\nb#\nc#"), (std::vector<CTip>{{"a", "b"}, {"", "c"}}));
  EXPECT_TRUE(ParseTipFile("no tips\nat all\n").empty());
  EXPECT_EQ(ParseTipFile("one\n#\ntwo\n#\nlost"), (std::vector<CTip>{{"one", ""}, {"", "two", ""}}));
  EXPECT_EQ(ParseTipFile("#"), (std::vector<CTip>{{""}}));
  EXPECT_EQ(ParseTipFile("x\r\n#"), (std::vector<CTip>{{"x\r", ""}}));
}

TEST(TipFile, GuildTipsByNameOrThroughTheDataFolder) {
  SessionFolder folder;
  folder.Write("GuildTip.txt", "by name\r\n#");
  folder.WriteData("GuildTip.txt", "through data\r\n#");
  CGuildTipList byName;
  EXPECT_EQ(byName.GetAll(), (std::vector<CTip>{{"by name", ""}}));  // text mode
  g_serviceType = 3;
  CGuildTipList throughData;
  EXPECT_EQ(throughData.GetAll(), (std::vector<CTip>{{"through data\r", ""}}));
  g_serviceType = 0;
}

TEST(TipFile, TipOfTheDayIsReadOnceAndFallsBackToTheFirst) {
  SessionFolder folder;
  CTipOfTheDay tips;
  EXPECT_TRUE(tips.GetTip(0).empty());  // missing file
  folder.Write("tipOfTheday.txt", "first#second#");
  EXPECT_TRUE(tips.GetTip(0).empty());  // not read again
  CTipOfTheDay fresh;
  EXPECT_EQ(fresh.GetTip(1), CTip{"second"});
  EXPECT_EQ(fresh.GetTip(2), CTip{"first"});
  EXPECT_EQ(fresh.GetTip(-1), CTip{"first"});

  g_serviceType = 19;
  folder.Write("tipOfTheday_Eng.txt", "english#");
  folder.Write("tipoftheday_alt.txt", "unused#");
  CTipOfTheDay english;
  EXPECT_EQ(english.GetTip(0), CTip{"english"});
  g_serviceType = 7;
  folder.WriteData("tipofday.txt", "data#");
  CTipOfTheDay other;
  EXPECT_EQ(other.GetTip(0), CTip{"data"});
  g_serviceType = 0;
}

}  // namespace
