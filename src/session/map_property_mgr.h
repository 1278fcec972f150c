#pragma once
// The rules of each map: per map id, integer properties by property id, from
// "MapInfoTable.scp" at start-up and from the server's map-property packets.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

#include <cstdint>
#include <map>

class CMapProperty {
 public:
  virtual ~CMapProperty() = default;
  std::map<int32_t, int32_t> m_values;
};

class CMapPropertyMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CMapPropertyMgr* GetInstance();

  // Creates the map's entry when missing and replaces the property's value.
  void SetProperty(int mapId, int propertyId, int value);
  // 0 for an absent map or property; a read creates nothing.
  int GetProperty(int mapId, int propertyId) const;
  // Forgets every map.
  void Clear();

  virtual ~CMapPropertyMgr();
  CMapPropertyMgr(const CMapPropertyMgr&) = delete;
  CMapPropertyMgr& operator=(const CMapPropertyMgr&) = delete;

  bool m_bOk = false;
  std::map<int32_t, CMapProperty> m_maps;

 private:
  CMapPropertyMgr();
};
