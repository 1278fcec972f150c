#include "3dlib/mesh.h"

#include <cmath>

C3dVector SafeNormalized(const C3dVector& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > 0.0f)) return {0, 0, 0};
  return {v.x / length, v.y / length, v.z / length};
}

void C3dMesh::ComputeNormals() {
  faceNormals.assign(faces.size(), C3dVector());
  cornerNormals.assign(faces.size() * 3, C3dVector());
  for (size_t f = 0; f < faces.size(); ++f) {
    const C3dVector& p0 = vertices[faces[f].vertex[0]];
    const C3dVector& p1 = vertices[faces[f].vertex[1]];
    const C3dVector& p2 = vertices[faces[f].vertex[2]];
    faceNormals[f] = SafeNormalized(Cross(p2 - p1, p2 - p0));
  }
  for (auto& group : smoothGroups) group.clear();
  for (size_t f = 0; f < faces.size(); ++f) smoothGroups[faces[f].smoothGroup].push_back(static_cast<int32_t>(f));
  // One pass per group over its faces (instead of faces x vertices): a face
  // adds its normal once to each distinct vertex it uses.
  std::vector<C3dVector> sums(vertices.size());
  std::vector<int32_t> touched;
  for (const auto& group : smoothGroups) {
    if (group.empty()) continue;
    touched.clear();
    for (int32_t f : group) {
      const C3dFace& face = faces[static_cast<size_t>(f)];
      for (int c = 0; c < 3; ++c) {
        const uint16_t v = face.vertex[c];
        if ((c == 1 && v == face.vertex[0]) || (c == 2 && (v == face.vertex[0] || v == face.vertex[1]))) continue;
        sums[v] += faceNormals[static_cast<size_t>(f)];
        touched.push_back(v);
      }
    }
    for (int32_t f : group) {
      const C3dFace& face = faces[static_cast<size_t>(f)];
      for (int c = 0; c < 3; ++c)
        cornerNormals[static_cast<size_t>(f) * 3 + static_cast<size_t>(c)] = SafeNormalized(sums[face.vertex[c]]);
    }
    for (int32_t v : touched) sums[static_cast<size_t>(v)] = C3dVector();
  }
}
