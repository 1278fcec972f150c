// What the embedded browser costs the game's frame, on a virtual X server
// started here with a page of a local HTTP server.
//
// BM_FirstBrowserOnTheFrameThread: the first browser of the run (the toolkit
// not yet up): the frame thread's time to make it and ask for its page
// (GetWebBrowser and Navigate), then, at 60 frames a second, the longest
// browsers' step while the page loads, and the time until the page
// committed; each on the wall clock and in the frame thread's processor time
// (the wall clock also counts the waits for a processor of a loaded
// machine). None of it may hold a frame up: target, the making and the
// longest step each under a frame's 16.7 ms.
//
// BM_WindowFrameWithAnIdleBrowser: each iteration one frame of the HUD's
// windows on the recording device (the plain frame), then the browsers' step
// while the browser shows the loaded, idle page; the counters give both per
// frame and the step's share of the plain frame. Target: the step under
// 0.5 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "platform/web_view.h"
#include "smoke_run.h"
#include "sound/web_browser.h"
#include "support/http_test_server.h"
#include "support/xvfb.h"
#include "ui/window_ids.h"
#include "window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The display and the page, for the whole run; the display outlives the
// toolkit's thread (ended at the end of main).
struct Setting {
  Setting() {
    if (display.IsRunning()) setenv("DISPLAY", display.Display().c_str(), 1);
    CWebBrowser::SetViewMaker(plat::CreateWebView);
  }
  testsupport::XvfbServer display{1024, 768};
  testsupport::TinyHttpServer site{
      {{"/idle", 200, "text/html", "<html><body style=\"background:#2060C0\"><p>An idle page.</p></body></html>", ""}},
      "127.0.0.1",
      0,
      std::chrono::seconds(300)};
  std::string Page() const { return site.BaseUrl() + "idle"; }
};
Setting& TheSetting() {
  static Setting setting;
  return setting;
}

// The frame thread's own processor time in ms: unlike the wall clock it
// leaves out the time the thread waited for a processor on a loaded machine.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Longest {
  double wallMs = 0, cpuMs = 0;
};

// Runs frames (the browsers' step every 16 ms) until the browser's page has
// committed or 60 s pass; the longest step and whether it committed.
bool LoadAtFrameRate(UIWindowMgr& mgr, CWebBrowser& browser, const std::string& page, Longest* longest) {
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline) {
    const auto start = Clock::now();
    const double cpu = ThreadCpuMs();
    mgr.ProcessWebBrowsers();
    longest->cpuMs = std::max(longest->cpuMs, ThreadCpuMs() - cpu);
    longest->wallMs = std::max(longest->wallMs, Ms(Clock::now() - start));
    if (browser.GetViewState().committedUrl == page) return true;
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  return false;
}

void BM_FirstBrowserOnTheFrameThread(benchmark::State& state) {
  Setting& setting = TheSetting();
  if (!setting.display.IsRunning()) return state.SkipWithError("Xvfb did not start");
  benchsupport::WindowBench bench;
  double makeMs = 0, makeCpuMs = 0, commitMs = 0;
  Longest longest;
  for (auto _ : state) {
    const auto start = Clock::now();
    const double cpu = ThreadCpuMs();
    CWebBrowser* browser = bench.mgr->GetWebBrowser(640, 480);
    if (!browser || !browser->Navigate(setting.Page())) return state.SkipWithError("no browser");
    makeCpuMs = ThreadCpuMs() - cpu;
    makeMs = Ms(Clock::now() - start);
    if (!LoadAtFrameRate(*bench.mgr, *browser, setting.Page(), &longest))
      return state.SkipWithError("the page did not load");
    commitMs = Ms(Clock::now() - start);
    bench.mgr->DeleteWebBrowser(browser);
  }
  state.counters["makeMs"] = makeMs;
  state.counters["makeCpuMs"] = makeCpuMs;
  state.counters["longestStepMs"] = longest.wallMs;
  state.counters["longestStepCpuMs"] = longest.cpuMs;
  state.counters["commitAfterMs"] = commitMs;
}
// Once: only the first browser of the run starts the toolkit.
BENCHMARK(BM_FirstBrowserOnTheFrameThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowFrameWithAnIdleBrowser(benchmark::State& state) {
  Setting& setting = TheSetting();
  if (!setting.display.IsRunning()) return state.SkipWithError("Xvfb did not start");
  benchsupport::WindowBench bench;
  for (const int id : {kWndBasicInfo, kWndChat, kWndShortcut}) bench.mgr->MakeWindow(id);
  CWebBrowser* browser = bench.mgr->GetWebBrowser(640, 480);
  Longest ignored;
  if (!browser || !browser->Navigate(setting.Page()) ||
      !LoadAtFrameRate(*bench.mgr, *browser, setting.Page(), &ignored))
    return state.SkipWithError("the page did not load");
  // The page settles (its first paints).
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Clock::duration frame{}, step{};
  for (auto _ : state) {
    const auto start = Clock::now();
    bench.Frame(512, 384);
    const auto middle = Clock::now();
    bench.mgr->ProcessWebBrowsers();
    const auto end = Clock::now();
    frame += middle - start;
    step += end - middle;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["plainFrameUs"] = Ms(frame) * 1000 / frames;
  state.counters["browserStepUs"] = Ms(step) * 1000 / frames;
  state.counters["stepPerFrame"] = Ms(step) / std::max(Ms(frame), 1e-9);
  bench.mgr->DeleteWebBrowser(browser);
}
// A fixed count: the set-up (windows, browser, page) runs once.
BENCHMARK(BM_WindowFrameWithAnIdleBrowser)->Iterations(benchsupport::IterationsOr(5000))->Unit(benchmark::kMicrosecond);

}  // namespace

// As the program's shutdown does, the toolkit's thread ends before the
// process takes its libraries down.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  plat::ShutdownWebViews();
  return 0;
}
