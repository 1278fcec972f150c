// Waves: the RIFF walk and the ADPCM decoders directly, and the wave loader
// as a whole (which hands codec-compressed waves to the platform's decoders);
// picked by the first byte.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "resource/wave_decode.h"
#include "resource/wave_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  if (in.Select(2) == 0) {
    const WaveKind kind = ClassifyWave(in.Rest());
    WaveFormat format;
    if (ParseWave(in.Rest(), &format)) {
      std::vector<uint8_t> out;
      std::string error;
      if (kind == WaveKind::ImaAdpcm) (void)DecodeImaAdpcmWave(format, &out, &error);
      if (kind == WaveKind::MsAdpcm) (void)DecodeMsAdpcmWave(format, &out, &error);
    }
  } else {
    CWave wave;
    (void)wave.LoadFromMemory(in.RestCopy(), "fuzz.wav");
  }
  fuzz::EndInput();
  return 0;
}
