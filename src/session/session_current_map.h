#pragma once
// The map the player is on: its id and file name, the map-property and rule
// flags of it, the indoor and minimap questions and the display names of
// maps. Part of CSession; code that needs only these includes this header
// and uses SessionCurrentMap().
//
// The map-type, map-property and map-change packets write m_mapId and
// m_mapName; they stay public fields.

#include <cstdint>
#include <string>

class CSessionCurrentMap {
 public:
  // The current map's properties in the map-property manager (filled from
  // "MapInfoTable.scp" and the map-property packet), 0 without a table;
  // IsMapPropertyA reads property 19.
  int GetMapProperty7() const;
  int GetMapProperty8() const;
  int GetMapProperty9() const;
  int GetMapProperty15() const;
  int GetMapProperty16() const;
  int GetMapProperty17() const;
  int GetMapProperty18() const;
  int IsMapPropertyA() const;
  // The current world's guild-rules and team-rules flags (the map-type
  // packet's); 0 outside a map.
  int GetMapFlagA() const;
  int GetMapFlagB() const;
  // The map file name (an instance number folded) is one of the indoor maps.
  bool IsIndoorMap(const char* rswName) const;
  // The current map (instance folded, first 15 characters) shows a minimap.
  bool IsMinimapAllowed() const;
  // The world-file name; the text is overwritten by the next call.
  const char* MakeRswName(const char* mapName);
  // The display name of the map the player is on (the map-name table's,
  // session_map_tables.h).
  const char* GetCurrentMapDisplayName() const;

  int32_t m_mapId = 0;      // the key of the map-property table
  char m_mapName[64] = {};  // the current map's file name
  // The map flags the map-property packet sets from properties 16, 17 and
  // 18 of the current map (1 exactly when set); they keep their values when
  // the properties are cleared or come from the map-information file only.
  // 16: the click rules; 17: the rank numbers and the time attack; 18: no
  // party may be founded.
  int32_t m_mapPropFlag16 = 0, m_mapPropFlag17 = 0, m_mapPropFlag18 = 0;
  // A map is on its way in: the world's load clears it once the map and its
  // player stand.
  int32_t m_mapLoadFlag = 0;

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionCurrentMap() = default;
  ~CSessionCurrentMap() = default;

 private:
  std::string m_rswName;  // MakeRswName's text
};

// The live session seen as the map the player is on; asserts that the session is live.
CSessionCurrentMap& SessionCurrentMap();
