#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/log.h"
#include "platform/outbound.h"

extern char** environ;

namespace plat {
namespace {

constexpr size_t kMaxUrlBytes = 8192;
constexpr size_t kMaxLogged = 256;

std::mutex g_urlLogMutex;
std::deque<std::string> g_urlLog;

// The address as standard error may show it: sign-in addresses carry tokens
// in their query (and a user and password may stand before the host), so
// only the scheme, the host and the path are written.
std::string UrlForLog(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url.substr(0, url.find_first_of("?#"));
  const size_t hostAt = scheme + 3;
  std::string out = url.substr(0, hostAt);
  const size_t authorityEnd = std::min(url.find_first_of("/?#", hostAt), url.size());
  const std::string authority = url.substr(hostAt, authorityEnd - hostAt);
  const size_t at = authority.rfind('@');
  out += at == std::string::npos ? authority : "(hidden)@" + authority.substr(at + 1);
  const size_t queryAt = std::min(url.find_first_of("?#", authorityEnd), url.size());
  out += url.substr(authorityEnd, queryAt - authorityEnd);
  if (queryAt < url.size()) out += url[queryAt] == '?' ? "?(query hidden)" : "#(hidden)";
  return out;
}

void LogUrl(const std::string& url, const char* what) {
  TOLV_LOG(kInfo, "open url", "%s: %s", what, UrlForLog(url).c_str());
  std::lock_guard<std::mutex> lock(g_urlLogMutex);
  if (g_urlLog.size() >= kMaxLogged) g_urlLog.pop_front();
  g_urlLog.push_back(url);
}

}  // namespace

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string CheckedWebAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlBytes || url[0] == '-') return {};
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return {};
  size_t schemeLength;
  if (StartsWithNoCase(url, "http://"))
    schemeLength = 7;
  else if (StartsWithNoCase(url, "https://"))
    schemeLength = 8;
  else
    return {};
  if (url.size() == schemeLength || url[schemeLength] == '/') return {};
  const std::string utf8 = ToUtf8(url, GetServiceCodePage());
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    if (c >= 0x80 || c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
        c == '|' || c == '}') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool SpawnProcess(const std::string& program, const std::vector<std::string>& args, int* outPid) {
  if (outPid) *outPid = -1;
  if (program.empty() || program.find('\0') != std::string::npos) return false;
  if (RefuseOutbound("program start")) return false;
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) {
    if (a.find('\0') != std::string::npos) return false;
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);

  // The child starts with default signal handling and an empty mask, whatever
  // the game changed for itself (SIGPIPE, the crash handlers).
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  // A name without a slash is looked up on PATH; no shell is ever involved.
  const bool search = program.find('/') == std::string::npos;
  int err = search ? posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ)
                   : posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) return false;
  if (outPid) *outPid = pid;
  return true;
}

int WaitProcess(int pid) {
  if (pid <= 0) return -1;  // never "any child"
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OpenUrl(std::string_view url) {
  const std::string checked = CheckedWebAddress(url);
  if (checked.empty()) {
    // Logged with control bytes masked so an address cannot forge log lines.
    std::string shown = ToUtf8(url.substr(0, 256), GetServiceCodePage());
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    LogUrl(shown, "refused");
    return false;
  }
  if (IsHeadless()) {
    LogUrl(checked, "headless, not opened");
    return true;
  }
  int pid = -1;
  if (!SpawnProcess("xdg-open", {checked}, &pid)) {
    TOLV_LOG(kWarning, "open url", "xdg-open could not be started");
    return false;
  }
  // Reap the opener when it ends so no zombie is left behind.
  std::thread([pid] { WaitProcess(pid); }).detach();
  return true;
}

std::vector<std::string> GetOpenedUrlLog() {
  std::lock_guard<std::mutex> lock(g_urlLogMutex);
  return {g_urlLog.begin(), g_urlLog.end()};
}

void ClearOpenedUrlLog() {
  std::lock_guard<std::mutex> lock(g_urlLogMutex);
  g_urlLog.clear();
}

}  // namespace plat
