// The sprite atlas: buckets and page layouts by size class, hits by
// (frame, palette), cell reuse after a quarter of the unload delay (wrap-safe),
// purging and freeing back to the stock of pre-made pages.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "3dlib/sprite_atlas.h"
#include "3dlib/texture.h"
#include "app/globals.h"
#include "platform/clock.h"
#include "resource/spr_res.h"

namespace {

std::unique_ptr<SprImg> Frame(uint16_t w, uint16_t h) {
  auto img = std::make_unique<SprImg>();
  img->width = w;
  img->height = h;
  img->data = CSprRes::EncodeRle(std::vector<uint8_t>(static_cast<size_t>(w) * h, 3), w, h);
  return img;
}

const uint32_t kPalA[256] = {0, 0x8000, 0x8001, 0xFFFF};
const uint32_t kPalB[256] = {0, 0x8000, 0x8001, 0x801F};

TEST(SpriteAtlas, BucketsAndPageLayouts) {
  plat::ScopedManualClock clock(5000);
  CSpriteAtlas atlas(4);
  float uv[4];
  auto a = Frame(40, 70);
  ASSERT_NE(atlas.Get(a.get(), kPalA, uv), nullptr);
  EXPECT_EQ(CSpriteAtlas::BucketOf(40, 70), 7);
  EXPECT_EQ(atlas.PageCount(7), 1u);
  CSpriteAtlas::CellInfo info = atlas.Locate(a.get(), kPalA);
  EXPECT_EQ(info.cellWidth, 64);
  EXPECT_EQ(info.cellHeight, 128);
  EXPECT_EQ(info.columns, 4);
  EXPECT_EQ(info.rows, 2);
  EXPECT_EQ(atlas.FreeTextureCount(), 3u);  // a pre-made page was taken

  auto wide = Frame(300, 20);
  CTexture* page = atlas.Get(wide.get(), kPalA, uv);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(CSpriteAtlas::BucketOf(300, 20), 20);
  info = atlas.Locate(wide.get(), kPalA);
  EXPECT_EQ(info.pageWidth, 512);
  EXPECT_EQ(info.pageHeight, 256);
  EXPECT_EQ(info.cellWidth, 512);
  EXPECT_EQ(info.cellHeight, 32);
  EXPECT_EQ(info.columns, 1);
  EXPECT_EQ(info.rows, 8);
  EXPECT_FLOAT_EQ(uv[2], 300.0f / 512.0f);
  EXPECT_EQ(atlas.FreeTextureCount(), 3u);  // wide pages are made, not taken

  // Wider than the largest cell: cut at the cell, never written past it.
  auto huge = Frame(700, 10);
  ASSERT_NE(atlas.Get(huge.get(), kPalA, uv), nullptr);
  EXPECT_LE(uv[2], 1.0f);
}

TEST(SpriteAtlas, PairsHitAndPalettesTakeTheirOwnCells) {
  plat::ScopedManualClock clock(5000);
  CSpriteAtlas atlas(2);
  auto img = Frame(10, 10);
  float uv[4], uv2[4];
  EXPECT_EQ(atlas.Find(img.get(), kPalA, uv), nullptr);
  CTexture* page = atlas.Get(img.get(), kPalA, uv);
  EXPECT_EQ(atlas.Find(img.get(), kPalA, uv2), page);
  EXPECT_FLOAT_EQ(uv2[2], uv[2]);
  EXPECT_EQ(atlas.Find(img.get(), kPalB, uv2), nullptr);
  atlas.Get(img.get(), kPalB, uv2);
  EXPECT_NE(atlas.Locate(img.get(), kPalB).x, atlas.Locate(img.get(), kPalA).x);
  EXPECT_EQ(atlas.PageCount(), 1u);
}

TEST(SpriteAtlas, CellsAreReusedAfterAQuarterDelayAcrossTheClockWrap) {
  plat::ScopedManualClock clock(0xFFFFF000u);
  CSpriteAtlas atlas(1);
  std::vector<std::unique_ptr<SprImg>> frames;
  float uv[4];
  // Fill the 64 cells of one 32 x 32 page.
  for (int i = 0; i < 64; ++i) {
    frames.push_back(Frame(20, 20));
    atlas.Get(frames.back().get(), kPalA, uv);
  }
  EXPECT_EQ(atlas.PageCount(0), 1u);
  clock->Advance(3750);  // crosses zero
  auto late = Frame(20, 20);
  atlas.Get(late.get(), kPalA, uv);
  EXPECT_EQ(atlas.PageCount(0), 2u);  // 3,750 ms: not yet reusable
  clock->Advance(1);
  auto later = Frame(20, 20);
  atlas.Get(later.get(), kPalA, uv);
  EXPECT_EQ(atlas.PageCount(0), 2u);  // 3,751 ms: the first page's oldest cell
  EXPECT_EQ(atlas.Locate(later.get(), kPalA).page, 0);
  // The old owner of that cell misses now.
  EXPECT_EQ(atlas.Find(frames[0].get(), kPalA, uv), nullptr);
}

TEST(SpriteAtlas, ServiceTenInsetsLargeFrames) {
  plat::ScopedManualClock clock(5000);
  const int saved = g_serviceType;
  g_serviceType = 10;
  CSpriteAtlas atlas(1);
  auto big = Frame(100, 64);
  float uv[4];
  atlas.Get(big.get(), kPalA, uv);
  EXPECT_FLOAT_EQ(uv[2], 100.0f / 256.0f - 0.005f);
  EXPECT_FLOAT_EQ(uv[3], 64.0f / 256.0f);
  g_serviceType = saved;
}

TEST(SpriteAtlas, PurgeAndFreeReturnPreMadePages) {
  plat::ScopedManualClock clock(0xFFFFA000u);
  CSpriteAtlas atlas(3);
  auto a = Frame(20, 20), b = Frame(100, 100), wide = Frame(400, 10);
  float uv[4];
  atlas.Get(a.get(), kPalA, uv);
  atlas.Get(b.get(), kPalA, uv);
  atlas.Get(wide.get(), kPalA, uv);
  EXPECT_EQ(atlas.FreeTextureCount(), 1u);
  clock->Advance(15000);
  atlas.Find(a.get(), kPalA, uv);  // keeps its page alive
  clock->Advance(1);
  atlas.Purge();
  EXPECT_EQ(atlas.PageCount(), 1u);
  EXPECT_EQ(atlas.FreeTextureCount(), 2u);
  EXPECT_EQ(atlas.Find(b.get(), kPalA, uv), nullptr);
  atlas.FreeAll();
  EXPECT_EQ(atlas.PageCount(), 0u);
  EXPECT_EQ(atlas.FreeTextureCount(), 3u);
}

}  // namespace
