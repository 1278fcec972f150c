#include "3dlib/surface.h"

#include <algorithm>

#include "3dlib/device.h"
#include "platform/gfx_device.h"

uint32_t ToDisplayPixel(uint32_t argb) {
  const C3dDevice& d = g_3dDevice;
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t v = (argb >> (16 - 8 * c)) & 0xFF;
    out |= (v >> d.GetLoss(c)) << d.GetShift(c);
  }
  return out;
}

CSurface::CSurface() = default;

CSurface::CSurface(uint32_t width, uint32_t height) { Create(width, height); }

CSurface::~CSurface() = default;

bool CSurface::Create(uint32_t width, uint32_t height) {
  m_pixels.clear();
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    m_width = m_height = 0;
    return false;
  }
  m_width = (width + 3) & ~3u;
  m_height = (height + 3) & ~3u;
  m_pixels.assign(static_cast<size_t>(m_width) * m_height, 0);
  return true;
}

void CSurface::Update(int x, int y, int width, int height, const uint32_t* pixels, bool, int pitch) {
  if (m_pixels.empty() || !pixels || width <= 0 || height <= 0) return;
  // The block must lie wholly inside the surface, as a locked rectangle must.
  if (x < 0 || y < 0 || static_cast<int64_t>(x) + width > m_width || static_cast<int64_t>(y) + height > m_height)
    return;
  if (pitch <= 0) pitch = width;
  for (int row = 0; row < height; ++row) {
    const uint32_t* src = pixels + static_cast<size_t>(row) * pitch;
    uint32_t* dst = &m_pixels[static_cast<size_t>(y + row) * m_width + x];
    for (int col = 0; col < width; ++col)
      if ((src[col] & 0xFFFFFF) != 0xFF00FF) dst[col] = src[col];
  }
}

void CSurface::ClearSurface(const C3dRect* rect, uint32_t color) {
  if (m_pixels.empty()) return;
  C3dRect r = rect ? *rect : C3dRect{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min<int32_t>(r.right, m_width);
  r.bottom = std::min<int32_t>(r.bottom, m_height);
  const uint32_t value = ToDisplayPixel(color);
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::fill_n(&m_pixels[static_cast<size_t>(y) * m_width + r.left], std::max(r.right - r.left, 0), value);
}

void CSurface::DrawSurface(int x, int y, int width, int height, uint32_t) {
  plat::IGfxDevice* device = g_3dDevice.GetDevice();
  if (m_pixels.empty() || !device) return;
  const int screenW = static_cast<int>(g_3dDevice.GetWidth()), screenH = static_cast<int>(g_3dDevice.GetHeight());
  width = std::min({width, screenW - x, static_cast<int>(m_width)});
  height = std::min({height, screenH - y, static_cast<int>(m_height)});
  int left = 0, top = 0;
  if (x < 0) {
    left = -x;
    x = 0;
  }
  if (y < 0) {
    top = -y;
    y = 0;
  }
  if (left >= width || top >= height) return;
  device->BlitPixels(m_pixels.data(), m_width, {left, top, width, height}, {x, y, x + width - left, y + height - top},
                     true);
}

void CSurface::BlitSurface(int, int, int width, int height) {
  plat::IGfxDevice* device = g_3dDevice.GetDevice();
  if (m_pixels.empty() || !device || width <= 0 || height <= 0) return;
  device->BlitPixels(m_pixels.data(), m_width, {0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)},
                     {0, 0, width, height}, false);
}

CSurfaceWallpaper::CSurfaceWallpaper(uint32_t width, uint32_t height) : CSurface(width, height) {}

CSurfaceWallpaper::~CSurfaceWallpaper() = default;

void CSurfaceWallpaper::Update(int, int, int width, int height, const uint32_t* pixels, bool keyFlag, int pitch) {
  if (m_pixels.empty() || !pixels || width <= 0 || height <= 0) return;
  CSurface temp(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  if (!temp.HasSurface()) return;
  temp.Update(0, 0, width, height, pixels, keyFlag, pitch);
  // Stretch the image (not the temporary surface's rounding margin) over the
  // whole wallpaper.
  const std::vector<uint32_t>& src = temp.Pixels();
  const size_t tw = temp.GetWidth();
  for (uint32_t y = 0; y < m_height; ++y) {
    const size_t sy = static_cast<size_t>(y) * static_cast<size_t>(height) / m_height;
    for (uint32_t x = 0; x < m_width; ++x)
      m_pixels[static_cast<size_t>(y) * m_width + x] =
          src[sy * tw + static_cast<size_t>(x) * static_cast<size_t>(width) / m_width];
  }
}
