#include "tools/session_queries_data_writer.h"

#include "tools/data_writer.h"

namespace tools {

namespace {

// The key bindings of the hot-key window. HotKeyList holds the defaults per
// tab (1-based), entry n (0-based) at list[n + 1]; UserHotKeyList the
// player's changes by tab and entry number, restored from the player's key
// file (read as data) and written back by SaveUserHotKeys with every text
// quoted by the script itself.
const char kHotKeyScript[] = R"(-- Hot keys: defaults, the player's changes, key names and the key file.
HotKeyList = HotKeyList or {}
UserHotKeyList = UserHotKeyList or {}

-- The shortcut bar's 36 slots: the first row on F1 to F9, the second on
-- Alt+F1 to Alt+F9, the others unbound.
if HotKeyList[1] == nil then
  local bar = {}
  for row = 1, 4 do
    for slot = 1, 9 do
      local key, modifier = 0, 0
      if row <= 2 then key = 111 + slot end
      if row == 2 then modifier = 18 end
      bar[#bar + 1] = { key = key, modifier = modifier, desc = "Shortcut row " .. row .. ", slot " .. slot,
                        behavior = #bar }
    end
  end
  HotKeyList[1] = bar
end

-- The window keys, by entry number (from 0, as the client counts them). A
-- behaviour is what the client does for the key: 0 to 35 use the shortcut
-- bar's slot of that number (row by row from the page shown), 100 and up
-- open and close a window or press a menu icon (see the client's list), 160
-- to 164 press the replay control's buttons. The numbers are the client's
-- too: the hot-key guide asks for its commands by number (status 47,
-- equipment 1, skills 2, inventory 9, party 5, guild 10, quests 3, world
-- map 8, navigation 42, bank 46, recording 38, mail 51, achievements 49,
-- shortcut bar 6, cash shop 37, emote shortcuts 17, chat 12), the replay
-- control for its buttons' keys (20 to 24). A number without an entry is
-- unused (this client has no key for the world map, navigation, bank or
-- chat) and takes no row in the hot-key window, which skips 30, 33, 34, 36,
-- 43 and 45 anyway and keeps 31 for a chat-input key this client does not
-- take from the table.
if HotKeyList[2] == nil then
  local entries = {
    [0] = { key = 87, modifier = 18, desc = "Cart", behavior = 105 },
    [1] = { key = 81, modifier = 18, desc = "Equipment", behavior = 103 },
    [2] = { key = 83, modifier = 18, desc = "Skills", behavior = 104 },
    [3] = { key = 85, modifier = 18, desc = "Quests", behavior = 109 },
    [4] = { key = 80, modifier = 18, desc = "Party settings", behavior = 107 },
    [5] = { key = 90, modifier = 18, desc = "Party", behavior = 106 },
    [6] = { key = 123, modifier = 0, desc = "Shortcut bar", behavior = 117 },
    [7] = { key = 67, modifier = 18, desc = "Chat room", behavior = 110 },
    [9] = { key = 69, modifier = 18, desc = "Inventory", behavior = 102 },
    [10] = { key = 71, modifier = 18, desc = "Guild", behavior = 108 },
    [11] = { key = 71, modifier = 17, desc = "Clan", behavior = 144 },
    [13] = { key = 76, modifier = 18, desc = "Emote list", behavior = 112 },
    [14] = { key = 89, modifier = 18, desc = "Command list", behavior = 114 },
    [15] = { key = 66, modifier = 18, desc = "Memorial dungeon", behavior = 115 },
    [16] = { key = 73, modifier = 18, desc = "Friend options", behavior = 116 },
    [17] = { key = 77, modifier = 18, desc = "Emote shortcuts", behavior = 113 },
    [18] = { key = 9, modifier = 17, desc = "Enlarged minimap", behavior = 118 },
    [19] = { key = 72, modifier = 18, desc = "Whisper names", behavior = 120 },
    -- The replay control's buttons: their key texts are the buttons'
    -- tooltips.
    [20] = { key = 37, modifier = 17, desc = "Replay: slower", behavior = 160 },
    [21] = { key = 80, modifier = 17, desc = "Replay: play or pause", behavior = 161 },
    [22] = { key = 39, modifier = 17, desc = "Replay: faster", behavior = 162 },
    [23] = { key = 36, modifier = 17, desc = "Replay: stop, back to the start", behavior = 163 },
    [24] = { key = 35, modifier = 17, desc = "Replay: close, back to the list", behavior = 164 },
    [25] = { key = 75, modifier = 18, desc = "Hot-key guide", behavior = 121 },
    [26] = { key = 68, modifier = 18, desc = "Graphics and sound", behavior = 111 },
    -- Alt+X is the window manager's own key for the cash shop: the entry
    -- names it for the guide and for the hot-key window's question before
    -- another entry takes the key, and has no behaviour of its own.
    [37] = { key = 88, modifier = 18, desc = "Cash shop" },
    [38] = { key = 0, modifier = 0, desc = "Recording", behavior = 138 },
    [47] = { key = 65, modifier = 18, desc = "Status", behavior = 101 },
    [49] = { key = 0, modifier = 0, desc = "Achievements", behavior = 119 },
    [51] = { key = 0, modifier = 0, desc = "Mail", behavior = 151 },
  }
  local last = 0
  for number in pairs(entries) do
    if number > last then last = number end
  end
  local list = {}
  for number = 0, last do list[number + 1] = entries[number] or {} end
  HotKeyList[2] = list
end
HotKeyList[3] = HotKeyList[3] or {}

KeyNames = {
  [8] = "Backspace", [9] = "Tab", [13] = "Enter", [16] = "Shift", [17] = "Ctrl", [18] = "Alt",
  [19] = "Pause", [20] = "Caps Lock", [27] = "Esc", [32] = "Space", [33] = "Page Up", [34] = "Page Down",
  [35] = "End", [36] = "Home", [37] = "Left", [38] = "Up", [39] = "Right", [40] = "Down", [45] = "Insert",
  [46] = "Delete", [106] = "Num *", [107] = "Num +", [109] = "Num -", [110] = "Num .", [111] = "Num /",
  [144] = "Num Lock", [145] = "Scroll Lock", [186] = ";", [187] = "=", [188] = ",", [189] = "-", [190] = ".",
  [191] = "/", [192] = "`", [219] = "[", [220] = "\\", [221] = "]", [222] = "'",
}

local function Int(value)
  value = tonumber(value)
  if value == nil or value ~= value or value < -2147483648 or value > 2147483647 then return 0 end
  return math.floor(value)
end

local function Text(value)
  if type(value) == "string" then return value end
  return ""
end

function GetKeyDes(key, modifier)
  key = Int(key)
  local name = KeyNames[key]
  if name == nil then
    if (key >= 48 and key <= 57) or (key >= 65 and key <= 90) then name = string.char(key)
    elseif key >= 96 and key <= 105 then name = "Num " .. (key - 96)
    elseif key >= 112 and key <= 135 then name = "F" .. (key - 111)
    else return "" end
  end
  local prefix = KeyNames[Int(modifier)]
  if prefix ~= nil and Int(modifier) ~= key then return prefix .. "+" .. name end
  return name
end

-- A default entry; an unused number (no description) is none.
local function Original(tab, index)
  local list = HotKeyList[tab]
  local entry = list and list[index + 1]
  if type(entry) ~= "table" or entry.desc == nil then return nil end
  return entry
end

-- The player's change of an entry. A change saved for another command (it
-- names a description other than the entry's, as after a renumbering of the
-- defaults) is none: the entry keeps its default.
local function Changed(tab, index)
  local list = UserHotKeyList[tab]
  local entry = type(list) == "table" and list[index] or nil
  if type(entry) ~= "table" then return nil end
  local original = Original(tab, index)
  local saved = Text(entry.desc)
  if original ~= nil and saved ~= "" and saved ~= Text(original.desc) then return nil end
  return entry
end

function GetOriginalHotKeyListSize(tab)
  local list = HotKeyList[tab]
  if list == nil then return 0 end
  return #list
end

function GetOriginalHotKeyInfo(tab, index)
  local entry = Original(tab, index)
  if entry == nil then return 0, 0, "", "" end
  local key, modifier = Int(entry.key), Int(entry.modifier)
  return key, modifier, GetKeyDes(key, modifier), Text(entry.desc)
end

-- The binding in use: the player's change when there is one. The
-- description always comes from the defaults.
function GetHotKey(tab, index)
  local entry = Original(tab, index)
  if entry == nil then return 0, 0, "", "" end
  local changed = Changed(tab, index)
  if changed == nil then return GetOriginalHotKeyInfo(tab, index) end
  return Int(changed.key), Int(changed.modifier), Text(changed.name), Text(entry.desc)
end

GetUserHotKeyInfo = GetHotKey

-- The behaviour of the binding in use that the key with its modifier
-- presses, -1 for none. The player's bindings replace the defaults' keys;
-- the behaviour stays the default entry's.
function GetBehaviorOfHotKey(key, modifier)
  key, modifier = Int(key), Int(modifier)
  if key == 0 then return -1 end
  for tab, list in ipairs(HotKeyList) do
    if type(list) == "table" then
      for position, entry in ipairs(list) do
        local boundKey, boundModifier = GetHotKey(tab, position - 1)
        if boundKey == key and boundModifier == modifier and entry.behavior ~= nil then
          return Int(entry.behavior)
        end
      end
    end
  end
  return -1
end

function ChangeUserHotKey(tab, index, desc, key, modifier)
  if Original(tab, index) == nil then return end
  if type(UserHotKeyList[tab]) ~= "table" then UserHotKeyList[tab] = {} end
  key, modifier = Int(key), Int(modifier)
  local name = ""
  if key ~= 0 then name = GetKeyDes(key, modifier) end
  UserHotKeyList[tab][index] = { key = key, modifier = modifier, name = name, desc = Text(desc) }
end

function ResetTheHotKey(tab, index, key, modifier)
  local entry = Original(tab, index)
  if entry == nil then return end
  entry.key = key
  entry.modifier = modifier
  local changed = Changed(tab, index)
  if changed ~= nil then
    changed.key = key
    changed.modifier = modifier
    changed.name = GetKeyDes(key, modifier)
  end
end

-- Writes UserHotKeyList as a Lua file of the SaveData folder. Numbers are
-- written as integers and texts quoted (%q), so no saved text can end its
-- string and add statements of its own.
function SaveUserHotKeys(path)
  local out = { "UserHotKeyList = {\n" }
  local tabs = {}
  for tab, list in pairs(UserHotKeyList) do
    if type(tab) == "number" and type(list) == "table" then tabs[#tabs + 1] = tab end
  end
  table.sort(tabs)
  for _, tab in ipairs(tabs) do
    out[#out + 1] = string.format("  [%d] = {\n", Int(tab))
    local numbers = {}
    for index, entry in pairs(UserHotKeyList[tab]) do
      if type(index) == "number" and type(entry) == "table" then numbers[#numbers + 1] = index end
    end
    table.sort(numbers)
    for _, index in ipairs(numbers) do
      local entry = UserHotKeyList[tab][index]
      out[#out + 1] = string.format("    [%d] = { key = %d, modifier = %d, name = %q, desc = %q },\n", Int(index),
                                    Int(entry.key), Int(entry.modifier), Text(entry.name), Text(entry.desc))
    end
    out[#out + 1] = "  },\n"
  end
  out[#out + 1] = "}\n"
  return c_SaveUserFile(path, table.concat(out))
end
)";

// The styling shop's goods: one table per part kind, each row a goods value
// (a palette or style number, or a headgear's item id), its prices (zizu, an
// item to pay with, an alternative item), whether it suits the second race
// and, for their hair styles, whether it takes a hair colour. Read by the
// shop through the StylingShop_ functions only.
const char kStylingShopInfo[] = R"(-- The styling shop's goods.
StylingShopTable = StylingShopTable or {
  HeadPalette = {
    { goods = 1, zizu = 1000, doram = true }, { goods = 2, zizu = 1000, doram = true },
    { goods = 3, zizu = 1000, doram = true }, { goods = 4, zizu = 1000, doram = true },
    { goods = 5, zizu = 1500, doram = true }, { goods = 6, zizu = 1500, doram = true },
    { goods = 7, zizu = 1500, doram = true }, { goods = 8, zizu = 2000, doram = true },
  },
  HeadStyle = {
    { goods = 1, zizu = 2000 }, { goods = 2, zizu = 2000 }, { goods = 3, zizu = 2000 },
    { goods = 4, zizu = 2500 }, { goods = 5, zizu = 2500 }, { goods = 6, zizu = 3000 },
  },
  DoramHeadStyle = {
    { goods = 1, zizu = 2000, doram = true, coloring = true },
    { goods = 2, zizu = 2000, doram = true, coloring = true },
    { goods = 3, zizu = 2500, doram = true, coloring = false },
  },
  BodyPalette = {
    { goods = 0, zizu = 500 }, { goods = 1, zizu = 1500 }, { goods = 2, zizu = 1500 },
  },
  DoramBodyPalette = {
    { goods = 0, zizu = 500, doram = true }, { goods = 1, zizu = 1500, doram = true },
  },
  TopAccessory = {
    { goods = 2220, zizu = 5000 }, { goods = 2226, zizu = 8000, doram = true },
  },
  MidAccessory = {
    { goods = 2201, zizu = 3000, doram = true },
  },
  BottomAccessory = {
    { goods = 2262, zizu = 4000 },
  },
}
)";

const char kStylingShopFunctions[] = R"(-- The styling shop's questions about its goods tables.
local function Row(name, position)
  local t = StylingShopTable and StylingShopTable[name]
  if type(t) ~= "table" or type(position) ~= "number" then return nil end
  local row = t[position]
  if type(row) ~= "table" then return nil end
  return row
end
function StylingShop_GetSizeInTable(name)
  local t = StylingShopTable and StylingShopTable[name]
  if type(t) ~= "table" then return 0 end
  return #t
end
function StylingShop_GetGoods(name, position)
  local row = Row(name, position)
  if row == nil or type(row.goods) ~= "number" then return 0 end
  return row.goods
end
function StylingShop_GetIsDoram(name, position)
  local row = Row(name, position)
  return row ~= nil and row.doram == true
end
function StylingShop_GetIsColoring(position)
  local row = Row("DoramHeadStyle", position)
  return row ~= nil and row.coloring ~= false
end
function StylingShop_GetPayment(name, position)
  local row = Row(name, position)
  if row == nil then return 0, 0, 0 end
  return row.zizu or 0, row.item or 0, row.alt or 0
end
)";

// The dress room's four lists: hair colours, hair styles, clothes colours and
// costumes, by sex (and job for the costumes), row i from 1; a nil name ends
// a list.
const char kDressFunctions[] = R"(-- The dress room's lists.
DressRoomLists = DressRoomLists or {}
local function Entry(list, i)
  if type(list) ~= "table" then return nil, 0 end
  local e = list[i]
  if type(e) ~= "table" then return nil, 0 end
  return e[1], e[2]
end
function _get_DressHeadPaletteList(sex, i) return Entry(DressRoomLists.HeadPalette, i) end
function _get_Headstylelist(sex, i) return Entry(DressRoomLists.HeadStyle, i) end
function _get_DressBodyPaletteList(sex, i) return Entry(DressRoomLists.BodyPalette, i) end
function _get_dresslist(sex, job, i) return Entry(DressRoomLists.Costume, i) end
)";

const char kDressLists[] = R"(-- What the dress room offers.
DressRoomLists.HeadPalette = { { "Own colour", 0 }, { "Colour 1", 1 }, { "Colour 2", 2 }, { "Colour 3", 3 } }
DressRoomLists.HeadStyle = { { "Style 1", 1 }, { "Style 2", 2 }, { "Style 3", 3 } }
DressRoomLists.BodyPalette = { { "Own colour", 0 }, { "Colour 1", 1 }, { "Colour 2", 2 } }
DressRoomLists.Costume = { { "Usual clothes", 0 }, { "Second costume", 1 } }
)";

}  // namespace

const char* HotKeyScript() { return kHotKeyScript; }
const char* StylingShopFunctionsScript() { return kStylingShopFunctions; }
const char* DressRoomFunctionsScript() { return kDressFunctions; }

bool WriteSessionQueriesDefaultData(const std::string& dataFolder, std::string* error) {
  if (!WriteHostFile(dataFolder, "LuaFiles514/Lua Files/HotKey.lua", kHotKeyScript)) {
    if (error) *error = "cannot write Lua Files/HotKey.lua";
    return false;
  }
  const LuaScript scripts[] = {
      {"Lua Files/StylingShop/StylingShopInfo_F.lua", kStylingShopFunctions},
      {"Lua Files/StylingShop/StylingShopInfo.lua", kStylingShopInfo},
      {"Lua Files/DressRoom/Dress_f.lua", kDressFunctions},
      {"Lua Files/DressRoom/jobDressList.lua", kDressLists},
  };
  return WriteLuaScripts(dataFolder, "LuaFiles514/", scripts, error);
}

}  // namespace tools
