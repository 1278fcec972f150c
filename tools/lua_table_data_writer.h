#pragma once
// The default "System" scripts of the data managers filled from Lua (towns,
// monster sizes and effects, item information, pet evolution, achievements)
// and the quest script list,
// small but complete, so the client starts without a box.

#include <string>

namespace tools {

// dataFolder is the "data" folder (the quest script list), programFolder
// holds "System". False, with a reason in *error, on failure.
bool WriteLuaTableDefaultData(const std::string& dataFolder, const std::string& programFolder, std::string* error);

}  // namespace tools
