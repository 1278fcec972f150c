// Surfaces and textures: pixel conversions, down-sampling, bounds, sprite
// uploads, and the device helpers they rely on.

#include "3dlib/texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/sprite_texture_host.h"
#include "platform/gfx_record.h"
#include "platform/gfx_texture.h"

namespace {

uint32_t Texel(CTexture& t, int x, int y) {
  plat::GfxTexture* g = t.GetGfxTexture();
  const uint8_t* bits = g->LockRead(0);
  uint32_t v = 0;
  std::memcpy(&v, bits + y * g->Pitch(0) + x * plat::GfxBytesPerTexel(g->Format()),
              plat::GfxBytesPerTexel(g->Format()));
  g->UnlockRead();
  return v;
}

TEST(TextureConvert, KindsFollowTheirKeyRules) {
  struct Case {
    int kind;
    uint32_t pixel;
    bool key;
    uint32_t expected;
  } const cases[] = {
      {0, 0xFFFF00FFu, false, 0},                                   // opaque magenta
      {0, 0x7FFF00FFu, false, 0x7C1F},                              // translucent magenta
      {0, 0xFF000000u, false, 0x8000},                              // opaque black
      {0, 0xFF000000u, true, 0},                                    // black with the key flag
      {0, 0xFF808080u, false, 0xC210}, {1, 0x12F000F0u, false, 0},  // colour 0xF0F whatever the alpha
      {1, 0xA0000000u, true, 0},       {1, 0xA0112233u, false, 0xA123},
      {2, 0xFF00FF00u, false, 0x07E0}, {4, 0x00FF00FFu, false, 0x00FF00FFu},  // kind 4 keeps magenta
  };
  for (const Case& c : cases) {
    CTexture t(4, 4, c.kind);
    t.Update(0, 0, 1, 1, &c.pixel, c.key, 0);
    EXPECT_EQ(Texel(t, 0, 0), c.expected) << c.kind << " " << std::hex << c.pixel;
  }
}

TEST(TextureConvert, KeyedKindTwoLeavesOldTexels) {
  CTexture t(4, 4, 2);
  const uint32_t green = 0xFF00FF00u, magenta = 0xFFFF00FFu;
  t.Update(0, 0, 1, 1, &green, false, 0);
  t.Update(0, 0, 1, 1, &magenta, true, 0);
  EXPECT_EQ(Texel(t, 0, 0), 0x07E0u);
}

TEST(TextureUpdate, OversizedImagesArePointSampled) {
  g_3dDevice.SetTextureLimits(1, 1, 512, 512, 0);
  CTexture t(600, 300, 0);
  EXPECT_EQ(t.GetWidth(), 512u);  // the device's limit
  EXPECT_EQ(t.GetHeight(), 512u);
  CTexture u(512, 256, 4);
  std::vector<uint32_t> image(600 * 300);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint32_t>(i);
  u.Update(0, 0, 600, 300, image.data(), false, 0);
  EXPECT_EQ(u.GetImageWidth(), 300u);
  EXPECT_EQ(u.GetImageHeight(), 150u);
  EXPECT_EQ(Texel(u, 1, 1), image[2 * 600 + 2]);
  EXPECT_EQ(Texel(u, 299, 149), image[298 * 600 + 598]);
  EXPECT_EQ(Texel(u, 300, 0), 0u);  // beyond the sampled block
  std::vector<uint32_t> wide(1500 * 2, 7);
  u.Update(0, 0, 1500, 2, wide.data(), false, 0);
  EXPECT_EQ(u.GetImageWidth(), 375u);
  EXPECT_EQ(Texel(u, 499, 0), 7u);  // step 3: 500 texels
  g_3dDevice.SetTextureLimits(0, 0, 0, 0, 0);
}

TEST(TextureUpdate, BlockOutsideTheTextureWritesNothing) {
  CTexture t(4, 4, 4);
  const uint32_t p[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (auto [x, y, w, h] : {std::array{3, 0, 2, 1}, std::array{0, 4, 1, 1}, std::array{-1, 0, 1, 1}}) {
    t.Update(x, y, w, h, p, false, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Texel(t, i % 4, i / 4), 0u) << x << "," << y;
  }
  CSurface s(8, 8);
  s.Update(6, 6, 4, 4, p, false, 0);
  for (uint32_t v : s.Pixels()) EXPECT_EQ(v, 0u);
}

TEST(TextureHost, TrueColourFramesBecomeEightBitTexturesOfTheirPixels) {
  C3dTextureHost host;
  const std::vector<uint32_t> argb = {0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0x12345678u, 1, 2};
  std::unique_ptr<CTexture> t(host.CreateTexture(3, 2, argb.data(), 3, 2));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetKind(), 4);
  EXPECT_EQ(t->GetImageWidth(), 3u);
  EXPECT_EQ(t->GetImageHeight(), 2u);
  EXPECT_EQ(Texel(*t, 0, 0), 0x80FF0000u);  // alpha kept
  EXPECT_EQ(Texel(*t, 2, 1), 2u);
  // A halved frame: the texture is sized for the drawn frame and the block
  // is sampled down when it does not fit.
  g_3dDevice.SetTextureLimits(1, 1, 2, 2, 0);
  std::unique_ptr<CTexture> half(host.CreateTexture(2, 1, argb.data(), 3, 2));
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->GetImageWidth(), 1u);
  g_3dDevice.SetTextureLimits(0, 0, 0, 0, 0);
  EXPECT_EQ(host.CreateTexture(0, 2, argb.data(), 3, 2), nullptr);
  EXPECT_EQ(host.CreateTexture(3, 2, nullptr, 3, 2), nullptr);
  host.ReleaseTexture(t.release());
  host.ReleaseTexture(nullptr);
}

