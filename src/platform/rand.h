#pragma once
// The C library's 15-bit generator, reproduced so that game code that assumes
// RAND_MAX == 32767 behaves the same on every host.

#include <cstdint>

namespace plat {

inline constexpr int kRandMax = 32767;

// Next value in 0..32767: x = x * 214013 + 2531011; (x >> 16) & 0x7FFF.
int Rand();
// The next n values of the same sequence (as n calls of Rand) in one update
// of the shared state: for drawings that take many values at a time.
void RandFill(int* out, int n);
void SRand(uint32_t seed);

}  // namespace plat
