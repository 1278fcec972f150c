#include "resource/wave_res.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "map_test_util.h"
#include "resource/wave_decode.h"
#include "tools/map_writers.h"

namespace {

std::vector<int16_t> Sine(size_t frames, int channels) {
  std::vector<int16_t> s;
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      s.push_back(static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * (0.05 + 0.02 * c))));
    }
  }
  return s;
}

std::vector<int16_t> PcmSamples(const std::vector<uint8_t>& image, WaveFormat* format) {
  EXPECT_TRUE(ParseWave(image, format));
  std::vector<int16_t> out;
  for (size_t i = 0; i + 1 < format->data.size(); i += 2) {
    out.push_back(static_cast<int16_t>(format->data[i] | format->data[i + 1] << 8));
  }
  return out;
}

TEST(WaveRes, PcmAndUnknownBytesStayAsRead) {
  const auto pcm = tools::WritePcmWave(Sine(100, 2), 2, 22050);
  CWave wave;
  ASSERT_TRUE(wave.LoadFromMemory(pcm, "a.wav"));
  EXPECT_EQ(wave.GetData(), pcm);
  EXPECT_EQ(wave.m_fromLibrary, 0);
  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  ASSERT_TRUE(wave.LoadFromMemory(junk, "b.wav"));
  EXPECT_EQ(wave.GetData(), junk);
}

TEST(WaveRes, ImaAdpcmDecodesOnceIntoPcm) {
  for (int channels : {1, 2}) {
    const auto source = Sine(3000, channels);  // three blocks, the last one partial
    const auto adpcm = tools::WriteImaAdpcmWave(source, static_cast<uint16_t>(channels), 11025, 512 * channels);
    EXPECT_EQ(ClassifyWave(adpcm), WaveKind::ImaAdpcm);
    CWave wave;
    ASSERT_TRUE(wave.LoadFromMemory(adpcm, "ima.wav"));
    EXPECT_EQ(wave.m_fromLibrary, 1);
    EXPECT_EQ(ClassifyWave(wave.GetData()), WaveKind::Pcm);
    WaveFormat format;
    const auto decoded = PcmSamples(wave.GetData(), &format);
    EXPECT_EQ(format.channels, channels);
    EXPECT_EQ(format.sampleRate, 11025u);
    EXPECT_EQ(format.bitsPerSample, 16);
    ASSERT_EQ(decoded.size(), source.size());  // trimmed to the fact count
    // After the step size has adapted (the first few dozen samples), the
    // decoded wave follows the source closely.
    double err = 0;
    for (size_t i = 64 * static_cast<size_t>(channels); i < source.size(); ++i)
      err = std::max(err, std::fabs(double(decoded[i]) - source[i]));
    EXPECT_LT(err, 200.0) << channels;
    // Each block starts exactly on its header sample.
    EXPECT_EQ(decoded[0], source[0]);
    EXPECT_EQ(decoded[1017 * static_cast<size_t>(channels)], source[1017 * static_cast<size_t>(channels)]);
    // Loading the same object again replaces the first data.
    ASSERT_TRUE(wave.LoadFromMemory(tools::WritePcmWave(source, 1, 8000), "pcm.wav"));
    EXPECT_EQ(wave.m_fromLibrary, 0);
  }
}

TEST(WaveRes, MsAdpcmBlockDecodes) {
  // One mono block: predictor 0 (coefficients 256, 0), delta 16, samples
  // s1 = 100, s2 = 50, then nibbles 1 and -1 (0x1F).
  std::vector<uint8_t> block = {0, 16, 0, 100, 0, 50, 0, 0x1F};
  std::vector<uint8_t> image = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W',  'A',  'V', 'E', 'f', 'm', 't', ' ',
                                20,  0,   0,   0,   2, 0, 1, 0, 0x40, 0x1F, 0,   0,   0,   0,   0,   0,
                                8,   0,   4,   0,   2, 0, 4, 0, 'd',  'a',  't', 'a', 8,   0,   0,   0};
  image.insert(image.end(), block.begin(), block.end());
  EXPECT_EQ(ClassifyWave(image), WaveKind::MsAdpcm);
  CWave wave;
  ASSERT_TRUE(wave.LoadFromMemory(image, "ms.wav"));
  WaveFormat format;
  // s2, s1, then 100 + 1 * 16 = 116, then 116 + -1 * delta (16 * 230 / 256 -> 16).
  EXPECT_EQ(PcmSamples(wave.GetData(), &format), (std::vector<int16_t>{50, 100, 116, 100}));
}

