// What a player sees: the real program in a virtual X server, started with
// a launcher token and the client information pointing at the scripted
// account server, saves a screenshot of its first screen and one after a
// click on the notice's OK. The notice wallpaper and the notice box with its
// labelled buttons must be on the first; the service list with its title and
// labelled buttons over the login wallpaper on the second.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "mode/login_windows.h"
#include "support/fake_servers.h"
#include "support/screen_shots.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/login_data_writer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::NearColour;
using testsupport::Rgb;
using testsupport::ScreenShot;

constexpr int kScreenW = 1024, kScreenH = 768;
// The notice is shown first; the click on its OK comes after the first
// picture, the second picture when the list stands.
constexpr int kNoticeShot = 40, kClickFrame = 50, kListShot = 90, kLastFrame = 100;

::testing::AssertionResult Near(const ScreenShot& picture, int x, int y, uint32_t rgb) {
  if (NearColour(rgb, 24)(picture.At(x, y))) return ::testing::AssertionSuccess();
  const Rgb p = picture.At(x, y);
  return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << p.r << "," << p.g << "," << p.b
                                       << " where " << std::hex << (rgb & 0xFFFFFF) << " was expected";
}

bool White(Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Dark(Rgb p) { return p.r < 60 && p.g < 60 && p.b < 60; }

// A box button of the default data at (x, y): its face colour around its
// word, and the word's white letters.
void ExpectLabelledButton(const ScreenShot& picture, int x, int y, uint32_t face, const char* what) {
  const int x1 = x + tools::kLoginButtonWidth, y1 = y + tools::kLoginButtonHeight;
  EXPECT_GT(picture.Count(x, y, x1, y1, NearColour(face, 24)).count, 150) << what << ": its face";
  EXPECT_GT(picture.Count(x + 2, y + 2, x1 - 2, y1 - 2, White).count, 12) << what << ": its word";
}

TEST(LoginScreen, TheNoticeAndTheServiceListAreShownOverTheirWallpapers) {
  testsupport::XvfbServer display(kScreenW, kScreenH);
  ASSERT_TRUE(display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
  testsupport::TempDir work;
  const fs::path program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, work.Path(), {"data", "System"});

  testsupport::ScriptedServer account(testsupport::ServerKind::Account);
  account.Expect(0x0825);
  std::ofstream(program / "data" / "clientinfo.xml")
      << "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\n<clientinfo>\n"
         "  <servicetype>korea</servicetype>\n  <servertype>primary</servertype>\n"
         "  <connection><display>Fake</display><address>127.0.0.1</address><port>"
      << account.Port() << "</port><version>7</version></connection>\n</clientinfo>\n";

  // The notice box stands at (185, 300) of a 640 x 480 screen, in proportion;
  // its OK button at (189, 96) in it, Cancel at (234, 96).
  const int bx = 185 + (kScreenW - 640) / 2, by = 300 * kScreenH / 480;
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kNoticeShot) + "," + std::to_string(kListShot);
  environment["TOLV_INPUT_SCRIPT"] =
      std::to_string(kClickFrame) + " click " + std::to_string(bx + 189 + 4) + " " + std::to_string(by + 96 + 4);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kLastFrame);
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(std::chrono::seconds(180), [&account] { account.Pump(); });
  const std::string errors = testsupport::ReadHostFile(stderrFile);
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  // The list waits for the player: nothing reached the account server yet.
  EXPECT_TRUE(account.Received().empty());

  const std::vector<std::string> shots = testsupport::ListScreenShots(program.string());
  ASSERT_EQ(shots.size(), 2u) << errors;
  std::optional<ScreenShot> notice = ScreenShot::Load(shots[0]);
  std::optional<ScreenShot> list = ScreenShot::Load(shots[1]);
  ASSERT_TRUE(notice && list);
  ASSERT_EQ(notice->Width(), kScreenW);
  ASSERT_EQ(notice->Height(), kScreenH);

  // The notice picture (640 x 480, centred) with its border; black around it.
  const int nx = (kScreenW - 640) / 2, ny = (kScreenH - 480) / 2;
  EXPECT_TRUE(Near(*notice, nx + 100, ny + 100, tools::kNoticeColour & 0xFFFFFF));
  EXPECT_TRUE(Near(*notice, nx + 600, ny + 40, tools::kNoticeColour & 0xFFFFFF));
  EXPECT_TRUE(Near(*notice, 60, 60, 0x000000));
  // The notice box, its text in the viewer and its two labelled buttons.
  EXPECT_TRUE(Near(*notice, bx + 140, by + 110, 0xE0E8F0));
  EXPECT_GT(notice->Count(bx + 12, by + 24, bx + 268, by + 60, Dark).count, 40) << "the notice text";
  ExpectLabelledButton(*notice, bx + 189, by + 96, tools::kLoginOkFace, "OK");
  ExpectLabelledButton(*notice, bx + 234, by + 96, tools::kLoginCancelFace, "Cancel");

  // The service list, centred over the login wallpaper: sky above, the game's
  // name in its letters, hills below.
  EXPECT_TRUE(Near(*list, 20, 10, tools::kLoginSkyTop));
  EXPECT_TRUE(Near(*list, kScreenW - 20, 10, tools::kLoginSkyTop));
  EXPECT_TRUE(Near(*list, 20, kScreenH - 40, tools::kLoginHillNear & 0xFFFFFF));
  EXPECT_GT(list->Count(0, tools::kLoginTitleTop, kScreenW, tools::kLoginTitleBottom,
                        NearColour(tools::kLoginTitleColour, 24))
                .count,
            1500)
      << "the game's name";
  const int lx = (kScreenW - UISelectServerWnd::kWidth) / 2, ly = (kScreenH - UISelectServerWnd::kHeight) / 2;
  EXPECT_GT(list->Count(lx + 16, ly + 1, lx + 160, ly + 16, Dark).count, 30) << "the list's title";
  ExpectLabelledButton(*list, lx + UISelectServerWnd::kWidth - 91, ly + UISelectServerWnd::kHeight - 28,
                       tools::kLoginOkFace, "the list's OK");
  ExpectLabelledButton(*list, lx + UISelectServerWnd::kWidth - 46, ly + UISelectServerWnd::kHeight - 28,
                       tools::kLoginCancelFace, "the list's Cancel");
}

}  // namespace
