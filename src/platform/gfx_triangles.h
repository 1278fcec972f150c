#pragma once
// The triangles of a list, strip or fan as one triangle list: how draws that
// share a state are joined into one draw (the renderer's batches, the GL
// device's held draws).

#include <cstdint>
#include <vector>

#include "platform/gfx_types.h"

namespace plat {

inline bool IsTriangleType(uint32_t type) {
  return type == d3d::kTriangleList || type == d3d::kTriangleStrip || type == d3d::kTriangleFan;
}

// The triangles a draw of `count` vertices (its indices when indexed) of a
// list, strip or fan makes; none for points and lines.
inline uint32_t TriangleCount(uint32_t type, uint32_t count) {
  if (type == d3d::kTriangleList) return count / 3;
  if (type == d3d::kTriangleStrip || type == d3d::kTriangleFan) return count >= 3 ? count - 2 : 0;
  return 0;
}

// Appends the triangles of a list, strip or fan (indexed when indices is not
// null) to out as indices offset by base, in GL's own vertex order so each
// keeps its winding; a triangle naming a vertex at or past vertexCount is
// dropped. Any other type is taken as a fan.
template <class Index>
void AppendTriangleList(std::vector<Index>& out, uint32_t type, const uint16_t* indices, uint32_t indexCount,
                        uint32_t vertexCount, uint32_t base) {
  const uint32_t count = indices ? indexCount : vertexCount;
  auto at = [&](uint32_t i) -> uint32_t { return indices ? indices[i] : i; };
  auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) return;
    out.push_back(static_cast<Index>(base + a));
    out.push_back(static_cast<Index>(base + b));
    out.push_back(static_cast<Index>(base + c));
  };
  if (type == d3d::kTriangleList) {
    for (uint32_t i = 0; i + 2 < count; i += 3) emit(at(i), at(i + 1), at(i + 2));
  } else if (type == d3d::kTriangleStrip) {
    for (uint32_t i = 0; i + 2 < count; ++i) {
      if (i % 2 == 0)
        emit(at(i), at(i + 1), at(i + 2));
      else
        emit(at(i + 1), at(i), at(i + 2));
    }
  } else {
    for (uint32_t i = 1; i + 1 < count; ++i) emit(at(0), at(i), at(i + 1));
  }
}

}  // namespace plat
