#pragma once
// The town marks of the minimap windows ("System/Towninfo.lub"): per map
// name, the shops, inns, guides, warps and quest givers with their cell and
// icon. One instance per process, made and loaded by the start-up chain of
// managers and deleted by its teardown. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lua_State;

struct CTownInfoEntry {
  int32_t m_type = -1;
  std::string m_name;
  int32_t m_x = -1;
  int32_t m_y = -1;
  // Empty for the empty entry, which ends a map's list for its readers.
  std::string m_iconPath;
};

class CTownInfoMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CTownInfoMgr* GetInstance();
  // Runs the script; false (after a box captioned "CTownInfoMgr") when it
  // cannot be run or its "main" refuses. Entries added before stay.
  bool Load();

  // Appends an entry under the map name exactly as given.
  void AddTownInfo(const std::string& mapName, const std::string& name, int32_t x, int32_t y, int32_t type);
  // The entry at index of the map; the map name is cut before its first '.'
  // ("prontera.gat" finds "prontera"). A miss gives the empty entry.
  CTownInfoEntry GetTownInfo(std::string mapName, int index) const;

  static int Lua_AddTownInfo(lua_State* L);

  virtual ~CTownInfoMgr();
  CTownInfoMgr(const CTownInfoMgr&) = delete;
  CTownInfoMgr& operator=(const CTownInfoMgr&) = delete;

 private:
  CTownInfoMgr();

  bool m_bOk = false;
  std::map<std::string, std::vector<CTownInfoEntry>> m_towns;
};
