#include "sound/opening_video.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/video.h"
#include "platform/video_writer.h"
#include "sound/sound_fixture.h"
#include "sound/sound_mgr.h"
#include "sound/video_frame_sink.h"
#include "support/temp_dir.h"

namespace {

// Counts texture life so a test sees the player free what it made.
class CountingSink : public IVideoFrameSink {
 public:
  bool CreateFrameTexture(int width, int height) override {
    ++created;
    return buffer.CreateFrameTexture(width, height);
  }
  void ShowFrame(const uint8_t* rgba, int width, int height, int pitch) override {
    // The movie's own loop must be the one calling.
    EXPECT_TRUE(COpeningVideo::IsPlaying());
    buffer.ShowFrame(rgba, width, height, pitch);
  }
  void ReleaseFrameTexture() override {
    ++released;
    buffer.ReleaseFrameTexture();
  }
  CVideoFrameBuffer buffer;
  int created = 0;
  int released = 0;
};

// What the window procedure does while the movie's loop pumps messages.
struct PumpScript {
  int calls = 0;
  int keyAt = -1;  // OnKeyDown at this call
  int keyResult = -1;
  int pauseFrom = -1;  // Pause(true) at this call, Pause(false) 20 calls later
  int quitAt = -1;
  int framesWhenPaused = -1;
  int framesWhenResumed = -1;
  CountingSink* sink = nullptr;
};
PumpScript g_script;

void ScriptedPump() {
  PumpScript& s = g_script;
  if (s.calls == s.keyAt) s.keyResult = COpeningVideo::OnKeyDown(0x1B);
  if (s.calls == s.pauseFrom) {
    COpeningVideo::Pause(true);
    s.framesWhenPaused = s.sink->buffer.FramesShown();
  }
  if (s.pauseFrom >= 0 && s.calls == s.pauseFrom + 20) {
    s.framesWhenResumed = s.sink->buffer.FramesShown();
    COpeningVideo::Pause(false);
  }
  if (s.calls == s.quitAt) g_quitFlag = 1;
  ++s.calls;
}

class OpeningVideoTest : public ::testing::Test {
 protected:
  OpeningVideoTest() : m_cwd(m_dir.Path()) {
    soundtest::UseDummyAudioDriver();
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old) m_oldConfig = old;
    ::setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
    plat::ReloadRegistry();
    g_quitFlag = 0;
    g_script = PumpScript{};
    g_script.sink = &m_sink;
    COpeningVideo::SetHost(&m_sink, &ScriptedPump);
  }
  ~OpeningVideoTest() override {
    COpeningVideo::SetHost(nullptr, nullptr);
    g_quitFlag = 0;
    if (m_oldConfig.empty())
      ::unsetenv("XDG_CONFIG_HOME");
    else
      ::setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    plat::ReloadRegistry();
  }

  void WriteMovie(int frames, bool withSound = true) {
    plat::TestVideoSpec spec;
    spec.frames = frames;
    spec.withSound = withSound;
    std::string error;
    ASSERT_TRUE(plat::WriteTestVideo("openning.bik", spec, &error)) << error;
  }

  static int SeenValue() {
    const auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey);
    uint32_t value = 0;
    if (!key || !key->GetDword("BINKMODE", value)) return -1;
    return static_cast<int>(value);
  }

  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  testsupport::TempDir m_config;
  std::string m_oldConfig;
  CountingSink m_sink;
};

TEST_F(OpeningVideoTest, PlaysToTheEndThenRecordsItWasSeen) {
  WriteMovie(12);
  plat::ScopedManualClock clock;
  COpeningVideo::Play(1);
  EXPECT_EQ(m_sink.created, 1);
  EXPECT_EQ(m_sink.released, 1);
  EXPECT_EQ(m_sink.buffer.FramesShown(), 12);
  EXPECT_EQ(m_sink.buffer.Width(), 64);
  EXPECT_EQ(m_sink.buffer.Height(), 48);
  // The last picture is the last frame's colour (the codec is lossy).
  uint8_t rgb[3];
  plat::TestVideoFrameColour(11, rgb);
  const std::vector<uint8_t>& pixels = m_sink.buffer.Pixels();
  const size_t centre = (24 * 64 + 32) * 4;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixels[centre + c], rgb[c], 12) << c;
  EXPECT_EQ(pixels[centre + 3], 255);
  EXPECT_FALSE(COpeningVideo::IsPlaying());
  EXPECT_EQ(SeenValue(), 1);
  // Frames are paced by the movie's rate: 12 frames at 25 per second.
  EXPECT_GE(static_cast<uint32_t>(plat::GetTickMs() - 0xFFFF0000u), 440u);
}

