#pragma once
// A trace of the start-up and shutdown steps, for tests that check their
// order or act at a step: each step records its name while a sink is set,
// and calls the hook while one is set. Main thread.
//
// With TOLV_STARTUP_TIMES=1 every step and every time mark is also written to
// standard error as "tolv-time <monotonic microseconds> <name>", so that
// scripts/startup-time.sh can split the run into start-up, first frame and
// shutdown (its clock is the same monotonic clock).
#include <functional>
#include <string>
#include <vector>

// nullptr stops the trace. The sink is not owned.
void SetStartupTraceSink(std::vector<std::string>* sink);
// An empty function stops the calls.
void SetStartupStepHook(std::function<void(const std::string& step)> hook);
void TraceStartupStep(const char* step);
// A time mark that is not a step of the order (the first frame, the end).
void MarkStartupTime(const char* name);
