#pragma once
// The default map's look: a grass ground with soft light, a pond with
// animated water, and a few models written by our model writer (trees,
// rocks and a fence along the meadow's blocked row).

#include <cstdint>
#include <string>

#include "tools/map_generator.h"

namespace tools {

// The water pictures the ground asks for: "워터\water<type><frame>.jpg",
// frames 0 to 31 of water type 0.
inline constexpr int kWaterFrames = 32;

// The map's picture (the minimap's, "map\<name>.bmp" in the interface
// folder): the whole map from above in a square of this size, grass with
// the pond's water, the fence and the tree crowns in these colours.
inline constexpr int kMeadowPictureSize = 128;
inline constexpr uint32_t kMeadowPictureWater = 0xFF3C78C8;
inline constexpr uint32_t kMeadowPictureFence = 0xFF8C6440;
inline constexpr uint32_t kMeadowPictureTree = 0xFF2E6428;

// Fills map's ground look, water and models for a meadow of map's size whose
// cell rows mark the pond ('~') and the fence ('#'), and writes the
// pictures and models they name, and the map's picture, under dataFolder.
bool AddMeadowLook(const std::string& dataFolder, MapSpec* map);

}  // namespace tools
