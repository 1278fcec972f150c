// The start-up Lua scripts: one state (m_luaBridge) that every later Lua
// question of the program goes to, filled by 85 scripts in a fixed order.
// Saved files come after the defaults they override.

#include <string_view>

#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "session/party_booking_data.h"
#include "session/session.h"
#include "session/session_options.h"

namespace {

// "Notice": the program's own word, in UTF-8 (see plat::BoxText).
const char kNoticeCaption[] = "알림";

// Game data: "LuaFiles514\" + name, through the archives and the data folder.
bool RunGameScript(CLuaBridge& lua, const char* name) { return lua.LoadScript(name, true, false, false); }

// Files the player's own client writes (options, keys, chat layout): disk
// only, and only as source text, never as a compiled chunk.
bool RunSavedScript(CLuaBridge& lua, const char* name) { return lua.LoadScript(name, false, true, true); }

// A local program file: disk only, shipped with the program.
bool RunLocalScript(CLuaBridge& lua, const char* name) { return lua.LoadScript(name, false, true, false); }

// The globals of the saved chat layout: "CanDragWnd" and "ChatSubWnd_<n>".
bool IsChatLayoutGlobal(const char* name) {
  const std::string_view text = name;
  if (text == "CanDragWnd") return true;
  constexpr std::string_view kTab = "ChatSubWnd_";
  if (text.size() <= kTab.size() || text.size() > kTab.size() + 3 || text.substr(0, kTab.size()) != kTab) return false;
  return text.find_first_not_of("0123456789", kTab.size()) == std::string_view::npos;
}

// The global of the player's saved hot keys ("SaveData\UserKeys").
bool IsUserKeysGlobal(const char* name) { return std::string_view(name) == "UserHotKeyList"; }

template <size_t N>
void RunGameScripts(CLuaBridge& lua, const char* const (&names)[N]) {
  for (const char* name : names) RunGameScript(lua, name);
}

const char* const kBaseScripts[] = {"Lua Files\\DataInfo\\ChangeDirectoryList", "Lua Files\\MsgString_KR",
                                    "Lua Files\\Common", "Lua Files\\wndInfo", "Lua Files\\HotKey"};

const char* const kNameScripts[] = {"Lua Files\\Emotion\\EmotionList_F", "Lua Files\\Emotion\\EmotionList",
                                    "Lua Files\\DataInfo\\NPCIdentity",  "Lua Files\\DataInfo\\jobName_F",
                                    "Lua Files\\DataInfo\\jobName",      "Lua Files\\DataInfo\\PetInfo",
                                    "Lua Files\\DataInfo\\AccessoryId",  "Lua Files\\DataInfo\\accName_F",
                                    "Lua Files\\DataInfo\\accName",      "xofyldas"};

const char* const kSkillScripts[] = {"Lua Files\\SkillInfoz\\jobinheritlist",
                                     "Lua Files\\SkillInfoz\\SkillID",
                                     "Lua Files\\SkillInfoz\\SkillInfoList",
                                     "Lua Files\\SkillInfoz\\SkillDescript",
                                     "Lua Files\\SkillInfoz\\skilltreeview",
                                     "Lua Files\\SkillInfoz\\SkillInfo_F",
                                     "Lua Files\\StateIcon\\EFSTIDs",
                                     "Lua Files\\StateIcon\\StateIconInfo",
                                     "Lua Files\\StateIcon\\StateIconInfo_F",
                                     "Lua Files\\StateIcon\\StateIconImgInfo",
                                     "lua files\\seekparty\\party_booking_config",
                                     "lua files\\seekparty\\party_booking_function"};

const char* const kLayerScripts[] = {
    "Lua Files\\DataInfo\\SpriteRobeId",          "Lua Files\\DataInfo\\SpriteRobeName_F",
    "Lua Files\\DataInfo\\SpriteRobeName",        "Lua Files\\SprEditInfo\\2DLayerDir_F",
    "Lua Files\\SprEditInfo\\BigLayerDir_male",   "Lua Files\\SprEditInfo\\BigLayerDir_female",
    "Lua Files\\SprEditInfo\\SmallLayerDir_male", "Lua Files\\SprEditInfo\\SmallLayerDir_female"};

const char* const kNewLayerScripts[] = {
    "Lua Files\\SprEditInfo\\_New_BigLayerDir_male", "Lua Files\\SprEditInfo\\_New_BigLayerDir_female",
    "Lua Files\\SprEditInfo\\_New_SmallLayerDir_male", "Lua Files\\SprEditInfo\\_New_SmallLayerDir_female"};

const char* const kEffectScripts[] = {"Lua Files\\DataInfo\\NpcLocationRadius",
                                      "Lua Files\\DataInfo\\NpcLocationRadius_F",
                                      "Lua Files\\EffectTool\\effectmsgid",
                                      "Lua Files\\EffectTool\\effectfunc",
                                      "Lua Files\\EffectTool\\EffectToolUtil_ver_2",
                                      "Lua Files\\SkillEffectInfo\\EffectID",
                                      "Lua Files\\SkillEffectInfo\\ActorState",
                                      "Lua Files\\SkillEffectInfo\\SkillEffectInfoList",
                                      "Lua Files\\SkillEffectInfo\\SkillEffectInfo_F",
                                      "Lua Files\\DataInfo\\OlmirMoveMapServiceList",
                                      "Lua Files\\DataInfo\\OlmirMoveMapServiceList_F"};

const char* const kTableScripts[] = {"Lua Files\\DataInfo\\HelpMsgStr",   "Lua Files\\EntryQueue\\EntryQueueList",
                                     "Lua Files\\DataInfo\\WeaponTable",  "Lua Files\\DataInfo\\WeaponTable_F",
                                     "Lua Files\\DataInfo\\JobIdentity",  "Lua Files\\DataInfo\\ShadowTable",
                                     "Lua Files\\DataInfo\\ShadowTable_F"};

const char* const kLateScripts[] = {"Lua Files\\DataInfo\\EnumVAR",
                                    "Lua Files\\DataInfo\\AddRandomOptionNameTable",
                                    "Lua Files\\DataInfo\\AddRandomOption_F",
                                    "Lua Files\\DressRoom\\Dress_f",
                                    "Lua Files\\DressRoom\\jobDressList",
                                    "Lua Files\\DataInfo\\TitleTable",
                                    "Lua Files\\HatEffectInfo\\HatEffectInfo",
                                    "Lua Files\\SignBoardList_F",
                                    "Lua Files\\SignBoardList",
                                    "Lua Files\\StylingShop\\StylingShopInfo_F",
                                    "Lua Files\\StylingShop\\StylingShopInfo",
                                    "Lua Files\\EffectTool\\ForceRenderEffect",
                                    "Lua Files\\OffsetItemPos\\OffsetItemPos_F",
                                    "Lua Files\\OffsetItemPos\\OffsetItemPos",
                                    "Lua Files\\datainfo\\LapineDdukDDakBox",
                                    "Lua Files\\datainfo\\LapineUpgradeBox",
                                    "Lua Files\\transparentItem\\transparentItem",
                                    "Lua Files\\transparentItem\\transparentItem_f"};

}  // namespace

