#pragma once
// The ground file of a map (".gnd"): tiles with four corner heights and up to
// three textured surfaces, the texture names and small 8 x 8 lightmaps. The
// resource only reads, checks and indexes the file image; the ground mesh
// builds its vertices and lightmap atlas from it and then drops it. Every
// table is used in place in the image, which the resource owns.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct GndSurface {
  float u[4];
  float v[4];
  int16_t textureIndex;
  uint16_t lightmapIndex;
  uint32_t color;  // ARGB
};

struct GndCube {
  float h[4];      // same corner order as the attribute cells
  int32_t top;     // surface index; negative or >= surface count: none
  int32_t front;   // wall toward row z + 1 (not for the last row)
  int32_t side;    // wall toward column x + 1 (not for the last column)
};

class CGndRes {
 public:
  static constexpr int32_t kMaxSide = 4096;
  static constexpr size_t kLightmapSize = 256;

  // Takes the whole file image. Fails without a message on a bad magic or
  // version, and on tables that do not fit the image or index records that
  // name blocks beyond the block table.
  bool LoadFromMemory(std::vector<uint8_t> image);
  void Reset();

  // Writes lightmap number index (64 intensities, then 64 RGB triples) into
  // dst. An index outside the lightmap table writes a black, fully
  // transparent lightmap and returns false.
  bool GetLightmap(int index, uint8_t dst[256]) const;
  GndSurface GetSurface(int index) const;  // index must be < m_surfaceCount
  GndCube GetCube(int x, int z) const;     // x < m_width, z < m_height
  // Surface index of a tile's top, front or side, or -1 where the tile has
  // none (out-of-range index, or a wall on the last row/column).
  int TopSurface(int x, int z) const;
  int FrontSurface(int x, int z) const;
  int SideSurface(int x, int z) const;
  // The texture name, or an empty text for an index outside the list.
  std::string_view GetTextureName(int index) const;

  int32_t m_isLoaded = 0;
  uint8_t m_majorVersion = 0;
  uint8_t m_minorVersion = 0;
  int32_t m_width = 0;
  int32_t m_height = 0;
  float m_zoom = 10.0f;
  int32_t m_textureCount = 0;
  int32_t m_surfaceCount = 0;
  int32_t m_lightmapCount = 0;
  std::vector<std::string_view> m_textureNames;  // into the image

 private:
  bool Index();

  std::vector<uint8_t> m_image;
  const uint8_t* m_wholeLightmaps = nullptr;  // minor 7: 256 bytes each
  const uint8_t* m_lightmapIndex = nullptr;   // minor 8+: 16 bytes each
  const uint8_t* m_blocks = nullptr;          // minor 8+: 40 bytes each
  uint32_t m_blockCount = 0;
  const uint8_t* m_surfaces = nullptr;
  const uint8_t* m_cubes = nullptr;
};
