#pragma once
// Writer of ZIP archives with stored (uncompressed) or deflated entries, for
// the skin tests and fixtures. An entry may declare a size other than its
// bytes' to make damaged or hostile archives.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ZipEntry {
  std::string name;  // as stored: '/' separates folders, a trailing '/' is a folder
  std::vector<uint8_t> data;
  int64_t declaredSize = -1;  // -1: the data's size; for a deflated entry its unpacked size
  bool deflate = false;       // stored when false
};

std::vector<uint8_t> WriteZipArchive(const std::vector<ZipEntry>& entries);

}  // namespace tools