void CSession::LoadLuaFiles() {
  if (!m_luaBridge) {
    m_luaBridge = new CLuaBridge();
    m_luaBridge->Create();
  }
  InstallCommandSwitchHooks();
  CLuaBridge& lua = *m_luaBridge;
  const CSessionHooks& hooks = GetSessionHooks();

  RunGameScripts(lua, kBaseScripts);
  if (!plat::FileExists("data")) plat::CreateDirectory("data");
  // The player's hot keys: the file is the player's to edit, so it is taken
  // as data (its one table) and never run in the game's state.
  lua.LoadDataScript("SaveData\\UserKeys", false, true, IsUserKeysGlobal);
  ResetHotKeys();

  RunGameScripts(lua, kNameScripts);

  // The saved chat layout, or the default one when it is missing or broken.
  // The player can write that file: it is taken as data only.
  if (!lua.LoadDataScript("SaveData\\ChatWndInfo_U", false, true, IsChatLayoutGlobal) ||
      !lua.IsGlobalTable("ChatSubWnd_1")) {
    RunGameScript(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo");
  }
  lua.ClearStack();  // IsGlobalTable leaves the value on the stack
  RunGameScript(lua, "Lua Files\\ChatWndInfo\\ChatWndInfo_F");
  m_canDragWnd = lua.GetGlobalNumber("CanDragWnd") == 1 ? 1 : 0;

  RunGameScripts(lua, kSkillScripts);
  if (PartyBooking()) PartyBooking()->LoadMapList();

  RunLocalScript(lua, "System\\LuaFiles514\\OptionInfo");
  RunGameScript(lua, "Lua Files\\OptionInfo\\CmdInfo");
  RunGameScript(lua, "Lua Files\\OptionInfo\\OptionInfo_F");
  RunSavedScript(lua, "SaveData\\OptionInfo");
  AfterOptionLoad();

  RunGameScripts(lua, kLayerScripts);
  if (RunGameScript(lua, "Lua Files\\SprEditInfo\\_New_2DLayerDir_F")) {
    RunGameScripts(lua, kNewLayerScripts);
    SetUseNewDrawOnTop(true);
  } else {
    plat::ShowMessageBox(plat::BoxText::Program(kNoticeCaption), "NO!! 2D_LAYER_NEW_TABLE");
  }

  RunGameScripts(lua, kEffectScripts);
  LoadNaviFiles();
  RunGameScripts(lua, kTableScripts);
  RunStep(hooks.loadWorldViewData);
  RunGameScripts(lua, kLateScripts);
  LoadTransparentItemInfo();
  LoadExternalSettings();
  RunGameScript(lua, "Lua Files\\DataInfo\\TB_Layer_Priority");
}
