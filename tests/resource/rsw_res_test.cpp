#include "resource/rsw_res.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "map_test_util.h"
#include "tools/map_writers.h"

namespace {

tools::RswSpec Spec(uint8_t major, uint8_t minor) {
  tools::RswSpec spec;
  spec.major = major;
  spec.minor = minor;
  spec.waterLevel = -3.5f;
  spec.waterType = 4;
  spec.waveHeight = 2.5f;
  spec.waveSpeed = 3.0f;
  spec.wavePitch = 40.0f;
  spec.waterAnimSpeed = 7;
  spec.longitude = 0;
  spec.latitude = 0;
  spec.diffuse[0] = 0.5f;
  spec.ambient[2] = 0.9f;
  spec.bounds[0] = -100;
  tools::RswObjectSpec model;
  model.type = 1;
  model.name = "tree01";
  model.file = "trees\\tree.rsm";
  model.node = "trunk";
  model.pos[1] = -4.0f;
  model.animSpeed = 0.5f;
  model.blockType = 3;
  tools::RswObjectSpec light;
  light.type = 2;
  tools::RswObjectSpec sound;
  sound.type = 3;
  sound.name = "bird";
  sound.file = "bird.wav";
  sound.range = 50.0f;
  sound.cycle = 9.0f;
  tools::RswObjectSpec effect;
  effect.type = 4;
  effect.name = "smoke";
  effect.id = 47;
  effect.param[3] = 1.5f;
  spec.objects = {model, light, sound, effect};
  return spec;
}

TEST(RswRes, EveryVersionReadsItsFieldsAndDefaults) {
  struct Case {
    uint8_t major, minor;
    bool hasAttr, hasWaterLevel, hasWater, hasLight, hasBounds, hasCycle, hasTree;
  };
  const Case cases[] = {
      {0, 5, false, false, false, false, false, false, false}, {1, 2, false, false, false, false, false, false, false},
      {1, 3, false, true, false, false, false, false, false},  {1, 4, true, true, false, false, false, false, false},
      {1, 5, true, true, false, true, false, false, false},    {1, 6, true, true, false, true, true, false, false},
      {1, 7, true, true, false, true, true, false, false},     {1, 8, true, true, true, true, true, false, false},
      {1, 9, true, true, true, true, true, false, false},      {2, 0, true, true, true, true, true, true, false},
      {2, 1, true, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    C3dWorldRes rsw;
    ASSERT_TRUE(rsw.LoadFromMemory(tools::WriteRsw(Spec(c.major, c.minor))));
    EXPECT_EQ(rsw.m_groundFile, "test.gnd");
    EXPECT_EQ(rsw.m_attrFile, c.hasAttr ? "test.gat" : "");
    EXPECT_EQ(rsw.m_waterLevel, c.hasWaterLevel ? -3.5f : 0.0f);
    EXPECT_EQ(rsw.m_waterType, c.hasWater ? 4 : 0);
    EXPECT_EQ(rsw.m_wavePitch, c.hasWater ? 40.0f : 50.0f);
    EXPECT_EQ(rsw.m_waterAnimSpeed, c.major > 1 || c.minor >= 9 ? 7 : 3);
    EXPECT_EQ(rsw.m_lightLongitude, c.hasLight ? 0 : 45);
    EXPECT_EQ(rsw.m_diffuseCol.x, c.hasLight ? 0.5f : 1.0f);
    EXPECT_EQ(rsw.m_ambientCol.z, c.hasLight ? 0.9f : 0.3f);
    EXPECT_EQ(rsw.m_bounds[0], c.hasBounds ? -100 : -500);
    ASSERT_EQ(rsw.m_models.size(), 1u);
    const RswModel& m = rsw.m_models[0];
    EXPECT_EQ(m.modelFile, "trees\\tree.rsm");
    EXPECT_EQ(m.nodeName, "trunk");
    EXPECT_EQ(m.position.y, -4.0f);
    EXPECT_EQ(m.name, c.hasWaterLevel ? "tree01" : "");
    EXPECT_EQ(m.animSpeed, c.hasWaterLevel ? 0.5f : 1.0f);
    EXPECT_EQ(m.blockType, c.hasWaterLevel ? 3 : 0);
    ASSERT_EQ(rsw.m_soundSources.size(), 1u);
    EXPECT_EQ(rsw.m_soundSources[0].waveName, "bird.wav");
    EXPECT_EQ(rsw.m_soundSources[0].range, 50.0f);
    EXPECT_EQ(rsw.m_soundSources[0].cycle, c.hasCycle ? 9.0f : 4.0f);
    ASSERT_EQ(rsw.m_effectSources.size(), 1u);
    EXPECT_EQ(rsw.m_effectSources[0].effectId, 47);
    EXPECT_EQ(rsw.m_effectSources[0].param[3], 1.5f);
    EXPECT_EQ(rsw.m_quadTree != nullptr, c.hasTree);
  }
}

TEST(RswRes, RefusesMagicAndVersions) {
  restest::BoxLog boxes;
  for (auto [major, minor] : {std::pair{2, 2}, {3, 0}, {255, 0}}) {
    C3dWorldRes rsw;
    EXPECT_FALSE(rsw.LoadFromMemory(tools::WriteRsw(Spec(static_cast<uint8_t>(major), static_cast<uint8_t>(minor)))));
  }
  auto bytes = tools::WriteRsw(Spec(2, 0));
  bytes[3] = 0;
  C3dWorldRes rsw;
  EXPECT_FALSE(rsw.LoadFromMemory(bytes));
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"C3dWorldRes :: Unsupported Version", "C3dWorldRes :: Unsupported Version",
                                      "C3dWorldRes :: Unsupported Version", "Invalid Format"}));
}

