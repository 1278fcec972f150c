#pragma once
// The block file under a compound document: one file seen as a row of blocks
// of blockSize bytes (block 0 the header, block n + 1 sector n), read and
// written whole, and inserted or cut out so that the layers above can keep the
// file compact. File names are game paths (see platform/paths.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"

class SectorFile {
 public:
  // Open modes, as bits.
  static constexpr int kRead = 1;
  static constexpr int kWrite = 2;

  SectorFile() = default;
  ~SectorFile();
  SectorFile(const SectorFile&) = delete;
  SectorFile& operator=(const SectorFile&) = delete;

  // Opens an existing file; false when it is missing or the mode has neither bit.
  bool Open(std::string_view name, int mode);
  bool Open(std::u16string_view name, int mode);
  // Creates or empties the file, then opens it for reading and writing.
  bool Create(std::string_view name);
  bool Create(std::u16string_view name);
  bool Close();
  bool IsOpen() const { return m_stream.IsOpen(); }

  // Each takes or gives blockSize bytes. Indices that must exist are checked
  // against blockCount; a write goes at most one block past the end, so a bad
  // sector number can never make a huge sparse file.
  bool ReadBlock(uint32_t index, uint8_t* buffer);
  bool WriteBlock(uint32_t index, const uint8_t* data);
  bool InsertBlock(uint32_t index, const uint8_t* data);
  bool MoveBlock(uint32_t from, uint32_t to);
  bool SwapBlocks(uint32_t a, uint32_t b);
  bool DeleteBlocks(const std::vector<uint32_t>& blocks);
  bool DeleteBlock(uint32_t index);
  // blockSize = size (must not be 0); returns fileSize / size.
  uint32_t SetBlockSize(uint32_t size);

  static bool IsWritableMode(int mode) { return (mode & kWrite) != 0; }
  static bool IsReadOnlyMode(int mode) { return !IsWritableMode(mode); }

  // Set when a block write fails; stays set until cleared. Writes report
  // nothing on their own through the layers above, so the path operations
  // look here to tell a written stream from a lost one.
  bool writeFailed = false;

  std::string fileName;
  int openMode = 0;
  uint32_t blockSize = 512;
  uint32_t blockCount = 0;
  uint64_t fileSize = 0;

 private:
  plat::HostFile m_stream;
};
