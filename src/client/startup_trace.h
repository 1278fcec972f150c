#pragma once
// A trace of the start-up and shutdown steps, for tests that check their
// order or act at a step: each step records its name while a sink is set,
// and calls the hook while one is set. Main thread.
#include <functional>
#include <string>
#include <vector>

// nullptr stops the trace. The sink is not owned.
void SetStartupTraceSink(std::vector<std::string>* sink);
// An empty function stops the calls.
void SetStartupStepHook(std::function<void(const std::string& step)> hook);
void TraceStartupStep(const char* step);
