#include "sound/sound_mgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "app/globals.h"
#include "platform/audio.h"
#include "sound/res_wave_source.h"
#include "sound/sound_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// "버튼소리.wav" in code page 949.
const std::string kButtonSound = "\xb9\xf6\xc6\xb0\xbc\xd2\xb8\xae.wav";

int MixerVolume(int volume) { return (volume * 128 + 63) / 127; }

// Waits for a condition the audio or fade thread brings about. The limit
// only guards against a hang: a fade steps every 10 ms of real time, and on
// a machine of busy cores each step may wait several times as long.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 30000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class SoundMgrTest : public ::testing::Test {
 protected:
  SoundMgrTest() : m_cwd(m_dir.Path()) {
    soundtest::UseDummyAudioDriver();
    ResetSetupValues();
    m_source.images["tone.wav"] = soundtest::MakeToneWave(1500);
    m_source.images[kButtonSound] = soundtest::MakeToneWave(1500);
    m_source.images["broken.wav"] = {'R', 'I', 'F', 'F', 1, 2, 3};
    CSoundMgr::SetWaveSource(&m_source);
  }
  ~SoundMgrTest() override {
    CSoundMgr::DestroyInstance();
    CSoundMgr::SetWaveSource(nullptr);
    ResetSetupValues();  // the next test in this process opens the device with them
  }

  // The sound set-up values as the program starts with them.
  static void ResetSetupValues() {
    g_soundMode = 0;
    g_speakerType = 0;
    g_digitalRateType = 0;
    g_digitalBitsType = 0;
    g_numSampleType = 2;
  }

  void WriteMusic(const std::string& relative, int milliseconds) {
    const std::vector<uint8_t> wave = soundtest::MakeToneWave(milliseconds);
    testsupport::WriteHostFile(m_dir.File(relative), std::string(wave.begin(), wave.end()));
  }

  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  soundtest::TableWaveSource m_source;
};

TEST_F(SoundMgrTest, EveryOperationIsHarmlessWithoutAManager) {
  ASSERT_EQ(g_soundMgr, nullptr);
  CSoundMgr::SetStreamVolume(50);
  CSoundMgr::SetMaxStreamVolume(50);
  CSoundMgr::SetSoundVolume(50);
  CSoundMgr::Set3DSoundVolume(50);
  CSoundMgr::SetBGMName("bgm\\01.mp3");
  CSoundMgr::PlayBGM("bgm\\01.mp3", 1);
  CSoundMgr::PlayBGM();
  CSoundMgr::StopStream();
  CSoundMgr::FadeInStream();
  CSoundMgr::FadeOutStream();
  CSoundMgr::StopAllSamples();
  CSoundMgr::SetListenerAngle(90);
  EXPECT_FALSE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 0);
  EXPECT_EQ(CSoundMgr::GetMaxStreamVolume(), 0);
  EXPECT_EQ(CSoundMgr::GetSoundVolume(), 0);
  EXPECT_EQ(CSoundMgr::Get3DSoundVolume(), 0);
  EXPECT_EQ(CSoundMgr::GetStreamName(), "");
  EXPECT_EQ(CSoundMgr::GetBGMName(), "");
  EXPECT_FALSE(CSoundMgr::IsFading());
  EXPECT_TRUE(m_source.requests.empty());
  CSoundMgr::DestroyInstance();
}

TEST_F(SoundMgrTest, CreateOpensTheDeviceOnceAndCanBeRepeated) {
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    ASSERT_NE(g_soundMgr, nullptr);
    EXPECT_TRUE(plat::IsAudioOpen());
    EXPECT_EQ(g_soundMgr->m_isSoundEnabled, 1);
    EXPECT_EQ(g_soundMgr->m_isPlayBGM, 1);
    EXPECT_EQ(g_soundMgr->m_isPlaySound, 1);
    EXPECT_EQ(g_soundMgr->m_is3DMode, 0);
    CSoundMgr* first = g_soundMgr;
    EXPECT_FALSE(CSoundMgr::CreateInstance());
    EXPECT_EQ(g_soundMgr, first);
    CSoundMgr::DestroyInstance();
    EXPECT_EQ(g_soundMgr, nullptr);
    EXPECT_FALSE(plat::IsAudioOpen());
    CSoundMgr::DestroyInstance();
  }
}

