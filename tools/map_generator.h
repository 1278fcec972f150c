#pragma once
// A whole playable map written into a data folder: world file, ground with
// lightmaps, cell attributes, placed models and their texture pictures. For
// the world tests, the benchmarks and the default data.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/map_writers.h"

namespace tools {

struct MapModelPlacement {
  float x = 0, y = 0, z = 0;
  std::string model = "box.rsm";
  std::string node = "grid";
  int32_t blockType = 0;
};

// An effect source of the map: the effect id launched at a place.
struct MapEffectPlacement {
  int32_t id = 0;
  float x = 0, y = 0, z = 0;
};

struct MapSpec {
  std::string name = "testmap";  // files <name>.rsw, <name>.gnd, <name>.gat
  int32_t tilesX = 16;           // the attribute grid is twice as large
  int32_t tilesZ = 16;
  float zoom = 10.0f;
  int32_t lightmaps = 4;
  // Cells drawn as text rows ('#' blocked, '~' type 5, '.' walkable); empty:
  // everything walkable. Rows shorter than the grid leave the rest walkable.
  std::vector<std::string> cellRows;
  std::vector<MapModelPlacement> models;
  std::vector<MapEffectPlacement> effects;
  bool attrName = true;  // false writes an empty attribute-file name
  bool storedTree = false;
  // The ground's look. Empty: one grey picture ("ground.bmp") and the
  // procedural lightmaps, tile i drawn with surface i % count. Set: the
  // pictures (written by the caller under "texture"), the lightmaps and
  // surfaces as given, and tileSurfaces names each tile's surface (tilesX x
  // tilesZ, row by row).
  std::vector<std::string> groundTextures;
  std::vector<Lightmap> groundLightmaps;
  std::vector<GndSurfaceSpec> groundSurfaces;
  std::vector<int32_t> tileSurfaces;
  // How far the tiles' corners lie below the plain ((tilesX + 1) x (tilesZ +
  // 1) corners, row by row; empty: all flat), and the water plane's level
  // (the water shows over tiles that lie below it).
  std::vector<float> cornerDepths;
  float waterLevel = 0.0f;
};

// Writes the files under folder (e.g. "<dir>/data", which must exist): the
// map files at its top, the model under "model", pictures under "texture".
// Returns false when a file cannot be written.
bool WriteMap(const std::string& folder, const MapSpec& spec);

// The placements of n models on a ring of the given radius around (0, 0).
std::vector<MapModelPlacement> RingOfModels(int n, float radius);

}  // namespace tools
