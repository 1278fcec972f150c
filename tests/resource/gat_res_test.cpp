#include "resource/gat_res.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "3dmath/math3d.h"
#include "map_test_util.h"
#include "tools/map_writers.h"

namespace {

class GatRes : public ::testing::Test {
 protected:
  restest::BoxLog boxes;
};

std::vector<AttrCell> Cells(int n, float h0, float h1, float h2, float h3, int type = 0) {
  AttrCell c;
  c.h[0] = h0, c.h[1] = h1, c.h[2] = h2, c.h[3] = h3;
  c.type = type;
  return std::vector<AttrCell>(static_cast<size_t>(n), c);
}

TEST_F(GatRes, VersionsMagicAndEmptyGrid) {
  struct Case {
    uint8_t major, minor;
    bool ok;
    int width;
    const char* box;
  };
  const Case cases[] = {{1, 0, true, 2, nullptr},
                        {1, 2, true, 2, nullptr},
                        {1, 3, true, 0, "C3dAttr::Unsupported Version"},
                        {2, 0, true, 0, "C3dAttr::Unsupported Version"}};
  for (const Case& c : cases) {
    boxes.Clear();
    C3dAttr attr;
    ASSERT_EQ(attr.LoadFromMemory(tools::WriteGat(2, 2, Cells(4, 1, 1, 1, 1), c.major, c.minor)), c.ok);
    EXPECT_EQ(attr.m_width, c.width);
    if (c.box) {
      ASSERT_EQ(boxes.Texts().size(), 1u);
      EXPECT_EQ(boxes.Texts()[0], c.box);
      EXPECT_EQ(attr.GetCell(0, 0), nullptr);
      EXPECT_FALSE(attr.IsWalkable(0, 0));
      EXPECT_EQ(attr.GetHeight(0, 0), 0.0f);
    }
  }
  auto bytes = tools::WriteGat(1, 1, Cells(1, 0, 0, 0, 0));
  bytes[2] = 0;  // "HP\0T"
  C3dAttr attr;
  boxes.Clear();
  EXPECT_FALSE(attr.LoadFromMemory(bytes));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find("GAT"), std::string::npos);
}

TEST_F(GatRes, RefusesNegativeAndHugeSidesAndZeroesShortCellBlocks) {
  for (auto [w, h] : {std::pair{-1, 4}, {4, -1}, {4097, 1}, {1, 4097}, {0x7FFFFFFF, 0x7FFFFFFF}}) {
    C3dAttr attr;
    EXPECT_FALSE(attr.LoadFromMemory(tools::WriteGat(w, h, {}))) << w << "x" << h;
    EXPECT_EQ(attr.m_width, 0);
  }
  auto bytes = tools::WriteGat(3, 2, Cells(6, 7, 7, 7, 7, 1));
  bytes.pop_back();
  C3dAttr attr;
  ASSERT_TRUE(attr.LoadFromMemory(bytes));
  ASSERT_EQ(attr.m_width, 3);
  for (int cy = 0; cy < 2; ++cy) {
    for (int cx = 0; cx < 3; ++cx) {
      EXPECT_EQ(attr.GetCell(cx, cy)->type, 0);
      EXPECT_EQ(attr.GetCell(cx, cy)->h[3], 0.0f);
    }
  }
}

TEST_F(GatRes, HeightsBlendCornersAndTruncateTowardZero) {
  // Width 10, cell size 5: the grid spans x from -25 to 25.
  auto cells = Cells(100, 0, 4, 8, 12);
  C3dAttr attr;
  ASSERT_TRUE(attr.LoadFromMemory(tools::WriteGat(10, 10, cells)));
  EXPECT_FLOAT_EQ(attr.GetHeight(-22.5f, -22.5f), 6.0f);  // centre of cell (0, 0)
  EXPECT_FLOAT_EQ(attr.GetHeight(-25.0f, -25.0f), 0.0f);  // its low corner: c[0]
  EXPECT_FLOAT_EQ(attr.GetHeight(-20.0001f, -25.0f), 3.99992f);
  // x = -27: fx = -2, truncated into column 0 and extrapolated.
  EXPECT_FLOAT_EQ(attr.GetHeight(-27.0f, -22.5f), 2.4f);
  EXPECT_EQ(attr.GetHeight(-30.0f, 0.0f), 0.0f);  // column -1: outside
  EXPECT_EQ(attr.GetHeight(25.0f, 0.0f), 0.0f);   // column 10: outside
}

