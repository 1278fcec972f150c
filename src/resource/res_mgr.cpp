#include "resource/res_mgr.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_set>

#include "platform/clock.h"
#include "platform/log.h"
#include "resource/file_mgr.h"
#include "resource/hpak_name_key.h"
#include "resource/res_file.h"

namespace {

CResMgr* g_resMgr = nullptr;

// Depth of GetRes calls on this thread: a report made inside an outer
// request (a loader's nested GetRes) waits for the next frame.
thread_local int t_getResDepth = 0;

struct DepthGuard {
  DepthGuard() { ++t_getResDepth; }
  ~DepthGuard() { --t_getResDepth; }
};

// Request names are copied into a 260-byte buffer in the format's tradition.
constexpr size_t kMaxRequest = 259;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The request lowered into the buffer, cut where that buffer cuts it.
std::string_view LowerRequest(const char* name, char (&buffer)[kMaxRequest]) {
  const size_t size = strnlen(name, kMaxRequest);
  for (size_t i = 0; i < size; ++i) buffer[i] = Lower(name[i]);
  return {buffer, size};
}

// The type of a lowered request by its extension; -1 when none.
int TypeOfRequest(const CResMgr& mgr, std::string_view lowered) {
  const size_t dot = lowered.rfind('.');
  return dot == std::string_view::npos ? -1 : mgr.GetTypeIndex(lowered.substr(dot + 1));
}

// Found by views of the request: a cached name costs no copy.
using AliasTable = std::map<std::string, std::string, std::less<>>;

// The alias table's name for a lowered name; null when it has none.
const std::string* FindAlias(const AliasTable& aliases, std::string_view name) {
  if (const auto it = aliases.find(name); it != aliases.end()) return &it->second;
  // "1@town" style names also match with three characters cut in front of
  // the character before the '@'.
  const size_t at = name.rfind('@');
  if (at != std::string_view::npos && at >= 4) {
    std::string shortened(name);
    shortened.erase(at - 4, 3);
    if (const auto it = aliases.find(shortened); it != aliases.end()) return &it->second;
  }
  return nullptr;
}

}  // namespace

struct CResMgr::Type {
  std::string folder;
  std::unique_ptr<CRes> prototype;
  std::map<CHPakNameKey, std::unique_ptr<CRes>> cache;  // by hash, then name
};

struct CResMgr::Tables {
  std::map<std::string, int, std::less<>> extensions;
  AliasTable aliases;
};

struct CResMgr::Reports {
  mutable std::mutex lock;
  std::set<std::string> reported;
  std::vector<std::string> queuedLines;
  ChatLineSink chatSink;
  std::thread::id mainThread = std::this_thread::get_id();
};

struct CResMgr::Misses {
  // Asked at every remembered lookup (each actor's look, each arrival):
  // hashed once rather than compared along a tree of long path names.
  std::unordered_set<std::string> names;
  uint64_t searchChanges = 0;
};

CResMgr::CResMgr()
    : m_tables(std::make_unique<Tables>()),
      m_reports(std::make_unique<Reports>()),
      m_misses(std::make_unique<Misses>()) {}

int CResMgr::GetTypeCount() const { return static_cast<int>(m_types.size()); }

CResMgr::~CResMgr() { UnloadAll(); }

bool CResMgr::CreateInstance() {
  if (g_resMgr) return false;
  g_resMgr = new CResMgr();
  return true;
}

void CResMgr::DestroyInstance() {
  delete g_resMgr;
  g_resMgr = nullptr;
}

CResMgr* CResMgr::GetInstance() { return g_resMgr; }

int CResMgr::RegisterType(std::string_view extension, std::string_view folder, std::unique_ptr<CRes> prototype) {
  CSyncObject sync(m_lock);
  const int index = static_cast<int>(m_types.size());
  m_tables->extensions.emplace(std::string(extension), index);
  auto type = std::make_unique<Type>();
  type->folder.assign(folder);
  type->prototype = std::move(prototype);
  m_types.push_back(std::move(type));
  return index;
}

int CResMgr::GetTypeIndex(std::string_view extension) const {
  const auto it = m_tables->extensions.find(extension);
  return it == m_tables->extensions.end() ? -1 : it->second;
}

std::string CResMgr::MakeFullName(std::string_view name, std::string_view folder) {
  if (name.substr(0, folder.size()) == folder) return std::string(name);
  std::string full;
  full.reserve(folder.size() + name.size());
  full.append(folder).append(name);
  return full;
}

int CResMgr::Classify(const char* name, std::string& lowered) const {
  char buffer[kMaxRequest];
  lowered.assign(LowerRequest(name, buffer));
  return TypeOfRequest(*this, lowered);
}

