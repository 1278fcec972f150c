// The companions' information windows against the status window: each frame
// opens the window through the window manager, draws it once on the
// recording device and closes it again. The pet window (88), the homunculus
// window (113, with its four bars) and the mercenary window (125, two bars)
// are each held to at most 1.2 times the status window (11), a built window
// of about the same size.

#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>

#include "3dlib/renderer.h"
#include "frame_stats.h"
#include "session/session_companions.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"
#include "window_bench.h"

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

void OpenDrawClose(benchmark::State& state, int windowId) {
  benchsupport::WindowBench bench;
  FillCompanions();
  if (!bench.dataError.empty() || !bench.mgr->MakeWindow(windowId)) {
    state.SkipWithError("the window did not open");
    return;
  }
  bench.mgr->DeleteWindow(windowId);
  bench.Frame(1000, 760);
  benchsupport::RunFrames(state, [&] {
    bench.mgr->MakeWindow(windowId);
    bench.Frame(1000, 760);  // the mouse over no window
    bench.mgr->DeleteWindow(windowId);
  });
}

void BM_StatusWindowOpenedAndDrawn(benchmark::State& state) { OpenDrawClose(state, kWndStatus); }
void BM_PetWindowOpenedAndDrawn(benchmark::State& state) { OpenDrawClose(state, kWndPetInfo); }
void BM_HomunculusWindowOpenedAndDrawn(benchmark::State& state) { OpenDrawClose(state, kWndHomun); }
void BM_MercenaryWindowOpenedAndDrawn(benchmark::State& state) { OpenDrawClose(state, kWndMerc); }
BENCHMARK(BM_StatusWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PetWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomunculusWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MercenaryWindowOpenedAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
