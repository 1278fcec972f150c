#include "app/app_hosts.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/client_info.h"
#include "app/error_msg.h"
#include "app/json_info_mgr.h"
#include "app/language_factory.h"
#include "app/lua_bridge_host.h"
#include "app/mode.h"
#include "app/mode_draw_host.h"
#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "app/schedule_host.h"
#include "net/connection.h"
#include "platform/saved_hosts.h"
#include "platform/window.h"
#include "resource/file.h"
#include "resource/res.h"
#include "resource/res_mgr.h"

namespace {

// What InstallAppHosts changed in the shared hosts, for ClearAppHosts.
SavedHosts g_saved;

void ErrorText(const char* text) { ErrorMsg(text); }

}  // namespace

void InstallAppHosts() {
  // Error boxes of every library go through the one error box, which must be
  // reachable: the cursor is let out of the window first.
  SetErrorMsgHook([] { plat::ClipCursorToMainWindow(false); });
  CFile::SetErrorHandler([](const std::string& text) { ErrorMsg(text); });
  SetResErrorBoxHandler([](const plat::BoxText& text) { ErrorMsg(text); });
  SetNetErrorMsg(ErrorText);

  // The scripts' messages go to whichever mode runs.
  g_saved.Edit(GetLuaBridgeHost, SetLuaBridgeHost, [](auto& edit) {
    edit(&LuaBridgeHost::sendModeMsg, [](int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) -> intptr_t {
      CMode* mode = g_modeMgr.GetCurMode();
      return mode ? mode->SendMsg(message, a, b, c, d) : 0;
    });
  });

  g_saved.Edit(GetModeHost, SetModeHost, [](auto& edit) {
    edit(&ModeHost::saveUserConfig, [] {
      if (JsonInfoMgr* mgr = JsonInfoMgr::GetInstance()) mgr->SaveUserConfig();
    });
    edit(&ModeHost::regionalHomepageUrl, [] { return std::string(kRegionalHomepageUrl); });
  });
}

void InstallAppResourceHosts(CResMgr& mgr) {
  mgr.SetChatLineSink([](const std::string& line, uint32_t colour) { AddChatLine(line, colour); });
  // The client information's pictures (the loading pictures) are resources:
  // the resource manager knows their folder.
  ClientInfo::SetResourceExistsQuery([](const char* name) {
    CResMgr* resources = CResMgr::GetInstance();
    return resources && resources->IsExist(name);
  });
}

void ClearAppHosts() {
  SetErrorMsgHook(nullptr);
  ClientInfo::SetResourceExistsQuery(nullptr);
  CFile::SetErrorHandler(nullptr);
  SetResErrorBoxHandler(nullptr);
  SetNetErrorMsg(nullptr);
  g_saved.Restore();
}

