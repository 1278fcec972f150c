#include "tools/pixel_painter.h"

#include <cstddef>

namespace tools {

uint8_t IndexCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return 0;
  return m_pixels[static_cast<size_t>(y) * m_w + x];
}

void IndexCanvas::Put(int x, int y, uint8_t index) {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
  m_pixels[static_cast<size_t>(y) * m_w + x] = index;
}

void IndexCanvas::Rect(int x, int y, int w, int h, uint8_t index) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Put(xx, yy, index);
}

void IndexCanvas::Ellipse(int x, int y, int w, int h, uint8_t index) {
  const float cx = x + w / 2.0f, cy = y + h / 2.0f, rx = w / 2.0f, ry = h / 2.0f;
  if (rx <= 0 || ry <= 0) return;
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      const float dx = (xx + 0.5f - cx) / rx, dy = (yy + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Put(xx, yy, index);
    }
  }
}

void IndexCanvas::Polygon(const std::vector<std::pair<float, float>>& points, uint8_t index) {
  if (points.size() < 3) return;
  for (int yy = 0; yy < m_h; ++yy) {
    const float py = yy + 0.5f;
    for (int xx = 0; xx < m_w; ++xx) {
      const float px = xx + 0.5f;
      bool inside = false;
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) Put(xx, yy, index);
    }
  }
}

void IndexCanvas::Outline(uint8_t to) {
  std::vector<uint8_t> out = m_pixels;
  for (int y = 0; y < m_h; ++y) {
    for (int x = 0; x < m_w; ++x) {
      if (At(x, y) == 0) continue;
      const bool edge = At(x - 1, y) == 0 || At(x + 1, y) == 0 || At(x, y - 1) == 0 || At(x, y + 1) == 0;
      if (edge) out[static_cast<size_t>(y) * m_w + x] = to;
    }
  }
  m_pixels.swap(out);
}

IndexCanvas IndexCanvas::Mirrored() const {
  IndexCanvas out(m_w, m_h);
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) out.Put(m_w - 1 - x, y, At(x, y));
  return out;
}

std::vector<uint32_t> ToArgb(const IndexCanvas& canvas, const std::vector<uint32_t>& palette, uint32_t clear) {
  std::vector<uint32_t> out;
  out.reserve(canvas.Pixels().size());
  for (uint8_t index : canvas.Pixels()) {
    out.push_back(index == 0 || index >= palette.size() ? clear : 0xFF000000u | palette[index]);
  }
  return out;
}

}  // namespace tools
