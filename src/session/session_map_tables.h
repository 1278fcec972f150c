#pragma once
// The per-map start-up tables: map display names and music, the indoor maps,
// the maps without a minimap, fog and view-point values, the world-map
// position groups and the map rules table. Read once at start-up (the names
// again after a language switch); the const char* tables point into the
// group's own token buffers, which live as long as the session.
// Part of CSession; code that needs only these includes this header and
// uses SessionMapTables().

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/text_table.h"

// {map name, value texts}: the fog and view-point records. The values stay
// text; the map and camera code convert them.
struct CMapParamEntry {
  std::string m_mapName;
  std::vector<std::string> m_values;
};

struct CMapPosRect {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  uint8_t valid = 0;
};

using CMapPosGroup = std::map<std::string, CMapPosRect>;

class CSessionMapTables {
 public:
  static constexpr int kMaxMapPosGroups = 1024;  // world-map groups a table may declare

  // Loaders (session_tables.cpp); false when the file cannot be read. The
  // buying-store ids go into the item lists' table.
  bool LoadBuyingStoreItemList();
  bool LoadIndoorRswTable();
  bool LoadMp3NameTable();
  bool LoadMapNameTable();
  bool LoadExceptionMinimapTable();
  bool LoadFogParameterTable();
  bool LoadViewPointTable();
  // The position groups; the group count is read only while it is unset
  // (ResetMapPosTable).
  bool LoadMapPosTable();
  void ResetMapPosTable();
  // Fits every rectangle of the position table from its 1280 x 1024 design
  // to a screen of that size, below the world map's 17-pixel title bar, as
  // the world map fits its pictures (once, on the world map's first show).
  void FitMapPositions(int screenWidth, int screenHeight);
  // Map information table (session_map_info.cpp): fills the map-property
  // manager from "MapInfoTable.scp".
  void LoadMapInfoTable();

  // Map lookups (session_misc.cpp); an instance number in the name is folded.
  const char* GetMapDisplayName(const char* mapName) const;
  const char* GetMapBgmName(const char* mapName) const;
  // The map's value texts, or (with *found 0) empty texts kept until the next call.
  const std::vector<std::string>& GetFogParameters(const char* mapName, int* found);
  const std::vector<std::string>& GetViewPointParameters(const char* mapName, int* found);

  // The tables as they stand, sorted by map name in byte order once loaded.
  std::vector<std::pair<const char*, const char*>>& MapNameTable() { return m_mapNameTable; }
  std::vector<std::pair<const char*, const char*>>& Mp3NameTable() { return m_mp3NameTable; }
  std::vector<CMapParamEntry>& FogParameterTable() { return m_fogParameterTable; }
  std::vector<CMapParamEntry>& ViewPointTable() { return m_viewPointTable; }
  std::vector<const char*>& IndoorRswTable() { return m_indoorRswTable; }
  const std::vector<const char*>& IndoorRswTable() const { return m_indoorRswTable; }
  std::vector<std::string>& ExceptionMinimapNames() { return m_exceptionMinimapNames; }
  const std::vector<std::string>& ExceptionMinimapNames() const { return m_exceptionMinimapNames; }
  const std::map<std::string, CMapPosRect>& MapPosAll() const { return m_mapPosAll; }
  const std::vector<CMapPosGroup>& MapPosGroups() const { return m_mapPosGroups; }
  const std::map<int, CMapPosRect>& MapPosGroupBounds() const { return m_mapPosGroupBounds; }
  int MapPosGroupCount() const { return m_mapPosGroupCount; }  // -1 before a count is read

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionMapTables() = default;
  ~CSessionMapTables() = default;

 private:
  bool ReadPairTable(const char* fileName, std::vector<std::pair<const char*, const char*>>& table);
  bool ReadMapParamTable(const char* fileName, size_t valueCount, std::vector<CMapParamEntry>& table);

  std::vector<std::pair<const char*, const char*>> m_mapNameTable;
  std::vector<std::pair<const char*, const char*>> m_mp3NameTable;
  std::vector<CMapParamEntry> m_fogParameterTable;
  std::vector<CMapParamEntry> m_viewPointTable;
  std::vector<const char*> m_indoorRswTable;
  std::vector<int> m_mapObjLightTable;  // never filled: every map object counts as lit
  std::vector<std::string> m_exceptionMinimapNames;
  std::map<std::string, CMapPosRect> m_mapPosAll;
  std::vector<CMapPosGroup> m_mapPosGroups;
  std::map<int, CMapPosRect> m_mapPosGroupBounds;
  int32_t m_mapPosGroupCount = -1;
  int32_t m_mapPosWord = 0;
  std::vector<std::string> m_emptyParameters;  // the value list of a map without an entry
  TableBufferList m_tableBuffers;
};

// The live session seen as its map tables; asserts that the session is live.
CSessionMapTables& SessionMapTables();
