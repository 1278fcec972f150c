// What a player sees of the default replay: the real program in a virtual X
// server, started with "Replay", is driven by synthetic clicks (the notice's
// OK, the replay list's OK, the control window's play button) at fixed frames
// of a manual clock that moves one logic step per frame, and saves two
// screenshots. The meadow's grass fills the screen, the visitor stands in
// the middle, a monster has walked between the two pictures, and the
// guide's line has reached the chat window.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mode/login_windows.h"
#include "mode/replay_control_wnd.h"
#include "session/session_ids.h"
#include "support/drawn_text.h"
#include "support/login_road.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/hud_data_writer.h"
#include "tools/meadow_show_writer.h"
#include "tools/meadow_writer.h"
#include "tools/msg_string_texts.h"
#include "tools/sign_board_data_writer.h"
#include "tools/skill_data_writer.h"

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

namespace {

using testsupport::DrawnText;

bool Dark(Rgb p) { return p.r < 80 && p.g < 80 && p.b < 90; }
bool Bright(Rgb p) { return std::max({p.r, p.g, p.b}) > 170 && p.r + p.g + p.b > 360; }

// The smallest rectangle holding the pixels of [x0, x1) x [y0, y1) for
// which the test holds (inclusive bounds).
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < 0; }
};
Box BoxOf(const ScreenShot& shot, int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) {
  Box box;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!test(shot.At(x, y))) continue;
      box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
      box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
    }
  }
  return box;
}

// The basic information window's compact line, in its black, where the
// window writes it (face 1, height 14, at (9, 20) of the window at the top
// left).
bool ShowsLevelLine(const ScreenShot& shot, const std::string& line) {
  return testsupport::FindText(shot, DrawnText(line, 14, false, 1), Dark, 0.8, 0, 12, 230, 40).has_value();
}

// What the recording shows of the visitor agrees with itself: before play
// the basic information window shows her snapshot (the experience too), play
// changes nothing of it until something happens, the jelly's fall levels her
// up at once (never a full bar first), the potion lies where the jelly fell,
// and stop takes the window back to the snapshot. No bright glow hangs under
// the menu bar (the meadow's paw is a small dusky picture).
TEST(ReplayScreen, WhatTheRecordingShowsOfTheVisitorAgreesWithItself) {
  constexpr uint32_t round = tools::kFirstShowRound;
  constexpr int kBeforePlay = kPlayFrame - 10, kAfterPlay = kPlayFrame + 30;
  const int levelled = FrameAt(round + tools::kShowLevelUpAt) + 40;
  const int potion = FrameAt(round + tools::kShowItemFallsAt) + 20;
  const int stop = FrameAt(round + tools::kShowWalkBackAt) + 60, stopped = stop + 20;
  const std::string stopClick =
      testsupport::ClickStep(stop, UIReplayControlWnd::LeftEdge(kScreenW) + UIReplayControlWnd::kStopX + 12,
                             UIReplayControlWnd::kTop + UIReplayControlWnd::kButtonY + 12);
  const std::vector<ScreenShot> pictures =
      RunReplay(stopClick, {kBeforePlay, kAfterPlay, levelled, potion, stopped}, stopped + 5);
  ASSERT_EQ(pictures.size(), 5u);

  const std::string snapshotLine = "Lv. 7 / Novice / Lv. 4 / Exp. 60.0 %";
  EXPECT_TRUE(ShowsLevelLine(pictures[0], snapshotLine)) << "before play";
  EXPECT_TRUE(ShowsLevelLine(pictures[1], snapshotLine)) << "after play";
  EXPECT_TRUE(ShowsLevelLine(pictures[2], "Lv. 8 / Novice / Lv. 4 / Exp. 16.0 %")) << "levelled";
  EXPECT_TRUE(ShowsLevelLine(pictures[4], snapshotLine)) << "after stop";

  // The potion (red, with a dark red rim) on the jelly's cell, up and right
  // of the visitor, where the jelly stood; none beside her.
  const auto potionRed = testsupport::NearColour(0xD8282C, 45);
  EXPECT_GT(pictures[3].Count(700, 200, 800, 300, potionRed).count, 15);
  EXPECT_LT(pictures[3].Count(520, 330, 620, 430, potionRed).count, 5);

  // Under the menu bar and right of it, where the paw floats: no patch of
  // near white.
  const auto glow = [](Rgb p) { return p.r > 225 && p.g > 225 && p.b > 225; };
  EXPECT_LT(pictures[0].Count(225, 35, 470, 240, glow).count, 200);
}

