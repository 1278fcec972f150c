#include "resource/wave_res.h"

#include <string>

#include "platform/audio_decode.h"
#include "resource/res.h"
#include "resource/res_file.h"
#include "resource/wave_decode.h"

std::unique_ptr<CRes> CWave::Clone() const { return std::make_unique<CWave>(); }

bool CWave::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) {
    ResErrorBox("Wave :: Cannot find File : " + fullName);
    return false;
  }
  const std::span<const uint8_t> bytes = file.Bytes();
  return LoadFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), fullName);
}

bool CWave::LoadFromMemory(std::vector<uint8_t> bytes, std::string_view name) {
  Reset();
  const WaveKind kind = ClassifyWave(bytes);
  if (kind == WaveKind::Pcm || kind == WaveKind::Unknown) {
    m_data = std::move(bytes);
    return true;
  }
  WaveFormat format;
  std::string error;
  std::vector<uint8_t> decoded;
  bool ok = false;
  if (kind == WaveKind::ImaAdpcm || kind == WaveKind::MsAdpcm) {
    ok = ParseWave(bytes, &format) && (kind == WaveKind::ImaAdpcm ? DecodeImaAdpcmWave(format, &decoded, &error)
                                                                  : DecodeMsAdpcmWave(format, &decoded, &error));
  } else {
    // Codec-compressed waves and MPEG audio streams go through the
    // platform's decoders.
    plat::DecodedAudio audio;
    ok = plat::DecodeAudio(bytes, &audio, &error);
    if (ok) {
      decoded = MakePcmWaveImage(audio.samples, static_cast<uint16_t>(audio.channels),
                                 static_cast<uint32_t>(audio.sampleRate));
    }
  }
  if (!ok) {
    ResErrorBox("Wave :: Cannot decode File : " + std::string(name) + " (" + error + ")");
    return false;
  }
  m_data = std::move(decoded);
  m_fromLibrary = 1;
  return true;
}

void CWave::Reset() {
  m_data.clear();
  m_data.shrink_to_fit();
  m_fromLibrary = 0;
}
