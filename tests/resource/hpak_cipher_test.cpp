#include "resource/hpak_cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "resource/hpak_format.h"
#include "tools/hpak_writer.h"

namespace {

std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

// What happened to each block: T transformed, C copied, R rearranged.
std::string Classify(const std::vector<uint8_t>& src, const std::vector<uint8_t>& dst) {
  std::string kinds;
  for (size_t at = 0; at + 8 <= src.size(); at += 8) {
    uint8_t t[8], r[8];
    HPakCipher::TransformBlock(&src[at], t);
    HPakCipher::RearrangeBlock(&src[at], r);
    if (std::memcmp(t, &dst[at], 8) == 0)
      kinds += 'T';
    else if (std::memcmp(&src[at], &dst[at], 8) == 0)
      kinds += 'C';
    else if (std::memcmp(r, &dst[at], 8) == 0)
      kinds += 'R';
    else
      kinds += '?';
  }
  return kinds;
}

std::string Mixed(size_t blocks, int digits) {
  auto src = RandomBytes(blocks * 8, 7);
  std::vector<uint8_t> dst(src.size());
  uint32_t outLength = 0;
  EXPECT_EQ(HPakCipher::DecodeMixed(src.data(), static_cast<uint32_t>(src.size()), dst.data(), &outLength, digits), 1);
  EXPECT_EQ(outLength, src.size());
  return Classify(src, dst);
}

}  // namespace

// With an all-zero key every round key is zero, so sixteen of our rounds with
// the standard's swaps must give the published cipher text of the zero block.
TEST(HPakCipher, TablesMatchTheStandardsZeroKeyVector) {
  uint64_t block = HPakCipher::InitialPermutation(0);
  uint32_t left = static_cast<uint32_t>(block >> 32), right = static_cast<uint32_t>(block);
  for (int round = 0; round < 16; ++round) {
    uint32_t next = left ^ HPakCipher::RoundFunction(right);
    left = right;
    right = next;
  }
  EXPECT_EQ(HPakCipher::FinalPermutation((static_cast<uint64_t>(right) << 32) | left), 0x8CA64DE9C1B123A7ull);
  EXPECT_EQ(HPakCipher::FinalPermutation(HPakCipher::InitialPermutation(0x0123456789ABCDEFull)), 0x0123456789ABCDEFull);
}

TEST(HPakCipher, BlockTransformIsItsOwnInverseAndChangesTheBlock) {
  auto data = RandomBytes(8 * 200, 1);
  for (size_t at = 0; at < data.size(); at += 8) {
    uint8_t once[8], twice[8];
    HPakCipher::TransformBlock(&data[at], once);
    HPakCipher::TransformBlock(once, twice);
    EXPECT_EQ(std::memcmp(twice, &data[at], 8), 0);
    EXPECT_NE(std::memcmp(once, &data[at], 8), 0);
  }
}

TEST(HPakCipher, RearrangementIsUndoneByTheWritersInverse) {
  auto data = RandomBytes(8 * 64, 2);
  data[7] = 0x00;  // values of exchanged pairs
  data[15] = 0x2B;
  for (size_t at = 0; at < data.size(); at += 8) {
    uint8_t r[8], back[8];
    HPakCipher::RearrangeBlock(&data[at], r);
    HPakCipher::UnrearrangeBlock(r, back);
    EXPECT_EQ(std::memcmp(back, &data[at], 8), 0);
  }
  uint8_t r[8];
  HPakCipher::RearrangeBlock(&data[0], r);
  EXPECT_EQ(r[7], 0x2B);
  HPakCipher::RearrangeBlock(&data[8], r);
  EXPECT_EQ(r[7], 0x00);
}

TEST(HPakCipher, MixedModeBlockPattern) {
  EXPECT_EQ(Mixed(30, 1), std::string(30, 'T'));
  EXPECT_EQ(Mixed(30, 2), std::string(30, 'T'));
  // Digits 3: cycle 4 after the first twenty blocks; the off-cycle blocks are
  // copied seven times, then one is rearranged.
  EXPECT_EQ(Mixed(40, 3), std::string(20, 'T') + "TCCCTCCCTCRCTCCCTCCR");
  // Digits 7: cycle 22; blocks on the cycle do not advance the copy counter.
  EXPECT_EQ(Mixed(51, 7), std::string(20, 'T') + "CCTCCCCCRCCCCCCRCCCCCCRCTCCCCCR");
  EXPECT_EQ(Mixed(1, 9), "T");
}

