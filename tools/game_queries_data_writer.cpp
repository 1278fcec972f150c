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
