#pragma once
// Crash hooks: fault signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) caught
// on an alternate stack, so that a stack overflow is reported too; a writer
// that formats into a fixed buffer without allocating; a safe memory read;
// and the report's dialog, shown by a helper process (this program started
// again with TOLV_CRASH_REPORT naming the report file), because nothing of
// the window system may run inside the faulting process. Headless the report
// goes to standard error and the file only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/message_box.h"

namespace plat {

// What the handler knows of the fault. Registers in 64-bit form.
struct CrashContext {
  int signal = 0;
  uintptr_t faultAddress = 0;
  uintptr_t rip = 0, rsp = 0, rbp = 0;
  uintptr_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0;
  uintptr_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
};

// Called on the alternate stack of the faulting thread. It must not
// allocate, lock or load anything.
using CrashCallback = void (*)(const CrashContext& context);

// Installs the signal handlers with an alternate stack for this thread and
// remembers the program's path, its time stamp and the report file
// (reportFile, a host path, copied). False when already installed or the
// handlers cannot be set.
bool InstallCrashHandler(CrashCallback callback, const char* reportFile);
// Gives the signals their default action back.
void UninstallCrashHandler();
bool IsCrashHandlerInstalled();

// Taken at installation: the program's full path, its modification time (as
// a 32-bit C time) and that time as ctime text (with its line break).
const char* CrashProgramPath();
uint32_t CrashProgramTimeStamp();
const char* CrashProgramTimeText();

// Copies size bytes from addr; false (out untouched) when they cannot be read.
// Never faults: safe on a broken stack.
bool SafeReadMemory(const void* addr, void* out, size_t size);

// Writes the report to standard error and to the report file and, with a
// display, shows it in the helper process's dialog and waits for it.
void DeliverCrashReport(const char* report, size_t length);

// When TOLV_CRASH_REPORT names a file, this process is the helper: shows the
// dialog (Copy, Exit) on that report and returns true when done; main returns
// at once then. False otherwise.
bool RunCrashDialogIfAsked();
// The dialog on a report: caption, the explanation and the report, Copy (2)
// and Exit (7); in Korean for a user whose locale (the text of LC_ALL,
// LC_MESSAGES or LANG, the first one set) is Korean, else in English.
inline constexpr int kCrashCopy = 2, kCrashExit = 7;
BoxSpec CrashDialogSpec(const std::string& report, const std::string& locale);
// Shows the dialog until a button other than Copy answers it; each Copy
// copies the report and gives Exit the focus.
void RunCrashDialog(BoxSpec box, const std::function<std::optional<int>(const BoxSpec&)>& show,
                    const std::function<void()>& copy);
// The user's locale as CrashDialogSpec reads it.
std::string UserLocale();

// Appends to a fixed buffer, always terminated; the bytes beyond the buffer
// are dropped. Nothing allocates.
class CrashWriter {
 public:
  CrashWriter(char* buf, size_t size) : m_buf(buf), m_size(size) {
    if (m_size > 0) m_buf[0] = '\0';
  }
  CrashWriter& Text(const char* s);
  // Hex digits, upper case or lower, zero-padded to width.
  CrashWriter& Hex(uint64_t value, int width, bool upper = false);
  CrashWriter& Dec(int64_t value);
  CrashWriter& Char(char c);
  size_t Length() const { return m_used; }

 private:
  char* m_buf;
  size_t m_size;
  size_t m_used = 0;
};

}  // namespace plat
