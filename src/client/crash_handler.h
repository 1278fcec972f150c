#pragma once
// The crash report: when a fault signal reaches the process, a plain-text
// report (program, signal, call stack with module names, registers, a stack
// dump and a few game facts) is formatted into one fixed buffer, written to
// standard error and a file, and shown in a dialog (Copy, Exit) by a helper
// process. Nothing in the handler allocates or loads a library.
#include <cstddef>
#include <cstdint>

namespace plat {
struct CrashContext;
}

// What the report prints of the game, filled at start-up; every member may
// stay null. Read inside the signal handler: plain data only.
struct CrashReportHost {
  const uint16_t* launchHistory = nullptr;  // 32 values of the effect launcher
  const char* (*jobName)() = nullptr;       // must not allocate
  const char* (*mapName)() = nullptr;       // null or "" outside the game mode
  int (*mapEntryX)() = nullptr;
  int (*mapEntryY)() = nullptr;
};
void SetCrashReportHost(const CrashReportHost& host);
const CrashReportHost& GetCrashReportHost();

// The last-position pair: the source file and line the renderer and the
// window manager record before each drawing step. file must be a literal.
void SetLastPosition(const char* file, int line);

class CUnhandledExceptionHandler {
 public:
  static constexpr size_t kReportSize = 8100;
  using Callback = void (*)();

  // False when a handler exists or the signals cannot be hooked.
  static bool Install(Callback callback);
  // Deletes the handler; the fault signals stay hooked to the report.
  static void Uninstall();
  // Uninstall, and the fault signals get their earlier handlers back: the
  // very end of the process's objects (so that the routine can run again).
  static void RemoveFilter();
  static bool IsInstalled();
  // Formats the report of a fault into the report buffer; its length.
  static size_t FormatReport(const plat::CrashContext& context);
  static const char* GetReport();
  // The handler's work: report, deliver, callback.
  static void ExceptionFilter(const plat::CrashContext& context);

  virtual ~CUnhandledExceptionHandler() = default;

 private:
  explicit CUnhandledExceptionHandler(Callback callback) : m_callback(callback) {}
  Callback m_callback;
};
