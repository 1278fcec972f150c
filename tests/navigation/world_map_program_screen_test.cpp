// The world map in the real program under a virtual X server: the login road
// against the scripted servers ends on the meadow, where the menu icon bar
// hangs under the basic information window. A press on the bar's map icon
// opens the world map over the whole screen; screenshots before and after
// show the generated world picture (land inside, sea around it) and the box
// around the player's own map.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "navigation/world_map_wnd.h"
#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/hud_data_writer.h"
#include "ui/ui_surface.h"
#include "windows/status/basic_info_wnd.h"

namespace {

namespace fs = std::filesystem;
using testsupport::NearColour;
using testsupport::ScreenShot;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
// Well after the map entry: a screenshot of the map, the press on the icon,
// and a screenshot of the world map once it has drawn.
constexpr int kBeforeShot = 380, kIconFrame = 400, kAfterShot = 480, kLastFrame = 485;

TEST(WorldMapProgramScreen, TheMenuIconBarsMapIconOpensTheWorldMapOverTheScreen) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});
  fs::create_directories(program / "SaveData");
  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  testsupport::WriteHostFile((program / "data" / "clientinfo.xml").string(), testsupport::MeadowClientInfo(servers));

  // The basic information window stands in the top left corner in its
  // compact form; the bar hangs under it, expanded (no option says
  // otherwise), its pictures 4 pixels into the window. The map icon is the
  // fourth of the second row of 40 x 40 icons.
  const int barY = UIBasicInfoWnd::kCompactHeight - 4;
  const int iconX = 9 + 3 * 42 + 20, iconY = barY + 23 + 43 + 20;
  const std::string input =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      testsupport::ClickStep(kIconFrame, iconX, iconY);

  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kBeforeShot) + "," + std::to_string(kAfterShot);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kLastFrame);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(std::chrono::seconds(240), [&] { servers.Pump(); });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_FALSE(servers.map.ReceivedOf(0x007D).empty()) << "the map was never entered\n" << errors;

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 2u) << errors;
  std::optional<ScreenShot> before = ScreenShot::Load(shots[0]);
  std::optional<ScreenShot> after = ScreenShot::Load(shots[1]);
  ASSERT_TRUE(before && after);
  ASSERT_EQ(after->Width(), kScreenW);

  // The world picture is fitted to the screen below the window's bar: land
  // in the middle, sea along the bottom corners. Before the press the map
  // scene shows neither.
  const auto land = NearColour(tools::kHudWorldViewLand, 24);
  const auto sea = NearColour(tools::kHudWorldViewSea, 24);
  const int middle =
      after->Count(kScreenW / 2 - 100, kScreenH / 2 - 60, kScreenW / 2 + 100, kScreenH / 2 + 60, land).count;
  const int corners = after->Count(0, kScreenH - 60, 60, kScreenH, sea).count +
                      after->Count(kScreenW - 60, kScreenH - 60, kScreenW, kScreenH, sea).count;
  EXPECT_GT(middle, 8000) << "the world's land";
  EXPECT_GT(corners, 3000) << "the sea around it";
  EXPECT_LT(before->Count(0, kScreenH - 60, 60, kScreenH, sea).count, 300) << "no world map before the press";

  // The own map's box (its colour is kept in GDI order) somewhere on the world.
  const auto box = NearColour(GdiToArgb(UITqMapWnd::kOwnMapBox), 40);
  EXPECT_GT(after->Count(0, 0, kScreenW, kScreenH, box).count, 60) << "the box around the meadow";
  EXPECT_LT(before->Count(0, 0, kScreenW, kScreenH, box).count, 60);
}

}  // namespace
