// 2D hot paths: a 40-character Hangul line measured and drawn on a canvas,
// the tile sync of a 600 x 300 canvas (changed and unchanged), an atlas hit
// with 50 pages in use, and a 1024 x 768 screenshot.

#include <benchmark/benchmark.h>

#include <cstdio>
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
#include "platform/gfx_record.h"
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

struct Device {
  explicit Device(uint32_t w, uint32_t h) {
    auto device = std::make_unique<plat::GfxRecordDevice>(w, h);
    device->SetLogging(false);
    g_3dDevice.InitializeWithDevice(std::move(device), 0);
    CTexMgr::CreateInstance();
    renderer = g_3dDevice.InitRenderer();
  }
  ~Device() {
    DeleteRenderer(renderer);
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
  }
  CRenderer* renderer;
};

void BM_CanvasSync600x300(benchmark::State& state) {
  const bool changed = state.range(0) != 0;
  CDCBitmap canvas(600, 300);
  canvas.SyncTiles();
  CDCTarget target;
  for (auto _ : state) {
    if (changed) canvas.GetDC(&target);
    canvas.SyncTiles();
  }
  state.counters["uploads"] = static_cast<double>(canvas.GetUploadCount());
}
BENCHMARK(BM_CanvasSync600x300)->Arg(1)->Arg(0);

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
  Device device(1024, 768);
  const std::string path = "/tmp/tolv_bench_shot.jpg";
  for (auto _ : state) benchmark::DoNotOptimize(device.renderer->SaveScreenshot(path.c_str(), nullptr));
  std::remove(path.c_str());
}
BENCHMARK(BM_Screenshot1024x768)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