CRes* CResMgr::FindCached(int typeIndex, std::string_view fullName) {
  CSyncObject sync(m_lock);
  if (typeIndex < 0 || static_cast<size_t>(typeIndex) >= m_types.size()) return nullptr;
  auto& cache = m_types[static_cast<size_t>(typeIndex)]->cache;
  const auto it = cache.find(CHPakNameKey(fullName));
  return it == cache.end() ? nullptr : it->second.get();
}

CRes* CResMgr::GetRes(const char* name) {
  if (!name) return nullptr;
  std::unique_lock<std::recursive_mutex> lock(m_lock);
  char buffer[kMaxRequest];
  const std::string_view lowered = LowerRequest(name, buffer);
  const int typeIndex = TypeOfRequest(*this, lowered);
  if (typeIndex < 0) return nullptr;
  Type& type = *m_types[static_cast<size_t>(typeIndex)];
  const std::string* alias = FindAlias(m_tables->aliases, lowered);
  const std::string_view realName = alias ? std::string_view(*alias) : lowered;

  // A name longer than the key holds is refused whole: cutting it would let
  // two long names share one cache entry.
  const std::string_view folder =
      realName.substr(0, type.folder.size()) == type.folder ? std::string_view() : std::string_view(type.folder);
  if (folder.size() + realName.size() > kMaxFullName) {
    const std::string fullName = MakeFullName(realName, type.folder);
    lock.unlock();
    Report(name, fullName);
    return nullptr;
  }
  // The full name is put together on the stack: most requests are of names
  // already cached (every frame asks again for what it draws), and those
  // are answered without a copy.
  char joined[kMaxFullName + 1];
  std::copy(realName.begin(), realName.end(), std::copy(folder.begin(), folder.end(), joined));
  const std::string_view fullView(joined, folder.size() + realName.size());
  const CHPakNameKey key(fullView);
  if (const auto it = type.cache.find(key); it != type.cache.end()) {
    it->second->Touch(plat::GetTickMs());
    return it->second.get();
  }
  if (!type.prototype) return nullptr;
  const std::string fullName(fullView);
  std::unique_ptr<CRes> res = type.prototype->Clone();
  if (!res) return nullptr;
  bool loaded = false;
  {
    DepthGuard depth;
    ResErrorBoxQuiet quiet(WasReported(fullName));
    try {
      loaded = res->Load(fullName);
    } catch (const std::exception&) {
      loaded = false;  // an allocation or decoder failure is a failed load
    }
  }
  if (loaded) {
    res->SetName(fullName, typeIndex);
    CRes* raw = res.get();
    type.cache.emplace(key, std::move(res));
    return raw;
  }
  // The half-loaded object goes with its unique_ptr.
  lock.unlock();
  Report(name, fullName);
  return nullptr;
}

CRes* CResMgr::GetResRemembered(const std::string& name) {
  {
    CSyncObject sync(m_lock);
    Misses& misses = *m_misses;
    if (misses.searchChanges != CFileMgr::GetSearchChanges()) {
      misses.names.clear();
      misses.searchChanges = CFileMgr::GetSearchChanges();
    }
    if (misses.names.count(name) != 0) return nullptr;
  }
  CRes* res = GetRes(name.c_str());
  if (!res) {
    CSyncObject sync(m_lock);
    m_misses->names.insert(name);
  }
  return res;
}

bool CResMgr::IsExist(const char* name) {
  if (!name) return false;
  CSyncObject sync(m_lock);
  std::string lowered;
  const int typeIndex = Classify(name, lowered);
  if (typeIndex < 0) return false;
  const std::string fullName = MakeFullName(lowered, m_types[static_cast<size_t>(typeIndex)]->folder);
  if (fullName.size() > kMaxFullName) return false;
  if (CRes* res = FindCached(typeIndex, fullName)) {
    res->Touch(plat::GetTickMs());
    return true;
  }
  return ResFileBytes::Exists(fullName);
}

std::string CResMgr::GetRealName(const std::string& name) const {
  CSyncObject sync(m_lock);
  const std::string* alias = FindAlias(m_tables->aliases, name);
  return alias ? *alias : name;
}

std::string CResMgr::GetRealMapName(const std::string& mapName) const {
  const std::string real = GetRealName(mapName + ".gat");
  const size_t gat = real.find(".gat");
  return gat == std::string::npos ? real : real.substr(0, gat);
}

void CResMgr::LoadResNameTable() {
  ResFileBytes file;
  if (!file.Open("ResNameTable.txt")) {
    CSyncObject sync(m_lock);
    m_tables->aliases.clear();
    m_misses->names.clear();
    return;
  }
  LoadResNameTableFromBytes(file.Bytes());
}

