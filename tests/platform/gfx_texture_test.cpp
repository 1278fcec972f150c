#include "platform/gfx_texture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx_record.h"

namespace {

using namespace plat;

TEST(GfxTexture, LevelsAreClampedAndSized) {
  GfxTexture a(256, 64, GfxFormat::k1555, 99);
  EXPECT_EQ(a.LevelCount(), 9u);  // 256 x 64 down to 1 x 1
  EXPECT_EQ(a.LevelWidth(8), 1u);
  EXPECT_EQ(a.LevelHeight(7), 1u);
  EXPECT_EQ(a.Pitch(1), 256u);
  GfxTexture b(0, 0, GfxFormat::k8888, 0);
  EXPECT_EQ(b.Width(), 1u);
  EXPECT_EQ(b.LevelCount(), 1u);
}

TEST(GfxTexture, MipmapsAverageTheRectangleInTheirOwnLayout) {
  GfxTexture t(4, 2, GfxFormat::k4444, 3);
  uint16_t* p = reinterpret_cast<uint16_t*>(t.Lock(0));
  const uint16_t top[8] = {0xF000, 0xF000, 0x0F00, 0x0F00, 0xF000, 0xF000, 0x0F00, 0x0F00};
  std::memcpy(p, top, sizeof top);
  t.Unlock(0, {0, 0, 4, 2});
  t.BuildMipmaps({0, 0, 4, 2});
  const uint16_t* l1 = reinterpret_cast<const uint16_t*>(t.LockRead(1));
  EXPECT_EQ(l1[0], 0xF000);
  EXPECT_EQ(l1[1], 0x0F00);
  t.UnlockRead();
  const uint16_t* l2 = reinterpret_cast<const uint16_t*>(t.LockRead(2));
  EXPECT_EQ(l2[0], 0x8800);  // (15 + 0 + 2) / 2 rounded: 8 per channel
  t.UnlockRead();
  EXPECT_GT(t.Store().dirty[2].Width(), 0);
}

TEST(GfxTexture, UnlockClipsTheDirtyRectangle) {
  GfxTexture t(4, 4, GfxFormat::k8888, 1);
  t.Store().dirty[0] = {};
  t.Lock(0);
  t.Unlock(0, {-5, 2, 100, 3});
  const GfxRect r = t.Store().dirty[0];
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 4);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.bottom, 3);
}

TEST(GfxRecordDevice, LogsCallsInOrderAndCountsWithoutLogging) {
  GfxRecordDevice d(8, 8);
  GfxTexture t(1, 1, GfxFormat::k1555, 1);
  d.NameTexture(&t, "a");
  d.SetRenderState(d3d::kRsZEnable, 1);
  d.SetTextureStageState(0, d3d::kTssAddress, d3d::kAddressClamp);
  d.SetTexture(0, &t);
  const uint8_t v[32 * 3] = {};
  const uint16_t idx[3] = {0, 1, 2};
  d.DrawIndexedPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, v, 3, idx, 3);
  EXPECT_EQ(d.Log(), (std::vector<std::string>{"RS 7 1", "TSS 0 12 3", "TEX 0 a", "DRAWI 4 1c4 3 3"}));
  EXPECT_EQ(d.GetTextureStageState(0, d3d::kTssAddressU), d3d::kAddressClamp);
  EXPECT_EQ(d.GetTextureStageState(0, d3d::kTssAddressV), d3d::kAddressClamp);
  d.SetLogging(false);
  d.DrawPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, v, 3);
  EXPECT_EQ(d.Log().size(), 4u);
  EXPECT_EQ(d.DrawCalls(), 2u);
  EXPECT_EQ(d.GetRenderState(9999), 0u);
}

// The triangle count is what a benchmark reads to know what was drawn when
// the renderer has joined many faces into few calls: each kind of draw
// counts its own way, with logging on or off, until the counters are reset.
TEST(GfxRecordDevice, CountsTheTrianglesEachDrawMakes) {
  constexpr uint32_t kPointList = 1, kLineList = 2;  // no triangles whatever their count
  struct Case {
    uint32_t type;
    uint32_t vertices;
    uint32_t indices;  // 0: not indexed
    uint64_t triangles;
  };
  const Case cases[] = {
      {d3d::kTriangleList, 6, 0, 2},  {d3d::kTriangleList, 4, 12, 4}, {d3d::kTriangleList, 5, 0, 1},
      {d3d::kTriangleStrip, 4, 0, 2}, {d3d::kTriangleStrip, 6, 8, 6}, {d3d::kTriangleFan, 5, 0, 3},
      {d3d::kTriangleFan, 2, 0, 0},   {kLineList, 4, 0, 0},           {kPointList, 3, 3, 0},
  };
  const uint8_t v[32 * 12] = {};
  const uint16_t idx[12] = {};
  for (bool logging : {true, false}) {
    for (const Case& c : cases) {
      GfxRecordDevice d(8, 8);
      d.SetLogging(logging);
      if (c.indices)
        d.DrawIndexedPrimitive(c.type, d3d::kFvfTLVertex, v, c.vertices, idx, c.indices);
      else
        d.DrawPrimitive(c.type, d3d::kFvfTLVertex, v, c.vertices);
      EXPECT_EQ(d.Triangles(), c.triangles)
          << "type " << c.type << " vertices " << c.vertices << " indices " << c.indices << (logging ? " logged" : "");
    }
  }
  GfxRecordDevice d(8, 8);
  d.SetLogging(false);
  for (int i = 0; i < 3; ++i) d.DrawPrimitive(d3d::kTriangleList, d3d::kFvfTLVertex, v, 6);
  EXPECT_EQ(d.Triangles(), 6u);
  EXPECT_EQ(d.DrawCalls(), 3u);
  d.ResetCounters();
  EXPECT_EQ(d.Triangles(), 0u);
  EXPECT_EQ(d.DrawCalls(), 0u);
}

}  // namespace
