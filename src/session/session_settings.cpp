// Rules that differ between service regions and server kinds, read from the
// scripts once while the session's scripts load: level limits, level auras,
// the races a character may be made of, the screenshot-sharing address, the
// navigation tables and the items drawn with a pulsing transparency.

#include <iterator>
#include <string>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "session/session_groups.h"
#include "session/session_name_tables.h"
#include "session/session_ops_host.h"
#include "session/session_scripts.h"

namespace {

SessionOpsHost g_opsHost;

// The program's own words, in UTF-8 (see plat::BoxText).
const char kMessageCaption[] = "메시지";
const char kSettingsError[] = "Error ExternSettings Value";

struct CSettingsScripts {
  int serviceType;
  const char* base;  // the test server adds "_pel", the local server of Korea "_indoor"
};

const CSettingsScripts kSettingsScripts[] = {
    {0, "Lua Files\\service_korea\\ExternalSettings_kr"},     {1, "Lua Files\\service_usa\\ExternalSettings_usa"},
    {2, "Lua Files\\service_japan\\ExternalSettings_jp"},     {3, "Lua Files\\service_china\\ExternalSettings_ch"},
    {4, "Lua Files\\service_taiwan\\ExternalSettings_tw"},    {5, "Lua Files\\service_thailand\\ExternalSettings_th"},
    {6, "Lua Files\\service_indonesia\\ExternalSettings_id"}, {7, "Lua Files\\service_philippine\\ExternalSettings_ph"},
    {12, "Lua Files\\service_brazil\\ExternalSettings_br"},   {18, "Lua Files\\service_france\\ExternalSettings_fr"},
};

const char* const kLevelLimitKeys[] = {"BaseLevel",      "BaseLevel3rd",   "BaseLevelExtend2",    "BaseLevelUpperJob",
                                       "BaseLevelHomun", "JobLevelNovice", "JobLevelSuperNovice", "JobLevelBase",
                                       "JobLevel2nd",    "JobLevel3rd",    "JobLevelExtend2",     "JobLevelUpperJob",
                                       "BaseLevelDoram", "JobLevelDoram"};
constexpr size_t kCheckedLimits = 12;  // "BaseLevel" to "JobLevelUpperJob"

const char* const kAura99Keys[] = {"Default99LvAura",  "Default99LvAura_sub", "Baby99LvAura",
                                   "Baby99LvAura_sub", "SecondHigh99LvAura",  "SecondHigh99LvAura_sub",
                                   "Homun99LvAura",    "Homun99LvAura_sub",   "Boss99LvAura_sub"};
const char* const kAuraMaxKeys[] = {"Default150LvAura",     "Default150LvAura_sub", "Default160LvAura",
                                    "Default160LvAura_sub", "HomunMaxLvAura",       "HomunMaxLvAura_sub"};

const char* const kNaviParts[] = {"Navi_f_",    "Navi_Map_",          "Navi_Npc_",         "Navi_Mob_",
                                  "Navi_Link_", "Navi_LinkDistance_", "Navi_NpcDistance_", "Navi_Scroll_"};

void ShowSettingsError() {
  const plat::BoxText caption = plat::BoxText::Program(kMessageCaption);
  if (g_opsHost.messageBox) {
    g_opsHost.messageBox(kSettingsError, caption.InServiceCodePage().c_str(), 280, 120);
  } else {
    plat::ShowMessageBox(caption, kSettingsError);
  }
}

int QueryInt(CLuaBridge* lua, const char* table, const char* key, int32_t& field) {
  int value = field;
  CallLuaFunction(lua, "GetTableIntValueForC", "ss>d", table, key, &value);
  field = value;
  return value;
}

// The settings script of the service and server type; empty for the
// services that have none.
std::string SettingsScript() {
  for (const CSettingsScripts& entry : kSettingsScripts) {
    if (entry.serviceType != g_serviceType) continue;
    std::string name = entry.base;
    if (g_serverType == 1) name += "_pel";
    if (g_serverType == 2 && g_serviceType == 0) name += "_indoor";
    return name;
  }
  return {};
}

}  // namespace

void SetSessionOpsHost(const SessionOpsHost& host) { g_opsHost = host; }
const SessionOpsHost& GetSessionOpsHost() { return g_opsHost; }

void CSessionScripts::LoadExternalSettings() {
  const std::string script = SettingsScript();
  if (!script.empty() && m_luaBridge) m_luaBridge->LoadScript(script.c_str(), true, false, false);

  bool missing = false;
  for (size_t i = 0; i < kCheckedLimits; ++i) {
    if (QueryInt(m_luaBridge, "MaxLevelTable", kLevelLimitKeys[i], m_levelLimits[i]) == -1) missing = true;
  }
  if (missing) ShowSettingsError();
  QueryInt(m_luaBridge, "MaxLevelTable", kLevelLimitKeys[12], m_levelLimits[12]);
  if (QueryInt(m_luaBridge, "MaxLevelTable", kLevelLimitKeys[13], m_levelLimits[13]) == -1) ShowSettingsError();

  bool doram = m_canMakeDoram != 0;
  if (CallLuaFunction(m_luaBridge, "GetTableBoolValueForC", "ss>b", "MakeableRace", "Doram", &doram)) {
    m_canMakeDoram = doram ? 1 : 0;
  }
  const char* url = m_twitterUrl;
  if (CallLuaFunction(m_luaBridge, "GetTableStringValueForC", "ss>s", "TwitterUrl", "Url", &url)) m_twitterUrl = url;

  for (size_t i = 0; i < std::size(kAura99Keys); ++i) {
    QueryInt(m_luaBridge, "Level99AuraTable", kAura99Keys[i], m_auraLevels[i]);
  }
  for (size_t i = 0; i < std::size(kAuraMaxKeys); ++i) {
    QueryInt(m_luaBridge, "MaxLevelAuraTable", kAuraMaxKeys[i], m_auraLevels[std::size(kAura99Keys) + i]);
  }
}

void CSessionNameTables::LoadTransparentItemInfo() {
  for (int position = 1; position <= 999; ++position) {
    int viewId = 0;
    int from = 0;
    int to = 0;
    int period = 0;
    if (!CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, "querytransparentiteminfo", "d>dddd",
                         position, &viewId, &from, &to, &period)) {
      // The program's own words read the same in every service's code page.
      plat::ShowMessageBox("Error", plat::BoxText("querytransparentiteminfo // " + std::to_string(position)) +
                                        plat::BoxText::Program(" 읽기 실패"));
      return;
    }
    if (viewId == 0) return;
    m_transparentItems.emplace(viewId, CTransparentItemInfo{from, to, period});  // an earlier entry stays
  }
}

void CSessionScripts::LoadNaviFiles() {
  if (!m_luaBridge) return;
  const char* suffix = g_serverType == 0 ? "krpri" : g_serverType == 1 ? "krPel" : "krLoc";
  for (size_t i = 0; i < std::size(kNaviParts); ++i) {
    std::string name = std::string("Lua Files\\Navigation\\") + kNaviParts[i] + suffix;
    // The local set spells one name with a small n; the archives ignore case anyway.
    if (g_serverType != 0 && g_serverType != 1 && i == 6) name = "Lua Files\\Navigation\\Navi_npcDistance_krLoc";
    const bool loaded = m_luaBridge->LoadScript(name.c_str(), true, false, false);
    if (i == 0 && !loaded) return;
  }
  if (g_opsHost.loadNaviData) g_opsHost.loadNaviData(WholeSessionOf(*this));
}
