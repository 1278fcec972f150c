#include "client/startup_trace.h"

namespace {
std::vector<std::string>* g_traceSink = nullptr;
}  // namespace

void SetStartupTraceSink(std::vector<std::string>* sink) { g_traceSink = sink; }

void TraceStartupStep(const char* step) {
  if (g_traceSink) g_traceSink->emplace_back(step);
}
