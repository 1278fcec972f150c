#include "bench_data.h"

#include <random>

#include "tools/map_writers.h"

namespace bench {

std::vector<uint8_t> GroundImage(int side) {
  tools::GndSpec spec;
  spec.width = spec.height = side;
  spec.textures = {"g.bmp"};
  const int cells = side * side;
  spec.lightmaps.reserve(static_cast<size_t>(cells));
  for (int i = 0; i < cells; ++i) spec.lightmaps.push_back(tools::MakeProceduralLightmap(i % 64));
  for (int i = 0; i < cells; ++i) {
    tools::GndSurfaceSpec s;
    s.lightmapIndex = static_cast<uint16_t>(i);
    spec.surfaces.push_back(s);
  }
  spec.cubes.resize(static_cast<size_t>(cells));
  for (int i = 0; i < cells; ++i) {
    auto& c = spec.cubes[static_cast<size_t>(i)];
    c.top = i;
    for (int k = 0; k < 4; ++k) c.h[k] = static_cast<float>((i * 7 + k) % 5);
  }
  return tools::WriteGnd(spec);
}

std::vector<uint8_t> SpriteFramePixels(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> p(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    const int left = w / 4 + static_cast<int>(rng() % 8), right = 3 * w / 4 - static_cast<int>(rng() % 8);
    for (int x = left; x < right; ++x) p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + rng() % 255);
  }
  return p;
}

}  // namespace bench
