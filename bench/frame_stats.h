#pragma once
// The frames of a frame benchmark one by one. The library reports the mean,
// but a player feels the slow frames: every frame benchmark also reports its
// median frame (median_ms) and its worst frame (worst_ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace benchsupport {

class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  void Add(double seconds) { m_ms.push_back(seconds * 1000.0); }
  // Runs one frame, keeps its wall time and returns it in seconds.
  template <class Frame>
  double Time(Frame&& frame) {
    const auto t0 = Clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    Add(seconds);
    return seconds;
  }

  size_t Count() const { return m_ms.size(); }
  const std::vector<double>& Frames() const { return m_ms; }  // milliseconds, in order
  double MedianMs() const {
    if (m_ms.empty()) return 0;
    std::vector<double> sorted = m_ms;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
  }
  double WorstMs() const { return m_ms.empty() ? 0 : *std::max_element(m_ms.begin(), m_ms.end()); }

  // Sets <prefix>median_ms and <prefix>worst_ms.
  void Report(benchmark::State& state, const std::string& prefix = "") const {
    state.counters[prefix + "median_ms"] = MedianMs();
    state.counters[prefix + "worst_ms"] = WorstMs();
  }

 private:
  std::vector<double> m_ms;
};

// The benchmark loop with one frame an iteration, each timed, then reported.
template <class Frame>
void RunFrames(benchmark::State& state, Frame&& frame) {
  FrameTimes times;
  for (auto _ : state) times.Time(frame);
  times.Report(state);
}

}  // namespace benchsupport
