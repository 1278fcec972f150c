#include "session/quest_mgr.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <new>
#include <span>

#include "app/format_buffer.h"
#include "app/lua_bridge.h"
#include "app/lua_chunk.h"
#include "app/nlua_state.h"
#include "platform/message_box.h"
#include "resource/file.h"
#include "session/item_table.h"
#include "session/session_scripts.h"
#include "ui/msg_str.h"

CQuestMgr* g_questMgr = nullptr;

namespace {

CQuestMgr::PlayerQuestTargets s_playerQuestTargets = nullptr;

// The scripts every quest window needs, before those of the list.
constexpr const char* kFixedQuestScripts[] = {
    "lua files\\quest\\EPQuest\\EP_141Quest_List",
    "lua files\\quest\\EPQuest\\QuestInfo\\epsoid141_list",
    "lua files\\quest\\LocalQuest\\LOCAL_MalayaQuest_list",
    "lua files\\quest\\LocalQuest\\QuestInfo\\l_malaya_list",
    "lua files\\quest\\LocalQuest\\LOCAL_DewataQuest_List",
    "lua files\\quest\\LocalQuest\\QuestInfo\\l_dewata_list",
    "lua files\\quest\\Quest_function",
};

constexpr const char* kFileListBase = "LuaFiles514\\lua files\\quest\\QuestLuaFileList";

CLocatedResult Located(int line, std::string message, bool ok) {
  CLocatedResult result;
  result.m_line = line;
  result.m_file = "quest_mgr.cpp";
  result.m_message = std::move(message);
  result.m_bOk = ok;
  return result;
}

CLuaBridge* SharedLua() { return SessionScripts().m_luaBridge; }

struct ConditionWord {
  uint32_t bit;
  int messageId;
  bool dropPlaceholder;  // the property texts end in a two-character level placeholder
};

constexpr ConditionWord kConditionWords[] = {
    {0x20000, 2263, true},   {0x40000, 2266, true},   {0x80000, 2264, true},  {0x100000, 2265, true},
    {0x200000, 2269, true},  {0x400000, 2268, true},  {0x800000, 2267, true}, {0x1000000, 2270, true},
    {0x2000000, 2272, true}, {0x4000000, 2271, true}, {0x10, 2275, false},    {0x20, 2273, false},
    {0x40, 2274, false},     {0x80, 2282, false},     {0x100, 2277, false},   {0x200, 2279, false},
    {0x400, 2280, false},    {0x800, 2278, false},    {0x1000, 2281, false},  {0x2000, 2283, false},
    {0x4000, 2276, false},   {0x8000, 2285, false},   {0x10000, 2284, false},
};

// "▲" and "▼" in the service code page (CP949).
constexpr const char* kUpMark = "\xA1\xE3";
constexpr const char* kDownMark = "\xA1\xE5";

}  // namespace

CQuestLuaFileList::CQuestLuaFileList() {
  const CLocatedResult result = Load();
  m_result = result;
}

CLocatedResult CQuestLuaFileList::Load() {
  NLuaState state;
  if (!state.IsOpen()) return Located(__LINE__, "NLuaState", false);
  lua_State* L = state.GetState();
  luaL_openlibs(L);

  std::string name = std::string(kFileListBase) + ".lub";
  if (!CFile::IsExist(name, false)) {
    name = std::string(kFileListBase) + ".lua";
    if (!CFile::IsExist(name, false)) return Located(__LINE__, "Not Exist File: " + name, false);
  }
  CFile file;
  if (!file.Open(name, 0, true, false)) return Located(__LINE__, "fp.Open: " + name, false);
  const uint32_t length = file.GetLength();
  static const uint8_t kEmpty[1] = {0};
  const uint8_t* bytes = length ? file.GetPtrAndSkip(length) : kEmpty;
  if (!bytes) return Located(__LINE__, "fp.Open: " + name, false);

  auto luaError = [&](int line) {
    const char* text = lua_isstring(L, -1) ? lua_tostring(L, -1) : nullptr;
    return Located(line, text ? text : "", false);
  };
  if (LoadLuaChunk(L, std::span<const uint8_t>(bytes, length), "buf", false) != 0) return luaError(__LINE__);
  if (lua_pcall(L, 0, 0, 0) != 0) return luaError(__LINE__);

  lua_getfield(L, LUA_GLOBALSINDEX, "QuestLuaFileList");
  // Without the table there is no list to read: a failed load, not a Lua
  // error outside a protected call.
  if (!lua_istable(L, -1)) return Located(__LINE__, "QuestLuaFileList is not a table", false);
  for (int i = 1;; ++i) {
    lua_rawgeti(L, -1, i);
    if (lua_isnil(L, -1)) break;
    // Elements that are neither text nor number name no script.
    size_t size = 0;
    const char* text = lua_isstring(L, -1) ? lua_tolstring(L, -1, &size) : nullptr;
    if (text) m_fileList.emplace_back(text, size);
    lua_pop(L, 1);
  }
  return Located(__LINE__, "good", true);
}

void CQuestMgr::SetPlayerQuestTargets(PlayerQuestTargets query) { s_playerQuestTargets = query; }
CQuestMgr::PlayerQuestTargets CQuestMgr::GetPlayerQuestTargets() { return s_playerQuestTargets; }

CQuestMgr::CQuestMgr() { m_ready = LoadQuestFiles(); }
CQuestMgr::~CQuestMgr() = default;

