#pragma once
// CFile: the file object every reader uses. Opened for reading, it holds the
// whole file as one memory image from the file manager (archives or data
// folder) and readers parse it in place; opened for writing, it writes
// straight to a disk file. One thread per object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {
class HostFile;
}  // namespace plat

class CFile {
 public:
  // Shows the path of a file that cannot be created for writing. The program
  // sets its error box here at start-up; by default a plain message box.
  using ErrorHandler = void (*)(const std::string& text);
  static void SetErrorHandler(ErrorHandler handler);
  static bool HasErrorHandler();  // one other than the plain box

  CFile();
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // mode 0 reads (the name through MakeDataPath when normalise is set) through
  // the file manager; a mode with bit 0 set (0x1001) creates or truncates the
  // disk file of the name as given; any other mode fails.
  bool Open(std::string_view name, int mode, bool normalise, bool diskOnly);
  // Memory image: copies length bytes and advances, or copies nothing and
  // fails when fewer remain. Disk file: true only when all length bytes came.
  bool Read(void* destination, uint32_t length);
  // origin 0 from the start, 1 from the position, 2 from the end. Memory
  // image: a target past the end or before the start leaves the position at
  // the end and returns false. Disk file: a negative distance moves back.
  bool Seek(int32_t distance, int origin);
  // The image at the position, then the position advances by n; null (the
  // position unchanged) when fewer than n bytes remain or no image is open.
  uint8_t* GetPtrAndSkip(uint32_t n);
  bool Write(const void* data, uint32_t length);
  bool Close();

  uint32_t GetLength() const { return m_size; }
  uint32_t GetPosition() const { return m_position; }
  const std::string& GetPath() const { return m_path; }

  // Existence of MakeDataPath(name) in the archives (unless diskOnly) or on disk.
  static bool IsExist(std::string_view name, bool diskOnly);
  // "data\" + name; an absolute name such as C:\x loses the prefix; "//"
  // becomes "/".
  static std::string MakeDataPath(std::string_view name);

 private:
  std::unique_ptr<plat::HostFile> m_disk;  // open for writing
  uint8_t* m_image = nullptr;              // open for reading; from CFileMgr
  uint32_t m_position = 0;
  uint32_t m_size = 0;
  std::string m_path;
};
