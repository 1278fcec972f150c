#include "tools/navi_data_writer.h"

#include <utility>

#include "tools/data_writer.h"

namespace tools {

namespace {

// Rows are plain arrays; distance tables are asked at entries 1, 4, 7, ...
// (one table entry per step of three), passes until their end marker.
constexpr const char kQueryFunctions[] = R"(-- Navigation queries over the tables of the other navigation scripts.
NaviMaps = NaviMaps or {}
NaviNpcs = NaviNpcs or {}
NaviMobs = NaviMobs or {}
NaviLinks = NaviLinks or {}
NaviLinkDistance = NaviLinkDistance or {}
NaviNpcDistance = NaviNpcDistance or {}
NaviScrolls = NaviScrolls or {}

local function entry(t, e) return t[(e - 1) / 3 + 1] end

function queryNavi_MapInfo(i)
  local r = NaviMaps[i]
  if r == nil then return nil end
  return r[1], r[2], r[3], r[4], r[5]
end
local function object(t, i)
  local r = t[i]
  if r == nil then return nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]
end
function queryNavi_NpcInfo(i) return object(NaviNpcs, i) end
function queryNavi_MobInfo(i) return object(NaviMobs, i) end
function queryNavi_LinkInfo(i)
  local r = NaviLinks[i]
  if r == nil then return nil end
  return r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]
end
function queryNavi_Distance_Map(e)
  local r = entry(NaviLinkDistance, e)
  if r == nil then return nil, 0 end
  return r[1], #r[2]
end
function queryNavi_Distance_Link(e, n) return entry(NaviLinkDistance, e)[2][n][1] end
function queryNavi_Distance_Pass(e, n, p)
  local pass = entry(NaviLinkDistance, e)[2][n][2][p]
  if pass == nil then return "NULL", 0, 0 end
  return pass[1], pass[2], pass[3]
end
function queryNavi_NpcDistance_Map(e)
  local r = entry(NaviNpcDistance, e)
  if r == nil then return nil, 0 end
  return r[1], #r[2]
end
function queryNavi_NpcDistance_Link(e, n) return entry(NaviNpcDistance, e)[2][n][1] end
function queryNavi_NpcDistance_Pass(e, n, p)
  local pass = entry(NaviNpcDistance, e)[2][n][2][p]
  if pass == nil then return "NULL", 0, 0 end
  return pass[1], pass[2], pass[3]
end
function queryNavi_Scroll(i)
  local r = NaviScrolls[i]
  if r == nil then return "NULL", 0, 0, "NULL", 0, 0 end
  return r[1], r[2], r[3], r[4], r[5], r[6]
end
function queryNavi_Scroll_Pass(i, p)
  local pass = NaviScrolls[i][7][p]
  if pass == nil then return 0, 0 end
  return pass[1], pass[2]
end
)";

// A Lua string literal: quotes, backslashes and control bytes escaped as
// decimal escapes; other bytes (code page 949 text) as they are.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || b < 0x20) {
      out += "\\" + std::to_string(b);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string N(int v) { return std::to_string(v); }

std::string ObjectRows(const char* table, const std::vector<NaviObjectRow>& rows) {
  std::string s = std::string(table) + " = {\n";
  for (const NaviObjectRow& r : rows) {
    s += "  { " + Quote(r.map) + ", " + N(r.id) + ", " + N(r.type) + ", " + N(r.value) + ", " + Quote(r.name) + ", " +
         Quote(r.dbName) + ", " + N(r.x) + ", " + N(r.y) + " },\n";
  }
  return s + "}\n";
}

}  // namespace

std::string NaviQueryFunctionsLua() { return kQueryFunctions; }

