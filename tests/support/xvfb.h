#pragma once
// A virtual X server for tests that look at what the real program shows, and
// a child process the test thread watches while it pumps its fake servers.
// Both end their process in the destructor. Every wait is bounded.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Xvfb on a free display number it picks itself, one screen of width x
// height at 24 bits. IsRunning() is false when Xvfb is missing or did not
// come up within the time given (on a machine loaded with every test binary
// at once it has taken more than 10 s; the default only guards against a
// hang).
class XvfbServer {
 public:
  explicit XvfbServer(int width = 1024, int height = 768, int startTimeoutMs = 90000);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool IsRunning() const { return m_pid > 0 && !m_display.empty(); }
  const std::string& Display() const { return m_display; }  // ":N"

 private:
  int m_pid = -1;
  std::string m_display;
};

// A client of the virtual X server, for tests that look at the program's own
// windows (a message box has no screenshot of the program) and type into them.
class XClient {
 public:
  explicit XClient(const XvfbServer& server);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Connected() const { return m_display != nullptr; }

  struct Window {
    unsigned long id = 0;  // the X window id
    std::string name;      // its title (UTF-8)
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The top-level windows shown on the screen now.
  std::vector<Window> ShownWindows();
  // What the screen shows in the rectangle, as 0xRRGGBB, row after row; empty
  // when the rectangle is not on the screen.
  std::vector<uint32_t> ScreenPixels(int x, int y, int width, int height);
  // A press and a release of the key (an X key symbol, as XK_Return) sent
  // to the window.
  bool SendKey(unsigned long window, unsigned long keySymbol);
  // Every top-level window put on the screen since this client connected, in
  // order, however briefly it stayed: polling ShownWindows can miss a window
  // that is replaced within one poll.
  std::vector<unsigned long> MappedWindows();
  // Asks the window to close as a window manager does when its close button
  // is pressed (the WM_DELETE_WINDOW message).
  bool Close(unsigned long window);
  // True once the window was taken off the screen (hidden or destroyed)
  // since this client connected.
  bool TakenOff(unsigned long window);

 private:
  // Reads the root's structure events that wait in the queue.
  void ReadEvents();

  void* m_display = nullptr;  // Display*
  std::vector<unsigned long> m_mapped;
  std::vector<unsigned long> m_takenOff;
};

// A program started without a shell in a working folder, with the test's
// environment plus (or minus, for an empty value) the given variables.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& workFolder,
             const std::map<std::string, std::string>& environment, const std::string& stderrFile = {});
  // True once the process has ended (its exit code then in ExitCode: -1 when
  // a signal ended it). Never waits.
  bool Poll();
  int ExitCode() const { return m_exitCode; }
  // Ends the process (SIGKILL) and reaps it.
  void Kill();
  // Polls until the process ends, running eachTurn between polls; when the
  // limit passes first the process is killed. True when it ended by itself.
  bool WaitForEnd(std::chrono::milliseconds limit, const std::function<void()>& eachTurn = {});

 private:
  int m_pid = -1;
  int m_exitCode = -1;
};

// Waits until the program started as client, its steps traced on
// stderrFile (TOLV_STARTUP_TIMES=1), has drawn the first frame of its first
// mode with its window on the screen, or the process ended, or the limit
// passed; the window's id, or 0.
unsigned long WaitForFirstFrame(XClient& screen, ChildProcess& client, const std::string& stderrFile,
                                std::chrono::milliseconds limit);

// The steps and time marks a run of the program traced on its standard error
// (TOLV_STARTUP_TIMES=1: "tolv-time: <monotonic microseconds> <name>"), in
// order.
struct TimeMark {
  long long us = 0;
  std::string name;
};
std::vector<TimeMark> ProgramTimeMarks(const std::string& programErrors);

// The files a run of the program asked for and did not find (its log's
// "resource: missing" lines, in UTF-8), in the order it asked.
std::vector<std::string> MissingResources(const std::string& programErrors);

// A program folder "prog" under workFolder holding copies of the build's
// folders named (the generated data, "System", ...); its path.
std::string MakeProgramFolder(const std::string& buildDir, const std::string& workFolder,
                              const std::vector<std::string>& folders);

// The environment of the program shown on the display: the X video driver
// (not headless), no sound device, software GL, its registry store under
// configFolder, and no leak report (the X and D-Bus libraries keep theirs).
std::map<std::string, std::string> ProgramOnDisplay(const XvfbServer& display, const std::string& configFolder);

}  // namespace testsupport