void ListAppHosts(HostList& out) {
  out.push_back({"ErrorMsgHook", GetErrorMsgHook() != nullptr});
  out.push_back({"CModeMgr::ModeFactory", g_modeMgr.HasModeFactory()});
  out.push_back({"ClientInfo::ResourceExistsQuery", ClientInfo::GetResourceExistsQuery() != nullptr});

  const LanguageFactory& languages = GetLanguageFactory();
  out.push_back({"LanguageFactory.create", languages.create != nullptr});
  out.push_back({"LanguageFactory.destroy", languages.destroy != nullptr});
  out.push_back({"LanguageFactory.getLocalizedPath", languages.getLocalizedPath != nullptr});

  const LuaBridgeHost& lua = GetLuaBridgeHost();
  out.push_back({"LuaBridgeHost.getMsgString", lua.getMsgString != nullptr});
  out.push_back({"LuaBridgeHost.sendModeMsg", lua.sendModeMsg != nullptr});
  out.push_back({"LuaBridgeHost.getCmdOnOffValue", lua.getCmdOnOffValue != nullptr});
  out.push_back({"LuaBridgeHost.setCmdOnOffValue", lua.setCmdOnOffValue != nullptr});
  out.push_back({"LuaBridgeHost.addSkill", lua.addSkill != nullptr});
  out.push_back({"LuaBridgeHost.addNeedSkill", lua.addNeedSkill != nullptr});
  out.push_back({"LuaBridgeHost.setEffectInfo", lua.setEffectInfo != nullptr});
  out.push_back({"LuaBridgeHost.addServiceMapText", lua.addServiceMapText != nullptr});
  out.push_back({"LuaBridgeHost.addMiniMapPosException", lua.addMiniMapPosException != nullptr});
  out.push_back({"LuaBridgeHost.addEntryQueue", lua.addEntryQueue != nullptr});
  out.push_back({"LuaBridgeHost.addIngredient", lua.addIngredient != nullptr});
  out.push_back({"LuaBridgeHost.subChatTabs", lua.subChatTabs != nullptr});

  const ModeHost& mode = GetModeHost();
  out.push_back({"ModeHost.sendWindowMgrMsg", static_cast<bool>(mode.sendWindowMgrMsg)});
  out.push_back({"ModeHost.showBalloon", static_cast<bool>(mode.showBalloon)});
  out.push_back({"ModeHost.deleteBalloon", static_cast<bool>(mode.deleteBalloon)});
  out.push_back({"ModeHost.saveUserConfig", static_cast<bool>(mode.saveUserConfig)});
  out.push_back({"ModeHost.regionalHomepageUrl", static_cast<bool>(mode.regionalHomepageUrl)});

  const ModeDrawHost& draw = GetModeDrawHost();
  out.push_back({"ModeDrawHost.drawActSprite", static_cast<bool>(draw.drawActSprite)});
  out.push_back({"ModeDrawHost.drawTexture", static_cast<bool>(draw.drawTexture)});
  out.push_back({"ModeDrawHost.drawScreenRect", static_cast<bool>(draw.drawScreenRect)});
  out.push_back({"ModeDrawHost.drawScreenText", static_cast<bool>(draw.drawScreenText)});
  out.push_back({"ModeDrawHost.screenWidth", static_cast<bool>(draw.screenWidth)});
  out.push_back({"ModeDrawHost.screenHeight", static_cast<bool>(draw.screenHeight)});
  out.push_back({"ModeDrawHost.saveScreen", static_cast<bool>(draw.saveScreen)});
  out.push_back({"ModeDrawHost.restoreScreen", static_cast<bool>(draw.restoreScreen)});
  out.push_back({"ModeDrawHost.drawScene", static_cast<bool>(draw.drawScene)});
  out.push_back({"ModeDrawHost.present", static_cast<bool>(draw.present)});
  out.push_back({"ModeDrawHost.saveScreenshot", static_cast<bool>(draw.saveScreenshot)});
  out.push_back({"ModeDrawHost.getMouse", static_cast<bool>(draw.getMouse)});
  out.push_back({"ModeDrawHost.drawLogo", static_cast<bool>(draw.drawLogo)});
  out.push_back({"ModeDrawHost.fadeOutStream", static_cast<bool>(draw.fadeOutStream)});
  out.push_back({"ModeDrawHost.fadeInStream", static_cast<bool>(draw.fadeInStream)});
  out.push_back({"ModeDrawHost.selectedServerName", static_cast<bool>(draw.selectedServerName)});
  out.push_back({"ModeDrawHost.characterId", static_cast<bool>(draw.characterId)});
  out.push_back({"ModeDrawHost.chatLine", static_cast<bool>(draw.chatLine)});

  const ScheduleHost& schedules = GetScheduleHost();
  out.push_back({"ScheduleHost.getMsgStr", static_cast<bool>(schedules.getMsgStr)});
  out.push_back({"ScheduleHost.isWindowOpen", static_cast<bool>(schedules.isWindowOpen)});
  out.push_back({"ScheduleHost.getFeedingState", static_cast<bool>(schedules.getFeedingState)});
}
