#pragma once
// Sound effects (".wav"). The whole file is read into memory; ADPCM and
// codec-compressed waves are decoded once at load into a 16-bit PCM wave
// image, so that the sound manager always receives a playable wave image and
// playing a cached sound costs no decoding. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resource/res.h"

class CWave : public CRes {
 public:
  std::unique_ptr<CRes> Clone() const override;
  // A missing file shows "Wave :: Cannot find File : " and the name.
  bool Load(const std::string& fullName) override;
  // Takes the file's bytes. PCM waves (and bytes of a kind we do not know)
  // are kept as read; IMA and MS ADPCM are decoded by our own decoders, other
  // codec-compressed waves and MPEG audio by the platform's; a decode failure
  // fails the load with an error box.
  bool LoadFromMemory(std::vector<uint8_t> bytes, std::string_view name);
  void Reset() override;

  // The wave image the sound manager plays; empty when nothing is loaded.
  const std::vector<uint8_t>& GetData() const { return m_data; }

  std::vector<uint8_t> m_data;
  // 1 when m_data is a decoded image rather than the file as read.
  int32_t m_fromLibrary = 0;
};
