#pragma once
// A window's CPU drawing surface: 32-bit pixels stored as ARGB (alpha, red,
// green, blue from the top byte). Window code passes colours in GDI order
// (0xAABBGGRR, red in the lowest byte); the surface stores them with red and
// blue exchanged. 0xFFFF00FF is the colour key (transparent where the window
// is put on the screen); the alpha byte is otherwise ignored at composition.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/colour.h"

inline constexpr uint32_t kColorKey = 0xFFFF00FF;

// GDI order to the stored ARGB and back (the same swap).
constexpr uint32_t GdiToArgb(uint32_t colour) { return SwapRedBlue(colour); }

// A bitmap to copy onto a surface: width x height ARGB pixels, rows top-down.
struct UIBitmapView {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;
};

class UISurface {
 public:
  // A w x h surface (sizes below 0 become 0) cleared to the colour key.
  UISurface(int width, int height);

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  const std::vector<uint32_t>& GetPixels() const { return m_pixels; }
  // The stored ARGB pixel; the colour key outside the surface.
  uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);
  // The pixels of row y (width pixels); null outside the surface.
  uint32_t* Row(int y) {
    return y < 0 || y >= m_height || m_width == 0 ? nullptr : m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
  }
  // Fills [left, right) x [top, bottom), clipped to the surface.
  void FillArgb(int left, int top, int right, int bottom, uint32_t argb);

 private:
  int m_width;
  int m_height;
  std::vector<uint32_t> m_pixels;
};
