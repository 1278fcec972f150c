// The companions' information windows against a built window of the same
// size: the pet window (88), the homunculus window (113, with its four bars)
// and the mercenary window (125, two bars), each opened, drawn once on the
// recording device and closed, in turn with the NPC's say dialog made at its
// size (window_pair.h); each is held to at most 1.2 times its pair.

#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>

#include "session/session_companions.h"
#include "ui/window_ids.h"
#include "window_bench.h"
#include "window_pair.h"

namespace {

void FillCompanions() {
  CSessionCompanions& s = SessionCompanions();
  std::strcpy(s.OwnPetName(), "Mochi");
  s.PetStateWords()[1] = 800;
  s.PetStateWords()[2] = 60;
  std::strcpy(s.HomunName(), "Lif");
  std::strcpy(s.MercName(), "Archer");
  using CC = CSessionCompanions;
  for (const auto& [cur, max] : {std::pair{CC::kHomunHp, CC::kHomunMaxHp}, std::pair{CC::kHomunSp, CC::kHomunMaxSp},
                                 std::pair{CC::kHomunExp, CC::kHomunExpNeeded}}) {
    s.HomunWord(cur) = 40;
    s.HomunWord(max) = 100;
  }
  s.HomunWord(CC::kHomunFullness) = 70;
  for (const auto& [cur, max] : {std::pair{CC::kMercHp, CC::kMercMaxHp}, std::pair{CC::kMercSp, CC::kMercMaxSp}}) {
    s.MercWord(cur) = 40;
    s.MercWord(max) = 100;
  }
}

// Each window against the say dialog of its size (window_pair.h).
void Run(benchmark::State& state, int windowId) {
  benchsupport::WindowBench bench;
  FillCompanions();
  benchsupport::RunWindowPair(state, bench, windowId);
}

void BM_PetWindowOpenedAndDrawn(benchmark::State& state) { Run(state, kWndPetInfo); }
void BM_HomunculusWindowOpenedAndDrawn(benchmark::State& state) { Run(state, kWndHomun); }
void BM_MercenaryWindowOpenedAndDrawn(benchmark::State& state) { Run(state, kWndMerc); }
BENCHMARK(BM_PetWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomunculusWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MercenaryWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