// The program's end leaves the silent device to the process's exit (closing
// waits for its thread); the exit handler's close must not wait for it
// either, and a device opened again afterwards works.
TEST_F(SoundMgrTest, DestroyAtExitStopsTheSoundsAndAnOpenAfterwardsWorks) {
  WriteMusic("bgm/01.mp3", 3000);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    CSoundMgr::PlayBGM("bgm\\01.mp3", 1);
    EXPECT_TRUE(plat::IsMusicPlaying());
    EXPECT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
    CSoundMgr::DestroyInstanceAtExit();
    EXPECT_EQ(g_soundMgr, nullptr);
    EXPECT_FALSE(plat::IsAudioOpen());
    EXPECT_FALSE(plat::IsMusicPlaying());
    plat::CloseAudio();                  // as the exit handler does
    CSoundMgr::DestroyInstanceAtExit();  // none left: nothing happens
  }
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  EXPECT_TRUE(plat::IsAudioOpen());
  EXPECT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  CSoundMgr::DestroyInstance();
  EXPECT_FALSE(plat::IsAudioOpen());
}

TEST_F(SoundMgrTest, SoundModeChoosesPositionedEffects) {
  g_soundMode = 3;
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  EXPECT_EQ(g_soundMgr->m_is3DMode, 1);
}

TEST(SoundSetup, TableMapsTheSetupValuesAndFallsBackOutsideIt) {
  struct Case {
    int speaker, rate, bits, samples;
    int channels, hz, width, mix;
  } cases[] = {
      {0, 0, 0, 2, 2, 22050, 16, 32}, {3, 1, 1, 0, 4, 44100, 8, 8},     {4, 2, 0, 3, 6, 48000, 16, 64},
      {1, 0, 0, 1, 2, 22050, 16, 16}, {-1, 9, 7, -4, 2, 22050, 16, 32},
  };
  for (const Case& c : cases) {
    const plat::AudioDeviceSpec spec = AudioSpecFromSetup(c.speaker, c.rate, c.bits, c.samples);
    EXPECT_EQ(spec.channels, c.channels);
    EXPECT_EQ(spec.rate, c.hz);
    EXPECT_EQ(spec.bits, c.width);
    EXPECT_EQ(spec.mixChannels, c.mix);
  }
}

TEST_F(SoundMgrTest, SetupValuesOpenTheDevice) {
  g_speakerType = 4;
  g_digitalRateType = 1;
  g_digitalBitsType = 1;
  g_numSampleType = 0;
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  EXPECT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
}

TEST_F(SoundMgrTest, VolumesAreClampedTo127) {
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  struct Setter {
    void (*set)(int);
    int (*get)();
  } setters[] = {{&CSoundMgr::SetStreamVolume, &CSoundMgr::GetStreamVolume},
                 {&CSoundMgr::SetMaxStreamVolume, &CSoundMgr::GetMaxStreamVolume},
                 {&CSoundMgr::SetSoundVolume, &CSoundMgr::GetSoundVolume},
                 {&CSoundMgr::Set3DSoundVolume, &CSoundMgr::Get3DSoundVolume}};
  const std::pair<int, int> values[] = {{0, 0}, {64, 64}, {127, 127}, {128, 127}, {100000, 127}, {-1, 0}, {-99999, 0}};
  for (const Setter& s : setters)
    for (auto [in, out] : values) {
      s.set(in);
      EXPECT_EQ(s.get(), out) << in;
    }
  CSoundMgr::SetStreamVolume(64);
  EXPECT_EQ(plat::GetMusicVolume(), MixerVolume(64));
  CSoundMgr::SetStreamVolume(500);
  EXPECT_EQ(plat::GetMusicVolume(), 128);
}

