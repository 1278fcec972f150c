#include "tools/meadow_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

#include "tools/data_writer.h"
#include "tools/model_writers.h"
#include "tools/picture_writer.h"

namespace tools {

namespace {

constexpr float kCellSize = 5.0f;  // world units per cell; a tile is two cells
constexpr float kPi = 3.14159265f;

// A small deterministic noise source, so that the data is the same on every build.
class Noise {
 public:
  explicit Noise(uint32_t seed) : m_state(seed) {}
  int Next(int range) {
    m_state = m_state * 1103515245u + 12345u;
    return static_cast<int>((m_state >> 16) % static_cast<uint32_t>(range));
  }

 private:
  uint32_t m_state;
};

uint32_t Rgb(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return 0xFF000000u | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

// --- Ground ----------------------------------------------------------------------

constexpr int kGrassSize = 128;  // four 64-pixel quarters, one per surface
constexpr char kGrassPicture[] = "meadow_grass.bmp";

// Grass: a mottled green with darker blades and a few small flowers.
std::vector<uint32_t> GrassPicture() {
  Noise noise(7);
  std::vector<uint32_t> pixels(static_cast<size_t>(kGrassSize) * kGrassSize);
  for (int y = 0; y < kGrassSize; ++y) {
    for (int x = 0; x < kGrassSize; ++x) {
      const float wave = std::sin(x * 0.19f) * std::cos(y * 0.23f) * 10.0f;
      const int jitter = noise.Next(22) - 11 + static_cast<int>(wave);
      pixels[static_cast<size_t>(y) * kGrassSize + x] = Rgb(86 + jitter / 2, 150 + jitter, 58 + jitter / 2);
    }
  }
  for (int blade = 0; blade < 420; ++blade) {
    const int x = noise.Next(kGrassSize), y = noise.Next(kGrassSize - 4);
    for (int k = 0; k < 3; ++k) pixels[static_cast<size_t>(y + k) * kGrassSize + x] = Rgb(52, 108, 36);
  }
  for (int flower = 0; flower < 26; ++flower) {
    const int x = 1 + noise.Next(kGrassSize - 2), y = 1 + noise.Next(kGrassSize - 2);
    const uint32_t petal = flower % 3 == 0 ? Rgb(250, 220, 70) : Rgb(245, 245, 250);
    for (const auto& [dx, dy] : {std::pair{0, -1}, {-1, 0}, {1, 0}, {0, 1}})
      pixels[static_cast<size_t>(y + dy) * kGrassSize + x + dx] = petal;
    pixels[static_cast<size_t>(y) * kGrassSize + x] = Rgb(230, 150, 40);
  }
  return pixels;
}

// Soft daylight: every texel nearly full, none coloured. The values are
// multiples of 8, as the packed lightmap form keeps them.
Lightmap SoftLightmap(int seed) {
  Noise noise(static_cast<uint32_t>(100 + seed));
  Lightmap lm{};
  for (int p = 0; p < 64; ++p) lm[static_cast<size_t>(p)] = static_cast<uint8_t>(224 + 8 * noise.Next(4));
  return lm;
}

// --- Water -----------------------------------------------------------------------

constexpr int kWaterSize = 64;

// A frame of rippling water: blue bands that move with the frame.
std::vector<uint32_t> WaterPicture(int frame) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWaterSize) * kWaterSize);
  const float phase = 2.0f * kPi * static_cast<float>(frame) / kWaterFrames;
  for (int y = 0; y < kWaterSize; ++y) {
    for (int x = 0; x < kWaterSize; ++x) {
      const float a = 2.0f * kPi * static_cast<float>(x) / kWaterSize,
                  b = 2.0f * kPi * static_cast<float>(y) / kWaterSize;
      const float ripple = std::sin(a * 2 + b + phase) + std::sin(b * 3 - a - phase);
      const int light = static_cast<int>(ripple * 18.0f);
      pixels[static_cast<size_t>(y) * kWaterSize + x] = Rgb(52 + light, 112 + light, 178 + light);
    }
  }
  return pixels;
}

// --- Models ----------------------------------------------------------------------

constexpr char kModelPicture[] = "meadow_models.bmp";
// The model picture's four quarters: bark, leaves, stone, planks.
enum class Material { kBark, kLeaves, kStone, kPlanks };

std::vector<uint32_t> ModelPicture() {
  constexpr int n = 32;
  Noise noise(3);
  std::vector<uint32_t> pixels(static_cast<size_t>(n) * n);
  const std::array<std::array<int, 3>, 4> base = {{{112, 78, 48}, {60, 132, 52}, {140, 140, 136}, {176, 138, 92}}};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const auto& c = base[static_cast<size_t>((y / 16) * 2 + x / 16)];
      const int j = noise.Next(24) - 12;
      pixels[static_cast<size_t>(y) * n + x] = Rgb(c[0] + j, c[1] + j, c[2] + j);
    }
  }
  return pixels;
}

