#pragma once
// The default data's map and replay: a small meadow the client can enter
// (world, ground, cells and a few models, written by the map generator) and
// a replay file that enters it and plays a few minutes of life there (a
// guide and a few wandering monsters that walk and talk), so that the
// game's own replay start shows a living map without a server.

#include <optional>
#include <string>
#include <vector>

#include "tools/pixel_painter.h"
#include "tools/replay_writer.h"

namespace tools {

inline constexpr char kDefaultMapName[] = "meadow";
// The second map, 24 x 24 cells, joined to the meadow by a path each way.
inline constexpr char kHillsideMapName[] = "hillside";
inline constexpr char kDefaultReplayFile[] = "Replay/TolvarenReplay_0001.trf";

// The replay's description: header values and its recorded packets.
ReplayFileSpec MakeDefaultReplay();

// The face of a replay control button by its picture's stem ("replay_play",
// "replay_slower", ...): index 1 the face, 2 its frame, 3 the white symbol;
// none for another stem.
std::optional<IndexCanvas> ReplayControlButtonFace(const std::string& stem);

// Writes the map into dataFolder and the replay under programFolder.
bool WriteDefaultMapData(const std::string& dataFolder, const std::string& programFolder, std::string* error);

}  // namespace tools
