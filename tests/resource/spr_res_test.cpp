#include "resource/spr_res.h"

#include <gtest/gtest.h>

#include <random>

#include "res_test_util.h"
#include "tools/spr_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

tools::SprPaletteFrame Frame(uint16_t w, uint16_t h, uint32_t seed) {
  tools::SprPaletteFrame f{w, h, Bytes(static_cast<size_t>(w) * h)};
  std::mt19937 rng(seed);
  for (uint8_t& p : f.pixels) p = (rng() % 3 == 0) ? static_cast<uint8_t>(rng()) : 0;
  return f;
}

tools::SprFile SampleFile(uint16_t version) {
  tools::SprFile file;
  file.version = version;
  file.paletteFrames = {Frame(7, 5, 1), Frame(300, 2, 2), Frame(1, 1, 3)};
  if (version >= 0x0200) {
    tools::SprTrueColourFrame tc{2, 2, {0xFF102030, 0x80112233, 0x01020304, 0xFFFFFFFF}};
    file.trueColourFrames = {tc, tc, tc};
  }
  for (int i = 0; i < 256; ++i) {
    file.palette[4 * i] = static_cast<uint8_t>(i);
    file.palette[4 * i + 1] = static_cast<uint8_t>(255 - i);
    file.palette[4 * i + 2] = 8;
  }
  file.palette[4] = 255, file.palette[5] = 0, file.palette[6] = 255;  // entry 1 is the colour key
  return file;
}

class SprResTest : public ::testing::Test {
 protected:
  void TearDown() override { CSprRes::SetHalving(false, false); }
  restest::FakeTextureHost host;
  restest::ErrorBoxLog boxes;
};

TEST(SprRle, EncodesAndDecodesTheDocumentedRuns) {
  const Bytes zeros(300, 0);
  EXPECT_EQ(CSprRes::EncodeRle(zeros, 300, 1), (Bytes{0, 255, 0, 45}));
  EXPECT_EQ(CSprRes::EncodeRle(Bytes{5, 0, 0, 7}, 4, 1), (Bytes{5, 0, 2, 7}));
  EXPECT_EQ(CSprRes::DecodeRle(Bytes{0, 0}, 1, 1), (Bytes{0}));
  EXPECT_EQ(CSprRes::DecodeRle(Bytes{5, 0, 2, 7}, 2, 2), (Bytes{5, 0, 0, 7}));
  // Missing code decodes as zeros, never past the code.
  EXPECT_EQ(CSprRes::DecodeRle(Bytes{9}, 3, 1), (Bytes{9, 0, 0}));
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 40);
    Bytes pixels(static_cast<size_t>(w * h));
    for (uint8_t& p : pixels) p = rng() % 4 ? 0 : static_cast<uint8_t>(rng());
    const Bytes code = CSprRes::EncodeRle(pixels, w, h);
    EXPECT_TRUE(CSprRes::IsRleExact(code, pixels.size()));
    EXPECT_EQ(CSprRes::DecodeRle(code, w, h), pixels);
    EXPECT_EQ(code, tools::EncodeSprRle(pixels));
  }
}

