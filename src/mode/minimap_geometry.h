#pragma once
// Where the minimap overlay shows the map and its marks: a square of
// kMinimapSide pixels, kMinimapRightGap from the right edge of the screen, at
// y kMinimapTop; the part of the minimap texture around the player at a zoom;
// and the screen place of a mark, pushed back inside with an edge arrow when
// it asks to be kept in view. Plain values, no state.

inline constexpr int kMinimapSide = 128, kMinimapRightGap = 16, kMinimapTop = 16;

// The texture part shown.
struct MinimapView {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct MinimapMarkPlace {
  bool shown = false;
  float x = 0, y = 0;  // the mark's centre on the screen
  int edgeArrow = 0;   // pushed back inside: 1 left, 2 right, 3 top, 4 bottom edge
};

// The texture part around a cell of a map of width x height cells at a zoom.
MinimapView GetMinimapView(int cellX, int cellY, int width, int height, float zoom);
// Where a mark of half size `half` stands; one that would stick out is
// hidden, or with clamp pushed inside and given its edge (the left or right
// edge wins over the top or bottom). Negative cells are hidden.
MinimapMarkPlace PlaceMinimapMark(const MinimapView& view, int width, int height, int screenWidth, int cellX, int cellY,
                                  int half, bool clamp);