// A mu-law wave (format tag 7): a codec wave that goes through the
// platform's decoders.
std::vector<uint8_t> MuLawWave(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate) {
  auto image = tools::WritePcmWave({}, channels, rate);
  image[20] = 7;
  image[32] = static_cast<uint8_t>(channels);  // block align
  image[34] = 8;                               // bits per sample
  std::vector<uint8_t> data;
  for (int16_t s : samples) {
    int v = s;
    const int sign = v < 0 ? 0x80 : 0;
    if (v < 0) v = -v;
    v = std::min(v, 32635) + 0x84;
    int exponent = 7;
    for (int mask = 0x4000; (v & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
    const int mantissa = (v >> (exponent + 3)) & 0x0F;
    data.push_back(static_cast<uint8_t>(~(sign | exponent << 4 | mantissa)));
  }
  const uint32_t size = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) image[40 + static_cast<size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
  image.insert(image.end(), data.begin(), data.end());
  const uint32_t riff = static_cast<uint32_t>(image.size() - 8);
  for (int i = 0; i < 4; ++i) image[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
  return image;
}

TEST(WaveRes, CodecWavesDecodeThroughThePlatform) {
  const auto source = Sine(4000, 2);
  const auto image = MuLawWave(source, 2, 16000);
  EXPECT_EQ(ClassifyWave(image), WaveKind::Compressed);
  CWave wave;
  ASSERT_TRUE(wave.LoadFromMemory(image, "mulaw.wav"));
  EXPECT_EQ(wave.m_fromLibrary, 1);
  WaveFormat format;
  const auto decoded = PcmSamples(wave.GetData(), &format);
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.sampleRate, 16000u);
  ASSERT_EQ(decoded.size(), source.size());
  for (size_t i = 0; i < source.size(); i += 97) EXPECT_NEAR(decoded[i], source[i], 300) << i;
}

TEST(WaveRes, CompressedWavesAndBadAdpcmFailTheLoad) {
  restest::BoxLog boxes;
  // A wave that names the MPEG codec but holds no MPEG frames.
  auto mp3InWave = tools::WritePcmWave(Sine(10, 1), 1, 8000);
  mp3InWave[20] = 0x55;
  const std::vector<uint8_t> mpeg = {0xFF, 0xFB, 0x90, 0x00, 0, 0, 0};
  const std::vector<uint8_t> id3 = {'I', 'D', '3', 3, 0};
  auto badIndex = tools::WriteImaAdpcmWave(Sine(100, 1), 1, 8000);
  badIndex[60 + 2] = 89;  // step index of the first block header
  auto badAlign = tools::WriteImaAdpcmWave(Sine(100, 1), 1, 8000);
  badAlign[32] = 3;  // block align 3
  badAlign[33] = 0;
  for (const auto& bytes : {mp3InWave, mpeg, id3, badIndex, badAlign}) {
    CWave wave;
    EXPECT_FALSE(wave.LoadFromMemory(bytes, "x.wav"));
    EXPECT_TRUE(wave.GetData().empty());
  }
  ASSERT_EQ(boxes.Texts().size(), 5u);
  EXPECT_EQ(boxes.Texts()[0].rfind("Wave :: Cannot decode File : x.wav", 0), 0u);
}

TEST(WaveRes, TruncatedAndRandomWavesNeverCrash) {
  const auto good = tools::WriteImaAdpcmWave(Sine(2100, 2), 2, 22050, 1024);
  for (size_t cut = 0; cut < 200; ++cut) {
    CWave wave;
    wave.LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), "t.wav");
  }
  std::mt19937 rng(21);
  for (int round = 0; round < 300; ++round) {
    auto b = good;
    for (int k = 0; k < 3; ++k) b[rng() % 80] = static_cast<uint8_t>(rng());
    CWave wave;
    wave.LoadFromMemory(b, "r.wav");
  }
}

}  // namespace
