#pragma once
// The default per-service settings scripts: level limits, level auras, the
// races a character may be made of and the screenshot-sharing address, for
// the live, test and local servers of the default service.

#include <string>

namespace tools {

// dataFolder is the "data" folder. False, with a reason in *error, on failure.
bool WriteSettingsDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
