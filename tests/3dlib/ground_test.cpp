#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/engine_host.h"
#include "3dlib/ground15.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "tools/map_writers.h"

namespace {

class GroundTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CTexMgr::CreateInstance()); }
  void TearDown() override { CTexMgr::DestroyInstance(); }

  // A 3 x 2 ground: tile (1, 0) has no top, tile (2, 1) is raised (heights
  // grow downwards: -4 is higher), tile (0, 0) has a front wall and a side
  // wall. Lightmap i is a flat colour derived from i.
  bool Load(CGndRes& res, int lightmaps = 2) {
    tools::GndSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.zoom = 10.0f;
    spec.textures = {"a.bmp"};
    for (int i = 0; i < lightmaps; ++i) {
      tools::Lightmap lm{};
      for (int t = 0; t < 64; ++t) {
        lm[static_cast<size_t>(t)] = 128;
        lm[static_cast<size_t>(64 + 3 * t)] = 64;       // R
        lm[static_cast<size_t>(64 + 3 * t + 1)] = 32;   // G
        lm[static_cast<size_t>(64 + 3 * t + 2)] = 160;  // B
      }
      spec.lightmaps.push_back(lm);
    }
    tools::GndSurfaceSpec s0;
    s0.color = 0xFFC8C8C8;
    tools::GndSurfaceSpec s1 = s0;
    s1.lightmapIndex = static_cast<uint16_t>(lightmaps - 1);
    spec.surfaces = {s0, s1};
    spec.cubes.resize(6);
    spec.cubes[0].top = 0;
    spec.cubes[0].front = 1;
    spec.cubes[0].side = 0;
    spec.cubes[1].top = -1;
    spec.cubes[2].top = 7;  // beyond the surface count: none
    spec.cubes[3].top = 0;
    spec.cubes[4].top = 0;
    spec.cubes[5].top = 1;
    for (float& h : spec.cubes[5].h) h = -4;
    spec.cubes[3].h[0] = 3;  // below tile (0, 0)'s corner 2, which is 0
    return res.LoadFromMemory(tools::WriteGnd(spec));
  }
};

TEST_F(GroundTest, BuildsSurfacesHeightRangesAndLighting) {
  CGndRes res;
  ASSERT_TRUE(Load(res));
  C3dGround15 g;
  ASSERT_TRUE(g.Build(res, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}));
  EXPECT_EQ(g.m_width, 3);
  EXPECT_FLOAT_EQ(g.m_tileSize, 10.0f);
  const GroundCell* c0 = g.GetCell(0, 0);
  ASSERT_NE(c0, nullptr);
  EXPECT_FLOAT_EQ(c0->pos[0].x, -10.0f);  // (0 - 3/2) * 10
  EXPECT_FLOAT_EQ(c0->pos[3].z, 0.0f);
  ASSERT_GE(c0->top, 0);
  ASSERT_GE(c0->front, 0);
  ASSERT_GE(c0->side, 0);
  // The side wall faces +x (the neighbour is level): ambient only, from tile
  // (1, 1) for A and C and tile (1, 0), which has no top, for B and D.
  const GroundSurface& side = g.GetSurface(c0->side);
  EXPECT_EQ(side.v[0].color, 0xFF282828u);
  EXPECT_EQ(side.v[1].color, 0xFF000000u);
  EXPECT_FLOAT_EQ(side.v[0].x, 0.0f);
  EXPECT_EQ(g.GetCell(1, 0)->top, -1);
  EXPECT_EQ(g.GetCell(2, 0)->top, -1);

  // A flat lit tile: base 200 * min(1, 0.5 * 1 + 0.2) = 140.
  const GroundSurface& top = g.GetSurface(c0->top);
  EXPECT_EQ(top.v[0].color, 0xFF8C8C8Cu);
  // Corner 1's colour comes from tile (1, 0), which has no top surface.
  EXPECT_EQ(top.v[1].color, 0xFF000000u);
  // The front wall faces -z (the neighbour's corner is lower, i.e. greater):
  // no light from straight above gives the ambient part only.
  const GroundSurface& front = g.GetSurface(c0->front);
  EXPECT_FLOAT_EQ(front.v[2].y, 3.0f);
  EXPECT_EQ(front.v[0].color, 0xFF282828u);  // tile (0, 1): 200 * 0.2

  float lo = 0, hi = 0;
  g.GetTileHeightRange(1, 0, &lo, &hi);
  EXPECT_EQ(lo, 999999.0f);
  EXPECT_EQ(hi, -999999.0f);
  g.GetTileHeightRange(5, 0, &lo, &hi);
  EXPECT_EQ(lo, 0.0f);
  const int narrow[4] = {0, 0, 0, 1};
  g.GetRectHeightRange(narrow, &lo, &hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 0.0f);
  const int whole[4] = {0, 0, 2, 1};
  g.GetRectHeightRange(whole, &lo, &hi);
  EXPECT_EQ(lo, -4.0f);
  EXPECT_EQ(hi, 3.0f);

  // Cell corners: the tile's top, heights from the attribute grid.
  C3dVector corners[4];
  EXPECT_FALSE(g.GetCellCorners(corners, 2, 0));  // tile (1, 0): no top
  EXPECT_FALSE(g.GetCellCorners(corners, -1, 0));
  C3dAttr attr;
  attr.m_width = 6;
  attr.m_height = 4;
  attr.m_cells.assign(24, AttrCell{});
  attr.m_cells[1].h[3] = 9;
  g.m_attr = &attr;
  ASSERT_TRUE(g.GetCellCorners(corners, 1, 0));
  EXPECT_FLOAT_EQ(corners[3].y, 9.0f);
  EXPECT_FLOAT_EQ(corners[0].x, -10.0f);

  // Cell colours from the lightmap samples of the cell and its four
  // neighbours (all on lit tiles for cell (1, 2)): a = 128/255,
  // r = 64/128 + a, ..., scaled down by the largest.
  g.BuildCellData();
  float r, gg, b;
  EXPECT_EQ(g.GetCellColor(1, 2, &r, &gg, &b), 1);
  const float a = 128.0f / 255.0f;
  const float m = 160.0f / 128.0f + a;
  EXPECT_NEAR(r, (0.5f + a) / m, 1e-5);
  EXPECT_NEAR(b, 1.0f, 1e-5);
  g.GetCellColor(99, 0, &r, &gg, &b);
  EXPECT_EQ(r, 1.0f);
  int cr, cg, cb;
  g.GetColorAt(-5, 0, -5, &cr, &cg, &cb);
  EXPECT_EQ(cr, 128);  // 2 x 64
  EXPECT_EQ(cb, 255);  // 2 x 160, capped
  g.GetColorAt(500, 0, 0, &cr, &cg, &cb);
  EXPECT_EQ(cr, 255);
}