// The playback's windows as the game lays them out, with our words: the
// replay control's buttons name their keys in their tooltips; the enlarged
// minimap (Ctrl+Tab) shows the meadow's picture with its pond, and its zoom
// button enlarges it while the recording plays; the skill window's bar
// shows its check box's label and the tree its skill's whole name; the Esc
// menu's title names the visitor's code; after her level up the status
// window counts her points, its names clear of its numbers; with the camera
// turned the framed picture stays beneath the visitor's HP bar.
TEST(ReplayScreen, TheWindowsShowTheirKeysPicturesAndWordsInTheirPlaces) {
  const int controlX = UIReplayControlWnd::LeftEdge(kScreenW), controlY = UIReplayControlWnd::kTop;
  const int slowerX = controlX + UIReplayControlWnd::kSlowerX + 12;
  const int buttonsY = controlY + UIReplayControlWnd::kButtonY + 12;
  const int zoomInX = kScreenW - 145 + 128 - 55 + 6, zoomInY = 17 + 128 + 6;
  const auto step = [](int frame, const std::string& what) { return std::to_string(frame) + " " + what + "; "; };
  const auto at = [](int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); };
  // The mouse comes to rest on the slower button (a drag from the control's
  // face, which is no button: nothing is clicked).
  std::string input = step(110, "drag" + at(controlX + 150, controlY + 60) + at(slowerX, buttonsY));
  input += step(140, "ctrlkey 9") + testsupport::ClickStep(170, zoomInX, zoomInY) + step(185, "ctrlkey 9");
  input += step(190, "altkey 83") + step(205, "altkey 83") + step(210, "key 27") + step(225, "key 27");
  input += step(230, "rdrag 300 560 380 560");
  constexpr size_t kTurnShots = 10;  // one every 3 frames as the camera turns
  const int levelled = FrameAt(tools::kFirstShowRound + tools::kShowLevelUpAt) + 20;
  input += step(levelled, "altkey 65");
  std::vector<int> shots = {125, 160, 180, 200, 220};
  constexpr size_t kTurned = 5;
  for (size_t i = 0; i < kTurnShots; ++i) shots.push_back(234 + 3 * static_cast<int>(i));
  const int status = levelled + 15;
  shots.push_back(status);
  const std::vector<ScreenShot> pictures = RunReplay(input, shots, status + 5);
  ASSERT_EQ(pictures.size(), shots.size());

  // The slower button's tooltip, 20 pixels over it: its key.
  EXPECT_TRUE(testsupport::FindText(pictures[0], DrawnText("Ctrl+Left", 12, false), Bright, 0.7, controlX - 20, 0,
                                    controlX + 150, 40)
                  .has_value());

  // The pond in the minimap's picture, and larger and further left (out
  // from the visitor in the middle) after zoom in.
  const auto water = testsupport::NearColour(tools::kMeadowPictureWater, 30);
  const int left = kScreenW - 144, top = 16;
  const ScreenShot::Found pond = pictures[1].Count(left, top, left + 128, top + 128, water);
  const ScreenShot::Found zoomed = pictures[2].Count(left, top, left + 128, top + 128, water);
  EXPECT_GT(pond.count, 200);
  EXPECT_GT(zoomed.count, pond.count * 14 / 10);
  EXPECT_LT(zoomed.meanX, pond.meanX - 5);

  // The skill window (at 360, 200): its bar light, the check box's label on
  // it, and the novice's first skill named whole over its cell.
  const ScreenShot& skills = pictures[3];
  EXPECT_TRUE(testsupport::NearColour(tools::kHudSkillBar, 24)(skills.At(600, 210)));
  EXPECT_TRUE(testsupport::FindText(skills, DrawnText(tools::MsgStringTexts().at(1376), 12, false), Dark, 0.8, 780, 195,
                                    920, 225)
                  .has_value());
  const auto treeGrey = [](Rgb p) { return p.r < 150 && p.g < 150 && p.b < 150; };
  EXPECT_TRUE(testsupport::FindText(skills, DrawnText(tools::DefaultSkillNames().front(), 11, false), treeGrey, 0.7,
                                    400, 215, 480, 245)
                  .has_value());

  // The Esc menu (at 377, 480): "Options" and the visitor's code.
  const std::string title = tools::MsgStringTexts().at(1483) + " (" + CSessionIds::MakeCharCodeText(110001) + ")";
  EXPECT_TRUE(
      testsupport::FindText(pictures[4], DrawnText(title, 12, false), Dark, 0.8, 377, 470, 377 + 280, 500).has_value())
      << title;

  // The framed picture turned past the visitor: wherever it meets her HP bar,
  // the bar's green shows over it.
  int met = 0;
  for (size_t i = kTurned; i < kTurned + kTurnShots; ++i) {
    const ScreenShot& turned = pictures[i];
    const Box picture = BoxOf(turned, 380, 330, 700, 470, testsupport::NearColour(tools::kSignPictureSky, 30));
    const Box bar = BoxOf(turned, 380, 330, 700, 470, testsupport::NearColour(0x16EA25, 50));  // its HP
    if (picture.Empty() || bar.Empty()) continue;
    const int left = std::max(picture.x0, bar.x0), right = std::min(picture.x1, bar.x1);
    if (right - left < 6 || bar.y0 < picture.y0 || bar.y1 > picture.y1) continue;
    ++met;
    EXPECT_GT(turned.Count(left, bar.y0, right, bar.y1 + 1, testsupport::NearColour(0x16EA25, 50)).count,
              (right - left) / 2)
        << "shot " << i;
  }
  EXPECT_GT(met, 0) << "the picture never met the HP bar";

  // The status window (at 377, 480) after her level up: three points, and
  // nothing of the names between the middle column's names and numbers.
  const ScreenShot& sheet = pictures.back();
  EXPECT_TRUE(
      testsupport::FindText(sheet, DrawnText("3", 14, false, 1), Dark, 0.8, 377 + 240, 480 + 75, 377 + 280, 480 + 105)
          .has_value());
  EXPECT_LT(sheet.Count(377 + 142, 480 + 20, 377 + 148, 480 + 80, Dark).count, 4);
}

}  // namespace
