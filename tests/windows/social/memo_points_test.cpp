// The memo-point file: names made safe, the bounded reader's rules (tokens,
// short lines, the window bounds, 39 lines and 20 points), rewriting and
// appending, all through game paths in a folder of the test's own.
#include "windows/social/memo_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace {

class MemoPoints : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::CreateDirectory("Memo")); }
  std::string Path(const char* map) const { return MemoFilePath(".", map); }

  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
};

std::vector<std::string> Texts(const std::vector<SMemoPoint>& points) {
  std::vector<std::string> texts;
  for (const SMemoPoint& p : points) texts.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + ":" + p.text);
  return texts;
}

TEST(MemoFileNames, MapNamesBecomeFileNamesInsideTheMemoFolder) {
  struct Case {
    const char* map;
    const char* path;
  };
  const Case cases[] = {
      {"prontera.rsw", "C:\\Game\\Memo\\$$prontera.txt"},
      {"prontera", "C:\\Game\\Memo\\$$prontera.txt"},
      {"..\\..\\Windows\\win.ini", "C:\\Game\\Memo\\$$.._.._Windows_win.txt"},
      {"../../etc/passwd", "C:\\Game\\Memo\\$$.._.._etc_passwd.txt"},
      {"c:x*?\"<>|.gat", "C:\\Game\\Memo\\$$c_x______.txt"},
      {"a\nb\x01.rsw", "C:\\Game\\Memo\\$$a_b_.txt"},
      {"", ""},
      {".rsw", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    EXPECT_EQ(MemoFilePath("C:\\Game", c.map), c.path);
  }
}

TEST_F(MemoPoints, WrittenPointsComeBackWithTheirWordsJoinedBySingleSpaces) {
  const std::string path = Path("prontera.rsw");
  EXPECT_EQ(WriteMemoPoints(path, {{10, 20, "tool dealer"}, {-100, -100, "gone"}, {30, 40, ""}}), 2);
  EXPECT_EQ(testsupport::ReadHostFile(dir.File("Memo/$$prontera.txt")), "10\t20\ttool dealer\r\n30\t40\t\r\n");
  EXPECT_TRUE(AppendMemoPoint(path, 50, 60, "kafra,,  by   the\tgate"));
  EXPECT_EQ(Texts(ReadMemoPoints(path, 516, 559)),
            (std::vector<std::string>{"10,20: tool dealer", "30,40:", "50,60: kafra by the gate"}));
  // A text with a line break stays one line.
  EXPECT_TRUE(AppendMemoPoint(path, 70, 80, "one\r\n1\t1\tinjected"));
  EXPECT_EQ(ReadMemoPoints(path, 516, 559).size(), 4u);
  // No file, no points; a missing folder refuses the write.
  EXPECT_TRUE(ReadMemoPoints(Path("nowhere"), 516, 559).empty());
  EXPECT_EQ(WriteMemoPoints(MemoFilePath("missing", "x"), {{1, 1, "a"}}), -1);
  EXPECT_FALSE(AppendMemoPoint(MemoFilePath("missing", "x"), 1, 1, "a"));
  EXPECT_FALSE(AppendMemoPoint("", 1, 1, "a"));
}

TEST(MemoParse, TokensShortLinesBoundsAndLongTexts) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> points;
  };
  const Case cases[] = {
      {"a short line's token goes in front of the next line's", "7\n8 9 after\n", {"7,8: 9 after"}},
      {"empty lines are skipped", "\r\n\r\n5 6 x\r\n", {"5,6: x"}},
      {"a point outside the window ends the reading", "1 1 a\n600 1 b\n2 2 c\n", {"1,1: a"}},
      {"x and y read as numbers", "12abc 0x5 z\n", {}},
      {"negative and zero", "-1 5\n", {}},
      {"the text takes words while it is at most 30 long",
       "1 1 aaaaaaaaaa bbbbbbbbbb cccccccccc dddd eeee\n",
       {"1,1: aaaaaaaaaa bbbbbbbbbb cccccccccc"}},
      {"damaged bytes after a point end the reading",
       "3 4 ok\n" + std::string("\x00\xff\x80 3 4\n", 8) + "5 5 x\n",
       {"3,4: ok"}},
      {"a damaged one-token line is skipped into the next", std::string("\xff\xfe\n", 3) + "5 5 x\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Texts(ParseMemoPoints(c.text, 516, 559)), c.points);
  }
}

TEST(MemoParse, AtMostTwentyPointsFromAtMostThirtyNineLines) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += std::to_string(i) + " " + std::to_string(i) + " p" + std::to_string(i) + "\n";
  const std::vector<SMemoPoint> points = ParseMemoPoints(text, 516, 559);
  ASSERT_EQ(points.size(), 20u);
  EXPECT_EQ(points.back().text, " p20");

  std::string late(38, '\n');
  EXPECT_EQ(ParseMemoPoints(late + "9 9 line39\n", 516, 559).size(), 1u);
  EXPECT_TRUE(ParseMemoPoints(late + "\n9 9 line40\n", 516, 559).empty());
  // A line longer than 1,023 characters is read in pieces, each counting as a line.
  const std::string longLine = std::string(1023, 'x') + std::string(1023, 'y') + "\n";
  std::string pieces;
  for (int i = 0; i < 19; ++i) pieces += longLine;  // 38 pieces and 19 stray line feeds: past 39
  EXPECT_TRUE(ParseMemoPoints(pieces + "4 4 late\n", 516, 559).empty());
}

TEST_F(MemoPoints, AHugeFileIsReadOnlyAsFarAsItsFirstLines) {
  std::string text = "1 2 first\r\n";
  text += std::string(8 * 1024 * 1024, 'z');
  testsupport::WriteHostFile(dir.File("Memo/$$big.txt"), text);
  EXPECT_EQ(Texts(ReadMemoPoints(Path("big.rsw"), 516, 559)), (std::vector<std::string>{"1,2: first"}));
}

}  // namespace
