// The roulette board while it spins: window 269 open with the whole prize
// list (9 + 8 + ... + 3 = 42 prizes over the seven stages, each icon on its
// cell), the player on stage 0, so a pass runs the highlight square over all
// eight steps and the spin makes seven passes and a final one. One frame moves
// the manual clock by 16 ms, redraws the board (the prizes of the current
// stage with their amounts, the others tinted), runs the window manager's
// process and render (the board put on the screen through the renderer on
// the recording device, then the square queued and stepped) and clears the
// renderer's lists; a spin that lands starts again. The board's pictures
// (the default data's) and the prize icons are all on disk. The target is 0.2 ms of
// CPU per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "frame_stats.h"
#include "platform/clock.h"
#include "recording_scene.h"
#include "session/item_table.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "window_bench.h"
#include "windows/roullette_mgr.h"

namespace {

constexpr int kStage = 0;
constexpr int kLandedCell = 3;
constexpr int kPrizeItems = 7;
constexpr const char* kPrizeNames[kPrizeItems] = {"prize_a", "prize_b", "prize_c", "prize_d",
                                                  "prize_e", "prize_f", "prize_g"};
constexpr const char* kIconFolder =  // "유저인터페이스/item/" on the host
    "data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/item/";
// The roulette manager outlives its window.
struct RouletteLife {
  RouletteLife() { CRoulletteMgr::CreateInstance(); }
  ~RouletteLife() { CRoulletteMgr::DestroyInstance(); }
  RouletteLife(const RouletteLife&) = delete;
  RouletteLife& operator=(const RouletteLife&) = delete;
};

struct Board {
  Board() {
    for (int i = 0; i < kPrizeItems; ++i) {
      const int id = 7000 + i;
      const std::string name = kPrizeNames[i];
      GetOrAddItemTableEntry(id).m_identifiedResName = kPrizeNames[i];
      const std::vector<uint8_t> bytes =
          tools::WriteBmp24(24, 24, std::vector<uint32_t>(24 * 24, 0xFF3060A0 + static_cast<uint32_t>(i) * 0x101010));
      testsupport::WriteHostFile(window.dir.File(kIconFolder + name + ".bmp"), std::string(bytes.begin(), bytes.end()));
    }
    CRoulletteMgr& r = Roulette();
    for (int16_t stage = 0; stage < CRoulletteMgr::kStages; ++stage)
      for (int16_t cell = 0; cell < CRoulletteMgr::kColumns - stage; ++cell)
        r.AddPrize(
            {stage, cell, static_cast<int16_t>(7000 + (stage + cell) % kPrizeItems), static_cast<int16_t>(1 + cell)});
    r.SetBalances(3, 12, 1);
    board = mgr->MakeWindow(kWndRoulette);
    Spin();
    Frame();
  }

  static CRoulletteMgr& Roulette() { return *CRoulletteMgr::GetInstance(); }
  // A spin on stage 0 landing on a middle cell, as the spin result starts it.
  void Spin() {
    int ox = 0, oy = 0;
    CRoulletteMgr::WindowOrigin(&ox, &oy);
    CRoulletteMgr& r = Roulette();
    r.SetCurrentStage(kStage);
    r.SetStage(kLandedCell, false, false);
    r.StartSpin(CRoulletteMgr::CellCentreX(kStage, CRoulletteMgr::kColumns - 1 - kStage),
                CRoulletteMgr::StageCentreY(kStage), ox, oy);
    ++spins;
  }
  void Frame() {
    clock->Advance(16);
    board->Invalidate();
    window.Frame(1000, 10);  // the mouse off the board
    if (!Roulette().IsSpinning()) Spin();
  }

  plat::ScopedManualClock clock{5000};
  RouletteLife roulette;  // the board's closing clears it
  benchsupport::WindowBench window;
  UIWindowMgr* mgr = window.mgr;
  UIWindow* board = nullptr;
  int spins = 0;
};

void BM_RouletteSpinOnTheFirstStage(benchmark::State& state) {
  Board bench;
  if (!bench.window.dataError.empty() || !bench.board || !Board::Roulette().IsSpinning() ||
      Board::Roulette().GetPrizes().size() != 42) {
    state.SkipWithError("the board did not open, or the spin did not start");
    return;
  }
  benchsupport::RunFrames(state, [&] { bench.Frame(); });
  state.counters["spins"] = bench.spins;
}
BENCHMARK(BM_RouletteSpinOnTheFirstStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
