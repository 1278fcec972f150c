#include "tools/lua_table_data_writer.h"

#include "tools/data_writer.h"

namespace tools {

namespace {

// Each script ends in the "main" the loaders call: (true, text) when every
// record went in.
constexpr LuaScript kScripts[] = {
    {"System/Towninfo.lub",
     "-- Town marks of the minimap: map, name, cell x, cell y, type.\n"
     "local towns = {\n"
     "  { \"prontera\", \"Tool Dealer\", 134, 221, 0 },\n"
     "  { \"prontera\", \"Inn\", 204, 191, 5 },\n"
     "  { \"prontera\", \"Kafra Employee\", 152, 326, 8 },\n"
     "}\n"
     "function main()\n"
     "  for _, t in ipairs(towns) do\n"
     "    local ok, msg = AddTownInfo(t[1], t[2], t[3], t[4], t[5])\n"
     "    if not ok then return false, msg end\n"
     "  end\n"
     "  return true, \"good\"\n"
     "end\n"},
    {"System/iteminfo_true.lub",
     "-- Item descriptions: id, unidentified name and resource, identified name\n"
     "-- and resource, slot count, view number, extra flag; then the lines.\n"
     "local items = {\n"
     "  [501] = { \"Red Potion\", \"\xBB\xA1\xB0\xA3\xC6\xF7\xBC\xC7\", \"Red Potion\",\n"
     "            \"\xBB\xA1\xB0\xA3\xC6\xF7\xBC\xC7\", 0, 0, false,\n"
     "            { \"A potion made from red herbs.\" } },\n"
     "}\n"
     "function main()\n"
     "  for id, t in pairs(items) do\n"
     "    local ok, msg = AddItem(id, t[1], t[2], t[3], t[4], t[5], t[6], t[7])\n"
     "    if not ok then return false, msg end\n"
     "    for _, line in ipairs(t[8]) do\n"
     "      AddItemUnidentifiedDesc(id, line)\n"
     "      AddItemIdentifiedDesc(id, line)\n"
     "    end\n"
     "  end\n"
     "  return true, \"good\"\n"
     "end\n"},
    {"System/monster_size_effect_new.lub",
     "-- Monsters drawn at another size, and the effects they appear with.\n"
     "local monsters = {\n"
     "  [1002] = { size = 1.5, effects = { 371 } },\n"
     "}\n"
     "function main()\n"
     "  for id, m in pairs(monsters) do\n"
     "    local ok, msg = AddItem(id, m.size)\n"
     "    if not ok then return false, msg end\n"
     "    for _, effect in ipairs(m.effects) do AddEffect(id, effect) end\n"
     "  end\n"
     "  return true, \"good\"\n"
     "end\n"},
    {"System/PetEvolutionCln_true.lub",
     "-- Pet evolutions: egg, evolved egg, material, count; self-feeding pets.\n"
     "local recipes = {\n"
     "  { 9001, 9069, 7782, 10 },\n"
     "  { 9001, 9069, 7783, 3 },\n"
     "}\n"
     "local autoFeeding = { 9069 }\n"
     "function main()\n"
     "  for _, r in ipairs(recipes) do\n"
     "    local ok, msg = InsertEvolutionRecipeLGU(r[1], r[2], r[3], r[4])\n"
     "    if not ok then return false, msg end\n"
     "  end\n"
     "  for _, egg in ipairs(autoFeeding) do\n"
     "    local ok, msg = InsertPetAutoFeeding(egg)\n"
     "    if not ok then return false, msg end\n"
     "  end\n"
     "  return true, \"good\"\n"
     "end\n"},
    {"System/Achievement_list.lub",
     "-- The achievement catalogue: info, goals, rewards, icon and tab place.\n"
     "function main()\n"
     "  local steps = {\n"
     "    { InsertAchieveInfo, 1, \"First Steps\", \"Reach base level 10\", \"\", 10 },\n"
     "    { InsertAchieveResource, 1, \"Base level\", 10, 0 },\n"
     "    { InsertAchieveRewardItem, 1, 501 },\n"
     "    { InsertAchieveUIType, 1, 0, \"level\" },\n"
     "    { SetAchieveIDByTab, 1, 1, 0 },\n"
     "  }\n"
     "  for _, s in ipairs(steps) do\n"
     "    local ok, msg = s[1](unpack(s, 2))\n"
     "    if not ok then return false, msg end\n"
     "  end\n"
     "  return true, \"good\"\n"
     "end\n"},
    {"System/tipbox.lua",
     "-- Help pages of the tip box: id, title, listed, second text; then texts.\n"
     "function main()\n"
     // The picture's name is the interface folder's (code page 949) and a
     // stem; it stands in the middle cell at its own size.
     "  local ok, msg = AddTip(1, \"Welcome\", 1, "
     "\"\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\\\tipbox\\\\tip_welcome\")\n"
     "  if not ok then return false, msg end\n"
     "  AddImgcoord(1, 5, 100)\n"
     // Lines of at most 32 bytes, the width the box breaks its text at
     // whatever the words.
     "  AddPage(1, \"Use the arrow buttons to page\\nthrough the tips.\")\n"
     "  return true, \"good\"\n"
     "end\n"},
};

}  // namespace

bool WriteLuaTableDefaultData(const std::string& dataFolder, const std::string& programFolder, std::string* error) {
  // The quest manager needs its list; the quest scripts themselves are optional.
  if (!WriteHostFile(dataFolder, "LuaFiles514/lua files/quest/QuestLuaFileList.lua",
                     "QuestLuaFileList = { \"Quest_F.lua\" }\n")) {
    if (error) *error = "cannot write LuaFiles514/lua files/quest/QuestLuaFileList.lua";
    return false;
  }
  return WriteLuaScripts(programFolder, "", kScripts, error);
}

}  // namespace tools
