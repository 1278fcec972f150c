#include "session/achievement_mgr.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "session/lua_table_mgr.h"

namespace {

CAchievementMgr* s_instance = nullptr;
CAchievementMgr::CompletedQuery s_completedQuery = nullptr;

CResultMsg Failed(std::string message) { return {false, std::move(message)}; }
CResultMsg NotFound(int32_t id) { return Failed(FormatToString("achievement info [%d] cannot be find", id)); }

}  // namespace

void CAchievementMgr::SetCompletedQuery(CompletedQuery query) { s_completedQuery = query; }
CAchievementMgr::CompletedQuery CAchievementMgr::GetCompletedQuery() { return s_completedQuery; }

CAchievementMgr::CAchievementMgr() { m_bOk = true; }
CAchievementMgr::~CAchievementMgr() = default;

bool CAchievementMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new (std::nothrow) CAchievementMgr();
  if (!s_instance) return false;
  if (!s_instance->m_bOk || !s_instance->Load()) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CAchievementMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CAchievementMgr* CAchievementMgr::GetInstance() { return s_instance; }

bool CAchievementMgr::Load() {
  return RunLuaTableScript({"system\\Achievement_list.lub"},
                           {{"InsertAchieveInfo", &CAchievementMgr::Lua_InsertAchieveInfo},
                            {"InsertAchieveResource", &CAchievementMgr::Lua_InsertAchieveResource},
                            {"InsertAchieveRewardItem", &CAchievementMgr::Lua_InsertAchieveRewardItem},
                            {"InsertAchieveRewardTitle", &CAchievementMgr::Lua_InsertAchieveRewardTitle},
                            {"InsertAchieveRewardBuff", &CAchievementMgr::Lua_InsertAchieveRewardBuff},
                            {"InsertAchieveUIType", &CAchievementMgr::Lua_InsertAchieveUIType},
                            {"SetAchieveIDByTab", &CAchievementMgr::Lua_SetAchieveIDByTab}},
                           "CAchievementMgr", LuaTableWording::ErrorColon);
}

CResultMsg CAchievementMgr::InsertAchieveInfo(int32_t id, const std::string& text1, const std::string& text2,
                                              const std::string& text3, int32_t number) {
  if (m_infoMap.count(id)) return Failed(FormatToString("duplicate achievement info [%d]", id));
  AchieveInfo info;
  info.m_text1 = text1;
  info.m_text2 = text2;
  info.m_text3 = text3;
  info.m_number = number;
  if (!m_infoMap.emplace(id, std::move(info)).second)
    return Failed(FormatToString("achievement info [%d] insert fail", id));
  return {};
}

CResultMsg CAchievementMgr::InsertAchieveResource(int32_t id, const std::string& text, int32_t value1, int32_t value2) {
  auto it = m_infoMap.find(id);
  if (it == m_infoMap.end()) return NotFound(id);
  std::vector<AchieveResource>& resources = it->second.m_resources;
  if (std::any_of(resources.begin(), resources.end(), [&](const AchieveResource& r) { return r.m_text == text; })) {
    return Failed(FormatToString("achievement info [%d] - resource info already exist", id));
  }
  resources.push_back(AchieveResource{text, value1, value2});
  return {};
}

CResultMsg CAchievementMgr::SetRewardItem(int32_t id, int32_t value) {
  auto it = m_infoMap.find(id);
  if (it == m_infoMap.end()) return NotFound(id);
  it->second.m_rewardItem = value;
  return {};
}

CResultMsg CAchievementMgr::SetRewardTitle(int32_t id, int32_t value) {
  auto it = m_infoMap.find(id);
  if (it == m_infoMap.end()) return NotFound(id);
  it->second.m_rewardTitle = value;
  return {};
}

CResultMsg CAchievementMgr::SetRewardBuff(int32_t id, int32_t value) {
  auto it = m_infoMap.find(id);
  if (it == m_infoMap.end()) return NotFound(id);
  it->second.m_rewardBuff = value;
  return {};
}

CResultMsg CAchievementMgr::SetUIType(int32_t id, int32_t type, const std::string& text) {
  auto it = m_infoMap.find(id);
  if (it == m_infoMap.end()) return NotFound(id);
  it->second.m_uiType = type;
  it->second.m_uiTypeText = text;
  return {};
}

