#pragma once
// The calling thread's own processor time: the work it has done. Unlike the
// wall clock a loaded machine does not stretch it (the time the thread waited
// for a processor is not in it), so a test may bound work by it.

#include <chrono>
#include <ctime>

namespace testsupport {

inline std::chrono::nanoseconds ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace testsupport
