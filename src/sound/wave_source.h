#pragma once
// Where the sound manager gets the bytes of a wave effect: the wave
// resources of the resource manager in the program, a table of images in tests.
// Set once at start-up (CSoundMgr::SetWaveSource); called on the main thread.

#include <cstdint>
#include <string>
#include <vector>

class IWaveSource {
 public:
  virtual ~IWaveSource() = default;
  // The playable wave image of a game file name ("effect\\EF_Coin1.wav",
  // without the wave folder); false when there is none. The sound manager
  // decodes the image once and keeps the result, so the source may unload
  // its copy afterwards.
  virtual bool GetWaveImage(const std::string& name, std::vector<uint8_t>* image) = 0;
};