bool CQuestMgr::CreateInstance() {
  if (g_questMgr) return false;
  g_questMgr = new (std::nothrow) CQuestMgr();
  if (!g_questMgr) return false;
  if (!g_questMgr->m_ready) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CQuestMgr::DestroyInstance() {
  delete g_questMgr;
  g_questMgr = nullptr;
}

CQuestMgr* CQuestMgr::GetInstance() { return g_questMgr; }

bool CQuestMgr::LoadQuestFiles() {
  CLuaBridge* lua = SharedLua();
  for (const char* script : kFixedQuestScripts) {
    if (lua) lua->LoadScript(script, true, false);
  }
  const CQuestLuaFileList list;
  if (!list.m_result.m_bOk) {
    ErrorLocation location;
    location.line = list.m_result.m_line;
    location.file = list.m_result.m_file;
    location.message = list.m_result.m_message;
    plat::ShowMessageBox("CQuestLuaFileList", FormatErrorLocation(location), plat::MsgButtons::Ok);
    return false;
  }
  for (const std::string& entry : list.m_fileList) {
    char path[260];
    std::snprintf(path, sizeof path, "lua files\\quest\\%s", entry.c_str());
    if (char* dot = std::strrchr(path, '.')) *dot = '\0';
    if (lua) lua->LoadScript(path, true, false);
  }
  return true;
}

std::pair<bool, CQuestTabText> CQuestMgr::GetEpisodeName(const std::string& tab, int episode) const {
  const char* text1 = nullptr;
  const char* text2 = nullptr;
  CQuestTabText answer;
  if (!CallLuaFunction(SharedLua(), "query_quest_tab_episode", "sd>ss", tab.c_str(), episode, &text1, &text2) ||
      !text1) {
    return {false, answer};
  }
  answer.m_text = text1;
  if (text2) answer.m_text2 = text2;
  return {true, answer};
}

std::pair<bool, CQuestTabText> CQuestMgr::GetChapterName(const std::string& tab, int episode, int chapter) const {
  const char* text = nullptr;
  CQuestTabText answer;
  if (!CallLuaFunction(SharedLua(), "query_quest_tab_chapter", "sdd>s", tab.c_str(), episode, chapter, &text) ||
      !text) {
    return {false, answer};
  }
  answer.m_text = text;
  return {true, answer};
}

std::pair<bool, CQuestTabText> CQuestMgr::GetSummary(const std::string& tab, int episode, int chapter,
                                                     int index) const {
  const char* text = nullptr;
  int number = 0;
  CQuestTabText answer;
  if (!CallLuaFunction(SharedLua(), "query_quest_tab_summary", "sddd>sd", tab.c_str(), episode, chapter, index, &text,
                       &number) ||
      !text) {
    return {false, answer};
  }
  answer.m_text = text;
  answer.m_number = number;
  return {true, answer};
}

std::pair<bool, CQuestDesc> CQuestMgr::GetQuestDesc(int questId) const {
  const char* texts[14] = {};
  int numbers[5] = {};
  const bool called =
      CallLuaFunction(SharedLua(), "query_quest_desc", "d>sssddsssddsssssssd", questId, &texts[0], &texts[1], &texts[2],
                      &numbers[0], &numbers[1], &texts[3], &texts[4], &texts[5], &numbers[2], &numbers[3], &texts[6],
                      &texts[7], &texts[8], &texts[9], &texts[10], &texts[11], &texts[12], &numbers[4]);
  if (called && texts[0]) {
    auto set = [](std::string& field, const char* text) {
      if (text) field = text;
    };
    CQuestDesc desc;
    set(desc.m_npc1Name, texts[0]);
    set(desc.m_npc1Map, texts[1]);
    set(desc.m_npc1Sprite, texts[2]);
    desc.m_npc1X = numbers[0];
    desc.m_npc1Y = numbers[1];
    set(desc.m_npc2Name, texts[3]);
    set(desc.m_npc2Map, texts[4]);
    set(desc.m_npc2Sprite, texts[5]);
    desc.m_npc2X = numbers[2];
    desc.m_npc2Y = numbers[3];
    set(desc.m_infoText1, texts[6]);
    set(desc.m_infoText2, texts[7]);
    set(desc.m_title, texts[8]);
    set(desc.m_summary, texts[9]);
    set(desc.m_targets[0], texts[10]);
    set(desc.m_targets[1], texts[11]);
    set(desc.m_targets[2], texts[12]);
    desc.m_timeLimit = numbers[4];
    desc.m_valid = true;
    return {true, desc};
  }

  const CQuestDisplayEntry& display = GetQuestIdDisplay(questId);
  if (!display.m_title) return {false, CQuestDesc{}};
  CQuestDesc desc;
  desc.m_title = display.m_title;
  if (display.m_description) desc.m_summary = display.m_description;
  desc.m_valid = true;
  if (s_playerQuestTargets) {
    const std::vector<std::string> targets = s_playerQuestTargets(questId);
    for (size_t i = 0; i < targets.size() && i < desc.m_targets.size(); ++i) desc.m_targets[i] = targets[i];
  }
  return {true, desc};
}

std::string CQuestMgr::MakeConditionText(uint32_t flags, int minLevel, int maxLevel) {
  std::string text;
  if (flags != 0) {
    for (const ConditionWord& word : kConditionWords) {
      if (!(flags & word.bit)) continue;
      const char* message = GetMsgStr(word.messageId);
      std::string piece = message ? message : "";
      if (word.dropPlaceholder) piece.resize(piece.size() >= 2 ? piece.size() - 2 : 0);
      text += piece;
      text += ' ';
    }
  }
  if (minLevel > 0 && maxLevel == 0) {
    text += " Lv." + std::to_string(minLevel) + kUpMark;
  } else if (minLevel > 0 && maxLevel != 0 && minLevel < maxLevel) {
    text += " Lv." + std::to_string(minLevel) + "~Lv." + std::to_string(maxLevel);
  } else if (minLevel == 0 && maxLevel > 0) {
    text += " Lv." + std::to_string(maxLevel) + kDownMark;
  }
  return text;
}
