#pragma once
// Wave images written in the test, and a wave source over a table of them.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "sound/sound_mgr.h"
#include "sound/wave_source.h"

namespace soundtest {

// Tests never reach a real sound card. ctest sets this for every test; a test
// binary may also be run by hand.
inline void UseDummyAudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

// A mono 16-bit PCM RIFF wave of a 440 Hz tone.
inline std::vector<uint8_t> MakeToneWave(int milliseconds, int rate = 22050) {
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * milliseconds / 1000);
  const uint32_t dataBytes = frames * 2;
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(2 * M_PI * 440.0 * i / rate))));
  return out;
}

// Hands out the images of its table and counts the requests.
class TableWaveSource : public IWaveSource {
 public:
  bool GetWaveImage(const std::string& name, std::vector<uint8_t>* image) override {
    ++requests[name];
    auto it = images.find(name);
    if (it == images.end()) return false;
    *image = it->second;
    return true;
  }
  std::map<std::string, std::vector<uint8_t>> images;
  std::map<std::string, int> requests;
};

// A sound manager on the dummy driver for the scope, its waves from a table
// source; with no images in the table every wave played asks it again.
class ScopedTableSound {
 public:
  ScopedTableSound() {
    UseDummyAudioDriver();
    CSoundMgr::SetWaveSource(&source);
    created = CSoundMgr::CreateInstance();
  }
  ~ScopedTableSound() {
    CSoundMgr::DestroyInstance();
    CSoundMgr::SetWaveSource(nullptr);
  }
  ScopedTableSound(const ScopedTableSound&) = delete;
  ScopedTableSound& operator=(const ScopedTableSound&) = delete;

  TableWaveSource source;
  bool created = false;
};

}  // namespace soundtest
