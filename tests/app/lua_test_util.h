#pragma once
// Test helpers: compiles Lua source with the system's luac5.1 at test time.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Compiles source into a native chunk (stripped of debug data when strip is
// set). Empty on failure.
std::vector<uint8_t> CompileLua(const std::string& source, bool strip = false);

}  // namespace testsupport
