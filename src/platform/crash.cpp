#include "platform/crash.h"

#include <SDL.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/clipboard.h"
#include "platform/env.h"
#include "platform/host_file.h"
#include "platform/message_box.h"

extern char** environ;

namespace plat {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kAltStackSize = 256 * 1024;
constexpr size_t kPathMax = 1024;
constexpr size_t kMaxEnv = 254;

// Per process: everything the handler needs, prepared at installation so
// that the handler itself only reads it.
struct CrashState {
  bool installed = false;
  CrashCallback callback = nullptr;
  char programPath[kPathMax] = {};
  char reportFile[kPathMax] = {};
  char reportEnv[kPathMax + 32] = {};
  uint32_t timeStamp = 0;
  char timeText[64] = {};
  bool headless = true;
  // The helper's environment: ours (the display) with the report variable
  // first, built at installation because the handler may not allocate.
  char* helperEnv[kMaxEnv + 2] = {};
  struct sigaction previous[5];
  stack_t previousStack{};
};
CrashState g_crash;
alignas(16) char g_altStack[kAltStackSize];

void CopyText(char* dst, size_t size, const char* src) {
  size_t n = 0;
  while (src && src[n] && n + 1 < size) {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = '\0';
}

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, data, length);
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void OnFault(int signal, siginfo_t* info, void* raw) {
  CrashContext context;
  context.signal = signal;
  context.faultAddress = reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr);
#if defined(__x86_64__)
  if (raw) {
    const mcontext_t& m = static_cast<ucontext_t*>(raw)->uc_mcontext;
    context.rip = m.gregs[REG_RIP];
    context.rsp = m.gregs[REG_RSP];
    context.rbp = m.gregs[REG_RBP];
    context.rax = m.gregs[REG_RAX];
    context.rbx = m.gregs[REG_RBX];
    context.rcx = m.gregs[REG_RCX];
    context.rdx = m.gregs[REG_RDX];
    context.rsi = m.gregs[REG_RSI];
    context.rdi = m.gregs[REG_RDI];
    context.r8 = m.gregs[REG_R8];
    context.r9 = m.gregs[REG_R9];
    context.r10 = m.gregs[REG_R10];
    context.r11 = m.gregs[REG_R11];
    context.r12 = m.gregs[REG_R12];
    context.r13 = m.gregs[REG_R13];
    context.r14 = m.gregs[REG_R14];
    context.r15 = m.gregs[REG_R15];
  }
#endif
  if (g_crash.callback) g_crash.callback(context);
  // The process ends with the signal it got, as it would have without us.
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigaction(signal, &dfl, nullptr);
  raise(signal);
}

}  // namespace

bool InstallCrashHandler(CrashCallback callback, const char* reportFile) {
  if (g_crash.installed) return false;
  g_crash.callback = callback;
  g_crash.headless = IsHeadless();
  CopyText(g_crash.programPath, kPathMax, "");
  ssize_t n = readlink("/proc/self/exe", g_crash.programPath, kPathMax - 1);
  g_crash.programPath[n > 0 ? n : 0] = '\0';
  struct stat st;
  g_crash.timeStamp = 0;
  g_crash.timeText[0] = '\0';
  if (stat(g_crash.programPath, &st) == 0) {
    g_crash.timeStamp = static_cast<uint32_t>(st.st_mtime);
    time_t t = st.st_mtime;
    char text[64];
    if (ctime_r(&t, text)) CopyText(g_crash.timeText, sizeof g_crash.timeText, text);
  }
  CopyText(g_crash.reportFile, kPathMax, reportFile ? reportFile : "");
  CopyText(g_crash.reportEnv, sizeof g_crash.reportEnv, "TOLV_CRASH_REPORT=");
  std::strncat(g_crash.reportEnv, g_crash.reportFile, kPathMax);
  size_t envCount = 0;
  g_crash.helperEnv[envCount++] = g_crash.reportEnv;
  for (char** e = environ; e && *e && envCount < kMaxEnv + 1; ++e) {
    if (std::strncmp(*e, "TOLV_CRASH_REPORT=", 18) != 0) g_crash.helperEnv[envCount++] = *e;
  }
  g_crash.helperEnv[envCount] = nullptr;

  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = kAltStackSize;
  if (sigaltstack(&stack, &g_crash.previousStack) != 0) return false;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    if (sigaction(kSignals[i], &action, &g_crash.previous[i]) != 0) return false;
  }
  g_crash.installed = true;
  return true;
}

void UninstallCrashHandler() {
  if (!g_crash.installed) return;
  // Whatever handled the signals before us (a sanitizer, say) gets them back.
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_crash.previous[i], nullptr);
  if (!(g_crash.previousStack.ss_flags & SS_DISABLE)) sigaltstack(&g_crash.previousStack, nullptr);
  g_crash.installed = false;
  g_crash.callback = nullptr;
}

bool IsCrashHandlerInstalled() { return g_crash.installed; }
const char* CrashProgramPath() { return g_crash.programPath; }
uint32_t CrashProgramTimeStamp() { return g_crash.timeStamp; }
const char* CrashProgramTimeText() { return g_crash.timeText; }