// The middle of a material's quarter, with a small spread so that faces show
// the grain.
RsmTexVertex MaterialVertex(Material m, int corner) {
  const int q = static_cast<int>(m);
  const float u = (q % 2) * 0.5f + 0.1f + 0.3f * static_cast<float>(corner & 1);
  const float v = static_cast<float>(q / 2) * 0.5f + 0.1f + 0.3f * static_cast<float>((corner >> 1) & 1);
  return RsmTexVertex{0xFFFFFFFF, u, v};
}

// Geometry of one node. Heights grow upward as negative y, the models'
// convention (the bottom lies at the highest y).
class Shape {
 public:
  explicit Shape(std::string name) {
    m_node.name = std::move(name);
    m_node.textures = {0};
  }

  uint16_t Vertex(float x, float y, float z) {
    m_node.vertices.push_back({x, y, z});
    return static_cast<uint16_t>(m_node.vertices.size() - 1);
  }
  void Triangle(uint16_t a, uint16_t b, uint16_t c, Material m) {
    const auto t = static_cast<uint16_t>(m_node.texVertices.size());
    for (int corner = 0; corner < 3; ++corner) m_node.texVertices.push_back(MaterialVertex(m, corner));
    RsmFace f;
    f.vertex[0] = a, f.vertex[1] = b, f.vertex[2] = c;
    f.texVertex[0] = t, f.texVertex[1] = static_cast<uint16_t>(t + 1), f.texVertex[2] = static_cast<uint16_t>(t + 2);
    f.twoSided = 1;
    m_node.faces.push_back(f);
  }
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, Material m) {
    Triangle(a, b, c, m);
    Triangle(a, c, d, m);
  }
  // An upright box from y = bottom up to y = bottom - height.
  void Box(float x0, float x1, float z0, float z1, float bottom, float height, Material m) {
    const float top = bottom - height;
    uint16_t v[8];
    for (int i = 0; i < 8; ++i) v[i] = Vertex(i & 1 ? x1 : x0, i & 4 ? top : bottom, i & 2 ? z1 : z0);
    Quad(v[0], v[1], v[3], v[2], m);  // bottom
    Quad(v[4], v[5], v[7], v[6], m);  // top
    Quad(v[0], v[1], v[5], v[4], m);
    Quad(v[2], v[3], v[7], v[6], m);
    Quad(v[0], v[2], v[6], v[4], m);
    Quad(v[1], v[3], v[7], v[5], m);
  }
  // A six-sided double cone: a ring of radius r at height y, apexes above
  // and below.
  void Crown(float cx, float cz, float y, float r, float above, float below, Material m) {
    const uint16_t top = Vertex(cx, y - above, cz), bottom = Vertex(cx, y + below, cz);
    uint16_t ring[6];
    for (int i = 0; i < 6; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f;
      ring[i] = Vertex(cx + r * std::cos(a), y, cz + r * std::sin(a));
    }
    for (int i = 0; i < 6; ++i) {
      Triangle(top, ring[i], ring[(i + 1) % 6], m);
      Triangle(bottom, ring[(i + 1) % 6], ring[i], m);
    }
  }
  RsmFile File() && {
    RsmFile file;
    file.shading = 1;
    file.textures = {kModelPicture};
    file.rootName = m_node.name;
    file.nodes.push_back(std::move(m_node));
    return file;
  }

 private:
  RsmNode m_node;
};

RsmFile Tree() {
  Shape s("tree");
  s.Box(-1.5f, 1.5f, -1.5f, 1.5f, 0.0f, 12.0f, Material::kBark);
  s.Crown(0, 0, -14.0f, 8.0f, 6.0f, 4.0f, Material::kLeaves);
  s.Crown(0, 0, -21.0f, 5.5f, 7.0f, 3.0f, Material::kLeaves);
  return std::move(s).File();
}

RsmFile Rock() {
  Shape s("rock");
  const float ring[6][2] = {{-4, -2}, {-1, -4}, {3, -3}, {4, 1}, {1, 4}, {-3, 3}};
  const uint16_t top = s.Vertex(0.5f, -4.5f, 0.0f);
  uint16_t base[6], upper[6];
  for (int i = 0; i < 6; ++i) {
    base[i] = s.Vertex(ring[i][0], 0.0f, ring[i][1]);
    upper[i] = s.Vertex(ring[i][0] * 0.7f, -2.5f - static_cast<float>(i % 2), ring[i][1] * 0.7f);
  }
  for (int i = 0; i < 6; ++i) {
    const int j = (i + 1) % 6;
    s.Quad(base[i], base[j], upper[j], upper[i], Material::kStone);
    s.Triangle(upper[i], upper[j], top, Material::kStone);
  }
  return std::move(s).File();
}

