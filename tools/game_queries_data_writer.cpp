#include "tools/game_queries_data_writer.h"

#include <algorithm>

#include "tools/act_writer.h"
#include "tools/data_writer.h"
#include "tools/label_painter.h"
#include "tools/pixel_painter.h"
#include "tools/spr_writer.h"

namespace tools {

namespace {

// The emotions' balloons: the emote list's words, in its order, each in a
// white balloon of its own; the other emotions share a balloon with dots.
// The picture of emotion action a is frame a when there is one, else the
// shared one, in every motion the list's icons and the actors' overlays use.
constexpr const char* kEmotionWords[] = {"!", "?", "ho"};
constexpr int kEmotionActions = 98;  // the overlays' highest emotion action is 97
constexpr int kEmotionMotions = 8;
constexpr int kBalloonW = 32, kBalloonH = 26;

SprPaletteFrame EmotionBalloon(const char* word) {
  IndexCanvas balloon(kBalloonW, kBalloonH);
  balloon.Ellipse(0, 0, kBalloonW, kBalloonH - 5, 1);
  balloon.Polygon({{10.0f, 16.0f}, {18.0f, 16.0f}, {8.0f, static_cast<float>(kBalloonH)}}, 1);
  balloon.Outline(2);
  ArgbPicture text(kBalloonW, kBalloonH - 5, 0);
  DrawLabel(text, word, 4, 2, kBalloonW - 8, kBalloonH - 9, 14, true, 0xFF000000, 0);
  for (int y = 0; y < text.height; ++y)
    for (int x = 0; x < text.width; ++x)
      if ((text.At(x, y) >> 24) != 0) balloon.Put(x, y, 2);
  SprPaletteFrame frame;
  frame.width = kBalloonW;
  frame.height = kBalloonH;
  frame.pixels = balloon.Pixels();
  return frame;
}

bool WriteEmotionSprite(const std::string& dataFolder) {
  SprFile spr;
  for (const char* word : kEmotionWords) spr.paletteFrames.push_back(EmotionBalloon(word));
  spr.paletteFrames.push_back(EmotionBalloon("..."));
  spr.palette[4] = spr.palette[5] = spr.palette[6] = 255;  // 1 white
  const int shared = static_cast<int>(spr.paletteFrames.size()) - 1;
  ActFile act;
  for (int a = 0; a < kEmotionActions; ++a) {
    ActMotion motion;
    ActLayer layer;
    layer.sprIndex = std::min(a, shared);
    layer.y = -kBalloonH / 2;
    layer.width = kBalloonW;
    layer.height = kBalloonH;
    motion.layers.push_back(layer);
    act.actions.emplace_back(kEmotionMotions, motion);
    act.delays.push_back(4.0f);
  }
  const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
  const std::string stem = "sprite/\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8/emotion";  // 이팩트, UTF-8
  return WriteHostFile(dataFolder, stem + ".spr", sprBytes.data(), sprBytes.size()) &&
         WriteHostFile(dataFolder, stem + ".act", actBytes.data(), actBytes.size());
}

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
  if (!WriteEmotionSprite(dataFolder)) {
    if (error) *error = "cannot write the emotion sprite";
    return false;
  }
  return WriteLuaScripts(dataFolder, "LuaFiles514/", kScripts, error);
}

}  // namespace tools
