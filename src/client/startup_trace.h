#pragma once
// A trace of the start-up and shutdown steps, for tests that check their
// order: each step records its name while a sink is set. Main thread.
#include <string>
#include <vector>

// nullptr stops the trace. The sink is not owned.
void SetStartupTraceSink(std::vector<std::string>* sink);
void TraceStartupStep(const char* step);
