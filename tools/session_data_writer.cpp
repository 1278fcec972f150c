#include "tools/session_data_writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "tools/data_writer.h"
#include "tools/eot_writer.h"
#include "tools/settings_data_writer.h"

namespace tools {

const char* const kEmbedFontSources[] = {
    "/usr/share/fonts/truetype/nanum/NanumSquareR.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    nullptr,
};

namespace {

const char* const kEmbedFontFiles[] = {"RixSquirrel_10", "RixLoveangel_10", "RixNHCgogo_10",
                                       "RixDiary_10",    "RixMiniHeart_10", "RixFreshman_10",
                                       "RixKid_10",      "RixMagic_10",     "RixJJangu_10"};

const char kClientInfo[] = R"(<?xml version="1.0" encoding="euc-kr" ?>
<clientinfo>
  <servicetype>korea</servicetype>
  <servertype>primary</servertype>
  <connection>
    <display>Local</display>
    <address>127.0.0.1</address>
    <port>6900</port>
    <version>1</version>
    <langtype>0</langtype>
  </connection>
</clientinfo>
)";

// The functions the start-up tables ask, with answers meaning "nothing known":
// an empty name, a negative shadow factor, a nil region or map name.
const LuaScript kScripts[] = {
    {"Lua Files/Common.lua", R"(-- Table lookups for the program: -1, false or nil when absent.
function GetTableIntValueForC(tableName, key)
  local t = _G[tableName]
  if type(t) ~= "table" then return -1 end
  local v = t[key]
  if type(v) ~= "number" then return -1 end
  return v
end
function GetTableBoolValueForC(tableName, key)
  local t = _G[tableName]
  if type(t) ~= "table" then return false end
  return t[key] == true
end
function GetTableStringValueForC(tableName, key)
  local t = _G[tableName]
  if type(t) ~= "table" then return nil end
  local v = t[key]
  if type(v) ~= "string" then return nil end
  return v
end
)"},
    {"Lua Files/DataInfo/jobName_F.lua", R"(JobNameTable = JobNameTable or {}
function ReqJobName(job)
  local name = JobNameTable[job]
  if name == nil then return "" end
  return name
end
)"},
    {"Lua Files/DataInfo/accName_F.lua", R"(AccNameTable = AccNameTable or {}
function ReqAccName(id)
  local name = AccNameTable[id]
  if name == nil then return "" end
  return name
end
)"},
    {"Lua Files/DataInfo/WeaponTable_F.lua", R"(WeaponNameTable = WeaponNameTable or {}
WeaponHitWaveNameTable = WeaponHitWaveNameTable or {}
function ReqWeaponName(id)
  local name = WeaponNameTable[id]
  if name == nil then return "" end
  return name
end
function ReqWeaponHitWaveName(id)
  local name = WeaponHitWaveNameTable[id]
  if name == nil then return "" end
  return name
end
-- Weapon view ids that stand for another one; names by class number.
RealWeaponIdTable = RealWeaponIdTable or {}
function GetRealWeaponId(id) return RealWeaponIdTable[id] or id end
ReqWeaponNameByClassNum = ReqWeaponName
)"},
    {"Lua Files/DataInfo/ShadowTable_F.lua", R"(ShadowFactorTable = ShadowFactorTable or {}
-- A negative factor means: no entry for this class.
function ReqshadowFactor(job)
  local f = ShadowFactorTable[job]
  if f == nil then return -1 end
  return f
end
)"},
    {"Lua Files/OptionInfo/CmdInfo.lua", R"(-- The chat command switches kept in the options file, in the order they are
-- restored; CmdOnOffList (word -> value) is filled by the saved options file.
CmdOnOffWords = { "/bgm", "/sound", "/effect", "/skillsnap", "/snap", "/itemsnap", "/miss", "/camera",
  "/fog", "/noshift", "/aura", "/aura2", "/showname", "/noctrl", "/skillfail", "/notalkmsg", "/lightmap",
  "/quickspell", "/quickspell2", "/notrade", "/window", "/notalkmsg2", "/hoai", "/loginout", "/shopping",
  "/merai", "/stateinfo", "/monsterhp", "/cashshop", "/roulette", "/quake", "/mineffect" }
CmdOnOffList = CmdOnOffList or {}
function SetCmdOnOffList()
  for _, word in ipairs(CmdOnOffWords) do
    local v = CmdOnOffList[word]
    if v ~= nil then c_SetCmdOnOffList(word, v) end
  end
end
-- Starts the options file anew with the switches; the program appends its lines.
function SaveToFileCmdOnOffValueEx(unused)
  local f = io.open("savedata/OptionInfo.lua", "wb")
  if f == nil then return end
  f:write("CmdOnOffList = {}\r\n")
  for _, word in ipairs(CmdOnOffWords) do
    local v = c_GetCmdOnOffValue(word)
    if v ~= -1 then f:write(string.format("CmdOnOffList[%q] = %d\r\n", word, v)) end
  end
  f:close()
end
-- The command list's help balloons by command word; value is the switch's
-- state for "/showname" and -1 otherwise. An unknown word has no help.
CmdHelpMsgTable = CmdHelpMsgTable or {
  ["/bgm"] = "Turns the music on or off.", ["/sound"] = "Turns the sound effects on or off.",
  ["/effect"] = "Shows or hides skill effects.", ["/fog"] = "Turns the fog on or off.",
  ["/snap"] = "Snaps the cursor to monsters.", ["/showname"] = "Shows names and titles.",
  ["/sit"] = "Sits down or stands up.", ["/where"] = "Tells the map and cell you are on.",
  ["/memo"] = "Remembers this place as a warp destination.",
}
function l_GetCmdHelpMsg(word, value)
  local text = CmdHelpMsgTable[word]
  if text == nil then return "" end
  return text
end
)"},
    {"Lua Files/OptionInfo/OptionInfo_F.lua", R"(OptionInfoList = OptionInfoList or {}
function l_GetOptionValue(key)
  local v = OptionInfoList[key]
  if v == nil then return -1 end
  return v
end
-- Default option values by key; -1: the program's own default.
DefaultOptionTable = DefaultOptionTable or {}
function l_GetDefaultOptionValue(key)
  local v = DefaultOptionTable[key]
  if v == nil then return -1 end
  return v
end
)"},
    {"Lua Files/SprEditInfo/_New_2DLayerDir_F.lua", R"(-- Layers drawn over the body: none by default.
function _New_DrawOnTop(job, sex, action, direction, frame)
  return false
end
)"},
    {"lua files/seekparty/party_booking_function.lua", R"(-- No regions or maps: the name result is nil.
function queryRegionInfo(id)
  return 0, nil
end
function queryMapInfo(region, number)
  return 0, 0, nil, 0, 0, 0
end
-- The party finder's help text (window 173): none by default.
function GetPartyBookingHelp(n)
  return ""
end
)"},
    {"Lua Files/transparentItem/transparentItem_f.lua", R"(function querytransparentiteminfo(position)
  return 0, 0, 0, 0
end
)"},
    {"Lua Files/EffectTool/ForceRenderEffect.lua", R"(function IsForceRenderEffect(id)
  return false
end
)"},
    {"lua files/quest/QuestLuaFileList.lua", "QuestLuaFileList = { \"Quest_F.lua\" }\n"},
    // What the player characters ask while they are drawn: no garment names,
    // garments over the body, no offsets or priorities of their own.
    {"Lua Files/DataInfo/SpriteRobeName_F.lua", R"(RobeNameTable = RobeNameTable or {}
function ReqRobSprName(id)
  local name = RobeNameTable[id]
  if name == nil then return "" end
  return name
end
)"},
    {"Lua Files/SprEditInfo/2DLayerDir_F.lua", R"(function DrawOnTop(robe, sex, job, action, frame)
  return true
end
)"},
    {"Lua Files/OffsetItemPos/OffsetItemPos_F.lua", R"(function OffsetItemPos_GetOffsetForDoram(id, direction, sex)
  return 0, 0
end
)"},
    {"Lua Files/DataInfo/TB_Layer_Priority.lua", R"(function GetLayerPriority(direction, layer, id)
  return -1
end
)"},
    // Bows (weapon class 11) shoot arrows.
    {"Lua Files/DataInfo/WeaponTable.lua", R"(function IsItemUsingArrow(weaponClass)
  return weaponClass == 11
end
)"},
};

// Item id and eight move flags per row; every value is followed by a tab.
const char kItemMoveInfo[] = "// ItemID\tDrop\tTrade\tStorage\tCart\tSellNPC\tMail\tAuction\tGuildStorage\r\n";

// 27 values per map id; map 0 has every property off.
std::string MapInfoTable() {
  std::string text = "// map id 0: every property off\r\n";
  for (int column = 0; column < 27; ++column) text += column ? " 0" : "0";
  text += "\r\n";
  return text;
}

bool ReadBinary(const char* path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

bool WriteSessionDefaultData(const std::string& dataFolder, const std::string& programFolder, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!WriteHostFile(dataFolder, "clientinfo.xml", kClientInfo)) return fail("cannot write clientinfo.xml");
  if (!WriteHostFile(dataFolder, "ItemMoveInfoV5.txt", kItemMoveInfo)) return fail("cannot write ItemMoveInfoV5.txt");
  if (!WriteHostFile(dataFolder, "MapInfoTable.scp", MapInfoTable())) return fail("cannot write MapInfoTable.scp");
  if (!WriteLuaScripts(dataFolder, "LuaFiles514/", kScripts, error)) return false;
  if (!WriteSettingsDefaultData(dataFolder, error)) return false;
  if (!WriteHostFile(programFolder, "System/LuaFiles514/OptionInfo.lua", "OptionInfoList = OptionInfoList or {}\n")) {
    return fail("cannot write System/LuaFiles514/OptionInfo.lua");
  }
  // The option scripts write the options file there but cannot make folders;
  // the program makes it at start-up under this name, and Lua's own file
  // functions see the name as it is on the disk.
  std::error_code folderError;
  std::filesystem::create_directories(std::filesystem::path(programFolder) / "savedata", folderError);
  if (folderError) return fail("cannot make the savedata folder");

  std::vector<uint8_t> ttf;
  const char* source = nullptr;
  for (const char* const* candidate = kEmbedFontSources; *candidate && !source; ++candidate) {
    if (ReadBinary(*candidate, ttf)) source = *candidate;
  }
  if (!source) return fail("no installed TrueType font to embed (install fonts-nanum or fonts-dejavu-core)");
  for (const char* name : kEmbedFontFiles) {
    EotNames names;
    names.family = name;
    names.root = "https://www.meridox.example/";
    const std::vector<uint8_t> eot = WrapTtfAsEot(ttf, names);
    if (!WriteHostFile(programFolder, std::string("System/Font/") + name + ".eot", eot.data(), eot.size())) {
      return fail(std::string("cannot write the font ") + name);
    }
  }
  return true;
}

}  // namespace tools
