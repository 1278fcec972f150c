#include "client/startup_trace.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "app/run_report.h"
#include "platform/env.h"
#include "platform/log.h"

namespace {
std::vector<std::string>* g_traceSink = nullptr;
std::function<void(const std::string&)> g_stepHook;

bool TimesWanted() {
  static const bool wanted = plat::GetEnv("TOLV_STARTUP_TIMES") == "1";
  return wanted;
}
}  // namespace

void SetStartupTraceSink(std::vector<std::string>* sink) { g_traceSink = sink; }

void SetStartupStepHook(std::function<void(const std::string& step)> hook) { g_stepHook = std::move(hook); }

void MarkStartupTime(const char* name) {
  if (!TimesWanted()) return;
  // steady_clock is the monotonic clock the timing script reads as well.
  const auto now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
  TOLV_LOG(kInfo, "tolv-time", "%lld %s", static_cast<long long>(now.count()), name);
}

void TraceStartupStep(const char* step) {
  NoteRunStartupStep(step);
  if (g_traceSink) g_traceSink->emplace_back(step);
  if (g_stepHook) g_stepHook(step);
  MarkStartupTime(step);
}
