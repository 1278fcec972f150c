#include "resource/file_mgr.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/host_file.h"
#include "platform/paths.h"
#include "resource/hpak.h"
#include "resource/mem_map_file.h"

namespace {

CFileMgr* g_fileMgr = nullptr;
// Per process: see GetSearchChanges. Read by loader threads too.
std::atomic<uint64_t> g_searchChanges{0};

// Zero bytes after every loaded file, so that text readers may rely on a
// terminator after the data.
constexpr size_t kZeroTail = 8;

uint8_t* AllocateFileBuffer(uint32_t size) {
  auto* buffer = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size) + kZeroTail));
  if (buffer) std::memset(buffer + size, 0, kZeroTail);
  return buffer;
}

}  // namespace

struct CFileMgr::Pak {
  // The archive is declared after its source so that it is destroyed first.
  std::unique_ptr<CMemMapFile> source;
  std::unique_ptr<CHPak> pak;
};

CFileMgr::CFileMgr() = default;

CFileMgr::~CFileMgr() { Clear(); }

bool CFileMgr::CreateInstance() {
  if (g_fileMgr) return false;
  g_fileMgr = new CFileMgr();
  ++g_searchChanges;
  return true;
}

void CFileMgr::DestroyInstance() {
  delete g_fileMgr;
  g_fileMgr = nullptr;
  ++g_searchChanges;
}

uint64_t CFileMgr::GetSearchChanges() { return g_searchChanges; }

void CFileMgr::NoteFilesChanged() { ++g_searchChanges; }

void CFileMgr::SetReadFolder(bool readFolder) {
  m_readFolder = readFolder;
  ++g_searchChanges;
}

CFileMgr* CFileMgr::GetInstance() { return g_fileMgr; }

bool CFileMgr::AddPak(std::string_view fileName) {
  auto entry = std::make_unique<Pak>();
  entry->source = std::make_unique<CMemMapFile>(fileName);
  entry->pak = std::make_unique<CHPak>();
  bool ok = entry->pak->Open(entry->source->IsOpen() ? entry->source.get() : nullptr);
  m_paks.insert(m_paks.begin(), std::move(entry));
  ++g_searchChanges;
  return ok;
}

uint8_t* CFileMgr::LoadFile(std::string_view name, uint32_t* outSize, bool diskOnly) {
  if (diskOnly) return LoadFromFolder(name, outSize);
  if (m_readFolder) {
    if (uint8_t* buffer = LoadFromFolder(name, outSize)) return buffer;
    return LoadFromPaks(name, outSize);
  }
  if (uint8_t* buffer = LoadFromPaks(name, outSize)) return buffer;
  return LoadFromFolder(name, outSize);
}

uint8_t* CFileMgr::LoadFromPaks(std::string_view name, uint32_t* outSize) {
  if (m_paks.empty()) return nullptr;
  const CHPakNameKey key(name);
  for (const auto& entry : m_paks) {
    HPakEntry found;
    if (!entry->pak->FindEntry(key, &found)) continue;
    uint8_t* buffer = AllocateFileBuffer(found.realSize);
    if (!buffer) continue;
    if (!entry->pak->ReadEntry(found, buffer)) {
      FreeBuffer(buffer);
      continue;
    }
    if (outSize) *outSize = found.realSize;
    return buffer;
  }
  return nullptr;
}

uint8_t* CFileMgr::LoadFromFolder(std::string_view name, uint32_t* outSize) {
  if (!plat::IsRegularFile(name)) return nullptr;
  plat::HostFile file;
  if (!file.Open(name, plat::HostFile::Mode::Read)) return nullptr;
  const int64_t size = file.Size();
  // Sizes are 32-bit throughout; an empty file reads as missing.
  if (size <= 0 || size > static_cast<int64_t>(UINT32_MAX)) return nullptr;
  uint8_t* buffer = AllocateFileBuffer(static_cast<uint32_t>(size));
  if (!buffer) return nullptr;
  if (file.Read(buffer, static_cast<size_t>(size)) != size) {
    FreeBuffer(buffer);
    return nullptr;
  }
  if (outSize) *outSize = static_cast<uint32_t>(size);
  return buffer;
}

bool CFileMgr::IsExist(std::string_view name, bool diskOnly) {
  if (!diskOnly) {
    const CHPakNameKey key(name);
    for (const auto& entry : m_paks)
      if (entry->pak->FindEntry(key, nullptr)) return true;
  }
  if (name.find_first_of("*?") != std::string_view::npos) {
    std::vector<plat::DirEntry> found;
    return plat::ListDirectory(name, found) && !found.empty();
  }
  return plat::FileExists(name);
}

void CFileMgr::FreeBuffer(void* buffer) { std::free(buffer); }

void CFileMgr::Clear() {
  m_paks.clear();
  ++g_searchChanges;
}
