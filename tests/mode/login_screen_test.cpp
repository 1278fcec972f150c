// What a player sees: the real program in a virtual X server, started with
// a launcher token and the client information pointing at the scripted
// account server, saves a screenshot of its first screen; the notice
// wallpaper and the notice box must be on it at their known places.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/jpeg.h"
#include "support/fake_servers.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"
#include "tools/login_data_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenW = 1024, kScreenH = 768;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const plat::JpegPicture& picture, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * picture.width + x) * 3;
  return Rgb{picture.bgr[at + 2], picture.bgr[at + 1], picture.bgr[at]};
}

::testing::AssertionResult Near(const plat::JpegPicture& picture, int x, int y, uint32_t rgb) {
  const Rgb p = PixelAt(picture, x, y);
  const Rgb want{static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                 static_cast<int>(rgb & 0xFF)};
  if (std::abs(p.r - want.r) <= 24 && std::abs(p.g - want.g) <= 24 && std::abs(p.b - want.b) <= 24) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << p.r << "," << p.g << "," << p.b
                                       << " where " << want.r << "," << want.g << "," << want.b << " was expected";
}

TEST(LoginScreen, TheNoticeIsShownOverItsWallpaper) {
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

  constexpr int kShotFrame = 40;
  testsupport::ChildProcess client;
  const std::string stderrFile = work.Path() + "/stderr.txt";
  std::map<std::string, std::string> environment = testsupport::ProgramOnDisplay(display, work.Path() + "/config");
  environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kShotFrame);
  environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kShotFrame + 20);
  ASSERT_TRUE(client.Start(TOLV_PROGRAM, {"/account:clientinfo.xml", "-t:TOKEN", "player1", "0", "normal"},
                           program.string(), environment, stderrFile));
  const bool ended = client.WaitForEnd(std::chrono::seconds(60), [&account] { account.Pump(); });
  std::ifstream err(stderrFile);
  const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(ended) << "the client did not end\n" << errors;
  EXPECT_EQ(client.ExitCode(), 0) << errors;
  // The notice waits for the player: nothing reached the account server yet.
  EXPECT_TRUE(account.Received().empty());

  fs::path shot;
  for (const auto& entry : fs::directory_iterator(program / "ScreenShot")) shot = entry.path();
  ASSERT_FALSE(shot.empty()) << errors;
  std::ifstream in(shot, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plat::JpegPicture picture;
  ASSERT_TRUE(plat::DecodeJpeg(bytes, picture, 1u << 24));
  ASSERT_EQ(picture.width, kScreenW);
  ASSERT_EQ(picture.height, kScreenH);

  // The notice picture (640 x 480, centred) with its border; black around it.
  const int nx = (kScreenW - 640) / 2, ny = (kScreenH - 480) / 2;
  EXPECT_TRUE(Near(picture, nx + 100, ny + 100, tools::kNoticeColour & 0xFFFFFF));
  EXPECT_TRUE(Near(picture, nx + 600, ny + 40, tools::kNoticeColour & 0xFFFFFF));
  EXPECT_TRUE(Near(picture, 60, 60, 0x000000));
  // The notice box at its place (185, 300 on a 640 x 480 screen, in proportion):
  // the box picture and its OK button.
  const int bx = 185 + (kScreenW - 640) / 2, by = 300 * kScreenH / 480;
  EXPECT_TRUE(Near(picture, bx + 140, by + 110, 0xE0E8F0));
  EXPECT_TRUE(Near(picture, bx + 189 + 20, by + 96 + 10, 0x50A050));
  EXPECT_TRUE(Near(picture, bx + 234 + 20, by + 96 + 10, 0xB05050));
}

}  // namespace
