#pragma once
// Writers of the map, effect, emblem, IMF and wave formats, for fixtures,
// benchmarks and the default data. Every writer produces the whole file image.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "resource/gat_res.h"
#include "resource/imf_res.h"
#include "resource/str_res.h"

namespace tools {

// --- cell attributes -------------------------------------------------------
std::vector<uint8_t> WriteGat(int32_t width, int32_t height, const std::vector<AttrCell>& cells, uint8_t major = 1,
                              uint8_t minor = 2);
// One text row per grid row (row 0 first): '.' walkable (type 0), '#' blocked
// (type 1), a digit is that type. Every corner height is height.
std::vector<uint8_t> WriteGatFromAscii(const std::vector<std::string>& rows, float height = 0.0f);

// --- ground ----------------------------------------------------------------
struct GndSurfaceSpec {
  float u[4] = {0, 1, 0, 1};
  float v[4] = {0, 0, 1, 1};
  int16_t textureIndex = 0;
  uint16_t lightmapIndex = 0;
  uint32_t color = 0xFFFFFFFF;
};
struct GndCubeSpec {
  float h[4] = {0, 0, 0, 0};
  int32_t top = -1, front = -1, side = -1;
};
using Lightmap = std::array<uint8_t, 256>;
struct GndSpec {
  uint8_t minor = 9;  // 7: whole lightmaps; 8 and above: index records and packed blocks
  int32_t width = 0, height = 0;
  float zoom = 10.0f;
  int32_t nameLength = 80;
  std::vector<std::string> textures;
  std::vector<Lightmap> lightmaps;  // packed versions keep the top five bits
  std::vector<GndSurfaceSpec> surfaces;
  std::vector<GndCubeSpec> cubes;  // width x height, row by row
};
std::vector<uint8_t> WriteGnd(const GndSpec& spec);
// A lightmap with a soft gradient derived from seed; every value is a
// multiple of 8, so it survives the packed form unchanged.
Lightmap MakeProceduralLightmap(int seed);
// A packed block of 64 five-bit values (index i = texel row i % 8, column i / 8).
std::array<uint8_t, 40> PackLightmapBlock(const uint8_t values[64]);

// --- world -----------------------------------------------------------------
struct RswObjectSpec {
  int32_t type = 1;              // 1 model, 2 light, 3 sound, 4 effect, anything else: no body
  std::string name, file, node;  // model: name, model file, node; sound: name, wave; effect: name
  float pos[3] = {0, 0, 0}, rot[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
  int32_t animType = 0, blockType = 0;
  float animSpeed = 1.0f;
  int32_t id = 0;      // effect id
  float speed = 0.0f;  // effect emission speed; sound volume
  float param[4] = {0, 0, 0, 0};
  int32_t width = 0, height = 0;
  float range = 0.0f, cycle = 4.0f;
};
struct RswSpec {
  uint8_t major = 2, minor = 1;
  std::string ground = "test.gnd", attr = "test.gat", third = "";
  float waterLevel = 0.0f;
  int32_t waterType = 0;
  float waveHeight = 1.0f, waveSpeed = 2.0f, wavePitch = 50.0f;
  int32_t waterAnimSpeed = 3;
  int32_t longitude = 45, latitude = 45;
  float diffuse[3] = {1, 1, 1}, ambient[3] = {0.3f, 0.3f, 0.3f};
  int32_t bounds[4] = {-500, 500, -500, 500};
  std::vector<RswObjectSpec> objects;
  // Version 2.1 stores 1,365 quadtree nodes; node i gets boxes derived from i.
  bool writeQuadTree = true;
};
std::vector<uint8_t> WriteRsw(const RswSpec& spec);

// --- effect animation ------------------------------------------------------
struct StrLayerSpec {
  std::vector<std::string> textures;
  std::vector<StrKeyFrame> keys;
};
std::vector<uint8_t> WriteStr(const std::vector<StrLayerSpec>& layers, uint32_t version = 0x94);

// --- IMF -------------------------------------------------------------------
std::vector<uint8_t> WriteImf(const std::vector<std::vector<ImfAction>>& layers, float version = 1.01f);

// --- emblem ----------------------------------------------------------------
// The picture itself comes from WriteBmp24 (tools/picture_writer.h).
// The zlib stream of an emblem file.
std::vector<uint8_t> CompressEmblem(const std::vector<uint8_t>& bmp);

// --- waves -----------------------------------------------------------------
std::vector<uint8_t> WritePcmWave(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate);
// IMA ADPCM wave (format 0x11) with blocks of blockAlign bytes and a fact chunk.
std::vector<uint8_t> WriteImaAdpcmWave(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate,
                                       uint16_t blockAlign = 512);

}  // namespace tools
