#include "app/run_report.h"

namespace {

// Per run of the start-up routine (reset by ResetRunReport).
struct RunReport {
  std::string stage;
  std::string startupStep;
  std::string reason;
};
RunReport g_report;

}  // namespace

void NoteRunReached(std::string_view stage) { g_report.stage.assign(stage); }

void NoteRunStartupStep(std::string_view step) { g_report.startupStep.assign(step); }

void NoteRunEnd(std::string_view reason) {
  if (g_report.reason.empty()) g_report.reason.assign(reason);
}

bool HasRunEnd() { return !g_report.reason.empty(); }

std::string RunReportLine() { return "tolvaren: " + RunReportText(); }

std::string RunReportText() {
  std::string reached = g_report.stage;
  if (reached.empty()) {
    reached = g_report.startupStep.empty() ? "nothing" : "the start-up step " + g_report.startupStep;
  }
  const std::string reason = g_report.reason.empty() ? "the program returned" : g_report.reason;
  return "reached " + reached + "; ended: " + reason;
}

void ResetRunReport() { g_report = RunReport{}; }
