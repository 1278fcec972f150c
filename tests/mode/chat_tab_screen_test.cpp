// What a player sees of a chat tab dragged out of the chat window: the real
// program in a virtual X server goes the login road against the scripted
// servers (clicks on the notice, the two lists and the character's Play),
// enters the default meadow on the map server, and has its "Party" tab
// dragged out of the chat window by synthetic mouse input. The map server
// then sends party lines (the tab's kind) and the player's own lines (the
// other tab's); the screenshot shows the detached window's title strip, the
// party line in its body and none in the docked tab, where the player's own
// lines stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_servers.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::NearColour;
using testsupport::Rgb;
using testsupport::ScreenShot;
using testsupport::VarPkt;

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kNoticeClick = 30, kServiceClick = 55, kServerClick = 85, kPlayClick = 120;
// The program keeps running a while after its screenshot, so that the screen
// can be read as it stands as well.
constexpr int kDragFrame = 220, kShot = 280, kLastFrame = 400;
constexpr int32_t kOtherAccount = 2000077;

// Two docked tabs: the player's talk and the party's.
const char kLayout[] =
    "CanDragWnd = 1\r\n\r\n"
    "ChatSubWnd_1 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n\tTabState = \"On\",\r\n"
    "\tTabName = \"Talks\",\r\n\toption1 = 1,\r\n\toption2 = 1,\r\n}\r\n\r\n"
    "ChatSubWnd_2 = {\r\n\tXPos = 0,\r\n\tYPos = 0,\r\n\tWidth = 0,\r\n\tHeight = 0,\r\n\tTabState = \"On\",\r\n"
    "\tTabName = \"Party\",\r\n\toption4 = 1,\r\n}\r\n";

Bytes Text(uint16_t id, const std::string& text, bool withAccount) {
  PacketWriter w = VarPkt(id);
  if (withAccount) w.U32(static_cast<uint32_t>(kOtherAccount));
  return w.Fixed(text, text.size() + 1).Finish();
}

// The screenshot is a JPEG with its colour at half resolution, which leaves
// thin pale letters nearly white: the party's colour is looked for on the
// screen itself (0xRRGGBB), read while the program runs, pixel for pixel.
// Window pictures reach the screen through 16-bit textures, five bits a
// channel widened again by repeating their top bits: the party's (255, 200,
// 200) shows as (255, 206, 206).
constexpr uint32_t FiveBitsAChannel(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t c = (rgb >> shift) & 0xF8u;
    out |= (c | c >> 5) << shift;
  }
  return out;
}
constexpr uint32_t kPartyPink = FiveBitsAChannel(0xFFC8C8);
static_assert(kPartyPink == 0xFFCECE);
int CountColour(const std::vector<uint32_t>& pixels, uint32_t rgb) {
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), rgb));
}
bool Green(Rgb p) { return p.g > 180 && p.r < 110 && p.b < 110; }
// Light enough for the white lines and letters after the picture's compression.
bool White(Rgb p) { return p.r > 170 && p.g > 170 && p.b > 170; }

