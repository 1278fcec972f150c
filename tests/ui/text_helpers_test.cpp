#include "ui/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "ui/forbidden_word_filter.h"

namespace {

class Cp949 : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = plat::GetServiceCodePage();
    plat::SetServiceCodePage(949);
  }
  void TearDown() override { plat::SetServiceCodePage(m_saved); }
  int m_saved = 0;
};

TEST(IntToString, PlainAndPaddedWidths) {
  struct Case {
    int value, width;
    const char* expected;
  } const cases[] = {
      {0, 0, "0"},           {-42, 0, "-42"},       {7, 3, "007"},           {123456, 4, "3456"},
      {5, 10, "0000000005"}, {5, 50, "0000000005"}, {-5, 50, "-0000000005"}, {INT32_MIN, 0, "-2147483648"},
      {9, -3, "9"},
  };
  for (const Case& c : cases) {
    std::string out = "junk";
    EXPECT_EQ(IntToString(out, c.value, c.width), c.expected) << c.value << " " << c.width;
  }
}

TEST_F(Cp949, MakeValidFileNameKeepsDoubleByteCharacters) {
  std::string name = "a\"b*c/d:e<f>g?h\\i|j";
  MakeValidFileName(name);
  EXPECT_EQ(name, "a_b_c_d_e_f_g_h_i_j");
  // 0xB0 0xA1 is one character; 0x81 0x7C would be one too in a code page
  // whose trail bytes include '|', and 949 has none, so check both paths.
  std::string korean = "\xB0\xA1:\x81\x41";
  MakeValidFileName(korean);
  EXPECT_EQ(korean, "\xB0\xA1_\x81\x41");
}

// Names from the server become file names: no control byte (an escape
// sequence, a line end) stays, and a separator stays only as the second byte
// of a real double-byte character; after a lead byte it makes none with,
// both become '_' (else the host's path would divide there).
TEST(MakeValidFileName, ReplacesControlBytesAndBrokenDoubleByteSeparators) {
  struct Case {
    int codePage;
    std::string name, valid;
  };
  const Case cases[] = {
      {949, "evil\x1B]0;pwned\x07\nname\r", "evil_]0;pwned__name_"},
      {949, "\x7F\x01x", "__x"},
      {949, "\x81/evil", "__evil"},
      {949, "\xB0\\x", "__x"},  // 0x5C is no second byte in 949
      {949, "\xB0\xA1/\x81\x0A", "\xB0\xA1___"},
      {932, "\x83\x5C:x", "\x83\x5C_x"},  // one character whose second byte is 0x5C
      {932, "\x83\x7C", "\x83\x7C"},      // and one whose second byte is '|'
      {932, "\x85\x5C", "__"},            // a lead byte of no character
      {932, "\x83/", "__"},
      {936, "\x81\x5C", "\x81\x5C"},  // GBK: a character too
      {949, "end\xB0", "end\xB0"},    // a lead byte at the end stands alone
  };
  const int saved = plat::GetServiceCodePage();
  for (const Case& c : cases) {
    plat::SetServiceCodePage(c.codePage);
    std::string name = c.name;
    MakeValidFileName(name);
    EXPECT_EQ(name, c.valid) << c.codePage << " " << c.name;
  }
  plat::SetServiceCodePage(saved);
}

TEST_F(Cp949, CutTextToBytesKeepsWholeCharacters) {
  EXPECT_EQ(CutTextToBytes("abc", 5), "abc");
  EXPECT_EQ(CutTextToBytes("a\xB0\xA1z", 2), "a");
  EXPECT_EQ(CutTextToBytes("a\xB0\xA1z", 3), "a\xB0\xA1");
  EXPECT_EQ(CutTextToBytes("\xB0\xA1", 0), "");
}

TEST_F(Cp949, WordFilterMatchesAtCharacterBoundariesOnly) {
  CForbiddenWordFilter filter;
  const std::string list = "AbC#\r\n \t#\r\nA#\r\nzz#\r\n";
  filter.LoadFromBuffer(list.data(), list.size());
  EXPECT_EQ(filter.GetWords(), (std::vector<std::string>{"abc", "a", "zz"}));
  EXPECT_TRUE(filter.HasForbiddenWord("xxABcxx"));
  EXPECT_EQ(filter.IsCleanText("hello"), 1);
  // 0x81 0x41 is one double-byte character whose trail byte is 'A': no match.
  EXPECT_FALSE(filter.HasForbiddenWord("\x81\x41"));
  std::string masked = "\x81\x41 aBc \xB0\xA1zz";
  filter.MaskText(masked);
  EXPECT_EQ(masked, "\x81\x41 *** \xB0\xA1**");
  // Capitals as trail bytes are not lower-cased into a match either.
  std::string trail = "\x81Zz";
  filter.MaskText(trail);
  EXPECT_EQ(trail, "\x81Zz");
  char text[] = "zzz";
  filter.MaskText(text);
  EXPECT_STREQ(text, "**z");
}

TEST_F(Cp949, WordFilterMaskKeepsLengthOnRandomInput) {
  CForbiddenWordFilter filter;
  const std::string list = "ab#\r\n\x81#\r\n\xB0\xA1#\r\n";
  filter.LoadFromBuffer(list.data(), list.size());
  uint32_t seed = 12345;
  for (int round = 0; round < 500; ++round) {
    std::string text;
    const int length = round % 17;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245 + 12345;
      const char pool[] = {'a', 'b', 'A', 'B', '\x81', '\x41', '\xB0', '\xA1', ' '};
      text += pool[(seed >> 16) % sizeof pool];
    }
    std::string masked = text;
    filter.MaskText(masked);
    ASSERT_EQ(masked.size(), text.size());
    filter.HasForbiddenWord(text);
  }
}

}  // namespace