TEST_F(OpeningVideoTest, SeenMovieIsSkippedOnlyWhenAskedForTheFirstTimeOnly) {
  WriteMovie(3, false);
  auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey);
  ASSERT_TRUE(key && key->SetDword("BINKMODE", 1));
  plat::ScopedManualClock clock;
  COpeningVideo::Play(1);
  EXPECT_EQ(m_sink.created, 0);
  COpeningVideo::Play(0);
  EXPECT_EQ(m_sink.created, 1);
  EXPECT_EQ(m_sink.buffer.FramesShown(), 3);
  // Any other recorded value plays it again.
  ASSERT_TRUE(key->SetDword("BINKMODE", 2));
  COpeningVideo::Play(1);
  EXPECT_EQ(m_sink.created, 2);
  EXPECT_EQ(m_sink.released, 2);
}

TEST_F(OpeningVideoTest, AKeyStopsTheMovieAndIsTaken) {
  WriteMovie(50);
  plat::ScopedManualClock clock;
  EXPECT_EQ(COpeningVideo::OnKeyDown(0x1B), 1);  // nothing plays: the key is not taken
  g_script.keyAt = 5;
  COpeningVideo::Play(1);
  EXPECT_EQ(g_script.keyResult, 0);
  EXPECT_LT(m_sink.buffer.FramesShown(), 50);
  EXPECT_EQ(m_sink.released, 1);
  EXPECT_EQ(SeenValue(), 1);
  EXPECT_EQ(COpeningVideo::OnKeyDown(0x1B), 1);
}

TEST_F(OpeningVideoTest, QuitStopsTheMovie) {
  WriteMovie(50);
  plat::ScopedManualClock clock;
  g_script.quitAt = 3;
  COpeningVideo::Play(0);
  EXPECT_LT(m_sink.buffer.FramesShown(), 50);
  EXPECT_EQ(m_sink.released, 1);
  EXPECT_EQ(SeenValue(), 1);
}

TEST_F(OpeningVideoTest, PauseHoldsThePictures) {
  WriteMovie(10);
  plat::ScopedManualClock clock;
  COpeningVideo::Pause(true);  // nothing plays: ignored
  g_script.pauseFrom = 4;
  COpeningVideo::Play(0);
  EXPECT_EQ(g_script.framesWhenPaused, g_script.framesWhenResumed);
  EXPECT_EQ(m_sink.buffer.FramesShown(), 10);
}

TEST_F(OpeningVideoTest, MissingOrBrokenMovieReturnsAtOnce) {
  plat::ScopedManualClock clock;
  COpeningVideo::Play(0);
  EXPECT_EQ(m_sink.created, 0);
  EXPECT_EQ(g_script.calls, 0);
  EXPECT_EQ(SeenValue(), -1);
  testsupport::WriteHostFile(m_dir.File("openning.bik"), "BIKi not really a movie");
  COpeningVideo::Play(0);
  EXPECT_EQ(m_sink.created, 0);
  EXPECT_EQ(SeenValue(), -1);
}

TEST_F(OpeningVideoTest, SoundTrackGoesToTheOpenDevice) {
  WriteMovie(5);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  std::string error;
  auto stream = plat::VideoStream::Open("openning.bik", &error);
  ASSERT_TRUE(stream) << error;
  // Held, the device takes nothing, so all of the tone stays queued:
  // 5 frames of 882 samples, converted to the device's 16-bit stereo.
  stream->SetPaused(true);
  int frames = 0;
  while (stream->DecodeNextFrame()) ++frames;
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(stream->QueuedAudioBytes(), 5u * 882 * 2 * 2);
  stream->SetPaused(false);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (stream->QueuedAudioBytes() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(stream->QueuedAudioBytes(), 0u);
  stream.reset();
  CSoundMgr::DestroyInstance();
}

TEST(VideoStream, TruncatedMoviesEndCleanly) {
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd(dir.Path());
  plat::TestVideoSpec spec;
  spec.frames = 8;
  std::string error;
  ASSERT_TRUE(plat::WriteTestVideo("movie.avi", spec, &error)) << error;
  const std::string whole = testsupport::ReadHostFile(dir.File("movie.avi"));
  uint32_t seed = 12345;
  for (size_t cut : {size_t{0}, size_t{16}, size_t{200}, whole.size() / 3, whole.size() / 2, whole.size() - 7}) {
    std::string bytes = whole.substr(0, cut);
    testsupport::WriteHostFile(dir.File("cut.avi"), bytes);
    auto stream = plat::VideoStream::Open("cut.avi", &error);
    if (stream)
      for (int i = 0; i < 100 && stream->DecodeNextFrame(); ++i) {
      }
    // The same with random bytes written over the middle of the file.
    std::string noisy = whole;
    for (size_t i = cut / 2; i < cut / 2 + 64 && i < noisy.size(); ++i) {
      seed = seed * 214013 + 2531011;
      noisy[i] = static_cast<char>(seed >> 16);
    }
    testsupport::WriteHostFile(dir.File("noisy.avi"), noisy);
    auto noisyStream = plat::VideoStream::Open("noisy.avi", &error);
    if (noisyStream)
      for (int i = 0; i < 100 && noisyStream->DecodeNextFrame(); ++i) {
      }
  }
}

}  // namespace
