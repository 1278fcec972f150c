#pragma once
// Unpacking a ZIP archive into a folder, in-process (libzip), for the skins.
// Both paths are game paths (see paths.h). Entry names not marked or valid
// as UTF-8 are in the service code page and land under their UTF-8 names, as
// the file layer looks them up. An entry is refused, logged and
// skipped when its name is absolute (a leading slash or backslash, or a
// drive letter), holds a ".." component, or would land outside the folder
// (through a symbolic link already there); an entry whose declared size is
// over the limit is refused before anything is allocated for it. Main thread
// only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr uint64_t kDefaultUnzipEntryLimit = 64ull * 1024 * 1024;

struct UnzipResult {
  bool ok = false;                   // the archive could be read to its end
  std::string error;                 // why not: a missing, truncated or damaged archive
  int written = 0;                   // files written
  std::vector<std::string> refused;  // "name: reason" of every refused entry
};

// The folder must exist. Files already there are replaced.
UnzipResult UnzipArchive(std::string_view archiveGamePath, std::string_view folderGamePath,
                         uint64_t entryLimit = kDefaultUnzipEntryLimit);

}  // namespace plat
