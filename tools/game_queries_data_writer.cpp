#include "tools/game_queries_data_writer.h"

#include "tools/data_writer.h"

namespace tools {

namespace {

// Each file is one the program runs at start-up (or lists, for the quest
// texts); the answers are the ones the program takes for "none".
const LuaScript kScripts[] = {
    {"Lua Files/Emotion/EmotionList_F.lua",
     R"(-- Chat words that play an emotion, and the action of each emotion's
-- picture; none known: -1.
EmotionMsgTable = EmotionMsgTable or {}
EmotionActionTable = EmotionActionTable or {}
function ReqEmotionByMsgStr(word) return EmotionMsgTable[word] or -1 end
function GetEmotionAction(emotion) return EmotionActionTable[emotion] or -1 end

-- The emote list window's order: each entry's chat word and picture action.
EmotionOrderList = EmotionOrderList or {
  { msg = "/!", action = 0 }, { msg = "/?", action = 1 }, { msg = "/ho", action = 2 },
}
function GetEmotionOrderListSize() return #EmotionOrderList end
function GetEmotionActionByWndIdx(i)
  local e = EmotionOrderList[i + 1]
  if e == nil then return -1 end
  return e.action
end
function GetEmotionMsg(i)
  local e = EmotionOrderList[i + 1]
  if e == nil then return "" end
  return e.msg
end
-- Performing an emote needs a map server; the default data has none.
function ReqEmotionByIndex(i) end
)"},
    {"Lua Files/EntryQueue/EntryQueueList.lua",
     R"(-- The battle-field queues: id, queue name, shown name, largest group and
-- the number beside it, four unused bytes, the limit line's kind and two
-- values, three detail lines, a summary and the picture's file name.
function ReadEntryQueueList()
  AddEntryQueue(1, "meadow_duel", "Meadow Duel", 5, 5, 0, 0, 0, 0, 1, 10, 0,
                "Two teams of five.", "The first to three wins.", "", "A quick match.", "meadow_duel.bmp")
  AddEntryQueue(2, "meadow_siege", "Meadow Siege", 10, 10, 0, 0, 0, 0, 3, 20, 99,
                "Two teams of ten.", "Hold the fence.", "", "A long match.", "meadow_siege.bmp")
end
)"},
    {"Lua Files/DataInfo/PetInfo.lua",
     R"(-- Pets by class: food, picture, egg and texts; accessories by item id.
PetInfoTable = PetInfoTable or {}
PetEggTable = PetEggTable or {}
PetAccessoryTable = PetAccessoryTable or {}
function GetPetFood(class) local p = PetInfoTable[class] return p and p.food or -1 end
function GetPetIllustName_V3(class, big) local p = PetInfoTable[class] return p and p.illust or nil end
function GetPetJTID_by_PetEggITID(egg) return PetEggTable[egg] or -1 end
function GetPetString(id) return nil end
function IsPetAccessory(item) return PetAccessoryTable[item] ~= nil end
function GetPetAccActName(item) return PetAccessoryTable[item] end
)"},
    {"Lua Files/DataInfo/HelpMsgStr.lua",
     R"(-- The lines "/help" shows, in order.
HelpMsgStr = HelpMsgStr or {
  "/sit, /stand : sit down or stand up",
  "/where : the map and cell you stand on",
  "/emotion : the emotion commands",
  "/doridori, /bingbing, /bangbang : turn your head or body",
}
function getHelpMsg(i) return HelpMsgStr[i] end
)"},
    {"Lua Files/DataInfo/TitleTable.lua",
     R"(TitleTable = TitleTable or {}
function GetTitleString(id) return TitleTable[id] or "" end
)"},
    {"Lua Files/DataInfo/NpcLocationRadius_F.lua",
     R"(NpcLocationRadiusTable = NpcLocationRadiusTable or {}
function GetNpcLocationRadius(class) return NpcLocationRadiusTable[class] or 0 end
)"},
    {"Lua Files/DataInfo/AddRandomOption_F.lua",
     R"(-- Texts of the random item options; %d marks where the value goes.
RandomOptionNameTable = RandomOptionNameTable or {}
function GetVarOptionName(id) return RandomOptionNameTable[id] end
)"},
    {"lua files/quest/Quest_F.lua",
     R"(-- Quest texts: none; every question answers nil.
function query_quest_desc(id) return nil end
function query_quest_tab_episode(tab, episode) return nil end
function query_quest_tab_chapter(tab, episode, chapter) return nil end
function query_quest_tab_summary(tab, episode, chapter, index) return nil end
)"},
};

}  // namespace

bool WriteGameQueriesDefaultData(const std::string& dataFolder, std::string* error) {
  return WriteLuaScripts(dataFolder, "LuaFiles514/", kScripts, error);
}

}  // namespace tools
