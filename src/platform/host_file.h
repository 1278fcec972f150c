#pragma once
// Files on the host through game paths (see paths.h), and read-only memory
// mappings for archives. RAII: the destructor closes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace plat {

class HostFile {
 public:
  // Write empties a plain file only (after the open has found one); CreateNew
  // fails when anything, a dangling link too, has the name. Every mode but
  // Read refuses a symbolic link as the name's last part and a file with more
  // than one name (a hard link): the program makes no links, so one where it
  // writes was planted (a downloaded folder), and writing through it would
  // empty, change or create a file elsewhere. Open refuses a write besides
  // when a folder on the way inside the program folder is a link.
  enum class Mode { Read, Write /* create or truncate */, ReadWrite, Append, CreateNew /* fails when it exists */ };
  // For Read: Refuse makes a symbolic link as the name's last part fail the
  // open (for files read where a downloaded folder could have planted one).
  enum class Links { Follow, Refuse };
  HostFile() = default;
  ~HostFile();
  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&& other) noexcept;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  bool Open(std::string_view gamePath, Mode mode, Links links = Links::Follow);
  // The same for a host path (UTF-8, '/'), as it is: nothing is mapped or
  // converted. Allocates nothing, so a crash handler may use it.
  bool OpenHost(const char* hostPath, Mode mode, Links links = Links::Follow);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  // Reads up to size bytes; returns the count read or -1.
  int64_t Read(void* buffer, size_t size);
  // Writes all of size bytes; false on a short write.
  bool Write(const void* data, size_t size);
  bool Seek(int64_t offset, int whence /* 0 set, 1 current, 2 end */);
  int64_t Tell() const;
  int64_t Size() const;
  bool Flush();

 private:
  int m_fd = -1;
};

// Writes bytes to a file made for them: an existing name is never replaced
// and a link is never written through. Taken when anything, a dangling link
// too, has the name (the caller may try another); Failed when the file could
// not be made or written (a file begun is removed again), a folder link on
// the way included.
enum class NewFile { kWritten, kTaken, kFailed };
NewFile WriteNewFile(std::string_view gamePath, std::string_view bytes);

// A read-only mapping of a whole file. Views are bounds-checked by callers
// through Size(); Data() is null for an empty or unmapped file.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool Open(std::string_view gamePath);
  void Close();
  const uint8_t* Data() const { return m_data; }
  uint64_t Size() const { return m_size; }

 private:
  const uint8_t* m_data = nullptr;
  uint64_t m_size = 0;
};

}  // namespace plat
