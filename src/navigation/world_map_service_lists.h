#pragma once
// The service company's teleport destinations per map and the mini-map's
// per-map position corrections, filled by the data scripts through the two
// Lua functions the bridge registers (they reach here through the bridge's
// host). Process-wide, filled once at start-up and kept until exit. Main
// thread only.

#include <map>
#include <string>
#include <utility>
#include <vector>

struct WorldMapServiceLists {
  // Map world file name -> destination map names, in the order added
  // (duplicates kept).
  std::map<std::string, std::vector<std::string>> destinations;
  // Map name -> offset (whole numbers kept as floats); a later entry for a
  // name replaces the earlier one.
  std::map<std::string, std::pair<float, float>> miniMapOffsets;

  void AddDestination(const std::string& mapName, const std::string& destination) {
    destinations[mapName].push_back(destination);
  }
  void SetMiniMapOffset(const std::string& mapName, int x, int y) {
    miniMapOffsets[mapName] = {static_cast<float>(x), static_cast<float>(y)};
  }
  bool HasServiceMap(const std::string& mapName) const { return destinations.contains(mapName); }
};

WorldMapServiceLists& ServiceLists();

// The Lua bridge's hooks for the two script functions: they fill ServiceLists().
void AddServiceMapDestination(const char* mapName, const char* destination);
void SetServiceMiniMapOffset(const char* mapName, int x, int y);
