#include "resource/hpak_cipher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "resource/hpak_format.h"

namespace {

// Tables of the standard; entries are bit numbers counted from 1 at the most
// significant bit.
constexpr uint8_t kIp[64] = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7,
};
constexpr uint8_t kFp[64] = {
    40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
    62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
    51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25,
};
constexpr uint8_t kE[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};
constexpr uint8_t kP[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};
constexpr uint8_t kS[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8, 14, 6,  11, 3,  4, 9, 7, 2,  13, 12, 0, 5, 10, 3,  13, 4,  7, 15, 2,  8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0,  14, 7, 11, 10, 4,  13, 1, 5, 8, 12, 6,  9,  3, 2, 15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0, 8, 13, 3,  12, 9, 7, 5, 10, 6, 1, 13, 0,  11, 7, 4, 9, 1,  10, 14, 3, 5, 12, 2,  15, 8, 6,
     1, 4,  11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5,  9, 2, 6,  11, 13, 8, 1, 4, 10, 7,  9,  5, 0, 15, 14, 2,  3, 12},
    {13, 2,  8, 4, 6, 15, 11, 1, 10, 9, 3,  14, 5,  0, 12, 7, 1, 15, 13, 8, 10, 3,  7, 4,  12, 5,  6, 11, 0, 14, 9, 2,
     7,  11, 4, 1, 9, 12, 14, 2, 0,  6, 10, 13, 15, 3, 5,  8, 2, 1,  14, 7, 4,  10, 8, 13, 15, 12, 9, 0,  3, 5,  6, 11},
};

template <size_t N>
uint64_t Permute(uint64_t in, const uint8_t (&table)[N], int inBits) {
  uint64_t out = 0;
  for (size_t i = 0; i < N; ++i) out = (out << 1) | ((in >> (inBits - table[i])) & 1);
  return out;
}

// The substitution of the eighth byte of rearranged blocks; an involution.
constexpr std::array<uint8_t, 256> MakeSubstitution() {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i);
  for (const auto& pair : hpak::kSubstitutePairs) {
    t[pair[0]] = pair[1];
    t[pair[1]] = pair[0];
  }
  return t;
}
constexpr std::array<uint8_t, 256> kSubstitution = MakeSubstitution();

uint64_t LoadBig(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}

void StoreBig(uint64_t v, uint8_t* p) {
  for (int i = 7; i >= 0; --i) {
    p[i] = static_cast<uint8_t>(v);
    v >>= 8;
  }
}

}  // namespace

uint64_t HPakCipher::InitialPermutation(uint64_t block) { return Permute(block, kIp, 64); }

uint64_t HPakCipher::FinalPermutation(uint64_t block) { return Permute(block, kFp, 64); }

uint32_t HPakCipher::RoundFunction(uint32_t right) {
  // With a zero round key the expanded half goes straight into the S-boxes.
  uint64_t expanded = Permute(right, kE, 32);
  uint32_t sOut = 0;
  for (int box = 0; box < 8; ++box) {
    unsigned six = static_cast<unsigned>(expanded >> (42 - 6 * box)) & 0x3F;
    unsigned row = ((six >> 4) & 2) | (six & 1);
    unsigned col = (six >> 1) & 0xF;
    sOut = (sOut << 4) | kS[box][row * 16 + col];
  }
  return static_cast<uint32_t>(Permute(sOut, kP, 32));
}

void HPakCipher::TransformBlock(const uint8_t* src, uint8_t* dst) {
  uint64_t block = InitialPermutation(LoadBig(src));
  uint32_t left = static_cast<uint32_t>(block >> 32);
  uint32_t right = static_cast<uint32_t>(block);
  left ^= RoundFunction(right);
  StoreBig(FinalPermutation((static_cast<uint64_t>(left) << 32) | right), dst);
}

void HPakCipher::RearrangeBlock(const uint8_t* src, uint8_t* dst) {
  uint8_t tmp[8];
  for (size_t i = 0; i < hpak::kRearrange.size(); ++i) tmp[i] = src[hpak::kRearrange[i]];
  tmp[7] = kSubstitution[src[7]];
  std::memcpy(dst, tmp, 8);
}

void HPakCipher::UnrearrangeBlock(const uint8_t* src, uint8_t* dst) {
  uint8_t tmp[8];
  for (size_t i = 0; i < hpak::kRearrange.size(); ++i) tmp[hpak::kRearrange[i]] = src[i];
  tmp[7] = kSubstitution[src[7]];
  std::memcpy(dst, tmp, 8);
}

int HPakCipher::DecodeMixed(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* outLength, int digits) {
  if (!src || !dst || !outLength) return 0;
  *outLength = length;
  const uint32_t cycle = hpak::MixedCycle(digits);
  const uint32_t blocks = length / hpak::kBlockSize;
  int copied = 0;
  for (uint32_t b = 0; b < blocks; ++b) {
    const uint8_t* in = src + static_cast<size_t>(b) * hpak::kBlockSize;
    uint8_t* out = dst + static_cast<size_t>(b) * hpak::kBlockSize;
    if (b < hpak::kLeadingBlocks || b % cycle == 0) {
      TransformBlock(in, out);
    } else if (copied != hpak::kCopiedRun) {
      std::memcpy(out, in, hpak::kBlockSize);
      ++copied;
    } else {
      RearrangeBlock(in, out);
      copied = 1;
    }
  }
  // Enciphered data is stored in whole blocks; a shorter tail is left as it is.
  size_t done = static_cast<size_t>(blocks) * hpak::kBlockSize;
  if (length > done) std::memcpy(dst + done, src + done, length - done);
  return 1;
}

int HPakCipher::DecodeLeading(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* outLength) {
  if (!src || !dst || !outLength) return 0;
  *outLength = length;
  if (length) std::memcpy(dst, src, length);
  const uint32_t blocks = std::min<uint32_t>(length / hpak::kBlockSize, hpak::kLeadingBlocks);
  for (uint32_t b = 0; b < blocks; ++b) TransformBlock(src + b * hpak::kBlockSize, dst + b * hpak::kBlockSize);
  return 1;
}
