#include <benchmark/benchmark.h>

#include <memory>

#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "resource/rsw_res.h"
#include "smoke_run.h"
#include "tools/map_writers.h"

namespace {

void BM_LoadGat512(benchmark::State& state) {
  std::vector<std::string> rows(512, std::string(512, '.'));
  for (int i = 0; i < 512; ++i) rows[static_cast<size_t>(i)][static_cast<size_t>(i)] = '#';
  const auto bytes = tools::WriteGatFromAscii(rows, 1.5f);
  for (auto _ : state) {
    C3dAttr attr;
    benchmark::DoNotOptimize(attr.LoadFromMemory(bytes));
    benchmark::DoNotOptimize(attr.m_cells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadGat512)->Unit(benchmark::kMillisecond);

void BM_LoadRsw10000(benchmark::State& state) {
  tools::RswSpec spec;
  for (int i = 0; i < 10000; ++i) {
    tools::RswObjectSpec o;
    o.type = i % 10 == 9 ? 4 : i % 10 == 8 ? 3 : i % 10 == 7 ? 2 : 1;
    o.name = "object" + std::to_string(i);
    o.file = "models\\house" + std::to_string(i % 50) + ".rsm";
    o.node = "root";
    o.pos[0] = static_cast<float>(i);
    spec.objects.push_back(o);
  }
  const auto bytes = tools::WriteRsw(spec);
  for (auto _ : state) {
    C3dWorldRes rsw;
    benchmark::DoNotOptimize(rsw.LoadFromMemory(bytes));
    benchmark::DoNotOptimize(rsw.m_models.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadRsw10000)->Unit(benchmark::kMillisecond);

void BM_IndexGnd50MB(benchmark::State& state) {
  tools::GndSpec spec;
  spec.minor = 9;
  spec.width = spec.height = 1300;
  spec.textures = {"a.bmp", "b.bmp"};
  for (int i = 0; i < 200000; ++i) spec.lightmaps.push_back(tools::MakeProceduralLightmap(i % 32));
  spec.surfaces.resize(1000);
  spec.cubes.resize(static_cast<size_t>(spec.width) * static_cast<size_t>(spec.height));
  const auto bytes = tools::WriteGnd(spec);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<uint8_t> image = bytes;
    auto gnd = std::make_unique<CGndRes>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(gnd->LoadFromMemory(std::move(image)));
    state.PauseTiming();
    gnd.reset();  // freeing the image is not part of the load
    state.ResumeTiming();
  }
  state.counters["image_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
// Few iterations: each one copies the 50 MB image outside the timing.
BENCHMARK(BM_IndexGnd50MB)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(20));

}  // namespace