std::vector<std::string> NaviTablesLua(const NaviWorldSpec& world) {
  std::vector<std::string> out;
  std::string s = "NaviMaps = {\n";
  for (const NaviMapRow& m : world.maps)
    s += "  { " + Quote(m.name) + ", " + Quote(m.display) + ", " + N(m.id) + ", " + N(m.width) + ", " + N(m.height) +
         " },\n";
  out.push_back(s + "}\n");
  out.push_back(ObjectRows("NaviNpcs", world.npcs));
  out.push_back(ObjectRows("NaviMobs", world.monsters));
  s = "NaviLinks = {\n";
  for (const NaviLinkRow& r : world.links) {
    s += "  { " + Quote(r.map) + ", " + N(r.id) + ", " + N(r.type) + ", " + N(r.value) + ", " + Quote(r.name) + ", " +
         Quote(r.dbName) + ", " + N(r.x) + ", " + N(r.y) + ", " + Quote(r.destMap) + ", " + N(r.destX) + ", " +
         N(r.destY) + " },\n";
  }
  out.push_back(s + "}\n");
  s = "NaviLinkDistance = {\n";
  for (const auto& [map, links] : world.linkDistances) {
    s += "  { " + Quote(map) + ", {\n";
    for (const NaviLinkDistances& l : links) {
      s += "    { " + N(l.linkId) + ", {";
      for (const NaviPass& p : l.passes) s += " { " + Quote(p.kind) + ", " + N(p.linkId) + ", " + N(p.distance) + " },";
      s += " } },\n";
    }
    s += "  } },\n";
  }
  out.push_back(s + "}\n");
  s = "NaviNpcDistance = {\n";
  for (const auto& [map, npcs] : world.npcDistances) {
    s += "  { " + Quote(map) + ", {\n";
    for (const NaviNpcDistances& n : npcs) {
      s += "    { " + N(n.npcId) + ", {";
      for (const NaviNpcPass& p : n.passes)
        s += " { " + Quote(p.map) + ", " + N(p.linkId) + ", " + N(p.distance) + " },";
      s += " } },\n";
    }
    s += "  } },\n";
  }
  out.push_back(s + "}\n");
  s = "NaviScrolls = {\n";
  for (const NaviScrollRow& r : world.scrolls) {
    s += "  { " + Quote(r.name) + ", " + N(r.id) + ", " + N(r.value) + ", " + Quote(r.destMap) + ", " + N(r.destX) +
         ", " + N(r.destY) + ", {";
    for (const NaviScrollPass& p : r.passes) s += " { " + N(p.linkId) + ", " + N(p.distance) + " },";
    s += " } },\n";
  }
  out.push_back(s + "}\n");
  return out;
}

std::string NaviWorldLua(const NaviWorldSpec& world) {
  std::string s;
  for (const std::string& t : NaviTablesLua(world)) s += t;
  return s + NaviQueryFunctionsLua();
}

NaviWorldSpec DefaultNaviWorld() {
  NaviWorldSpec w;
  w.maps = {{"meadow", "Green Meadow", 5001, 48, 48}, {"hillside", "Windy Hillside", 5001, 24, 24}};
  w.npcs = {{"meadow", 1, 101, 0, "Guide", "GUIDE", 20, 22}, {"hillside", 2, 101, 0, "Shepherd", "SHEPHERD", 12, 18}};
  w.monsters = {{"meadow", 1, 300, (1 << 16) | 1002, "Green Slime", "SLIME", 5, 0x000301},
                {"hillside", 2, 300, (1 << 16) | 1063, "Hill Hare", "HARE", 8, 0x000202}};
  w.links = {{"meadow", 1, 200, 0, "Hillside Path", "", 44, 24, "hillside", 4, 12},
             {"hillside", 2, 200, 0, "Meadow Path", "", 2, 12, "meadow", 42, 24}};
  w.linkDistances = {{"meadow", {{1, {{"E", 2, 2}}}}}, {"hillside", {{2, {{"E", 1, 2}}}}}};
  // The shepherd from the meadow's path; the guide from the hillside's.
  w.npcDistances = {{"hillside", {{2, {{"meadow", 1, 14}}}}}, {"meadow", {{1, {{"hillside", 2, 24}}}}}};
  w.scrolls = {{"Meadow Return Scroll", 1, 0, "meadow", 24, 24, {{1, 20}}}};
  return w;
}

namespace {

// The world map's scripts: one world holding the meadow and the hillside in
// one field, a second one holding the harbour, and the look of its labels
// and marks.
const char kWorldViewList[] = R"(-- The worlds the world map offers: name, map table, field table, picture.
local worlds = { { "Tolvaren", "tolvaren_maps", "tolvaren_fields", "worldview_tolvaren.bmp" },
                 { "Coast", "coast_maps", "coast_fields", "worldview_coast.bmp" } }
function queryWorld_List(i)
  local w = worlds[i]
  if w == nil then return nil, nil, nil, nil end
  return w[1], w[2], w[3], w[4]
end
)";

const char kWorldViewTables[] = R"(-- Map and field areas on the 320 x 256 pictures.
local maps = {
  tolvaren_maps = {
    { 100, "meadow.rsw", 105, 95, 160, 140, "Green Slime", "5" },
    { 100, "hillside.rsw", 165, 75, 205, 115, "Hill Hare", "8" },
  },
  coast_maps = { { 100, "harbour.rsw", 120, 100, 200, 150, "", "" } },
}
local fields = {
  tolvaren_fields = { { 100, 100, 70, 210, 145, "Green Lands", "The meadow and the hills" } },
  coast_fields = { { 100, 110, 90, 210, 160, "Coast", "The harbour" } },
}
function querymaptable_load(name, j)
  local row = maps[name] and maps[name][j]
  if row == nil then return 0, nil, 0, 0, 0, 0, nil, nil end
  return row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8]
end
function queryfieldtable_load(name, j)
  local row = fields[name] and fields[name][j]
  if row == nil then return 0, 0, 0, 0, 0, nil, nil end
  return row[1], row[2], row[3], row[4], row[5], row[6], row[7]
