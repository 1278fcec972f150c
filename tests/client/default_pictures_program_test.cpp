// Every picture, sprite and sound the default data is asked for exists: in a
// virtual X server the real program goes the login road against the
// scripted servers (the notice, the service, server and character windows)
// into the default meadow and opens the windows a player reaches from the
// keyboard (Alt with the letters of the window keys, F12) and from the menu
// icon bar, then closes them again. The program logs each file it asks the
// resource manager for and does not find, and each item picture it shows a
// placeholder for; the run must log none.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
// The tip box of the first map entry has the keyboard until it is closed.
constexpr int kTipCloseFrame = 225, kTipCloseX = 782, kTipCloseY = 200;
constexpr int kFirstKeyFrame = 240, kKeyGap = 10;

// The letters of every window key of the default key script (Alt with the
// letter opens the window and closes it again).
constexpr char kShortcutLetters[] = "AOESQGIZUCPLWMYBD";

// The menu icon bar hangs under the basic information window (55 high at the
// top left) with its pictures 4 pixels into it: icons in a grid of five 42 x
// 43 cells from (9, 23). The windows whose keys are above are left out; each
// of these icons opens its window, and the click given closes it again (the
// icon, or the close button of a window that covers the icon bar).
struct IconStop {
  int index;   // the icon's place in the bar
  int closeX;  // where the closing click goes; -1: the icon again
  int closeY;
};
constexpr IconStop kIcons[] = {
    {6, -1, -1},     // battle field
    {8, 1014, 8},    // world map (the whole screen)
    {9, -1, -1},     // navigation
    {10, -1, -1},    // options
    {11, -1, -1},    // bank
    {12, -1, -1},    // recording
    {13, 420, 129},  // mail
    {14, 880, 158},  // achievements
    {15, -1, -1},    // tips
    {16, -1, -1},    // shop
    {17, -1, -1},    // keyboard guide
    {18, -1, -1},    // sharing
};
std::string IconClick(int frame, int index) {
  return testsupport::ClickStep(frame, 9 + (index % 5) * 42 + 20, 55 - 4 + 23 + (index / 5) * 43 + 20);
}

TEST(DefaultPicturesProgram, TheLoginRoadTheMeadowAndEveryWindowOfKeysAndIconsFindEveryFile) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);

  std::string input =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      testsupport::ClickStep(kTipCloseFrame, kTipCloseX, kTipCloseY);
  // Each window opens, then the same key again closes it: the next one
  // opens over the meadow rather than over a pile of windows.
  int frame = kFirstKeyFrame;
  for (const char* letter = kShortcutLetters; *letter; ++letter) {
    const std::string key = " altkey " + std::to_string(static_cast<int>(*letter)) + "; ";
    input += std::to_string(frame) + key + std::to_string(frame + kKeyGap / 2) + key;
    frame += kKeyGap;
  }
  // F12: the shortcut bar, shown and hidden.
  input += std::to_string(frame) + " key 123; " + std::to_string(frame + kKeyGap / 2) + " key 123; ";
  frame += kKeyGap;
  for (const IconStop& icon : kIcons) {
    input += IconClick(frame, icon.index);
    input += icon.closeX < 0 ? IconClick(frame + kKeyGap / 2, icon.index)
                             : testsupport::ClickStep(frame + kKeyGap / 2, icon.closeX, icon.closeY);
    frame += kKeyGap;
  }
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(frame + 10);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(std::chrono::seconds(200), [&] { servers.Pump(); });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_EQ(errors.find("[message box]"), std::string::npos) << errors;
  // The road reached the meadow: its map server heard the map was loaded.
  EXPECT_FALSE(servers.map.ReceivedOf(0x007D).empty()) << errors;
  for (const std::string& name : testsupport::MissingResources(errors)) ADD_FAILURE() << name;
}

}  // namespace
