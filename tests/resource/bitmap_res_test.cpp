#include "resource/bitmap_res.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/log.h"
#include "res_test_util.h"
#include "resource/pal_res.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool LoadAs(CBitmapRes& bmp, const std::string& name, const Bytes& bytes, bool flag = false) {
  return bmp.LoadFromMemory(name, bytes.data(), bytes.size(), flag);
}

TEST(PaletteRes, ConvertsTo1555WithTheColourKey) {
  const uint8_t entries[] = {255, 0, 255, 0, 254, 3, 254, 9, 255, 4, 255, 0, 0, 0, 0, 0};
  uint32_t out[4];
  ConvertPaletteTo1555(out, entries, 4);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[1], 0u);
  EXPECT_EQ(out[2], 0xFC1Fu);
  EXPECT_EQ(out[3], 0x8000u);

  std::array<uint8_t, 1024> raw{};
  raw[4] = 8, raw[5] = 16, raw[6] = 24;
  CPaletteRes pal;
  pal.LoadFromBytes(tools::WritePalette(raw));
  EXPECT_EQ(pal.GetRawPalette()[5], 16);
  EXPECT_EQ(pal.GetPalette()[1], 0x8000u | 1u << 10 | 2u << 5 | 3u);
  // A short file leaves an all-zero raw palette.
  pal.LoadFromBytes(Bytes(100, 7));
  EXPECT_EQ(pal.GetRawPalette()[0], 0);
  EXPECT_EQ(pal.GetPalette()[0], 0x8000u);
}

TEST(BitmapRes, Decodes24BitBmpBottomRowFirst) {
  const std::vector<uint32_t> pixels{0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};  // 3 x 2
  const Bytes bytes = tools::WriteBmp24(3, 2, pixels);
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  CBitmapRes bmp;
  ASSERT_TRUE(LoadAs(bmp, "a.BMP", bytes));
  EXPECT_EQ(bmp.GetWidth(), 3);
  EXPECT_EQ(bmp.GetHeight(), 2);
  EXPECT_FALSE(bmp.HasAlpha());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bmp.GetPixel(i % 3, i / 3), 0xFF000000u | pixels[static_cast<size_t>(i)]);
  EXPECT_EQ(bmp.GetPixel(-1, 0), 0x00FF0000u);
  EXPECT_EQ(bmp.GetPixel(3, 0), 0x00FF0000u);
}

TEST(BitmapRes, Decodes8BitBmpAndChecksThePaletteAndOffset) {
  const std::vector<uint32_t> palette(16, 0x00336699);
  Bytes bytes = tools::WriteBmp8(5, 2, Bytes{0, 1, 2, 3, 15, 15, 3, 2, 1, 0}, palette);
  CBitmapRes bmp;
  ASSERT_TRUE(LoadAs(bmp, "p.bmp", bytes));
  EXPECT_EQ(bmp.GetPixel(4, 0), 0xFF336699u);
  // The pixel data offset may not lie beyond the 16 entries (byte 118).
  bytes[10] = 119;
  EXPECT_FALSE(LoadAs(bmp, "p.bmp", bytes));
  EXPECT_EQ(bmp.GetData(), nullptr);
}

TEST(BitmapRes, RefusesBadBmps) {
  const std::vector<uint32_t> pixels(24 * 24, 0x123456);
  const Bytes good = tools::WriteBmp24(24, 24, pixels);
  CBitmapRes bmp;
  EXPECT_TRUE(LoadAs(bmp, "x.bmp", good, true));
  EXPECT_FALSE(LoadAs(bmp, "x.bmp", tools::WriteBmp24(3, 2, std::vector<uint32_t>(6)), true));

  auto patched = [&](size_t at, std::initializer_list<uint8_t> values) {
    Bytes b = good;
    for (uint8_t v : values) b[at++] = v;
    return b;
  };
  const Bytes cases[] = {
      patched(0, {'B', 'X'}),                  // signature
      patched(28, {32, 0}),                    // 32-bit
      patched(18, {0, 0, 0, 0}),               // width 0
      patched(22, {0xFF, 0xFF, 0xFF, 0xFF}),   // top-down (negative) height
      patched(22, {0xFF, 0xFF, 0xFF, 0x7F}),   // huge height
      patched(18, {0xFF, 0xFF, 0, 0}),         // more rows than the data holds
      Bytes(good.begin(), good.end() - 80),    // truncated pixels
      Bytes(good.begin(), good.begin() + 30),  // truncated header
  };
  for (const Bytes& b : cases) EXPECT_FALSE(LoadAs(bmp, "x.bmp", b)) << &b - cases;
  // More than 256 colours in an 8-bit file.
  Bytes many = tools::WriteBmp8(2, 2, Bytes{0, 1, 1, 0}, std::vector<uint32_t>(2, 0));
  many[46] = 0x01, many[47] = 0x01;  // 257
  EXPECT_FALSE(LoadAs(bmp, "m.bmp", many));
}

