#pragma once
// The default data of the pooled effects: the Lua functions the client asks
// about the map's effect-tool tables and the head-gear table (with their
// readers, which hand a map's records to the "Set...Info" functions), and the
// emitter's default particle picture, so that the client starts and places
// maps without a box.

#include <string>

namespace tools {

// dataFolder is the "data" folder. False, with a reason in *error, on failure.
bool WriteEffectDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
