#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct ConversionCase {
  int codePage;
  std::string native;
  std::string utf8;
};

const ConversionCase kConversions[] = {
    {949, "\xC7\xD1\xB1\xDB", "한글"},
    {949, "\x81\x41", "갂"},  // trail byte is the letter A
    {932, "\x93\xFA\x96\x7B", "日本"},
    {936, "\xD6\xD0\xCE\xC4", "中文"},
    {950, "\xA4\xA4\xA4\xE5", "中文"},
    {874, "\xA1", "ก"},
    {1250, "\x8A", "Š"},
    {1251, "\xCF", "П"},
    {1252, "\x80", "€"},
    {1253, "\xC1", "Α"},
    {1254, "\xD0", "Ğ"},
    {1255, "\xE0", "א"},
    {1256, "\xC7", "ا"},
    {1257, "\xC0", "Ą"},
    {1258, "\xFD", "ư"},
    {949, "plain ascii", "plain ascii"},
};

TEST(CodePage, ConvertsBothWaysForEverySupportedPage) {
  for (const ConversionCase& c : kConversions) {
    EXPECT_EQ(plat::ToUtf8(c.native, c.codePage), c.utf8) << c.codePage;
    EXPECT_EQ(plat::FromUtf8(c.utf8, c.codePage), c.native) << c.codePage;
  }
}

