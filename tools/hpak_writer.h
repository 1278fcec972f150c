#pragma once
// Our writer of resource archives, in both table layouts and with every entry
// kind (plain, compressed, enciphered in either mode, both). It is the only
// source of archives: the tests' fixtures and the default data.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resource/hpak_format.h"

namespace tools {

struct HPakFile {
  std::string name;  // as stored, in the service code page ("data\\sprite\\a.spr")
  std::vector<uint8_t> data;
  // hpak::kFlag* bits. In the first layout the reader adds a cipher flag by
  // extension; the writer enciphers to match.
  uint8_t flags = 0;
  // Fixture hooks: values written to the table record instead of the true ones.
  std::optional<uint32_t> recordPacked, recordStored, recordReal, recordOffset;
};

class HPakWriter {
 public:
  // kVersionNew (0x02xx) or 0x0100-0x0103 for the first layout.
  explicit HPakWriter(uint32_t version = hpak::kVersionNew) : m_version(version) {}

  HPakFile& Add(std::string_view name, std::span<const uint8_t> data, uint8_t flags = 0);
  HPakFile& Add(std::string_view name, std::string_view text, uint8_t flags = 0);
  void SetCountSeed(uint32_t seed) { m_countSeed = seed; }

  std::vector<uint8_t> Build() const;
  // Writes the archive to a host path. False on failure.
  bool WriteFile(const std::string& hostPath) const;

  // Enciphering, the inverse of the reader's decoding; lengths are whole blocks.
  static void EncodeMixed(std::vector<uint8_t>& bytes, int digits);
  static void EncodeLeading(std::vector<uint8_t>& bytes);

 private:
  uint32_t m_version;
  uint32_t m_countSeed = 0x1234;
  std::vector<HPakFile> m_files;
};

struct PackOptions {
  uint32_t version = hpak::kVersionNew;
  uint8_t flags = hpak::kFlagCompressed;
  std::string prefix = "data\\";  // put before each relative path
};

// Packs every regular file below folder (host path) into an archive at
// archivePath: names are prefix + the relative path with backslashes,
// converted from UTF-8 to code page 949. False on failure.
bool PackFolder(const std::string& folder, const std::string& archivePath, const PackOptions& options = {});

}  // namespace tools
