#pragma once
// Child processes and web pages. Nothing is ever run through a shell.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Starts program with args (argv[1..]); the pid through outPid. False when the
// program cannot be started.
bool SpawnProcess(const std::string& program, const std::vector<std::string>& args, int* outPid = nullptr);
// Waits for a child; its exit code, or -1.
int WaitProcess(int pid);

// Opens an http:// or https:// address in the system browser (xdg-open, the
// address as its one argument). Anything else, or an address holding control
// bytes or starting with '-', is logged and refused. Headless, nothing starts
// and the address is only logged.
bool OpenUrl(std::string_view url);
// The addresses refused or opened headless, for tests.
std::vector<std::string> GetOpenedUrlLog();

}  // namespace plat
