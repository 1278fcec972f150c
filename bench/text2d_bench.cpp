// 2D hot paths: a 40-character Hangul line measured and drawn on a canvas,
// the tile sync of a 600 x 300 canvas into its tiles' texel stores (changed
// and unchanged; CPU only), the same canvas changed and drawn on the GL
// device every frame beside a memcpy of its pixels, an atlas hit with 50
// pages in use, and a 1024 x 768 screenshot of the GL device's back buffer
// beside the read-back alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/dc.h"
#include "3dlib/device.h"
#include "3dlib/gdi_text.h"
#include "3dlib/renderer.h"
#include "3dlib/sprite_atlas.h"
#include "3dlib/tex_mgr.h"
#include "app/globals.h"
#include "frame_stats.h"
#include "gl_bench.h"
#include "platform/gfx_device.h"
#include "resource/spr_res.h"

namespace {

std::string HangulLine() {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "\xc7\xd1\xb1\xdb";  // 40 characters
  return s;
}

void BM_HangulLineMeasureAndDraw(benchmark::State& state) {
  g_languageGroup = 0;
  CDCBitmap canvas(600, 20);
  const std::string line = HangulLine();
  for (auto _ : state) {
    CDCText text(&canvas);
    text.SetFont(0, 12, false);
    text.SetTextColor(0xFFFFFF);
    const CTextSize size = text.GetTextExtent(line.data(), static_cast<int>(line.size()));
    text.TextOut(0, 2, line.data(), static_cast<int>(line.size()));
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_HangulLineMeasureAndDraw);

// A pixel of every 256 x 256 tile of a 600 x 300 canvas changed, as text
// that moved would change it.
void ChangeEveryTile(CDCBitmap& canvas, uint32_t value) {
  CDCTarget target;
  canvas.GetDC(&target);
  for (int y = 0; y < 300; y += 256)
    for (int x = 0; x < 600; x += 256) target.pixels[static_cast<size_t>(y) * 600 + x] = value;
}

void BM_CanvasSync600x300(benchmark::State& state) {
  const bool changed = state.range(0) != 0;
  CDCBitmap canvas(600, 300);
  canvas.SyncTiles();
  uint32_t frame = 0;
  for (auto _ : state) {
    if (changed) ChangeEveryTile(canvas, ++frame);
    canvas.SyncTiles();
  }
  state.counters["uploads"] = static_cast<double>(canvas.GetUploadCount());
}
BENCHMARK(BM_CanvasSync600x300)->Arg(1)->Arg(0);

// Runs body on the GL device at 1024 x 768 with the texture manager made.
template <class Body>
void OnGlDevice(benchmark::State& state, Body body) {
  CTexMgr::CreateInstance();
  {
    BenchGl gl(1024, 768);
    if (gl.Ok())
      body(gl);
    else
      state.SkipWithError("no OpenGL device");
  }
  CTexMgr::DestroyInstance();
}

void BM_CanvasDraw600x300Gl(benchmark::State& state) {
  OnGlDevice(state, [&](BenchGl& gl) {
    CDCBitmap canvas(600, 300);
    uint32_t value = 0;
    auto frame = [&] {
      ChangeEveryTile(canvas, ++value);  // every tile goes up again
      canvas.SyncTiles();
      canvas.Draw(10, 10, 600, 300, 0xFFFFFFFFu);
    };
    for (int warm = 0; warm < 3; ++warm) gl.Frame(frame);
    std::vector<uint32_t> source(600 * 300, 0x5A5A5A5Au), copy(source.size());
    double memcpySeconds = 0;
    benchsupport::FrameTimes times;
    for (auto _ : state) {
      times.Time([&] { gl.Frame(frame); });
      state.PauseTiming();
      const auto t0 = std::chrono::steady_clock::now();
      std::memcpy(copy.data(), source.data(), source.size() * 4);
      benchmark::ClobberMemory();
      memcpySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      state.ResumeTiming();
    }
    times.Report(state);
    state.counters["memcpy_ms"] = memcpySeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["uploads"] = static_cast<double>(canvas.GetUploadCount());
  });
}
BENCHMARK(BM_CanvasDraw600x300Gl)->Unit(benchmark::kMillisecond);

void BM_AtlasHit50Pages(benchmark::State& state) {
  CSpriteAtlas atlas(50);
  std::vector<std::unique_ptr<SprImg>> frames;
  static const uint32_t palette[256] = {0, 0x8000};
  float uv[4];
  for (int i = 0; i < 50 * 64; ++i) {
    auto img = std::make_unique<SprImg>();
    img->width = img->height = 20;
    img->data = CSprRes::EncodeRle(std::vector<uint8_t>(400, 1), 20, 20);
    atlas.Get(img.get(), palette, uv);
    frames.push_back(std::move(img));
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(atlas.Find(frames[i].get(), palette, uv));
    i = (i + 977) % frames.size();
  }
  state.counters["pages"] = static_cast<double>(atlas.PageCount());
}
BENCHMARK(BM_AtlasHit50Pages);

void BM_Screenshot1024x768(benchmark::State& state) {
  OnGlDevice(state, [&](BenchGl& gl) {
    gl.Frame([] {});
    const std::string path = "/tmp/tolv_bench_shot.jpg";
    for (auto _ : state) benchmark::DoNotOptimize(gl.Renderer().SaveScreenshot(path.c_str(), nullptr));
    std::remove(path.c_str());
    // The floor: reading the back buffer back, nothing else.
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
      plat::GfxBackBufferLock lock;
      gl.Device().LockBackBuffer(&lock, true);
      gl.Device().UnlockBackBuffer();
    }
    state.counters["readback_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 20;
  });
}
BENCHMARK(BM_Screenshot1024x768)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