TEST(TextureSprite, RunsCarryAcrossRowsAndBadDataStaysInTheCell) {
  CTexture t(8, 8, 0);
  uint32_t palette[256] = {};
  for (int i = 0; i < 256; ++i) palette[i] = 0x8000u | i;
  // 3 x 2 image in a 4 x 3 cell: a, then a run of five transparent texels
  // starting 2 before the end of row 0 and continuing into row 1.
  const uint8_t data[] = {9, 0, 5};
  // Fill the texture first so padding writes are visible.
  t.ClearSurface(nullptr, 0xFFFFFFFFu);
  t.UploadSprite(1, 1, 4, 3, 3, 2, data, sizeof data, palette);
  EXPECT_EQ(Texel(t, 1, 1), 0x8009u);
  for (int x = 2; x < 5; ++x) EXPECT_EQ(Texel(t, x, 1), 0u);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(Texel(t, x, 2), 0u);
  EXPECT_EQ(Texel(t, 5, 1), 0xFFFFu);  // outside the cell untouched
  EXPECT_EQ(Texel(t, 1, 4), 0xFFFFu);
  // An image larger than its cell, truncated data, a cell past the edge.
  const uint8_t junk[] = {1, 2, 3};
  t.UploadSprite(0, 0, 2, 2, 300, 300, junk, sizeof junk, palette);
  EXPECT_EQ(Texel(t, 2, 0), 0xFFFFu);
  EXPECT_EQ(Texel(t, 0, 2), 0xFFFFu);
  t.UploadSprite(6, 6, 4, 4, 4, 4, junk, sizeof junk, palette);
  EXPECT_EQ(Texel(t, 7, 7), 0xFFFFu);
}

TEST(Surface, SizeRoundsToFourAndDrawClipsToTheScreen) {
  CSurface s(10, 3);
  EXPECT_EQ(s.GetWidth(), 12u);
  EXPECT_EQ(s.GetHeight(), 4u);
  auto device = std::make_unique<plat::GfxRecordDevice>(64, 48);
  plat::GfxRecordDevice* rec = device.get();
  ASSERT_EQ(g_3dDevice.InitializeWithDevice(std::move(device), 0), k3dOk);
  rec->ClearLog();
  s.DrawSurface(-10, 2, 12, 4, 0);
  s.DrawSurface(64, 0, 12, 4, 0);  // wholly off the screen
  EXPECT_EQ(rec->Log(), (std::vector<std::string>{"BLIT 10 0 12 4 > 0 2 2 6 1"}));
  g_3dDevice.DestroyObjects();
}

TEST(Surface, WallpaperStretchesAnyImageOverItself) {
  CSurfaceWallpaper w(8, 8);
  const uint32_t image[2] = {0xFF0000FFu, 0xFFFF0000u};
  w.Update(5, 5, 2, 1, image, false, 0);
  EXPECT_EQ(w.Pixels()[0], 0xFF0000FFu);
  EXPECT_EQ(w.Pixels()[7 * 8 + 7], 0xFFFF0000u);
}

TEST(Device, AdjustTextureSize) {
  struct Case {
    uint32_t w, h, aspect, outW, outH;
  } const cases[] = {{0, 1, 0, 2, 2}, {300, 20, 0, 512, 32}, {1024, 16, 8, 1024, 128}, {5000, 5000, 0, 2048, 2048}};
  for (const Case& c : cases) {
    g_3dDevice.SetTextureLimits(2, 2, 2048, 2048, c.aspect);
    uint32_t w = c.w, h = c.h;
    g_3dDevice.AdjustTextureSize(&w, &h);
    EXPECT_EQ(w, c.outW) << c.w;
    EXPECT_EQ(h, c.outH) << c.h;
  }
  g_3dDevice.SetTextureLimits(0, 0, 0, 0, 0);
}

TEST(Device, PaletteAndProjection) {
  const uint8_t palette[] = {255, 0, 255, 0, 254, 3, 254, 0, 255, 4, 255, 0, 0, 0, 0, 0};
  uint32_t out[4];
  ConvertPaletteTo1555(out, palette, 4);
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[1], 0u);
  EXPECT_EQ(out[2], 0xFC1Fu);
  EXPECT_EQ(out[3], 0x8000u);
  float m[16];
  EXPECT_EQ(SetProjectionMatrix(m, 1.0f, 1.0f, 10.0f, 10.001f), k3dInvalidArg);
  EXPECT_EQ(SetProjectionMatrix(m, 1.5707964f, 0.75f, 10.0f, 1500.0f), k3dOk);
  EXPECT_NEAR(m[0], 0.75f, 1e-5f);
  EXPECT_NEAR(m[5], 1.0f, 1e-5f);
  EXPECT_EQ(m[11], 1.0f);
  EXPECT_NEAR(m[14], -1500.0f / 1490.0f * 10.0f, 1e-4f);
}

TEST(Device, PixelFormatChannels) {
  g_3dDevice.SetPixelFormat(16, 0xF800, 0x07E0, 0x001F, 0);
  EXPECT_EQ(g_3dDevice.GetShift(0), 11);
  EXPECT_EQ(g_3dDevice.GetLoss(1), 2);
  EXPECT_EQ(g_3dDevice.GetLoss(3), 8);
  EXPECT_EQ(ToDisplayPixel(0xFFFFFFFFu), 0xFFFFu);
  g_3dDevice.SetPixelFormat(0, 0, 0, 0, 0);
}

}  // namespace
