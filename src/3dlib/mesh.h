#pragma once
// The triangle mesh of a static model node: vertices already in node space,
// texture vertices, faces sorted by texture, face and per-corner normals and
// the faces of each smoothing group.

#include <cstdint>
#include <vector>

#include "3dmath/math3d.h"

struct C3dTexVertex {
  uint32_t color = 0xFFFFFFFF;  // A in the top byte
  float u = 0.0f;
  float v = 0.0f;
};

// 24 bytes in the file; kept field by field here.
struct C3dFace {
  uint16_t vertex[3] = {0, 0, 0};
  uint16_t texVertex[3] = {0, 0, 0};
  uint16_t texture = 0;  // index into the node's textures
  int32_t twoSided = 0;
  int32_t smoothGroup = 0;  // 0 to 31 (the loaders drop faces outside)
};

inline constexpr int kSmoothGroups = 32;
// Faces index vertices with 16 bits; no mesh may hold more vertices than that.
inline constexpr int32_t kMaxMeshVertices = 65536;

class C3dMesh {
 public:
  int32_t vertexCount = 0, faceCount = 0, texVertexCount = 0;
  std::vector<C3dVector> vertices;
  std::vector<C3dVector> faceNormals;
  std::vector<C3dVector> cornerNormals;  // three per face
  std::vector<C3dTexVertex> texVertices;
  std::vector<C3dFace> faces;
  std::vector<int32_t> smoothGroups[kSmoothGroups];

  // Face normals, the smoothing-group lists and corner normals averaged over
  // each face's own group. Every face index must already be valid. A
  // degenerate face gets the zero normal (it lights as facing away).
  void ComputeNormals();
};

// Unit length, or the zero vector left as it is.
C3dVector SafeNormalized(const C3dVector& v);
