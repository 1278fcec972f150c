#include "platform/host_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/paths.h"

namespace plat {

HostFile::~HostFile() { Close(); }

HostFile::HostFile(HostFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

bool HostFile::Open(std::string_view gamePath, Mode mode, Links links) {
  Close();
  // A write inside the program folder never goes through a folder link.
  if (mode != Mode::Read && HasFolderLink(gamePath)) return false;
  const std::string host = MapPath(gamePath);
  return !host.empty() && OpenHost(host.c_str(), mode, links);
}

bool HostFile::OpenHost(const char* hostPath, Mode mode, Links links) {
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read:
      flags |= O_RDONLY;
      break;
    case Mode::Write:
      flags |= O_WRONLY | O_CREAT;  // emptied below, once it is known to be a plain file
      break;
    case Mode::ReadWrite:
      flags |= O_RDWR | O_CREAT;
      break;
    case Mode::Append:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      break;
    case Mode::CreateNew:
      flags |= O_WRONLY | O_CREAT | O_EXCL;
      break;
  }
  if (links == Links::Refuse || mode != Mode::Read) flags |= O_NOFOLLOW;
  // O_NONBLOCK keeps a FIFO planted under a game name from blocking the open;
  // it is refused just below with everything else that is not a plain file.
  int fd = open(hostPath, flags | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  // A file with a second name (a hard link) is refused for writing as a
  // symbolic link is: the other name's content would change with it.
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (mode != Mode::Read && st.st_nlink > 1) ||
      (mode == Mode::Write && ftruncate(fd, 0) != 0)) {
    close(fd);
    return false;
  }
  int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  m_fd = fd;
  return true;
}

void HostFile::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

int64_t HostFile::Read(void* buffer, size_t size) {
  if (m_fd < 0) return -1;
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < size) {
    ssize_t r = read(m_fd, out + done, size - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? static_cast<int64_t>(done) : -1;
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return static_cast<int64_t>(done);
}

bool HostFile::Write(const void* data, size_t size) {
  if (m_fd < 0) return false;
  const auto* in = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t r = write(m_fd, in + done, size - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(r);
  }
  return true;
}

bool HostFile::Seek(int64_t offset, int whence) {
  if (m_fd < 0) return false;
  int w = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : -1;
  if (w < 0) return false;
  return lseek(m_fd, static_cast<off_t>(offset), w) >= 0;
}

int64_t HostFile::Tell() const {
  if (m_fd < 0) return -1;
  return static_cast<int64_t>(lseek(m_fd, 0, SEEK_CUR));
}

int64_t HostFile::Size() const {
  struct stat st;
  if (m_fd < 0 || fstat(m_fd, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool HostFile::Flush() { return m_fd >= 0 && fdatasync(m_fd) == 0; }

NewFile WriteNewFile(std::string_view gamePath, std::string_view bytes) {
  HostFile file;
  // Through a folder link the name is looked up elsewhere: no name there
  // is taken here, and no other one would be written either.
  if (!file.Open(gamePath, HostFile::Mode::CreateNew))
    return !HasFolderLink(gamePath) && IsNameTaken(gamePath) ? NewFile::kTaken : NewFile::kFailed;
  if (file.Write(bytes.data(), bytes.size()) && file.Flush()) return NewFile::kWritten;
  file.Close();
  DeleteFile(gamePath);
  return NewFile::kFailed;
}

MappedFile::~MappedFile() { Close(); }

bool MappedFile::Open(std::string_view gamePath) {
  Close();
  const std::string host = MapPath(gamePath);
  if (host.empty()) return false;
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    close(fd);
    return false;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size == 0) {  // nothing to map; an empty archive is still a file
    close(fd);
    return true;
  }
  void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping keeps its own reference
  if (p == MAP_FAILED) return false;
  m_data = static_cast<const uint8_t*>(p);
  m_size = size;
  return true;
}

void MappedFile::Close() {
  if (m_data) munmap(const_cast<uint8_t*>(m_data), m_size);
  m_data = nullptr;
  m_size = 0;
}

}  // namespace plat
