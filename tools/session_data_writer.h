#pragma once
// The part of the default data that the session's start-up needs to run
// without a single message box: the client information, the item move
// table, the map information table, the Lua functions and tables the client
// calls at start-up, and the nine embedded fonts of service type 0.

#include <string>

namespace tools {

// dataFolder is the "data" folder; programFolder holds "System" (the local
// option script and the fonts). False, with a reason in *error, on failure.
bool WriteSessionDefaultData(const std::string& dataFolder, const std::string& programFolder, std::string* error);

// The Debian font wrapped as the embedded fonts (first one installed).
extern const char* const kEmbedFontSources[];

}  // namespace tools
