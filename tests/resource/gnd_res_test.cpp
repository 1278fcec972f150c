#include "resource/gnd_res.h"

#include <gtest/gtest.h>

#include <random>

#include "tools/map_writers.h"

namespace {

tools::GndSpec SmallGround(uint8_t minor) {
  tools::GndSpec spec;
  spec.minor = minor;
  spec.width = 3;
  spec.height = 2;
  spec.zoom = 12.5f;
  spec.textures = {"grass.bmp", "rock.bmp"};
  spec.lightmaps = {tools::MakeProceduralLightmap(1), tools::MakeProceduralLightmap(2)};
  tools::GndSurfaceSpec s;
  s.textureIndex = 1;
  s.lightmapIndex = 1;
  s.color = 0x80112233;
  spec.surfaces = {s, s};
  spec.surfaces[0].textureIndex = 0;
  spec.cubes.resize(6);
  for (int i = 0; i < 6; ++i) {
    spec.cubes[static_cast<size_t>(i)].h[0] = static_cast<float>(i);
    spec.cubes[static_cast<size_t>(i)].top = 0;
    spec.cubes[static_cast<size_t>(i)].front = 1;
    spec.cubes[static_cast<size_t>(i)].side = 1;
  }
  spec.cubes[1].top = -1;
  spec.cubes[2].top = 2;  // equal to the surface count: no top
  return spec;
}

TEST(GndRes, LoadsEveryMinorVersionAndAnswersQueries) {
  for (uint8_t minor : {7, 8, 9, 200}) {
    CGndRes gnd;
    ASSERT_TRUE(gnd.LoadFromMemory(tools::WriteGnd(SmallGround(minor)))) << int(minor);
    EXPECT_EQ(gnd.m_isLoaded, 1);
    EXPECT_EQ(gnd.m_minorVersion, minor);
    EXPECT_EQ(gnd.m_width, 3);
    EXPECT_EQ(gnd.m_zoom, 12.5f);
    ASSERT_EQ(gnd.m_textureNames.size(), 2u);
    EXPECT_EQ(gnd.m_textureNames[1], "rock.bmp");
    EXPECT_EQ(gnd.GetTextureName(2), "");
    EXPECT_EQ(gnd.m_surfaceCount, 2);
    EXPECT_EQ(gnd.GetSurface(1).color, 0x80112233u);
    EXPECT_EQ(gnd.GetSurface(1).textureIndex, 1);
    EXPECT_EQ(gnd.GetCube(2, 1).h[0], 5.0f);
    EXPECT_EQ(gnd.TopSurface(0, 0), 0);
    EXPECT_EQ(gnd.TopSurface(1, 0), -1);
    EXPECT_EQ(gnd.TopSurface(2, 0), -1);
    EXPECT_EQ(gnd.FrontSurface(0, 0), 1);
    EXPECT_EQ(gnd.FrontSurface(0, 1), -1);  // last row
    EXPECT_EQ(gnd.SideSurface(1, 0), 1);
    EXPECT_EQ(gnd.SideSurface(2, 0), -1);  // last column
    uint8_t lm[256];
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(gnd.GetLightmap(i, lm));
      const auto expected = tools::MakeProceduralLightmap(i + 1);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), lm)) << "minor " << int(minor) << " lightmap " << i;
    }
    EXPECT_FALSE(gnd.GetLightmap(2, lm));
    EXPECT_FALSE(gnd.GetLightmap(-1, lm));
    EXPECT_EQ(lm[0], 0);
  }
  CGndRes gnd;
  EXPECT_FALSE(gnd.LoadFromMemory(tools::WriteGnd(SmallGround(6))));
}

TEST(GndRes, PackedBlocksDecodeMostSignificantBitFirst) {
  tools::GndSpec spec = SmallGround(8);
  spec.lightmaps.clear();
  auto bytes = tools::WriteGnd(spec);
  CGndRes gnd;
  ASSERT_TRUE(gnd.LoadFromMemory(bytes));
  // Hand-made: one lightmap whose four records all name block 0.
  struct Case {
    uint8_t b0, b1;
    int texel;  // position p = row * 8 + column
  };
  for (Case c : {Case{0xF8, 0x00, 0}, Case{0x07, 0xC0, 8}}) {
    uint8_t block[40] = {c.b0, c.b1};
    tools::GndSpec s = SmallGround(8);
    s.lightmaps.clear();
    auto image = tools::WriteGnd(s);
    // Rebuild the lightmap section: count 1, records 0,0,0,0, one block.
    const size_t at = 26 + 2 * 80;
    std::vector<uint8_t> section = {1, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0};
    section.insert(section.end(), 16, 0);
    section.insert(section.end(), {1, 0, 0, 0});
    section.insert(section.end(), block, block + 40);
    image.erase(image.begin() + static_cast<std::ptrdiff_t>(at), image.begin() + static_cast<std::ptrdiff_t>(at + 20));
    image.insert(image.begin() + static_cast<std::ptrdiff_t>(at), section.begin(), section.end());
    ASSERT_TRUE(gnd.LoadFromMemory(image));
    uint8_t lm[256];
    ASSERT_TRUE(gnd.GetLightmap(0, lm));
    for (int p = 0; p < 64; ++p) {
      const uint8_t want = p == c.texel ? 248 : 0;
      EXPECT_EQ(lm[p], want) << p;
      EXPECT_EQ(lm[64 + 3 * p + 2], want) << p;
    }
  }
}

TEST(GndRes, RefusesTablesPastTheImageAndBadBlockIndices) {
  const auto good = tools::WriteGnd(SmallGround(9));
  // Every truncation fails: the cube records run to the end.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    CGndRes gnd;
    EXPECT_FALSE(
        gnd.LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))))
        << cut;
    EXPECT_EQ(gnd.m_isLoaded, 0);
  }
  auto patch = [&](size_t offset, uint32_t v) {
    auto b = good;
    for (int i = 0; i < 4; ++i) b[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    CGndRes gnd;
    return gnd.LoadFromMemory(b);
  };
  EXPECT_FALSE(patch(6, 0xFFFFFFFF));   // negative width
  EXPECT_FALSE(patch(10, 5000));        // height above 4096
  EXPECT_FALSE(patch(18, 0x7FFFFFFF));  // texture count
  EXPECT_FALSE(patch(22, 0));           // name length
  EXPECT_FALSE(patch(22, 0x80000000));  // negative name length
  const size_t lmCount = 26 + 2 * 80;
  EXPECT_FALSE(patch(lmCount, 0x10000000));       // lightmap count
  EXPECT_FALSE(patch(lmCount + 16, 0x7FFFFFFF));  // a block index beyond the blocks
  EXPECT_TRUE(patch(lmCount + 4, 0xDEADBEEF));    // an unused value
}

TEST(GndRes, RandomBytesNeverReadOutside) {
  const auto good = tools::WriteGnd(SmallGround(9));
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    auto bytes = good;
    for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
    CGndRes gnd;
    if (!gnd.LoadFromMemory(bytes)) continue;
    uint8_t lm[256];
    for (int i = -1; i <= gnd.m_lightmapCount; ++i) gnd.GetLightmap(i, lm);
    for (int s = 0; s < gnd.m_surfaceCount; ++s) gnd.GetTextureName(gnd.GetSurface(s).textureIndex);
    for (int z = 0; z < gnd.m_height; ++z) {
      for (int x = 0; x < gnd.m_width; ++x) gnd.TopSurface(x, z);
    }
  }
}

}  // namespace
