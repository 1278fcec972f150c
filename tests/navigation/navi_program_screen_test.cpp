// The navigation windows in the real program under a virtual X server: the
// login road against the scripted servers ends on the meadow, where the map
// server's navigation request opens the navigation window. The hillside's
// name is typed into its search box, the first result is pressed, then the
// directions and the route guide. Screenshots show the result row's map icon
// and the guide's start icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "navigation/navi_windows.h"
#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/hud_data_writer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::NearColour;
using testsupport::Pkt;
using testsupport::ScreenShot;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
// Once the window is open: the search box pressed; the typing waits for its
// caret; then the result row, a screenshot, the directions, the guide and a
// last screenshot, far enough apart for a slow machine.
constexpr int kSearchBoxFrame = 320, kResultFrame = 620, kResultShot = 640, kDirectionsFrame = 660, kGuideFrame = 690,
              kGuideShot = 720, kLastFrame = 725;

bool Dark(uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 60 && ((rgb >> 8) & 0xFF) < 60 && (rgb & 0xFF) < 60; }

TEST(NaviProgramScreen, ASearchedMapIsPickedAndTheRouteGuideListsItsLink) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::XClient x(display);
  ASSERT_TRUE(x.Connected());
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});
  fs::create_directories(program / "SaveData");
  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  testsupport::WriteHostFile((program / "data" / "clientinfo.xml").string(), testsupport::MeadowClientInfo(servers));

  // The navigation window opens at the top right.
  const int naviX = kScreenW - UINavigationV4Wnd::kWidth;
  const int boxX = naviX + 94, boxY = 21;
  using testsupport::ClickStep;
  const std::string input =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      ClickStep(kSearchBoxFrame, boxX + 100, boxY + 9) + ClickStep(kResultFrame, naviX + 1 + 40, 70 + 8) +
      ClickStep(kDirectionsFrame, naviX + 145 + 60, 288 + 11) + ClickStep(kGuideFrame, naviX + 203 + 15, 317 + 9);

  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kResultShot) + "," + std::to_string(kGuideShot);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kLastFrame);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  // On the meadow the map server asks for a route to the hillside, shown in
  // the window (kind 1, the whole map). Once the search box shows its caret
  // the name is typed into the program's window, then Enter.
  bool asked = false, typed = false;
  const bool ended = client.WaitForEnd(std::chrono::seconds(240), [&] {
    servers.Pump();
    if (!asked && !servers.map.ReceivedOf(0x007D).empty() && servers.map.IsConnected()) {
      servers.map.Push(Pkt(0x08E2).U8(1).U8(0).U8(0).Fixed("hillside", 16).U16(0).U16(0).U16(0).Finish());
      asked = true;
    }
    if (!asked || typed) return;
    const std::vector<uint32_t> box = x.ScreenPixels(boxX + 2, boxY + 2, 60, 14);
    if (box.empty() || std::none_of(box.begin(), box.end(), Dark)) return;
    for (const auto& w : x.ShownWindows()) {
      if (w.width != kScreenW) continue;
      for (const char c : std::string("hillside")) x.SendKey(w.id, static_cast<unsigned long>(c));
      x.SendKey(w.id, 0xFF0D);  // Return
      typed = true;
    }
  });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_TRUE(asked) << "the map was never entered\n" << errors;
  EXPECT_TRUE(typed) << "the search box never took the focus\n" << errors;

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 2u) << errors;
  std::optional<ScreenShot> results = ScreenShot::Load(shots[0]);
  std::optional<ScreenShot> guide = ScreenShot::Load(shots[1]);
  ASSERT_TRUE(results && guide);
  // The first result row starts with the map icon, 3 pixels into the list.
  EXPECT_GT(results->Count(naviX + 4, 71, naviX + 14, 83, NearColour(tools::kHudNaviIconMap, 40)).count, 40)
      << "the result row's map icon";
  // The guide beside the window (kept on the screen): its first line's start icon.
  EXPECT_GT(guide->Count(naviX, 20, kScreenW, 40, NearColour(tools::kHudNaviIconStart, 40)).count, 40)
      << "the guide's start icon";
}

}  // namespace
