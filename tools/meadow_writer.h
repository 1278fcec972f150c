#pragma once
// The default map's look: a grass ground with soft light, a pond with
// animated water, and a few models written by our model writer (trees,
// rocks and a fence along the meadow's blocked row).

#include <string>

#include "tools/map_generator.h"

namespace tools {

// The water pictures the ground asks for: "워터\water<type><frame>.jpg",
// frames 0 to 31 of water type 0.
inline constexpr int kWaterFrames = 32;

// Fills map's ground look, water and models for a meadow of map's size whose
// cell rows mark the pond ('~') and the fence ('#'), and writes the
// pictures and models they name under dataFolder.
bool AddMeadowLook(const std::string& dataFolder, MapSpec* map);

}  // namespace tools
