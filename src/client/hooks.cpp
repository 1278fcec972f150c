#include "client/hooks.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "3dlib/engine_host.h"
#include "3dlib/engine_hosts.h"
#include "app/app_hosts.h"
#include "app/mode_draw_host.h"
#include "client/crash_handler.h"
#include "client/main_window.h"
#include "client/mouse.h"
#include "client/movie_sink.h"
#include "effect/effect_hosts.h"
#include "item_links/item_hosts.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "mode/mode_hosts.h"
#include "navigation/navi_install.h"
#include "net/net_hosts.h"
#include "platform/log.h"
#include "platform/web_view.h"
#include "resource/res_mgr.h"
#include "resource/resource_hosts.h"
#include "session/session_hosts.h"
#include "session/session_instance.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "sound/opening_video.h"
#include "sound/sound_hosts.h"
#include "sound/web_browser.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/controls_hosts.h"
#include "ui/ui_hosts.h"
#include "windows/entry_queue_mgr.h"
#include "windows/items/item_store_wnd.h"
#include "windows/items/refining_wnd.h"
#include "windows/merchant/merchant_windows.h"
#include "windows/windows_host.h"
#include "windows/windows_install.h"
#include "world/able_to_make_effect.h"
#include "world/world_hosts.h"

namespace {

void PumpForMovie() { PumpMessages(); }

// The opening movie's pictures go to the screen through the renderer.
CMovieFrameSink g_movieSink;

// The crash report's game lines: the player's job and the cell where the
// character entered the map (plain reads, safe in the fault handler).
// A fault may come before the session is made or after it ends, so these
// ask whether it is live rather than assert on it.
const char* CrashJobName() { return SessionLive() ? SessionNameTables().GetJobClassName(SessionStatus().m_job) : ""; }
int CrashEntryX() { return SessionLive() ? SessionStatus().m_startX : 0; }
int CrashEntryY() { return SessionLive() ? SessionStatus().m_startY : 0; }

}  // namespace

void InstallClientHooks() {
  // Lowest library first: a library may build on what the ones below set.
  InstallAppHosts();
  Install3dHosts();
  InstallSoundHosts();
  InstallUIHosts();
  InstallSessionHosts();
  InstallItemHosts();
  InstallWorldHosts();
  InstallEffectHosts();
  InstallWindowsHosts();
  InstallNaviHosts();

  // The program's own answers.
  g_3dHost.setLastPosition = SetLastPosition;
  GetModeDrawHost().getMouse = [](int* x, int* y, int* leftButton) {
    if (x) *x = g_mouse.GetXPos();
    if (y) *y = g_mouse.GetYPos();
    if (leftButton) *leftButton = g_mouse.GetLBtn();
  };
  COpeningVideo::SetHost(&g_movieSink, PumpForMovie);
  // The embedded browser's pages: WebKit in windows of their own.
  CWebBrowser::SetViewMaker(plat::CreateWebView);
  ItemWindowHooks items = GetItemWindowHooks();
  items.setStorageTitle = SetStorageWindowTitle;
  items.showRefiningResult = ShowRefiningResult;
  items.printSaleList = MerchantPrintSaleList;
  items.printBuyList = MerchantPrintBuyList;
  items.markMirrorListReceived = MerchantMarkMirrorListReceived;
  items.showSetupAgain = MerchantShowSetupAgain;
  items.setTimedForm = MerchantSetTimedForm;
  items.setOpenTime = MerchantSetOpenTime;
  SetItemWindowHooks(items);
  // The entry queue's packets go to its manager.
  SetGamePacketHooks(GamePacketHooks{CEntryQueueMgr::HandlePacket});

  // The crash report's launch history, job and map lines come from the game.
  CrashReportHost crash;
  crash.launchHistory = CAbleToMakeEffect::GetCrashLaunchHistory();
  crash.jobName = CrashJobName;
  crash.mapName = GetCrashMapName;
  crash.mapEntryX = CrashEntryX;
  crash.mapEntryY = CrashEntryY;
  SetCrashReportHost(crash);
}