TEST_F(SoundMgrTest, PlainWaveIsAttenuatedByDistance) {
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  CSoundMgr::SetSoundVolume(100);
  struct Case {
    float z;
    float factor;
    int volume;
  } cases[] = {{0, 1.0f, 100}, {80, 1.0f, 50}, {80, 0.5f, 25}, {0, 9.0f, 127}};
  for (const Case& c : cases) {
    CSoundMgr::StopAllSamples();
    ASSERT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, c.z, 250, 40, c.factor)) << c.z;
    EXPECT_TRUE(plat::IsChannelPlaying(0));
    EXPECT_EQ(plat::GetChannelVolume(0), MixerVolume(c.volume)) << c.z << " " << c.factor;
    plat::AudioPosition position;
    EXPECT_FALSE(plat::GetChannelPosition(0, &position));
  }
  EXPECT_FALSE(CSoundMgr::PlayWave("tone.wav", 0, 0, 250));
  EXPECT_FALSE(CSoundMgr::PlayWave("tone.wav", 300, 0, 0));
}

TEST_F(SoundMgrTest, PositionedWaveIsPlacedAroundTheTurnedListener) {
  g_soundMode = 1;
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  CSoundMgr::Set3DSoundVolume(127);
  CSoundMgr::SetSoundVolume(10);  // the plain setting does not apply
  CSoundMgr::SetListenerAngle(90);
  CSoundMgr::StopAllSamples();
  // Source ahead of the world's +z; the listener faces +x, so it is on the left.
  ASSERT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 145, 250, 40, 1.0f));
  plat::AudioPosition position;
  ASSERT_TRUE(plat::GetChannelPosition(0, &position));
  EXPECT_EQ(position.angle, 270);
  EXPECT_EQ(position.distance, 128);
  EXPECT_EQ(plat::GetChannelVolume(0), 128);
}

TEST_F(SoundMgrTest, SwitchesDecideWhatPlays) {
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  g_soundMgr->m_isPlaySound = 0;
  EXPECT_FALSE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  EXPECT_FALSE(CSoundMgr::PlayWave(kButtonSound, 0, 0, 0));
  g_soundMgr->m_isPlaySound = 1;
  g_soundMgr->m_isButtonSoundOnly = 1;
  EXPECT_FALSE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  EXPECT_TRUE(CSoundMgr::PlayWave(kButtonSound, 0, 0, 0));
  EXPECT_EQ(m_source.requests.count("tone.wav"), 0u);
  g_soundMgr->m_isButtonSoundOnly = 0;
  EXPECT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  g_soundMgr->m_isSoundEnabled = 0;
  EXPECT_FALSE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
}

TEST_F(SoundMgrTest, PlayedWaveStaysDecodedAfterItsSourceLetsGo) {
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  ASSERT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  // The resource behind it is unloaded: the decoded sound still plays.
  m_source.images.erase("tone.wav");
  CSoundMgr::StopAllSamples();
  EXPECT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  EXPECT_TRUE(CSoundMgr::PlayWave("TONE.WAV", 0, 0, 0));
  EXPECT_EQ(m_source.requests["tone.wav"], 1);
  EXPECT_EQ(m_source.requests.count("TONE.WAV"), 0u);
}

TEST_F(SoundMgrTest, MissingOrBrokenWavesDoNotPlay) {
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  EXPECT_FALSE(CSoundMgr::PlayWave("missing.wav", 0, 0, 0));
  EXPECT_FALSE(CSoundMgr::PlayWave("broken.wav", 0, 0, 0));
  EXPECT_FALSE(CSoundMgr::PlayWave("", 0, 0, 0));
  CSoundMgr::SetWaveSource(nullptr);
  EXPECT_FALSE(CSoundMgr::PlayWave("other.wav", 0, 0, 0));
}