TEST(RswRes, ModelSpeedsLightDirectionAndWaveDegrees) {
  tools::RswSpec spec = Spec(2, 0);
  spec.objects.clear();
  const float speeds[] = {0.0f, -1.0f, 150.0f, 0.5f, 100.0f, NAN, INFINITY};
  const float expected[] = {1.0f, 1.0f, 1.0f, 0.5f, 100.0f, 1.0f, 1.0f};
  for (float s : speeds) {
    tools::RswObjectSpec o;
    o.animSpeed = s;
    spec.objects.push_back(o);
  }
  spec.waveSpeed = NAN;
  spec.wavePitch = 1e20f;
  C3dWorldRes rsw;
  ASSERT_TRUE(rsw.LoadFromMemory(tools::WriteRsw(spec)));
  ASSERT_EQ(rsw.m_models.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(rsw.m_models[i].animSpeed, expected[i]) << i;
  EXPECT_NEAR(rsw.m_lightDir.x, 0.0f, 1e-6f);
  EXPECT_NEAR(rsw.m_lightDir.y, 1.0f, 1e-6f);
  EXPECT_NEAR(rsw.m_lightDir.z, 0.0f, 1e-6f);
  EXPECT_EQ(rsw.GetWaveSpeedDegrees(), 0);
  EXPECT_EQ(rsw.GetWavePitchDegrees(), 2147483647);
  // Latitude 90 turns y onto z (about x), longitude 90 then turns z onto x.
  spec.latitude = 90;
  spec.longitude = 90;
  ASSERT_TRUE(rsw.LoadFromMemory(tools::WriteRsw(spec)));
  EXPECT_NEAR(rsw.m_lightDir.x, 1.0f, 1e-5f);
  EXPECT_NEAR(rsw.m_lightDir.y, 0.0f, 1e-5f);
  EXPECT_NEAR(rsw.m_lightDir.z, 0.0f, 1e-5f);
  EXPECT_EQ(g_worldLightColours.groundDiffuse.x, 0.5f);
  EXPECT_EQ(g_worldLightColours.ambient.z, 0.9f);
}

TEST(RswRes, UnknownTypeHasNoBodyAndLightsLeaveNoTrace) {
  tools::RswSpec spec = Spec(1, 9);
  tools::RswObjectSpec unknown;
  unknown.type = 7;
  // Type 7 reads nothing: the model's bytes that follow are read as the
  // next object, and the light is consumed without a record.
  spec.objects = {unknown, spec.objects[0], spec.objects[1]};
  C3dWorldRes rsw;
  ASSERT_TRUE(rsw.LoadFromMemory(tools::WriteRsw(spec)));
  EXPECT_EQ(rsw.m_models.size(), 1u);
  EXPECT_TRUE(rsw.m_soundSources.empty());
  EXPECT_TRUE(rsw.m_effectSources.empty());
}

TEST(RswRes, QuadTreeIsDepthFirst) {
  C3dWorldRes rsw;
  ASSERT_TRUE(rsw.LoadFromMemory(tools::WriteRsw(Spec(2, 1))));
  ASSERT_TRUE(rsw.m_quadTree);
  // The writer gives node i (depth-first) the values i + k / 4.
  EXPECT_EQ(rsw.m_quadTree->max.x, 0.0f);
  EXPECT_EQ(rsw.m_quadTree->center.z, 2.75f);
  const RswQuadTreeNode* first = rsw.m_quadTree->child[0].get();
  EXPECT_EQ(first->max.x, 1.0f);
  EXPECT_EQ(rsw.m_quadTree->child[1]->max.x, 1.0f + 341.0f);  // after a 341-node subtree
  const RswQuadTreeNode* leaf = rsw.m_quadTree.get();
  for (int level = 0; level < 5; ++level) leaf = leaf->child[3].get();
  EXPECT_EQ(leaf->max.x, 1364.0f);
  EXPECT_FALSE(leaf->child[0]);
  EXPECT_EQ(leaf->min.x, 1364.75f);
}

TEST(RswRes, ShortFilesAndHugeCountsFailWithoutRecords) {
  const auto good = tools::WriteRsw(Spec(2, 1));
  for (size_t cut = 0; cut < good.size(); cut += (cut < 1200 ? 1 : 997)) {
    C3dWorldRes rsw;
    EXPECT_FALSE(rsw.LoadFromMemory(std::span(good.data(), cut))) << cut;
    EXPECT_TRUE(rsw.m_models.empty());
    EXPECT_TRUE(rsw.m_soundSources.empty());
    EXPECT_FALSE(rsw.m_quadTree);
  }
  tools::RswSpec spec = Spec(2, 0);
  auto bytes = tools::WriteRsw(spec);
  const size_t countAt = 4 + 2 + 40 * 4 + 4 + 16 + 4 + 32 + 4 + 16;
  ASSERT_EQ(bytes[countAt], 4);
  for (uint32_t count : {5u, 0x7FFFFFFFu}) {
    for (int i = 0; i < 4; ++i) bytes[countAt + static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
    C3dWorldRes rsw;
    EXPECT_FALSE(rsw.LoadFromMemory(bytes)) << count;
    EXPECT_TRUE(rsw.m_models.empty());
  }
  // A negative count is no objects: the map loads without them, and in 2.1
  // the quadtree follows the count at once.
  for (const uint8_t minor : {0, 1}) {
    tools::RswSpec none = Spec(2, minor);
    none.objects.clear();
    auto negative = tools::WriteRsw(none);
    ASSERT_EQ(negative[countAt], 0);
    for (int i = 0; i < 4; ++i) negative[countAt + static_cast<size_t>(i)] = 0xFF;
    C3dWorldRes rsw;
    EXPECT_TRUE(rsw.LoadFromMemory(negative)) << int{minor};
    EXPECT_TRUE(rsw.m_models.empty());
    EXPECT_EQ(rsw.m_quadTree != nullptr, minor == 1);
    EXPECT_EQ(rsw.m_groundFile, "test.gnd");
  }
  std::mt19937 rng(3);
  for (int round = 0; round < 200; ++round) {
    auto b = tools::WriteRsw(Spec(2, 0));
    for (int k = 0; k < 3; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
    C3dWorldRes rsw;
    rsw.LoadFromMemory(b);
  }
}

TEST(RswRes, FullFieldNamesStayWithinTheirField) {
  tools::RswSpec spec = Spec(1, 9);
  auto bytes = tools::WriteRsw(spec);
  // Fill the ground name field (offset 46, 40 bytes) with letters, no zero.
  for (size_t i = 46; i < 86; ++i) bytes[i] = 'g';
  C3dWorldRes rsw;
  ASSERT_TRUE(rsw.LoadFromMemory(bytes));
  EXPECT_EQ(rsw.m_groundFile, std::string(40, 'g'));
  EXPECT_EQ(rsw.m_attrFile, "test.gat");
}

}  // namespace
