#include "ui/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

using Lines = std::vector<std::string>;

class Markup : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = plat::GetServiceCodePage();
    plat::SetServiceCodePage(949);
  }
  void TearDown() override {
    plat::SetServiceCodePage(m_saved);
    SetItemNameResolver(nullptr);
  }
  int m_saved = 0;
};

TEST_F(Markup, ColorCodesParseToGdiOrder) {
  const std::string text = "ab^FF8000cd^12345";
  const char* end = text.data() + text.size();
  const char* code = FindColorCode(text.data(), end);
  ASSERT_EQ(code - text.data(), 2);
  uint32_t colour = 0;
  EXPECT_EQ(ParseColorCode(code, end, &colour), code + 7);
  EXPECT_EQ(colour, 0x0080FFu);
  // A short code at the end is no code.
  EXPECT_EQ(FindColorCode(code + 7, end), end);
  EXPECT_EQ(ParseColorCode(text.data(), end, &colour), text.data());
  EXPECT_EQ(StripColorCodes("^000000a^ffffffb^gggggg"), "ab^gggggg");
}

TEST_F(Markup, Base62RoundTripsAndKnownValues) {
  EXPECT_EQ(EncodeBase62(5), "05");
  EXPECT_EQ(EncodeBase62(150), "2q");
  EXPECT_EQ(EncodeBase62(1000), "g8");
  EXPECT_EQ(EncodeBase62(3844), "100");
  EXPECT_EQ(EncodeBase62(-3), "00");
  for (int v : {0, 1, 61, 62, 999, 3843, 123456, INT32_MAX}) EXPECT_EQ(DecodeBase62(EncodeBase62(v)), v);
  EXPECT_EQ(DecodeBase62("ZZZZZZZZZZZZ"), INT32_MAX);
  EXPECT_EQ(DecodeBase62(""), 0);
}

TEST_F(Markup, NaviLinks) {
  const std::string link = "<NAVIL>prontera" + EncodeBase62(150) + EncodeBase62(20) + "</NAVIL>";
  EXPECT_EQ(MakeNaviLinkText(link, true), "<prontera 150,20>");
  EXPECT_EQ(MakeNaviLinkText(link, false), "prontera 150,20");
  EXPECT_EQ(MakeNaviLinkText("<NAVIL>town" + EncodeBase62(1000) + EncodeBase62(1001) + "</NAVIL>", true), "<town>");
  EXPECT_EQ(ExpandNaviLinks("go " + link + " now"), "go <prontera 150,20> now");
  EXPECT_EQ(ExtractNaviLink("go " + link + " now"), link);
  EXPECT_EQ(ExtractNaviLink("no link"), "no link");
  // Unclosed and malformed spans stay plain text.
  EXPECT_EQ(ExpandNaviLinks("a <NAVIL>x"), "a <NAVIL>x");
  EXPECT_EQ(MakeNaviLinkText("ab</NAVIL>", true), "ab</NAVIL>");
  EXPECT_EQ(ExtractNaviLink("a<NAVIL>b"), "<NAVIL>b");
  EXPECT_TRUE(HasLinkTag("x</ITEML>"));
  EXPECT_FALSE(HasLinkTag("<NAVI>"));
  EXPECT_TRUE(HasTextViewerTags("<TIPBOX>"));
  EXPECT_EQ(HasItemLinkTag("<ITEML>"), 1);
  EXPECT_EQ(HasNaviLinkTag("<ITEML>"), 0);
}

TEST_F(Markup, TagSpansAndInfo) {
  EXPECT_EQ(StripTagPair("a<URL>b</URL>c<URL>d", "<URL>", "</URL>"), "abc<URL>d");
  EXPECT_EQ(RemoveInfoSpans("a<INFO>x</INFO>b<INFO>y"), "ab<INFO>y");
  std::vector<TagSpanRecord> spans;
  // Positions count characters: the double-byte character counts once.
  CollectTagSpans("\xB0\xA1<INFO>zz</INFO>a<ITEM>sword<INFO>501</INFO></ITEM>b<ITEM>cap</ITEM><ITEM>open", "<ITEM>",
                  "</ITEM>", spans);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].position, 2);
  EXPECT_EQ(spans[0].display, "sword");
  EXPECT_EQ(spans[0].payload, "501");
  EXPECT_EQ(spans[1].position, 8);
  EXPECT_EQ(spans[1].display, "cap");
  EXPECT_EQ(spans[1].payload, "");
  const NoReplyTag nr = ParseNoReplyTag("a<NR>b<NR>");
  EXPECT_TRUE(nr.found);
  EXPECT_EQ(nr.text, "ab");
  EXPECT_FALSE(ParseNoReplyTag("<N>").found);
}