TEST(ChatTabScreen, ATabDraggedOutOfTheChatWindowShowsItsKindsInAWindowOfItsOwn) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});
  fs::create_directories(program / "SaveData");
  std::ofstream(program / "SaveData" / "ChatWndInfo_U.lua", std::ios::binary) << kLayout;

  testsupport::FakeServers servers;
  testsupport::ScriptMeadowRoad(servers);
  std::ofstream(program / "data" / "clientinfo.xml") << testsupport::MeadowClientInfo(servers);

  // The chat window lies at the bottom left, 96 high; its second tab is
  // pressed and dragged up the screen, well above the chat window.
  const int chatY = kScreenH - 96;
  const int tabX = 66, tabY = chatY + 8;
  const int dropX = 266, dropY = 300;
  const std::string input =
      testsupport::MeadowRoadClicks(kScreenW, kScreenH, kNoticeClick, kServiceClick, kServerClick, kPlayClick) +
      std::to_string(kDragFrame) + " drag " + std::to_string(tabX) + " " + std::to_string(tabY) + " " +
      std::to_string(dropX) + " " + std::to_string(dropY);

  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kShot);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kLastFrame);
  // The window took the press one pixel into the drag and followed the
  // cursor from there: it stands at the chat window's place moved by the rest.
  const int wx = 0 + dropX - (tabX + 1), wy = chatY + dropY - (tabY - 1);
  testsupport::XClient x(display);
  ASSERT_TRUE(x.Connected());
  std::vector<uint32_t> detachedTop, dockedLines;
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  // Once the map is entered the map server keeps talking: a party member's
  // line and one of the player's own, again and again until the end.
  auto lastLine = std::chrono::steady_clock::now();
  int sent = 0;
  const bool ended = client.WaitForEnd(std::chrono::seconds(200), [&] {
    servers.Pump();
    // Once the screenshot is written the screen is read as it stands: the
    // detached window's top line and the docked tab's lines.
    if (detachedTop.empty() && !testsupport::ListScreenShots(program.string()).empty()) {
      detachedTop = x.ScreenPixels(wx + 5, wy + 20, 285, 16);
      dockedLines = x.ScreenPixels(5, chatY + 18, 555, 52);
    }
    if (servers.map.ReceivedOf(0x007D).empty() || !servers.map.IsConnected()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLine < std::chrono::milliseconds(150)) return;
    lastLine = now;
    ++sent;
    servers.map.Push(Text(0x0109, "Ana : party line " + std::to_string(sent), true));
    servers.map.Push(Text(0x008E, "walker : own line " + std::to_string(sent), false));
  });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end (map lines sent: " << sent << ")\n"
                     << errors << testsupport::ReadHostFile((program / "tolvaren.log").string());
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  ASSERT_GT(sent, 0) << "the map was never entered\n"
                     << errors << testsupport::ReadHostFile((program / "tolvaren.log").string());

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 1u) << errors;
  std::optional<ScreenShot> picture = ScreenShot::Load(shots[0]);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Width(), kScreenW);

  // The title strip: the tab's white top line and left edge, the name in it.
  EXPECT_GT(picture->Count(wx + 2, wy, wx + 20, wy + 1, White).count, 8) << "the title's top line";
  EXPECT_GT(picture->Count(wx, wy + 3, wx + 1, wy + 80, White).count, 40) << "the window's left edge";
  EXPECT_GT(picture->Count(wx + 4, wy + 2, wx + 40, wy + 15, White).count, 15) << "the tab's name";
  // Its top line: the party's text in the body, in the party's colour;
  // none of the own green.
  ASSERT_FALSE(detachedTop.empty()) << "the screen was not read after the screenshot";
  EXPECT_GT(CountColour(detachedTop, kPartyPink), 20) << "the top line";
  EXPECT_LT(picture->Count(wx + 5, wy + 20, wx + 290, wy + 80, Green).count, 5);
  // The login's "Entering the map..." box went with the load: no light box
  // face in the left half of its lower rows (the tip box, which opens at the
  // first map entry with its light picture area, reaches down to its upper
  // rows).
  auto boxFace = [](Rgb p) { return p.r > 215 && p.g > 220 && p.b > 225; };
  EXPECT_LT(
      picture->Count(kScreenW / 2 - 120, kScreenH / 2 + 176, kScreenW / 2 + 40, kScreenH / 2 + 206, boxFace).count, 50)
      << "the wait box";
  // Nothing stands over the basic information window's title, and the
  // detached window's rename input is not shown before a rename.
  auto titleBlue = [](Rgb p) { return p.b > p.r + 40 && p.b > p.g + 20; };
  EXPECT_GT(picture->Count(2, 2, 60, 16, titleBlue).count, 300) << "a window over the basic information";
  EXPECT_LT(picture->Count(wx - 95, wy - 95, wx - 5, wy - 85, White).count, 40) << "the parked rename input";
  // The docked tab: the player's own lines, no party line.
  EXPECT_GT(picture->Count(5, chatY + 18, 590, chatY + 70, Green).count, 20) << "the docked tab's lines";
  EXPECT_EQ(CountColour(dockedLines, kPartyPink), 0) << "a party line in the docked tab";
}

}  // namespace
