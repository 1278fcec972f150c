#pragma once
// The resource manager: turns a file name into a shared, cached resource.
// The type comes from the name's extension through the registry of types;
// the type's folder is added, aliases from "ResNameTable.txt" are resolved,
// a cached object is returned or a new one loaded. Resources nobody locks may
// be unloaded on request after the unload delay.
//
// Threads: the main thread and the model-loader thread call GetRes; one
// re-entrant lock makes lookup, load and insertion one step (loaders call
// GetRes from inside Load). Failed loads are reported as three red chat lines
// once per name; the lines reach the chat sink on the main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resource/res.h"

// One process-wide unload delay, shared with the texture manager and the
// sprite atlas.
inline constexpr uint32_t kResUnloadDelayMs = 15000;

class CResMgr {
 public:
  // The colour of the report lines, red in GDI order (0x00BBGGRR).
  static constexpr uint32_t kReportColour = 0x0000FF;
  // Full names (type folder included) longer than a name key holds are refused.
  static constexpr size_t kMaxFullName = 251;

  // Made once at start-up on the main thread (which becomes the thread that
  // delivers report lines); a second call fails. DestroyInstance unloads all.
  static bool CreateInstance();
  // The manager's re-entrant lock: other caches reached by both threads (the
  // texture manager) take this one, so there is a single lock order.
  std::recursive_mutex& GetLock() const { return m_lock; }
  static void DestroyInstance();
  static CResMgr* GetInstance();

  // The next type index. prototype may be null for a type whose class is not
  // part of this build: its names then give null, and nothing is reported.
  int RegisterType(std::string_view extension, std::string_view folder, std::unique_ptr<CRes> prototype);

  // The resource of that name, loading it when it is not cached; null for a
  // null name, a name without a registered extension, or a failed load. The
  // caller casts to the class of the extension it asked for. The pointer stays
  // valid until the resource is unloaded (prevent that with CRes::Lock).
  CRes* GetRes(const char* name);
  CRes* GetResByString(const std::string& name) { return GetRes(name.c_str()); }
  // GetRes for a name asked for at every draw (an item's icon, an interface
  // picture): a name that gave nothing is not looked for again until the
  // resource folders or the alias table change (CFileMgr::GetSearchChanges,
  // LoadResNameTable), so a missing picture costs no disk search per frame.
  CRes* GetResRemembered(const std::string& name);
  // Whether it is cached or its file exists; aliases are not applied.
  bool IsExist(const char* name);
  bool IsExistByString(const std::string& name) { return IsExist(name.c_str()); }

  int GetTypeIndex(std::string_view extension) const;
  int GetTypeCount() const;
  CRes* FindCached(int typeIndex, std::string_view fullName);
  static std::string MakeFullName(std::string_view name, std::string_view folder);
  std::string GetRealName(const std::string& name) const;
  std::string GetRealMapName(const std::string& mapName) const;

  // (Re)loads the alias table from "ResNameTable.txt"; a missing file leaves it empty.
  void LoadResNameTable();
  void LoadResNameTableFromBytes(std::span<const uint8_t> bytes);

  // Removes that resource whatever its lock count (it must be one this
  // manager returned; others are left alone).
  void Unload(CRes* res);
  // Unlocked resources unused for more than the unload delay.
  void UnloadUnused();
  // Unlocked resources of that type, whatever their age.
  void UnloadType(std::string_view extension);
  void UnloadAllUnlocked();
  // Every resource, locked or not.
  void UnloadAll();
  void Reset() { UnloadAll(); }
  size_t GetCachedCount() const;

  // Where report lines go (the chat window, once the window manager exists).
  // Set on the main thread at start-up; null drops the lines.
  using ChatLineSink = std::function<void(const std::string& line, uint32_t colour)>;
  void SetChatLineSink(ChatLineSink sink);
  bool HasChatLineSink() const;
  // Delivers the report lines queued by other threads or nested loads; called
  // on the main thread once per frame.
  void DeliverQueuedReports();

 private:
  CResMgr();
  ~CResMgr();

  struct Type;
  // Lowers a copy of the request, finds its type and extension; -1 when none.
  int Classify(const char* name, std::string& lowered) const;
  void Report(const std::string& requested, const std::string& fullName);
  // True once a load of the name failed: its error boxes were seen then.
  bool WasReported(const std::string& fullName) const;
  void UnloadIf(const std::function<bool(const CRes&)>& unloadable, int onlyType);

  // The extension and alias tables.
  struct Tables;
  // The report of failed loads: names already reported, lines waiting for
  // the main thread, the chat sink.
  struct Reports;
  // The names GetResRemembered found nowhere, and the search changes they
  // were looked for under.
  struct Misses;

  mutable std::recursive_mutex m_lock;
  std::vector<std::unique_ptr<Type>> m_types;
  std::unique_ptr<Tables> m_tables;
  std::unique_ptr<Reports> m_reports;
  std::unique_ptr<Misses> m_misses;
};

// The resource of that name as the type wanted: null without a manager, for
// an empty name, a file that cannot be had or a resource of another type.
template <class T>
T* GetResAs(const std::string& name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && !name.empty() ? dynamic_cast<T*>(mgr->GetRes(name.c_str())) : nullptr;
}

// As GetResAs, through GetResRemembered: for files asked for again and again
// (a character's layers and figure at every look change), one found nowhere
// is not searched for on disk again until the places files are looked for
// change.
template <class T>
T* GetRememberedResAs(const std::string& name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && !name.empty() ? dynamic_cast<T*>(mgr->GetResRemembered(name)) : nullptr;
}

// GetRememberedResAs, locked: the caller unlocks it when done with it.
template <class T>
T* LockRememberedResAs(const std::string& name) {
  T* res = GetRememberedResAs<T>(name);
  if (res) res->Lock();
  return res;
}
