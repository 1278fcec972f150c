#include "resource/file.h"

#include <algorithm>
#include <cstring>

#include "platform/host_file.h"
#include "platform/message_box.h"
#include "resource/file_mgr.h"

namespace {

void ShowErrorBox(const std::string& text) {
  plat::ShowMessageBox("Error", text, plat::MsgButtons::Ok, plat::MsgIcon::Error);
}

CFile::ErrorHandler g_fileErrorHandler = ShowErrorBox;

constexpr int kModeWrite = 1;

}  // namespace

void CFile::SetErrorHandler(ErrorHandler handler) { g_fileErrorHandler = handler ? handler : ShowErrorBox; }

bool CFile::HasErrorHandler() { return g_fileErrorHandler != ShowErrorBox; }

CFile::CFile() = default;

CFile::~CFile() { Close(); }

bool CFile::Open(std::string_view name, int mode, bool normalise, bool diskOnly) {
  Close();
  if (mode == 0) {
    m_path = normalise ? MakeDataPath(name) : std::string(name);
    CFileMgr* mgr = CFileMgr::GetInstance();
    if (!mgr) return false;
    uint32_t size = 0;
    m_image = mgr->LoadFile(m_path, &size, diskOnly);
    if (!m_image) return false;
    m_size = size;
    m_position = 0;
    return true;
  }
  if ((mode & kModeWrite) == 0) return false;

  m_path = std::string(name);
  auto disk = std::make_unique<plat::HostFile>();
  if (!disk->Open(m_path, plat::HostFile::Mode::Write)) {
    g_fileErrorHandler(m_path);
    return false;
  }
  int64_t size = disk->Size();
  m_size = size > 0 ? static_cast<uint32_t>(std::min<int64_t>(size, UINT32_MAX)) : 0;
  m_position = 0;
  m_disk = std::move(disk);
  return true;
}

bool CFile::Read(void* destination, uint32_t length) {
  if (m_disk) {
    if (length == 0) return true;
    return m_disk->Read(destination, length) == static_cast<int64_t>(length);
  }
  if (!m_image) return false;
  // Written as a subtraction so that a large length cannot wrap past the end.
  if (length > m_size - m_position) return false;
  if (length) std::memcpy(destination, m_image + m_position, length);
  m_position += length;
  return true;
}

bool CFile::Seek(int32_t distance, int origin) {
  if (m_disk) {
    if (origin < 0 || origin > 2) return false;
    return m_disk->Seek(distance, origin);
  }
  if (!m_image) return false;
  int64_t base = 0;
  switch (origin) {
    case 0:
      base = 0;
      break;
    case 1:
      base = m_position;
      break;
    case 2:
      base = m_size;
      break;
    default:
      return false;
  }
  // A move before the start counts as a move past the end: the position
  // rests at the end, so that no later read returns bytes from the start.
  const int64_t target = base + distance;
  if (target < 0 || target > static_cast<int64_t>(m_size)) {
    m_position = m_size;
    return false;
  }
  m_position = static_cast<uint32_t>(target);
  return true;
}

uint8_t* CFile::GetPtrAndSkip(uint32_t n) {
  if (!m_image || n > m_size - m_position) return nullptr;
  uint8_t* p = m_image + m_position;
  m_position += n;
  return p;
}

bool CFile::Write(const void* data, uint32_t length) {
  if (!m_disk) return false;
  return m_disk->Write(data, length);
}

bool CFile::Close() {
  bool wasOpen = m_disk || m_image;
  m_disk.reset();
  if (m_image) {
    CFileMgr::FreeBuffer(m_image);
    m_image = nullptr;
  }
  m_position = 0;
  m_size = 0;
  return wasOpen;
}

bool CFile::IsExist(std::string_view name, bool diskOnly) {
  CFileMgr* mgr = CFileMgr::GetInstance();
  return mgr && mgr->IsExist(MakeDataPath(name), diskOnly);
}

std::string CFile::MakeDataPath(std::string_view name) {
  std::string path = "data\\";
  path.append(name);
  size_t colon = path.find(':', 1);
  if (colon != std::string::npos) path.erase(0, colon - 1);
  for (size_t at = path.find("//"); at != std::string::npos; at = path.find("//")) path.erase(at, 1);
  return path;
}
