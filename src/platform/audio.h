#pragma once
// The audio device, sound clips and the one music stream, over SDL2_mixer.
// Volumes here are the mixer's 0..128; game code speaks 0..127 and converts.
// Open/close and music calls belong to the thread that owns the sound
// manager; SetMusicVolume may also be called from its fade thread (the mixer
// locks its own state).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace plat {

struct AudioDeviceSpec {
  int rate = 22050;         // samples per second
  int bits = 16;            // 8 or 16
  int channels = 2;         // speaker channels: 1, 2, 4 or 6
  int mixChannels = 32;     // samples that may play at once
  int chunkSamples = 1024;  // device buffer, in sample frames
};

// Opens the device (SDL's audio subsystem and the mixer). False, with a
// reason, when it cannot; opening an open device reopens it with the new spec.
bool OpenAudio(const AudioDeviceSpec& spec, std::string* error);
// Stops everything and closes the device. Safe to call when closed.
void CloseAudio();
// The program's end: stops every sound and the music, and leaves the device
// to the process's exit instead of closing it. Closing waits for the device's
// thread to play out its buffer (a tenth of a second and more), only for the
// system to take the device back an instant later. The device counts as
// closed afterwards; OpenAudio closes it properly before it opens again.
void LeaveAudioToExit();
bool IsAudioOpen();

// Where a positioned sound is heard: angle in degrees clockwise from straight
// ahead (0..359), distance 0 (near) .. 255 (far).
struct AudioPosition {
  int angle = 0;
  int distance = 0;
};

// A sound decoded once into the device's own sample format, independent of
// the bytes it came from. Freeing a clip stops the channels that play it.
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  // Decodes a whole sound file image (wave, and what else the mixer reads);
  // null when the device is closed or the bytes do not decode.
  static std::unique_ptr<AudioClip> Decode(std::span<const uint8_t> image);

 private:
  explicit AudioClip(void* chunk) : m_chunk(chunk) {}
  friend int PlayAudioClip(const AudioClip& clip, int volume, const AudioPosition* position);
  void* m_chunk;  // Mix_Chunk
};

// Plays a clip once on a free channel at volume 0..128, placed when position
// is given (before the first sample is heard); the channel, or -1 when none is
// free or the device is closed.
int PlayAudioClip(const AudioClip& clip, int volume, const AudioPosition* position = nullptr);
// The placement a channel was last started with (tests); false when it had none.
bool GetChannelPosition(int channel, AudioPosition* position);
bool IsChannelPlaying(int channel);
int GetChannelVolume(int channel);  // -1 for a bad channel
void StopAllChannels();

// The music stream. PlayMusic takes the whole file image and keeps it for the
// stream's life. loops: -1 forever, n > 0 at least n times.
bool PlayMusic(std::vector<uint8_t> image, int loops);
void StopMusic();
bool IsMusicPlaying();
void SetMusicVolume(int volume);
int GetMusicVolume();
// How many streams PlayMusic has started since the device opened (tests).
int GetMusicStartCount();

}  // namespace plat
