#include "resource/str_res.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "map_test_util.h"
#include "tools/map_writers.h"

namespace {

// A fake texture manager: textures are distinct addresses in a table, locks
// are counted per texture.
struct FakeTextures {
  static inline std::map<std::string, int> fetched;
  static inline std::map<CTexture*, int> locks;
  static inline char storage[64];
  static inline char empty;
  static inline std::vector<std::string> order;
  static CTexture* Get(const std::string& path) {
    order.push_back(path);
    const int n = fetched.emplace(path, static_cast<int>(fetched.size())).first->second;
    return reinterpret_cast<CTexture*>(&storage[n]);
  }
  static void Lock(CTexture* t) { ++locks[t]; }
  static void Unlock(CTexture* t) { --locks[t]; }
  static CTexture* Empty() { return reinterpret_cast<CTexture*>(&empty); }
};

class StrRes : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeTextures::fetched.clear();
    FakeTextures::locks.clear();
    FakeTextures::order.clear();
    SetStrTextureHost({&FakeTextures::Get, &FakeTextures::Lock, &FakeTextures::Unlock, &FakeTextures::Empty});
  }
  restest::BoxLog boxes;
  void TearDown() override { SetStrTextureHost({}); }
};

StrKeyFrame Key(int frame, int type) {
  StrKeyFrame k;
  k.frame = frame;
  k.type = type;
  k.x = 320.0f;
  k.ax[2] = -5.0f;
  k.aniType = 3;
  k.aniDelta = 0.5f;
  k.rz = 256.0f;
  k.color[3] = 255.0f;
  k.mtPreset = 2;
  return k;
}

TEST_F(StrRes, LayersNamesKeysAndTextureSlots) {
  std::vector<tools::StrLayerSpec> layers(2);
  layers[0].textures = {"fire", "sub\\spark.tga", "a.b\\noext"};
  layers[0].keys = {Key(0, 0), Key(10, 1)};
  layers[1].textures = {};
  CEZeffectRes res;
  ASSERT_TRUE(res.LoadFromMemory(tools::WriteStr(layers), "test.str"));
  EXPECT_EQ(res.m_layerCnt, 2);
  EXPECT_EQ(res.m_header[0], 30u);
  EXPECT_EQ(res.m_header[1], 60u);
  CStrLayer& layer = res.m_layers[0];
  EXPECT_EQ(layer.m_texCnt, 3);
  EXPECT_EQ(layer.m_texName[1], "sub\\spark.tga");
  EXPECT_EQ(layer.m_texName[3], "1.bmp");
  EXPECT_EQ(layer.m_texName[109], "1.bmp");
  ASSERT_EQ(layer.m_aniKeyCnt, 2);
  EXPECT_EQ(layer.m_aniKeys[1].frame, 10);
  EXPECT_EQ(layer.m_aniKeys[1].type, 1);
  EXPECT_EQ(layer.m_aniKeys[1].ax[2], -5.0f);
  EXPECT_EQ(layer.m_aniKeys[1].aniType, 3);
  EXPECT_EQ(layer.m_aniKeys[1].rz, 256.0f);
  EXPECT_EQ(layer.m_aniKeys[1].color[3], 255.0f);
  EXPECT_EQ(layer.m_aniKeys[1].mtPreset, 2);
  EXPECT_EQ(res.m_layers[1].m_aniKeyCnt, 0);
  EXPECT_TRUE(res.m_layers[1].m_aniKeys.empty());

  // The count, not the name, decides: index 3 is the empty texture.
  EXPECT_EQ(layer.GetTexture(3), FakeTextures::Empty());
  EXPECT_EQ(layer.GetTexture(-1), FakeTextures::Empty());
  CTexture* fire = layer.GetTexture(0);
  EXPECT_EQ(layer.GetTexture(0), fire);
  EXPECT_EQ(layer.GetTextureInFolder(0, "other\\"), fire);  // the slot is shared
  layer.GetTextureInFolder(1, "x\\");
  layer.GetTexture(2);
  EXPECT_EQ(FakeTextures::order,
            (std::vector<std::string>{"effect\\fire.bmp", "effect\\x\\sub\\spark.tga", "effect\\a.b\\noext"}));
  res.Reset();
  for (auto& [tex, count] : FakeTextures::locks) EXPECT_EQ(count, 0);
  EXPECT_EQ(FakeTextures::locks.size(), 3u);
  EXPECT_EQ(res.m_layerCnt, 0);
}