TEST(HPakCipher, LengthsOtherThanWholeBlocks) {
  auto src = RandomBytes(13, 3);
  for (int mode = 0; mode < 2; ++mode) {
    std::vector<uint8_t> dst(16, 0xEE);
    uint32_t outLength = 99;
    if (mode == 0)
      HPakCipher::DecodeMixed(src.data(), 13, dst.data(), &outLength, 5);
    else
      HPakCipher::DecodeLeading(src.data(), 13, dst.data(), &outLength);
    EXPECT_EQ(outLength, 13u);
    uint8_t t[8];
    HPakCipher::TransformBlock(src.data(), t);
    EXPECT_EQ(std::memcmp(dst.data(), t, 8), 0);
    EXPECT_EQ(std::memcmp(dst.data() + 8, src.data() + 8, 5), 0);  // short tail copied as it is
    EXPECT_EQ(dst[13], 0xEE);                                      // nothing written past the length

    std::vector<uint8_t> none(8, 0xEE);
    if (mode == 0)
      HPakCipher::DecodeMixed(src.data(), 0, none.data(), &outLength, 1);
    else
      HPakCipher::DecodeLeading(src.data(), 0, none.data(), &outLength);
    EXPECT_EQ(outLength, 0u);
    EXPECT_EQ(none, std::vector<uint8_t>(8, 0xEE));
    if (mode == 0)
      HPakCipher::DecodeMixed(src.data(), 5, none.data(), &outLength, 1);
    else
      HPakCipher::DecodeLeading(src.data(), 5, none.data(), &outLength);
    EXPECT_EQ(std::memcmp(none.data(), src.data(), 5), 0);
    EXPECT_EQ(none[5], 0xEE);
  }
}

TEST(HPakCipher, LeadingModeTransformsTwentyBlocks) {
  for (size_t blocks : {50u, 3u}) {
    auto src = RandomBytes(blocks * 8, 4);
    std::vector<uint8_t> dst(src.size());
    uint32_t outLength = 0;
    EXPECT_EQ(HPakCipher::DecodeLeading(src.data(), static_cast<uint32_t>(src.size()), dst.data(), &outLength), 1);
    size_t transformed = std::min<size_t>(blocks, 20);
    EXPECT_EQ(Classify(src, dst), std::string(transformed, 'T') + std::string(blocks - transformed, 'C'));
  }
}

TEST(HPakCipher, NullPointersDoNothing) {
  uint8_t buffer[8] = {};
  uint32_t outLength = 5;
  EXPECT_EQ(HPakCipher::DecodeMixed(nullptr, 8, buffer, &outLength, 1), 0);
  EXPECT_EQ(HPakCipher::DecodeMixed(buffer, 8, nullptr, &outLength, 1), 0);
  EXPECT_EQ(HPakCipher::DecodeMixed(buffer, 8, buffer, nullptr, 1), 0);
  EXPECT_EQ(HPakCipher::DecodeLeading(nullptr, 8, buffer, &outLength), 0);
  EXPECT_EQ(outLength, 5u);
}

TEST(HPakCipher, WriterEncodingRoundTrips) {
  for (int digits = 1; digits <= 10; ++digits) {
    auto plain = RandomBytes(8 * 300, static_cast<uint32_t>(digits));
    auto stored = plain;
    tools::HPakWriter::EncodeMixed(stored, digits);
    std::vector<uint8_t> back(stored.size());
    uint32_t outLength = 0;
    HPakCipher::DecodeMixed(stored.data(), static_cast<uint32_t>(stored.size()), back.data(), &outLength, digits);
    EXPECT_EQ(back, plain) << digits;
  }
  auto plain = RandomBytes(8 * 30, 11);
  auto stored = plain;
  tools::HPakWriter::EncodeLeading(stored);
  std::vector<uint8_t> back(stored.size());
  uint32_t outLength = 0;
  HPakCipher::DecodeLeading(stored.data(), static_cast<uint32_t>(stored.size()), back.data(), &outLength);
  EXPECT_EQ(back, plain);
}
