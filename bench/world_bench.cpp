// The world's hot paths: path searches on a 400 x 400 grid, the ground build,
// the ground's tiles queued (CPU only) and drawn on the GL device beside the
// plain GL loop of the same draws, frustum culling of the 1,024 leaves and a
// 2,000-model quadtree build.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "3dlib/actor.h"
#include "3dlib/ground15.h"
#include "3dlib/path_finder.h"
#include "3dlib/quadtree.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dmath/math3d.h"
#include "bench_data.h"
#include "gl_bench.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "smoke_run.h"
#include "tools/map_writers.h"

namespace {

std::unique_ptr<C3dAttr> Grid(int side, int obstaclePercent, unsigned seed) {
  auto attr = std::make_unique<C3dAttr>();
  attr->m_width = attr->m_height = side;
  attr->m_cells.assign(static_cast<size_t>(side) * static_cast<size_t>(side), AttrCell{});
  std::mt19937 rng(seed);
  for (AttrCell& c : attr->m_cells)
    if (static_cast<int>(rng() % 100) < obstaclePercent) c.type = 1;
  // Clear a corner of each end so the searches start and end in the open.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      attr->m_cells[static_cast<size_t>(y * side + x)].type = 0;
      attr->m_cells[static_cast<size_t>((side - 1 - y) * side + (side - 1 - x))].type = 0;
    }
  return attr;
}

void BM_PathCapped(benchmark::State& state) {
  auto attr = Grid(400, 0, 1);
  CPathFinder finder;
  finder.SetAttr(attr.get());
  CPathInfo path;
  for (auto _ : state) benchmark::DoNotOptimize(finder.FindPath(1, 10, 10, 8, 8, 390, 390, 150, &path));
}
BENCHMARK(BM_PathCapped);

void BM_PathOpenCornerToCorner(benchmark::State& state) {
  auto attr = Grid(400, 0, 1);
  CPathFinder finder;
  finder.SetGrowingPool(true);
  finder.SetAttr(attr.get());
  CPathInfo path;
  for (auto _ : state) benchmark::DoNotOptimize(finder.FindPath(1, 0, 0, 8, 8, 399, 399, 150, &path));
  state.counters["steps"] = static_cast<double>(path.m_steps.size());
}
BENCHMARK(BM_PathOpenCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_PathRandomObstacles(benchmark::State& state) {
  auto attr = Grid(400, 30, 7);
  CPathFinder finder;
  finder.SetGrowingPool(true);
  finder.SetAttr(attr.get());
  CPathInfo path;
  bool found = false;
  for (auto _ : state) benchmark::DoNotOptimize(found = finder.FindPath(1, 0, 0, 8, 8, 399, 399, 150, &path));
  state.counters["found"] = found ? 1 : 0;
}
BENCHMARK(BM_PathRandomObstacles)->Unit(benchmark::kMicrosecond);

using bench::GroundImage;

// A built 64 x 64 ground and a camera that sees all of it at 1024 x 768.
struct Ground64 {
  Ground64() {
    res.LoadFromMemory(GroundImage(64));
    ground.Build(res, {0, 1, 0}, {1, 1, 1}, {0.3f, 0.3f, 0.3f});
    view.MakeLookAt({0, -300, -300}, {0, 0, 0}, {0, 1, 0});
  }
  CGndRes res;
  C3dGround15 ground;
  C3dMatrix view;
  const int rect[4] = {0, 0, 63, 63};
};

void BM_GroundBuild256(benchmark::State& state) {
  CTexMgr::CreateInstance();
  CGndRes res;
  res.LoadFromMemory(GroundImage(256));
  for (auto _ : state) {
    C3dGround15 g;
    g.Build(res, {0, 1, 0}, {1, 1, 1}, {0.3f, 0.3f, 0.3f});
    benchmark::DoNotOptimize(g.GetSurfaceCount());
  }
  CTexMgr::DestroyInstance();
}
BENCHMARK(BM_GroundBuild256)->Unit(benchmark::kMillisecond);

// Projecting and queueing the tiles: the renderer has no device, nothing is drawn.
void BM_GroundQueue64(benchmark::State& state) {
  CTexMgr::CreateInstance();
  {
    Ground64 g;
    CRenderer renderer(0, nullptr);
    renderer.SetViewport(1024, 768);
    g_renderer = &renderer;
    for (auto _ : state) {
      g.ground.DrawTiles(g.view, g.rect, true);
      state.PauseTiming();
      renderer.ClearRenderLists();
      renderer.Present(false);
      state.ResumeTiming();
    }
    g_renderer = nullptr;
  }
  CTexMgr::DestroyInstance();
}
BENCHMARK(BM_GroundQueue64)->Unit(benchmark::kMicrosecond);

// The same tiles drawn at 1024 x 768 on the GL device, light maps included.
void BM_GroundDraw64GlVsRawGl(benchmark::State& state) {
  CTexMgr::CreateInstance();
  {
    Ground64 g;
    BenchGl gl(1024, 768);
    RunSideBySide(state, gl, [&] { g.ground.DrawTiles(g.view, g.rect, true); });
  }
  CTexMgr::DestroyInstance();
}
BENCHMARK(BM_GroundDraw64GlVsRawGl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchsupport::MinTimeOr(2.0));

void BuildRoot(C3dQuadTreeNode& root) {
  root.m_min = {-1280, 0, -1280};
  root.m_max = {1279, 0, 1279};
  root.Build(0);
}

void BM_Cull1024Leaves(benchmark::State& state) {
  InitTrigTables();
  C3dQuadTreeNode root;
  BuildRoot(root);
  for (C3dQuadTreeNode* c : root.m_child) c->UpdateBounds(1);
  CViewFrustum frustum;
  C3dMatrix view;
  view.MakeLookAt({0, -2000, -300}, {0, 0, 0}, {0, 1, 0});
  for (auto _ : state) {
    frustum.Cull(view, root);
    benchmark::DoNotOptimize(frustum.m_inside.size() + frustum.m_straddling.size());
  }
}
BENCHMARK(BM_Cull1024Leaves)->Unit(benchmark::kMicrosecond);

void BM_QuadTree2000Models(benchmark::State& state) {
  std::mt19937 rng(3);
  std::vector<std::unique_ptr<C3dActor>> models;
  for (int i = 0; i < 2000; ++i) {
    auto m = std::make_unique<C3dActor>();
    m->m_oBoundingBox.center = {static_cast<float>(rng() % 2500) - 1250.0f, 0,
                                static_cast<float>(rng() % 2500) - 1250.0f};
    for (float& h : m->m_oBoundingBox.halfSize) h = 5.0f + static_cast<float>(rng() % 30);
    m->m_bbmin = m->m_oBoundingBox.center - C3dVector(20, 20, 20);
    m->m_bbmax = m->m_oBoundingBox.center + C3dVector(20, 20, 20);
    models.push_back(std::move(m));
  }
  for (auto _ : state) {
    C3dQuadTreeNode root;
    BuildRoot(root);
    for (auto& m : models)
      for (C3dQuadTreeNode* c : root.m_child)
        if (ObbIntersectsAabb(m->m_oBoundingBox, c->m_min, c->m_max)) c->InsertModel(m.get(), 1);
    root.m_dirty = 0;
    for (C3dQuadTreeNode* c : root.m_child)
      if (c->m_dirty) c->UpdateBounds(1);
    benchmark::DoNotOptimize(root.m_child[0]);
  }
}
BENCHMARK(BM_QuadTree2000Models)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
