#pragma once
// A smoke run (TOLV_BENCH_SMOKE=1, set by the test build's ctest entries)
// shows that each benchmark still sets up and runs, not how fast it is: the
// fixed measuring times and iteration counts of the benchmarks shrink to a
// few passes (a fault that shows from the second frame on, such as a
// tooltip's script call, shows too).

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/env.h"

namespace benchsupport {

inline bool IsSmokeRun() {
  const std::string value = plat::GetEnv("TOLV_BENCH_SMOKE");
  return !value.empty() && value != "0";
}
// The benchmark's own minimum time in seconds, or the smoke run's (the
// --benchmark_min_time its ctest entry gives the others).
inline double MinTimeOr(double seconds) { return IsSmokeRun() ? 0.05 : seconds; }
// The benchmark's own iteration count, or at most three.
inline int64_t IterationsOr(int64_t count) { return IsSmokeRun() ? std::min<int64_t>(count, 3) : count; }

}  // namespace benchsupport
