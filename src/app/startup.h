#pragma once
// Entry of the client: the process's raw command line (the arguments joined
// by single spaces) in, the process exit code out.

#include <string>

int TolvMain(const std::string& cmdLine);