// A fence of `posts` posts one cell apart along x, with two rails.
RsmFile Fence(int posts) {
  Shape s("fence");
  const float length = kCellSize * static_cast<float>(posts - 1);
  for (int i = 0; i < posts; ++i) {
    const float x = -length / 2 + kCellSize * static_cast<float>(i);
    s.Box(x - 0.5f, x + 0.5f, -0.5f, 0.5f, 0.0f, 6.0f, Material::kPlanks);
  }
  s.Box(-length / 2, length / 2, -0.25f, 0.25f, -2.0f, 0.8f, Material::kPlanks);
  s.Box(-length / 2, length / 2, -0.25f, 0.25f, -4.5f, 0.8f, Material::kPlanks);
  return std::move(s).File();
}

// The world position of the middle of cell (x, y) on a map of w x h cells.
MapModelPlacement At(const std::string& model, const char* node, float cellX, float cellY, int w, int h) {
  MapModelPlacement m;
  m.model = model;
  m.node = node;
  m.x = (cellX - static_cast<float>(w) * 0.5f) * kCellSize + kCellSize * 0.5f;
  m.z = (cellY - static_cast<float>(h) * 0.5f) * kCellSize + kCellSize * 0.5f;
  return m;
}

bool Save(const std::string& dataFolder, const std::string& path, const std::vector<uint8_t>& bytes) {
  return !bytes.empty() && WriteHostFile(dataFolder, path, bytes.data(), bytes.size());
}

// Trees about the meadow, rocks by the pond (their cells, x and y).
constexpr float kTrees[][2] = {{15, 25}, {34, 21}, {26, 33}, {20, 11}, {38, 33}, {9, 17}};
constexpr float kRocks[][2] = {{17, 33}, {7, 29}, {30, 37}};

// The map's picture, as the minimap and the world map's preview show it:
// the whole meadow seen from above, north (the highest row) at the top:
// grass, the pond, the fence, the tree crowns and the rocks, where the map
// has them.
std::vector<uint32_t> MapPicture(int cellsX, int cellsY, const std::function<char(int, int)>& cell) {
  const int size = kMeadowPictureSize;
  Noise noise(11);
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
  for (uint32_t& p : pixels) {
    const int jitter = noise.Next(12) - 6;
    p = Rgb(90 + jitter / 2, 160 + jitter, 70 + jitter / 2);
  }
  const float sx = static_cast<float>(size) / static_cast<float>(cellsX);
  const float sy = static_cast<float>(size) / static_cast<float>(cellsY);
  // Pixel rows and columns of cell (x, y), or of a point in cell units.
  const auto px = [&](float x) { return x * sx; };
  const auto py = [&](float y) { return (static_cast<float>(cellsY) - y) * sy; };
  const auto fill = [&](float x0, float y0, float x1, float y1, uint32_t colour) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(size, static_cast<int>(std::ceil(y1))); ++y)
      for (int x = std::max(0, static_cast<int>(x0)); x < std::min(size, static_cast<int>(std::ceil(x1))); ++x)
        pixels[static_cast<size_t>(y) * size + x] = colour;
  };
  const auto disc = [&](float cx, float cy, float r, uint32_t colour) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        if (x >= 0 && y >= 0 && x < size && y < size && dx * dx + dy * dy <= r * r)
          pixels[static_cast<size_t>(y) * size + x] = colour;
      }
  };
  for (int y = 0; y < cellsY; ++y) {
    for (int x = 0; x < cellsX; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      if (cell(x, y) == '~') fill(px(fx), py(fy + 1), px(fx + 1), py(fy), kMeadowPictureWater);
      if (cell(x, y) == '#') fill(px(fx), py(fy + 0.7f), px(fx + 1), py(fy + 0.3f), kMeadowPictureFence);
    }
  }
  for (const auto& r : kRocks) disc(px(r[0] + 0.5f), py(r[1] + 0.5f), 1.6f * sx, Rgb(140, 140, 136));
  for (const auto& t : kTrees) {
    disc(px(t[0] + 0.5f), py(t[1] + 0.5f), 2.2f * sx, kMeadowPictureTree);
    disc(px(t[0] + 0.3f), py(t[1] + 0.7f), 0.9f * sx, Rgb(70, 130, 56));  // the crown's lit side
  }
  return pixels;
}

}  // namespace

