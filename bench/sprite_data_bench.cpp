// Body-sprite action tables: the start-up build of both tables, and the
// lookups a sprite object makes when it sets or steps an action.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tables/sprite_data_info_mgr.h"

namespace {

// Every key of the table, in an order that is not the map's, so that the
// searches do not walk the same path each time.
std::vector<std::string> ScatteredKeys(const CSpriteDataInfoMgr& mgr) {
  std::vector<std::string> keys;
  for (const auto& [key, vec] : mgr.GetIntTable()) keys.push_back(key);
  std::vector<std::string> out;
  for (size_t i = 0; i < keys.size(); ++i) out.push_back(keys[(i * 131) % keys.size()]);
  return out;
}

void BM_CreateAndInit(benchmark::State& state) {
  for (auto _ : state) {
    CSpriteDataInfoMgr::CreateInstance();
    bool ok = CSpriteDataInfoMgr::GetInstance()->Init();
    benchmark::DoNotOptimize(ok);
    CSpriteDataInfoMgr::DestroyInstance();
  }
}
BENCHMARK(BM_CreateAndInit)->Unit(benchmark::kMicrosecond);

template <bool kFloat>
void BM_Lookup(benchmark::State& state) {
  CSpriteDataInfoMgr::CreateInstance();
  CSpriteDataInfoMgr* mgr = CSpriteDataInfoMgr::GetInstance();
  mgr->Init();
  std::vector<std::string> keys = ScatteredKeys(*mgr);
  if (state.range(0) == 0) {
    // Names of action files that have no row: the common case for monsters.
    for (std::string& k : keys) k.insert(k.size() - 4, "_x");
  }
  size_t i = 0;
  int index = 0;
  for (auto _ : state) {
    // The name is passed as a std::string, as the sprite objects hold it.
    const std::string& key = keys[i];
    if constexpr (kFloat) {
      benchmark::DoNotOptimize(mgr->GetFloat(key, index));
    } else {
      benchmark::DoNotOptimize(mgr->GetInt(key, index));
    }
    if (++i == keys.size()) i = 0;
    index = (index + 9) & 63;
  }
  CSpriteDataInfoMgr::DestroyInstance();
}
BENCHMARK(BM_Lookup<false>)->Name("BM_GetInt")->Arg(1)->Arg(0);
BENCHMARK(BM_Lookup<true>)->Name("BM_GetFloat")->Arg(1)->Arg(0);

}  // namespace
