#pragma once
// Wave file images: telling PCM from ADPCM and codec-compressed sounds, and
// our own decoders for IMA and Microsoft ADPCM. Decoded sounds become a plain
// 16-bit PCM wave image that the mixer plays without further work.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class WaveKind {
  Unknown,     // not a wave image we recognise: played as read
  Pcm,         // RIFF wave with PCM or float samples: kept byte for byte
  ImaAdpcm,    // format tag 0x11
  MsAdpcm,     // format tag 0x02
  Compressed,  // any other wave format tag, or an MPEG audio stream
};

struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t samplesPerBlock = 0;             // ADPCM only
  std::vector<int16_t> coefs;               // MS ADPCM: pairs
  std::span<const uint8_t> data;            // the data chunk, clipped to the file
  int64_t totalFrames = -1;                 // from the fact chunk, -1 if absent
};

// Classifies an image; for RIFF waves also fills the format (false from
// ParseWave when the chunks are malformed).
WaveKind ClassifyWave(std::span<const uint8_t> image);
bool ParseWave(std::span<const uint8_t> image, WaveFormat* format);

// A 16-bit PCM wave image of the given interleaved samples.
std::vector<uint8_t> MakePcmWaveImage(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate);

// Decode a whole ADPCM wave into a PCM wave image. False with a reason on
// malformed blocks or formats.
bool DecodeImaAdpcmWave(const WaveFormat& format, std::vector<uint8_t>* out, std::string* error);
bool DecodeMsAdpcmWave(const WaveFormat& format, std::vector<uint8_t>* out, std::string* error);

// The IMA ADPCM tables, shared with the encoder in tools/.
extern const int16_t kImaStepTable[89];
extern const int8_t kImaIndexTable[16];
