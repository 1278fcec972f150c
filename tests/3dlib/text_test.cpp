// Fonts and text: the embedded-font unwrapper, GDI-style metrics, charset
// markers, the font cache and one real-font check that Hangul renders
// monochrome on a colour-keyed canvas.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/gdi_text.h"
#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/eot.h"
#include "platform/font.h"
#include "tools/eot_writer.h"

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

tools::EotNames Names(const char* family) {
  tools::EotNames names;
  names.family = family;
  return names;
}

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// "한글" in code page 949.
const char kHangul[] = "\xc7\xd1\xb1\xdb";

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_languageGroup = 0;
    g_serviceType = 0;
    g_multiLanguageText = false;
    CFontCache::Clear();
  }
  void TearDown() override {
    g_multiLanguageText = false;
    CFontCache::Clear();
    plat::ClearMemoryFonts();
  }
};

TEST_F(TextTest, EotUnwrapsPlainAndXoredAndRefusesCompressed) {
  const std::vector<uint8_t> ttf = ReadFile(kDejaVu);
  ASSERT_FALSE(ttf.empty());
  std::vector<uint8_t> eot = tools::WrapTtfAsEot(ttf, Names("Squirrel"));
  plat::EotFont font;
  std::string error;
  ASSERT_TRUE(plat::UnwrapEot(eot, &font, &error)) << error;
  EXPECT_EQ(font.familyName, "Squirrel");
  EXPECT_EQ(font.ttf, ttf);

  // XOR obfuscation: flag 0x10000000, every font byte XOR 0x50.
  std::vector<uint8_t> xored = eot;
  xored[15] |= 0x10;
  for (size_t i = xored.size() - ttf.size(); i < xored.size(); ++i) xored[i] ^= 0x50;
  ASSERT_TRUE(plat::UnwrapEot(xored, &font, &error)) << error;
  EXPECT_EQ(font.ttf, ttf);

  std::vector<uint8_t> compressed = eot;
  compressed[12] |= 0x04;
  EXPECT_FALSE(plat::UnwrapEot(compressed, &font, &error));
  EXPECT_NE(error.find("compressed"), std::string::npos);

  // Registered under the file name, the face is drawable.
  ASSERT_TRUE(plat::LoadEotFont(eot, "RixKid_10.eot", &error)) << error;
  EXPECT_TRUE(plat::HasFontFamily("rixkid_10.EOT"));
}

TEST_F(TextTest, EotRejectsEveryTruncationAndDamagedSizes) {
  const std::vector<uint8_t> ttf(600, 0x11);
  const std::vector<uint8_t> eot = tools::WrapTtfAsEot(ttf, Names("Fam"));
  plat::EotFont font;
  std::string error;
  for (size_t n = 0; n < eot.size(); ++n) {
    const std::vector<uint8_t> cut(eot.begin(), eot.begin() + static_cast<ptrdiff_t>(n));
    EXPECT_FALSE(plat::UnwrapEot(cut, &font, &error)) << n;
  }
  // Random damage of the header never crashes or overreads (ASan watches).
  uint32_t seed = 7;
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bad = eot;
    for (int k = 0; k < 4; ++k) {
      seed = seed * 1103515245 + 12345;
      bad[(seed >> 8) % 140] = static_cast<uint8_t>(seed >> 24);
    }
    plat::UnwrapEot(bad, &font, &error);
  }
  EXPECT_FALSE(plat::LoadEotFont(eot, "Broken.eot", &error));  // not a TrueType image
}

