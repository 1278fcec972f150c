#include "resource/imf_res.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tools/map_writers.h"

namespace {

ImfAction Act(std::vector<int32_t> priorities) {
  ImfAction a;
  a.priority = priorities;
  for (size_t i = 0; i < priorities.size(); ++i) {
    a.cx.push_back(static_cast<int32_t>(i) * 10);
    a.cy.push_back(-static_cast<int32_t>(i));
  }
  return a;
}

TEST(ImfRes, LayersPrioritiesAndOffsets) {
  // Layer 0 (body) and 1 (head); action 1 swaps the order at frame 1.
  std::vector<std::vector<ImfAction>> layers = {{Act({0, 0}), Act({0, 1, 0})}, {Act({1, 1}), Act({1, 0, 1})}};
  CImfRes imf;
  ASSERT_TRUE(imf.LoadFromMemory(tools::WriteImf(layers)));
  EXPECT_EQ(imf.GetNumLayer(), 2);
  EXPECT_EQ(imf.GetNumAction(1), 2);
  EXPECT_EQ(imf.GetNumFrame(0, 1), 3);
  EXPECT_EQ(imf.GetLongestFrameNum(1), 3);
  EXPECT_EQ(imf.GetPriority(1, 1, 1), 0);
  EXPECT_EQ(imf.GetLayerByPriority(1, 0, 0), 1);
  EXPECT_EQ(imf.GetLayerByPriority(1, 1, 1), 0);
  EXPECT_EQ(imf.GetLayerByPriority(0, 1, 1), 1);
  EXPECT_EQ(imf.GetLayerByPriority(2, 0, 0), -1);  // no layer 2 to bound by
  EXPECT_EQ(imf.GetLayerByPriority(15, 0, 0), -1);
  for (auto [p, a, f] : {std::tuple{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 2, 0}, {0, 0, 2}}) {
    EXPECT_EQ(imf.GetLayerByPriority(p, a, f), -1) << p << " " << a << " " << f;
  }
  int off[2] = {7, 7};
  imf.GetOffset(off, 1, 1, 2);
  EXPECT_EQ(off[0], 20);
  EXPECT_EQ(off[1], -2);
  for (auto [l, a, f] : {std::tuple{2, 0, 0}, {-1, 0, 0}, {0, 5, 0}, {0, 0, 9}, {0, 0, -1}}) {
    off[0] = off[1] = 7;
    imf.GetOffset(off, l, a, f);
    EXPECT_EQ(off[0], 0);
    EXPECT_EQ(off[1], 0);
  }
  EXPECT_EQ(imf.GetPriority(5, 0, 0), -1);
}

TEST(ImfRes, LayersOfDifferentShapesAreSearchedSafely) {
  // Layer 0 has the long action the priority check is bounded by; layer 1
  // has no such action or frame.
  std::vector<std::vector<ImfAction>> layers = {{Act({0}), Act({0, 0, 0, 0})}, {Act({1})}};
  CImfRes imf;
  ASSERT_TRUE(imf.LoadFromMemory(tools::WriteImf(layers)));
  EXPECT_EQ(imf.GetLayerByPriority(0, 1, 3), 0);
  EXPECT_EQ(imf.GetLayerByPriority(1, 0, 0), 1);
  layers = {{Act({5, 5, 5})}, {Act({1})}};
  ASSERT_TRUE(imf.LoadFromMemory(tools::WriteImf(layers)));
  EXPECT_EQ(imf.GetLayerByPriority(0, 0, 2), -1);
}

TEST(ImfRes, VersionsCountsAndTruncation) {
  CImfRes imf;
  EXPECT_FALSE(imf.LoadFromMemory(tools::WriteImf({{Act({0})}}, 1.0f)));
  EXPECT_FALSE(imf.LoadFromMemory(tools::WriteImf({{Act({0})}}, NAN)));
  EXPECT_TRUE(imf.LoadFromMemory(tools::WriteImf({})));  // highest layer -1
  EXPECT_EQ(imf.GetNumLayer(), 0);
  std::vector<std::vector<ImfAction>> layers(15, std::vector<ImfAction>{Act({0})});
  EXPECT_TRUE(imf.LoadFromMemory(tools::WriteImf(layers)));
  layers.push_back({Act({0})});
  EXPECT_FALSE(imf.LoadFromMemory(tools::WriteImf(layers)));
  EXPECT_EQ(imf.GetNumLayer(), 0);
  std::vector<std::vector<ImfAction>> wide = {std::vector<ImfAction>(105, Act({0}))};
  EXPECT_FALSE(imf.LoadFromMemory(tools::WriteImf(wide)));
  wide[0].resize(104);
  EXPECT_TRUE(imf.LoadFromMemory(tools::WriteImf(wide)));
  EXPECT_EQ(imf.m_maxAction[0], 104);

  // Negative action and frame counts read nothing; what follows is the next
  // layer and the next action.
  auto negative = tools::WriteImf({{}, {Act({}), Act({1})}});
  ASSERT_EQ(negative[12], 0);
  ASSERT_EQ(negative[20], 0);
  for (size_t at : {12u, 20u}) std::fill_n(negative.begin() + static_cast<std::ptrdiff_t>(at), 4, uint8_t{0xFF});
  ASSERT_TRUE(imf.LoadFromMemory(negative));
  EXPECT_EQ(imf.GetNumLayer(), 2);
  EXPECT_EQ(imf.GetNumAction(0), 0);
  EXPECT_EQ(imf.GetNumFrame(1, 0), 0);
  EXPECT_EQ(imf.GetLayerByPriority(1, 1, 0), 1);
  EXPECT_EQ(imf.GetLayerByPriority(1, 0, 0), -1);

  const auto good = tools::WriteImf({{Act({0, 1}), Act({2})}, {Act({3})}});
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(imf.LoadFromMemory(std::span(good.data(), cut))) << cut;
  }
  std::mt19937 rng(9);
  for (int round = 0; round < 300; ++round) {
    auto b = good;
    for (int k = 0; k < 2; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
    CImfRes r;
    if (!r.LoadFromMemory(b)) continue;
    for (int p = -1; p < 16; ++p) r.GetLayerByPriority(p, 0, 0);
    int off[2];
    r.GetOffset(off, 1, 0, 0);
  }
}

}  // namespace
