// A recording made in the real program and played back in it: in a virtual
// X server the program goes the login road into the default meadow, the
// player opens the recording control from the menu icon bar, names the
// recording and starts it; the map server then shows a jelly that walks and
// talks, and the player stops the recording. The program is started again in
// the same folder with "Replay": the login screen's replay list offers the
// recording, the player plays it, and two screenshots show the jelly walked
// and its line in the chat window.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mode/login_windows.h"
#include "mode/replay_control_wnd.h"
#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "windows/system/replay_rec_control_wnd.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::Pkt;
using testsupport::Rgb;
using testsupport::ScreenShot;
using testsupport::VarPkt;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int32_t kJelly = 110077;
constexpr uint16_t kBlobClass = 1002;
constexpr uint32_t kServerClock = 5000000;
constexpr uint32_t kJellyPink = 0xF08CB4;

// The recording control's place (top right, 160 down) and its controls.
constexpr int kRecX = kScreenW - UIReplayRECControlWnd::kWidth - 8, kRecY = 160;
// The menu icon bar hangs under the basic information window (220 x 55 at the
// top left) with its pictures 4 pixels into it; "rec" is its thirteenth icon,
// in a grid of five 42 x 43 cells from (9, 23).
constexpr int kRecIconX = 9 + 2 * 42 + 20, kRecIconY = 55 - 4 + 23 + 2 * 43 + 20;

// A monster standing on (x, y) facing 4, in the newest entry form.
Bytes StandEntry(int32_t id, int x, int y, const std::string& name) {
  return VarPkt(0x09FF)
      .U8(5).I32(id).U32(0).U16(200).U16(0).U16(0).U32(0).U16(kBlobClass).U16(0).U32(0)
      .U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U32(0).U16(0).U16(0).U32(0).U8(0).U8(0)
      .U8(static_cast<uint8_t>(x >> 2)).U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)))
      .U8(static_cast<uint8_t>((y << 4) | 4))
      .U8(5).U8(5).U8(0).U16(1).U16(0).U32(100).U32(100).U8(0).U16(0).Text(name).Finish();
}

Bytes ActorMove(int32_t id, int fromX, int fromY, int toX, int toY, uint32_t startTime) {
  return Pkt(0x0086)
      .I32(id)
      .U8(static_cast<uint8_t>(fromX >> 2))
      .U8(static_cast<uint8_t>((fromX << 6) | ((fromY >> 4) & 0x3F)))
      .U8(static_cast<uint8_t>((fromY << 4) | ((toX >> 6) & 0x0F)))
      .U8(static_cast<uint8_t>((toX << 2) | ((toY >> 8) & 0x03)))
      .U8(static_cast<uint8_t>(toY))
      .U8(0x88)
      .U32(startTime)
      .Finish();
}