void InstallResourceHooks() {
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr) return;
  Install3dResourceHosts(*mgr);
  InstallAppResourceHosts(*mgr);
}

void InstallRenderHooks(UIWindowMgr* windowMgr) { InstallUIRenderHosts(windowMgr); }

void ClearRenderHooks() { ClearUIRenderHosts(); }

void InstallSessionUiHooks() {
  UIControlsHost controls = GetUIControlsHost();
  controls.luaBridge = SessionScripts().m_luaBridge;
  SetUIControlsHost(controls);
}

void ClearSessionUiHooks() {
  UIControlsHost controls = GetUIControlsHost();
  controls.luaBridge = nullptr;
  SetUIControlsHost(controls);
}

void ClearClientHooks() {
  SetGamePacketHooks(GamePacketHooks{});
  ClearSessionUiHooks();
  COpeningVideo::SetHost(nullptr, nullptr);
  CWebBrowser::SetViewMaker(nullptr);
  SetCrashReportHost(CrashReportHost{});
  GetModeDrawHost().getMouse = nullptr;
  ClearNaviHosts();
  ClearWindowsHosts();
  ClearEffectHosts();
  ClearWorldHosts();
  ClearItemHosts();
  ClearSessionHosts();
  ClearUIHosts();
  ClearSoundHosts();
  Clear3dHosts();
  ClearAppHosts();
}

HostList ListProgramHosts() {
  HostList hosts;
  ListResourceHosts(hosts);
  ListNetHosts(hosts);
  ListAppHosts(hosts);
  List3dHosts(hosts);
  ListSoundHosts(hosts);
  ListUIHosts(hosts);
  ListControlsHosts(hosts);
  ListSessionHosts(hosts);
  ListWorldHosts(hosts);
  ListModeHosts(hosts);
  ListWindowsHosts(hosts);
  ListNaviHosts(hosts);
  const CrashReportHost& crash = GetCrashReportHost();
  hosts.push_back({"CrashReportHost.launchHistory", crash.launchHistory != nullptr});
  hosts.push_back({"CrashReportHost.jobName", crash.jobName != nullptr});
  hosts.push_back({"CrashReportHost.mapName", crash.mapName != nullptr});
  hosts.push_back({"CrashReportHost.mapEntryX", crash.mapEntryX != nullptr});
  hosts.push_back({"CrashReportHost.mapEntryY", crash.mapEntryY != nullptr});
  return hosts;
}

std::vector<std::string> UnsetHostNames() {
  std::vector<std::string> names;
  for (const HostState& host : ListProgramHosts()) {
    if (!host.set) names.push_back(host.name);
  }
  return names;
}

namespace {

// Per run: the names left unset at each point reached, the first look only.
std::array<std::optional<std::vector<std::string>>, 3> g_reportedUnset;

}  // namespace

void ReportUnsetHosts(HostCheck when) {
  if (when == HostCheck::kStartUp) g_reportedUnset = {};
  std::optional<std::vector<std::string>>& report = g_reportedUnset[static_cast<size_t>(when)];
  if (report) return;
  report = UnsetHostNames();
#ifndef NDEBUG
  static const char* const kWhen[] = {"at start-up", "after the login", "on the map"};
  std::string line;
  for (const std::string& name : *report) line += (line.empty() ? "" : ", ") + name;
  TOLV_LOG(kDebug, "tolvaren", "%zu hosts left unset %s: %s", report->size(), kWhen[static_cast<size_t>(when)],
           line.c_str());
#endif
}

const std::vector<std::string>* GetReportedUnsetHosts(HostCheck when) {
  const std::optional<std::vector<std::string>>& report = g_reportedUnset[static_cast<size_t>(when)];
  return report ? &*report : nullptr;
}
