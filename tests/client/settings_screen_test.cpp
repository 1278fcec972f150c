// What a player sees of the settings window: the real program in a virtual X
// server goes the login road against the scripted servers, enters the
// default meadow, opens the settings window with Alt+D and clicks its fog
// box. The screenshot shows the window's title bar and its first tab with
// the fog row, and the chat window the fog's on/off line; the options file
// written at the end keeps the switch, and a second start reads it back and
// writes it again.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Rgb;
using testsupport::ScreenShot;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
constexpr int kAltD = 200, kFogClick = 230, kShot = 270, kLastFrame = 275;

// The saved value of a command switch in the options file, or -1.
int SavedSwitch(const fs::path& program, const std::string& word) {
  const std::string text = testsupport::ReadHostFile((program / "savedata" / "OptionInfo.lua").string());
  std::smatch match;
  const std::regex line("CmdOnOffList\\[\"" + word + "\"\\] = (-?[0-9]+)");
  return std::regex_search(text, match, line) ? std::stoi(match[1].str()) : -1;
}

bool TitleBlue(Rgb p) { return p.b > p.r + 40 && p.b > p.g + 20; }
bool LightYellow(Rgb p) { return p.r > 180 && p.g > 180 && p.b < 200; }
bool Grey(Rgb p) { return p.r > 170 && p.r < 225 && p.g > 170 && p.g < 225 && p.b > 170 && p.b < 225; }

TEST(SettingsScreen, AltDOpensTheSettingsAndAFogClickIsReportedAndKept) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);

  // The settings window's place on this screen, and its fog box (the first
  // of the second row of switches).
  const int wx = 200 + (kScreenW - 640) / 2, wy = 200 * kScreenH / 480;
  const int fogX = wx + 95 + 6, fogY = wy + 79 + 32 + 6;
  const std::string input =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      std::to_string(kAltD) + " altkey 68; " + std::to_string(kFogClick) + " click " + std::to_string(fogX) + " " +
      std::to_string(fogY);

  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kShot);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kLastFrame);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(std::chrono::seconds(200), [&] { servers.Pump(); });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  ASSERT_FALSE(servers.map.ReceivedOf(0x007D).empty()) << "the map was never entered\n" << errors;

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 1u) << errors;
  std::optional<ScreenShot> picture = ScreenShot::Load(shots[0]);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Width(), kScreenW);
  // The title bar across the window's top.
  EXPECT_GT(picture->Count(wx + 20, wy + 2, wx + 380, wy + 15, TitleBlue).count, 1500) << "the title bar";
  // The first tab: the line from the tab strip to the right edge, and the
  // skin picker's outline (the second tab's device picker, further right,
  // is not there).
  EXPECT_GT(picture->Count(wx + 160, wy + 34, wx + 390, wy + 35, Grey).count, 150) << "the tab strip's line";
  EXPECT_GT(picture->Count(wx + 94, wy + 45, wx + 97, wy + 59, Grey).count, 10) << "the skin picker";
  EXPECT_LT(picture->Count(wx + 329, wy + 45, wx + 333, wy + 59, Grey).count, 5) << "a device picker";
  // The chat window's fog line (its light yellow comes out paler).
  EXPECT_GT(picture->Count(5, kScreenH - 96, 590, kScreenH - 1, LightYellow).count, 30) << "the fog line";

  // The fog switch was flipped and saved; a second start reads it and
  // writes it back unchanged.
  const int saved = SavedSwitch(program, "/fog");
  // Fog starts off on a first start: the click turned it on.
  ASSERT_EQ(saved, 1) << testsupport::ReadHostFile((program / "savedata" / "OptionInfo.lua").string());
  std::map<std::string, std::string> again = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  again["TOLV_CLOSE_AFTER_FRAMES"] = "40";
  testsupport::ChildProcess second;
  ASSERT_TRUE(second.Start(TOLV_PROGRAM, {"/account:clientinfo.xml"}, program.string(), again, stderrFile));
  ASSERT_TRUE(second.WaitForEnd(std::chrono::seconds(120)));
  EXPECT_EQ(SavedSwitch(program, "/fog"), saved);
}

}  // namespace
