#include "net/replay_file_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "net/replay_mgr.h"
#include "platform/paths.h"

namespace {

CReplayFileList* g_replayFileList = nullptr;

constexpr std::string_view kFolder = "Replay\\";
constexpr std::string_view kExtension = ".trf";
constexpr std::string_view kDefaultStart = "TolvarenReplay_";
constexpr size_t kDefaultNameLength = 23;  // start, four digits, extension

std::string DefaultName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "TolvarenReplay_%04d.trf", number);
  return name;
}

int NumberOf(std::string_view name) {
  if (name.size() != kDefaultNameLength) return 0;
  int n = 0;
  for (size_t i = kDefaultStart.size(); i < kDefaultStart.size() + 4; ++i) {
    const char c = name[i];
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

bool CReplayFileList::CreateInstance() {
  if (g_replayFileList) return false;
  g_replayFileList = new (std::nothrow) CReplayFileList();
  return g_replayFileList != nullptr;
}

void CReplayFileList::DestroyInstance() {
  delete g_replayFileList;
  g_replayFileList = nullptr;
}

CReplayFileList* CReplayFileList::GetInstance() { return g_replayFileList; }

bool CReplayFileList::SetReplayMgr(CReplayMgr* recorder) {
  if (!recorder) return false;
  m_recorder = recorder;
  return true;
}

void CReplayFileList::Clear() {
  m_chosen = -1;
  m_entries.clear();
}

bool CReplayFileList::Scan() {
  Clear();
  std::vector<plat::DirEntry> found;
  plat::ListDirectory(std::string(kFolder) + "*.trf", found);
  for (const plat::DirEntry& e : found) {
    if (e.isDirectory || !e.name.ends_with(kExtension)) continue;  // the extension is matched exactly
    m_entries.push_back({NumberOf(e.name), e.name});
  }
  return true;
}

const char* CReplayFileList::GetEntryName(int index) const {
  if (index < 0 || index >= GetEntryCount()) return nullptr;
  return m_entries[static_cast<size_t>(index)].fileName.c_str();
}

bool CReplayFileList::Select(int index) {
  if (index < 0) return false;
  m_chosen = std::min(index, GetEntryCount() - 1);
  return true;
}

const char* CReplayFileList::SetTypedName(std::string_view text) {
  if (!m_typedName) return nullptr;
  m_nameBuffer.assign(text.substr(0, std::min(text.find('\0'), kNameBufferSize - 1)));
  return m_nameBuffer.c_str();
}

bool CReplayFileList::IsValidTypedName(std::string_view name) {
  // The name becomes one file inside the folder: nothing that leaves it, names
  // another folder or drive, or does not fit the path buffer with its folder
  // and extension. An empty name gives the file ".trf".
  if (name == "." || name == "..") return false;
  if (kFolder.size() + name.size() + kExtension.size() >= kNameBufferSize) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

bool CReplayFileList::NameExists() const {
  const std::string file = m_nameBuffer + std::string(kExtension);
  for (const SReplayFileEntry& e : m_entries)
    if (e.fileName == file) return true;
  // The path mapper writes onto an existing file whose name differs only in
  // letter case, so such a file is taken as well.
  return IsValidTypedName(m_nameBuffer) && plat::FileExists(std::string(kFolder) + file);
}

int CReplayFileList::MakeRecordName() {
  Scan();
  if (m_typedName) {
    if (!IsValidTypedName(m_nameBuffer) || (m_refuseExisting && NameExists())) {
      m_nameBuffer.clear();
      return -2;
    }
    m_nameBuffer = std::string(kFolder) + m_nameBuffer + std::string(kExtension);
    return 1;
  }
  // The smallest number that no file uses: the folder lists in no particular
  // order, and opening for recording truncates whatever has the name.
  std::vector<bool> used(kMaxDefaultNumber + 1, false);
  for (const SReplayFileEntry& e : m_entries)
    if (e.number > 0 && e.fileName.starts_with(kDefaultStart)) used[static_cast<size_t>(e.number)] = true;
  for (int n = 1; n <= kMaxDefaultNumber; ++n) {
    if (used[static_cast<size_t>(n)]) continue;
    const std::string path = std::string(kFolder) + DefaultName(n);
    if (plat::FileExists(path)) continue;  // the same name in other letter case
    m_nameBuffer = path;
    return 1;
  }
  m_nameBuffer.clear();
  return 0;
}

int CReplayFileList::OpenFile(int mode) {
  if (!m_recorder) return 0;
  if (mode == CReplayMgr::kRead) {
    if (m_chosen < 0 || m_entries.empty()) return 0;
    m_nameBuffer = std::string(kFolder) + m_entries[static_cast<size_t>(m_chosen)].fileName;
    // A refused file leaves the recorder's header fields and table cleared.
    return m_recorder->OpenFile(m_nameBuffer, CReplayMgr::kRead) ? 1 : 0;
  }
  const int made = MakeRecordName();
  if (made != 1) return made;
  return m_recorder->OpenFile(m_nameBuffer, CReplayMgr::kWrite) ? 1 : 0;
}

void CReplayFileList::SaveServerList(int count, const void* entries, size_t entrySize) {
  if (count < 0 || count > kMaxSavedServers || (count > 0 && (!entries || entrySize == 0))) count = 0;
  m_savedServerCount = count;
  m_savedServerEntrySize = entrySize;
  const auto* p = static_cast<const uint8_t*>(entries);
  m_savedServers.assign(p, p + static_cast<size_t>(count) * entrySize);
}

int CReplayFileList::RestoreServerList(void* entries, size_t entrySize, int capacity) const {
  if (!entries || entrySize != m_savedServerEntrySize || capacity <= 0) return 0;
  const int count = std::min(m_savedServerCount, capacity);
  if (count > 0) std::memcpy(entries, m_savedServers.data(), static_cast<size_t>(count) * entrySize);
  return count;
}
