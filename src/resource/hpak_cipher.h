#pragma once
// HPakCipher: the decoder of enciphered archive entries and of the names in
// first-layout tables. The block transform is one Feistel round of the Data
// Encryption Standard with an all-zero round key, so it is its own inverse;
// no key enters it. Stateless: any thread may call it on its own buffers.

#include <cstdint>

class HPakCipher {
 public:
  // Mixed mode: blocks 0-19 and every block on the cycle of the digit count
  // are transformed; the other blocks are copied, except every eighth (then
  // seventh) one, which is rearranged. Whole 8-byte blocks only: a tail of
  // fewer than 8 bytes is copied unchanged, and a length of 0 processes
  // nothing. *outLength = length. Returns 0 (nothing written) when a pointer
  // is null, else 1. src and dst must not overlap.
  static int DecodeMixed(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* outLength, int digits);
  // Leading-blocks mode: copies everything, then replaces the first twenty
  // whole blocks by their transform. Returns 0 when a pointer is null, else 1.
  static int DecodeLeading(const uint8_t* src, uint32_t length, uint8_t* dst, uint32_t* outLength);

  // The block transform of one 8-byte block (src may equal dst).
  static void TransformBlock(const uint8_t* src, uint8_t* dst);

  // The inverse of the rearrangement of mixed mode, for our archive writer.
  static void RearrangeBlock(const uint8_t* src, uint8_t* dst);    // decoding direction
  static void UnrearrangeBlock(const uint8_t* src, uint8_t* dst);  // encoding direction

  // Pieces of the standard, exposed so that tests can check the tables
  // against the standard's published vectors.
  static uint64_t InitialPermutation(uint64_t block);
  static uint64_t FinalPermutation(uint64_t block);
  static uint32_t RoundFunction(uint32_t right);  // f(R, 0)
};
