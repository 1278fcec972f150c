#pragma once
// Decoding of compressed sounds (MPEG audio streams, waves whose format tag
// names a codec) into interleaved 16-bit PCM, once, at load time. The sound
// data stays in memory; nothing is streamed. Any thread may call.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat {

struct DecodedAudio {
  std::vector<int16_t> samples;  // interleaved, channels per frame
  int channels = 0;
  int sampleRate = 0;
};

// Largest decoded result accepted, in samples (all channels): about six
// minutes of stereo at 48 kHz, far beyond any sound effect.
inline constexpr size_t kMaxDecodedSamples = 32u * 1024u * 1024u;

// False with a reason when the bytes are not a sound the decoders know, do
// not decode, or decode to more than kMaxDecodedSamples.
bool DecodeAudio(std::span<const uint8_t> bytes, DecodedAudio* out, std::string* error);

}  // namespace plat
