#include "sound/sound_mgr.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "app/globals.h"
#include "platform/assert.h"
#include "platform/audio.h"
#include "platform/host_file.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "sound/wave_source.h"

CSoundMgr* g_soundMgr = nullptr;

namespace {

// Set at start-up, outlives every manager.
IWaveSource* g_waveSource = nullptr;
bool g_exitHandlerRegistered = false;

// The fade thread steps the music volume every kFadeStepMs of real time (not
// the game clock: a test's manual clock is not safe to read from a second
// thread). Fading out must reach 0 within the mode's 255 ms fade to black.
constexpr auto kFadeStep = std::chrono::milliseconds(10);
constexpr int kFadeInStep = 2;   // 0 to 127 in about 0.64 s
constexpr int kFadeOutStep = 8;  // 127 to 0 in about 0.16 s

// Music files are read whole; anything larger than this is not music.
constexpr int64_t kMaxMusicFileBytes = 256ll << 20;

// "버튼소리.wav" in code page 949, as game code spells it.
constexpr std::string_view kButtonSoundName = "\xb9\xf6\xc6\xb0\xbc\xd2\xb8\xae.wav";

int ClampVolume(int volume) { return std::clamp(volume, 0, 127); }
// Game volumes are 0..127, the mixer's 0..128.
int ToMixerVolume(int volume) { return (ClampVolume(volume) * 128 + 63) / 127; }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool ReadWholeFile(const std::string& gamePath, std::vector<uint8_t>* bytes) {
  plat::HostFile file;
  if (!file.Open(gamePath, plat::HostFile::Mode::Read)) return false;
  const int64_t size = file.Size();
  if (size <= 0 || size > kMaxMusicFileBytes) return false;
  bytes->resize(static_cast<size_t>(size));
  return file.Read(bytes->data(), bytes->size()) == size;
}

void OnProcessExit() {
  // Runs after DestroyInstance as well: both steps are harmless then.
  CSoundMgr::DestroyInstance();
  plat::CloseAudio();
}

}  // namespace

plat::AudioDeviceSpec AudioSpecFromSetup(int speakerType, int rateType, int bitsType, int numSampleType) {
  // Speakers: two speakers, headphones, surround (mixed to two), four, 5.1.
  static constexpr int kSpeakerChannels[] = {2, 2, 2, 4, 6};
  static constexpr int kRates[] = {22050, 44100, 48000};
  static constexpr int kBits[] = {16, 8};
  static constexpr int kMixChannels[] = {8, 16, 32, 64};
  auto pick = [](const auto& table, int index, int fallback) {
    return index >= 0 && index < static_cast<int>(std::size(table)) ? table[index] : fallback;
  };
  plat::AudioDeviceSpec spec;
  spec.channels = pick(kSpeakerChannels, speakerType, 2);
  spec.rate = pick(kRates, rateType, 22050);
  spec.bits = pick(kBits, bitsType, 16);
  spec.mixChannels = pick(kMixChannels, numSampleType, 32);
  spec.chunkSamples = spec.rate >= 44100 ? 2048 : 1024;
  return spec;
}

struct CSoundMgr::Impl {
  // Settings of the main thread.
  int soundVolume = 127;
  int volume3d = 127;
  float listenerAngle = 0;

  // The music stream, shared with the fade thread: guarded by streamMutex.
  std::mutex streamMutex;
  std::condition_variable fadeWake;
  int streamVolume = 127;
  int maxStreamVolume = 127;
  int fadeTarget = -1;  // -1: no fade running
  int fadeStep = 0;
  bool stopThread = false;
  std::string streamName;  // the file playing now; empty when stopped
  std::string bgmName;     // the map's music

  // Wave effects decoded once, by lower-case name; dropped with the manager.
  std::unordered_map<std::string, std::unique_ptr<plat::AudioClip>> waveCache;

  std::thread fadeThread;

  void ApplyStreamVolumeLocked(int volume) {
    streamVolume = ClampVolume(volume);
    plat::SetMusicVolume(ToMixerVolume(streamVolume));
  }

  void StartFade(int target, int step) {
    std::lock_guard<std::mutex> lock(streamMutex);
    if (step > 0) ApplyStreamVolumeLocked(0);
    fadeTarget = ClampVolume(target);
    fadeStep = step;
    fadeWake.notify_all();
  }

