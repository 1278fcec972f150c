#pragma once
// The whole bytes of a data file, read for a loader through the file object
// with the data-folder prefix (archives, then the data folder).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class ResFileBytes {
 public:
  ResFileBytes();
  ~ResFileBytes();
  ResFileBytes(const ResFileBytes&) = delete;
  ResFileBytes& operator=(const ResFileBytes&) = delete;

  // False when the file is found nowhere.
  bool Open(const std::string& name);
  std::span<const uint8_t> Bytes() const;
  // Whether the file is in an archive or the data folder.
  static bool Exists(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