bool SafeReadMemory(const void* addr, void* out, size_t size) {
  // The kernel reports an unreadable range as an error instead of a fault.
  iovec local{out, size};
  iovec remote{const_cast<void*>(addr), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void DeliverCrashReport(const char* report, size_t length) {
  WriteAll(2, report, length);
  WriteAll(2, "\n", 1);
  if (g_crash.reportFile[0] != '\0') {
    // Opened as every file the program writes (never through a link), and
    // without allocating.
    HostFile file;
    if (file.OpenHost(g_crash.reportFile, HostFile::Mode::Write)) file.Write(report, length);
  }
  if (g_crash.headless || g_crash.reportFile[0] == '\0' || g_crash.programPath[0] == '\0') return;
  pid_t pid = fork();
  if (pid == 0) {
    char* argv[] = {g_crash.programPath, nullptr};
    execve(g_crash.programPath, argv, g_crash.helperEnv);
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

std::string UserLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = GetEnv(name);
    if (!value.empty()) return value;
  }
  return {};
}

BoxSpec CrashDialogSpec(const std::string& report, const std::string& locale) {
  static const char kText[] =
      "Unexpected program error occured !!!\r\nTolvaren will be shutdown because of unexpected program error. "
      "Please report these errors to Meridox or Game Master.";
  // The dialog's Korean version, for a Korean user.
  static const char kTextKorean[] =
      " \xEC\x98\x88\xEC\x83\x81\xEC\xB9\x98 \xEB\xAA\xBB\xED\x95\x9C "
      "\xEC\x97\x90\xEB\x9F\xAC\xEB\xA1\x9C \xED\x94\x84\xEB\xA1\x9C\xEA\xB7\xB8\xEB\x9E\xA8\xEC\x9D\x84 "
      "\xEC\xA2\x85\xEB\xA3\x8C\xED\x95\xA9\xEB\x8B\x88\xEB\x8B\xA4. "
      "\xEC\x95\x84\xEB\x9E\x98 \xEC\xA0\x95\xEB\xB3\xB4\xEB\xA5\xBC Tolvaren "
      "\xEC\x9A\xB4\xEC\x98\x81\xED\x8C\x80\xEC\x97\x90\xEA\xB2\x8C "
      "\xEB\xB3\xB4\xEB\x82\xB4\xEC\xA3\xBC\xEC\x8B\x9C\xEB\xA9\xB4 "
      "\xEB\xB9\xA0\xEB\xA5\xB8 \xEC\x8B\x9C\xEC\x9D\xBC\xEB\x82\xB4\xEC\x97\x90 "
      "\xEC\x88\x98\xEC\xA0\x95\xED\x95\x98\xEB\x8F\x84\xEB\xA1\x9D "
      "\xED\x95\x98\xEA\xB2\xA0\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4.\r\n"
      "(\xEB\xB3\xB5\xEC\x82\xAC \xEB\xB2\x84\xED\x8A\xBC\xEC\x9D\x84 "
      "\xEB\x88\x84\xEB\xA5\xB4\xEB\xA9\xB4 "
      "\xED\x81\xB4\xEB\xA6\xBD\xEB\xB3\xB4\xEB\x93\x9C\xEB\xA1\x9C "
      "\xEB\xB3\xB5\xEC\x82\xAC\xEB\x90\xA9\xEB\x8B\x88\xEB\x8B\xA4.)";
  const bool korean = locale.rfind("ko", 0) == 0;
  BoxSpec box;
  box.caption = "Meridox(tm) Error Handler";
  box.text = std::string(korean ? kTextKorean : kText) + "\n\n" + report;
  box.icon = MsgIcon::Error;
  box.buttons = {BoxButton{korean ? "\xEB\xB3\xB5\xEC\x82\xAC" : "Copy", kCrashCopy},
                 BoxButton{korean ? "\xEC\xA2\x85\xEB\xA3\x8C" : "Exit", kCrashExit}};
  box.enterButton = 0;
  box.escapeButton = 1;
  return box;
}

void RunCrashDialog(BoxSpec box, const std::function<std::optional<int>(const BoxSpec&)>& show,
                    const std::function<void()>& copy) {
  while (show(box) == kCrashCopy) {
    copy();
    // Once copied, Exit has the focus: Enter ends the dialog.
    box.enterButton = 1;
  }
}

bool RunCrashDialogIfAsked() {
  const std::string file = GetEnv("TOLV_CRASH_REPORT");
  if (file.empty()) return false;
  unsetenv("TOLV_CRASH_REPORT");
  std::ifstream in(file, std::ios::binary);
  std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Video stays up between the boxes: the copied text lives in the clipboard
  // of this process while the dialog is shown again.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;
  RunCrashDialog(CrashDialogSpec(report, UserLocale()), ShowBoxWindow, [&report] { SetClipboardText(report); });
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

CrashWriter& CrashWriter::Char(char c) {
  if (m_used + 1 >= m_size) return *this;
  m_buf[m_used++] = c;
  m_buf[m_used] = '\0';
  return *this;
}

CrashWriter& CrashWriter::Text(const char* s) {
  while (s && *s) Char(*s++);
  return *this;
}

CrashWriter& CrashWriter::Hex(uint64_t value, int width, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char tmp[16];
  int n = 0;
  do {
    tmp[n++] = digits[value & 15];
    value >>= 4;
  } while (value != 0 && n < 16);
  for (int i = n; i < width; ++i) Char('0');
  while (n > 0) Char(tmp[--n]);
  return *this;
}

CrashWriter& CrashWriter::Dec(int64_t value) {
  char tmp[24];
  int n = 0;
  uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) Char('-');
  while (n > 0) Char(tmp[--n]);
  return *this;
}

}  // namespace plat