void CResMgr::LoadResNameTableFromBytes(std::span<const uint8_t> bytes) {
  CSyncObject sync(m_lock);
  m_tables->aliases.clear();
  m_misses->names.clear();
  // Lines read name#replacement#. A line end drops an unclosed token but not
  // a first name already taken, so a line missing its last '#' pairs its name
  // with the first token of the next line.
  std::string first;
  size_t start = 0;
  auto token = [&](size_t end) {
    std::string t(reinterpret_cast<const char*>(bytes.data()) + start, end - start);
    t.resize(strnlen(t.c_str(), t.size()));  // a zero byte ends the text
    return t;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t c = bytes[i];
    if (c == '\r' || c == '\n') {
      start = i + 1;
    } else if (c == '#') {
      std::string t = token(i);
      if (!first.empty()) {
        m_tables->aliases.emplace(std::move(first), std::move(t));  // the earliest pair wins
        first.clear();
      } else {
        first = std::move(t);
      }
      start = i + 1;
    }
  }
}

void CResMgr::UnloadIf(const std::function<bool(const CRes&)>& unloadable, int onlyType) {
  CSyncObject sync(m_lock);
  for (size_t t = 0; t < m_types.size(); ++t) {
    if (onlyType >= 0 && static_cast<size_t>(onlyType) != t) continue;
    auto& cache = m_types[t]->cache;
    for (auto it = cache.begin(); it != cache.end();) {
      if (unloadable(*it->second)) {
        it->second->Reset();
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void CResMgr::Unload(CRes* res) {
  if (!res) return;
  CSyncObject sync(m_lock);
  const int t = res->GetTypeIndex();
  if (t < 0 || static_cast<size_t>(t) >= m_types.size()) return;
  auto& cache = m_types[static_cast<size_t>(t)]->cache;
  const auto it = cache.find(CHPakNameKey(res->GetName()));
  if (it == cache.end() || it->second.get() != res) return;
  it->second->Reset();
  cache.erase(it);
}

void CResMgr::UnloadUnused() {
  const uint32_t now = plat::GetTickMs();
  // Kept while last use >= now - delay, compared wrap-safely.
  UnloadIf(
      [now](const CRes& r) {
        return r.GetLockCount() == 0 && plat::TimeAfter(now, r.GetLastUseTime() + kResUnloadDelayMs);
      },
      -1);
}

void CResMgr::UnloadType(std::string_view extension) {
  const int t = GetTypeIndex(extension);
  if (t < 0) return;
  UnloadIf([](const CRes& r) { return r.GetLockCount() == 0; }, t);
}

void CResMgr::UnloadAllUnlocked() {
  UnloadIf([](const CRes& r) { return r.GetLockCount() == 0; }, -1);
}

void CResMgr::UnloadAll() {
  UnloadIf([](const CRes&) { return true; }, -1);
}

size_t CResMgr::GetCachedCount() const {
  CSyncObject sync(m_lock);
  size_t count = 0;
  for (const auto& type : m_types) count += type->cache.size();
  return count;
}

void CResMgr::SetChatLineSink(ChatLineSink sink) {
  std::lock_guard guard(m_reports->lock);
  m_reports->chatSink = std::move(sink);
}

bool CResMgr::HasChatLineSink() const {
  std::lock_guard guard(m_reports->lock);
  return static_cast<bool>(m_reports->chatSink);
}

void CResMgr::Report(const std::string& requested, const std::string& fullName) {
  // Emblems come and go with the guilds; a missing one is not news.
  const size_t dot = fullName.rfind('.');
  if (dot != std::string::npos) {
    std::string ext = fullName.substr(dot);
    for (char& c : ext) c = Lower(c);
    if (ext == ".ebm") return;
  }
  const std::string lines[3] = {"Resource File Loading fail", requested, fullName};
  ChatLineSink sink;
  {
    std::lock_guard guard(m_reports->lock);
    if (!m_reports->reported.insert(fullName).second) return;
    // Once per name in the log as well: a run's missing files can be listed
    // from it without a look at the chat window.
    TOLV_LOG(kWarning, "resource", "missing %s", fullName.c_str());
    // The chat window belongs to the main thread, and a nested request runs
    // inside an outer load: both wait for the next frame.
    if (std::this_thread::get_id() != m_reports->mainThread || t_getResDepth > 0) {
      m_reports->queuedLines.insert(m_reports->queuedLines.end(), std::begin(lines), std::end(lines));
      return;
    }
    sink = m_reports->chatSink;
  }
  if (sink) {
    for (const std::string& line : lines) sink(line, kReportColour);
  }
}

bool CResMgr::WasReported(const std::string& fullName) const {
  std::lock_guard guard(m_reports->lock);
  return m_reports->reported.count(fullName) != 0;
}

void CResMgr::DeliverQueuedReports() {
  if (std::this_thread::get_id() != m_reports->mainThread) return;
  std::vector<std::string> lines;
  ChatLineSink sink;
  {
    std::lock_guard guard(m_reports->lock);
    lines.swap(m_reports->queuedLines);
    sink = m_reports->chatSink;
  }
  if (!sink) return;
  for (const std::string& line : lines) sink(line, kReportColour);
}
