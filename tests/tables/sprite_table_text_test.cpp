#include "tables/data/sprite_table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tables::ParseSpriteTableText;

const std::string kGood =
    "# comment\n"
    "[int]\n"
    "= 3 (1 2 3 4 5 6 7 8)\n"
    "a.act\n"
    "b_\xeb\x82\xa8.act\n"  // b_남.act, UTF-8 as in the text file
    "\n"
    "= 51\n"
    "c''.act\n"
    "[float]\n"
    "= 4 (4 4 9.5 9.5 9.5 9.5 4 4)\r\n"
    "a.act\r\n"
    "b_\xeb\x82\xa8.act\n"
    "= 1.5\n"
    "c''.act";

TEST(SpriteTableText, ReadsRowsGroupsAndKeys) {
  std::string error;
  auto parsed = ParseSpriteTableText(kGood, &error);
  ASSERT_TRUE(parsed) << error;
  ASSERT_EQ(parsed->intRows.size(), 3u);
  ASSERT_EQ(parsed->floatRows.size(), 3u);

  EXPECT_EQ(parsed->intRows[0].key, "a.act");
  EXPECT_EQ(parsed->intRows[0].values, (std::vector<double>{3, 3, 3, 3, 3, 3, 3, 3, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(parsed->intRows[1].key, "b_\xeb\x82\xa8.act");
  EXPECT_EQ(parsed->intRows[1].values, parsed->intRows[0].values);
  EXPECT_EQ(parsed->intRows[2].key, "c''.act");
  EXPECT_EQ(parsed->intRows[2].values, std::vector<double>(8, 51));
  EXPECT_EQ(parsed->intRows[2].line, 8);

  EXPECT_EQ(parsed->floatRows[0].key, "a.act");  // the carriage return is not part of the key
  EXPECT_EQ(parsed->floatRows[0].values, (std::vector<double>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9.5, 9.5, 9.5, 9.5, 4, 4}));
  EXPECT_EQ(parsed->floatRows[2].values, std::vector<double>(8, 1.5));
}

struct BadText {
  const char* name;
  std::string text;
  std::string error;  // expected start of the message
};

TEST(SpriteTableText, RefusesFaultyTextWithItsLine) {
  const BadText cases[] = {
      {"no section", "= 1\na.act\n", "line 1: data before"},
      {"unknown section", "[ints]\n", "line 1: unknown section"},
      {"key before row", "[int]\na.act\n", "line 2: a key before its row"},
      {"empty row", "[int]\n=\na.act\n", "line 2: a row needs"},
      {"short group", "[int]\n= (1 2 3 4 5 6 7)\na.act\n", "line 2: a direction group needs 8"},
      {"long group", "[int]\n= (1 2 3 4 5 6 7 8 9)\na.act\n", "line 2: a direction group needs 8"},
      {"open group", "[int]\n= 1 (1 2\na.act\n", "line 2: '(' without ')'"},
      {"stray close", "[int]\n= 1 )\na.act\n", "line 2: ')' without '('"},
      {"nested group", "[int]\n= ((1 2 3 4 5 6 7 8)\na.act\n", "line 2: bad value"},
      {"real in int", "[int]\n= 1.5\na.act\n", "line 2: bad value '1.5'"},
      {"int overflow", "[int]\n= 2147483648\na.act\n", "line 2: bad value"},
      {"word", "[int]\n= 3 x\na.act\n", "line 2: bad value 'x'"},
      {"inexact float", "[float]\n= 0.1\na.act\n", "line 2: bad value '0.1'"},
      {"float overflow", "[float]\n= 1e39\na.act\n", "line 2: bad value"},
      {"not a number", "[float]\n= nan\na.act\n", "line 2: bad value"},
      {"upper case key", "[int]\n= 1\nGolem.act\n", "line 3: keys are in lower case"},
      {"upper case ext", "[int]\n= 1\ngolem.ACT\n", "line 3: keys are in lower case"},
      {"no extension", "[int]\n= 1\ngolem\n", "line 3: a key ends in"},
      {"only extension", "[int]\n= 1\n.act\n", "line 3: a key ends in"},
      {"folder", "[int]\n= 1\nmonster\\golem.act\n", "line 3: a key is a bare file name"},
      {"blank in key", "[int]\n= 1\ngo lem.act\n", "line 3: a key holds no blanks"},
      {"twice", "[int]\n= 1\na.act\n= 2\na.act\n", "line 5: key listed twice"},
      {"row without keys", "[int]\n= 1\n= 2\na.act\n", "line 2: a row without keys"},
      {"row without keys at end", "[int]\n= 1\na.act\n= 2\n", "line 4: a row without keys"},
      {"row without keys before section", "[int]\n= 1\n[float]\n", "line 2: a row without keys"},
      {"float key not in int", "[int]\n= 1\na.act\n[float]\n= 4\na.act\nb.act\n", "line 7: key missing from [int]"},
      {"int key not in float", "[int]\n= 1\na.act\nb.act\n[float]\n= 4\na.act\n", "line 4: key missing from [float]"},
      {"lengths differ", "[int]\n= 1 1\na.act\n[float]\n= 4\na.act\n", "line 6: length differs"},
  };
  for (const BadText& c : cases) {
    std::string error;
    auto parsed = ParseSpriteTableText(c.text, &error);
    EXPECT_FALSE(parsed) << c.name;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name << ": " << error;
  }
}

// Every prefix and every single-byte change of a good text either parses or
// is refused with a message; none may crash or read outside the text.
TEST(SpriteTableText, SurvivesTruncatedAndDamagedText) {
  for (size_t n = 0; n <= kGood.size(); ++n) {
    std::string error;
    std::string prefix = kGood.substr(0, n);
    auto parsed = ParseSpriteTableText(prefix, &error);
    EXPECT_TRUE(parsed || !error.empty()) << n;
  }
  const char bytes[] = {'\0', '(', ')', '=', '[', ' ', '\n', '\xff', '9', '.'};
  for (size_t i = 0; i < kGood.size(); ++i) {
    for (char b : bytes) {
      std::string damaged = kGood;
      damaged[i] = b;
      std::string error;
      auto parsed = ParseSpriteTableText(damaged, &error);
      EXPECT_TRUE(parsed || !error.empty()) << i;
    }
  }
}

}  // namespace
