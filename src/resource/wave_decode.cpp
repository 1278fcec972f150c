#include "resource/wave_decode.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

const int16_t kImaStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

const int8_t kImaIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagMsAdpcm = 2;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagImaAdpcm = 0x11;
constexpr uint16_t kTagExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

bool IsMpegAudio(std::span<const uint8_t> image) {
  if (image.size() >= 3 && std::memcmp(image.data(), "ID3", 3) == 0) return true;
  return image.size() >= 2 && image[0] == 0xFF && (image[1] & 0xE0) == 0xE0;
}

struct ImaState {
  int predictor = 0;
  int index = 0;
  int16_t Step(unsigned nibble) {
    const int step = kImaStepTable[index];
    int diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    predictor += (nibble & 8) ? -diff : diff;
    predictor = Clamp16(predictor);
    index = std::clamp(index + kImaIndexTable[nibble & 15], 0, 88);
    return static_cast<int16_t>(predictor);
  }
};

const int kMsAdaptTable[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// Keeps the decoded frames within the fact chunk's count, when there is one.
void TrimToFactCount(const WaveFormat& format, std::vector<int16_t>* samples) {
  if (format.totalFrames < 0) return;
  const uint64_t want = static_cast<uint64_t>(format.totalFrames) * format.channels;
  if (want < samples->size()) samples->resize(static_cast<size_t>(want));
}

}  // namespace

bool ParseWave(std::span<const uint8_t> image, WaveFormat* format) {
  plat::ByteReader in(image);
  const uint8_t* riff = in.Take(4);
  in.U32();
  const uint8_t* wave = in.Take(4);
  if (!riff || !wave || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0) return false;
  bool haveFmt = false, haveData = false;
  while (in.Remaining() >= 8) {
    const uint8_t* id = in.Take(4);
    const uint32_t size = in.U32();
    // A data chunk whose size runs past the file is clipped (writers that
    // stream leave the size unset); any other chunk must fit.
    const size_t avail = static_cast<size_t>(std::min<uint64_t>(size, in.Remaining()));
    if (std::memcmp(id, "data", 4) == 0) {
      format->data = image.subspan(in.Position(), avail);
      haveData = true;
    } else if (size > in.Remaining()) {
      return false;
    } else if (std::memcmp(id, "fmt ", 4) == 0) {
      if (size < 16) return false;
      plat::ByteReader f(image.subspan(in.Position(), size));
      format->formatTag = f.U16();
      format->channels = f.U16();
      format->sampleRate = f.U32();
      f.U32();
      format->blockAlign = f.U16();
      format->bitsPerSample = f.U16();
      const uint16_t extra = size >= 18 ? f.U16() : 0;
      if (format->formatTag == kTagExtensible && extra >= 22 && f.Remaining() >= 22) {
        f.Take(6);
        format->formatTag = f.U16();  // first two bytes of the sub-format GUID
      } else if ((format->formatTag == kTagImaAdpcm || format->formatTag == kTagMsAdpcm) && extra >= 2) {
        format->samplesPerBlock = f.U16();
        if (format->formatTag == kTagMsAdpcm && extra >= 4) {
          const uint16_t numCoef = f.U16();
          if (!f.Fits(numCoef, 4)) return false;
          for (uint16_t i = 0; i < numCoef * 2; ++i) format->coefs.push_back(f.I16());
        }
      }
      if (f.Overflowed()) return false;
      haveFmt = true;
    } else if (std::memcmp(id, "fact", 4) == 0 && size >= 4) {
      format->totalFrames = plat::LoadLeU32(image.data() + in.Position());
    }
    in.Take(avail + (avail & 1 && in.Remaining() > avail ? 1 : 0));
  }
  return haveFmt && haveData;
}

WaveKind ClassifyWave(std::span<const uint8_t> image) {
  WaveFormat format;
  if (image.size() >= 4 && std::memcmp(image.data(), "RIFF", 4) == 0) {
    if (!ParseWave(image, &format)) return WaveKind::Unknown;
    switch (format.formatTag) {
      case kTagPcm:
      case kTagFloat:
        return WaveKind::Pcm;
      case kTagImaAdpcm:
        return WaveKind::ImaAdpcm;
      case kTagMsAdpcm:
        return WaveKind::MsAdpcm;
      default:
        return WaveKind::Compressed;
    }
  }
  return IsMpegAudio(image) ? WaveKind::Compressed : WaveKind::Unknown;
}

std::vector<uint8_t> MakePcmWaveImage(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  plat::ByteWriter w;
  w.Data().reserve(44 + dataSize);
  w.Text("RIFF");
  w.U32(36 + dataSize);
  w.Text("WAVE");
  w.Text("fmt ");
  w.U32(16);
  w.U16(kTagPcm);
  w.U16(channels);
  w.U32(sampleRate);
  w.U32(sampleRate * channels * 2u);
  w.U16(static_cast<uint16_t>(channels * 2u));
  w.U16(16);
  w.Text("data");
  w.U32(dataSize);
  for (int16_t s : samples) w.I16(s);
  return std::move(w.Data());
}