bool AddMeadowLook(const std::string& dataFolder, MapSpec* map) {
  const int tilesX = map->tilesX, tilesZ = map->tilesZ, cellsX = tilesX * 2, cellsY = tilesZ * 2;
  auto cell = [&](int x, int y) {
    if (y < 0 || y >= static_cast<int>(map->cellRows.size())) return '.';
    const std::string& row = map->cellRows[static_cast<size_t>(y)];
    return x >= 0 && x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : '.';
  };

  // The ground: four surfaces over the grass picture's quarters, each with
  // its own soft lightmap; the tiles take them in a scattered order.
  map->groundTextures = {kGrassPicture};
  map->groundLightmaps.clear();
  map->groundSurfaces.clear();
  for (int q = 0; q < 4; ++q) {
    map->groundLightmaps.push_back(SoftLightmap(q));
    GndSurfaceSpec s;
    const float u0 = (q % 2) * 0.5f, v0 = static_cast<float>(q / 2) * 0.5f;
    const float u[4] = {u0, u0 + 0.5f, u0, u0 + 0.5f}, v[4] = {v0, v0, v0 + 0.5f, v0 + 0.5f};
    std::copy(std::begin(u), std::end(u), s.u);
    std::copy(std::begin(v), std::end(v), s.v);
    s.lightmapIndex = static_cast<uint16_t>(q);
    map->groundSurfaces.push_back(s);
  }
  map->tileSurfaces.clear();
  for (int i = 0; i < tilesX * tilesZ; ++i) map->tileSurfaces.push_back((i * 7 + i / tilesX * 3) % 4);

  // The pond: the corners amid its cells sink below the water plane.
  constexpr float kPondDepth = 6.0f;
  map->waterLevel = 2.0f;
  map->cornerDepths.assign(static_cast<size_t>(tilesX + 1) * (tilesZ + 1), 0.0f);
  for (int z = 0; z <= tilesZ; ++z) {
    for (int x = 0; x <= tilesX; ++x) {
      bool inside = true;
      for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx) inside = inside && cell(2 * (x + dx), 2 * (z + dy)) == '~';
      if (inside) map->cornerDepths[static_cast<size_t>(z) * (tilesX + 1) + x] = kPondDepth;
    }
  }

  // Trees about the meadow, rocks by the pond, the fence on the blocked row.
  map->models.clear();
  for (const auto& t : kTrees) map->models.push_back(At("meadow_tree.rsm", "tree", t[0], t[1], cellsX, cellsY));
  for (const auto& r : kRocks) map->models.push_back(At("meadow_rock.rsm", "rock", r[0], r[1], cellsX, cellsY));
  int fenceFirst = -1, fenceLast = -1, fenceRow = -1;
  for (int y = 0; y < cellsY && fenceRow < 0; ++y)
    for (int x = 0; x < cellsX; ++x)
      if (cell(x, y) == '#') {
        if (fenceFirst < 0) fenceFirst = x, fenceRow = y;
        fenceLast = x;
      }
  const int posts = fenceLast - fenceFirst + 1;
  if (fenceRow >= 0) {
    map->models.push_back(
        At("meadow_fence.rsm", "fence", (fenceFirst + fenceLast) * 0.5f, static_cast<float>(fenceRow), cellsX, cellsY));
  }

  bool ok =
      Save(dataFolder, std::string("texture/") + kGrassPicture, WriteBmp24(kGrassSize, kGrassSize, GrassPicture())) &&
      Save(dataFolder, std::string("texture/") + kModelPicture, WriteBmp24(32, 32, ModelPicture())) &&
      Save(dataFolder, "model/meadow_tree.rsm", WriteRsm(Tree())) &&
      Save(dataFolder, "model/meadow_rock.rsm", WriteRsm(Rock())) &&
      Save(dataFolder, "model/meadow_fence.rsm", WriteRsm(Fence(posts > 1 ? posts : 2))) &&
      Save(dataFolder, std::string(kUiHostFolder) + "map/" + map->name + ".bmp",
           WriteBmp24(kMeadowPictureSize, kMeadowPictureSize, MapPicture(cellsX, cellsY, cell)));
  for (int frame = 0; ok && frame < kWaterFrames; ++frame) {
    char name[64];
    std::snprintf(name, sizeof name, "texture/워터/water0%02d.jpg", frame);
    ok = Save(dataFolder, name, WriteJpeg(kWaterSize, kWaterSize, WaterPicture(frame), 75));
  }
  return ok;
}

}  // namespace tools