TEST_F(TextTest, GdiHeightsAndWholePixelAdvances) {
  auto cell = plat::Font::Create("Arial", 16, false);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->CellHeight(), 16);
  int w = 0, h = 0;
  cell->Measure(U"iiii", &w, &h);
  EXPECT_EQ(h, 16);
  int w1 = 0;
  cell->Measure(U"i", &w1, nullptr);
  EXPECT_EQ(w, 4 * w1);
  auto em = plat::Font::Create("Arial", -16, false);
  ASSERT_TRUE(em);
  EXPECT_GT(em->CellHeight(), 16);  // the em is smaller than the cell
  auto bold = plat::Font::Create("Arial", 16, true);
  int wb = 0;
  bold->Measure(U"iiii", &wb, nullptr);
  EXPECT_GE(wb, w);
  cell->Measure(U"", &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// A server names heights up to 32767 (a coloured broadcast's own): past the
// largest height a font draws at it, and the cache keeps one font for them.
TEST_F(TextTest, HeightsPastTheLargestDrawAtIt) {
  for (const int height : {32767, -32768}) {
    SCOPED_TRACE(height);
    auto asked = plat::Font::Create("Arial", height, false);
    auto largest = plat::Font::Create("Arial", height > 0 ? plat::Font::kMaxHeight : -plat::Font::kMaxHeight, false);
    ASSERT_TRUE(asked && largest);
    // Checked before any glyph is made: at the asked height one takes seconds.
    ASSERT_EQ(asked->CellHeight(), largest->CellHeight());
    int w = 0, h = 0, wl = 0;
    asked->Measure(U"W", &w, &h);
    largest->Measure(U"W", &wl, nullptr);
    EXPECT_EQ(w, wl);
    EXPECT_EQ(h, largest->CellHeight());
  }
  EXPECT_EQ(CFontCache::GetFont(1, 30000, 0, false), CFontCache::GetFont(1, 32767, 0, false));
  EXPECT_EQ(CFontCache::Count(), 1u);
}

TEST_F(TextTest, HangulRendersMonochromeWithTheExactKey) {
  CDCBitmap canvas(120, 20);
  {
    CDCText text(&canvas);
    text.SetFont(0, 12, false);
    text.SetTextColor(0xFFFFFF);
    text.TextOut(2, 2, kHangul, 4);
  }
  int ink = 0;
  for (int y = 0; y < canvas.GetHeight(); ++y)
    for (int x = 0; x < canvas.GetWidth(); ++x) {
      const uint32_t p = canvas.GetPixel(x, y);
      ASSERT_TRUE(p == kDCColorKey || p == 0xFFFFFFFFu) << std::hex << p << " at " << x << "," << y;
      ink += p == 0xFFFFFFFFu;
    }
  EXPECT_GT(ink, 30);
}

TEST_F(TextTest, SetFontFollowsTheLanguageGroup) {
  CDCBitmap canvas(8, 8);
  CDCText text(&canvas);
  text.SetFont(0, 12, false);
  EXPECT_EQ(text.GetFontKind(), 0);
  EXPECT_EQ(text.GetHeight(), 12);
  EXPECT_EQ(text.GetCharset(), 129);
  g_languageGroup = 5;
  text.SetFont(0, 12, false);
  EXPECT_EQ(text.GetFontKind(), 5);
  EXPECT_EQ(text.GetHeight(), 15);
  g_languageGroup = 1;
  g_serviceType = 6;
  text.SetFont(0, 12, false);
  EXPECT_EQ(text.GetFontKind(), 8);
  EXPECT_EQ(text.GetHeight(), 14);
  g_languageGroup = 0;
  text.SetFont(24, 12, false);
  EXPECT_EQ(text.GetCharset(), 129);
  text.SetFont(3, 10, true);
  EXPECT_EQ(text.GetFontKind(), 3);
  EXPECT_EQ(text.GetCharset(), 134);
}

TEST_F(TextTest, CharsetMarkers) {
  struct Case {
    const char* text;
    bool multi;
    int expected;
  };
  const Case cases[] = {
      {"A|41B", false, 5},  {"A|41B", true, 1},  {"ab|8", true, 4}, {"ab|", true, 3},
      {"ab|80cd", true, 2}, {"|zz|1f", true, 3}, {"", true, 0},
  };
  for (const Case& c : cases) {
    g_multiLanguageText = c.multi;
    EXPECT_EQ(FindCharsetMarker(c.text, static_cast<int>(strlen(c.text))), c.expected) << c.text;
  }
  // A length shorter than the text: the marker must lie inside it.
  g_multiLanguageText = true;
  EXPECT_EQ(FindCharsetMarker("ab|81", 4), 4);
  EXPECT_FALSE(StartsWithCharsetMarker("|81x"));
  g_multiLanguageText = false;
  EXPECT_TRUE(StartsWithCharsetMarker("|81x"));
  EXPECT_FALSE(StartsWithCharsetMarker("|8"));
  const char colour[] = "^FF00aaText";
  EXPECT_TRUE(IsHexColorCode(colour, colour + 11));
  EXPECT_FALSE(IsHexColorCode(colour, colour + 6));
  EXPECT_FALSE(IsHexColorCode("^FF00ag", colour + 7));
}

TEST_F(TextTest, ExtentAddsThePartAfterTheMarker) {
  g_multiLanguageText = true;
  CDCBitmap canvas(8, 8);
  CDCText text(&canvas);
  text.SetFont(1, 14, false);
  const CTextSize ab = text.GetTextExtent("ab", 2);
  const CTextSize cd = text.GetTextExtentPart("cd", 2, 0x81);
  const CTextSize all = text.GetTextExtent("ab|81cd", 7);
  EXPECT_EQ(all.cx, ab.cx + cd.cx);
  EXPECT_EQ(all.cy, std::max(ab.cy, cd.cy));
  // Markers off: the marker's three characters are measured as text.
  g_multiLanguageText = false;
  EXPECT_GT(text.GetTextExtent("ab|81cd", 7).cx, all.cx);
}

// A "|01" marker names the default character set, which converts with the
// Western code page like every set without a code page of its own, not with
// the service's.
TEST_F(TextTest, DefaultCharsetPartsUseTheWesternCodePage) {
  const int savedCodePage = plat::GetServiceCodePage();
  plat::SetServiceCodePage(949);
  g_multiLanguageText = true;
  CDCBitmap canvas(8, 8);
  CDCText text(&canvas);
  text.SetFont(1, 14, false);
  const CTextSize western = text.GetTextExtentPart(kHangul, 4, 0);
  EXPECT_NE(western.cx, text.GetTextExtentPart(kHangul, 4, 129).cx);
  EXPECT_EQ(text.GetTextExtentPart(kHangul, 4, 1).cx, western.cx);
  const std::string marked = std::string("|01") + kHangul;
  EXPECT_EQ(text.GetTextExtent(marked.c_str(), static_cast<int>(marked.size())).cx, western.cx);
  plat::SetServiceCodePage(savedCodePage);
}

TEST_F(TextTest, BadBytesAndShortLengthsAreSafe) {
  CDCBitmap canvas(60, 16);
  CDCText text(&canvas);
  text.SetFont(0, 12, false);
  // A lead byte at the end, lengths shorter than the text, NUL inside.
  const char bad[] = {'\xc7', 'a', '\xff', '\xc7'};
  EXPECT_GT(text.GetTextExtent(bad, 4).cx, 0);
  text.TextOut(0, 0, bad, 4);
  EXPECT_EQ(text.GetTextExtent("abc", 0).cx, 0);
  EXPECT_EQ(text.GetTextExtent(nullptr, 3).cx, 0);
  EXPECT_EQ(text.GetTextExtent("a\0bc", 4).cx, text.GetTextExtent("a", 1).cx);
  // Drawn off the canvas in every direction: clipped, nothing written outside.
  for (int x : {-500, -5, 55, 500}) text.TextOut(x, x / 10, kHangul, 4);
}

TEST_F(TextTest, FontCacheKeysOnWeightToo) {
  EXPECT_NE(CFontCache::GetFont(1, 12, 0, false), nullptr);
  EXPECT_EQ(CFontCache::GetFont(1, 12, 0, false), CFontCache::GetFont(1, 12, 0, false));
  EXPECT_NE(CFontCache::GetFont(1, 12, 0, true), CFontCache::GetFont(1, 12, 0, false));
  EXPECT_EQ(CFontCache::Count(), 2u);
  EXPECT_EQ(CFontCache::GetFaceName(0), "\xea\xb5\xb4\xeb\xa6\xbc");
}

TEST(Utf8Decode, ReplacesBadSequencesWithoutReadingPastTheEnd) {
  EXPECT_EQ(plat::Utf8ToCodePoints("a\xed\x95\x9c"), U"a\uD55C");
  EXPECT_EQ(plat::Utf8ToCodePoints("\xed\x95"), U"\uFFFD\uFFFD");
  EXPECT_EQ(plat::Utf8ToCodePoints("\xff"
                                   "b"),
            U"\uFFFDb");
}

}  // namespace