TEST(CodePage, BadInputBecomesReplacementCharacter) {
  struct Case {
    int codePage;
    std::string native;
    std::string utf8;
  };
  const Case cases[] = {
      {949,
       std::string("a\x80"
                   "b"),
       "a\xEF\xBF\xBD"
       "b"},                                         // 0x80 is never valid in 949
      {949, std::string("a\xC7"), "a\xEF\xBF\xBD"},  // lead byte cut off at the end
      {949,
       std::string("\xC7\x01"
                   "x"),
       "\xEF\xBF\xBD\x01x"},  // bad trail: only the lead is lost
      {932, std::string("\x82"), "\xEF\xBF\xBD"},
      {936,
       std::string("\xFF"
                   "A"),
       "\xEF\xBF\xBD"
       "A"},
      {65001, std::string("\xC3"), "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::ToUtf8(c.native, c.codePage), c.utf8) << c.codePage;
}

TEST(CodePage, UnmappableCharactersAreDroppedFromUtf8) {
  EXPECT_EQ(plat::FromUtf8("a日b", 1252), "ab");
  EXPECT_EQ(plat::FromUtf8("x😀y", 949), "xy");
  EXPECT_EQ(plat::FromUtf8(std::string("a\xFF\xC3"
                                       "b"),
                           949),
            "ab");                                                // broken UTF-8 too
  EXPECT_EQ(plat::FromUtf8(std::string("a\xE2\x82"), 949), "a");  // cut-off sequence at the end
}

TEST(CodePage, UnknownCodePageKeepsOnlyAscii) {
  EXPECT_EQ(plat::ToUtf8(std::string("ab\xC7"), 12345), "ab\xEF\xBF\xBD");
  EXPECT_EQ(plat::FromUtf8("ab한", 12345), "ab");
}

TEST(CodePage, AsciiIsTheSameInEveryCodePage) {
  std::string ascii;
  for (int c = 0; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
  for (const int codePage :
       {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 65001, 12345})
    EXPECT_EQ(plat::ToUtf8(ascii, codePage), ascii) << codePage;
  // One byte above ASCII still goes through the code page.
  EXPECT_EQ(plat::ToUtf8(ascii + "\xB0\xA1", 949), ascii + "\xEA\xB0\x80");
}

TEST(CodePage, ServiceCodePageDefaultsTo949) { EXPECT_EQ(plat::GetServiceCodePage(), 949); }

TEST(CodePage, LeadByteRanges) {
  struct Case {
    int codePage;
    unsigned char b;
    bool lead;
  };
  const Case cases[] = {
      {949, 0x80, false}, {949, 0x81, true},  {949, 0xFE, true},   {949, 0xFF, false},
      {949, 0x41, false}, {936, 0x81, true},  {950, 0xFE, true},   {932, 0x81, true},
      {932, 0x9F, true},  {932, 0xA0, false}, {932, 0xDF, false},  {932, 0xE0, true},
      {932, 0xFC, true},  {932, 0xFD, false}, {1252, 0x81, false}, {874, 0xA1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::IsLeadByte(c.codePage, c.b), c.lead) << c.codePage << " " << int(c.b);
}

TEST(CodePage, StepsOverDoubleByteCharacters) {
  const std::string text =
      "a\x81\x41"
      "b";  // 'a', one 949 character whose trail is 'A', 'b'
  EXPECT_EQ(plat::NextCharPos(949, text, 0), 1u);
  EXPECT_EQ(plat::NextCharPos(949, text, 1), 3u);
  EXPECT_EQ(plat::NextCharPos(949, text, 3), 4u);
  EXPECT_EQ(plat::NextCharPos(949, text, 4), 4u);
  EXPECT_EQ(plat::PrevCharPos(949, text, 4), 3u);
  EXPECT_EQ(plat::PrevCharPos(949, text, 3), 1u);
  EXPECT_EQ(plat::PrevCharPos(949, text, 1), 0u);
  EXPECT_EQ(plat::PrevCharPos(949, text, 0), 0u);
  // The same bytes in a single-byte page are four characters.
  EXPECT_EQ(plat::PrevCharPos(1252, text, 3), 2u);
}

TEST(CodePage, StepsBackOverTrailThatLooksLikeALetter) {
  const std::string text = "a\x81\x41";
  EXPECT_EQ(plat::PrevCharPos(949, text, text.size()), 1u);
  EXPECT_EQ(plat::CharBoundaryAtOrBefore(949, text, 2), 1u);
  // A run of bytes that are all lead-capable: parity decides.
  const std::string run = "\xB0\xA1\xB0\xA1\xB0\xA1";
  EXPECT_EQ(plat::PrevCharPos(949, run, 6), 4u);
  EXPECT_EQ(plat::CharBoundaryAtOrBefore(949, run, 5), 4u);
  EXPECT_EQ(plat::CharBoundaryAtOrBefore(949, run, 3), 2u);
}

TEST(CodePage, LeadByteAtTheEndStepsOneByte) {
  const std::string text = "ab\xC7";
  EXPECT_EQ(plat::NextCharPos(949, text, 2), 3u);
  EXPECT_EQ(plat::PrevCharPos(949, text, 3), 2u);
  const std::string withNul("\xC7\0x", 3);  // a terminator is never a trail
  EXPECT_EQ(plat::NextCharPos(949, withNul, 0), 1u);
  EXPECT_EQ(plat::PrevCharPos(949, withNul, 2), 1u);
}

TEST(CodePage, ShiftJisTrailMayBeALeadOrABackslash) {
  const std::string text = "\x95\x5C\x81\x81x";  // two characters, then 'x'
  EXPECT_EQ(plat::NextCharPos(932, text, 0), 2u);
  EXPECT_EQ(plat::NextCharPos(932, text, 2), 4u);
  EXPECT_EQ(plat::PrevCharPos(932, text, 5), 4u);
  EXPECT_EQ(plat::PrevCharPos(932, text, 4), 2u);
  EXPECT_EQ(plat::PrevCharPos(932, text, 2), 0u);
  // Half-width katakana are single bytes.
  EXPECT_EQ(plat::NextCharPos(932, "\xB1\xB2", 0), 1u);
}

// Random bytes: backward stepping agrees with a forward scan from the start,
// and conversions never fail or read past the end (ASan watches the latter).
TEST(CodePage, FuzzSteppingAndConversionWithRandomBytes) {
  std::mt19937 rng(12345);
  const int pages[] = {949, 932, 936, 950, 874, 1252, 1258};
  for (int round = 0; round < 400; ++round) {
    const int cp = pages[round % std::size(pages)];
    std::string text(rng() % 24, '\0');
    for (char& ch : text) {
      // Mostly high bytes and letters, where the interesting cases are.
      unsigned r = rng() % 4;
      ch = static_cast<char>(r == 0 ? 0x41 + rng() % 26 : r == 1 ? rng() % 256 : 0x80 + rng() % 128);
    }
    std::vector<size_t> boundaries{0};
    while (boundaries.back() < text.size()) {
      size_t next = plat::NextCharPos(cp, text, boundaries.back());
      ASSERT_GT(next, boundaries.back());
      ASSERT_LE(next, text.size());
      boundaries.push_back(next);
    }
    for (size_t i = 1; i < boundaries.size(); ++i)
      ASSERT_EQ(plat::PrevCharPos(cp, text, boundaries[i]), boundaries[i - 1]) << cp << " round " << round;
    for (size_t pos = 0; pos <= text.size(); ++pos) {
      size_t b = plat::CharBoundaryAtOrBefore(cp, text, pos);
      auto it = std::upper_bound(boundaries.begin(), boundaries.end(), pos);
      ASSERT_EQ(b, *(it - 1)) << cp << " pos " << pos;
    }
    std::string utf8 = plat::ToUtf8(text, cp);
    EXPECT_EQ(plat::ToUtf8(utf8, 65001), utf8);  // always valid UTF-8
    std::string back = plat::FromUtf8(utf8, cp);
    EXPECT_LE(back.size(), text.size() * 2 + 4);
    for (size_t cut = 0; cut <= text.size(); ++cut) (void)plat::ToUtf8(std::string_view(text).substr(0, cut), cp);
    (void)plat::FromUtf8(text, cp);  // random bytes as broken UTF-8
  }
}

}  // namespace
