// What a player sees of the default replay: the real program in a virtual X
// server, started with "Replay", is driven by synthetic clicks (the notice's
// OK, the replay list's OK, the control window's play button) at fixed frames
// of a manual clock that moves one logic step per frame, and saves two
// screenshots. The meadow's grass fills the screen, the visitor stands in
// the middle, a monster has walked between the two pictures, and the
// guide's line has reached the chat window.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mode/login_windows.h"
#include "mode/replay_control_wnd.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/meadow_show_writer.h"
#include "tools/sign_board_data_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenW = 1024, kScreenH = 768;

// The frames of the run: the clicks, then a picture while everybody stands
// at home and one when the walkers are at the far end of their first walk
// (each frame is 17 ms of play).
constexpr int kNoticeFrame = 30, kListFrame = 60, kPlayFrame = 100;
constexpr int kFirstShot = 150, kSecondShot = 230, kLastFrame = 240;

using testsupport::Rgb;
using testsupport::ScreenShot;

bool Grass(Rgb p) { return p.g > p.r + 30 && p.g > p.b + 30; }
bool White(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }

constexpr uint32_t kAuburnHair = 0xB04A28;  // the visitor's hair colour (her palette)
constexpr uint32_t kJellyPink = 0xF08CB4;

// Runs the default replay in the real program: the clicks that start it, then
// the extra input; screenshots at the frames given, which must all be taken.
std::vector<ScreenShot> RunReplay(const std::string& extraInput, const std::vector<int>& shotFrames, int lastFrame) {
  std::vector<ScreenShot> pictures;
  testsupport::XvfbServer display(kScreenW, kScreenH);
  EXPECT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  if (!display.IsRunning()) return pictures;
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System", "Replay"});

  // The notice box stands at (185, 300) of a 640 x 480 screen, in proportion,
  // its OK button at (189, 96) in it; the replay list is centred, its OK 91
  // and 28 from its right and bottom edges; the control window is placed at
  // the top right.
  const int noticeX = 185 + (kScreenW - 640) / 2, noticeY = 300 * kScreenH / 480;
  const int listX = (kScreenW - UISelectServerWnd::kWidth) / 2, listY = (kScreenH - UISelectServerWnd::kHeight) / 2;
  const int controlX = UIReplayControlWnd::LeftEdge(kScreenW), controlY = UIReplayControlWnd::kTop;
  const auto click = [](int frame, int x, int y) {
    return std::to_string(frame) + " click " + std::to_string(x) + " " + std::to_string(y) + "; ";
  };
  const std::string input =
      click(kNoticeFrame, noticeX + 189 + 20, noticeY + 96 + 10) +
      click(kListFrame, listX + UISelectServerWnd::kWidth - 91 + 20, listY + UISelectServerWnd::kHeight - 28 + 10) +
      click(kPlayFrame, controlX + UIReplayControlWnd::kPlayX + 12, controlY + UIReplayControlWnd::kButtonY + 12) +
      extraInput;
  std::string shots;
  for (int frame : shotFrames) shots += (shots.empty() ? "" : ",") + std::to_string(frame);

  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_MANUAL_CLOCK"] = "17";
  environment["TOLV_INPUT_SCRIPT"] = input;
  environment["TOLV_SCREENSHOT_AT_FRAME"] = shots;
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(lastFrame);
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  EXPECT_TRUE(client.Start(TOLV_PROGRAM, {"Replay"}, program.string(), environment, stderrFile));
  // The skills' run plays past the first show round: on a loaded machine
  // (every test binary at once, under the sanitizers) it needs more than two
  // minutes, as the other whole-program tests allow for.
  const bool ended = client.WaitForEnd(std::chrono::seconds(200));
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  EXPECT_TRUE(ended) << "the client did not end\n" << errors;
  if (!ended) return pictures;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  EXPECT_EQ(errors.find("[message box]"), std::string::npos) << errors;
  // Every file the login screens, the meadow, the control window and the
  // recording's skills ask for is in the default data.
  for (const std::string& name : testsupport::MissingResources(errors)) ADD_FAILURE() << name;

  const std::vector<std::string> files = testsupport::ListScreenShots(program.string());
  EXPECT_EQ(files.size(), shotFrames.size()) << errors;
  for (const std::string& shot : files) {
    std::optional<ScreenShot> picture = ScreenShot::Load(shot);
    EXPECT_TRUE(picture) << shot;
    if (!picture) continue;
    EXPECT_EQ(picture->Width(), kScreenW);
    EXPECT_EQ(picture->Height(), kScreenH);
    pictures.push_back(std::move(*picture));
  }
  if (pictures.size() != shotFrames.size()) pictures.clear();
  return pictures;
}