TEST(SprRle, ExactnessCheckRefusesShortLongAndCutCodes) {
  struct Case {
    Bytes code;
    uint64_t pixels;
    bool exact;
  };
  const Case cases[] = {
      {{5, 0, 2, 7}, 4, true}, {{5, 0, 2, 7}, 5, false}, {{5, 0, 2, 7}, 3, false},
      {{0, 0}, 1, true},       {{5, 0}, 2, false},       {{}, 0, true},
      {{0, 10}, 4, false},     {{1}, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CSprRes::IsRleExact(c.code, c.pixels), c.exact) << c.pixels;
}

TEST(SprRle, DownsampleKeepsEverySecondColumnAndRow) {
  const Bytes pixels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 4 x 3
  EXPECT_EQ(CSprRes::Downsample(pixels, 4, 3, true, false), (Bytes{1, 3, 5, 7, 9, 11}));
  EXPECT_EQ(CSprRes::Downsample(pixels, 4, 3, false, true), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(CSprRes::Downsample(pixels, 4, 3, true, true), (Bytes{1, 3}));
}

TEST_F(SprResTest, LoadsEveryVersion) {
  for (uint16_t version : {0x0100, 0x0101, 0x01FF, 0x0200, 0x0201}) {
    const tools::SprFile file = SampleFile(version);
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromBytes(tools::WriteSpr(file), "a.spr")) << version;
    ASSERT_EQ(spr.GetSpriteCount(0), 3);
    EXPECT_EQ(spr.GetPaletteFrameCount(), 3);
    for (int i = 0; i < 3; ++i) {
      const SprImg* img = spr.GetSprite(0, i);
      EXPECT_EQ(img->width, file.paletteFrames[static_cast<size_t>(i)].width);
      EXPECT_EQ(CSprRes::DecodeRle(img->data, img->width, img->height),
                file.paletteFrames[static_cast<size_t>(i)].pixels);
      EXPECT_EQ(img->tex, nullptr);
    }
    if (version == 0x0100) {
      EXPECT_EQ(spr.GetPalette()[2], 0u);
    } else {
      EXPECT_EQ(spr.GetPalette()[1], 0u);  // colour key
      EXPECT_EQ(spr.GetPalette()[0], 0x8000u | (31u << 5) | 1u);
      EXPECT_EQ(spr.GetPalette()[8], 0x8000u | 1u << 10 | (247u >> 3) << 5 | 1u);
    }
    EXPECT_EQ(spr.GetSpriteCount(1), version >= 0x0200 ? 3 : 0);
  }
  EXPECT_EQ(host.live, 0);
}

TEST_F(SprResTest, TrueColourFramesBecomeTexturesWithArgbPixels) {
  {
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromBytes(tools::WriteSpr(SampleFile(0x0200)), "a.spr"));
    ASSERT_EQ(spr.GetSpriteCount(1), 3);
    EXPECT_EQ(host.live, 3);
    const restest::FakeTexture* t = restest::AsFake(spr.GetSprite(1, 0)->tex);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixels, (std::vector<uint32_t>{0xFF102030, 0x80112233, 0x01020304, 0xFFFFFFFF}));
    // The frame keeps its own copy for drawing on CPU surfaces.
    EXPECT_EQ(spr.GetSprite(1, 0)->argb, t->pixels);
    // Stored bytes alpha FF, blue 10, green 20, red 30 read as 0xFF302010.
    const Bytes raw{'S', 'P', 0x00, 0x02, 0, 0, 1, 0, 1, 0, 1, 0, 0xFF, 0x10, 0x20, 0x30};
    Bytes withPalette = raw;
    withPalette.resize(raw.size() + 1024);
    CSprRes one;
    ASSERT_TRUE(one.LoadFromBytes(withPalette, "b.spr"));
    EXPECT_EQ(restest::AsFake(one.GetSprite(1, 0)->tex)->pixels[0], 0xFF302010u);
  }
  EXPECT_EQ(host.live, 0);  // every texture was given back
}

TEST_F(SprResTest, HalvingStoresHalfSizedFrames) {
  CSprRes::SetHalving(true, true);
  tools::SprFile file = SampleFile(0x0201);
  file.paletteFrames = {Frame(101, 51, 4)};
  file.trueColourFrames = {{5, 3, std::vector<uint32_t>(15, 0xFF000000)}};
  file.trueColourFrames[0].argb[2] = 0xFF0000AAu;  // row 0, column 2: kept by the halving
  for (uint16_t version : {0x0200, 0x0201}) {
    file.version = version;
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromBytes(tools::WriteSpr(file), "h.spr"));
    const SprImg* img = spr.GetSprite(0, 0);
    EXPECT_EQ(img->width, 50);
    EXPECT_EQ(img->height, 25);
    EXPECT_EQ(img->isHalfW, 1);
    EXPECT_EQ(img->isHalfH, 1);
    EXPECT_EQ(CSprRes::DecodeRle(img->data, 50, 25),
              CSprRes::Downsample(file.paletteFrames[0].pixels, 101, 51, true, true));
    const SprImg* tc = spr.GetSprite(1, 0);
    EXPECT_EQ(tc->width, 2);
    EXPECT_EQ(tc->height, 1);
    EXPECT_EQ(restest::AsFake(tc->tex)->width, 2);
    EXPECT_EQ(restest::AsFake(tc->tex)->srcWidth, 5);
    EXPECT_EQ(tc->argb, (std::vector<uint32_t>{0xFF000000u, 0xFF0000AAu}));
  }
}

