#pragma once
// A small canvas of palette indexes for drawing the default data's figures
// and symbols out of filled shapes: rectangles, ellipses, triangles and
// polygons. Index 0 stays clear; shapes clip at the edges.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tools {

class IndexCanvas {
 public:
  IndexCanvas(int width, int height) : m_w(width), m_h(height), m_pixels(static_cast<size_t>(width) * height, 0) {}

  int Width() const { return m_w; }
  int Height() const { return m_h; }
  const std::vector<uint8_t>& Pixels() const { return m_pixels; }
  uint8_t At(int x, int y) const;

  void Put(int x, int y, uint8_t index);
  void Rect(int x, int y, int w, int h, uint8_t index);
  // The ellipse inside the box (x, y, w, h).
  void Ellipse(int x, int y, int w, int h, uint8_t index);
  // A convex or concave polygon, filled by the even-odd rule at pixel centres.
  void Polygon(const std::vector<std::pair<float, float>>& points, uint8_t index);
  // Every pixel of index `from` beside a clear one (or the edge) becomes `to`:
  // an outline inside the shape.
  void Outline(uint8_t to);
  // Left and right swapped.
  IndexCanvas Mirrored() const;

 private:
  int m_w, m_h;
  std::vector<uint8_t> m_pixels;  // top row first
};

// The canvas as true colour pixels (0xAARRGGBB), through a palette of
// 0x00RRGGBB entries; index 0 becomes `clear`.
std::vector<uint32_t> ToArgb(const IndexCanvas& canvas, const std::vector<uint32_t>& palette, uint32_t clear);

}  // namespace tools
