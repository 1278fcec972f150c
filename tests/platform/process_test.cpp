#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/outbound.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

// A stand-in program that writes each of its arguments on a line of out.txt
// in its own folder.
std::string MakeRecorder(const testsupport::TempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  WriteHostFile(path,
                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/out.tmp\"\n"
                "mv \"$(dirname \"$0\")/out.tmp\" \"$(dirname \"$0\")/out.txt\"\n");
  chmod(path.c_str(), 0755);
  return path;
}

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) plat::SleepMs(10);
  return ReadHostFile(path);
}

TEST(Process, ArgumentsReachTheProgramUntouchedWithoutAShell) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  const std::string program = MakeRecorder(dir, "record");
  const std::vector<std::string> args = {"a b", "$(touch pwned)", ";", "'", "*", ""};
  int pid = -1;
  ASSERT_TRUE(plat::SpawnProcess(program, args, &pid));
  EXPECT_GT(pid, 0);
  EXPECT_EQ(plat::WaitProcess(pid), 0);
  EXPECT_EQ(ReadHostFile(dir.File("out.txt")), "a b\n$(touch pwned)\n;\n'\n*\n\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(Process, ExitCodesAndFailures) {
  int pid = -1;
  ASSERT_TRUE(plat::SpawnProcess("sh", {"-c", "exit 7"}, &pid));  // found on PATH
  EXPECT_EQ(plat::WaitProcess(pid), 7);
  ASSERT_TRUE(plat::SpawnProcess("sh", {"-c", "kill -9 $$"}, &pid));
  EXPECT_EQ(plat::WaitProcess(pid), -1);
  EXPECT_FALSE(plat::SpawnProcess("/nonexistent/program", {}, &pid));
  EXPECT_EQ(pid, -1);
  EXPECT_FALSE(plat::SpawnProcess("no-such-program-tolv", {}));
  EXPECT_FALSE(plat::SpawnProcess("", {}));
  EXPECT_FALSE(plat::SpawnProcess("sh", {std::string("a\0b", 3)}));
  EXPECT_EQ(plat::WaitProcess(0), -1);
  EXPECT_EQ(plat::WaitProcess(-1), -1);
}

TEST(OpenUrl, RefusesEverythingButPlainWebAddresses) {
  plat::ClearOpenedUrlLog();
  struct Case {
    std::string url;
    bool accepted;
    const char* logged;
  };
  const Case cases[] = {
      {"http://example.com/a?b=c&d=e", true, "http://example.com/a?b=c&d=e"},
      {"HTTPS://example.com/", true, "HTTPS://example.com/"},
      {"https://example.com/a b\"<x>", true, "https://example.com/a%20b%22%3Cx%3E"},
      {"http://example.com/\xC7\xD1", true, "http://example.com/%ED%95%9C"},  // 949 text as UTF-8
      {"file:///etc/passwd", false, nullptr},
      {"javascript:alert(1)", false, nullptr},
      {"--help", false, nullptr},
      {"-http://x", false, nullptr},
      {"http://x\n--new-window", false, nullptr},
      {std::string("http://x\0y", 10), false, nullptr},
      {"http://x\x7F", false, nullptr},
      {"http://", false, nullptr},
      {"http:///path", false, nullptr},
      {"", false, nullptr},
      {"http://" + std::string(9000, 'a'), false, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::OpenUrl(c.url), c.accepted) << c.url;
    auto log = plat::GetOpenedUrlLog();
    ASSERT_FALSE(log.empty());
    if (c.logged) {
      EXPECT_EQ(log.back(), c.logged);
    }
  }
  EXPECT_EQ(plat::GetOpenedUrlLog().size(), std::size(cases));
}

// Standard error shows where an address leads, never what it carries: the
// query (a sign-in token), the fragment, a user and password before the host.
TEST(OpenUrl, StandardErrorShowsNoCredentials) {
  ::setenv("TOLV_HEADLESS", "1", 1);
  struct Case {
    const char* url;
    const char* shown;
  };
  const Case cases[] = {
      {"https://sns.example:3000/twitter/user-auth?AID=7&AuthToken=secret1",
       "https://sns.example:3000/twitter/user-auth?(query hidden)"},
      {"http://user:secret2@example.com/a#secret3", "http://(hidden)@example.com/a#(hidden)"},
      {"https://example.com?secret4", "https://example.com?(query hidden)"},
      {"https://example.com/plain", "https://example.com/plain"},
      {"ftp://host/?secret5", "ftp://host/?(query hidden)"},  // refused, logged alike
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    plat::OpenUrl(c.url);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.shown), std::string::npos) << err;
    EXPECT_EQ(err.find("secret"), std::string::npos) << err;
  }
}

// Outside headless mode the address goes to xdg-open as its single argument.
TEST(OpenUrl, StartsXdgOpenWithTheAddressAsOneArgument) {
  testsupport::TempDir dir;
  MakeRecorder(dir, "xdg-open");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
  ::setenv("TOLV_HEADLESS", "0", 1);
  plat::ClearOpenedUrlLog();
  const bool opened = plat::OpenUrl("https://example.com/x y;$(id)");
  const bool refused = plat::OpenUrl("ftp://example.com/");
  ::setenv("TOLV_HEADLESS", "1", 1);
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(refused);
  EXPECT_EQ(WaitForFile(dir.File("out.txt")), "https://example.com/x%20y;$(id)\n");
  EXPECT_EQ(plat::GetOpenedUrlLog(), std::vector<std::string>{"ftp://example.com/"});
}

// While outbound access is blocked no program starts, the browser neither;
// the same calls start them once it is off again.
TEST(OpenUrl, StartsNothingWhileOutboundIsBlocked) {
  testsupport::TempDir dir;
  const std::string recorder = MakeRecorder(dir, "xdg-open");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
  ::setenv("TOLV_HEADLESS", "0", 1);
  plat::BlockOutbound(true);
  int pid = 0;
  const bool spawned = plat::SpawnProcess(recorder, {"direct"}, &pid);
  const bool opened = plat::OpenUrl("https://example.com/blocked");
  plat::BlockOutbound(false);
  plat::SleepMs(200);
  const bool anythingRan = std::filesystem::exists(dir.File("out.txt"));
  const bool openedAfter = plat::OpenUrl("https://example.com/open");
  ::setenv("TOLV_HEADLESS", "1", 1);
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(spawned);
  EXPECT_EQ(pid, -1);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(anythingRan);
  EXPECT_TRUE(openedAfter);
  EXPECT_EQ(WaitForFile(dir.File("out.txt")), "https://example.com/open\n");
}

}  // namespace
