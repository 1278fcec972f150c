#include "client/crash_handler.h"

#include <cstring>

#include "platform/assert.h"
#include "platform/crash.h"
#include "platform/stack.h"

namespace {

// Per process; written only at start-up and inside the handler.
CUnhandledExceptionHandler* g_handler = nullptr;
CrashReportHost g_reportHost;
char g_report[CUnhandledExceptionHandler::kReportSize];
const char* volatile g_lastFile = "";
volatile int g_lastLine = 0;
constexpr int kMaxFrames = 512;
// Room for everything after the call stack (registers, dump, launch history,
// job, map and last position, with long names).
constexpr size_t kTailReserve = 2800;
void* g_frames[kMaxFrames];

const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; p && *p; ++p) {
    if (*p == '/' || *p == '\\') base = p + 1;
  }
  return base;
}

void OnFault(const plat::CrashContext& context) { CUnhandledExceptionHandler::ExceptionFilter(context); }

}  // namespace

void SetCrashReportHost(const CrashReportHost& host) { g_reportHost = host; }
const CrashReportHost& GetCrashReportHost() { return g_reportHost; }

void SetLastPosition(const char* file, int line) {
  g_lastFile = file ? file : "";
  g_lastLine = line;
}

bool CUnhandledExceptionHandler::Install(Callback callback) {
  if (g_handler) return false;
  // The unwinder allocates the first time; never in the handler.
  plat::PrepareStackCapture();
  // The filter of an earlier handler may still be in place (Uninstall keeps
  // it): it serves this one as well.
  if (!plat::IsCrashHandlerInstalled() && !plat::InstallCrashHandler(OnFault, "crashreport.txt")) {
    plat::UninstallCrashHandler();
    return false;
  }
  // NOLINTNEXTLINE(bugprone-throw-keyword-missing): a handler, not an exception
  g_handler = new CUnhandledExceptionHandler(callback);
  return true;
}

void CUnhandledExceptionHandler::Uninstall() {
  // Only the handler goes: the filter stays, so a fault in the rest of the
  // shutdown is still reported (without a callback).
  delete g_handler;
  g_handler = nullptr;
}

void CUnhandledExceptionHandler::RemoveFilter() {
  Uninstall();
  plat::UninstallCrashHandler();
}

bool CUnhandledExceptionHandler::IsInstalled() { return g_handler != nullptr; }
const char* CUnhandledExceptionHandler::GetReport() { return g_report; }

size_t CUnhandledExceptionHandler::FormatReport(const plat::CrashContext& c) {
  plat::CrashWriter w(g_report, kReportSize);
  w.Text("Module Name: ").Text(plat::CrashProgramPath()).Text("\r\n");
  w.Text("Time Stamp: 0x").Hex(plat::CrashProgramTimeStamp(), 8).Text(" - ").Text(plat::CrashProgramTimeText());
  // The time text ends in its own line break; a blank line parts the program
  // lines from the fault's.
  w.Text("\r\n\r\n");
  w.Text("Exception Type: 0x").Hex(static_cast<uint32_t>(c.signal), 8).Text("\r\n");
  w.Text("Fault Address: 0x").Hex(c.faultAddress, 16).Text("\r\n");
  // A failed assertion ends the process with SIGABRT: the report says which.
  if (const char* assertion = plat::GetFailedAssertion(); assertion[0] != '\0')
    w.Text("Assertion: ").Text(assertion).Text("\r\n");
  w.Text("\r\n");

  // The handler's own frames come first; the walk lists them too, which shows
  // where the report was made.
  const int count = plat::CaptureStack(g_frames, kMaxFrames);
  char where[256];
  for (int i = 0; i < count; ++i) {
    // A deep stack would push the registers and the dump out of the buffer:
    // the frames stop where the rest of the report still fits.
    if (w.Length() > kReportSize - kTailReserve) {
      w.Text("...\r\n");
      break;
    }
    w.Text("0x").Hex(reinterpret_cast<uintptr_t>(g_frames[i]), 16).Char('\t');
    plat::DescribeAddress(g_frames[i], where, sizeof where);
    w.Text(where).Text("\r\n");
  }
  w.Text("\r\n");

  w.Text("rax: 0x").Hex(c.rax, 16).Text("\trbx: 0x").Hex(c.rbx, 16).Text("\r\n");
  w.Text("rcx: 0x").Hex(c.rcx, 16).Text("\trdx: 0x").Hex(c.rdx, 16).Text("\r\n");
  w.Text("rsi: 0x").Hex(c.rsi, 16).Text("\trdi: 0x").Hex(c.rdi, 16).Text("\r\n");
  w.Text("rbp: 0x").Hex(c.rbp, 16).Text("\trsp: 0x").Hex(c.rsp, 16).Text("\r\n");
  w.Text("rip: 0x").Hex(c.rip, 16).Text("\r\n\r\n");

  w.Text("stack ").Hex(c.rsp, 16).Text(" - ").Hex(c.rsp + 1024, 16).Text("\r\n");
  for (int line = 0; line < 16; ++line) {
    const uintptr_t address = c.rsp + static_cast<uintptr_t>(line) * 16;
    uint8_t bytes[16];
    w.Hex(address, 16, true).Text(" : ");
    // An overflowed stack may end inside the dump: unreadable lines say so.
    if (!plat::SafeReadMemory(reinterpret_cast<const void*>(address), bytes, sizeof bytes)) {
      w.Text("?? unreadable\r\n");
      continue;
    }
    for (uint8_t b : bytes) w.Hex(b, 2, true).Char(' ');
    w.Text("\r\n");
  }

  w.Text("\r\nLaunch Info \r\n");
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 8; ++col) {
      const uint16_t value = g_reportHost.launchHistory ? g_reportHost.launchHistory[row * 8 + col] : 0;
      w.Hex(value, 4, true).Char(' ');
    }
    w.Text("\r\n");
  }
  w.Text("\r\nJob : ").Text(g_reportHost.jobName ? g_reportHost.jobName() : "").Text("\r\n");
  const char* map = g_reportHost.mapName ? g_reportHost.mapName() : nullptr;
  if (map && *map) {
    w.Text("\r\n").Text(map).Char(' ');
    w.Dec(g_reportHost.mapEntryX ? g_reportHost.mapEntryX() : 0).Char(' ');
    w.Dec(g_reportHost.mapEntryY ? g_reportHost.mapEntryY() : 0).Text("\r\n");
  }
  w.Text("\r\n").Text(BaseName(g_lastFile)).Char(' ').Dec(g_lastLine).Text("\r\n");
  return w.Length();
}

void CUnhandledExceptionHandler::ExceptionFilter(const plat::CrashContext& context) {
  const size_t length = FormatReport(context);
  plat::DeliverCrashReport(g_report, length);
  if (g_handler && g_handler->m_callback) g_handler->m_callback();
}
