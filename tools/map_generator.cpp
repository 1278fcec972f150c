#include "tools/map_generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "resource/gat_res.h"
#include "tools/map_writers.h"
#include "tools/model_writers.h"
#include "tools/picture_writer.h"

namespace tools {

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool WriteMap(const std::string& folder, const MapSpec& spec) {
  const int cw = spec.tilesX * 2, ch = spec.tilesZ * 2;
  std::vector<AttrCell> cells(static_cast<size_t>(cw) * static_cast<size_t>(ch));
  for (int y = 0; y < ch && y < static_cast<int>(spec.cellRows.size()); ++y) {
    const std::string& row = spec.cellRows[static_cast<size_t>(y)];
    for (int x = 0; x < cw && x < static_cast<int>(row.size()); ++x) {
      const char c = row[static_cast<size_t>(x)];
      cells[static_cast<size_t>(y * cw + x)].type = c == '#' ? 1 : c == '~' ? 5 : 0;
    }
  }
  if (!Save(folder + "/" + spec.name + ".gat", WriteGat(cw, ch, cells))) return false;

  GndSpec gnd;
  gnd.width = spec.tilesX;
  gnd.height = spec.tilesZ;
  gnd.zoom = spec.zoom;
  const bool ownLook = !spec.groundTextures.empty();
  gnd.textures = ownLook ? spec.groundTextures : std::vector<std::string>{"ground.bmp"};
  if (ownLook) {
    gnd.lightmaps = spec.groundLightmaps;
    gnd.surfaces = spec.groundSurfaces;
  } else {
    for (int i = 0; i < spec.lightmaps; ++i) gnd.lightmaps.push_back(MakeProceduralLightmap(i));
    for (int i = 0; i < std::max(1, spec.lightmaps); ++i) {
      GndSurfaceSpec s;
      s.lightmapIndex = static_cast<uint16_t>(spec.lightmaps > 0 ? i : 0);
      gnd.surfaces.push_back(s);
    }
  }
  gnd.cubes.resize(static_cast<size_t>(spec.tilesX) * static_cast<size_t>(spec.tilesZ));
  for (size_t i = 0; i < gnd.cubes.size(); ++i) {
    const bool given = ownLook && i < spec.tileSurfaces.size();
    gnd.cubes[i].top = given ? spec.tileSurfaces[i] : static_cast<int32_t>(i % gnd.surfaces.size());
  }
  const size_t cornerRow = static_cast<size_t>(spec.tilesX) + 1;
  if (spec.cornerDepths.size() == cornerRow * (static_cast<size_t>(spec.tilesZ) + 1)) {
    for (size_t i = 0; i < gnd.cubes.size(); ++i) {
      const size_t x = i % static_cast<size_t>(spec.tilesX), z = i / static_cast<size_t>(spec.tilesX);
      const size_t corner = z * cornerRow + x;
      float* h = gnd.cubes[i].h;
      h[0] = spec.cornerDepths[corner], h[1] = spec.cornerDepths[corner + 1];
      h[2] = spec.cornerDepths[corner + cornerRow], h[3] = spec.cornerDepths[corner + cornerRow + 1];
    }
  }
  if (!Save(folder + "/" + spec.name + ".gnd", WriteGnd(gnd))) return false;

  // Models and pictures live in the folders their resource types name.
  std::error_code ec;
  std::filesystem::create_directories(folder + "/model", ec);
  std::filesystem::create_directories(folder + "/texture", ec);
  std::vector<uint32_t> pixels(16 * 16, 0xFF808080u);
  if (!Save(folder + "/texture/ground.bmp", WriteBmp24(16, 16, pixels))) return false;
  if (!Save(folder + "/texture/t.bmp", WriteBmp24(16, 16, pixels))) return false;

  RsmFile box = MakeGridRsm(2);
  box.volumes.push_back(RsmVolume{});
  if (!Save(folder + "/model/box.rsm", WriteRsm(box))) return false;

  RswSpec rsw;
  rsw.ground = spec.name + ".gnd";
  rsw.attr = spec.attrName ? spec.name + ".gat" : "";
  rsw.writeQuadTree = spec.storedTree;
  rsw.waterLevel = spec.waterLevel;
  if (!spec.storedTree) rsw.minor = 0;
  for (size_t i = 0; i < spec.models.size(); ++i) {
    const MapModelPlacement& m = spec.models[i];
    RswObjectSpec o;
    o.type = 1;
    o.name = "model" + std::to_string(i);
    o.file = m.model;
    o.node = m.node;
    o.pos[0] = m.x, o.pos[1] = m.y, o.pos[2] = m.z;
    o.blockType = m.blockType;
    rsw.objects.push_back(o);
  }
  for (size_t i = 0; i < spec.effects.size(); ++i) {
    const MapEffectPlacement& e = spec.effects[i];
    RswObjectSpec o;
    o.type = 4;
    o.name = "effect" + std::to_string(i);
    o.id = e.id;
    o.pos[0] = e.x, o.pos[1] = e.y, o.pos[2] = e.z;
    rsw.objects.push_back(o);
  }
  return Save(folder + "/" + spec.name + ".rsw", WriteRsw(rsw));
}

std::vector<MapModelPlacement> RingOfModels(int n, float radius) {
  std::vector<MapModelPlacement> out;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / std::max(1, n);
    MapModelPlacement m;
    m.x = static_cast<float>(radius * std::cos(a));
    m.z = static_cast<float>(radius * std::sin(a));
    out.push_back(m);
  }
  return out;
}

}  // namespace tools
