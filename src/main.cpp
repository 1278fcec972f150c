#include <string>

#include "app/run_report.h"
#include "client/win_main.h"
#include "platform/crash.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

// The run's log lines also go to a file beside the program, where a player
// can find them after the window is gone; the run before stays as the old
// log.
constexpr char kLogFile[] = "tolvaren.log";
constexpr char kOldLogFile[] = "tolvaren.old.log";

void StartLogFile() {
  if (plat::FileExists(kLogFile)) plat::ReplaceFile(kLogFile, kOldLogFile);
  plat::SetLogFile(plat::MapPath(kLogFile));
}

}  // namespace

int main(int argc, char** argv) {
  // A crashed client starts this program again to show its report.
  if (plat::RunCrashDialogIfAsked()) return 0;
  StartLogFile();
  // The game reads one raw command line and searches it for substrings.
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmdLine += ' ';
    cmdLine += argv[i];
  }
  const int code = WinMain(nullptr, nullptr, cmdLine.c_str(), 1);
  // The player's one line on how far the run got and why it ended.
  plat::WriteLogLine(plat::LogLevel::kInfo, "tolvaren", RunReportText());
  plat::SetLogFile("");
  return code;
}
