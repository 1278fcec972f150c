#include "mode/minimap_geometry.h"

#include <algorithm>

#include "mode/minimap_overlay.h"

MinimapView GetMinimapView(int cellX, int cellY, int width, int height, float zoom) {
  MinimapView v;
  if (width <= 0 || height <= 0 || zoom <= 0) return v;
  const float half = 1.0f / (2.0f * zoom);
  const float u = static_cast<float>(cellX) / static_cast<float>(width);
  const float t = static_cast<float>(height - cellY) / static_cast<float>(height);
  v.u0 = u - half, v.u1 = u + half, v.v0 = t - half, v.v1 = t + half;
  // The window keeps its size and stays inside the texture.
  if (v.u0 < 0) v.u0 = 0, v.u1 = std::min(2 * half, 1.0f);
  if (v.v0 < 0) v.v0 = 0, v.v1 = std::min(2 * half, 1.0f);
  if (v.u1 > 1) v.u1 = 1, v.u0 = std::max(1 - 2 * half, 0.0f);
  if (v.v1 > 1) v.v1 = 1, v.v0 = std::max(1 - 2 * half, 0.0f);
  return v;
}

MinimapMarkPlace PlaceMinimapMark(const MinimapView& view, int width, int height, int screenWidth, int cellX, int cellY,
                                  int half, bool clamp) {
  return ::PlaceMinimapMark(GetMinimapPlacement(view, width, height, screenWidth), cellX, cellY, half, clamp);
}
