#pragma once
// A surface in the display's format (32-bit, red, green and blue in the low
// 24 bits) kept in memory and put on the back buffer by the device's blits,
// with magenta as the transparent colour. CSurfaceWallpaper stretches every
// image it is given over its whole size (full-screen backgrounds).

#include <cstdint>
#include <vector>

struct C3dRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

class CSurface {
 public:
  CSurface();
  CSurface(uint32_t width, uint32_t height);
  virtual ~CSurface();
  CSurface(const CSurface&) = delete;
  CSurface& operator=(const CSurface&) = delete;

  // Sizes are rounded up to a multiple of 4. False leaves no surface.
  bool Create(uint32_t width, uint32_t height);
  // Writes a block of ARGB pixels (rows pitch pixels apart, 0: width) at
  // (x, y); a block not wholly inside the surface writes nothing.
  virtual void Update(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag, int pitch);
  virtual void ClearSurface(const C3dRect* rect, uint32_t color);
  virtual void DrawSurface(int x, int y, int width, int height, uint32_t color);
  virtual void BlitSurface(int x, int y, int width, int height);

  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }
  virtual bool HasSurface() const { return !m_pixels.empty(); }
  // The surface's pixels (display format), GetWidth() per row; empty without a surface.
  std::vector<uint32_t>& Pixels() { return m_pixels; }
  const std::vector<uint32_t>& Pixels() const { return m_pixels; }

 protected:
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  std::vector<uint32_t> m_pixels;
};

class CSurfaceWallpaper : public CSurface {
 public:
  CSurfaceWallpaper(uint32_t width, uint32_t height);
  ~CSurfaceWallpaper() override;
  // The image always covers the whole wallpaper; x and y are not used.
  void Update(int x, int y, int width, int height, const uint32_t* pixels, bool keyFlag, int pitch) override;
};

// Converts an ARGB pixel to the display format with the device's channel
// shifts and losses.
uint32_t ToDisplayPixel(uint32_t argb);
