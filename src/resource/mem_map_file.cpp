#include "resource/mem_map_file.h"

#include "platform/host_file.h"
#include "platform/paths.h"

namespace {
// Served for reads of zero bytes, so that an empty range inside the file is
// not mistaken for a failure.
const uint8_t kNoBytes[1] = {0};
}  // namespace

CMemMapFile::CMemMapFile() { Init(); }

CMemMapFile::CMemMapFile(std::string_view path) {
  Init();
  Open(path);
}

CMemMapFile::~CMemMapFile() { Close(); }

void CMemMapFile::Init() {
  m_file.reset();
  m_mapping.reset();
  m_fileSize = 0;
  m_fallback.clear();
}

bool CMemMapFile::Open(std::string_view path) {
  Close();
  if (!plat::IsRegularFile(path)) return false;
  auto file = std::make_unique<plat::HostFile>();
  if (!file->Open(path, plat::HostFile::Mode::Read)) return false;
  int64_t size = file->Size();
  // Offsets in archives are 32-bit: a larger file cannot be addressed.
  if (size < 0 || size > static_cast<int64_t>(UINT32_MAX)) return false;
  m_file = std::move(file);
  m_fileSize = static_cast<uint32_t>(size);

  auto mapping = std::make_unique<plat::MappedFile>();
  if (m_fileSize == 0 || !mapping->Open(path) || mapping->Size() != m_fileSize || !mapping->Data()) return false;
  m_mapping = std::move(mapping);
  return true;
}

void CMemMapFile::Close() {
  m_mapping.reset();
  m_file.reset();
  m_fileSize = 0;
  std::vector<uint8_t>().swap(m_fallback);
}

bool CMemMapFile::IsOpen() const { return m_file != nullptr; }

bool CMemMapFile::IsMapped() const { return m_mapping != nullptr; }

void CMemMapFile::UsePlainReads() { m_mapping.reset(); }

const uint8_t* CMemMapFile::Read(uint32_t offset, uint32_t length) {
  if (!m_file) return nullptr;
  // In 64 bits, so that offset + length cannot wrap past the check.
  if (static_cast<uint64_t>(offset) + length > m_fileSize) return nullptr;
  if (length == 0) return kNoBytes;
  if (m_mapping) return m_mapping->Data() + offset;

  if (m_fallback.size() < length) {
    try {
      m_fallback.resize(length);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  if (!m_file->Seek(offset, 0)) return nullptr;
  // A short read is a failure: the caller was promised length bytes.
  if (m_file->Read(m_fallback.data(), length) != static_cast<int64_t>(length)) return nullptr;
  return m_fallback.data();
}
