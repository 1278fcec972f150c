// CDCBitmap: colour key, clipping of every operation, scaling, sprites,
// texture images, brightness and the tile upload that happens only after a
// change.

#include "3dlib/dc.h"

#include <gtest/gtest.h>

#include <vector>

#include "3dlib/surface.h"
#include "3dlib/texture.h"
#include "platform/gfx_texture.h"
#include "render_fixture.h"
#include "resource/act_res.h"
#include "resource/spr_res.h"
#include "tools/spr_writer.h"

namespace {

constexpr uint32_t kKey = kDCColorKey;

TEST(CDCBitmapTest, NewCanvasIsKeyAndSmallerResizeKeepsIt) {
  CDCBitmap dc(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dc.GetPixel(x, y), kKey);
  const uint32_t red = 0xFFFF0000u;
  dc.PutPixels(1, 1, 1, 1, &red, false);
  dc.Resize(3, 3);
  EXPECT_EQ(dc.GetWidth(), 5);
  EXPECT_EQ(dc.GetPixel(1, 1), red);
  dc.Resize(6, 3);
  EXPECT_EQ(dc.GetWidth(), 6);
  EXPECT_EQ(dc.GetPixel(1, 1), kKey);
}

TEST(CDCBitmapTest, PutPixelsKeyFlagAndClipping) {
  CDCBitmap dc(4, 4);
  dc.Clear(nullptr, 0x000000FF);  // red in GDI order
  EXPECT_EQ(dc.GetPixel(0, 0), 0x00FF0000u);
  const uint32_t block[4] = {0xFF112233u, kKey, kKey, 0xFF445566u};
  dc.PutPixels(0, 0, 2, 2, block, true);
  EXPECT_EQ(dc.GetPixel(0, 0), 0xFF112233u);
  EXPECT_EQ(dc.GetPixel(1, 0), 0x00FF0000u);
  dc.PutPixels(0, 0, 2, 2, block, false);
  EXPECT_EQ(dc.GetPixel(1, 0), kKey);
  // Blocks hanging over every edge write only what is inside.
  for (int x : {-1, 3, -100, 100})
    for (int y : {-1, 3, -100, 100}) dc.PutPixels(x, y, 2, 2, block, false);
  EXPECT_EQ(dc.GetPixel(3, 3), 0xFF112233u);  // (-1..) and (3, 3) corners
  const C3dRect huge{-10, -10, 100, 100};
  dc.Clear(&huge, 0x00FF00);
  EXPECT_EQ(dc.GetPixel(3, 3), 0x0000FF00u);
  CDCBitmap small(2, 2);
  small.Clear(nullptr, 0x0000FF);
  dc.CopyRect(3, 3, 0, 0, 5, 5, &small);  // clipped to both canvases
  EXPECT_EQ(dc.GetPixel(3, 3), 0x00FF0000u);
}

TEST(CDCBitmapTest, PutPixelsScaledNearestNeighbour) {
  CDCBitmap dc(10, 2);
  const uint32_t two[2] = {1, 2};
  dc.PutPixelsScaled(0, 0, 2, 1, 5, 1, two, false);
  EXPECT_EQ(dc.GetPixel(0, 0), 1u);
  EXPECT_EQ(dc.GetPixel(1, 0), 1u);
  for (int x = 2; x < 5; ++x) EXPECT_EQ(dc.GetPixel(x, 0), 2u);
  uint32_t ten[10];
  for (int i = 0; i < 10; ++i) ten[i] = 100 + i;
  dc.PutPixelsScaled(0, 1, 10, 1, 5, 1, ten, false);
  for (int d = 0; d < 5; ++d) EXPECT_EQ(dc.GetPixel(d, 1), 100u + 2 * d);
  dc.PutPixelsScaled(-3, -3, 10, 1, 20, 8, ten, false);  // negative positions write only what is inside
}

TEST(CDCBitmapTest, DrawDCSkipsKeyAndNegativePositions) {
  CDCBitmap dst(4, 4), src(2, 2);
  src.Clear(nullptr, 0x0000FF);
  const uint32_t key = kKey;
  src.PutPixels(0, 0, 1, 1, &key, false);
  dst.DrawDC(-1, 0, 2, 2, &src);
  EXPECT_EQ(dst.GetPixel(0, 0), kKey);
  dst.DrawDC(3, 3, 2, 2, &src);         // cut to the canvas
  EXPECT_EQ(dst.GetPixel(3, 3), kKey);  // the source's key pixel
  dst.DrawDC(2, 2, 2, 2, &src);
  EXPECT_EQ(dst.GetPixel(3, 3), 0x00FF0000u);
}

TEST(CDCBitmapTest, AddBrightnessClampsAndKeepsKey) {
  CDCBitmap dc(3, 1);
  const uint32_t px[3] = {0xFF808080u, kKey, 0x00102030u};
  dc.PutPixels(0, 0, 3, 1, px, false);
  dc.AddBrightness(0, 0, 10, 10, -300);
  EXPECT_EQ(dc.GetPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(dc.GetPixel(1, 0), kKey);
  EXPECT_EQ(dc.GetPixel(2, 0), 0xFF000000u);
  dc.AddBrightness(-1, 0, 3, 1, 50);  // negative x: nothing
  EXPECT_EQ(dc.GetPixel(0, 0), 0xFF000000u);
}

TEST(CDCBitmapTest, DrawSpriteCentresClipsAndMirrors) {
  // A 5 x 3 frame of indexes 1..15, run-length coded.
  std::vector<uint8_t> pixels(15);
  for (int i = 0; i < 15; ++i) pixels[i] = static_cast<uint8_t>(i + 1);
  tools::SprFile file;
  file.paletteFrames.push_back({5, 3, pixels});
  for (int i = 0; i < 256; ++i) file.palette[i * 4] = static_cast<uint8_t>(i * 8);
  CSprRes spr;
  ASSERT_TRUE(spr.LoadFromBytes(tools::WriteSpr(file), "t.spr"));
  CMotion motion;
  CSprClip clip;
  clip.sprIndex = 0;
  motion.sprClips.push_back(clip);
  CSprClip empty;
  motion.sprClips.push_back(empty);  // index -1: nothing
  CDCBitmap dc(20, 20);
  dc.DrawSprite(10, 10, &spr, &motion, spr.GetPalette());
  EXPECT_EQ(dc.GetPixel(7, 10), kKey);
  EXPECT_NE(dc.GetPixel(8, 9), kKey);
  EXPECT_NE(dc.GetPixel(12, 11), kKey);
  EXPECT_EQ(dc.GetPixel(13, 11), kKey);
  EXPECT_EQ(dc.GetPixel(10, 12), kKey);
  const uint32_t firstPixel = dc.GetPixel(8, 9);
  motion.sprClips[0].flags = 1;
  CDCBitmap mirrored(20, 20);
  mirrored.DrawSprite(10, 10, &spr, &motion, spr.GetPalette());
  EXPECT_EQ(mirrored.GetPixel(12, 9), firstPixel);
  // Cut by the left edge, a mirrored frame still shows its own columns there:
  // the picture of the uncut one, only shifted.
  CDCBitmap cut(20, 20);
  cut.DrawSprite(1, 10, &spr, &motion, spr.GetPalette());
  for (int y = 9; y <= 11; ++y)
    for (int k = 1; k < 5; ++k) EXPECT_EQ(cut.GetPixel(k - 1, y), mirrored.GetPixel(8 + k, y)) << k << " " << y;
  // Hanging over every edge.
  for (int p : {-2, 0, 19, 21, 500, -500}) mirrored.DrawSprite(p, 20 - p, &spr, &motion, spr.GetPalette());
}

TEST(CDCBitmapTest, DrawImageScaledBlendsAndChecksItsRectangle) {
  CTexture texture(4, 4, 0);
  const uint32_t white[16] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                              0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                              0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  texture.Update(0, 0, 4, 4, white, false, 0);
  CDCBitmap dc(8, 8);
  dc.Clear(nullptr, 0);
  dc.DrawImageScaled(0, 0, 8, 8, &texture, 4, 4, 1.0f, 1.0f, 0, false, 0, 0, 0, 0);  // colour 0: nothing
  EXPECT_EQ(dc.GetPixel(0, 0), 0u);
  dc.DrawImageScaled(0, 0, 9, 8, &texture, 4, 4, 1.0f, 1.0f, 0xFFFFFFFFu, false, 0, 0, 0, 0);  // too wide
  EXPECT_EQ(dc.GetPixel(0, 0), 0u);
  dc.DrawImageScaled(0, 0, 8, 8, &texture, 4, 4, 2.0f, 2.0f, 0x80FFFFFFu, false, 0, 0, 0, 0);
  // Texel 31 x 8 = 248 weighted by a x a (the colour is pre-multiplied).
  const float a = 128.0f / 255.0f;
  const uint32_t expected = static_cast<uint32_t>(248.0f * (255.0f * a / 255.0f));
  EXPECT_EQ(dc.GetPixel(7, 7), 0xFF000000u | expected << 16 | expected << 8 | expected);
}

TEST(CDCBitmapTest, DrawTextureZoomedWritesOpaqueTexelsAsBlocksAndClips) {
  CTexture texture(2, 1, 0);
  const uint32_t texels[2] = {0xFFF80000u, 0x00000000u};  // opaque red, transparent
  texture.Update(0, 0, 2, 1, texels, false, 0);
  CDCBitmap dc(5, 3);
  dc.DrawTextureZoomed(1, 1, &texture, 0, 0, 2, 1, false, 2, 2);
  EXPECT_EQ(dc.GetPixel(1, 1), 0xFFF80000u);
  EXPECT_EQ(dc.GetPixel(2, 2), 0xFFF80000u);
  EXPECT_EQ(dc.GetPixel(3, 1), kKey);                            // the transparent texel leaves the canvas
  dc.DrawTextureZoomed(3, 0, &texture, 0, 0, 2, 1, true, 2, 2);  // mirrored: red on the right
  EXPECT_EQ(dc.GetPixel(3, 0), kKey);
  EXPECT_EQ(dc.GetPixel(4, 0), kKey);                                     // second block falls off the canvas
  dc.DrawTextureZoomed(-100, -100, &texture, 0, 0, 50, 50, false, 9, 9);  // texels outside the texture: none
}

TEST_F(RenderFixture, CanvasTilesUploadOnlyWhenTheirPixelsChange) {
  CDCBitmap dc(600, 300);
  dc.Draw(0, 0, 600, 300, 0xFFFFFFFFu);
  ASSERT_EQ(dc.GetTiles().size(), 6u);
  const int widths[6] = {256, 256, 88, 256, 256, 88}, heights[6] = {256, 256, 256, 44, 44, 44};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(static_cast<int>(dc.GetTiles()[i]->GetImageWidth()), widths[i]) << i;
    EXPECT_EQ(static_cast<int>(dc.GetTiles()[i]->GetImageHeight()), heights[i]) << i;
  }
  EXPECT_EQ(dc.GetUploadCount(), 6u);
  EXPECT_EQ(Flush().size(), 6u * 4u);
  dc.Draw(0, 0, 600, 300, 0xFFFFFFFFu);
  EXPECT_EQ(dc.GetUploadCount(), 6u);  // unchanged: nothing uploaded
  CDCTarget target;
  dc.GetDC(&target);  // drawn again with the same pixels
  dc.Draw(0, 0, 600, 300, 0xFFFFFFFFu);
  EXPECT_EQ(dc.GetUploadCount(), 6u);
  // The magenta key becomes transparent texels.
  auto texel = [&dc](size_t tile, int x, int y) {
    plat::GfxTexture* t = dc.GetTiles()[tile]->GetGfxTexture();
    const uint8_t* bits = t->LockRead(0);
    const uint16_t value = *reinterpret_cast<const uint16_t*>(bits + static_cast<size_t>(y) * t->Pitch(0) + x * 2);
    t->UnlockRead();
    return value;
  };
  EXPECT_EQ(texel(0, 0, 0), 0u);
  // One changed pixel sends its tile alone, with the pixel in it; the last
  // pixel of a row and of the canvas count like the first.
  const struct {
    int x, y;
    size_t tile;
  } changes[] = {{300, 280, 4}, {599, 0, 2}, {599, 299, 5}, {0, 255, 0}};
  uint32_t uploads = 6;
  for (const auto& c : changes) {
    dc.GetDC(&target);
    target.pixels[static_cast<size_t>(c.y) * 600 + c.x] = 0xFFFFFFFFu;
    dc.Draw(0, 0, 600, 300, 0xFFFFFFFFu);
    EXPECT_EQ(dc.GetUploadCount(), ++uploads) << c.x << "," << c.y;
    EXPECT_EQ(texel(c.tile, c.x % 256, c.y % 256), 0xFFFFu) << c.x << "," << c.y;
  }
}

TEST(CDCSurfaceTest, WrappedPixelsTakeTextAndClippedBlocks) {
  std::vector<uint32_t> pixels(8 * 4, 0);
  CDCSurface surface(8, 4, pixels.data(), 8);
  CDCTarget target;
  ASSERT_TRUE(surface.GetDC(&target));
  EXPECT_EQ(target.pixels, pixels.data());
  const uint32_t block[4] = {0x00FF00FFu, 0x123456u, 0x123456u, 0x123456u};
  surface.PutPixels(7, 3, 2, 2, block, true);
  EXPECT_EQ(pixels[3 * 8 + 7], 0u);  // magenta skipped with the key flag
  surface.PutPixels(-1, -1, 2, 2, block, false);
  EXPECT_EQ(pixels[0], 0x123456u);
  const C3dRect rect{6, 2, 20, 20};
  surface.Clear(&rect, 0xABCDEFu);
  EXPECT_EQ(pixels[3 * 8 + 7], 0xABCDEFu);
  EXPECT_EQ(pixels[1 * 8 + 7], 0u);
}

}  // namespace
