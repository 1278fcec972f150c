#include "platform/crash.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "client/crash_handler.h"
#include "platform/assert.h"
#include "support/temp_dir.h"

namespace {

// Deep enough to run off any stack; the depth test keeps the compiler from
// seeing an endless recursion.
int Recurse(int depth, int limit) {
  volatile char pad[512];
  pad[0] = static_cast<char>(depth);
  if (depth >= limit) return pad[0];
  return Recurse(depth + 1, limit) + pad[0];
}

// A write to the first page: the sanitizers would report a null pointer first.
// With afterUninstall the handler is gone first, as in the last steps of the
// program's end.
__attribute__((no_sanitize("address", "undefined"))) void FaultNull(bool afterUninstall) {
  ASSERT_TRUE(CUnhandledExceptionHandler::Install(nullptr));
  if (afterUninstall) CUnhandledExceptionHandler::Uninstall();
  SetLastPosition("src\\3dlib\\renderer.cpp", 321);
  volatile int* p = reinterpret_cast<volatile int*>(uintptr_t{16});
  *p = 1;
}

void FaultOverflow() {
  ASSERT_TRUE(CUnhandledExceptionHandler::Install(nullptr));
  volatile int limit = 1 << 30;
  Recurse(0, limit);
}

void FailAnAssertion() {
  ASSERT_TRUE(CUnhandledExceptionHandler::Install(nullptr));
  const void* manager = nullptr;
  TOLV_ASSERT(manager != nullptr);
}

// Headless, so that no dialog helper is started.
// The filter outlives the handler: a fault in the rest of the shutdown is
// reported too.
TEST(CrashReportDeathTest, NullWriteIsReportedOnStandardError) {
  setenv("TOLV_HEADLESS", "1", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool afterUninstall : {false, true}) {
    EXPECT_EXIT(FaultNull(afterUninstall), ::testing::KilledBySignal(SIGSEGV),
                "Exception Type: 0x0000000b(.|\n)*rax: 0x(.|\n)*rsp: 0x(.|\n)*Launch Info(.|\n)*Job : (.|\n)*"
                "renderer.cpp 321")
        << afterUninstall;
  }
}

TEST(CrashReportDeathTest, StackOverflowIsReportedOnTheAlternateStack) {
  setenv("TOLV_HEADLESS", "1", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(FaultOverflow(), ::testing::KilledBySignal(SIGSEGV),
              "Exception Type: 0x0000000b(.|\n)*\\.\\.\\.(.|\n)*rsp: 0x(.|\n)*stack (.|\n)*Launch Info");
}

// The log line says what failed at once; the report that follows names it too.
TEST(CrashReportDeathTest, AFailedAssertionIsLoggedAndReported) {
  setenv("TOLV_HEADLESS", "1", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(FailAnAssertion(), ::testing::KilledBySignal(SIGABRT),
              "assertion failed: manager != nullptr \\([^\n]*crash_test.cpp:[0-9]+\\)\n(.|\n)*"
              "Exception Type: 0x00000006(.|\n)*Assertion: manager != nullptr \\([^\n]*crash_test.cpp");
}

TEST(CrashReport, FormatsIntoTheFixedBufferWithoutOverrun) {
  plat::CrashContext context;
  context.signal = SIGFPE;
  context.rax = 0x1122334455667788ull;
  int local = 0;
  context.rsp = reinterpret_cast<uintptr_t>(&local) & ~uintptr_t{15};
  const size_t length = CUnhandledExceptionHandler::FormatReport(context);
  const std::string report = CUnhandledExceptionHandler::GetReport();
  EXPECT_EQ(report.size(), length);
  EXPECT_LT(length, CUnhandledExceptionHandler::kReportSize);
  EXPECT_NE(report.find("\r\n\r\nException Type: 0x00000008\r\n"), std::string::npos);  // after a blank line
  EXPECT_NE(report.find("rax: 0x1122334455667788\trbx: 0x0000000000000000\r\n"), std::string::npos);
  // An unreadable stack is said so instead of faulting again.
  context.rsp = 16;
  CUnhandledExceptionHandler::FormatReport(context);
  EXPECT_NE(std::string(CUnhandledExceptionHandler::GetReport()).find("?? unreadable"), std::string::npos);
  // A writer never goes past its buffer.
  char small[8];
  plat::CrashWriter writer(small, sizeof small);
  writer.Text("0123456789").Hex(0xABCDEF, 8);
  EXPECT_EQ(std::string(small), "0123456");
}

// The report file is written as every file the program writes: a link
// planted in its place (to a file, or dangling) is never written through; a
// plain file is replaced by the report.
TEST(CrashReport, TheReportFileIsNeverWrittenThroughALink) {
  setenv("TOLV_HEADLESS", "1", 1);  // no dialog helper
  testsupport::TempDir dir;
  std::ofstream(dir.File("precious.txt")) << "keep";
  std::filesystem::create_symlink(dir.File("precious.txt"), dir.File("linked.txt"));
  std::filesystem::create_symlink(dir.File("made.txt"), dir.File("dangling.txt"));
  std::ofstream(dir.File("plain.txt")) << "an older and longer report";
  const std::string report = "Exception Type: 0x0000000b";
  for (const char* name : {"linked.txt", "dangling.txt", "plain.txt"}) {
    ASSERT_TRUE(plat::InstallCrashHandler(nullptr, dir.File(name).c_str()));
    testing::internal::CaptureStderr();
    plat::DeliverCrashReport(report.data(), report.size());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), report + "\n");
    plat::UninstallCrashHandler();
  }
  const auto read = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(dir.File("precious.txt")), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir.File("made.txt")));
  EXPECT_EQ(read(dir.File("plain.txt")), report);
}