TEST(ReplayScreen, TheMeadowLivesPlayerMonstersAndChatInTheRealProgram) {
  const std::vector<ScreenShot> pictures = RunReplay("", {kFirstShot, kSecondShot}, kLastFrame);
  ASSERT_EQ(pictures.size(), 2u);
  const ScreenShot& before = pictures[0];
  const ScreenShot& after = pictures[1];

  // The ground: grass over most of the view between the windows.
  const int band = kScreenW * (650 - 100);
  EXPECT_GT(after.Count(0, 100, kScreenW, 650, Grass).count, band / 2);
  // The visitor in the middle of the screen, drawn with her hair palette.
  for (const ScreenShot* p : {&before, &after}) {
    EXPECT_GT(p->Count(kScreenW / 2 - 60, 250, kScreenW / 2 + 60, 400, testsupport::NearColour(kAuburnHair, 40)).count,
              30);
  }
  // The jelly left of the visitor walked four cells to the right.
  const ScreenShot::Found jellyBefore =
      before.Count(0, 380, kScreenW / 2 - 60, 650, testsupport::NearColour(kJellyPink, 40));
  const ScreenShot::Found jellyAfter =
      after.Count(0, 380, kScreenW / 2 - 60, 650, testsupport::NearColour(kJellyPink, 40));
  ASSERT_GT(jellyBefore.count, 100);
  ASSERT_GT(jellyAfter.count, 100);
  EXPECT_GT(jellyAfter.meanX - jellyBefore.meanX, 60.0);
  // The guide's first line (1.5 s into the recording) in the chat window's
  // history, white on its backdrop: not there before it was said (the
  // greeting of the first map after the login stands there already).
  const auto chatText = [](const ScreenShot& p) { return p.Count(5, 690, 590, 745, White).count; };
  EXPECT_GT(chatText(after), chatText(before) + 80);
  // The menu icon bar snapped under the basic information window, expanded:
  // its nineteen slate-blue icons over the dark backdrop, not the backdrop
  // alone.
  constexpr uint32_t kIconFace = 0x5A6E96;
  EXPECT_GT(after.Count(0, 40, 230, 260, testsupport::NearColour(kIconFace, 30)).count, 19 * 100);
}

}  // namespace

namespace {

// The default data's decorations on the meadow: a sign board with a yellow
// line and a framed landscape with a blue sky, both standing over their
// cells as the camera turns (a right-button drag between the two pictures).
TEST(ReplayScreen, TheMeadowsSignBoardAndPictureFollowTheCamera) {
  constexpr int kTurnFrame = 170, kBeforeTurn = 160, kAfterTurn = 200, kEnd = 210;
  const std::string turn = std::to_string(kTurnFrame) + " rdrag 300 560 420 560; ";
  const std::vector<ScreenShot> pictures = RunReplay(turn, {kBeforeTurn, kAfterTurn}, kEnd);
  ASSERT_EQ(pictures.size(), 2u);
  // The line is thin, and the JPEG smears it into the wood: any strong yellow.
  static_assert(tools::kSignBoardTextColour == 0xFFFFE000);
  const auto text = [](Rgb p) { return p.r > 150 && p.g > 120 && p.b < 100 && p.r - p.b > 100; };
  const auto picture = testsupport::NearColour(tools::kSignPictureSky, 30);
  const auto boardFace = testsupport::NearColour(0x6B4A30, 24);
  std::vector<ScreenShot::Found> found;
  for (const ScreenShot& p : pictures) {
    EXPECT_GT(p.Count(0, 40, kScreenW, 660, text).count, 15);
    EXPECT_GT(p.Count(0, 40, kScreenW, 660, boardFace).count, 1500);
    found.push_back(p.Count(0, 40, kScreenW, 660, picture));
    EXPECT_GT(found.back().count, tools::kSignPictureW * tools::kSignPictureH / 4);
  }
  // The picture moved across the screen with its point as the camera turned.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_GT(std::abs(found[1].meanX - found[0].meanX), 10.0);
}

}  // namespace

