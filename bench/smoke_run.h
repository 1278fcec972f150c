#pragma once
// A smoke run (TOLV_BENCH_SMOKE=1, set by the test build's ctest entries)
// shows that each benchmark still sets up and runs, not how fast it is: the
// fixed measuring times and iteration counts of the benchmarks shrink to a
// single pass.

#include <cstdint>
#include <string>

#include "platform/env.h"

namespace benchsupport {

inline bool IsSmokeRun() {
  const std::string value = plat::GetEnv("TOLV_BENCH_SMOKE");
  return !value.empty() && value != "0";
}
// The benchmark's own minimum time in seconds, or the least there is.
inline double MinTimeOr(double seconds) { return IsSmokeRun() ? 1e-9 : seconds; }
// The benchmark's own iteration count, or one.
inline int64_t IterationsOr(int64_t count) { return IsSmokeRun() ? 1 : count; }

}  // namespace benchsupport
