#pragma once
// The rules of each map (map id x property id -> value): the defaults of "MapInfoTable.scp" and what the server sends.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.
#include <map>
#include <utility>
class CMapPropertyMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CMapPropertyMgr* GetInstance();
  void SetProperty(int mapId, int propertyId, int value) { m_values[{mapId, propertyId}] = value; }
  // 0 for a pair never set.
  int GetProperty(int mapId, int propertyId) const;
  void Clear() { m_values.clear(); }
  ~CMapPropertyMgr();
  CMapPropertyMgr(const CMapPropertyMgr&) = delete;
  CMapPropertyMgr& operator=(const CMapPropertyMgr&) = delete;

 private:
  CMapPropertyMgr();
  std::map<std::pair<int, int>, int> m_values;
};
