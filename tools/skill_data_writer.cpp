#include "tools/skill_data_writer.h"

#include <string_view>

#include "tools/data_writer.h"

namespace tools {

namespace {

const LuaScript kScripts[] = {
    {"Lua Files/SkillInfoz/jobinheritlist.lua",
     R"(-- The jobs a job inherits its skill tree from, first tier first.
JobInheritChain = {
  [0] = { 0 },
  [1] = { 0, 1 },
  [2] = { 0, 2 },
  [7] = { 0, 1, 7 },
}
JobInheritTable = {}
)"},
    {"Lua Files/SkillInfoz/SkillID.lua",
     R"(-- Skill ids by their id names.
SKID = {
  TV_FUNDAMENTALS = 1, TV_BLADE_DRILL = 2, TV_HEAVY_SWING = 5, TV_BATTLE_CRY = 6,
  TV_WARD_WALL = 12, TV_FROST_BOLT = 14, TV_EMBER_BOLT = 19, TV_MENDING_LIGHT = 28,
  TV_LANCE_RUSH = 57, TV_STEADY_STANCE = 58,
  TV_BANDAGE = 142, TV_LIE_LOW = 143,
}
)"},
    {"Lua Files/SkillInfoz/SkillInfoList.lua",
     R"(-- name: shown (under a tree cell in 48 pixels: short words); levelUse: the player picks the level when casting; sp: SP
-- by level; range: cells added to the attack range; scale: the cells of a
-- ground area as columns, rows.
SKILL_INFO_LIST = {
  [SKID.TV_FUNDAMENTALS] = { idName = "TV_FUNDAMENTALS", name = "Basics", maxLv = 9, sp = { 0 } },
  [SKID.TV_MENDING_LIGHT] = { idName = "TV_MENDING_LIGHT", name = "Mending", maxLv = 10, levelUse = true,
    sp = { 13, 16, 19, 22, 25, 28, 31, 34, 37, 40 } },
  [SKID.TV_BANDAGE] = { idName = "TV_BANDAGE", name = "Bandage", maxLv = 1, sp = { 3 } },
  [SKID.TV_LIE_LOW] = { idName = "TV_LIE_LOW", name = "Lie Low", maxLv = 1, sp = { 5 } },
  [SKID.TV_BLADE_DRILL] = { idName = "TV_BLADE_DRILL", name = "Blade Drill", maxLv = 10, sp = { 0 } },
  [SKID.TV_HEAVY_SWING] = { idName = "TV_HEAVY_SWING", name = "Smash", maxLv = 10, levelUse = true,
    sp = { 8, 8, 8, 8, 8, 15, 15, 15, 15, 15 } },
  [SKID.TV_BATTLE_CRY] = { idName = "TV_BATTLE_CRY", name = "Battle Cry", maxLv = 5, sp = { 4, 6, 8, 10, 12 } },
  [SKID.TV_FROST_BOLT] = { idName = "TV_FROST_BOLT", name = "Frost Bolt", maxLv = 10, levelUse = true,
    sp = { 12, 14, 16, 18, 20, 22, 24, 26, 28, 30 }, range = 8 },
  [SKID.TV_EMBER_BOLT] = { idName = "TV_EMBER_BOLT", name = "Fire Bolt", maxLv = 10, levelUse = true,
    sp = { 12, 14, 16, 18, 20, 22, 24, 26, 28, 30 }, range = 8 },
  [SKID.TV_WARD_WALL] = { idName = "TV_WARD_WALL", name = "Ward Wall", maxLv = 5, sp = { 20, 25, 30, 35, 40 },
    range = 6, scale = { 3, 3 } },
  [SKID.TV_LANCE_RUSH] = { idName = "TV_LANCE_RUSH", name = "Charge", maxLv = 5, levelUse = true,
    sp = { 10, 12, 14, 16, 18 }, range = 2 },
  [SKID.TV_STEADY_STANCE] = { idName = "TV_STEADY_STANCE", name = "Steady", maxLv = 5, sp = { 0 } },
}
)"},
    {"Lua Files/SkillInfoz/SkillDescript.lua",
     R"(-- The lines of each skill's description.
SKILL_DESCRIPT = {
  [SKID.TV_FUNDAMENTALS] = { "Basics", "Max Lv: 9", "The first lessons of every traveller:",
    "trading, sitting down and joining a party come with its levels." },
  [SKID.TV_BANDAGE] = { "Bandage", "Max Lv: 1", "Wraps a small wound and restores a little HP." },
  [SKID.TV_LIE_LOW] = { "Lie Low", "Max Lv: 1", "Drops to the ground until monsters lose interest." },
  [SKID.TV_BLADE_DRILL] = { "Blade Drill", "Max Lv: 10", "Passive: hours of practice add to the damage",
    "of swords and knives." },
  [SKID.TV_HEAVY_SWING] = { "Smash", "Max Lv: 10", "A slow, hard blow on one enemy." },
  [SKID.TV_BATTLE_CRY] = { "Battle Cry", "Max Lv: 5", "A shout that lifts the attack of the party", "for a while." },
  [SKID.TV_FROST_BOLT] = { "Frost Bolt", "Max Lv: 10", "Shards of ice, one per level, on one target." },
  [SKID.TV_EMBER_BOLT] = { "Fire Bolt", "Max Lv: 10", "Sparks of fire, one per level, on one target." },
  [SKID.TV_MENDING_LIGHT] = { "Mending", "Max Lv: 10", "A warm light that closes the wounds of one ally." },
  [SKID.TV_WARD_WALL] = { "Ward Wall", "Max Lv: 5", "Raises a square of warding light on the ground", "that turns blows aside." },
  [SKID.TV_LANCE_RUSH] = { "Charge", "Max Lv: 5", "Charges a target two cells away." },
  [SKID.TV_STEADY_STANCE] = { "Steady", "Max Lv: 5", "Passive: the knight is not pushed back." },
}
)"},
    {"Lua Files/SkillInfoz/skilltreeview.lua",
     R"(-- Each job's own skills in its tree: skill id, column, row, and the skills
-- it needs as { skill id, level } pairs.
SKILL_TREEVIEW = {
  [0] = { { SKID.TV_FUNDAMENTALS, 0, 0 }, { SKID.TV_BANDAGE, 1, 0 }, { SKID.TV_LIE_LOW, 2, 0 } },
  [1] = { { SKID.TV_BLADE_DRILL, 0, 0 }, { SKID.TV_HEAVY_SWING, 1, 0, { { SKID.TV_BLADE_DRILL, 3 } } },
    { SKID.TV_BATTLE_CRY, 2, 0 } },
  [2] = { { SKID.TV_FROST_BOLT, 0, 0 }, { SKID.TV_EMBER_BOLT, 1, 0 },
    { SKID.TV_WARD_WALL, 0, 1, { { SKID.TV_FROST_BOLT, 4 } } } },
  [7] = { { SKID.TV_STEADY_STANCE, 0, 0 }, { SKID.TV_LANCE_RUSH, 1, 0, { { SKID.TV_HEAVY_SWING, 5 } } } },
}
)"},
    {"Lua Files/SkillInfoz/SkillInfo_F.lua",
     R"(-- What the program asks of the skill table; unknown skills get the answers
-- that mean "nothing known".
local function Info(id) return SKILL_INFO_LIST[id] end
function GetSkillName(id)
  local s = Info(id)
  if s == nil then return nil end
  return s.name
end
function GetSkillIdName(id)
  local s = Info(id)
  if s == nil then return nil end
  return s.idName
end
function IsLevelUseSkill(id)
  local s = Info(id)
  return s ~= nil and s.levelUse == true
end
function GetLevelUseSpAmount(id, level)
  local s = Info(id)
  if s == nil or type(level) ~= "number" then return 0 end
  return s.sp[level] or s.sp[#s.sp] or 0
end
-- The first result is added to the skill's range and the second taken off.
function GetSkillAttackRange(id, level, ownLevel)
  local s = Info(id)
  if s == nil or s.range == nil then return 1, 0 end
  return 1 + s.range, 0
end
function GetSkillScale(id, level)
  local s = Info(id)
  if s == nil or s.scale == nil then return 0, 0 end
  return s.scale[1], s.scale[2]
end
-- The hover box (brief) shows the name line only.
function GetSkillDescript(job, id, brief)
  local lines = SKILL_DESCRIPT[id]
  if lines == nil then return "" end
  if brief == 1 then return lines[1] end
  return table.concat(lines, "\n")
end
-- Fills JobInheritTable with the jobs whose trees the job shows and answers
-- their number (0 for a job without a tree).
function GetInheritJob(job)
  JobInheritTable = {}
  local chain = JobInheritChain[job]
  if chain == nil then return 0 end
  for i, j in ipairs(chain) do JobInheritTable[i] = j end
  return #chain
end
function InitSkillTreeView(job, list)
  local tree = SKILL_TREEVIEW[job]
  if tree == nil then return end
  for _, entry in ipairs(tree) do
    local s = Info(entry[1])
    if s ~= nil then
      c_AddSkillList(list, entry[1], s.name, entry[2], entry[3], s.maxLv)
      for _, need in ipairs(entry[4] or {}) do c_AddNeedSkillList(entry[1], need[1], need[2]) end
    end
  end
end
)"},
    {"Lua Files/SkillEffectInfo/SkillEffectInfoList.lua",
     R"(-- The effects of skills: begin (while casting), on the caster, on the target
-- and on the ground, with the motion of the caster and the waves.
SKILL_EFFECT_INFO = {
  [SKID.TV_HEAVY_SWING] = { targetWave = "_hit_mace.wav" },
  [SKID.TV_FROST_BOLT] = { wave = "_frozen_explosion.wav", onTarget = true },
}
)"},
    {"Lua Files/SkillEffectInfo/SkillEffectInfo_F.lua",
     R"(local function Info(id) return SKILL_EFFECT_INFO[id] end
function HaveSkillEffectInfo(id) return Info(id) ~= nil end
function GetBeginEffectID(id)
  local s = Info(id)
  if s == nil or s.begin == nil then return -1 end
  return s.begin
end
function GetBeginMotionType(id)
  local s = Info(id)
  if s == nil or s.motion == nil then return -1 end
  return s.motion
end
local function Count(list) if list == nil then return 0 end return #list end
local function Id(list, i) if list == nil or list[i] == nil then return -1 end return list[i] end
function GetEffectNum(id) local s = Info(id) return s and Count(s.caster) or 0 end
function GetEffectID(id, i) local s = Info(id) return s and Id(s.caster, i) or -1 end
function GetTargetEffectNum(id) local s = Info(id) return s and Count(s.target) or 0 end
function GetTargetEffectID(id, i) local s = Info(id) return s and Id(s.target, i) or -1 end
function GetGroundEffectNum(id) local s = Info(id) return s and Count(s.ground) or 0 end
function GetGroundEffectID(id, i) local s = Info(id) return s and Id(s.ground, i) or -1 end
function IsOnTarget(id) local s = Info(id) return s ~= nil and s.onTarget == true end
function GetEffectWaveFileName(id) local s = Info(id) return s and s.wave or "" end
function GetTargetEffectWaveFileName(id) local s = Info(id) return s and s.targetWave or "" end
)"},
    {"Lua Files/StateIcon/StateIconInfo.lua",
     R"(-- The status icons' tooltips: lines of text with their colours, and the
-- line that shows the time left.
STATEICON_INFO = {
  [1] = { time = 2, lines = { { "Hidden", 255, 255, 255 }, { "Time left: %s", 200, 200, 200 } } },
}
)"},
    {"Lua Files/StateIcon/StateIconInfo_F.lua",
     R"(function GetEFSTImgFileName(id, iconType) return "" end
function GetStateIconDescript(id, line)
  local s = STATEICON_INFO[id]
  local l = s and s.lines[line]
  if l == nil then return "", 0, 0, 0 end
  return l[1], l[2], l[3], l[4]
end
function GetTimeLimitInfo(id)
  local s = STATEICON_INFO[id]
  if s == nil or s.time == nil then return 0, -1 end
  return 1, s.time
end
)"},
};

}  // namespace

bool WriteSkillDefaultData(const std::string& dataFolder, std::string* error) {
  return WriteLuaScripts(dataFolder, "LuaFiles514/", kScripts, error);
}

std::vector<std::string> DefaultSkillNames() {
  std::vector<std::string> names;
  for (const LuaScript& script : kScripts) {
    if (std::string_view(script.path) != "Lua Files/SkillInfoz/SkillInfoList.lua") continue;
    const std::string_view text = script.text;
    constexpr std::string_view kName = " name = \"";
    for (size_t at = text.find(kName); at != std::string_view::npos; at = text.find(kName, at)) {
      at += kName.size();
      const size_t end = text.find('"', at);
      if (end == std::string_view::npos) break;
      names.emplace_back(text.substr(at, end - at));
      at = end;
    }
  }
  return names;
}

}  // namespace tools
