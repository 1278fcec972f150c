// The player's close of the real program: on a virtual X server started
// here, the program shows its notice and the benchmark closes its window the
// way a window manager does for the close button, then times what follows on
// the wall clock: until the window is off the screen, and until the process
// has ended. The mode first darkens its last frame for a quarter second (its
// fade), so both are reported against the fade as well. Targets, judged in
// an optimised build's full run only (the sanitizers' own exit alone takes a
// second): the window off within the fade and 100 ms (1.4 fades), the
// process ended within the fade and 300 ms (2.2 fades).
//
// The program's own trace of its steps (TOLV_STARTUP_TIMES) splits the end
// further: from the mode loop's end (its fade done) to the window's close,
// to the program's last step, and from there to the process's end (the
// teardown of the process's objects, the libraries' exit handlers).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame_stats.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFadeMs = 255;
constexpr double kTargetGoneOverFade = 1.4;
constexpr double kTargetEndOverFade = 2.2;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The program's time marks: the last one of each name, in microseconds of
// the monotonic clock.
std::map<std::string, double> TimeMarks(const std::string& errors) {
  std::map<std::string, double> marks;
  for (const testsupport::TimeMark& mark : testsupport::ProgramTimeMarks(errors))
    marks[mark.name] = static_cast<double>(mark.us);
  return marks;
}

double MsSinceEpoch(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

struct Close {
  double goneMs = 0, endMs = 0;
  // From the program's trace: the mode loop's end to the window's close, the
  // window's close to the last step, the last step to the process's end.
  double toWindowCloseMs = 0, toLastStepMs = 0, afterLastStepMs = 0;
};

std::optional<Close> CloseOnce(const testsupport::XvfbServer& display, const std::string& program,
                               const std::string& work, std::string* error) {
  testsupport::XClient screen(display);
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work + "/config");
  environment["TOLV_STARTUP_TIMES"] = "1";
  const std::string stderrFile = work + "/stderr.txt";
  testsupport::ChildProcess client;
  if (!screen.Connected() || !client.Start(TOLV_PROGRAM, {}, program, environment, stderrFile)) {
    *error = "the program did not start";
    return std::nullopt;
  }
  const unsigned long window = testsupport::WaitForFirstFrame(screen, client, stderrFile, std::chrono::minutes(2));
  if (window == 0 || !screen.Close(window)) {
    *error = "the notice did not come";
    return std::nullopt;
  }
  const auto closed = Clock::now();
  std::optional<Clock::time_point> gone;
  if (!client.WaitForEnd(std::chrono::minutes(2), [&] {
        if (!gone && screen.TakenOff(window)) gone = Clock::now();
      })) {
    *error = "the program did not end";
    return std::nullopt;
  }
  const auto ended = Clock::now();
  if (!gone && screen.TakenOff(window)) gone = ended;
  if (!gone) {
    *error = "the window was never taken off the screen";
    return std::nullopt;
  }
  Close times;
  times.goneMs = Ms(*gone - closed);
  times.endMs = Ms(ended - closed);
  const std::map<std::string, double> marks = TimeMarks(testsupport::ReadHostFile(stderrFile));
  const auto mark = [&](const char* name) {
    const auto found = marks.find(name);
    return found == marks.end() ? 0.0 : found->second / 1000;
  };
  times.toWindowCloseMs = mark("CloseMainWindow") - mark("UIWindowMgr::ReleaseWallpaper");
  times.toLastStepMs = mark("WinMain end") - mark("CloseMainWindow");
  times.afterLastStepMs = MsSinceEpoch(ended) - mark("WinMain end");
  return times;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_ThePlayersClose(benchmark::State& state) {
  testsupport::XvfbServer display(1024, 768);
  if (!display.IsRunning()) return state.SkipWithError("Xvfb did not start");
  testsupport::TempDir work;
  const std::string program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});
  std::vector<double> gone, end, toWindowClose, toLastStep, afterLastStep;
  for (auto _ : state) {
    std::string error;
    const std::optional<Close> close = CloseOnce(display, program, work.Path(), &error);
    if (!close) return state.SkipWithError(error.c_str());
    gone.push_back(close->goneMs);
    end.push_back(close->endMs);
    toWindowClose.push_back(close->toWindowCloseMs);
    toLastStep.push_back(close->toLastStepMs);
    afterLastStep.push_back(close->afterLastStepMs);
  }
  state.counters["window_gone_ms"] = Median(gone);
  state.counters["process_end_ms"] = Median(end);
  state.counters["gone_over_fade"] = Median(gone) / kFadeMs;
  state.counters["end_over_fade"] = Median(end) / kFadeMs;
  state.counters["loop_end_to_window_close_ms"] = Median(toWindowClose);
  state.counters["window_close_to_last_step_ms"] = Median(toLastStep);
  state.counters["last_step_to_process_end_ms"] = Median(afterLastStep);
  state.counters["load_avg"] = benchsupport::LoadAverage();
#ifdef NDEBUG
  if (benchsupport::IsSmokeRun()) return;
  if (Median(gone) / kFadeMs > kTargetGoneOverFade || Median(end) / kFadeMs > kTargetEndOverFade) {
    const std::string text = "the close misses its targets: window gone after " +
                             std::to_string(Median(gone) / kFadeMs) + " fades, process ended after " +
                             std::to_string(Median(end) / kFadeMs) + " fades";
    state.SkipWithError(text.c_str());
  }
#endif
}
// Each iteration starts the program; the median of ten closes is judged.
BENCHMARK(BM_ThePlayersClose)->Iterations(benchsupport::IterationsOr(10))->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
