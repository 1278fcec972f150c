#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "support/temp_dir.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { m_saved = plat::GetLogLevel(); }
  void TearDown() override {
    plat::SetLogLevel(m_saved);
    plat::SetLogFile("");
  }
  plat::LogLevel m_saved = plat::LogLevel::kInfo;
};

TEST_F(LogTest, LevelNamesParseAndOthersAreRefused) {
  struct Case {
    const char* text;
    bool known;
    plat::LogLevel level;
  };
  const Case cases[] = {{"error", true, plat::LogLevel::kError},    {"warning", true, plat::LogLevel::kWarning},
                        {"info", true, plat::LogLevel::kInfo},      {"debug", true, plat::LogLevel::kDebug},
                        {"DEBUG", false, plat::LogLevel::kWarning}, {"", false, plat::LogLevel::kWarning},
                        {"info ", false, plat::LogLevel::kWarning}};
  for (const Case& c : cases) {
    plat::LogLevel level = plat::LogLevel::kWarning;
    EXPECT_EQ(plat::ParseLogLevel(c.text, &level), c.known) << c.text;
    EXPECT_EQ(level, c.level) << c.text;
  }
}

// Lines above the level are neither written nor formatted; the others reach
// standard error as "channel: text" and the file with their time and level.
TEST_F(LogTest, WritesLinesUpToTheLevelToStandardErrorAndTheFile) {
  testsupport::TempDir dir;
  const std::string file = dir.File("tolvaren.log");
  ASSERT_TRUE(plat::SetLogFile(file));
  plat::SetLogLevel(plat::LogLevel::kWarning);
  int formatted = 0;
  const auto count = [&formatted] { return ++formatted; };
  ::testing::internal::CaptureStderr();
  TOLV_LOG(kError, "sound", "device %s does not open", "hw:0");
  TOLV_LOG(kWarning, "skin", "%d not unpacked\n", 3);
  TOLV_LOG(kInfo, "video", "call %d", count());
  TOLV_LOG(kDebug, "video", "call %d", count());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "sound: device hw:0 does not open\nskin: 3 not unpacked\n");
  EXPECT_EQ(formatted, 0);
  plat::SetLogFile("");
  const std::string logged = ReadAll(file);
  EXPECT_NE(logged.find(" [error] sound: device hw:0 does not open\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find(" [warning] skin: 3 not unpacked\n"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("video"), std::string::npos) << logged;
}

// A text from outside is an argument: its % signs are printed, not read.
// A line longer than the buffer is cut, and lines of threads never mix.
TEST_F(LogTest, OutsideTextLongLinesAndThreads) {
  ::testing::internal::CaptureStderr();
  TOLV_LOG(kError, "chat", "%s", "%s%n%x");
  TOLV_LOG(kError, "long", "%s", std::string(5000, 'a').c_str());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) TOLV_LOG(kError, "thread", "%d %s", t, std::string(200, 'x').c_str());
    });
  for (std::thread& t : threads) t.join();
  const std::string err = ::testing::internal::GetCapturedStderr();
  std::istringstream lines(err);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "chat: %s%n%x");
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line.substr(0, 8), "long: aa");
  EXPECT_GT(line.size(), 1000u);
  EXPECT_LT(line.size(), 5000u);
  int threadLines = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.size(), std::string("thread: 0 ").size() + 200) << line;
    ++threadLines;
  }
  EXPECT_EQ(threadLines, 200);
}

// A path of the game's data, in the service code page, reads as UTF-8 in the
// log; UTF-8 text is not converted twice.
TEST_F(LogTest, CodePageTextIsWrittenAsUtf8) {
  const int saved = plat::GetServiceCodePage();
  plat::SetServiceCodePage(949);
  ::testing::internal::CaptureStderr();
  TOLV_LOG(kError, "resource", "missing %s", "sprite\\\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr");
  TOLV_LOG(kError, "resource", "missing %s", "sprite\\\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8\\emotion.spr");
  const std::string err = ::testing::internal::GetCapturedStderr();
  plat::SetServiceCodePage(saved);
  const std::string utf8 = "resource: missing sprite\\\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8\\emotion.spr\n";
  EXPECT_EQ(err, utf8 + utf8);
}

// A missing folder, or a link planted as the log (to a file, or dangling),
// opens no file: the lines go to standard error only, and the link's target
// is neither appended to nor made.
TEST_F(LogTest, AFileThatCannotBeOpenedLeavesStandardError) {
  testsupport::TempDir dir;
  std::ofstream(dir.File("precious.txt")) << "keep";
  std::filesystem::create_symlink(dir.File("precious.txt"), dir.File("linked.log"));
  std::filesystem::create_symlink(dir.File("made.txt"), dir.File("dangling.log"));
  for (const std::string& path :
       {std::string("/nonexistent-folder/tolvaren.log"), dir.File("linked.log"), dir.File("dangling.log")}) {
    EXPECT_FALSE(plat::SetLogFile(path)) << path;
    ::testing::internal::CaptureStderr();
    TOLV_LOG(kError, "net", "lost");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "net: lost\n");
  }
  EXPECT_EQ(ReadAll(dir.File("precious.txt")), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir.File("made.txt")));
}

}  // namespace