// A bit count the decoder does not read fails without a box; the debug log
// says why, and only then.
TEST(BitmapRes, UnreadBitCountsAreNamedInTheDebugLog) {
  testsupport::TempDir dir;
  const plat::LogLevel savedLevel = plat::GetLogLevel();
  plat::SetLogLevel(plat::LogLevel::kDebug);
  const std::string logFile = dir.File("run.log");
  ASSERT_TRUE(plat::SetLogFile(logFile));
  const Bytes good = tools::WriteBmp24(2, 2, std::vector<uint32_t>(4, 0x123456));
  struct Case {
    uint8_t bitCount;
    bool loads;
  };
  const Case cases[] = {{1, false}, {16, false}, {32, false}, {24, true}};
  for (const Case& c : cases) {
    Bytes bytes = good;
    bytes[28] = c.bitCount;
    const size_t before = testsupport::ReadHostFile(logFile).size();
    CBitmapRes bmp;
    EXPECT_EQ(LoadAs(bmp, "b.bmp", bytes), c.loads) << int{c.bitCount};
    const std::string written = testsupport::ReadHostFile(logFile).substr(before);
    EXPECT_EQ(written.find("Only 16M or 8bit color format supported") != std::string::npos, !c.loads)
        << int{c.bitCount} << ": " << written;
  }
  plat::SetLogFile("");
  plat::SetLogLevel(savedLevel);
}

TEST(BitmapRes, DecodesTgaOfBothTypesAndDepths) {
  std::vector<uint32_t> pixels(7 * 3);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (i % 3 ? 0x80FF00FFu : 0x10203040u + static_cast<uint32_t>(i / 5));
  for (int depth : {24, 32}) {
    for (bool rle : {false, true}) {
      CBitmapRes bmp;
      ASSERT_TRUE(LoadAs(bmp, "t.tga", tools::WriteTga(7, 3, pixels, depth, rle))) << depth << rle;
      EXPECT_TRUE(bmp.HasAlpha());
      for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t want = depth == 32 ? pixels[i] : (pixels[i] | 0xFF000000u);
        EXPECT_EQ(bmp.GetPixel(static_cast<int>(i % 7), static_cast<int>(i / 7)), want);
      }
    }
  }
}

TEST(BitmapRes, TgaRunPacketsFillARowAndAreCutAtItsEnd) {
  // Width 5, one row: run 0x82 of one pixel, literal 0x01 of two pixels.
  Bytes tga(18, 0);
  tga[2] = 10, tga[12] = 5, tga[14] = 1, tga[16] = 24;
  const Bytes packets{0x82, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9};
  tga.insert(tga.end(), packets.begin(), packets.end());
  CBitmapRes bmp;
  ASSERT_TRUE(LoadAs(bmp, "r.tga", tga));
  EXPECT_EQ(bmp.GetPixel(0, 0), 0xFF030201u);
  EXPECT_EQ(bmp.GetPixel(2, 0), 0xFF030201u);
  EXPECT_EQ(bmp.GetPixel(3, 0), 0xFF060504u);
  EXPECT_EQ(bmp.GetPixel(4, 0), 0xFF090807u);
  // A run of 10 in a row of 5 is cut; the next row starts with the next packet.
  Bytes two(18, 0);
  two[2] = 10, two[12] = 5, two[14] = 2, two[16] = 24;
  const Bytes runs{0x89, 1, 1, 1, 0x84, 2, 2, 2};
  two.insert(two.end(), runs.begin(), runs.end());
  ASSERT_TRUE(LoadAs(bmp, "r.tga", two));
  EXPECT_EQ(bmp.GetPixel(4, 1), 0xFF010101u);
  EXPECT_EQ(bmp.GetPixel(4, 0), 0xFF020202u);
}

TEST(BitmapRes, RefusesBadTgas) {
  const Bytes good = tools::WriteTga(4, 4, std::vector<uint32_t>(16, 0xFF00FF00u), 32, true);
  CBitmapRes bmp;
  for (size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(LoadAs(bmp, "t.tga", Bytes(good.begin(), good.begin() + static_cast<long>(size)))) << size;
  }
  Bytes mapped = good;
  mapped[1] = 1;
  EXPECT_FALSE(LoadAs(bmp, "t.tga", mapped));
  Bytes type3 = good;
  type3[2] = 3;
  EXPECT_FALSE(LoadAs(bmp, "t.tga", type3));
  // A run-length picture announcing 65535 x 65535 from a few bytes.
  Bytes huge = good;
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
  EXPECT_FALSE(LoadAs(bmp, "t.tga", huge));
  // The fewest bytes a run-length picture can take: one 128-pixel run packet
  // per 128 pixels of each row (a packet never crosses a row end). One byte
  // fewer is refused before the 4000 x 4000 pixels would be allocated.
  Bytes fewest(18, 0);
  fewest[2] = 10, fewest[12] = 0xA0, fewest[13] = 0x0F, fewest[14] = 0xA0, fewest[15] = 0x0F, fewest[16] = 24;
  for (int packet = 0; packet < 4000 * 32; ++packet) fewest.insert(fewest.end(), {0xFF, 7, 8, 9});
  ASSERT_TRUE(LoadAs(bmp, "f.tga", fewest));
  EXPECT_EQ(bmp.GetPixel(3999, 3999), 0xFF090807u);
  fewest.pop_back();
  EXPECT_FALSE(LoadAs(bmp, "f.tga", fewest));
  // A height of 0 loads with no rows.
  Bytes empty(18, 0);
  empty[2] = 2, empty[12] = 4;
  EXPECT_TRUE(LoadAs(bmp, "e.tga", empty));
  EXPECT_EQ(bmp.GetHeight(), 0);
}

