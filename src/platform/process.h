#pragma once
// Child processes and web pages. Nothing is ever run through a shell.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Starts program (a host path, or a name looked up on PATH) with args
// (argv[1..]), without a shell; the pid through outPid (-1 on failure). False
// when the program cannot be started or outbound access is blocked
// (platform/outbound.h). The child gets default signal handling.
bool SpawnProcess(const std::string& program, const std::vector<std::string>& args, int* outPid = nullptr);
// Waits for a child; its exit code, or -1 (killed by a signal, not our child,
// or pid <= 0, which never means "any child").
int WaitProcess(int pid);

// True when text begins with prefix (given in lower case), the ASCII
// letters of text compared in lower case: a URL's scheme, say.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The address in the form a browser is given, or "" when it is refused:
// http:// or https:// only, a host after the scheme, no control bytes, no
// leading '-', at most 8192 bytes. Text in the service code page becomes
// UTF-8; characters a URL may not hold as they are (spaces, quotes, non-ASCII
// bytes) are percent-encoded, so the result is plain printable ASCII.
std::string CheckedWebAddress(std::string_view url);

// Opens an http:// or https:// address in the system browser (xdg-open, the
// address as its one argument). Anything else, or an address holding control
// bytes or starting with '-', is logged and refused (false). Text in the
// service code page is converted to UTF-8; non-ASCII bytes, spaces and other
// characters a URL may not hold are percent-encoded. Headless, nothing starts
// and the address is only logged (true); otherwise, while outbound access is
// blocked, the browser does not start (false).
bool OpenUrl(std::string_view url);
// The addresses refused or opened headless (as checked and encoded), for
// tests. Thread-safe.
std::vector<std::string> GetOpenedUrlLog();
void ClearOpenedUrlLog();

}  // namespace plat