  void FadeLoop() {
    std::unique_lock<std::mutex> lock(streamMutex);
    while (!stopThread) {
      if (fadeTarget < 0) {
        fadeWake.wait(lock);
        continue;
      }
      fadeWake.wait_for(lock, kFadeStep);
      if (stopThread || fadeTarget < 0) continue;
      const int next =
          fadeStep > 0 ? std::min(streamVolume + fadeStep, fadeTarget) : std::max(streamVolume + fadeStep, fadeTarget);
      ApplyStreamVolumeLocked(next);
      if (next == fadeTarget) fadeTarget = -1;
    }
  }
};

CSoundMgr::CSoundMgr() : m_impl(std::make_unique<Impl>()) {}

CSoundMgr::~CSoundMgr() {
  {
    std::lock_guard<std::mutex> lock(m_impl->streamMutex);
    m_impl->stopThread = true;
    m_impl->fadeWake.notify_all();
  }
  if (m_impl->fadeThread.joinable()) m_impl->fadeThread.join();
  // The clips go before the device that decoded them.
  m_impl->waveCache.clear();
  if (m_leaveDeviceToExit)
    plat::LeaveAudioToExit();
  else
    plat::CloseAudio();
}

bool CSoundMgr::CreateInstance() {
  if (g_soundMgr) return false;
  std::unique_ptr<CSoundMgr> mgr(new CSoundMgr());
  const plat::AudioDeviceSpec spec =
      AudioSpecFromSetup(g_speakerType, g_digitalRateType, g_digitalBitsType, g_numSampleType);
  std::string error;
  if (!plat::OpenAudio(spec, &error)) {
    TOLV_LOG(kError, "sound", "the audio device does not open: %s", error.c_str());
    return false;
  }
  mgr->m_isSoundEnabled = 1;
  // Any non-zero sound mode places effects around the listener; the mixer has
  // one way of doing that, so the set-up's provider name picks nothing.
  mgr->m_is3DMode = g_soundMode != 0 ? 1 : 0;
  plat::SetMusicVolume(ToMixerVolume(mgr->m_impl->streamVolume));
  Impl* impl = mgr->m_impl.get();
  mgr->m_impl->fadeThread = std::thread([impl] { impl->FadeLoop(); });
  if (!g_exitHandlerRegistered) {
    g_exitHandlerRegistered = true;
    std::atexit(&OnProcessExit);
  }
  g_soundMgr = mgr.release();
  return true;
}

void CSoundMgr::DestroyInstance() {
  delete g_soundMgr;
  g_soundMgr = nullptr;
}

void CSoundMgr::DestroyInstanceAtExit() {
  if (g_soundMgr) g_soundMgr->m_leaveDeviceToExit = true;
  DestroyInstance();
}

CSoundMgr& SoundMgr() {
  TOLV_ASSERT(g_soundMgr != nullptr);
  return *g_soundMgr;
}

void CSoundMgr::SetWaveSource(IWaveSource* source) { g_waveSource = source; }
IWaveSource* CSoundMgr::GetWaveSource() { return g_waveSource; }

int CSoundMgr::GetStreamVolume() {
  if (!g_soundMgr) return 0;
  std::lock_guard<std::mutex> lock(g_soundMgr->m_impl->streamMutex);
  return g_soundMgr->m_impl->streamVolume;
}

void CSoundMgr::SetStreamVolume(int volume) {
  if (!g_soundMgr) return;
  Impl& impl = *g_soundMgr->m_impl;
  std::lock_guard<std::mutex> lock(impl.streamMutex);
  impl.fadeTarget = -1;  // the player's choice wins over a running fade
  impl.ApplyStreamVolumeLocked(volume);
}

int CSoundMgr::GetMaxStreamVolume() {
  if (!g_soundMgr) return 0;
  std::lock_guard<std::mutex> lock(g_soundMgr->m_impl->streamMutex);
  return g_soundMgr->m_impl->maxStreamVolume;
}

void CSoundMgr::SetMaxStreamVolume(int volume) {
  if (!g_soundMgr) return;
  std::lock_guard<std::mutex> lock(g_soundMgr->m_impl->streamMutex);
  g_soundMgr->m_impl->maxStreamVolume = ClampVolume(volume);
}

int CSoundMgr::GetSoundVolume() { return g_soundMgr ? g_soundMgr->m_impl->soundVolume : 0; }

void CSoundMgr::SetSoundVolume(int volume) {
  if (g_soundMgr) g_soundMgr->m_impl->soundVolume = ClampVolume(volume);
}

int CSoundMgr::Get3DSoundVolume() { return g_soundMgr ? g_soundMgr->m_impl->volume3d : 0; }

void CSoundMgr::Set3DSoundVolume(int volume) {
  if (g_soundMgr) g_soundMgr->m_impl->volume3d = ClampVolume(volume);
}