TEST_F(SprResTest, RefusesWrongMagicAndNewerVersions) {
  Bytes bytes = tools::WriteSpr(SampleFile(0x0201));
  bytes[0] = 'X';
  CSprRes spr;
  EXPECT_FALSE(spr.LoadFromBytes(bytes, "bad.spr"));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Illegal File Format", "bad.spr"}));
  bytes[0] = 'S';
  bytes[2] = 0x02, bytes[3] = 0x02;
  EXPECT_FALSE(spr.LoadFromBytes(bytes, "new.spr"));
  EXPECT_EQ(boxes.Texts().back(), "Unsupported Version. Content may be corrupted");
}

TEST_F(SprResTest, RefusesRunLengthCodeThatDoesNotFillTheFrame) {
  // A 4-pixel frame whose code yields 3, 5 or ends inside a run.
  for (const Bytes& code : {Bytes{1, 2, 3}, Bytes{1, 0, 4}, Bytes{1, 2, 3, 0}, Bytes{0, 255, 0, 255}}) {
    Bytes file{'S', 'P', 0x01, 0x02, 1, 0, 0, 0, 2, 0, 2, 0, static_cast<uint8_t>(code.size()), 0};
    file.insert(file.end(), code.begin(), code.end());
    file.resize(file.size() + 1024);
    CSprRes spr;
    EXPECT_FALSE(spr.LoadFromBytes(file, "rle.spr")) << code.size();
    EXPECT_EQ(spr.GetSpriteCount(0), 0);
  }
}

TEST_F(SprResTest, ZeroSizedFramesLoadEmpty) {
  tools::SprFile file = SampleFile(0x0201);
  file.paletteFrames = {{0, 5, {}}, {3, 0, {}}};
  file.trueColourFrames = {{0, 0, {}}};
  for (uint16_t version : {0x0101, 0x0200, 0x0201}) {
    file.version = version;
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromBytes(tools::WriteSpr(file), "z.spr"));
    EXPECT_TRUE(spr.GetSprite(0, 0)->data.empty());
    EXPECT_TRUE(spr.GetSprite(0, 1)->data.empty());
  }
}

TEST_F(SprResTest, TruncatedAndScrambledFilesNeverCrash) {
  std::mt19937 rng(11);
  for (uint16_t version : {0x0100, 0x0101, 0x0200, 0x0201}) {
    const Bytes whole = tools::WriteSpr(SampleFile(version));
    for (size_t size = 0; size < whole.size(); size += (size < 64 ? 1 : 37)) {
      Bytes cut(whole.begin(), whole.begin() + static_cast<long>(size));
      CSprRes spr;
      // A cut file either fails or (versions without palette) loads fewer frames.
      if (spr.LoadFromBytes(cut, "cut.spr")) {
        EXPECT_LE(spr.GetSpriteCount(0), 3);
      }
    }
    for (int round = 0; round < 200; ++round) {
      Bytes noisy = whole;
      for (int k = 0; k < 4; ++k) noisy[6 + rng() % (noisy.size() - 6)] = static_cast<uint8_t>(rng());
      CSprRes spr;
      spr.LoadFromBytes(noisy, "noise.spr");
    }
  }
  // Counts that promise far more than the file holds.
  Bytes huge{'S', 'P', 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  huge.resize(huge.size() + 1024);
  CSprRes spr;
  EXPECT_FALSE(spr.LoadFromBytes(huge, "huge.spr"));
}

}  // namespace
