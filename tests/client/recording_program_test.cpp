// A recording made in the real program and played back in it: in a virtual
// X server the program goes the login road into the default meadow, the
// player opens the recording control from the menu icon bar, names the
// recording and starts it; the map server then shows a jelly that talks,
// and walks once the player has clicked it, and the player stops the
// recording. The program is started again in the same folder with
// "Replay": the login screen's replay list offers the recording, the player
// plays it, and two screenshots show the jelly walked and its line in the
// chat window. Both runs keep the manual clock, so the recorded times, and
// what the playback shows at a frame, are the same on any machine.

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

// The recording run: the recording starts at one frame, the player clicks
// the jelly about 1.5 s (of the manual clock's 17 ms frames) later, and the
// recording stops 2.5 s after that, long after the 0.8 s walk has ended.
constexpr int kStartFrame = 275, kClickFrame = kStartFrame + 90, kStopFrame = kClickFrame + 150;
constexpr uint32_t kClickGapMs = (kClickFrame - kStartFrame) * 17;
// The playback run: play is pressed at one frame and the clock starts a few
// frames on; the jelly comes at once and walks about 90 frames later. The
// first shot falls between, the second after the walk, before the end.
constexpr int kPlayFrame = 100, kBeforeShot = kPlayFrame + 50, kAfterShot = kPlayFrame + 200;
// Where the standing jelly is seen in the recording run.
constexpr int kJellyClickX = 205, kJellyClickY = 500;

// The recording control's place (top right, 160 down) and its controls.
constexpr int kRecX = kScreenW - UIReplayRECControlWnd::kWidth - 8, kRecY = 160;
// The menu icon bar hangs under the basic information window (220 x 55 at the
// top left) with its pictures 4 pixels into it; "rec" is its thirteenth icon,
// in a grid of five 42 x 43 cells from (9, 23).
constexpr int kRecIconX = 9 + 2 * 42 + 20, kRecIconY = 55 - 4 + 23 + 2 * 43 + 20;

// A monster standing on (x, y) facing 4, in the newest entry form.
Bytes StandEntry(int32_t id, int x, int y, const std::string& name) {
  return VarPkt(0x09FF)
      .U8(5)
      .I32(id)
      .U32(0)
      .U16(200)
      .U16(0)
      .U16(0)
      .U32(0)
      .U16(kBlobClass)
      .U16(0)
      .U32(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U16(0)
      .U32(0)
      .U16(0)
      .U16(0)
      .U32(0)
      .U8(0)
      .U8(0)
      .U8(static_cast<uint8_t>(x >> 2))
      .U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)))
      .U8(static_cast<uint8_t>((y << 4) | 4))
      .U8(5)
      .U8(5)
      .U8(0)
      .U16(1)
      .U16(0)
      .U32(100)
      .U32(100)
      .U8(0)
      .U16(0)
      .Text(name)
      .Finish();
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

// A server move whose start lies ahead of the client's clock pulls the clock
// forward: the walk starts as soon as the move arrives, whatever start it
// names. So the map server sends it only when the player clicks the jelly,
// well after it came, which puts a second and a half of the recording
// between the two on any machine.
TEST(RecordingProgram, ARecordingMadeOnTheMeadowPlaysBackFromTheReplayList) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  // --- Recording, against the scripted servers.
  {
    testsupport::FakeServers servers;
    testsupport::ScriptMeadowRoad(servers);
    std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);
    const std::string input = testsupport::MeadowRoadClicks(kScreenW, kScreenH, 30, 55, 85, 120) +
                              testsupport::ClickStep(225, 782, 200) +  // the tip box of the first map entry closes
                              testsupport::ClickStep(240, kRecIconX, kRecIconY) +
                              testsupport::ClickStep(260, kRecX + UIReplayRECControlWnd::kNameX + 40,
                                                     kRecY + UIReplayRECControlWnd::kNameY + 8) +
                              Step(265, "text walk") +
                              testsupport::ClickStep(kStartFrame, kRecX + UIReplayRECControlWnd::kStartX + 22,
                                                     kRecY + UIReplayRECControlWnd::kButtonY + 9) +
                              testsupport::ClickStep(kClickFrame, kJellyClickX, kJellyClickY) +
                              testsupport::ClickStep(kStopFrame, kRecX + UIReplayRECControlWnd::kStopX + 22,
                                                     kRecY + UIReplayRECControlWnd::kButtonY + 9);
    std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
    environment["TOLV_MANUAL_CLOCK"] = "17";
    environment["TOLV_INPUT_SCRIPT"] = input;
    environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kStopFrame + 20);
    testsupport::ChildProcess client;
    const std::string stderrFile = work.Path() + "/record.txt";
    ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                             program.string(), environment, stderrFile));
    // Once the recording's file is there the jelly shows up and talks; when
    // the player clicks it (the client asks its name and ends an attack) it
    // walks four cells to the right.
    bool shown = false, walked = false;
    const bool ended = client.WaitForEnd(std::chrono::seconds(200), [&] {
      servers.Pump();
      if (!shown && fs::exists(program / "Replay" / "walk.trf")) {
        shown = true;
        servers.map.Push(Pkt(0x007F).U32(kServerClock).Finish());
        servers.map.Push(StandEntry(kJelly, 18, 20, "Jelly"));
        servers.map.Push(VarPkt(0x008D).I32(kJelly).Text("Jelly : seen again").U8(0).Finish());
      }
      if (shown && !walked && (!servers.map.ReceivedOf(0x0369).empty() || !servers.map.ReceivedOf(0x0118).empty())) {
        walked = true;
        servers.map.Push(ActorMove(kJelly, 18, 20, 22, 20, kServerClock + kClickGapMs));
      }
    });
    const std::string errors = testsupport::ReadHostFile(stderrFile);
    ASSERT_TRUE(ended) << "the recording run did not end\n" << errors;
    EXPECT_EQ(client.ExitCode(), 0) << errors;
    ASSERT_TRUE(shown) << "no recording was started\n" << errors;
    ASSERT_TRUE(walked) << "the click on the jelly reached no server\n" << errors;
  }

  // --- Playback from the replay list, in the same folder.
  const int listX = (kScreenW - UISelectServerWnd::kWidth) / 2, listY = (kScreenH - UISelectServerWnd::kHeight) / 2;
  const int noticeX = 185 + (kScreenW - 640) / 2, noticeY = 300 * kScreenH / 480;
  const int controlX = UIReplayControlWnd::LeftEdge(kScreenW), controlY = UIReplayControlWnd::kTop;
  const std::string input = testsupport::ClickStep(30, noticeX + 189 + 20, noticeY + 96 + 10) +
                            testsupport::ClickStep(60, listX + UISelectServerWnd::kWidth - 91 + 20,
                                                   listY + UISelectServerWnd::kHeight - 28 + 10) +
                            testsupport::ClickStep(kPlayFrame, controlX + UIReplayControlWnd::kPlayX + 12,
                                                   controlY + UIReplayControlWnd::kButtonY + 12);
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_MANUAL_CLOCK"] = "17";
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kBeforeShot) + "," + std::to_string(kAfterShot);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kAfterShot + 5);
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
