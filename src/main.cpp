#include <string>

#include "app/startup.h"

int main(int argc, char** argv) {
  // The game reads one raw command line and searches it for substrings.
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmdLine += ' ';
    cmdLine += argv[i];
  }
  return TolvMain(cmdLine);
}
