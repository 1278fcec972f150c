#pragma once
// Helpers shared by the writers in tools/: writing a file below a host
// folder. Byte output is the program's own plat::ByteWriter.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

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
