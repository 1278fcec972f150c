#pragma once
// Writers of the static model ("HPSM", versions 1.0 to 1.5), the
// vertex-animated model (every version) and our skinned-model container
// ("TGRN", read by platform/granny_runtime), for fixtures, benchmarks and the
// default data. Every writer produces the whole file image; fields the version
// does not carry are left out.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/granny_runtime.h"

namespace tools {

struct RsmTexVertex {
  uint32_t color = 0xFFFFFFFF;
  float u = 0, v = 0;
};

struct RsmFace {
  uint16_t vertex[3] = {0, 1, 2};
  uint16_t texVertex[3] = {0, 1, 2};
  uint16_t texture = 0;
  int32_t twoSided = 0;
  int32_t smoothGroup = 0;
};

struct RsmRotKey {
  int32_t frame = 0;
  float q[4] = {0, 0, 0, 1};
};

struct RsmPosKey {
  int32_t frame = 0;
  float p[3] = {0, 0, 0};
};

struct RsmNode {
  std::string name, parent;
  std::vector<int32_t> textures;  // indices into the file's texture table
  float offset[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float position[3] = {0, 0, 0};
  float angle = 0;
  float axis[3] = {0, 1, 0};
  float scale[3] = {1, 1, 1};
  std::vector<std::array<float, 3>> vertices;
  std::vector<RsmTexVertex> texVertices;
  std::vector<RsmFace> faces;
  std::vector<RsmRotKey> rotKeys;
};

struct RsmVolume {
  float half[3] = {1, 1, 1};
  float position[3] = {0, 0, 0};
  float rotation[3] = {0, 0, 0};
  int32_t flag = 0;
};

struct RsmFile {
  uint8_t major = 1, minor = 5;
  int32_t animLength = 0;
  int32_t shading = 1;
  uint8_t alpha = 255;  // written from 1.4 on
  std::vector<std::string> textures;
  std::string rootName;
  std::vector<RsmNode> nodes;
  std::vector<RsmPosKey> posKeys;  // written below 1.5
  std::vector<RsmVolume> volumes;  // records written from 1.2 on (the count always)
};
std::vector<uint8_t> WriteRsm(const RsmFile& file);
// A one-node model: a grid of quads (2 faces each) with faceCount faces,
// texture "t.bmp"; for fixtures and benchmarks.
RsmFile MakeGridRsm(int faceCount, int textures = 1);

struct RsxNode {
  uint32_t markerBefore = 0x12345678, markerAfter = 0x12345678;
  std::string name, parent;
  std::vector<int32_t> textures;
  int32_t vertexCount = 0;
  std::vector<std::vector<std::array<float, 3>>> frames;  // frame count x vertex count
  int32_t texVertexCount = 0;
  bool shared = true;
  std::vector<std::vector<RsmTexVertex>> texFrames;  // 1 when shared, else frame count
  std::vector<RsmFace> faces;
};

struct RsxFile {
  uint32_t magic = 0x58534D52;
  uint8_t major = 1, minor = 3;
  float factor = 1.0f;
  float vector[3] = {0, 0, 0};
  int32_t valueC = 255;
  int32_t valueA = 2, frameCount = 1, valueB = 0;
  std::vector<std::string> textures;
  std::string rootName;
  std::vector<RsxNode> nodes;
};
std::vector<uint8_t> WriteRsx(const RsxFile& file);

struct GrnTexture {
  std::string name;
  int32_t type = GrannyColorMapTextureType;
  uint32_t width = 1, height = 1, images = 1;
  bool hasAlpha = false;
  std::vector<uint8_t> rgba;  // images x width x height x 4
};
struct GrnMaterial {
  std::string name;
  std::vector<std::pair<int32_t, int32_t>> maps;  // (type, texture index)
};
struct GrnBone {
  std::string name;
  int32_t parent = -1;
  float position[3] = {0, 0, 0};
  float orientation[4] = {0, 0, 0, 1};
  float inverseWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
struct GrnSkeleton {
  std::string name;
  std::vector<GrnBone> bones;
};
struct GrnMesh {
  std::string name;
  bool weighted = false;
  std::vector<granny_pnt332_vertex> rigid;
  std::vector<granny_pwnt3432_vertex> skinned;
  std::vector<uint32_t> indices;
  std::vector<std::string> boneBindings;
  std::vector<granny_tri_material_group> groups;
  std::vector<int32_t> materials;
};
struct GrnModel {
  std::string name;
  int32_t skeleton = 0;
  std::vector<int32_t> meshes;
};
struct GrnTrack {
  std::string bone;
  std::vector<std::array<float, 4>> positions;     // time, x, y, z
  std::vector<std::array<float, 5>> orientations;  // time, x, y, z, w
};
struct GrnAnimation {
  std::string name;
  float duration = 1.0f;
  std::vector<GrnTrack> tracks;
};
struct GrnFile {
  std::vector<GrnTexture> textures;
  std::vector<GrnMaterial> materials;
  std::vector<GrnSkeleton> skeletons;
  std::vector<GrnMesh> meshes;
  std::vector<GrnModel> models;
  std::vector<GrnAnimation> animations;
};
std::vector<uint8_t> WriteGranny(const GrnFile& file);

}  // namespace tools
