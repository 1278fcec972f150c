#pragma once
// Unpacking a ZIP archive into a folder, in-process (libzip), for the skins.
// Both paths are game paths (see paths.h). Entry names not marked or valid
// as UTF-8 are in the service code page and land under their UTF-8 names, as
// the file layer looks them up.
//
// The archive is bounded as a whole: one of more entries than the limit, or
// whose entries declare more bytes together than the limit, is refused whole
// before anything is written (no folder, no file), with the reason in the
// result. A small archive can declare gigabytes of well-compressed bytes, and
// a skin archive is unpacked again at every start. No entry writes more than
// it declares.
//
// Within an accepted archive an entry is refused, logged and skipped when its
// name is absolute (a leading slash or backslash, or a drive letter), holds a
// ".." component, or would land outside the folder (through a symbolic link
// already there), or when its declared size is over the limit for one entry.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr uint64_t kUnzipMaxEntryBytes = 64ull * 1024 * 1024;
inline constexpr uint64_t kUnzipMaxTotalBytes = 256ull * 1024 * 1024;
inline constexpr uint64_t kUnzipMaxEntries = 4096;

struct UnzipLimits {
  uint64_t entryBytes = kUnzipMaxEntryBytes;  // declared size of one entry
  uint64_t totalBytes = kUnzipMaxTotalBytes;  // declared sizes of all entries together
  uint64_t entries = kUnzipMaxEntries;        // entries of the archive, folders included
};

struct UnzipResult {
  bool ok = false;                   // the archive could be read to its end
  std::string error;                 // why not: a missing, truncated, damaged or oversized archive
  int written = 0;                   // files written
  std::vector<std::string> refused;  // "name: reason" of every refused entry
};

// The folder must exist. Files already there are replaced.
UnzipResult UnzipArchive(std::string_view archiveGamePath, std::string_view folderGamePath,
                         const UnzipLimits& limits = {});

}  // namespace plat
