#pragma once
// The navigation tables as Lua: the twelve "queryNavi_" functions over plain
// tables, and the tables of a small world. The default data writes them as
// the eight navigation scripts of each edition; tests and benchmarks run the
// same text in a bridge of their own.

#include <string>
#include <vector>

namespace tools {

struct NaviMapRow {
  std::string name, display;
  int id = 5001, width = 48, height = 48;
};
// An NPC or monster row.
struct NaviObjectRow {
  std::string map;
  int id = 0, type = 101, value = 0;
  std::string name, dbName;
  int x = 0, y = 0;
};
struct NaviLinkRow {
  std::string map;
  int id = 0, type = 200, value = 0;
  std::string name, dbName;
  int x = 0, y = 0;
  std::string destMap;
  int destX = 0, destY = 0;
};
// A pass of a link's distances: "P" (to a link of the same map) or "E" (from
// the arrival cell to a link of the destination map).
struct NaviPass {
  std::string kind;
  int linkId = 0, distance = 0;
};
struct NaviLinkDistances {
  int linkId = 0;
  std::vector<NaviPass> passes;
};
struct NaviNpcPass {
  std::string map;  // the link's map; a name of no map means a scroll
  int linkId = 0, distance = 0;
};
struct NaviNpcDistances {
  int npcId = 0;
  std::vector<NaviNpcPass> passes;
};
struct NaviScrollPass {
  int linkId = 0, distance = 0;
};
struct NaviScrollRow {
  std::string name;
  int id = 0, value = 0;
  std::string destMap;
  int destX = 0, destY = 0;
  std::vector<NaviScrollPass> passes;
};

struct NaviWorldSpec {
  std::vector<NaviMapRow> maps;
  std::vector<NaviObjectRow> npcs, monsters;
  std::vector<NaviLinkRow> links;
  std::vector<std::pair<std::string, std::vector<NaviLinkDistances>>> linkDistances;  // per map
  std::vector<std::pair<std::string, std::vector<NaviNpcDistances>>> npcDistances;    // per map
  std::vector<NaviScrollRow> scrolls;
};

// The query functions (the first script of an edition).
std::string NaviQueryFunctionsLua();
// The tables, one text per script in the order of the edition's scripts 2 to
// 8: maps, NPCs, monsters, links, link distances, NPC distances, scrolls.
std::vector<std::string> NaviTablesLua(const NaviWorldSpec& world);
// Everything in one text (functions, then tables).
std::string NaviWorldLua(const NaviWorldSpec& world);

// The default world: the meadow and the hillside joined by a warp each way,
// a guide, a few monsters and a return scroll.
NaviWorldSpec DefaultNaviWorld();

// Writes the eight scripts of every edition under
// dataFolder/LuaFiles514/Lua Files/Navigation.
bool WriteNaviDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
