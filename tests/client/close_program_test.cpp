// The player's close, as a newcomer meets it: in a virtual X server the real
// program shows its notice, and the test closes its window the way a window
// manager does for the close button. The mode darkens its last frame for a
// quarter second, as it does between modes, and only then does the window
// go: when the test sees it taken off the screen, the program's trace of its
// steps (on standard error) already says that the mode loop, fade and all,
// has ended. The program then takes its whole shutdown (the saves, the
// device, the sound) to its last step and ends by itself: on a fresh
// configuration (whose first save writes every value of the window layout)
// and again on the configuration that run wrote. How soon the window goes
// and the process ends is a figure of the close benchmark, not of this test.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;
// Only guards against a hang: the start on a machine whose every core is
// busy has taken a minute.
constexpr auto kStartLimit = std::chrono::minutes(2);
constexpr auto kEndLimit = std::chrono::minutes(2);

struct CloseRun {
  bool ended = false;
  int exitCode = -1;
  // What the program had written when the test saw its window taken off.
  std::optional<std::string> writtenWhenGone;
  std::string errors;  // the program's standard error at its end
};

// Starts the program on the configuration folder with its steps traced,
// waits for the notice (its window on the screen and the mode loop's first
// frame drawn), closes the window and watches what follows.
CloseRun CloseOnce(const testsupport::XvfbServer& display, const fs::path& program, const std::string& work,
                   const std::string& configFolder) {
  CloseRun run;
  testsupport::XClient screen(display);
  if (!screen.Connected()) return run;
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, configFolder);
  environment["TOLV_STARTUP_TIMES"] = "1";
  const std::string stderrFile = work + "/stderr.txt";
  testsupport::ChildProcess client;
  if (!client.Start(TOLV_PROGRAM, {}, program.string(), environment, stderrFile)) return run;
  const unsigned long window = testsupport::WaitForFirstFrame(screen, client, stderrFile, kStartLimit);
  if (window == 0 || !screen.Close(window)) {
    run.errors = "the notice did not come\n" + testsupport::ReadHostFile(stderrFile);
    return run;
  }
  run.ended = client.WaitForEnd(kEndLimit, [&] {
    if (!run.writtenWhenGone && screen.TakenOff(window)) run.writtenWhenGone = testsupport::ReadHostFile(stderrFile);
  });
  run.exitCode = client.ExitCode();
  run.errors = testsupport::ReadHostFile(stderrFile);
  if (!run.writtenWhenGone && screen.TakenOff(window)) run.writtenWhenGone = run.errors;
  return run;
}

// The names of the steps the program traced, in order.
std::vector<std::string> TracedSteps(const std::string& errors) {
  std::vector<std::string> steps;
  for (const testsupport::TimeMark& mark : testsupport::ProgramTimeMarks(errors)) steps.push_back(mark.name);
  return steps;
}

bool Has(const std::vector<std::string>& steps, const std::string& step) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

TEST(CloseProgram, TheWindowGoesAfterItsFadeAtThePlayersCloseAndTheShutdownRunsToItsEnd) {
  testsupport::XvfbServer display(1024, 768);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  const std::string config = work.Path() + "/config";
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "a fresh configuration" : "the configuration the run before wrote");
    const CloseRun run = CloseOnce(display, program, work.Path(), config);
    ASSERT_TRUE(run.ended) << "the program did not end\n" << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("ended: the window was closed"), std::string::npos) << run.errors;
    ASSERT_TRUE(run.writtenWhenGone) << "the window was never taken off the screen\n" << run.errors;
    // The mode loop returns once its fade has run; the step after it comes
    // before the window goes.
    EXPECT_TRUE(Has(TracedSteps(*run.writtenWhenGone), "UIWindowMgr::ReleaseWallpaper"))
        << "the window went before the mode's fade ended\n"
        << *run.writtenWhenGone;
    // The whole shutdown, to the last step.
    const std::vector<std::string> steps = TracedSteps(run.errors);
    const auto closed = std::find(steps.begin(), steps.end(), "CloseMainWindow");
    ASSERT_NE(closed, steps.end()) << run.errors;
    EXPECT_TRUE(Has(std::vector<std::string>(steps.begin(), closed), "CSession::SaveOptions")) << run.errors;
    EXPECT_EQ(steps.back(), "WinMain end") << run.errors;
    // The run saved the window layout: the next one starts from it.
    EXPECT_TRUE(fs::exists(fs::path(config) / "tolvaren" / "local_machine.json"));
  }
}

}  // namespace
