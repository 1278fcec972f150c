#pragma once
// The frames of a frame benchmark one by one. The library reports the mean,
// but a player feels the slow frames: every frame benchmark also reports its
// median frame (median_ms) and its worst frame (worst_ms). Frames that are
// timed also keep the CPU time the whole process spent in them (the software
// rasteriser's threads included): median_cpu_ms and worst_cpu_ms. On a shared
// machine a frame can wait long for a core with no more work than its
// neighbours; a frame of our own extra work shows in worst_cpu_ms as well.
// Beside them every report gives the worst frame's ratio to the median
// (worst_over_median), with CPU times the slowest frame of the program's
// own making (stall_over_median, below), and the machine's one-minute load
// average when the frames ended (load_avg): a figure taken on a busy machine
// reads as such, and figures are compared within one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "smoke_run.h"

namespace benchsupport {

// The one-minute load average of the machine (-1 where it cannot be read).
inline double LoadAverage() {
  std::ifstream file("/proc/loadavg");
  double load = -1;
  if (!(file >> load)) return -1;
  return load;
}

class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  void Add(double seconds) { m_ms.push_back(seconds * 1000.0); }
  void AddCpu(double seconds) { m_cpuMs.push_back(seconds * 1000.0); }
  // Runs one frame, keeps its wall time and its CPU time and returns the
  // wall time in seconds. Frames of a few microseconds are too short for the
  // CPU clock (it counts whole microseconds, and reading it costs about as
  // much): those are timed `frames` at a time, and each sample keeps the
  // time of one frame of them.
  template <class Frame>
  double Time(Frame&& frame, int frames = 1) {
    const std::clock_t c0 = std::clock();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count() / frames;
    AddCpu(static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC / frames);
    Add(seconds);
    return seconds;
  }

  size_t Count() const { return m_ms.size(); }
  const std::vector<double>& Frames() const { return m_ms; }  // milliseconds, in order
  double MedianMs() const { return Median(m_ms); }
  double WorstMs() const { return Worst(m_ms); }
  double MedianCpuMs() const { return Median(m_cpuMs); }
  double WorstCpuMs() const { return Worst(m_cpuMs); }

  double WorstOverMedian() const { return WorstMs() / std::max(MedianMs(), 1e-9); }
  // The slowest frame beside the median frame, each frame counted as the
  // lesser of its wall time over the median wall time and its CPU time over
  // the median CPU time, both less what the frames beside it fell short of
  // their medians. A frame of extra work (a shader compiled in play, a wait
  // for the GPU to catch up on queued frames) is long in both. On a busy
  // machine a frame that only waited for a core is long in wall time alone;
  // and where the GPU draws a frame while the program makes the next, a
  // frame whose wait for the GPU ended late (its thread found no free core)
  // took in drawing of the next frame, which then ends early: work that
  // moved between neighbours counts once. 0 without CPU times.
  double StallOverMedian() const {
    if (m_cpuMs.size() != m_ms.size() || m_ms.empty()) return 0;
    const std::vector<double> wall = LessNeighboursShortfall(m_ms), cpu = LessNeighboursShortfall(m_cpuMs);
    const double wallMedian = std::max(MedianMs(), 1e-9), cpuMedian = std::max(MedianCpuMs(), 1e-9);
    double worst = 0;
    for (size_t i = 0; i < wall.size(); ++i)
      worst = std::max(worst, std::min(wall[i] / wallMedian, cpu[i] / cpuMedian));
    return worst;
  }