end
)";

const char kWorldViewStyle[] = R"(-- The world map's colours and font sizes.
function Get_Worldview_info_Dungeon() return 120, 60, 20, 160 end
function Get_Worldview_info_Dungeon_FontColor() return 255, 255, 255, 0, 0, 0 end
function Get_Worldview_info_Mob_Color() return 255, 230, 150, 0, 0, 0 end
function Get_Worldview_info_MobLv_Color() return 200, 255, 200, 0, 0, 0 end
function Get_Worldview_info_Run_fontColor() return 255, 255, 255, 40, 40, 40 end
function Get_Worldview_info_Dungeon_FontSize() return 10, 11, 12, 13 end
function Get_Worldview_info_Mob_font() return 10, 11, 12, 13 end
function Get_Worldview_info_MobLv_font() return 10, 11, 12, 13 end
function Get_Worldview_info_Run_font() return 10, 11, 12, 13 end
function Get_Worldview_info_Dungeon_SelectColor() return 255, 220, 0 end
function Get_Worldview_info_BoxLine_Color() return 40, 40, 40 end
function Get_Worldview_info_Sreach_Alpha() return 120, 120, 120, 120, 120, 120, 160 end
local searchColours = { [0] = { 255, 0, 0 }, { 0, 160, 255 }, { 0, 200, 0 }, { 255, 160, 0 }, { 200, 0, 200 },
                        { 0, 200, 200 } }
function Get_Worldview_info_Sreach_Color(k)
  local c = searchColours[k] or { 255, 255, 255 }
  return c[1], c[2], c[3]
end
function Get_Worldview_info_Run() return 0, 120, 255, 140 end
function Get_Worldview_info_SelectBox_Color() return 255, 255, 255, 90 end
)";

}  // namespace

bool WriteNaviDefaultData(const std::string& dataFolder, std::string* error) {
  const std::pair<const char*, const char*> worldView[] = {
      {"worldviewdata_Language", "-- No language-specific names.\n"},
      {"worldviewdata_list", kWorldViewList},
      {"worldviewdata_table", kWorldViewTables},
      {"worldviewdata_f", "-- The readers live in the list and table scripts.\n"},
      {"worldviewdata_Info", kWorldViewStyle},
  };
  // The maps' display names (the world map shows only maps named here).
  if (!WriteHostFile(dataFolder, "mapNameTable.txt",
                     "meadow.rsw#Green Meadow#\r\nhillside.rsw#Windy Hillside#\r\nharbour.rsw#Old Harbour#\r\n")) {
    if (error) *error = "cannot write mapNameTable.txt";
    return false;
  }
  // The service company's destinations: none in this world.
  const std::pair<const char*, const char*> serviceLists[] = {
      {"OlmirMoveMapServiceList",
       "-- Service-teleport destinations: AddItmeToolmirServiceMapList(map, destination).\n"
       "-- Mini-map corrections: AddItmeToExceptionMiniMapPosList(map, x, y).\n"},
      {"OlmirMoveMapServiceList_F",
       "function ReadOlmirMoveMapServiceInfo() end\nfunction ReadOlmirMiniMapPosInfo() end\n"},
  };
  for (const auto& [name, text] : serviceLists) {
    const std::string path = std::string("LuaFiles514/Lua Files/DataInfo/") + name + ".lua";
    if (!WriteHostFile(dataFolder, path, text)) {
      if (error) *error = "cannot write " + path;
      return false;
    }
  }
  for (const auto& [name, text] : worldView) {
    const std::string path = std::string("LuaFiles514/Lua Files/worldviewdata/") + name + ".lua";
    if (!WriteHostFile(dataFolder, path, text)) {
      if (error) *error = "cannot write " + path;
      return false;
    }
  }
  static const char* const kParts[] = {"Navi_f_",    "Navi_Map_",          "Navi_Npc_",         "Navi_Mob_",
                                       "Navi_Link_", "Navi_LinkDistance_", "Navi_NpcDistance_", "Navi_Scroll_"};
  const std::vector<std::string> tables = NaviTablesLua(DefaultNaviWorld());
  for (const char* edition : {"krpri", "krPel", "krLoc"}) {
    for (size_t i = 0; i < std::size(kParts); ++i) {
      std::string part = kParts[i];
      // The local edition spells its NPC-distance script with a small n.
      if (std::string(edition) == "krLoc" && i == 6) part = "Navi_npcDistance_";
      const std::string path = "LuaFiles514/Lua Files/Navigation/" + part + edition + ".lua";
      const std::string text = i == 0 ? NaviQueryFunctionsLua() : tables[i - 1];
      if (!WriteHostFile(dataFolder, path, text)) {
        if (error) *error = "cannot write " + path;
        return false;
      }
    }
  }
  return true;
}

}  // namespace tools
