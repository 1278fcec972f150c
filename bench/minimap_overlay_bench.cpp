// The minimap overlay of one frame on the recording device: 200 member marks
// (100 party squares, 100 guild triangles) and 50 blinking crosses on a map
// of 256 x 256 cells, built and queued for the interface pass, beside a plain
// loop queuing the same shapes from the list already made (target: 0.3 ms of
// CPU, within 1.6 times the plain loop). The render lists are emptied after
// each frame, as the renderer's flush would.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "3dlib/renderer.h"
#include "frame_stats.h"
#include "mode/minimap_overlay.h"
#include "platform/clock.h"
#include "recording_scene.h"
#include "session/session_records.h"
#include "ui/window_mgr.h"
#include "world/mode_marks.h"

namespace {

constexpr int kCells = 256;
constexpr int kMarks = 200;
constexpr int kBlinkMarks = 50;
constexpr int kScreenWidth = 1024;
constexpr double kTargetCpuMs = 0.3;
// Building the shapes walks the three ordered mark lists and places each of
// the 300 marks, work the plain loop does not do: a profile of the overlay
// frame puts a third of it there, about half of what queuing the shapes
// costs (the frame takes 1.4-1.5 times the plain loop in runs that
// interleave the two). A frame whose building grows by a third misses.
constexpr double kTargetOverPlain = 1.6;
// A frame takes some ten microseconds: each timed sample is this many frames
// (see FrameTimes::Time).
constexpr int kFramesPerSample = 20;

// A cell at least kMargin cells from every edge of the map (half a pixel a
// cell: the member marks are 2 pixels wide either side).
constexpr int kMargin = 8;
int Inside(int n) { return kMargin + n % (kCells - 2 * kMargin); }

struct Bench {
  Bench() : scene(kCells, 0, false) {
    UIWindowMgr::CreateInstance();
    CGameModeState& mode = scene.m_mode;
    std::snprintf(mode.m_minimapName, sizeof mode.m_minimapName, "bench.bmp");
    SessionRecords().ResetStoreSearchResults();  // no store-search mark
    // Every mark lies far enough inside the map that none sticks out of the
    // minimap (a mark past the edge is not drawn).
    for (int i = 0; i < kMarks / 2; ++i) {
      mode.Marks().m_minimapMarksA[i] = {Inside(i * 37), Inside(i * 91), 0xFF00FF00u};
      mode.Marks().m_minimapMarksB[1000 + i] = {Inside(i * 53), Inside(i * 17), 0xFFFFA6D2u};
    }
    for (int i = 0; i < kBlinkMarks; ++i)
      mode.Marks().m_blinkMarks[static_cast<uint32_t>(i)] = {Inside(i * 5), Inside(i * 3), 1, 0xFFFF0000u, 0};
  }
  ~Bench() { UIWindowMgr::DestroyInstance(); }
  benchsupport::RecordingScene scene;
};

void BM_MinimapOverlayFrame(benchmark::State& state) {
  Bench bench;
  std::vector<OverlayQuad> quads;
  const auto overlayFrame = [&] {
    quads.clear();
    // Each blink mark is in the shown half of its second.
    BuildMinimapOverlay(bench.scene.m_mode, kScreenWidth, 100, quads);
    SubmitOverlayQuads(quads);
    bench.scene.m_renderer->ClearRenderLists();
  };
  // The plain loop queues the same shapes from the list the last overlay
  // frame made.
  const auto plainFrame = [&] {
    SubmitOverlayQuads(quads);
    bench.scene.m_renderer->ClearRenderLists();
  };
  overlayFrame();
  // One map picture, two shapes a member mark and a cross's two bars.
  if (quads.size() != 1 + 2 * kMarks + 2 * kBlinkMarks) return state.SkipWithError("not every mark was drawn");
  // Each overlay sample is followed by a plain one, so that both see the
  // same load: the ratio the target judges.
  benchsupport::FrameTimes overlay, plain;
  for (auto _ : state) {
    state.SetIterationTime(overlay.Time(overlayFrame, kFramesPerSample));
    plain.Time(plainFrame, kFramesPerSample);
  }
  overlay.Report(state);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(quads.size()));  // the time is a frame's
  const double ratio = overlay.MedianCpuMs() / std::max(plain.MedianCpuMs(), 1e-9);
  state.counters["plain_median_cpu_ms"] = plain.MedianCpuMs();
  state.counters["over_plain"] = ratio;
  benchsupport::FailAboveTarget(state, "the median CPU time of a frame", overlay.MedianCpuMs(), kTargetCpuMs);
  benchsupport::FailAboveTarget(state, "the median CPU time over the plain loop's", ratio, kTargetOverPlain, "x");
}
BENCHMARK(BM_MinimapOverlayFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(benchsupport::IterationsOr(500));

void BM_PlainQuadLoop(benchmark::State& state) {
  Bench bench;
  std::vector<OverlayQuad> quads;
  BuildMinimapOverlay(bench.scene.m_mode, kScreenWidth, 100, quads);
  for (auto _ : state) {
    SubmitOverlayQuads(quads);
    bench.scene.m_renderer->ClearRenderLists();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(quads.size()));
}
BENCHMARK(BM_PlainQuadLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