bool DecodeImaAdpcmWave(const WaveFormat& format, std::vector<uint8_t>* out, std::string* error) {
  const int ch = format.channels;
  if (ch < 1 || ch > kMaxChannels || format.blockAlign < 4 * ch + 4 * ch || format.blockAlign % (4 * ch) != 0) {
    *error = "bad IMA ADPCM block layout";
    return false;
  }
  const size_t block = format.blockAlign;
  const size_t fullSamples = (block - 4u * ch) * 2u / ch + 1u;
  if (format.samplesPerBlock > fullSamples) {
    *error = "IMA ADPCM block holds fewer samples than announced";
    return false;
  }
  std::vector<int16_t> pcm;
  pcm.reserve(format.data.size() / block * fullSamples * ch + fullSamples * ch);
  for (size_t pos = 0; pos + 4u * ch <= format.data.size(); pos += block) {
    const uint8_t* b = format.data.data() + pos;
    const size_t len = std::min(block, format.data.size() - pos);
    ImaState state[kMaxChannels];
    for (int c = 0; c < ch; ++c) {
      state[c].predictor = plat::LoadLeI16(b + 4 * c);
      state[c].index = b[4 * c + 2];
      if (state[c].index > 88) {
        *error = "IMA ADPCM step index out of range";
        return false;
      }
      pcm.push_back(static_cast<int16_t>(state[c].predictor));
    }
    // After the headers: per channel, 4 bytes = 8 samples, channels in turn;
    // only whole groups of a short last block are decoded.
    const size_t groups = (len - 4u * ch) / (4u * ch);
    for (size_t g = 0; g < groups; ++g) {
      int16_t frame[kMaxChannels][8];
      for (int c = 0; c < ch; ++c) {
        const uint8_t* d = b + 4u * ch + (g * ch + static_cast<size_t>(c)) * 4u;
        for (int i = 0; i < 4; ++i) {
          frame[c][2 * i] = state[c].Step(d[i] & 0x0F);
          frame[c][2 * i + 1] = state[c].Step(d[i] >> 4);
        }
      }
      for (int i = 0; i < 8; ++i) {
        for (int c = 0; c < ch; ++c) pcm.push_back(frame[c][i]);
      }
    }
  }
  TrimToFactCount(format, &pcm);
  *out = MakePcmWaveImage(pcm, format.channels, format.sampleRate);
  return true;
}

bool DecodeMsAdpcmWave(const WaveFormat& format, std::vector<uint8_t>* out, std::string* error) {
  const int ch = format.channels;
  static const int16_t kStandardCoefs[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
  std::vector<int16_t> coefs = format.coefs;
  if (coefs.empty()) coefs.assign(std::begin(kStandardCoefs), std::end(kStandardCoefs));
  if (ch < 1 || ch > 2 || format.blockAlign < 7 * ch) {
    *error = "bad MS ADPCM block layout";
    return false;
  }
  const size_t block = format.blockAlign;
  const size_t header = 7u * ch;
  std::vector<int16_t> pcm;
  for (size_t pos = 0; pos + header <= format.data.size(); pos += block) {
    const uint8_t* b = format.data.data() + pos;
    const size_t len = std::min(block, format.data.size() - pos);
    int c1[2], c2[2], delta[2], s1[2], s2[2];
    for (int c = 0; c < ch; ++c) {
      const size_t pred = b[c];
      if (pred * 2 + 1 >= coefs.size()) {
        *error = "MS ADPCM predictor out of range";
        return false;
      }
      c1[c] = coefs[pred * 2];
      c2[c] = coefs[pred * 2 + 1];
      auto at = [b](size_t off) { return plat::LoadLeI16(b + off); };
      delta[c] = at(static_cast<size_t>(ch) + 2u * c);
      s1[c] = at(3u * ch + 2u * c);
      s2[c] = at(5u * ch + 2u * c);
    }
    for (int c = 0; c < ch; ++c) pcm.push_back(static_cast<int16_t>(s2[c]));
    for (int c = 0; c < ch; ++c) pcm.push_back(static_cast<int16_t>(s1[c]));
    // Nibbles high first; in stereo the high nibble is the left channel.
    int c = 0;
    for (size_t i = header; i < len; ++i) {
      for (int shift = 4; shift >= 0; shift -= 4) {
        const int nibble = (b[i] >> shift) & 0x0F;
        const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        const int64_t predicted = (static_cast<int64_t>(s1[c]) * c1[c] + static_cast<int64_t>(s2[c]) * c2[c]) / 256;
        const int16_t sample =
            Clamp16(static_cast<int>(std::clamp<int64_t>(predicted + signedNibble * delta[c], -32768, 32767)));
        s2[c] = s1[c];
        s1[c] = sample;
        // Bounded so that a hostile block cannot overflow the step size.
        delta[c] = std::clamp(kMsAdaptTable[nibble] * delta[c] / 256, 16, 1 << 20);
        pcm.push_back(sample);
        c = (c + 1) % ch;
      }
    }
  }
  TrimToFactCount(format, &pcm);
  *out = MakePcmWaveImage(pcm, format.channels, format.sampleRate);
  return true;
}