TEST_F(GroundTest, LightmapPagesHoldOneThousandTwentyFour) {
  CGndRes res;
  ASSERT_TRUE(Load(res, 1025));
  C3dGround15 g;
  ASSERT_TRUE(g.Build(res, {0, 1, 0}, {1, 1, 1}, {0, 0, 0}));
  EXPECT_EQ(g.GetLightmapPageCount(), 2u);
  const GroundLightmap& last = g.GetLightmap(1024);
  EXPECT_FLOAT_EQ(last.uv[0], 1.0f / 256);
  EXPECT_FLOAT_EQ(last.uv[2], 7.0f / 256);
  EXPECT_FLOAT_EQ(last.uv[5], 7.0f / 256);
  const GroundLightmap& l31 = g.GetLightmap(33);  // column 1, row 1
  EXPECT_FLOAT_EQ(l31.uv[0], 9.0f / 256);
  EXPECT_FLOAT_EQ(l31.uv[1], 9.0f / 256);
  EXPECT_EQ(l31.samples[0][0], 160);  // B
  EXPECT_EQ(l31.samples[0][3], 128);  // intensity
}

// Water pictures read through the host: type 2 has all 32, other types none.
std::vector<std::string> g_waterReads;
const uint32_t kWaterPixels[4] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
bool FakeWaterPicture(const char* path, CTexPicture* out) {
  g_waterReads.emplace_back(path);
  if (!std::strstr(path, "water2")) return false;
  *out = CTexPicture{2, 2, kWaterPixels, false};
  return true;
}

TEST_F(GroundTest, WaterPicturesReadWithTheMapAreNotReadAgainInPlay) {
  g_waterReads.clear();
  g_3dHost.loadPicture = &FakeWaterPicture;
  struct Restore {
    ~Restore() { g_3dHost.loadPicture = nullptr; }
  } restore;
  C3dGround15 g;
  g.SetWater(1.0f, 10, 1, 50, 2, 1.0f);  // type 10 has no pictures: type 2's stand in
  g.LoadWaterPictures();
  EXPECT_EQ(g_waterReads.size(), 64u);  // each of the 32 frames tried in type 10, then found in type 2
  const size_t read = g_waterReads.size();
  for (int i = 0; i < 64; ++i) {
    g.NextWaterFrame();
    ASSERT_NE(g.GetWaterTexture(), nullptr);
    EXPECT_EQ(g.GetWaterTexture()->GetImageWidth(), 2u) << "frame " << i;
  }
  EXPECT_EQ(g_waterReads.size(), read);
}

TEST_F(GroundTest, WaterFramesWrapAndTilesDrawOncePerFrame) {
  CGndRes res;
  ASSERT_TRUE(Load(res));
  C3dGround15 g;
  ASSERT_TRUE(g.Build(res, {0, 1, 0}, {1, 1, 1}, {0, 0, 0}));
  g.SetWater(1.0f, 2, 2, 50, 370, 0.0f);
  EXPECT_EQ(g.m_waveSpeed, 10);
  for (int i = 0; i < 63; ++i) g.NextWaterFrame();
  EXPECT_EQ(g.m_waterFrame, 63);
  g.NextWaterFrame();
  EXPECT_EQ(g.m_waterFrame, 0);
  EXPECT_NE(g.GetWaterTexture(), nullptr);
  EXPECT_LE(g.m_wavePhase, 180);
  // A speed of 0 steps one frame at a time instead of dividing by zero.
  g.SetWater(1.0f, 2, 0, 50, 2, 1.0f);
  g.NextWaterFrame();

  CRenderer renderer(0, nullptr);
  renderer.SetViewport(640, 480);
  g_renderer = &renderer;
  C3dMatrix view;
  view.MakeLookAt({0, -100, -100}, {0, 0, 0}, {0, 1, 0});
  const int rect[4] = {-5, -5, 10, 10};  // beyond the grid: clamped
  for (bool lightmap : {false, true}) {
    g_bLightmap = lightmap;
    g.DrawTiles(view, rect, true);
    g.DrawTiles(view, rect, false);
    g.DrawTilesPass2(view, rect, true);
    const C3dRay down{{-5, -50, -5}, {0, 1, 0}};
    g.MarkSeeThrough(down, 0, 0, 1000);
    g.DrawGridCell(view, 0, 0, 0xFFFFFFFF);
    renderer.ClearRenderLists();
  }
  EXPECT_EQ(g.GetSurface(g.GetCell(0, 0)->top).seeThrough, 1);
  EXPECT_EQ(g.GetCell(2, 1)->frameStamp, renderer.GetFrameCount());
  g_bLightmap = true;
  g_renderer = nullptr;
}

}  // namespace