TEST(BitmapRes, DecodesJpegAndKeysOutMagenta) {
  std::vector<uint32_t> pixels(16 * 16, 0x00FF00FF);
  for (size_t i = 0; i < 8 * 16; ++i) pixels[i] = 0x00808080;  // top half grey
  const Bytes jpg = tools::WriteJpeg(16, 16, pixels, 100);
  ASSERT_FALSE(jpg.empty());
  CBitmapRes bmp;
  ASSERT_TRUE(LoadAs(bmp, "j.JPG", jpg));
  EXPECT_EQ(bmp.GetWidth(), 16);
  EXPECT_FALSE(bmp.HasAlpha());
  EXPECT_EQ(bmp.GetPixel(8, 14), 0x000A0A0Au);
  const uint32_t grey = bmp.GetPixel(8, 2);
  EXPECT_EQ(grey >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((grey >> 8) & 0xFF), 0x80, 3);
  // Cut and scrambled pictures fail cleanly.
  std::mt19937 rng(3);
  for (size_t size = 0; size < jpg.size(); size += 7) {
    bmp.LoadFromMemory("c.jpg", jpg.data(), size, false);
  }
  for (int round = 0; round < 50; ++round) {
    Bytes noisy = jpg;
    for (int k = 0; k < 3; ++k) noisy[rng() % noisy.size()] = static_cast<uint8_t>(rng());
    bmp.LoadFromMemory("n.jpg", noisy.data(), noisy.size(), false);
  }
}

TEST(BitmapRes, RefusesJpegHeadersAnnouncingHugePictures) {
  const Bytes jpg = tools::WriteJpeg(8, 8, std::vector<uint32_t>(64, 0x00404040), 90);
  // Find the start-of-frame marker and raise both dimensions to 60000.
  Bytes huge = jpg;
  for (size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && (huge[i + 1] == 0xC0 || huge[i + 1] == 0xC2)) {
      huge[i + 5] = 0xEA, huge[i + 6] = 0x60, huge[i + 7] = 0xEA, huge[i + 8] = 0x60;
      break;
    }
  }
  CBitmapRes bmp;
  EXPECT_FALSE(LoadAs(bmp, "h.jpg", huge));
  EXPECT_EQ(bmp.GetData(), nullptr);
}

TEST(BitmapRes, ChoosesTheDecoderByExtension) {
  restest::ErrorBoxLog boxes;
  CBitmapRes bmp;
  const Bytes bytes = tools::WriteBmp24(1, 1, {0});
  EXPECT_FALSE(LoadAs(bmp, "noextension", bytes));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_FALSE(LoadAs(bmp, "a.png", bytes));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unsupport fileformat!"});
  EXPECT_FALSE(LoadAs(bmp, "a.tga", bytes));  // BMP bytes are not a TGA
}

TEST(BitmapRes, CreatesAndTints) {
  CBitmapRes bmp;
  bmp.Create(2, 1);
  EXPECT_EQ(bmp.GetPixel(1, 0), 0xFFFFFFFFu);
  EXPECT_FALSE(bmp.HasAlpha());

  struct Case {
    uint32_t pixel;
    int kind;
    uint32_t tinted;
  };
  const Case cases[] = {
      {0xFF1E3C5A, 2, 0xFF64C864},  // 30, 60, 90 -> 100, 200, 100
      {0xFF1E3C5A, 0, 0xFF787878},  // grey 120
      {0x80D2D2D2, 0, 0x80D2D2D2},  // grey 210 stays, alpha kept
      {0x12FF00FF, 1, 0x12FF00FF},  // the colour key is copied
      {0xFF1E3C5A, 1, 0xFFC86464}, {0xFF1E3C5A, 3, 0xFF6464C8},
  };
  for (const Case& c : cases) {
    CBitmapRes one;
    const Bytes tga = tools::WriteTga(1, 1, {c.pixel}, 32, false);
    ASSERT_TRUE(LoadAs(one, "t.tga", tga));
    ASSERT_TRUE(one.MakeTinted(c.kind));
    EXPECT_FALSE(one.MakeTinted(c.kind));
    EXPECT_EQ(one.GetTinted()[0], c.tinted) << c.kind;
    one.DeleteTinted();
    EXPECT_EQ(one.GetTinted(), nullptr);
  }
  CBitmapRes empty;
  EXPECT_FALSE(empty.MakeTinted(0));
}

}  // namespace