void CSoundMgr::SetBGMName(std::string name) {
  if (!g_soundMgr) return;
  {
    std::lock_guard<std::mutex> lock(g_soundMgr->m_impl->streamMutex);
    g_soundMgr->m_impl->bgmName = std::move(name);
  }
  g_soundMgr->m_roomType = 0;
  PlayBGM();
}

void CSoundMgr::PlayBGM(std::string_view name, int loops) {
  CSoundMgr* mgr = g_soundMgr;
  if (!mgr || !mgr->m_isSoundEnabled || !mgr->m_isPlayBGM) return;
  Impl& impl = *mgr->m_impl;
  std::lock_guard<std::mutex> lock(impl.streamMutex);
  const std::string file = name.empty() ? impl.bgmName : std::string(name);
  if (file.empty()) return;
  if (LowerAscii(file) == LowerAscii(impl.streamName) && plat::IsMusicPlaying()) return;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, &bytes)) {
    // Data without music (the default data has none) is no failure: a note.
    if (plat::IsRegularFile(file)) {
      TOLV_LOG(kWarning, "sound", "music file not read: %s", file.c_str());
    } else {
      TOLV_LOG(kInfo, "sound", "note: no music file %s; going on without music", file.c_str());
    }
    return;
  }
  impl.fadeTarget = -1;
  if (!plat::PlayMusic(std::move(bytes), loops <= 0 ? -1 : loops)) {
    impl.streamName.clear();
    return;
  }
  impl.streamName = file;
  impl.ApplyStreamVolumeLocked(impl.streamVolume);
}

void CSoundMgr::StopStream() {
  if (!g_soundMgr) return;
  Impl& impl = *g_soundMgr->m_impl;
  std::lock_guard<std::mutex> lock(impl.streamMutex);
  impl.fadeTarget = -1;
  impl.streamName.clear();
  plat::StopMusic();
}

void CSoundMgr::FadeInStream() {
  if (g_soundMgr) g_soundMgr->m_impl->StartFade(GetMaxStreamVolume(), kFadeInStep);
}

void CSoundMgr::FadeOutStream() {
  if (g_soundMgr) g_soundMgr->m_impl->StartFade(0, -kFadeOutStep);
}

bool CSoundMgr::IsFading() {
  if (!g_soundMgr) return false;
  std::lock_guard<std::mutex> lock(g_soundMgr->m_impl->streamMutex);
  return g_soundMgr->m_impl->fadeTarget >= 0;
}

std::string CSoundMgr::GetStreamName() {
  if (!g_soundMgr) return {};
  std::lock_guard<std::mutex> lock(g_soundMgr->m_impl->streamMutex);
  return g_soundMgr->m_impl->streamName;
}

std::string CSoundMgr::GetBGMName() {
  if (!g_soundMgr) return {};
  std::lock_guard<std::mutex> lock(g_soundMgr->m_impl->streamMutex);
  return g_soundMgr->m_impl->bgmName;
}

bool CSoundMgr::PlayWave(std::string_view name, const WaveRequest& request) {
  CSoundMgr* mgr = g_soundMgr;
  if (!mgr || !mgr->m_isSoundEnabled || !mgr->m_isPlaySound || name.empty()) return false;
  const std::string key = LowerAscii(name);
  if (mgr->m_isButtonSoundOnly && key != kButtonSoundName) return false;
  Impl& impl = *mgr->m_impl;
  const bool positional = mgr->m_is3DMode != 0;
  const WavePlacement placement =
      PlaceWave(request, positional ? impl.volume3d : impl.soundVolume, positional, impl.listenerAngle);
  if (!placement.audible) return false;

  auto cached = impl.waveCache.find(key);
  if (cached == impl.waveCache.end()) {
    std::vector<uint8_t> image;
    if (!g_waveSource || !g_waveSource->GetWaveImage(std::string(name), &image)) return false;
    std::unique_ptr<plat::AudioClip> clip = plat::AudioClip::Decode(image);
    if (!clip) {
      TOLV_LOG(kWarning, "sound", "wave does not decode: %.*s", static_cast<int>(name.size()), name.data());
      return false;
    }
    cached = impl.waveCache.emplace(key, std::move(clip)).first;
  }
  const plat::AudioPosition position{placement.angle, placement.distance};
  const int channel =
      plat::PlayAudioClip(*cached->second, ToMixerVolume(placement.volume), placement.positioned ? &position : nullptr);
  return channel >= 0;
}

void CSoundMgr::StopAllSamples() {
  if (g_soundMgr) plat::StopAllChannels();
}

void CSoundMgr::SetListenerAngle(float degrees) {
  if (g_soundMgr) g_soundMgr->m_impl->listenerAngle = degrees;
}
