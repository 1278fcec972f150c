#pragma once
// Colours come in two byte orders: ARGB for drawing (0xAARRGGBB) and the GDI
// order of window text and controls (0x00BBGGRR). Converting either way is
// the same exchange of the red and blue bytes; the other bytes stay.

#include <cstdint>

constexpr uint32_t SwapRedBlue(uint32_t colour) {
  return (colour & 0xFF00FF00u) | (colour & 0xFFu) << 16 | (colour >> 16 & 0xFFu);
}
