#include "app/startup.h"

#include <cstdio>

int TolvMain(const std::string& cmdLine) {
  std::printf("tolvaren: command line \"%s\"\n", cmdLine.c_str());
  return 0;
}
