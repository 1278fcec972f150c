#pragma once
// The whole bundled default data folder, as mkdata writes it: every writer
// of tools/ in one call, so tests check what the build generates.

#include <string>

namespace tools {

// dataFolder is the "data" folder; programFolder the folder beside it that
// holds "System" (fonts, local scripts). False, with a reason in *error, on
// failure.
bool WriteDefaultData(const std::string& dataFolder, const std::string& programFolder, std::string* error);

}  // namespace tools
