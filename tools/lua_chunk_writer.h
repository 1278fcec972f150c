#pragma once
// Rewrites a compiled Lua 5.1 chunk of this build (8-byte size_t) into the
// form a 32-bit compiler writes (4-byte size_t), for tests of the loader.

#include <cstdint>
#include <vector>

namespace tools {

// False when the input is not a well-formed native chunk.
bool ConvertLuaChunkToSizeT4(const std::vector<uint8_t>& native, std::vector<uint8_t>& out);

}  // namespace tools
