#include "app/lua_bridge_functions.h"

#include <cctype>
#include <lua.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/folder_util.h"
#include "app/lua_bridge.h"
#include "app/lua_bridge_host.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/rand.h"
#include "resource/file.h"
#include "ui/game_requests.h"
#include "ui/window_ids.h"

namespace {

LuaBridgeHost g_host;

constexpr int kWriteMode = 0x1001;  // create or truncate, disk only
constexpr size_t kMaxUserFileBytes = size_t{1} << 20;

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

int CheckInt(lua_State* L, int arg) { return LuaNumberToInt(luaL_checknumber(L, arg)); }

// Scripts pass at least `count` arguments; luaL_check* then names the first
// missing or mistyped one in the script's error.
void CheckCount(lua_State* L, int count) {
  if (lua_gettop(L) < count) luaL_argerror(L, lua_gettop(L) + 1, "value expected");
}

// Argument errors leave through longjmp, which skips C++ destructors: every
// function checks all its arguments before it makes any object that owns memory.

// A checked text argument, cut to maxLen bytes.
std::string TextArg(lua_State* L, int arg, size_t maxLen) {
  size_t len = 0;
  const char* s = lua_tolstring(L, arg, &len);
  return std::string(s, len < maxLen ? len : maxLen);
}

int TraceValue(lua_State* L) {
  const char* text = luaL_checkstring(L, 1);
  plat::ShowMessageBox("Lua error", text);
  return 1;  // the script gets its own last argument back
}

int GetMsgString(lua_State* L) {
  const int id = CheckInt(L, 1);
  const char* text = (id >= 0 && g_host.getMsgString) ? g_host.getMsgString(id) : nullptr;
  lua_pushstring(L, text ? text : "");
  return 1;
}

std::map<int, SubChatTab>* ChooseTabList(const char* tabState) {
  if (!g_host.subChatTabs) return nullptr;
  return std::string(tabState) == "On" ? &g_host.subChatTabs->attached : &g_host.subChatTabs->detached;
}

int SetSubChatWndList(lua_State* L) {
  const char* tabState = luaL_checkstring(L, 1);
  const char* tabName = luaL_checkstring(L, 2);
  const int x = CheckInt(L, 3);
  const int y = CheckInt(L, 4);
  const int width = CheckInt(L, 5);
  const int height = CheckInt(L, 6);
  SubChatTab tab;
  tab.name = tabName;
  tab.x = x;
  tab.y = y;
  tab.width = width;
  tab.height = height;
  std::map<int, SubChatTab>* list = ChooseTabList(tabState);
  SubChatTabLists* lists = g_host.subChatTabs;
  if (!list || lists->attached.size() + lists->detached.size() >= SubChatTabLists::kMaxTabs) {
    lua_pushnil(L);  // no tab, so no key the options could name
    return 1;
  }
  const int key = static_cast<int>(list->size());
  (*list)[key] = tab;
  lua_pushnumber(L, key);
  return 1;
}

int SetSubChatWndOption(lua_State* L) {
  const char* tabState = luaL_checkstring(L, 1);
  const int index = CheckInt(L, 2);
  const int option = CheckInt(L, 3);
  const int value = CheckInt(L, 4);
  std::map<int, SubChatTab>* list = ChooseTabList(tabState);
  if (!list || option < 1 || option > 22) return 1;
  auto it = list->find(index);
  if (it != list->end()) it->second.options[static_cast<size_t>(option - 1)] = value != 0;
  return 1;
}

int ReqEmotion(lua_State* L) {
  int emotion = CheckInt(L, 1);
  if (emotion >= 0) {
    if (emotion == 58) {
      emotion = 58 + plat::Rand() % 6;
    } else if (emotion == 81) {
      emotion = 81 + plat::Rand() % 7;
    }
    if (g_host.sendModeMsg) g_host.sendModeMsg(kReqEmotion, emotion, 0, 0, 0);
  }
  lua_pushnumber(L, emotion);
  return 1;
}

int SetCmdOnOffList(lua_State* L) {
  const char* command = luaL_checkstring(L, 1);
  const int value = CheckInt(L, 2);
  if (g_host.setCmdOnOffValue) g_host.setCmdOnOffValue(command, value);
  return 0;
}

int GetCmdOnOffValue(lua_State* L) {
  const char* command = luaL_checkstring(L, 1);
  const int value = (command[0] && g_host.getCmdOnOffValue) ? g_host.getCmdOnOffValue(command) : -1;
  lua_pushnumber(L, value);
  return 1;
}

int AddSkillList(lua_State* L) {
  const int list = CheckInt(L, 1);
  const int skillId = CheckInt(L, 2);
  const char* name = luaL_checkstring(L, 3);
  const int column = CheckInt(L, 4);
  const int row = CheckInt(L, 5);
  const int extra = CheckInt(L, 6);
  if (name[0] && column != -1 && row != -1 && g_host.addSkill) g_host.addSkill(list, skillId, name, column, row, extra);
  return 1;
}

int AddNeedSkillList(lua_State* L) {
  const int skillId = CheckInt(L, 1);
  const int needSkillId = CheckInt(L, 2);
  const int needLevel = CheckInt(L, 3);
  if (skillId != -1 && needSkillId != -1 && needLevel != -1 && g_host.addNeedSkill) {
    g_host.addNeedSkill(skillId, needSkillId, needLevel);
  }
  return 1;
}

int Rgb(lua_State* L) {
  const uint32_t r = static_cast<uint32_t>(CheckInt(L, 1)) & 0xFF;
  const uint32_t g = static_cast<uint32_t>(CheckInt(L, 2)) & 0xFF;
  const uint32_t b = static_cast<uint32_t>(CheckInt(L, 3)) & 0xFF;
  lua_pushnumber(L, r + g * 256 + b * 65536);
  return 1;
}

int ChangeDirectoryOfDatas(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const char* fromFolder = luaL_checkstring(L, 2);
  const char* toFolder = luaL_checkstring(L, 3);
  // Scripts come from the archives, but a script must still never move files
  // outside the program's folder.
  if (!IsSafeScriptPath(name) || !IsSafeScriptPath(fromFolder) || !IsSafeScriptPath(toFolder)) {
    TOLV_LOG(kWarning, "c_ChangeDirectoryOfDatas", "refused path (%s, %s, %s)", name, fromFolder, toFolder);
    return 0;
  }
  const std::string from = std::string(fromFolder) + "\\" + name;
  const std::string to = std::string(toFolder) + "\\" + name;
  if (plat::FileExists(to) || !plat::FileExists(from)) return 0;
  if (MakeDirectoryPath(toFolder)) plat::RenameFile(from, to);
  return 0;
}

// The emitters' parameter that names a texture.
constexpr int kEmitterTextureParameter = 10;

int SetEffectInfo(lua_State* L, EffectInfoTable table, int effectId, int firstArg) {
  const int index = CheckInt(L, firstArg);
  const int parameter = CheckInt(L, firstArg + 1);
  const bool emitter = table == EffectInfoTable::kEmitter || table == EffectInfoTable::kAnimatedEmitter;
  if (emitter && parameter == kEmitterTextureParameter) {
    const char* text = luaL_checkstring(L, firstArg + 2);
    if (g_host.setEffectInfo) g_host.setEffectInfo(table, effectId, index, parameter, {}, text);
    return 0;
  }
  for (int i = firstArg + 2; i <= lua_gettop(L); ++i) luaL_checknumber(L, i);
  std::vector<double> values;
  for (int i = firstArg + 2; i <= lua_gettop(L); ++i) values.push_back(lua_tonumber(L, i));
  if (g_host.setEffectInfo) g_host.setEffectInfo(table, effectId, index, parameter, values, nullptr);
  return 0;
}

int SetEmitterInfo(lua_State* L) { return SetEffectInfo(L, EffectInfoTable::kEmitter, 974, 1); }
int SetMagicFloorInfo(lua_State* L) {
  CheckCount(L, 3);
  return SetEffectInfo(L, EffectInfoTable::kMagicFloor, 1025, 1);
}
int SetEvilsPawInfo(lua_State* L) { return SetEffectInfo(L, EffectInfoTable::kEvilsPaw, 1039, 1); }
int SetOtherEffectInfo(lua_State* L) {
  CheckCount(L, 4);
  return SetEffectInfo(L, EffectInfoTable::kOther, CheckInt(L, 1), 2);
}
int SetAnimatedEmitterInfo(lua_State* L) { return SetEffectInfo(L, EffectInfoTable::kAnimatedEmitter, 1073, 1); }

int AddServiceMapList(lua_State* L) {
  const char* mapName = luaL_checkstring(L, 1);
  const char* text = luaL_checkstring(L, 2);
  if (g_host.addServiceMapText) g_host.addServiceMapText(mapName, text);
  return 0;
}

int AddMiniMapPosException(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  const int x = CheckInt(L, 2);
  const int y = CheckInt(L, 3);
  if (g_host.addMiniMapPosException) g_host.addMiniMapPosException(name, x, y);
  return 0;
}

int AddEntryQueue(lua_State* L) {
  // id, two texts, nine numbers, five texts.
  for (int arg = 1; arg <= 17; ++arg) {
    if (arg == 2 || arg == 3 || arg >= 13) {
      luaL_checkstring(L, arg);
    } else {
      luaL_checknumber(L, arg);
    }
  }
  auto num = [L](int arg) { return LuaNumberToInt(lua_tonumber(L, arg)); };
  const size_t max = EntryQueueRecord::kTextMaxLen;
  EntryQueueRecord r;
  r.id = num(1);
  r.names[0] = TextArg(L, 2, max);
  r.names[1] = TextArg(L, 3, max);
  r.numbersA[0] = num(4);
  r.numbersA[1] = num(5);
  for (size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<uint8_t>(num(6 + static_cast<int>(i)));
  r.numbersB[0] = num(11);
  r.numbersB[1] = num(12);
  for (size_t i = 0; i < r.texts.size(); ++i) r.texts[i] = TextArg(L, 13 + static_cast<int>(i), max);
  if (g_host.addEntryQueue) g_host.addEntryQueue(r);
  return 0;
}

int AddIngredient(lua_State* L) {
  const int itemId = CheckInt(L, 1);
  const int count = CheckInt(L, 2);
  if (g_host.addIngredient) g_host.addIngredient(kWndItemSynthesis, itemId, count);
  return 0;
}

int AddIngredientUpgradeBox(lua_State* L) {
  const int itemId = CheckInt(L, 1);
  if (g_host.addIngredient) g_host.addIngredient(kWndUpgradeBox, itemId, 0);
  return 0;
}

struct Function {
  const char* name;
  lua_CFunction function;
};

// c_SaveUserFile(path, text) -> true when written: a script keeps what the
// player chose (the hot keys) in a Lua file of the "SaveData" folder; any
// other place, or a path with "..", is refused.
int SaveUserFile(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  size_t length = 0;
  const char* text = luaL_checklstring(L, 2, &length);
  const std::string name = path;
  const bool allowed = IsSafeScriptPath(path) && name.size() > 13 && StartsWithNoCase(name, "SaveData\\") &&
                       EndsWithNoCase(name, ".lua") && name.find('/') == std::string::npos;
  bool written = false;
  if (allowed && length <= kMaxUserFileBytes) {
    CFile file;
    if (file.Open(name, kWriteMode, false, true)) {
      written = file.Write(text, static_cast<uint32_t>(length));
      written = file.Close() && written;
    }
  }
  lua_pushboolean(L, written ? 1 : 0);
  return 1;
}

const Function kFunctions[] = {
    {"TraceValue", TraceValue},
    {"c_GetMsgString", GetMsgString},
    {"SetSubChatWndList", SetSubChatWndList},
    {"SetSubChatWndOption", SetSubChatWndOption},
    {"c_ReqEmotion", ReqEmotion},
    {"c_SetCmdOnOffList", SetCmdOnOffList},
    {"c_GetCmdOnOffValue", GetCmdOnOffValue},
    {"c_AddSkillList", AddSkillList},
    {"c_AddNeedSkillList", AddNeedSkillList},
    {"RGB", Rgb},
    {"c_ChangeDirectoryOfDatas", ChangeDirectoryOfDatas},
    {"SetEmitterInfo", SetEmitterInfo},
    {"SetMagicFloorInfo", SetMagicFloorInfo},
    {"SetEvilsPawInfo", SetEvilsPawInfo},
    {"SetOtherEffectInfo", SetOtherEffectInfo},
    {"SetAnimatedEmitterInfo", SetAnimatedEmitterInfo},
    {"AddItmeToolmirServiceMapList", AddServiceMapList},
    {"AddItmeToExceptionMiniMapPosList", AddMiniMapPosException},
    {"AddEntryQueue", AddEntryQueue},
    {"add_ingredient", AddIngredient},
    {"add_ingredient_lapine_upgrade_box", AddIngredientUpgradeBox},
    {"c_SaveUserFile", SaveUserFile},
};

}  // namespace

void SetLuaBridgeHost(const LuaBridgeHost& host) { g_host = host; }
const LuaBridgeHost& GetLuaBridgeHost() { return g_host; }

bool IsSafeScriptPath(const char* path) {
  if (!path || !path[0] || path[0] == '\\' || path[0] == '/') return false;
  const std::string p = path;
  if (p.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find_first_of("\\/", start);
    if (end == std::string::npos) end = p.size();
    if (p.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

void RegisterLuaBridgeFunctions(lua_State* L) {
  for (const Function& f : kFunctions) lua_register(L, f.name, f.function);
}
