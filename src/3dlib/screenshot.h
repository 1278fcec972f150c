#pragma once
// Screen text and screenshots work on the finished picture in the back buffer
// (the renderer's SaveScreenshot and SaveScreenRegion are declared in
// renderer.h). Call them after the frame was drawn and before the next frame
// clears the back buffer. Main thread only.

#include <cstdint>

#include "3dlib/gdi_text.h"

// Draws the zero-terminated text straight onto the back buffer at (x, y) in
// the service's default font at height 12, transparent background, colour in
// GDI order. Nothing without a renderer or when the back buffer cannot be locked.
void DrawScreenText(int x, int y, const char* text, uint32_t colour);
// The extent the text would take in that font; length 0 means up to the
// terminator; a null or empty text measures 0 x 0.
CTextSize MeasureScreenText(const char* text, int length, int fontKind, int height, bool bold);

// Converts the locked back buffer's rectangle (32 or 16 bits per pixel) to
// blue-green-red rows, optionally with a stamp (ARGB, magenta transparent)
// in the lower right corner of the whole screen.
struct ScreenStamp {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;
};
void ConvertBackBufferToBgr(const uint8_t* bits, uint32_t pitch, uint32_t bitCount, int screenWidth, int screenHeight,
                            int left, int top, int width, int height, const ScreenStamp* stamp, uint8_t* bgr);