TEST(CrashReport, InstallsOnceAndUninstalls) {
  ASSERT_TRUE(CUnhandledExceptionHandler::Install(nullptr));
  EXPECT_FALSE(CUnhandledExceptionHandler::Install(nullptr));
  CUnhandledExceptionHandler::Uninstall();
  EXPECT_FALSE(CUnhandledExceptionHandler::IsInstalled());
  EXPECT_TRUE(CUnhandledExceptionHandler::Install(nullptr));
  CUnhandledExceptionHandler::RemoveFilter();
  EXPECT_FALSE(CUnhandledExceptionHandler::IsInstalled());
  EXPECT_TRUE(CUnhandledExceptionHandler::Install(nullptr));
  CUnhandledExceptionHandler::RemoveFilter();
}

// The dialog speaks the user's language: Korean for a Korean locale, English
// for any other; the report follows the explanation either way.
TEST(CrashReport, TheDialogIsInTheUsersLanguage) {
  struct Case {
    const char* locale;
    const char* copy;
    const char* exit;
    const char* opening;
  } const cases[] = {
      {"ko_KR.UTF-8", "\xEB\xB3\xB5\xEC\x82\xAC", "\xEC\xA2\x85\xEB\xA3\x8C", " \xEC\x98\x88\xEC\x83\x81\xEC\xB9\x98 "},
      {"ko", "\xEB\xB3\xB5\xEC\x82\xAC", "\xEC\xA2\x85\xEB\xA3\x8C", " \xEC\x98\x88\xEC\x83\x81\xEC\xB9\x98 "},
      {"en_US.UTF-8", "Copy", "Exit", "Unexpected program error occured !!!\r\n"},
      {"", "Copy", "Exit", "Unexpected program error occured !!!\r\n"},
      {"C", "Copy", "Exit", "Unexpected program error occured !!!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const plat::BoxSpec box = plat::CrashDialogSpec("the report", c.locale);
    EXPECT_EQ(box.caption, "Meridox(tm) Error Handler");
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.buttons[0].label, c.copy);
    EXPECT_EQ(box.buttons[0].id, plat::kCrashCopy);
    EXPECT_EQ(box.buttons[1].label, c.exit);
    EXPECT_EQ(box.buttons[1].id, plat::kCrashExit);
    EXPECT_EQ(box.text.rfind(c.opening, 0), 0u);
    EXPECT_EQ(box.text.substr(box.text.size() - 12), "\n\nthe report");
  }
}

// Copy puts the report on the clipboard and gives Exit the focus, so that
// Enter then ends the dialog; Exit or closing ends it.
TEST(CrashReport, CopyingGivesExitTheFocus) {
  struct Case {
    const char* what;
    std::vector<std::optional<int>> answers;
    int copies;
    std::vector<size_t> focused;  // the focused button at each showing
  } const cases[] = {
      {"Exit at once", {plat::kCrashExit}, 0, {0}},
      {"Copy twice, then Exit", {plat::kCrashCopy, plat::kCrashCopy, plat::kCrashExit}, 2, {0, 1, 1}},
      {"Copy, then the box cannot be shown", {plat::kCrashCopy, std::nullopt}, 1, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t shown = 0;
    int copies = 0;
    std::vector<size_t> focused;
    plat::RunCrashDialog(
        plat::CrashDialogSpec("the report", "en_US.UTF-8"),
        [&](const plat::BoxSpec& box) -> std::optional<int> {
          focused.push_back(box.enterButton);
          return shown < c.answers.size() ? c.answers[shown++] : std::nullopt;
        },
        [&copies] { ++copies; });
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(focused, c.focused);
  }
}

}  // namespace
