#pragma once
// Small helpers of the primitive routines: whole-degree sines and cosines of
// float angles, angle wrapping and the frame tests. Angles of the routines are
// floats or 16-bit integers that may have drifted anywhere; the helpers keep
// every table read inside the tables and every float-to-int conversion defined.

#include <cstdint>

#include "3dmath/math3d.h"

namespace prim {

// The integer part of a float, NaN and values beyond +-1e9 as 0 (never a
// table index or a shift count out of range).
inline int Trunc(float v) {
  if (!(v > -1e9f && v < 1e9f)) return 0;
  return static_cast<int>(v);
}

// Sine and cosine of the integer part of an angle in degrees, from the tables.
inline float SinDeg(float degrees) { return GetSinDeg(Trunc(degrees)); }
inline float CosDeg(float degrees) { return GetCosDeg(Trunc(degrees)); }

// a mod n in 0..n-1 (n > 0), also for negative a.
inline int Mod(int a, int n) {
  const int r = a % n;
  return r < 0 ? r + n : r;
}

// "Wrap": an angle of 360 or more loses 360, one below 0 gains 360.
inline float Wrap360(float a) {
  if (a >= 360.0f) return a - 360.0f;
  if (a < 0.0f) return a + 360.0f;
  return a;
}
inline int16_t Wrap360(int a) {
  if (a >= 360) a -= 360;
  if (a < 0) a += 360;
  return static_cast<int16_t>(a);
}

// Whether step is a multiple of n; only 0 is a multiple of 0 (a period the
// launcher left at 0 fires once, on step 0).
inline bool IsMultiple(int step, int n) { return n == 0 ? step == 0 : step % n == 0; }

// Packs alpha (its integer part's low byte) with the low bytes of a colour.
inline uint32_t PackArgb(int alpha, int red, int green, int blue) {
  return (static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 |
         (static_cast<uint32_t>(green) & 0xFFu) << 8 | (static_cast<uint32_t>(blue) & 0xFFu);
}

}  // namespace prim
