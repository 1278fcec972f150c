// A synthetic scene (48 x 36 ground tiles with light maps, 20 models, 150
// actors of 6 layers, 1,000 additive effect quads, 30 interface tiles):
// - BM_RendererFrameCpu: the renderer's own CPU cost per frame (queueing,
//   sorting, batching, the flush) on the recording device with logging off,
//   with draw calls and heap allocations per frame;
// - BM_RendererFrameGlVsRawGl: the whole frame on the GL device (llvmpipe,
//   waited for) side by side with a plain GL loop of the same draws, textures
//   and states (one vertex upload, the simplest shader per texture count),
//   alternating frame by frame; reports both times and their ratio;
// and the 512 x 512 ARGB to 1-5-5-5 conversion.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "alloc_count.h"
#include "frame_stats.h"
#include "gl_bench.h"
#include "platform/gfx_record.h"
#include "smoke_run.h"

namespace {

struct Scene {
  std::vector<std::unique_ptr<CTexture>> ground, lightmaps, models, atlas, effects, ui;
  std::vector<std::vector<D3DTLVERTEX>> modelVerts;
  std::vector<std::vector<uint16_t>> modelIndices;

  Scene() {
    auto make = [](std::vector<std::unique_ptr<CTexture>>& v, int n) {
      for (int i = 0; i < n; ++i) v.push_back(std::make_unique<CTexture>(64, 64, 0));
    };
    make(ground, 8);
    make(lightmaps, 8);
    make(models, 40);
    make(atlas, 4);
    make(effects, 10);
    make(ui, 1);
    // 20 models of 2 parts, 100 triangles each.
    for (int m = 0; m < 40; ++m) {
      std::vector<D3DTLVERTEX> v(102);
      for (size_t i = 0; i < v.size(); ++i)
        v[i] = {float(i % 50) * 10, float(i / 50) * 10 + m, 0.5f, 0.01f, 0xFFFFFFFFu, 0xFF000000u, 0, 0};
      std::vector<uint16_t> idx;
      for (int t = 0; t < 100; ++t) idx.insert(idx.end(), {uint16_t(t), uint16_t(t + 1), uint16_t(t + 2)});
      modelVerts.push_back(std::move(v));
      modelIndices.push_back(std::move(idx));
    }
  }

  static void QuadVerts(D3DTLVERTEX* v, float x, float y, float rhw) {
    const float xs[4] = {x, x + 32, x, x + 32}, ys[4] = {y, y, y + 32, y + 32};
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], 0.5f, rhw, 0xFFFFFFFFu, 0xFF000000u, 0, 0};
  }

  void Queue(CRenderer& r) {
    for (int ty = 0; ty < 36; ++ty) {
      for (int tx = 0; tx < 48; ++tx) {
        RPLmQuadFace* rp = r.GetLmRP();
        rp->texture = ground[(tx / 6 + ty / 9) % 8].get();
        rp->lightmap = lightmaps[(ty * 48 + tx) / 216].get();
        rp->numVerts = 4;
        rp->primType = 5;
        for (int i = 0; i < 4; ++i)
          rp->verts4[i] = {float(tx * 20 + (i & 1) * 20),
                           float(ty * 20 + (i >> 1) * 20),
                           0.5f,
                           0.01f,
                           0xFFFFFFFFu,
                           0xFF000000u,
                           0,
                           0,
                           0,
                           0};
        r.AddLmRP(rp, 0);
      }
    }
    for (int m = 0; m < 40; ++m) {
      RPFace* rp = r.GetRP();
      D3DTLVERTEX* v = r.GetTempVertices(static_cast<int>(modelVerts[m].size()));
      std::copy(modelVerts[m].begin(), modelVerts[m].end(), v);
      rp->verts = v;
      rp->numVerts = static_cast<int>(modelVerts[m].size());
      rp->indices = modelIndices[m].data();
      rp->numIndices = static_cast<int>(modelIndices[m].size());
      rp->texture = models[m].get();
      rp->primType = 4;
      r.AddRP(rp, 0);
    }
    for (int a = 0; a < 150; ++a) {
      for (int layer = 0; layer < 6; ++layer) {
        RPQuadFace* rp = r.GetQuadRP();
        rp->texture = atlas[a % 4].get();
        QuadVerts(rp->verts4, float(a * 5 % 600), float(a * 3 % 400), 0.002f + a * 0.0001f);
        r.AddRP(rp, 0x1);
      }
    }
    for (int e = 0; e < 1000; ++e) {
      RPQuadFace* rp = r.GetQuadRP();
      rp->texture = effects[e / 100].get();
      QuadVerts(rp->verts4, float(e % 600), float(e % 400), 0.003f + (e / 100) * 0.001f);
      r.AddRP(rp, 0x3);
    }
    for (int i = 0; i < 30; ++i) ui[0]->DrawSurface(i * 20, 450, 20, 20, 0xFFFFFFFFu);
  }
};

void BM_RendererFrameCpu(benchmark::State& state) {
  auto device = std::make_unique<plat::GfxRecordDevice>(800, 600);
  plat::GfxRecordDevice* rec = device.get();
  rec->SetLogging(false);
  g_3dDevice.InitializeWithDevice(std::move(device), 6);
  auto* renderer = new CRenderer(k3dPixel8888, rec);
  renderer->SetViewport(800, 600);
  g_renderer = renderer;
  g_bLightmap = true;
  g_bTwoStageLightmap = true;
  Scene scene;
  for (int warm = 0; warm < 3; ++warm) {
    scene.Queue(*renderer);
    renderer->DrawScene();
  }
  rec->ResetCounters();
  // Only the frame's own allocations count, not the harness's (the list of
  // frame times grows as it goes).
  uint64_t allocations = 0;
  uint64_t frames = 0;
  benchsupport::RunFrames(state, [&] {
    const uint64_t before = AllocationCount();
    scene.Queue(*renderer);
    renderer->DrawScene();
    allocations += AllocationCount() - before;
    ++frames;
  });
  state.counters["draws/frame"] = double(rec->DrawCalls()) / double(frames);
  state.counters["allocs/frame"] = double(allocations) / double(frames);
  DeleteRenderer(renderer);
  g_3dDevice.DestroyObjects();
  // A warm frame allocates nothing: every list keeps its room from frame to
  // frame. (The sanitizer build counts nothing; see alloc_count.cpp.)
  if (allocations > 0)
    state.SkipWithError(
        ("warm frames allocated " + std::to_string(allocations) + " times in " + std::to_string(frames) + " frames")
            .c_str());
}
BENCHMARK(BM_RendererFrameCpu)->Unit(benchmark::kMillisecond);

void BM_RendererFrameGlVsRawGl(benchmark::State& state) {
  g_bLightmap = true;
  g_bTwoStageLightmap = true;
  Scene scene;
  BenchGl gl(800, 600);
  RunSideBySide(state, gl, [&] { scene.Queue(gl.Renderer()); });
}
BENCHMARK(BM_RendererFrameGlVsRawGl)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(benchsupport::MinTimeOr(2.0));

void BM_Convert512To1555(benchmark::State& state) {
  std::vector<uint32_t> image(512 * 512);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint32_t>(i * 2654435761u);
  CTexture texture(512, 512, 0);
  for (auto _ : state) {
    texture.Update(0, 0, 512, 512, image.data(), false, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Convert512To1555)->Unit(benchmark::kMillisecond);

}  // namespace
