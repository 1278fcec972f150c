#pragma once
// A float-to-int conversion for values read from files: NaN becomes 0 and the
// rest is clamped to the int32 range before truncation, so a hostile value
// never reaches an undefined conversion.

#include <cstdint>

inline int32_t TruncToInt(float f) {
  if (!(f == f)) return 0;
  if (f >= 2147483648.0f) return 2147483647;
  if (f <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(f);
}
