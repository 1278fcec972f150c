#include <cstdio>
#include <string>

#include "app/run_report.h"
#include "client/win_main.h"
#include "platform/crash.h"

int main(int argc, char** argv) {
  // A crashed client starts this program again to show its report.
  if (plat::RunCrashDialogIfAsked()) return 0;
  // The game reads one raw command line and searches it for substrings.
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmdLine += ' ';
    cmdLine += argv[i];
  }
  const int code = WinMain(nullptr, nullptr, cmdLine.c_str(), 1);
  // The player's one line on how far the run got and why it ended.
  std::fprintf(stderr, "%s\n", RunReportLine().c_str());
  return code;
}
