#pragma once
// Sound effects (".wav"). The whole file is read into memory; ADPCM and
// codec-compressed waves are decoded once at load into a 16-bit PCM wave
// image, so that the sound manager always receives a playable wave image and
// playing a cached sound costs no decoding. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

class CWave {
 public:
  // Takes the file's bytes. PCM waves (and bytes of a kind we do not know)
  // are kept as read; ADPCM and compressed waves are decoded, and a decode
  // failure fails the load with an error box.
  bool LoadFromMemory(std::vector<uint8_t> bytes, std::string_view name);
  void Reset();

  // The wave image the sound manager plays; empty when nothing is loaded.
  const std::vector<uint8_t>& GetData() const { return m_data; }

  std::vector<uint8_t> m_data;
  // 1 when m_data is a decoded image rather than the file as read.
  int32_t m_fromLibrary = 0;
};
