// Hot paths of the resource manager and the sprite loader.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench_data.h"
#include "platform/clock.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "resource/spr_res.h"
#include "support/temp_dir.h"
#include "tools/spr_writer.h"

namespace {

using bench::SpriteFramePixels;

struct Data {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  Data() {
    CFileMgr::CreateInstance();
    CResMgr::CreateInstance();
    RegisterResourceTypes(*CResMgr::GetInstance());
  }
  ~Data() {
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
  }
};

std::string SpriteBytes(int frames, int w, int h) {
  tools::SprFile f;
  for (int i = 0; i < frames; ++i) {
    f.paletteFrames.push_back(
        {static_cast<uint16_t>(w), static_cast<uint16_t>(h), SpriteFramePixels(w, h, static_cast<uint32_t>(i))});
  }
  const std::vector<uint8_t> bytes = tools::WriteSpr(f);
  return std::string(bytes.begin(), bytes.end());
}

void BM_GetResCacheHit(benchmark::State& state) {
  Data data;
  testsupport::WriteHostFile(data.dir.File("data/sprite/hero/body_male.spr"), SpriteBytes(4, 32, 32));
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr->GetRes("Hero\\Body_Male.spr")) state.SkipWithError("load failed");
  for (auto _ : state) benchmark::DoNotOptimize(mgr->GetRes("Hero\\Body_Male.spr"));
}
BENCHMARK(BM_GetResCacheHit);

void BM_SprRleDecode(benchmark::State& state) {
  const int w = 128, h = 128;
  const std::vector<uint8_t> code = CSprRes::EncodeRle(SpriteFramePixels(w, h, 1), w, h);
  for (auto _ : state) benchmark::DoNotOptimize(CSprRes::DecodeRle(code, w, h));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * w * h);
}
BENCHMARK(BM_SprRleDecode);

void BM_Load500FrameSprite(benchmark::State& state) {
  Data data;
  testsupport::WriteHostFile(data.dir.File("data/sprite/big.spr"), SpriteBytes(500, 100, 100));
  CResMgr* mgr = CResMgr::GetInstance();
  for (auto _ : state) {
    if (!mgr->GetRes("big.spr")) state.SkipWithError("load failed");
    mgr->UnloadAll();
  }
}
BENCHMARK(BM_Load500FrameSprite)->Unit(benchmark::kMillisecond);

// A resource type that loads without a file, to fill the cache quickly.
class CEmptyRes : public CRes {
 public:
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CEmptyRes>(); }
  bool Load(const std::string&) override { return true; }
};

void BM_UnloadUnused20000(benchmark::State& state) {
  Data data;
  CResMgr* mgr = CResMgr::GetInstance();
  mgr->RegisterType("emp", "", std::make_unique<CEmptyRes>());
  for (int i = 0; i < 20000; ++i) mgr->GetResByString("res" + std::to_string(i) + ".emp");
  // Every resource is recent: the call scans all 20,000 and keeps them.
  for (auto _ : state) mgr->UnloadUnused();
  if (mgr->GetCachedCount() != 20000) state.SkipWithError("lost resources");
}
BENCHMARK(BM_UnloadUnused20000)->Unit(benchmark::kMillisecond);

void BM_UnloadUnused20000AllExpired(benchmark::State& state) {
  Data data;
  plat::ScopedManualClock clock;
  CResMgr* mgr = CResMgr::GetInstance();
  mgr->RegisterType("emp", "", std::make_unique<CEmptyRes>());
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 20000; ++i) mgr->GetResByString("res" + std::to_string(i) + ".emp");
    clock->Advance(20000);
    state.ResumeTiming();
    mgr->UnloadUnused();
  }
}
BENCHMARK(BM_UnloadUnused20000AllExpired)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
