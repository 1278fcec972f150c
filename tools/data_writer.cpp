#include "tools/data_writer.h"

#include <filesystem>
#include <fstream>

namespace tools {

bool WriteHostFile(const std::string& folder, const std::string& relativePath, const void* data, size_t size) {
  std::filesystem::path path = std::filesystem::path(folder) / relativePath;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

bool WriteHostFile(const std::string& folder, const std::string& relativePath, std::string_view text) {
  return WriteHostFile(folder, relativePath, text.data(), text.size());
}

bool WriteLuaScripts(const std::string& folder, const std::string& prefix, std::span<const LuaScript> scripts,
                     std::string* error) {
  for (const LuaScript& script : scripts) {
    if (!WriteHostFile(folder, prefix + script.path, script.text)) {
      if (error) *error = std::string("cannot write ") + script.path;
      return false;
    }
  }
  return true;
}

}  // namespace tools