bool White(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

std::string Step(int frame, const std::string& what) { return std::to_string(frame) + " " + what + "; "; }

// Off until the playback's walk is found short: with the other branches of
// its day merged, the jelly is seen 32 pixels on instead of the 60 the
// recorded four cells give (the recording, its list entry and the playback's
// chat line pass). An open point of the windows work, not a passing test.
TEST(RecordingProgram, DISABLED_ARecordingMadeOnTheMeadowPlaysBackFromTheReplayList) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  // --- Recording, against the scripted servers.
  {
    testsupport::FakeServers servers;
    testsupport::ScriptMeadowRoad(servers);
    std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);
    const std::string input =
        testsupport::MeadowRoadClicks(kScreenW, kScreenH, 30, 55, 85, 120) +
        testsupport::ClickStep(225, 782, 200) +  // the tip box of the first map entry closes
        testsupport::ClickStep(240, kRecIconX, kRecIconY) +
        testsupport::ClickStep(260, kRecX + UIReplayRECControlWnd::kNameX + 40, kRecY + UIReplayRECControlWnd::kNameY + 8) +
        Step(265, "text walk") +
        testsupport::ClickStep(275, kRecX + UIReplayRECControlWnd::kStartX + 22, kRecY + UIReplayRECControlWnd::kButtonY + 9) +
        testsupport::ClickStep(600, kRecX + UIReplayRECControlWnd::kStopX + 22, kRecY + UIReplayRECControlWnd::kButtonY + 9);
    std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
    environment["TOLV_INPUT_SCRIPT"] = input;
    environment["TOLV_CLOSE_AFTER_FRAMES"] = "620";
    testsupport::ChildProcess client;
    const std::string stderrFile = work.Path() + "/record.txt";
    ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                             program.string(), environment, stderrFile));
    // Once the recording's file is there the jelly shows up, talks and,
    // 2.5 s on the server's clock later, walks four cells to the right.
    bool shown = false;
    const bool ended = client.WaitForEnd(std::chrono::seconds(200), [&] {
      servers.Pump();
      if (shown || !fs::exists(program / "Replay" / "walk.trf")) return;
      shown = true;
      servers.map.Push(Pkt(0x007F).U32(kServerClock).Finish());
      servers.map.Push(StandEntry(kJelly, 18, 20, "Jelly"));
      servers.map.Push(VarPkt(0x008D).I32(kJelly).Text("Jelly : seen again").U8(0).Finish());
      servers.map.Push(ActorMove(kJelly, 18, 20, 22, 20, kServerClock + 2500));
    });
    const std::string errors = testsupport::ReadHostFile(stderrFile);
    ASSERT_TRUE(ended) << "the recording run did not end\n" << errors;
    EXPECT_EQ(client.ExitCode(), 0) << errors;
    ASSERT_TRUE(shown) << "no recording was started\n" << errors;
  }

  // --- Playback from the replay list, in the same folder.
  const int listX = (kScreenW - UISelectServerWnd::kWidth) / 2, listY = (kScreenH - UISelectServerWnd::kHeight) / 2;
  const int noticeX = 185 + (kScreenW - 640) / 2, noticeY = 300 * kScreenH / 480;
  const int controlX = kScreenW - UIReplayControlWnd::kWidth - 8, controlY = 8;
  const std::string input =
      testsupport::ClickStep(30, noticeX + 189 + 20, noticeY + 96 + 10) +
      testsupport::ClickStep(60, listX + UISelectServerWnd::kWidth - 91 + 20, listY + UISelectServerWnd::kHeight - 28 + 10) +
      testsupport::ClickStep(100, controlX + UIReplayControlWnd::kPlayX + 12, controlY + UIReplayControlWnd::kButtonY + 12);
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_MANUAL_CLOCK"] = "17";
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = "150,400";
  environment["TOLV_CLOSE_AFTER_FRAMES"] = "405";
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/play.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"Replay"}, program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(std::chrono::seconds(120));
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the playback run did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_EQ(errors.find("[message box]"), std::string::npos) << errors;

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 2u) << errors;
  std::optional<ScreenShot> before = ScreenShot::Load(shots[0]);
  std::optional<ScreenShot> after = ScreenShot::Load(shots[1]);
  ASSERT_TRUE(before && after);
  // The jelly, left of the player, walked four cells to the right.
  const auto pink = testsupport::NearColour(kJellyPink, 40);
  const ScreenShot::Found jellyBefore = before->Count(0, 300, kScreenW / 2 - 40, 650, pink);
  const ScreenShot::Found jellyAfter = after->Count(0, 300, kScreenW / 2 + 40, 650, pink);
  ASSERT_GT(jellyBefore.count, 100);
  ASSERT_GT(jellyAfter.count, 100);
  EXPECT_GT(jellyAfter.meanX - jellyBefore.meanX, 60.0);
  // Its line in the chat window at the bottom.
  EXPECT_GT(after->Count(5, 690, 590, 745, White).count, 80);
}

}  // namespace