TEST_F(SoundMgrTest, TruncatedAndNoisyWavesNeverReadPastTheirBytes) {
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  const std::vector<uint8_t> whole = soundtest::MakeToneWave(50);
  // A header that claims far more data than the file holds.
  std::vector<uint8_t> liar = whole;
  liar[40] = liar[41] = liar[42] = 0xFF;
  liar[43] = 0x7F;
  m_source.images["liar.wav"] = liar;
  CSoundMgr::PlayWave("liar.wav", 0, 0, 0);
  uint32_t seed = 777;
  int index = 0;
  for (size_t cut :
       {size_t{1}, size_t{4}, size_t{12}, size_t{20}, size_t{36}, size_t{44}, size_t{45}, whole.size() - 1}) {
    const std::string cutName = "cut" + std::to_string(index) + ".wav";
    m_source.images[cutName] = std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut));
    CSoundMgr::PlayWave(cutName, 0, 0, 0);
    std::vector<uint8_t> noisy = whole;
    for (size_t i = 0; i < 8; ++i) {
      seed = seed * 214013 + 2531011;
      noisy[(seed >> 8) % 44] = static_cast<uint8_t>(seed >> 16);
    }
    const std::string noisyName = "noisy" + std::to_string(index++) + ".wav";
    m_source.images[noisyName] = noisy;
    CSoundMgr::PlayWave(noisyName, 0, 0, 0);
  }
  CSoundMgr::StopAllSamples();
}

TEST_F(SoundMgrTest, EveryChannelBusyRefusesTheNextWave) {
  g_numSampleType = 0;  // 8 channels
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0)) << i;
  EXPECT_FALSE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
  CSoundMgr::StopAllSamples();
  EXPECT_TRUE(CSoundMgr::PlayWave("tone.wav", 0, 0, 0));
}

TEST_F(SoundMgrTest, MusicPlaysOnceAndTheSameFileIsNotRestarted) {
  WriteMusic("bgm/01.mp3", 3000);
  WriteMusic("bgm/02.mp3", 3000);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  CSoundMgr::PlayBGM("bgm\\01.mp3", 1);
  EXPECT_TRUE(plat::IsMusicPlaying());
  EXPECT_EQ(CSoundMgr::GetStreamName(), "bgm\\01.mp3");
  EXPECT_EQ(plat::GetMusicStartCount(), 1);
  CSoundMgr::PlayBGM("BGM\\01.MP3", 1);
  EXPECT_EQ(plat::GetMusicStartCount(), 1);
  CSoundMgr::PlayBGM("bgm\\02.mp3", 0);
  EXPECT_EQ(plat::GetMusicStartCount(), 2);
  EXPECT_EQ(CSoundMgr::GetStreamName(), "bgm\\02.mp3");
  // A missing file changes nothing.
  CSoundMgr::PlayBGM("bgm\\missing.mp3", 0);
  EXPECT_EQ(plat::GetMusicStartCount(), 2);
  EXPECT_EQ(CSoundMgr::GetStreamName(), "bgm\\02.mp3");
}

TEST_F(SoundMgrTest, FinishedMusicStartsAgainWhenAskedForTheSameFile) {
  WriteMusic("bgm/short.mp3", 100);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  CSoundMgr::PlayBGM("bgm\\short.mp3", 1);
  ASSERT_EQ(plat::GetMusicStartCount(), 1);
  ASSERT_TRUE(WaitFor([] { return !plat::IsMusicPlaying(); }));
  CSoundMgr::PlayBGM("bgm\\short.mp3", 1);
  EXPECT_EQ(plat::GetMusicStartCount(), 2);
}

TEST_F(SoundMgrTest, MapMusicSurvivesStopStreamAndReplaysWithoutAName) {
  WriteMusic("bgm/map.mp3", 3000);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  g_soundMgr->m_roomType = 5;
  CSoundMgr::SetBGMName("bgm\\map.mp3");
  EXPECT_EQ(g_soundMgr->m_roomType, 0);
  EXPECT_TRUE(plat::IsMusicPlaying());
  EXPECT_EQ(CSoundMgr::GetStreamName(), "bgm\\map.mp3");
  CSoundMgr::StopStream();
  EXPECT_FALSE(plat::IsMusicPlaying());
  EXPECT_EQ(CSoundMgr::GetStreamName(), "");
  EXPECT_EQ(CSoundMgr::GetBGMName(), "bgm\\map.mp3");
  CSoundMgr::PlayBGM();
  EXPECT_TRUE(plat::IsMusicPlaying());
  EXPECT_EQ(CSoundMgr::GetStreamName(), "bgm\\map.mp3");
}

