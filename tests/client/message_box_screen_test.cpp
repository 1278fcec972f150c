// What a player sees of the program's message boxes: the real program in a
// virtual X server shows each box in a window of its own, drawn by the
// program (text, icon and button; no helper program), answers it from the
// keyboard, and goes on or ends as it should.
// - Without a sound device the start stops at the sound step with its error
//   box; Enter answers it, the program ends and says on standard error how
//   far it got and why.
// - A missing resource at the first frame shows its box once, over the
//   game's window; once it is answered the game is the active window again
//   and goes on drawing (its screenshot is taken).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/jpeg.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned long kKeyReturn = 0xFF0D;  // XK_Return

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Near(uint32_t rgb, uint32_t want, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((rgb >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// A box's pixels as the screen shows them.
struct Seen {
  int paper = 0;  // the white text area
  int ink = 0;    // black text
  int icon = 0;   // the red error mark
};

Seen Look(const std::vector<uint32_t>& pixels) {
  Seen seen;
  for (uint32_t p : pixels) {
    if (p == 0xFFFFFF) ++seen.paper;
    if (Near(p, 0x000000, 40)) ++seen.ink;
    if (Near(p, 0xD03030, 30)) ++seen.icon;
  }
  return seen;
}

class MessageBoxScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_display.IsRunning()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(m_screen.Connected());
    m_program = testsupport::MakeProgramFolder(TOLV_BUILD_DIR, m_work.Path(), {"data", "System"});
    m_environment = testsupport::ProgramOnDisplay(m_display, m_work.Path() + "/config");
  }

  void Start() { ASSERT_TRUE(m_client.Start(TOLV_PROGRAM, {}, m_program, m_environment, StderrFile())); }
  std::string StderrFile() const { return m_work.Path() + "/stderr.txt"; }

  // Waits (bounded) for a box of that title to be on the screen with its
  // text and its error mark drawn; every box seen on the way is counted.
  // The bound only guards against a hang: the start on a machine whose every
  // core is busy has taken a minute.
  std::optional<testsupport::XClient::Window> WaitForBox(const std::string& title, Seen& seen) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline && !m_client.Poll()) {
      std::optional<testsupport::XClient::Window> box = FindBox(title);
      if (box) {
        seen = Look(m_screen.ScreenPixels(box->x, box->y, box->width, box->height));
        if (seen.ink > 0 && seen.icon > 0) return box;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  std::optional<testsupport::XClient::Window> FindBox(const std::string& title) {
    std::optional<testsupport::XClient::Window> box;
    for (const testsupport::XClient::Window& w : m_screen.ShownWindows()) {
      if (w.name != title) {
        m_otherWindows.insert(w.id);
        continue;
      }
      box = w;
    }
    return box;
  }

  // Windows put on the screen that were not the game's own, counted from the
  // server's own record: a box replaced by another within one poll counts.
  size_t BoxesMapped() {
    size_t boxes = 0;
    for (unsigned long id : m_screen.MappedWindows())
      if (!m_otherWindows.count(id)) ++boxes;
    return boxes;
  }

  testsupport::XvfbServer m_display{1024, 768};
  testsupport::XClient m_screen{m_display};
  testsupport::TempDir m_work;
  std::string m_program;
  std::map<std::string, std::string> m_environment;
  testsupport::ChildProcess m_client;
  std::set<unsigned long> m_otherWindows;
};

TEST_F(MessageBoxScreen, WithoutSoundTheErrorBoxIsOnTheScreenAndTheEndIsExplained) {
  // SDL knows no such driver: opening the audio device fails as it does on
  // a machine without sound.
  m_environment["SDL_AUDIODRIVER"] = "no_such_driver";
  Start();
  Seen seen;
  const std::optional<testsupport::XClient::Window> box = WaitForBox("Error", seen);
  ASSERT_TRUE(box.has_value()) << "no box on the screen\n" << ReadFile(StderrFile());
  EXPECT_GT(seen.paper, box->width * box->height / 4) << "the box is not drawn";
  EXPECT_GT(seen.ink, 40) << "no text in the box";
  EXPECT_GT(seen.icon, 100) << "no error mark in the box";
  // Nothing else of the program is on the screen: the start stopped at sound.
  EXPECT_EQ(m_screen.ShownWindows().size(), 1u);
  EXPECT_EQ(BoxesMapped(), 1u) << "the box was put on the screen more than once";

  ASSERT_TRUE(m_screen.SendKey(box->id, kKeyReturn));
  const bool ended = m_client.WaitForEnd(std::chrono::minutes(2));
  const std::string errors = ReadFile(StderrFile());
  ASSERT_TRUE(ended) << "Enter did not answer the box\n" << errors;
  EXPECT_EQ(m_client.ExitCode(), 0) << errors;
  EXPECT_NE(errors.find("tolvaren: reached the start-up step CSoundMgr::CreateInstance; ended: Audio System Init "
                        "Failed\n"),
            std::string::npos)
      << errors;
  // It was shown, not written out in its place.
  EXPECT_EQ(errors.find("[message box]"), std::string::npos) << errors;
}

TEST_F(MessageBoxScreen, AMissingResourceBoxIsShownOnceAndTheGameGoesOnDrawing) {
  fs::remove(fs::path(m_program) / "data" / "sprite" / "cursors.spr");
  constexpr int kShotFrame = 40;
  m_environment["TOLV_SCREENSHOT_AT_FRAME"] = std::to_string(kShotFrame);
  m_environment["TOLV_CLOSE_AFTER_FRAMES"] = std::to_string(kShotFrame + 20);
  Start();
  Seen seen;
  const std::optional<testsupport::XClient::Window> box = WaitForBox("Error", seen);
  ASSERT_TRUE(box.has_value()) << "no box on the screen\n" << ReadFile(StderrFile());
  ASSERT_TRUE(m_screen.SendKey(box->id, kKeyReturn));
  // The cursor is asked for at every frame: no second box comes.
  const bool ended = m_client.WaitForEnd(std::chrono::minutes(2), [this] { FindBox("Error"); });
  const std::string errors = ReadFile(StderrFile());
  ASSERT_TRUE(ended) << "the program did not end\n" << errors;
  EXPECT_EQ(m_client.ExitCode(), 0) << errors;
  EXPECT_EQ(BoxesMapped(), 1u) << errors;
  EXPECT_NE(errors.find("ended: TOLV_CLOSE_AFTER_FRAMES"), std::string::npos) << errors;
  // The run's lines are also in the log file beside the program, with their
  // time and level.
  const std::string log = ReadFile(m_program + "/tolvaren.log");
  EXPECT_NE(log.find(" [info] tolvaren: reached the notice; ended: TOLV_CLOSE_AFTER_FRAMES"), std::string::npos) << log;

  // The frames after the box were drawn: the screenshot exists and is not
  // a blank screen.
  fs::path shot;
  if (fs::is_directory(fs::path(m_program) / "ScreenShot"))
    for (const auto& entry : fs::directory_iterator(fs::path(m_program) / "ScreenShot")) shot = entry.path();
  ASSERT_FALSE(shot.empty()) << "no screenshot: the game stopped drawing after the box\n" << errors;
  const std::string bytes = ReadFile(shot.string());
  plat::JpegPicture picture;
  ASSERT_TRUE(plat::DecodeJpeg(std::vector<uint8_t>(bytes.begin(), bytes.end()), picture, 1u << 24));
  size_t lit = 0;
  for (size_t i = 0; i + 2 < picture.bgr.size(); i += 3)
    if (picture.bgr[i] + picture.bgr[i + 1] + picture.bgr[i + 2] > 60) ++lit;
  EXPECT_GT(lit, picture.bgr.size() / 3 / 50) << "the screenshot is blank";
}

}  // namespace
