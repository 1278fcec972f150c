// The minimap overlay's geometry: the texture part shown and where marks go.

#include <gtest/gtest.h>

#include "mode/minimap_geometry.h"

namespace {

TEST(MinimapView, TheWindowFollowsThePlayerAndStaysInsideTheTexture) {
  const struct {
    int x, y;
    float zoom;
    MinimapView view;
  } cases[] = {
      {50, 50, 1.0f, {0, 0, 1, 1}},  // zoom 1: all of it
      {50, 50, 2.0f, {0.25f, 0.25f, 0.75f, 0.75f}},
      {5, 95, 2.0f, {0, 0, 0.5f, 0.5f}},    // near the left and top edges
      {98, 2, 4.0f, {0.75f, 0.75f, 1, 1}},  // near the right and bottom edges
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const MinimapView v = GetMinimapView(c.x, c.y, 100, 100, c.zoom);
    EXPECT_FLOAT_EQ(v.u0, c.view.u0);
    EXPECT_FLOAT_EQ(v.v0, c.view.v0);
    EXPECT_FLOAT_EQ(v.u1, c.view.u1);
    EXPECT_FLOAT_EQ(v.v1, c.view.v1);
  }
}

TEST(MinimapMarks, MarksKeepTheAspectAndArePushedInsideOrHidden) {
  const MinimapView all;  // zoom 1
  // A map twice as wide as high: 128 x 64 pixels, centred with 32 above and below.
  auto place = [&](int x, int y, bool clamp, const MinimapView& v = MinimapView{}) {
    return PlaceMinimapMark(v, 200, 100, 800, x, y, 4, clamp);
  };
  MinimapMarkPlace p = place(100, 50, false);
  ASSERT_TRUE(p.shown);
  EXPECT_FLOAT_EQ(p.x, 656 + 64);  // left 800 - 144
  EXPECT_FLOAT_EQ(p.y, 16 + 64);
  p = place(10, 100, false);  // the top edge of the map lies inside the margin
  EXPECT_TRUE(p.shown);
  EXPECT_FLOAT_EQ(p.y, 16 + 32);
  EXPECT_EQ(p.edgeArrow, 0);

  // Zoomed in on the middle: a mark at the far left sticks out.
  const MinimapView zoomed = GetMinimapView(100, 50, 200, 100, 4.0f);
  EXPECT_FALSE(place(0, 50, false, zoomed).shown);
  p = place(0, 50, true, zoomed);
  ASSERT_TRUE(p.shown);
  EXPECT_FLOAT_EQ(p.x, 656 + 4);
  EXPECT_EQ(p.edgeArrow, 1);
  p = place(0, 100, true, zoomed);  // beyond the top-left corner: the left edge wins
  EXPECT_EQ(p.edgeArrow, 1);
  EXPECT_FLOAT_EQ(p.y, 16 + 4);
  EXPECT_EQ(place(199, 50, true, zoomed).edgeArrow, 2);
  EXPECT_EQ(place(100, 99, true, zoomed).edgeArrow, 3);
  EXPECT_EQ(place(100, 0, true, zoomed).edgeArrow, 4);
  EXPECT_FALSE(place(-1, 50, true, all).shown);
}

}  // namespace
