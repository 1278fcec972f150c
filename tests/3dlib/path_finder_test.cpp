#include "3dlib/path_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "resource/gat_res.h"

namespace {

// A grid drawn as text rows: '.' walkable, '#' type 1, '~' type 5, 'o' type 3
// (walkable). Row y of the grid is line y.
std::unique_ptr<C3dAttr> MakeGridPtr(const std::vector<std::string>& rows) {
  auto owned = std::make_unique<C3dAttr>();
  C3dAttr& attr = *owned;
  attr.m_height = static_cast<int32_t>(rows.size());
  attr.m_width = static_cast<int32_t>(rows[0].size());
  attr.m_cells.resize(static_cast<size_t>(attr.m_width) * static_cast<size_t>(attr.m_height));
  for (int y = 0; y < attr.m_height; ++y) {
    for (int x = 0; x < attr.m_width; ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      attr.m_cells[static_cast<size_t>(y * attr.m_width + x)].type = c == '#' ? 1 : c == '~' ? 5 : c == 'o' ? 3 : 0;
    }
  }
  return owned;
}

std::unique_ptr<C3dAttr> OpenGrid(int w, int h) {
  return MakeGridPtr(std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.')));
}

constexpr int kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// Every step is one move in its own direction, onto a walkable cell, without
// cutting a corner.
void ExpectWalkable(const C3dAttr& attr, const CPathInfo& path, int fromX, int fromY, int toX, int toY) {
  ASSERT_GE(path.m_steps.size(), 2u);
  EXPECT_EQ(path.m_steps.front().x, fromX);
  EXPECT_EQ(path.m_steps.front().y, fromY);
  EXPECT_EQ(path.m_steps.back().x, toX);
  EXPECT_EQ(path.m_steps.back().y, toY);
  for (size_t k = 1; k < path.m_steps.size(); ++k) {
    const auto& a = path.m_steps[k - 1];
    const auto& b = path.m_steps[k];
    ASSERT_GE(b.dir, 0);
    ASSERT_LT(b.dir, 8);
    EXPECT_EQ(b.x - a.x, kDx[b.dir]);
    EXPECT_EQ(b.y - a.y, kDy[b.dir]);
    EXPECT_TRUE(attr.IsWalkable(b.x, b.y));
    if (b.dir & 1) {
      EXPECT_TRUE(attr.IsWalkable(a.x, b.y));
      EXPECT_TRUE(attr.IsWalkable(b.x, a.y));
    }
    EXPECT_GT(b.time, a.time);
  }
}

bool Reachable(const C3dAttr& attr, int fromX, int fromY, int toX, int toY) {
  std::vector<char> seen(attr.m_cells.size(), 0);
  std::queue<std::pair<int, int>> q;
  q.push({fromX, fromY});
  seen[static_cast<size_t>(fromY * attr.m_width + fromX)] = 1;
  while (!q.empty()) {
    auto [x, y] = q.front();
    q.pop();
    if (x == toX && y == toY) return true;
    for (int d = 0; d < 8; ++d) {
      const int nx = x + kDx[d], ny = y + kDy[d];
      if (!attr.IsWalkable(nx, ny)) continue;
      if ((d & 1) && (!attr.IsWalkable(x, ny) || !attr.IsWalkable(nx, y))) continue;
      char& s = seen[static_cast<size_t>(ny * attr.m_width + nx)];
      if (!s) s = 1, q.push({nx, ny});
    }
  }
  return false;
}

TEST(PathFinder, SameCellNoGridAndStartOutsideLeaveThePathAlone) {
  auto attrOwned = OpenGrid(10, 10);
  C3dAttr& attr = *attrOwned;
  CPathFinder finder;
  CPathInfo path;
  path.m_steps.resize(3);
  path.m_curStep = 2;
  // No grid at all.
  EXPECT_FALSE(finder.FindPath(100, 1, 1, 8, 8, 3, 3, 150, &path));
  finder.SetAttr(&attr);
  struct Case {
    int fx, fy, tx, ty;
  };
  for (const Case& c : {Case{4, 4, 4, 4}, Case{-1, 0, 3, 3}, Case{0, 10, 3, 3}, Case{10, 0, 3, 3}}) {
    EXPECT_FALSE(finder.FindPath(100, c.fx, c.fy, 8, 8, c.tx, c.ty, 150, &path));
    EXPECT_EQ(path.m_steps.size(), 3u);
    EXPECT_EQ(path.m_curStep, 2);
  }
  // An empty grid (a failed or unsupported attribute file).
  C3dAttr empty;
  finder.SetAttr(&empty);
  EXPECT_FALSE(finder.FindPath(100, 0, 0, 8, 8, 1, 1, 150, &path));
}

TEST(PathFinder, StraightPathAndItsTimes) {
  auto attrOwned = OpenGrid(10, 10);
  C3dAttr& attr = *attrOwned;
  CPathFinder finder;
  finder.SetAttr(&attr);
  CPathInfo path;
  ASSERT_TRUE(finder.FindPath(1000, 5, 5, 8, 8, 7, 5, 150, &path));
  ASSERT_EQ(path.m_steps.size(), 3u);
  EXPECT_EQ(path.m_steps[1].x, 6);
  EXPECT_EQ(path.m_steps[1].dir, 6);
  EXPECT_EQ(path.m_steps[2].dir, 6);
  EXPECT_FLOAT_EQ(path.m_startX, 5.0f);  // 8/16 + 5 - 0.5
  EXPECT_FLOAT_EQ(path.m_startY, 5.0f);
  EXPECT_EQ(path.m_steps[0].time, 1000u);
  EXPECT_EQ(path.m_steps[1].time, 1150u);
  EXPECT_EQ(path.m_steps[2].time, 1300u);
  uint32_t last = 0;
  ASSERT_TRUE(path.GetLastTime(&last));
  EXPECT_EQ(last, 1300u);

  // From inside the cell's corner the first step takes speed * distance.
  ASSERT_TRUE(finder.FindPath(1000, 5, 5, 0, 0, 7, 5, 100, &path));
  EXPECT_FLOAT_EQ(path.m_startX, 4.5f);
  EXPECT_EQ(path.m_steps[1].time, 1000u + static_cast<uint32_t>(100 * std::sqrt(1.5 * 1.5 + 0.5 * 0.5)));
  // Diagonal steps take trunc(speed * 1.414).
  ASSERT_TRUE(finder.FindPath(0, 1, 1, 8, 8, 4, 4, 150, &path));
  ASSERT_EQ(path.m_steps.size(), 4u);
  for (size_t k = 1; k < 4; ++k) EXPECT_EQ(path.m_steps[k].dir, 7);
  EXPECT_EQ(path.m_steps[3].time - path.m_steps[2].time, 212u);
}

TEST(PathFinder, WalkerAtColumnZeroHasNoHalfCellOffset) {
  auto attrOwned = OpenGrid(6, 6);
  C3dAttr& attr = *attrOwned;
  CPathFinder finder;
  finder.SetAttr(&attr);
  CPathInfo path;
  ASSERT_TRUE(finder.FindPath(10, 0, 3, 4, 12, 2, 3, 100, &path));
  EXPECT_FLOAT_EQ(path.m_startX, 0.25f);
  EXPECT_FLOAT_EQ(path.m_startY, 0.75f + 2.5f);
}

TEST(PathFinder, NeverCutsACornerOfBlockedCells) {
  for (const char* blocked : {"#", "~"}) {
    std::vector<std::string> rows = {".....", ".....", ".....", ".....", "....."};
    rows[2][3] = blocked[0];  // (3, 2)
    rows[3][2] = blocked[0];  // (2, 3)
    auto attrOwned = MakeGridPtr(rows);
    C3dAttr& attr = *attrOwned;
    CPathFinder finder;
    finder.SetAttr(&attr);
    CPathInfo path;
    ASSERT_TRUE(finder.FindPath(1, 2, 2, 8, 8, 3, 3, 100, &path));
    ExpectWalkable(attr, path, 2, 2, 3, 3);
    EXPECT_GT(path.m_steps.size(), 2u);
  }
  // Type 3 cells are walkable.
  auto waterOwned = MakeGridPtr({"ooo", "ooo"});
  C3dAttr& water = *waterOwned;
  CPathFinder finder;
  finder.SetAttr(&water);
  CPathInfo path;
  EXPECT_TRUE(finder.FindPath(1, 0, 0, 8, 8, 2, 1, 100, &path));
}

TEST(PathFinder, FixedPoolGivesUpWhereTheGrowingPoolFindsTheWay) {
  // A long wall: the way round needs far more than 149 nodes.
  std::vector<std::string> rows(40, std::string(40, '.'));
  for (int y = 0; y < 39; ++y) rows[static_cast<size_t>(y)][20] = '#';
  auto attrOwned = MakeGridPtr(rows);
  C3dAttr& attr = *attrOwned;
  CPathFinder game;
  game.SetAttr(&attr);
  CPathInfo path;
  path.m_steps.resize(5);
  path.m_curStep = 3;
  EXPECT_FALSE(game.FindPath(1, 10, 0, 8, 8, 30, 0, 150, &path));
  EXPECT_EQ(path.m_steps.size(), 5u);  // steps kept
  EXPECT_EQ(path.m_curStep, 0);        // index rewound

  CPathFinder route;
  route.SetGrowingPool(true);
  route.SetAttr(&attr);
  ASSERT_TRUE(route.FindPath(1, 10, 0, 8, 8, 30, 0, 150, &path));
  ExpectWalkable(attr, path, 10, 0, 30, 0);
  // Unreachable: the whole reachable area is searched, then false.
  rows[39][20] = '#';
  auto closedOwned = MakeGridPtr(rows);
  C3dAttr& closed = *closedOwned;
  route.SetAttr(&closed);
  EXPECT_FALSE(route.FindPath(1, 10, 0, 8, 8, 30, 0, 150, &path));
  // A goal outside the grid is never reached.
  route.SetAttr(&attr);
  EXPECT_FALSE(route.FindPath(1, 10, 0, 8, 8, 300, 0, 150, &path));
  route.Reset();
  EXPECT_TRUE(route.FindPath(1, 10, 0, 8, 8, 30, 0, 150, &path));
}

// Random maps with many dead ends make closed nodes improve, sometimes twice;
// every route must still be sound and found exactly when one exists.
TEST(PathFinder, RandomObstacleMapsAgreeWithReachability) {
  std::mt19937 rng(1234);
  CPathFinder route;
  route.SetGrowingPool(true);
  CPathFinder game;
  for (int round = 0; round < 60; ++round) {
    const int w = 8 + static_cast<int>(rng() % 30), h = 8 + static_cast<int>(rng() % 30);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    const unsigned density = 15 + rng() % 30;
    for (auto& r : rows)
      for (char& c : r)
        if (rng() % 100 < density) c = (rng() & 1) ? '#' : '~';
    const int fx = static_cast<int>(rng() % static_cast<unsigned>(w)),
              fy = static_cast<int>(rng() % static_cast<unsigned>(h));
    const int tx = static_cast<int>(rng() % static_cast<unsigned>(w)),
              ty = static_cast<int>(rng() % static_cast<unsigned>(h));
    rows[static_cast<size_t>(fy)][static_cast<size_t>(fx)] = '.';
    rows[static_cast<size_t>(ty)][static_cast<size_t>(tx)] = '.';
    if (fx == tx && fy == ty) continue;
    auto attrOwned = MakeGridPtr(rows);
    C3dAttr& attr = *attrOwned;
    route.SetAttr(&attr);
    game.SetAttr(&attr);
    CPathInfo path;
    const bool found = route.FindPath(500, fx, fy, 3, 9, tx, ty, 150, &path);
    ASSERT_EQ(found, Reachable(attr, fx, fy, tx, ty)) << "round " << round;
    if (found) ExpectWalkable(attr, path, fx, fy, tx, ty);
    CPathInfo capped;
    if (game.FindPath(500, fx, fy, 3, 9, tx, ty, 150, &capped)) ExpectWalkable(attr, capped, fx, fy, tx, ty);
  }
}

TEST(PathInfo, PositionAndFacingOverTime) {
  CPathInfo path;
  path.m_startX = 1.5f;
  path.m_startY = 1.0f;
  path.m_steps = {{1, 1, 0, 1000}, {2, 1, 6, 1100}, {3, 2, 7, 1241}, {3, 3, 0, 1341}};
  float x = 0, y = 0;
  int dir = -1;
  EXPECT_EQ(path.GetPos(900, &x, &y, &dir), 0);  // before the start: step 0, facing step 1
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_EQ(dir, 6);
  EXPECT_EQ(path.GetPos(1050, &x, &y, &dir), 0);
  EXPECT_FLOAT_EQ(x, 1.75f);  // from the start position, not the cell
  EXPECT_FLOAT_EQ(y, 1.0f);
  // The diagonal step turns half way: d = 141, d / 2 = 70.
  EXPECT_EQ(path.GetPos(1169, &x, &y, &dir), 1);
  EXPECT_EQ(dir, 6);
  EXPECT_EQ(path.GetPos(1170, &x, &y, &dir), 1);
  EXPECT_EQ(dir, 7);
  EXPECT_EQ(path.m_curStep, 1);
  EXPECT_EQ(path.GetPos(1341, &x, &y, &dir), -1);
  EXPECT_FLOAT_EQ(x, 3.0f);
  EXPECT_FLOAT_EQ(y, 3.0f);
  EXPECT_EQ(dir, 0);
  EXPECT_EQ(path.m_curStep, 1);  // left as it was on arrival
  // The search starts from the current index.
  EXPECT_EQ(path.GetPos(1300, &x, &y, &dir), 2);

  uint32_t at = 0;
  int cx = 0, cy = 0;
  EXPECT_EQ(path.GetNextStep(999, &at, &cx, &cy), 0);
  EXPECT_EQ(at, 1100u);
  EXPECT_EQ(path.GetNextStep(1241, &at, &cx, &cy), 2);
  EXPECT_EQ(at, 1341u);
  EXPECT_EQ(cy, 3);
  EXPECT_EQ(path.GetNextStep(5000, &at, &cx, &cy), -1);
  EXPECT_EQ(at, 1341u);

  path.m_steps[0].time = 0;
  EXPECT_EQ(path.GetNextStep(5000, &at, &cx, &cy), -1);
  path.Clear();
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_FALSE(path.GetLastTime(&at));
  EXPECT_EQ(path.GetPos(0, &x, &y, &dir), -1);
  EXPECT_EQ(path.GetNextStep(0, &at, &cx, &cy), -1);
}

}  // namespace
