#pragma once
// Helpers shared by the writers in tools/: writing a file below a host
// folder. Byte output is the program's own plat::ByteWriter.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The interface folder ("유저인터페이스" in the game's paths) as the data
// folder's host path, UTF-8.
inline constexpr char kUiHostFolder[] =
    "texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";

// Writes bytes to folder/relativePath (host path, '/' separated), creating
// parent folders. False on failure.
bool WriteHostFile(const std::string& folder, const std::string& relativePath, const void* data, size_t size);
bool WriteHostFile(const std::string& folder, const std::string& relativePath, std::string_view text);

// A script of the default data: its path below the folder the caller names
// and its Lua source.
struct LuaScript {
  const char* path;
  const char* text;
};
// Writes every script to folder/prefix + path; on failure *error names the
// script that could not be written.
bool WriteLuaScripts(const std::string& folder, const std::string& prefix, std::span<const LuaScript> scripts,
                     std::string* error);

}  // namespace tools
