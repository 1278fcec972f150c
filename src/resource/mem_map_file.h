#pragma once
// Random-access data sources for archives. CMemFile hands out pointers to
// byte ranges of a file; CMemMapFile serves them from a read-only mapping of
// the whole file, or, when the file cannot be mapped, from plain reads into a
// buffer of its own.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace plat {
class HostFile;
class MappedFile;
}  // namespace plat

class CMemFile {
 public:
  virtual ~CMemFile() = default;
  virtual uint32_t GetSize() = 0;
  // A pointer to length bytes at offset, or null when the range does not lie
  // wholly inside the file or cannot be read. Valid only until the next Read
  // on the same source; callers serialise reads (the archive's lock).
  virtual const uint8_t* Read(uint32_t offset, uint32_t length) = 0;
};

class CMemMapFile : public CMemFile {
 public:
  CMemMapFile();
  // Init, then Open(path).
  explicit CMemMapFile(std::string_view path);
  ~CMemMapFile() override;
  CMemMapFile(const CMemMapFile&) = delete;
  CMemMapFile& operator=(const CMemMapFile&) = delete;

  void Init();
  // Opens a game path for reading and maps it. False when the file cannot be
  // opened, is not a regular file or is 4 GiB or larger (then every read
  // returns null); also false when only the mapping failed, in which case the
  // source still serves every read through plain reads.
  bool Open(std::string_view path);
  void Close();
  bool IsOpen() const;
  bool IsMapped() const;
  // Gives up the mapping for good and serves reads from the file instead, as
  // when the address space cannot hold a view.
  void UsePlainReads();

  uint32_t GetSize() override { return m_fileSize; }
  const uint8_t* Read(uint32_t offset, uint32_t length) override;

 private:
  std::unique_ptr<plat::HostFile> m_file;
  std::unique_ptr<plat::MappedFile> m_mapping;
  uint32_t m_fileSize = 0;
  std::vector<uint8_t> m_fallback;  // plain-read mode
};
