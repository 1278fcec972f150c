// The player's close, as a newcomer meets it: in a virtual X server the real
// program shows its notice, and the test closes its window the way a window
// manager does for the close button. The mode darkens its last frame for a
// quarter second, as it does between modes; then the window must be off the
// screen within 100 ms and the process ended within 300 ms: on a fresh
// configuration (whose first save writes every value of the window layout)
// and again on the configuration that run wrote.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The mode's fade of its last frame, which the window shows before it goes.
constexpr milliseconds kFade{255};
constexpr milliseconds kWindowGoneWithin = kFade + milliseconds{100};
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own exit comes on top: it poisons the shadow of every
// global of every library again and hands its shadow memory back, 0.2 to
// 1 s on a loaded machine.
constexpr milliseconds kProcessEndedWithin = kFade + milliseconds{300 + 1200};
#else
constexpr milliseconds kProcessEndedWithin = kFade + milliseconds{300};
#endif
// A machine loaded by other tests can stall any process for longer than
// the limits: a configuration passes when one of these closes keeps both.
constexpr int kAttempts = 3;

struct CloseTimes {
  bool ended = false;
  int exitCode = -1;
  std::optional<Clock::duration> gone;  // the window off the screen, after the close
  Clock::duration end{};                // the process ended, after the close
  std::string errors;                   // the program's standard error
};

// Starts the program on the configuration folder, waits for the notice (its
// window on the screen and the mode loop's first frame drawn), closes the
// window and times what follows.
CloseTimes CloseOnce(const testsupport::XvfbServer& display, const fs::path& program, const std::string& work,
                     const std::string& configFolder) {
  CloseTimes times;
  testsupport::XClient screen(display);
  if (!screen.Connected()) return times;
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, configFolder);
  environment["TOLV_STARTUP_TIMES"] = "1";
  const std::string stderrFile = work + "/stderr.txt";
  testsupport::ChildProcess client;
  if (!client.Start(TOLV_PROGRAM, {}, program.string(), environment, stderrFile)) return times;
  unsigned long window = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (window == 0 && Clock::now() < deadline && !client.Poll()) {
    if (testsupport::ReadHostFile(stderrFile).find(" first frame") != std::string::npos) {
      for (const testsupport::XClient::Window& shown : screen.ShownWindows())
        if (shown.name == "Tolvaren") window = shown.id;
    }
    if (window == 0) std::this_thread::sleep_for(milliseconds(20));
  }
  if (window == 0 || !screen.Close(window)) {
    times.errors = "the notice did not come\n" + testsupport::ReadHostFile(stderrFile);
    return times;
  }
  const auto closed = Clock::now();
  times.ended = client.WaitForEnd(std::chrono::seconds(30), [&] {
    if (!times.gone && screen.TakenOff(window)) times.gone = Clock::now() - closed;
  });
  times.end = Clock::now() - closed;
  if (!times.gone && screen.TakenOff(window)) times.gone = times.end;
  times.exitCode = client.ExitCode();
  times.errors = testsupport::ReadHostFile(stderrFile);
  return times;
}

long long Ms(Clock::duration d) { return std::chrono::duration_cast<milliseconds>(d).count(); }

TEST(CloseProgram, TheWindowGoesAfterItsFadeAtThePlayersCloseAndTheProcessSoonAfter) {
  testsupport::XvfbServer display(1024, 768);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  std::string written;  // the configuration folder the first passing close wrote
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "a fresh configuration" : "the configuration the run before wrote");
    std::string tries;
    bool kept = false;
    for (int attempt = 0; attempt < kAttempts && !kept; ++attempt) {
      const std::string config = fresh ? work.Path() + "/config" + std::to_string(attempt) : written;
      const CloseTimes times = CloseOnce(display, program, work.Path(), config);
      ASSERT_TRUE(times.ended) << "the program did not end\n" << times.errors;
      EXPECT_EQ(times.exitCode, 0) << times.errors;
      EXPECT_NE(times.errors.find("ended: the window was closed"), std::string::npos) << times.errors;
      ASSERT_TRUE(times.gone) << "the window was never taken off the screen";
      // The run saved the window layout: the next one starts from it.
      EXPECT_TRUE(fs::exists(fs::path(config) / "tolvaren" / "local_machine.json"));
      tries += " window gone after " + std::to_string(Ms(*times.gone)) + " ms, process ended after " +
               std::to_string(Ms(times.end)) + " ms;";
      kept = *times.gone <= kWindowGoneWithin && times.end <= kProcessEndedWithin;
      if (fresh && (kept || written.empty())) written = config;
    }
    EXPECT_TRUE(kept) << "limits " << kWindowGoneWithin.count() << " and " << kProcessEndedWithin.count() << " ms; in "
                      << kAttempts << " closes:" << tries;
  }
}

}  // namespace
