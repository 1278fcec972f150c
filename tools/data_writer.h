#pragma once
// Helpers shared by the writers in tools/: writing a file below a host
// folder. Byte output is the program's own plat::ByteWriter.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Writes bytes to folder/relativePath (host path, '/' separated), creating
// parent folders. False on failure.
bool WriteHostFile(const std::string& folder, const std::string& relativePath, const void* data, size_t size);
bool WriteHostFile(const std::string& folder, const std::string& relativePath, std::string_view text);

}  // namespace tools
