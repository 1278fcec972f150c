// A chat room in the real program: in a virtual X server the program goes
// the login road against the scripted servers into the default meadow; the
// player opens the room-making window (Alt+C), types a title and presses
// Enter; the map server makes the room, the room window opens and takes the
// player's line, which the server echoes into the room; the player presses
// the room's Leave, the server receives the leave request and answers that
// the player left, and the window is gone. Two screenshots show the window
// with the line in its talk box, then the meadow where it stood.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "windows/status/chat_room_wnd.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Pkt;
using testsupport::Rgb;
using testsupport::ScreenShot;
using testsupport::VarPkt;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
// The tip box that opens at the first map entry has the keyboard: its close
// button (top right of its title bar on this screen) goes first.
constexpr int kTipCloseFrame = 225, kTipCloseX = 782, kTipCloseY = 200;
constexpr int kMakeKey = 240, kTitleText = 250, kTitleEnter = 255, kLineText = 285, kLineEnter = 290;
// The room closes when the server's answer to the leave request arrives; the
// frames run at the program's own pace, so the second shot leaves the
// scripted server's round trip well over a hundred frames.
constexpr int kRoomShot = 320, kLeaveClick = 330, kGoneShot = 480, kLastFrame = 485;

// The room window's place: the game registers it at (140, 90) of a 640 x 480
// screen, centred across and in proportion down.
constexpr int kRoomX = 140 + (kScreenW - 640) / 2, kRoomY = 90 * kScreenH / 480;
constexpr int kTalkLeft = kRoomX + UIChatRoomWnd::kTalkX, kTalkTop = kRoomY + UIChatRoomWnd::kListY;
constexpr int kTalkRight = kTalkLeft + UIChatRoomWnd::kTalkW, kTalkBottom = kTalkTop + UIChatRoomWnd::kListH;

bool White(Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; }
// The player's own line in the room: dark green on white.
bool DarkGreen(Rgb p) { return p.g > 70 && p.g > p.r + 40 && p.g > p.b + 40; }

TEST(ChatRoomProgram, ARoomIsMadeALineSaidInItAndTheRoomLeft) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);

  const auto step = [](int frame, const std::string& what) { return std::to_string(frame) + " " + what + "; "; };
  const std::string input =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      testsupport::ClickStep(kTipCloseFrame, kTipCloseX, kTipCloseY) + step(kMakeKey, "altkey 67") +
      step(kTitleText, "text Tea") + step(kTitleEnter, "key 13") + step(kLineText, "text hello") +
      step(kLineEnter, "key 13") +
      testsupport::ClickStep(kLeaveClick, kRoomX + UIChatRoomWnd::kLeaveX + 20,
                             kRoomY + UIChatRoomWnd::kBarButtonY + 9);

  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kRoomShot) + "," + std::to_string(kGoneShot);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kLastFrame);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  // The map server answers the room's requests as a server would.
  auto& map = servers.map;
  bool made = false, echoed = false, left = false;
  const bool ended = client.WaitForEnd(std::chrono::seconds(200), [&] {
    servers.Pump();
    if (!made && !map.ReceivedOf(0x00D5).empty()) {
      made = true;
      map.Push(Pkt(0x00D6).U8(0).Finish());
    }
    if (!echoed && !map.ReceivedOf(0x00F3).empty()) {
      echoed = true;
      map.Push(VarPkt(0x008E).Text("walker : hello").U8(0).Finish());
    }
    if (!left && !map.ReceivedOf(0x00E3).empty()) {
      left = true;
      map.Push(Pkt(0x00DD).U16(0).Fixed("walker", 24).U8(0).Finish());
    }
  });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_TRUE(made) << "no room request\n" << errors;
  EXPECT_TRUE(echoed) << "no line said\n" << errors;
  EXPECT_TRUE(left) << "no leave request\n" << errors;
  ASSERT_FALSE(map.ReceivedOf(0x00F3).empty());
  const testsupport::Bytes talk = map.ReceivedOf(0x00F3).front().bytes;
  EXPECT_NE(std::string(talk.begin(), talk.end()).find("hello"), std::string::npos);
  EXPECT_EQ(map.ReceivedOf(0x00E3).size(), 1u);
  EXPECT_EQ(map.ReceivedOf(0x00E3).front().bytes, Pkt(0x00E3).Finish());

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 2u) << errors;
  std::optional<ScreenShot> room = ScreenShot::Load(shots[0]);
  std::optional<ScreenShot> gone = ScreenShot::Load(shots[1]);
  ASSERT_TRUE(room && gone);
  const int talkArea = (kTalkRight - kTalkLeft) * (kTalkBottom - kTalkTop);
  // The room's white talk box with the line in dark green at its top.
  const int roomWhite = room->Count(kTalkLeft, kTalkTop, kTalkRight, kTalkBottom, White).count;
  EXPECT_GT(roomWhite, talkArea / 2);
  EXPECT_GT(room->Count(kTalkLeft, kTalkTop, kTalkRight, kTalkTop + 20, DarkGreen).count, 15);
  // Left: the meadow shows where the window stood. The meadow itself has
  // white in places (the map's pulsing light), so the box is judged against
  // the room's own white.
  EXPECT_LT(gone->Count(kTalkLeft, kTalkTop, kTalkRight, kTalkBottom, White).count, roomWhite / 3);
}

}  // namespace
