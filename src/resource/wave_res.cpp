#include "resource/wave_res.h"

#include <string>

#include "resource/map_error.h"
#include "resource/wave_decode.h"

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
    error = "compressed wave formats other than ADPCM are not supported";
  }
  if (!ok) {
    MapErrorMsg("Wave :: Cannot decode File : " + std::string(name) + " (" + error + ")");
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