TEST_F(GatRes, NonFiniteAndHugePositionsAreOutside) {
  C3dAttr attr;
  ASSERT_TRUE(attr.LoadFromMemory(tools::WriteGat(4, 4, Cells(16, 3, 3, 3, 3, 2))));
  const float bad[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 3e9f};
  for (float v : bad) {
    EXPECT_EQ(attr.GetHeight(v, 0.0f), 0.0f) << v;
    EXPECT_EQ(attr.GetHeight(0.0f, v), 0.0f) << v;
    boxes.Clear();
    EXPECT_EQ(attr.GetAttr(v, 1.0f), 1) << v;
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[1], "1\n");
  }
  boxes.Clear();
  EXPECT_EQ(attr.GetAttr(-12.7f, 40.2f), 1);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"-12\n", "40\n"}));
  EXPECT_EQ(attr.GetAttr(0.0f, 0.0f), 2);
}

TEST_F(GatRes, AsciiArtWalkabilityAndHeightRange) {
  C3dAttr attr;
  ASSERT_TRUE(attr.LoadFromMemory(tools::WriteGatFromAscii({".#5", "2346"})));
  ASSERT_EQ(attr.m_width, 3);
  EXPECT_TRUE(attr.IsWalkable(0, 0));
  EXPECT_FALSE(attr.IsWalkable(1, 0));
  EXPECT_FALSE(attr.IsWalkable(2, 0));
  for (int cx = 0; cx < 3; ++cx) EXPECT_TRUE(attr.IsWalkable(cx, 1));
  EXPECT_FALSE(attr.IsWalkable(3, 1));
  EXPECT_FALSE(attr.IsWalkable(-1, 0));

  std::vector<AttrCell> cells = Cells(4, 0, 0, 0, 0);
  cells[1].h[2] = -7;
  cells[3].h[1] = 9;
  ASSERT_TRUE(attr.LoadFromMemory(tools::WriteGat(2, 2, cells)));
  float lo, hi;
  const int all[4] = {-5, -5, 100, 100};
  attr.GetHeightRange(all, &lo, &hi);
  EXPECT_EQ(lo, -7.0f);
  EXPECT_EQ(hi, 9.0f);
  const int none[4] = {5, 5, 8, 8};
  attr.GetHeightRange(none, &lo, &hi);
  EXPECT_EQ(lo, 999999.0f);
  EXPECT_EQ(hi, -999999.0f);
  const int reversed[4] = {1, 1, 0, 0};
  attr.GetHeightRange(reversed, &lo, &hi);
  EXPECT_EQ(lo, 999999.0f);
}

TEST_F(GatRes, RayDistanceUsesIntegerHalvedGrid) {
  C3dAttr attr;
  ASSERT_TRUE(attr.LoadFromMemory(tools::WriteGat(4, 4, Cells(16, -2, -2, -2, -2))));
  // Cell (2, 2) spans x and z 0..5 with integer halving; a ray straight down
  // (+y is down) from y = -12 meets y = -2 after 10 units.
  const C3dRay down{{2.5f, -12.0f, 1.0f}, {0, 1, 0}};
  EXPECT_FLOAT_EQ(attr.GetRayDistance(down, 2, 2), 10.0f);
  EXPECT_FLOAT_EQ(attr.GetRayDistance(down, 1, 2), 999999.0f);
  EXPECT_EQ(attr.GetRayDistance(down, 4, 2), 0.0f);
  // Odd widths place the ray cells half a cell from the height cells.
  ASSERT_TRUE(attr.LoadFromMemory(tools::WriteGat(3, 3, Cells(9, -2, -2, -2, -2))));
  const C3dRay odd{{0.5f, -12.0f, 0.5f}, {0, 1, 0}};
  EXPECT_FLOAT_EQ(attr.GetRayDistance(odd, 1, 1), 10.0f);
}

TEST_F(GatRes, RandomAndTruncatedBytesNeverCrash) {
  const auto good = tools::WriteGatFromAscii({"..#", "#..", "..."}, 2.0f);
  std::mt19937 rng(7);
  for (size_t cut = 0; cut <= good.size(); ++cut) {
    C3dAttr attr;
    attr.LoadFromMemory(std::span(good.data(), cut));
    attr.GetHeight(0, 0);
  }
  for (int round = 0; round < 200; ++round) {
    auto bytes = good;
    for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    C3dAttr attr;
    attr.LoadFromMemory(bytes);
    attr.GetHeight(1.0f, -1.0f);
    attr.IsWalkable(1, 1);
  }
}

}  // namespace