TEST_F(SoundMgrTest, MusicSwitchOffKeepsTheNameButPlaysNothing) {
  WriteMusic("bgm/map.mp3", 3000);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  g_soundMgr->m_isPlayBGM = 0;
  CSoundMgr::SetBGMName("bgm\\map.mp3");
  CSoundMgr::PlayBGM("bgm\\map.mp3", 0);
  EXPECT_FALSE(plat::IsMusicPlaying());
  EXPECT_EQ(CSoundMgr::GetBGMName(), "bgm\\map.mp3");
  g_soundMgr->m_isPlayBGM = 1;
  CSoundMgr::PlayBGM();
  EXPECT_TRUE(plat::IsMusicPlaying());
}

TEST_F(SoundMgrTest, FadeOutLowersToZeroAndKeepsTheStream) {
  WriteMusic("bgm/map.mp3", 5000);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  CSoundMgr::SetStreamVolume(100);
  CSoundMgr::PlayBGM("bgm\\map.mp3", 0);
  CSoundMgr::FadeOutStream();
  EXPECT_TRUE(CSoundMgr::IsFading());
  ASSERT_TRUE(WaitFor([] { return !CSoundMgr::IsFading(); }));
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 0);
  EXPECT_EQ(plat::GetMusicVolume(), 0);
  EXPECT_TRUE(plat::IsMusicPlaying());
  EXPECT_EQ(CSoundMgr::GetStreamName(), "bgm\\map.mp3");
}

TEST_F(SoundMgrTest, FadeInRisesFromZeroToTheConfiguredVolume) {
  WriteMusic("bgm/map.mp3", 5000);
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  CSoundMgr::SetMaxStreamVolume(90);
  CSoundMgr::PlayBGM("bgm\\map.mp3", 0);
  CSoundMgr::FadeInStream();
  EXPECT_LT(CSoundMgr::GetStreamVolume(), 90);
  ASSERT_TRUE(WaitFor([] { return !CSoundMgr::IsFading(); }));
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 90);
  EXPECT_EQ(plat::GetMusicVolume(), MixerVolume(90));
}

TEST_F(SoundMgrTest, SettingTheVolumeEndsAFade) {
  ASSERT_TRUE(CSoundMgr::CreateInstance());
  CSoundMgr::SetMaxStreamVolume(127);
  CSoundMgr::FadeInStream();
  CSoundMgr::SetStreamVolume(30);
  EXPECT_FALSE(CSoundMgr::IsFading());
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(CSoundMgr::GetStreamVolume(), 30);
}

TEST_F(SoundMgrTest, DestroyDuringAFadeJoinsTheFadeThread) {
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(CSoundMgr::CreateInstance());
    CSoundMgr::FadeInStream();
    std::this_thread::sleep_for(std::chrono::milliseconds(i * 7));
    CSoundMgr::DestroyInstance();
    EXPECT_FALSE(plat::IsAudioOpen());
  }
}

TEST_F(SoundMgrTest, ExitHandlerIsSafeWithOrWithoutAManager) {
  EXPECT_EXIT(
      {
        CSoundMgr::CreateInstance();
        CSoundMgr::DestroyInstance();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        CSoundMgr::CreateInstance();
        CSoundMgr::FadeOutStream();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ResWaveSource, GivesNothingWithoutAResourceManager) {
  CResWaveSource source;
  std::vector<uint8_t> image;
  EXPECT_FALSE(source.GetWaveImage("tone.wav", &image));
  EXPECT_TRUE(image.empty());
}

}  // namespace