TEST_F(Markup, ItemIdLineReadsAtMostNineCharacters) {
  int id = -1;
  size_t used = 0;
  EXPECT_TRUE(ParseItemIdLine("^nItemID^501 rest", &id, &used));
  EXPECT_EQ(id, 501);
  EXPECT_EQ(used, 12u);
  EXPECT_TRUE(ParseItemIdLine("^nItemID^12ab", &id, &used));
  EXPECT_EQ(id, 12);
  EXPECT_EQ(used, 13u);
  EXPECT_TRUE(ParseItemIdLine("^nItemID^99999999999999", &id, &used));
  EXPECT_EQ(id, 999999999);
  EXPECT_EQ(used, 18u);
  EXPECT_FALSE(ParseItemIdLine("^nItemID^", &id, &used));
  EXPECT_FALSE(ParseItemIdLine("^nItemID^xyz", &id, &used));
  EXPECT_FALSE(ParseItemIdLine("^nItem", &id, &used));
}

TEST_F(Markup, SplitTextLinesByBytes) {
  Lines lines;
  SplitTextLines("hello world  foo\nbar", lines, 5);
  EXPECT_EQ(lines, (Lines{"hello", "world", "foo", "bar"}));
  lines.clear();
  // Double-byte characters stay whole; width 1 still takes one character.
  SplitTextLines(
      "\xB0\xA1\xB0\xA1"
      "a",
      lines, 1);
  EXPECT_EQ(lines, (Lines{"\xB0\xA1", "\xB0\xA1", "a"}));
  lines = {"kept"};
  SplitTextLines("ab", lines, 0);
  EXPECT_EQ(lines, (Lines{"kept", "a", "b"}));
}

TEST_F(Markup, SplitTextLinesExRules) {
  SetItemNameResolver([](int id) { return std::string(id == 501 ? "Apple" : "?"); });
  Lines lines;
  SplitTextLinesEx("^FF0000abcd^00FF00ef", lines, 4, false);
  EXPECT_EQ(lines, (Lines{"^FF0000abcd", "^00FF00ef"}));
  lines.clear();
  SplitTextLinesEx("ab [cd] e", lines, 5, false);
  EXPECT_EQ(lines, (Lines{"ab ", "[cd] ", "e"}));
  lines.clear();
  SplitTextLinesEx("a\r\n\nb\rc", lines, 10, true);
  EXPECT_EQ(lines, (Lines{"a", "b", "c"}));
  lines.clear();
  SplitTextLinesEx("x^nItemID^501y", lines, 10, false);
  EXPECT_EQ(lines, (Lines{"x", "Apple", "y"}));
  lines.clear();
  SplitTextLinesEx("]] [abcdefgh]", lines, 4, false);
  EXPECT_EQ(lines, (Lines{"[abc", "defg", "h]"}));
}

// Every helper must end normally and keep cuts on character boundaries.
TEST_F(Markup, RandomInputEndsNormally) {
  const char* pieces[] = {"<NAVIL>", "</NAVIL>", "<INFO>", "</INFO>", "<ITEM>", "</ITEM>", "^", "^FFFFFF",   "[",
                          "]",       "\r",       "\n",     " ",       "\xB0",   "\xA1",    "A", "^nItemID^", "9"};
  uint32_t seed = 7;
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int i = 0; i < round % 23; ++i) {
      seed = seed * 1103515245 + 12345;
      text += pieces[(seed >> 16) % (sizeof pieces / sizeof pieces[0])];
    }
    Lines lines;
    SplitTextLines(text, lines, static_cast<int>(seed % 7));
    SplitTextLinesEx(text, lines, static_cast<int>(seed % 9), (seed & 1) != 0);
    for (const std::string& line : lines) {
      ASSERT_EQ(plat::CharBoundaryAtOrBefore(949, line, line.size()), line.size()) << text;
    }
    ExpandNaviLinks(text);
    ExtractNaviLink(text);
    RemoveInfoSpans(text);
    StripTagPair(text, "<ITEM>", "</ITEM>");
    std::vector<TagSpanRecord> spans;
    CollectTagSpans(text, "<ITEM>", "</ITEM>", spans);
    StripColorCodes(text);
    MakeNaviLinkText(text, true);
  }
}

}  // namespace
