#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/log.h"

namespace plat {
namespace {

// Device state, from OpenAudio to CloseAudio.
struct AudioState {
  bool open = false;
  bool leftToExit = false;  // LeaveAudioToExit left the device running silent
  // Placement each channel was last started with; -1 angle means none.
  std::vector<AudioPosition> positions;
  std::vector<bool> positioned;
  // The music stream and the file image the mixer reads it from.
  Mix_Music* music = nullptr;
  std::vector<uint8_t> musicImage;
  int musicStarts = 0;
};

std::mutex g_audioMutex;
AudioState g_audio;

void FreeMusicLocked() {
  if (g_audio.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(g_audio.music);
    g_audio.music = nullptr;
  }
  g_audio.musicImage.clear();
  g_audio.musicImage.shrink_to_fit();
}

// Closes an open device; one left to the process's exit only when `left` is
// set (CloseAudio leaves it: the exit handlers call it too).
void CloseLocked(bool left = false) {
  if (!g_audio.open && !(left && g_audio.leftToExit)) return;
  FreeMusicLocked();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_audio = AudioState{};
}

// A copy of a wave image whose RIFF and chunk sizes never claim more than the
// image holds, so the decoder never sizes a buffer from a header that lies.
std::vector<uint8_t> FitWaveChunks(std::span<const uint8_t> image) {
  std::vector<uint8_t> out(image.begin(), image.end());
  const size_t size = out.size();
  if (size < 12 || std::memcmp(out.data(), "RIFF", 4) != 0 || std::memcmp(out.data() + 8, "WAVE", 4) != 0) return out;
  StoreLeU32(out.data() + 4, static_cast<uint32_t>(std::min<uint64_t>(LoadLeU32(out.data() + 4), size - 8)));
  size_t pos = 12;
  while (pos + 8 <= size) {
    uint64_t length = LoadLeU32(out.data() + pos + 4);
    const uint64_t available = size - pos - 8;
    if (length > available) {
      length = available;
      StoreLeU32(out.data() + pos + 4, static_cast<uint32_t>(length));
    }
    pos += 8 + static_cast<size_t>(length) + static_cast<size_t>(length & 1);
  }
  return out;
}

}  // namespace

bool OpenAudio(const AudioDeviceSpec& spec, std::string* error) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  CloseLocked(true);
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio subsystem");
  // Compressed music is optional: a missing decoder only makes such files fail to load.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  const Uint16 format = spec.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  if (Mix_OpenAudio(spec.rate, format, spec.channels, std::max(256, spec.chunkSamples)) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("audio device");
  }
  const int mixChannels = std::clamp(spec.mixChannels, 1, 256);
  Mix_AllocateChannels(mixChannels);
  g_audio.open = true;
  g_audio.positions.assign(mixChannels, AudioPosition{});
  g_audio.positioned.assign(mixChannels, false);
  return true;
}

void CloseAudio() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  CloseLocked();
}

void LeaveAudioToExit() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (!g_audio.open) return;
  // With nothing playing the mixer's callback only writes silence, reading
  // nothing that is freed before the process ends.
  FreeMusicLocked();
  Mix_HaltChannel(-1);
  g_audio = AudioState{};
  g_audio.leftToExit = true;
}

bool IsAudioOpen() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  return g_audio.open;
}

AudioClip::~AudioClip() { Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk)); }

std::unique_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> image) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (!g_audio.open || image.empty() || image.size() > 0x7FFFFFFF) return nullptr;
  const std::vector<uint8_t> fitted = FitWaveChunks(image);
  SDL_RWops* rw = SDL_RWFromConstMem(fitted.data(), static_cast<int>(fitted.size()));
  if (!rw) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return nullptr;
  return std::unique_ptr<AudioClip>(new AudioClip(chunk));
}

int PlayAudioClip(const AudioClip& clip, int volume, const AudioPosition* position) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (!g_audio.open) return -1;
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= static_cast<int>(g_audio.positions.size())) return -1;
  // Effects of an earlier sound on this channel must not carry over; the
  // placement goes on before the sound starts so no unplaced sample is heard.
  Mix_UnregisterAllEffects(channel);
  g_audio.positioned[channel] = false;
  if (position) {
    const int angle = ((position->angle % 360) + 360) % 360;
    const int distance = std::clamp(position->distance, 0, 255);
    // The mixer's effect calls answer 0 for failure.
    if (Mix_SetPosition(channel, static_cast<Sint16>(angle), static_cast<Uint8>(distance)) == 0) return -1;
    g_audio.positions[channel] = AudioPosition{angle, distance};
    g_audio.positioned[channel] = true;
  }
  Mix_Volume(channel, std::clamp(volume, 0, MIX_MAX_VOLUME));
  if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.m_chunk), 0) < 0) {
    Mix_UnregisterAllEffects(channel);
    g_audio.positioned[channel] = false;
    return -1;
  }
  return channel;
}

bool GetChannelPosition(int channel, AudioPosition* position) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (channel < 0 || channel >= static_cast<int>(g_audio.positions.size()) || !g_audio.positioned[channel])
    return false;
  *position = g_audio.positions[channel];
  return true;
}

bool IsChannelPlaying(int channel) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (!g_audio.open || channel < 0 || channel >= static_cast<int>(g_audio.positions.size())) return false;
  return Mix_Playing(channel) != 0;
}

int GetChannelVolume(int channel) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (!g_audio.open || channel < 0 || channel >= static_cast<int>(g_audio.positions.size())) return -1;
  return Mix_Volume(channel, -1);
}

void StopAllChannels() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (g_audio.open) Mix_HaltChannel(-1);
}

bool PlayMusic(std::vector<uint8_t> image, int loops) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (!g_audio.open || image.empty() || image.size() > 0x7FFFFFFF) return false;
  FreeMusicLocked();
  g_audio.musicImage = std::move(image);
  SDL_RWops* rw = SDL_RWFromConstMem(g_audio.musicImage.data(), static_cast<int>(g_audio.musicImage.size()));
  Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!music) {
    TOLV_LOG(kWarning, "audio", "music does not decode: %s", SDL_GetError());
    FreeMusicLocked();
    return false;
  }
  g_audio.music = music;
  if (Mix_PlayMusic(music, loops < 0 ? -1 : std::max(loops, 1)) != 0) {
    FreeMusicLocked();
    return false;
  }
  ++g_audio.musicStarts;
  return true;
}

void StopMusic() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  FreeMusicLocked();
}

bool IsMusicPlaying() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  return g_audio.open && g_audio.music && Mix_PlayingMusic() != 0;
}

void SetMusicVolume(int volume) {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  if (g_audio.open) Mix_VolumeMusic(std::clamp(volume, 0, MIX_MAX_VOLUME));
}

int GetMusicVolume() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  return g_audio.open ? Mix_VolumeMusic(-1) : 0;
}

}  // namespace plat

namespace plat {

int GetMusicStartCount() {
  std::lock_guard<std::mutex> lock(g_audioMutex);
  return g_audio.musicStarts;
}

}  // namespace plat