CResultMsg CAchievementMgr::SetAchieveIDByTab(int32_t id, int32_t tab, int32_t subTab) {
  // Script numbers are small; the key is computed in 64 bits and wrapped
  // like the 32-bit product so that absurd values cannot overflow.
  const int32_t key = static_cast<int32_t>(static_cast<int64_t>(tab) * 10 + subTab);
  std::vector<int32_t>& ids = m_tabMap[key];
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
    return Failed(FormatToString("duplicate achievement tab number info [%d]", id));
  }
  ids.push_back(id);
  return {};
}

bool CAchievementMgr::GetAchieveInfo(AchieveInfo& out, int32_t id) const {
  auto it = m_infoMap.find(id);
  if (it == m_infoMap.end()) return false;
  out = it->second;
  return true;
}

std::string CAchievementMgr::GetInfoText2(int32_t id) const {
  auto it = m_infoMap.find(id);
  return it == m_infoMap.end() ? std::string() : it->second.m_text2;
}

int32_t CAchievementMgr::GetInfoNumber(int32_t id) const {
  auto it = m_infoMap.find(id);
  return it == m_infoMap.end() ? -1 : it->second.m_number;
}

std::string CAchievementMgr::GetUITypeText(int32_t id) const {
  auto it = m_infoMap.find(id);
  return it == m_infoMap.end() ? std::string() : it->second.m_uiTypeText;
}

int32_t CAchievementMgr::GetRewardTitle(int32_t id) const {
  auto it = m_infoMap.find(id);
  return it == m_infoMap.end() ? -1 : it->second.m_rewardTitle;
}

int CAchievementMgr::GetUiType(int achievementId) const {
  auto it = m_infoMap.find(achievementId);
  return it == m_infoMap.end() ? 0 : it->second.m_uiType;
}

std::string CAchievementMgr::GetFirstText(int achievementId) const {
  auto it = m_infoMap.find(achievementId);
  return it == m_infoMap.end() ? std::string() : it->second.m_text1;
}

std::vector<CAchievementResource> CAchievementMgr::GetResources(int achievementId) const {
  std::vector<CAchievementResource> out;
  auto it = m_infoMap.find(achievementId);
  if (it == m_infoMap.end()) return out;
  for (const AchieveResource& resource : it->second.m_resources) out.push_back({resource.m_text, resource.m_value1});
  return out;
}

bool CAchievementMgr::HasReward(int32_t id) const {
  auto it = m_infoMap.find(id);
  if (it == m_infoMap.end()) return false;
  const AchieveInfo& info = it->second;
  return info.m_rewardItem > 0 || info.m_rewardTitle > 0 || info.m_rewardBuff > 0;
}

std::vector<int32_t> CAchievementMgr::KeysOf(int32_t tab, int32_t subTab) const {
  const int64_t base = static_cast<int64_t>(tab) * m_tabWidth;
  if (subTab != -1) return {static_cast<int32_t>(base + subTab)};
  std::vector<int32_t> keys;
  for (int32_t sub = 0; sub < m_tabWidth; ++sub) keys.push_back(static_cast<int32_t>(base + sub));
  return keys;
}

bool CAchievementMgr::GetTabIds(std::map<int32_t, AchieveInfo>& out, int32_t tab, int32_t subTab) {
  out.clear();
  for (int32_t key : KeysOf(tab, subTab)) {
    auto list = m_tabMap.find(key);
    if (list == m_tabMap.end()) continue;
    for (int32_t id : list->second) {
      if (!out.emplace(id, m_infoMap[id]).second) return false;
    }
  }
  return true;
}

std::vector<int32_t> CAchievementMgr::IdsInTab(int32_t tab, int32_t subTab) const {
  std::vector<int32_t> ids;
  if (tab == 0) {
    for (const auto& entry : m_infoMap) ids.push_back(entry.first);
    return ids;
  }
  for (int32_t key : KeysOf(tab, subTab)) {
    auto list = m_tabMap.find(key);
    if (list != m_tabMap.end()) ids.insert(ids.end(), list->second.begin(), list->second.end());
  }
  return ids;
}

int32_t CAchievementMgr::CountInTab(int32_t tab, int32_t subTab) const {
  return static_cast<int32_t>(IdsInTab(tab, subTab).size());
}

int32_t CAchievementMgr::CountCompletedInTab(int32_t tab, int32_t subTab) const {
  if (!s_completedQuery) return 0;
  int32_t count = 0;
  for (int32_t id : IdsInTab(tab, subTab)) {
    if (s_completedQuery(id)) ++count;
  }
  return count;
}