  // Sets <prefix>median_ms, <prefix>worst_ms and <prefix>worst_over_median,
  // <prefix>median_cpu_ms, <prefix>worst_cpu_ms and <prefix>stall_over_median
  // when CPU times were kept, and load_avg.
  void Report(benchmark::State& state, const std::string& prefix = "") const {
    state.counters[prefix + "median_ms"] = MedianMs();
    state.counters[prefix + "worst_ms"] = WorstMs();
    state.counters[prefix + "worst_over_median"] = WorstOverMedian();
    state.counters["load_avg"] = LoadAverage();
    if (m_cpuMs.empty()) return;
    state.counters[prefix + "median_cpu_ms"] = MedianCpuMs();
    state.counters[prefix + "worst_cpu_ms"] = WorstCpuMs();
    state.counters[prefix + "stall_over_median"] = StallOverMedian();
  }

 private:
  static double Median(const std::vector<double>& ms) {
    if (ms.empty()) return 0;
    std::vector<double> sorted = ms;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
  }
  // Each frame less what the frames before and after it fell short of the median.
  static std::vector<double> LessNeighboursShortfall(const std::vector<double>& ms) {
    const double median = Median(ms);
    std::vector<double> out(ms.size());
    for (size_t i = 0; i < ms.size(); ++i) {
      double shortfall = 0;
      if (i > 0) shortfall += std::max(0.0, median - ms[i - 1]);
      if (i + 1 < ms.size()) shortfall += std::max(0.0, median - ms[i + 1]);
      out[i] = ms[i] - shortfall;
    }
    return out;
  }
  static double Worst(const std::vector<double>& ms) {
    return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  }

  std::vector<double> m_ms;
  std::vector<double> m_cpuMs;
};

// The fewest frames a target is judged from.
constexpr int64_t kMinJudgedFrames = 50;

// Ends the benchmark with an error when its figure (`what`, in `unit`) is
// above its target, so that a missed target is not read past. Only an
// optimised build's full run is judged: a smoke run, or a build with
// assertions and sanitizers, says nothing of the speed.
// A judged benchmark needs a fixed iteration count (->Iterations): left to
// itself the library first runs the function for one iteration to size the
// run, and an error there ends the benchmark, so a cold first frame would be
// judged as the median. A run of fewer than kMinJudgedFrames frames is an
// error of its own.
inline void FailAboveTarget(benchmark::State& state, const char* what, double figure, double target,
                            const char* unit = "ms") {
#ifdef NDEBUG
  if (IsSmokeRun()) return;
  char text[200];
  if (state.iterations() < kMinJudgedFrames) {
    std::snprintf(text, sizeof text, "%s is judged from %lld frames only: give the benchmark a fixed iteration count",
                  what, static_cast<long long>(state.iterations()));
    state.SkipWithError(text);
    return;
  }
  if (figure <= target) return;
  std::snprintf(text, sizeof text, "%s %.3f %s misses its target of %.3f %s (load average %.1f)", what, figure, unit,
                target, unit, LoadAverage());
  state.SkipWithError(text);
#else
  (void)state, (void)what, (void)figure, (void)target, (void)unit;
#endif
}

// The benchmark loop with one frame an iteration, each timed, then reported;
// returns the frames' times for a target to judge.
template <class Frame>
FrameTimes RunFrames(benchmark::State& state, Frame&& frame) {
  FrameTimes times;
  for (auto _ : state) times.Time(frame);
  times.Report(state);
  return times;
}

// A frame beside a plain loop of the same kind of work, each frame followed
// by a plain one so that both see the same load: reports the frames, the
// plain loop's figures with the prefix plain_, and their ratio of median CPU
// times (over_plain), and returns that ratio for a target to judge. The
// ratio carries between machines where a time does not.
template <class Frame, class Plain>
double RunBesidePlainLoop(benchmark::State& state, Frame&& frame, Plain&& plainFrame) {
  FrameTimes frames, plain;
  for (auto _ : state) {
    frames.Time(frame);
    plain.Time(plainFrame);
  }
  frames.Report(state);
  plain.Report(state, "plain_");
  const double ratio = frames.MedianCpuMs() / std::max(plain.MedianCpuMs(), 1e-9);
  state.counters["over_plain"] = ratio;
  return ratio;
}

}  // namespace benchsupport
