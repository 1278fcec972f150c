// Where the minimap overlay shows the map and its marks: the part of the
// minimap texture around the player at a zoom, and the screen place of a
// mark in the 128 x 128 square at the upper right, pushed back inside with
// an edge arrow when it asks to be kept in view.

#include <algorithm>

#include "mode/game_mode.h"

CGameMode::MinimapView CGameMode::GetMinimapView(int cellX, int cellY, int width, int height, float zoom) {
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

CGameMode::MinimapMarkPlace CGameMode::PlaceMinimapMark(const MinimapView& view, int width, int height,
                                                        int screenWidth, int cellX, int cellY, int half,
                                                        bool clamp) {
  MinimapMarkPlace place;
  if (cellX < 0 || cellY < 0 || width <= 0 || height <= 0 || view.u1 <= view.u0 || view.v1 <= view.v0) return place;
  const float side = static_cast<float>(kMinimapSide);
  const float larger = static_cast<float>(std::max(width, height));
  // The map's size in minimap pixels: the shorter side is centred.
  const float sw = static_cast<float>(width) * side / larger;
  const float sh = static_cast<float>(height) * side / larger;
  const float left = static_cast<float>(screenWidth - kMinimapRightGap - kMinimapSide);
  const float right = left + side;
  const float top = static_cast<float>(kMinimapTop), bottom = top + side;
  float x = left + (static_cast<float>(cellX) * sw / static_cast<float>(width) + (side - sw) / 2 - view.u0 * side) /
                       (view.u1 - view.u0);
  float y = top + (sh - static_cast<float>(cellY) * sh / static_cast<float>(height) + (side - sh) / 2 -
                   view.v0 * side) /
                      (view.v1 - view.v0);
  const float s = static_cast<float>(half);
  int arrow = 0;
  if (x - s < left) x = left + s, arrow = 1;
  if (x + s > right) x = right - s, arrow = arrow ? arrow : 2;
  if (y - s < top) y = top + s, arrow = arrow ? arrow : 3;
  if (y + s > bottom) y = bottom - s, arrow = arrow ? arrow : 4;
  if (arrow && !clamp) return place;
  place.shown = true;
  place.x = x;
  place.y = y;
  place.edgeArrow = arrow;
  return place;
}