TEST_F(StrRes, RefusesVersionAndOversizedOrShortTables) {
  CEZeffectRes res;
  EXPECT_FALSE(res.LoadFromMemory(tools::WriteStr({}, 0x93), "a.str"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"LoadAniClip: Version is incorrect"});

  std::vector<tools::StrLayerSpec> many(61);
  EXPECT_FALSE(res.LoadFromMemory(tools::WriteStr(many), "a.str"));
  many.resize(60);
  EXPECT_TRUE(res.LoadFromMemory(tools::WriteStr(many), "a.str"));
  EXPECT_EQ(res.m_layerCnt, 60);

  std::vector<tools::StrLayerSpec> wide(1);
  wide[0].textures.assign(111, "t");
  EXPECT_FALSE(res.LoadFromMemory(tools::WriteStr(wide), "a.str"));
  wide[0].textures.resize(110);
  EXPECT_TRUE(res.LoadFromMemory(tools::WriteStr(wide), "a.str"));

  std::vector<tools::StrLayerSpec> keyed(1);
  keyed[0].keys = {Key(0, 0), Key(5, 1)};
  const auto good = tools::WriteStr(keyed);
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(res.LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)),
                                    "a.str"))
        << cut;
    EXPECT_EQ(res.m_layerCnt, 0);
  }
  // Layer counts of zero or below load with no layers.
  auto none = tools::WriteStr({});
  none[16] = 0xFF, none[17] = 0xFF, none[18] = 0xFF, none[19] = 0xFF;
  EXPECT_TRUE(res.LoadFromMemory(none, "a.str"));
  EXPECT_EQ(res.m_layerCnt, 0);
  // A texture count below zero names no textures; the layer's keys follow.
  std::vector<tools::StrLayerSpec> bare(1);
  bare[0].keys = {Key(0, 0)};
  auto negative = tools::WriteStr(bare);
  ASSERT_EQ(negative[36], 0);
  negative[36] = 0xFF, negative[37] = 0xFF, negative[38] = 0xFF, negative[39] = 0xFF;
  ASSERT_TRUE(res.LoadFromMemory(negative, "a.str"));
  EXPECT_EQ(res.m_layerCnt, 1);
  EXPECT_EQ(res.m_layers[0].m_aniKeyCnt, 1);
  EXPECT_EQ(res.m_layers[0].m_texName[0], "1.bmp");
  EXPECT_EQ(res.m_layers[0].GetTexture(0), FakeTextures::Empty());
}

TEST_F(StrRes, RandomBytesNeverCrash) {
  std::vector<tools::StrLayerSpec> layers(3);
  layers[0].textures = {"a", "b"};
  layers[1].keys = {Key(0, 0)};
  layers[2].textures = {"c"};
  layers[2].keys = {Key(0, 0), Key(1, 1), Key(2, 1)};
  const auto good = tools::WriteStr(layers);
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    auto b = good;
    for (int k = 0; k < 3; ++k) b[rng() % b.size()] = static_cast<uint8_t>(rng());
    CEZeffectRes res;
    if (!res.LoadFromMemory(b, "r.str")) continue;
    for (int l = 0; l < res.m_layerCnt; ++l) {
      for (int t = -1; t <= res.m_layers[static_cast<size_t>(l)].m_texCnt; ++t)
        res.m_layers[static_cast<size_t>(l)].GetTexture(t);
    }
  }
}

}  // namespace
