#include "tools/navi_data_writer.h"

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
    s += "  { " + Quote(m.name) + ", " + Quote(m.display) + ", " + N(m.id) + ", " + N(m.width) + ", " +
         N(m.height) + " },\n";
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
      for (const NaviNpcPass& p : n.passes) s += " { " + Quote(p.map) + ", " + N(p.linkId) + ", " + N(p.distance) + " },";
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

bool WriteNaviDefaultData(const std::string& dataFolder, std::string* error) {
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
