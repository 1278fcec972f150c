#pragma once
// Writer of ZIP archives with stored (uncompressed) entries, for the skin
// tests and fixtures. An entry may declare a size other than its bytes' to
// make damaged archives.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ZipEntry {
  std::string name;  // as stored: '/' separates folders, a trailing '/' is a folder
  std::vector<uint8_t> data;
  int64_t declaredSize = -1;  // -1: the data's size
};

std::vector<uint8_t> WriteStoredZip(const std::vector<ZipEntry>& entries);

}  // namespace tools
