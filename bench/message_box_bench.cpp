// The message box's layout of a text of megabytes (a script's or a server's)
// beside the same start of 64 KB, each iteration the box made for both: the
// box lays out only what it shows, so the huge text costs what the short
// one does (target: at most 1.5 times). The text ends in words, so that the
// layout stops where the box is full; a text whose rest is blank is looked
// through once for words, which the blank-tail benchmark shows (reported,
// not judged).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame_stats.h"
#include "platform/message_box_view.h"

namespace {

constexpr double kTargetOverShort = 1.5;

std::string Filled(const std::string& head, const std::string& fill, size_t bytes) {
  std::string text = fill;
  while (text.size() < bytes) text += text;
  return head + text;
}

plat::BoxSpec Box(std::string text) {
  plat::BoxSpec spec;
  spec.caption = "Notice";
  spec.text = std::move(text);
  spec.icon = plat::MsgIcon::Information;
  spec.buttons = {{"OK", 1}};
  return spec;
}

// Both boxes of a text: the huge one timed as the frame, the short one as the
// plain loop.
double RunHugeBesideShort(benchmark::State& state, const std::string& head, const std::string& fill) {
  const plat::BoxSpec huge = Box(Filled(head, fill, size_t{12} << 20));
  const plat::BoxSpec small = Box(Filled(head, fill, size_t{64} << 10));
  if (!plat::MessageBoxView::Create(small, 800, 600)) {
    state.SkipWithError("no font for the box");
    return 0;
  }
  return benchsupport::RunBesidePlainLoop(
      state, [&] { benchmark::DoNotOptimize(plat::MessageBoxView::Create(huge, 800, 600)); },
      [&] { benchmark::DoNotOptimize(plat::MessageBoxView::Create(small, 800, 600)); });
}

void BM_HugeTextOfWords(benchmark::State& state) {
  const double ratio = RunHugeBesideShort(state, "", "two words\t");
  benchsupport::FailAboveTarget(state, "the median CPU time of the 12 MB box over the 64 KB box's", ratio,
                                kTargetOverShort, "x");
}
BENCHMARK(BM_HugeTextOfWords)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(100));

void BM_HugeTextWithABlankTail(benchmark::State& state) { RunHugeBesideShort(state, "a", "\n"); }
BENCHMARK(BM_HugeTextWithABlankTail)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(100));

}  // namespace

BENCHMARK_MAIN();