bool CAchievementMgr::FindTabPosition(int32_t id, int32_t& tab, int32_t& subTab) const {
  for (const auto& [key, ids] : m_tabMap) {
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
      tab = key / m_tabWidth;
      subTab = key % m_tabWidth;
      return true;
    }
  }
  return false;
}

namespace {

// A failure's reply names the script function it came from.
int Reply(lua_State* L, const CResultMsg& result, const char* function) {
  if (result.m_bOk) return LuaTableGood(L);
  return LuaTableReply(L, false, FormatToString("%s : %s", function, result.m_message.c_str()));
}

// Replies (true, "good") when the table failed to come into being; the
// script cannot tell, and the load's outcome is decided by its "main".
CAchievementMgr* Mgr() { return CAchievementMgr::GetInstance(); }

}  // namespace

int CAchievementMgr::Lua_InsertAchieveInfo(lua_State* L) {
  const LuaTableArgs args(L, 5);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "argment 1nd is must number");
  if (!args.IsString(2)) return LuaTableReply(L, false, "argment 2th is must string");
  if (!args.IsString(3)) return LuaTableReply(L, false, "argment 3th is must string");
  if (!args.IsString(4)) return LuaTableReply(L, false, "argment 4th is must string");
  if (!args.IsNumber(5)) return LuaTableReply(L, false, "argment 5th is must number");
  if (!Mgr()) return LuaTableGood(L);
  return Reply(
      L, Mgr()->InsertAchieveInfo(args.ToInt(1), args.ToString(2), args.ToString(3), args.ToString(4), args.ToInt(5)),
      "InsertAchieveInfo");
}

int CAchievementMgr::Lua_InsertAchieveResource(lua_State* L) {
  const LuaTableArgs args(L, 4);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "argment 1th is must number");
  if (!args.IsString(2)) return LuaTableReply(L, false, "argment 2th is must string");
  if (!args.IsNumber(3)) return LuaTableReply(L, false, "argment 3th is must number");
  if (!args.IsNumber(4)) return LuaTableReply(L, false, "argment 4th is must number");
  if (!Mgr()) return LuaTableGood(L);
  return Reply(L, Mgr()->InsertAchieveResource(args.ToInt(1), args.ToString(2), args.ToInt(3), args.ToInt(4)),
               "InsertAchieveResource");
}

namespace {

int SetReward(lua_State* L, CResultMsg (CAchievementMgr::*set)(int32_t, int32_t), const char* function) {
  const LuaTableArgs args(L, 2);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "argment 1th is must number");
  if (!args.IsNumber(2)) return LuaTableReply(L, false, "argment 2th is must number");
  if (!Mgr()) return LuaTableGood(L);
  return Reply(L, (Mgr()->*set)(args.ToInt(1), args.ToInt(2)), function);
}

}  // namespace

int CAchievementMgr::Lua_InsertAchieveRewardItem(lua_State* L) {
  return SetReward(L, &CAchievementMgr::SetRewardItem, "InsertAchieveRewardItem");
}

int CAchievementMgr::Lua_InsertAchieveRewardTitle(lua_State* L) {
  return SetReward(L, &CAchievementMgr::SetRewardTitle, "InsertAchieveRewardTitle");
}

int CAchievementMgr::Lua_InsertAchieveRewardBuff(lua_State* L) {
  return SetReward(L, &CAchievementMgr::SetRewardBuff, "InsertAchieveRewardBuff");
}

int CAchievementMgr::Lua_InsertAchieveUIType(lua_State* L) {
  const LuaTableArgs args(L, 3);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "argment 1th is must number");
  if (!args.IsNumber(2)) return LuaTableReply(L, false, "argment 2th is must number");
  if (!args.IsString(3)) return LuaTableReply(L, false, "argment 3th is must string");
  if (!Mgr()) return LuaTableGood(L);
  return Reply(L, Mgr()->SetUIType(args.ToInt(1), args.ToInt(2), args.ToString(3)), "InsertAchieveUIType");
}

int CAchievementMgr::Lua_SetAchieveIDByTab(lua_State* L) {
  const LuaTableArgs args(L, 3);
  if (!args.IsNumber(1)) return LuaTableReply(L, false, "argment 1nd is must number");
  if (!args.IsNumber(2)) return LuaTableReply(L, false, "argment 2th is must number");
  if (!args.IsNumber(3)) return LuaTableReply(L, false, "argment 3th is must number");
  if (!Mgr()) return LuaTableGood(L);
  return Reply(L, Mgr()->SetAchieveIDByTab(args.ToInt(1), args.ToInt(2), args.ToInt(3)), "SetAchieveTab");
}