namespace {

// The frame at which the recording has played `ms` (it starts at the play
// click; each frame is 17 ms of play).
constexpr int FrameAt(uint32_t ms) { return kPlayFrame + static_cast<int>(ms / 17); }

// The guide's skills in the default recording, run through the game's own
// packet handlers and effects: a picture before the first round, one as the
// heal's green number rises over the visitor, one with the ground spell's
// pillar of light standing on its cell beside her, one with the guide's
// first blow counted in white over the jelly, and one with the level aura
// rising through her.
TEST(ReplayScreen, TheGuidesSkillsShowTheirEffectsOnTheMeadow) {
  constexpr uint32_t round = tools::kFirstShowRound;
  const int before = FrameAt(round) - 10;
  const int heal = FrameAt(round + tools::kShowHealAt) + 15;
  const int pillar = FrameAt(round + tools::kShowPillarAt) + 60;
  const int blows = FrameAt(round + tools::kShowFirstStrikeAt) + 8;
  const int aura = FrameAt(round + tools::kShowLevelUpAt) + 30;
  const std::vector<ScreenShot> pictures = RunReplay("", {before, heal, pillar, blows, aura}, aura + 5);
  ASSERT_EQ(pictures.size(), 5u);

  // The heal's number (150) in bright green over the visitor's head.
  const auto brightGreen = [](Rgb p) { return p.g > 200 && p.r < 120 && p.b < 120; };
  const auto overVisitor = [&](const ScreenShot& p, const std::function<bool(Rgb)>& test) {
    return p.Count(kScreenW / 2 - 112, 150, kScreenW / 2 + 138, 320, test).count;
  };
  EXPECT_LT(overVisitor(pictures[0], brightGreen), 100);
  EXPECT_GT(overVisitor(pictures[1], brightGreen), 600);
  // The pillar: a tall column of pale light on the spell's cell, up and to
  // the left of the visitor, where grass was before.
  const auto pale = [](Rgb p) { return p.r > 170 && p.g > 140 && p.b > 140; };
  const auto onPillarCell = [&](const ScreenShot& p) { return p.Count(380, 120, 450, 300, pale); };
  EXPECT_LT(onPillarCell(pictures[0]).count, 400);
  const ScreenShot::Found column = onPillarCell(pictures[2]);
  EXPECT_GT(column.count, 3000);
  EXPECT_NEAR(column.meanX, 415.0, 25.0);
  // The first blow: its number in white digits with dark edges rising from
  // the jelly up and to the right of the visitor, which stays where it stood.
  const auto overJelly = [&](const ScreenShot& p) { return p.Count(740, 160, 860, 250, White).count; };
  EXPECT_LT(overJelly(pictures[0]), 300);
  EXPECT_GT(overJelly(pictures[3]), 1000);
  EXPECT_GT(pictures[3].Count(700, 240, 800, 300, testsupport::NearColour(kJellyPink, 40)).count, 400);
  // The aura: a golden column rising through the visitor.
  const auto golden = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b < 190; };
  const auto aboveVisitor = [&](const ScreenShot& p) {
    return p.Count(kScreenW / 2 - 52, 0, kScreenW / 2 + 58, 250, golden).count;
  };
  EXPECT_LT(aboveVisitor(pictures[0]), 300);
  EXPECT_GT(aboveVisitor(pictures[4]), 2000);
}

}  // namespace
