#include "client/startup_trace.h"

#include <utility>

namespace {
std::vector<std::string>* g_traceSink = nullptr;
std::function<void(const std::string&)> g_stepHook;
}  // namespace

void SetStartupTraceSink(std::vector<std::string>* sink) { g_traceSink = sink; }

void SetStartupStepHook(std::function<void(const std::string& step)> hook) { g_stepHook = std::move(hook); }

void TraceStartupStep(const char* step) {
  if (g_traceSink) g_traceSink->emplace_back(step);
  if (g_stepHook) g_stepHook(step);
}
