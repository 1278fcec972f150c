#include "app/text_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(FormatString, FormatsShortAndVeryLongTextsWhole) {
  std::string out = "old";
  EXPECT_EQ(&FormatString(out, "%s\\%03d.jpg", "ScreenShot", 7), &out);
  EXPECT_EQ(out, "ScreenShot\\007.jpg");
  for (size_t length : {4095u, 4096u, 4097u, 10000u}) {
    const std::string longText(length, 'x');
    FormatString(out, "[%s]", longText.c_str());
    EXPECT_EQ(out, "[" + longText + "]");
  }
  // The text may be an argument of its own formatting.
  out.assign(5000, 'z');
  FormatString(out, "%s!", out.c_str());
  EXPECT_EQ(out, std::string(5000, 'z') + "!");
  out = "ab";
  FormatString(out, "%s%s", out.c_str(), out.c_str());
  EXPECT_EQ(out, "abab");
  FormatString(out, "%s", "");
  EXPECT_EQ(out, "");
}

TEST(FormatIntWithCommas, GroupsDigitsFromTheRight) {
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {123, "123"},
      {-123, "-123"},
      {1234, "1,234"},
      {-1234, "-1,234"},
      {-123456, "-123,456"},
      {1234567, "1,234,567"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& c : cases) {
    char buffer[kIntWithCommasSize];
    EXPECT_STREQ(FormatIntWithCommas(c.value, buffer), c.text);
  }
}

TEST(FormatInt64WithCommas, NeverWritesPastTheBufferAndNeverShowsACutNumber) {
  const struct {
    int64_t value;
    size_t size;
    const char* text;
  } cases[] = {
      {1234567890123LL, 24, "1,234,567,890,123"},
      {INT64_MIN, 27, "-9,223,372,036,854,775,808"},
      {INT64_MIN, 24, "-9223372036854775808"},  // grouping does not fit: plain digits
      {1234567, 9, "1234567"},                  // "1,234,567" needs 10 bytes
      {1234567, 10, "1,234,567"},
      {1234567, 3, ""},
      {5, 2, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[40];
    std::memset(buffer, '#', sizeof(buffer));
    FormatInt64WithCommas(c.value, buffer, c.size);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.size], '#');  // nothing written beyond the given size
  }
  char untouched[1] = {'#'};
  FormatInt64WithCommas(1, untouched, 0);
  EXPECT_EQ(untouched[0], '#');
}

TEST(StrLowerMB, LowersAsciiAndSkipsTrailBytes) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Prontera.RSW", "prontera.rsw"},
      {"\xB0"
       "A"
       "BC",
       "\xB0"
       "A"
       "bc"},              // A is the second byte of a double-byte character
      {"X\xFF", "x\xFF"},  // a lead byte at the very end
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    StrLowerMB(s);
    EXPECT_EQ(s, c.out);
    std::string buffer = c.in;
    StrLowerMB(buffer.data());
    EXPECT_EQ(buffer, c.out);
  }
  // A lead byte right before the terminator: the walk stops at the end of the
  // heap block (ASan would catch a step past it).
  char* text = new char[3]{'Q', '\x81', '\0'};
  StrLowerMB(text);
  EXPECT_STREQ(text, "q\x81");
  delete[] text;
}

TEST(FindLastChar, FindsTheLastOccurrenceOrNull) {
  char path[] = "data\\sprite\\npc.spr";
  EXPECT_EQ(FindLastChar(path, '\\'), path + 11);
  EXPECT_EQ(FindLastChar(static_cast<const char*>(path), 'z'), nullptr);
  EXPECT_EQ(FindLastChar(path, '\0'), nullptr);
}

TEST(HexToInt, SkipsThePrefixAndReadsNothingOutOfRange) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"0x1A", 26}, {"0x1a", 26}, {"0x1G", 16}, {"0xFFFFFFFF", -1}, {"0x123456789", 0x23456789},
      {"0x", 0},    {"0", 0},     {"", 0},      {"ab", 0},          {"0xF", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Exactly sized heap copy so that ASan sees any read outside the text.
    const size_t n = std::strlen(c.text);
    char* exact = new char[n == 0 ? 1 : n];
    std::memcpy(exact, c.text, n);
    EXPECT_EQ(HexToInt(std::string_view(exact, n)), c.value);
    delete[] exact;
  }
}

}  // namespace
