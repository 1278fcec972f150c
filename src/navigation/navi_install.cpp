#include "navigation/navi_install.h"

#include <cstring>
#include <string>
#include <vector>

#include "3dlib/ground15.h"
#include "3dlib/screen_prims.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "3dlib/world.h"
#include "app/lua_bridge_host.h"
#include "mode/game_mode_hosts.h"
#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_map_service_lists.h"
#include "navigation/world_map_wnd.h"
#include "navigation/world_view_data.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/saved_hosts.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "session/session.h"
#include "session/session_current_map.h"
#include "session/session_hooks.h"
#include "session/session_instance.h"
#include "session/session_map_tables.h"
#include "session/session_name_tables.h"
#include "session/session_ops_host.h"
#include "session/session_scripts.h"
#include "ui/chat_line.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "windows/windows_host.h"
#include "world/mode_services.h"

namespace {

// The pseudo-packets' record kind in the replay.
constexpr char kReplayRecordKind = 41;
// A bad position of the chat command.
constexpr int kNaviBadPosition = -100;
// The chat commands' routes: to a position, with the default options, shown
// in the window only when asked, for the command's object value.
constexpr int kChatCommandFlags = 5;
constexpr int kChatCommandObject = 1002;
// The map-name table's text for a map it does not know.
constexpr int kMsgUnknownMapName = 187;

NaviManager* Navi() { return NaviManager::GetInstance(); }

CWorld* CurrentWorld() { return RunningWorld(); }

NaviHost ProgramNaviHost() {
  NaviHost host;
  host.currentMapName = [] { return std::string(SessionCurrentMap().m_mapName); };
  host.aliasMapName = [](const std::string& name) {
    CResMgr* res = CResMgr::GetInstance();
    return res ? res->GetRealMapName(name) : name;
  };
  host.playerCell = [](int* x, int* y) { return GetRunningPlayerCell(x, y); };
  host.worldCells = []() -> const C3dAttr* { return CurrentWorld() ? CurrentWorld()->m_attr : nullptr; };
  host.worldGround = []() -> C3dGround* { return CurrentWorld() ? CurrentWorld()->m_ground : nullptr; };
  host.mapCells = [](const std::string& file) -> const C3dAttr* { return GetResAs<C3dAttr>(file); };
  host.msgText = [](int id) { return std::string(GetMsgStr(id)); };
  host.chatLine = [](const std::string& text, uint32_t colour) { ShowChatLine(text, colour); };
  host.messageBox = [](const std::string& text) { UIMessageBox(text, kBoxKindOkAlt, 0, kMessageBoxCaption, 280, 120); };
  host.errorBox = [](const std::string& text) { plat::ShowMessageBox("Error", text); };
  host.isWindowOpen = [](int id) { return GetWnd(id) != nullptr; };
  host.makeWindow = [](int id) { MakeWnd(id); };
  host.closeWindow = [](int id) { DeleteWnd(id); };
  host.raiseWindow = [](int id) {
    if (UIWindow* window = GetWnd(id)) PutWndOnTop(window);
  };
  host.refreshWindow = RefreshNaviWindow;
  host.pictureWidth = [](const std::string& path) {
    CTexMgr* textures = CTexMgr::Instance();
    CTexture* texture = textures ? textures->GetTexture(path.c_str(), false, true) : nullptr;
    return texture ? static_cast<int>(texture->GetImageWidth()) : 0;
  };
  host.texture = [](const std::string& path) -> CTexture* {
    CTexMgr* textures = CTexMgr::Instance();
    return textures ? textures->GetTexture(path.c_str(), false, true) : nullptr;
  };
  host.fileExists = [](const std::string& path) {
    CResMgr* res = CResMgr::GetInstance();
    return res && res->IsExistByString(path);
  };
  host.jobClassName = [](int job) { return std::string(SessionNameTables().GetJobClassName(job)); };
  host.recordReplay = [](const std::vector<uint8_t>& packet) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (replay && replay->GetState() == CReplayMgr::kRecording) replay->RecordBytes(packet, kReplayRecordKind, 0);
  };
  host.nowMs = [] { return plat::GetTickMs(); };
  host.markWorldMap = MarkOpenWorldMap;
  return host;
}

// --- The navigation's answers to the libraries below -------------------------------

class NaviOriginSink final : public UINaviOriginSink {
 public:
  void SetOrigin(const std::string& mapName, int x, int y) override {
    if (NaviManager* navi = Navi()) navi->SetOrigin(mapName, x, y);
  }
};
NaviOriginSink g_originSink;
// What InstallNaviHosts changed in the shared hosts, for ClearNaviHosts.
SavedHosts g_saved;

void StartFromLink(const UINaviLinkRequest& r) {
  if (NaviManager* navi = Navi())
    navi->StartNavigation(r.targetName, r.kind, r.flagBits, r.suppressWindow != 0, r.x, r.y, r.id);
}

void RequestFromLink(const std::string& text, int kind, bool silent) {
  if (NaviManager* navi = Navi()) navi->RequestNavigation(text, kind, silent);
}

void StartFromWindow(const UINaviRequest& r) {
  if (NaviManager* navi = Navi()) navi->StartNavigation(r.target, r.kind, r.value1, r.value2 != 0, r.x, r.y, r.tag);
}

void LoadFromSession(CSession& session) {
  if (NaviManager* navi = Navi()) navi->LoadData(session.m_luaBridge);
}

void ChatCommand(const std::string& map, const std::string& cell, const std::string* options) {
  NaviManager* navi = Navi();
  if (!navi) return;
  const auto [x, y] = NaviManager::ParseCellPair(cell);
  if (x < 0 || y < 0) {
    navi->ShowResultMsg(kNaviBadPosition, 1);
    return;
  }
  int flags = kChatCommandFlags;
  if (options) {
    bool scrolls = false, services = false, special = false;
    if (!NaviManager::ParseFlagTriple(*options, &scrolls, &services, &special)) {
      navi->ShowResultMsg(kNaviBadPosition, 1);
      return;
    }
    flags = (services ? 1 : 0) | (scrolls ? 2 : 0) | (special ? 4 : 0);
  }
  navi->StartNavigation(map, kNaviPointPosition, flags, true, x, y, kChatCommandObject);
}

GameNaviHooks MakeGameHooks() {
  GameNaviHooks hooks;
  hooks.useWorldCells = [] {
    if (NaviManager* navi = Navi()) navi->UseWorldCells();
  };
  hooks.refreshAfterMapEnter = [] {
    if (NaviManager* navi = Navi()) navi->RefreshAfterMapEnter();
  };
  hooks.playerMoved = [](int x, int y) {
    if (NaviManager* navi = Navi()) navi->OnPlayerMoved(x, y);
  };
  hooks.reset = [](bool full) {
    if (NaviManager* navi = Navi()) navi->Reset(full);
  };
  hooks.snapshot = [] { return Navi() ? Navi()->GetStateSnapshot() : std::vector<uint8_t>{}; };
  hooks.restoreSnapshot = [](const std::vector<uint8_t>& bytes) {
    if (NaviManager* navi = Navi()) navi->RestoreStateSnapshot(bytes);
  };
  hooks.playEvent = [](const uint8_t* packet, size_t length) {
    return Navi() && packet && Navi()->PlayReplayEvent(std::span(packet, length));
  };
  hooks.chatCommand = ChatCommand;
  hooks.serviceNotice = [](int value) {
    if (NaviManager* navi = Navi()) navi->OnServiceNotice(value);
  };
  hooks.start = [](const std::string& map, int kind, int flags, bool hidden, int x, int y, int value) {
    if (NaviManager* navi = Navi()) navi->StartNavigation(map, kind, flags, hidden, x, y, value);
  };
  hooks.drawRouteMarks = [](const C3dMatrix& view) {
    if (NaviManager* navi = Navi()) navi->DrawRouteMarks(view);
  };
  return hooks;
}

WorldViewHost ProgramWorldViewHost() {
  WorldViewHost host;
  host.lua = [] { return Session().m_luaBridge; };
  host.isKnownMap = [](const std::string& mapName) {
    const char* shown = SessionMapTables().GetMapDisplayName(mapName.c_str());
    return shown && std::string(shown) != GetMsgStr(kMsgUnknownMapName);
  };
  host.texture = [](const std::string& path) -> CTexture* {
    CTexMgr* textures = CTexMgr::Instance();
    return textures ? textures->GetTexture(path.c_str(), false, false) : nullptr;
  };
  // The picture is stretched over the rectangle.
  host.drawTexture = [](CTexture* texture, int x, int y, int w, int h) {
    if (texture)
      DrawScreenImage(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h),
                      0xFFFFFFFF, texture);
  };
  // The world's file name (".rsw"), as the world view names its maps.
  host.currentMapName = []() -> std::string { return RunningMapName(); };
  host.screenSize = [](int* width, int* height) {
    *width = UIScreenWidth();
    *height = UIScreenHeight();
  };
  host.errorBox = [](const std::string& text) { plat::ShowMessageBox("Error", text.c_str()); };
  // The session's map-position table is fitted to the same screen, once.
  host.fitMapPositions = [] { SessionMapTables().FitMapPositions(UIScreenWidth(), UIScreenHeight()); };
  return host;
}

}  // namespace

bool CreateNaviManager() {
  if (!NaviManager::CreateInstance()) return false;
  NaviManager::GetInstance()->SetHost(ProgramNaviHost());
  return true;
}

void DestroyNaviManager() { NaviManager::DestroyInstance(); }

void InstallNaviHosts() {
  g_saved.Edit(GetUIControlsHost, SetUIControlsHost, [](auto& edit) { edit(&UIControlsHost::navi, &g_originSink); });
  g_saved.Edit(GetUITextViewerHost, SetUITextViewerHost, [](auto& edit) {
    edit(&UITextViewerHost::startNavigation, StartFromLink);
    edit(&UITextViewerHost::requestNavigation, RequestFromLink);
  });
  g_saved.Edit(GetUIWindowsHost, SetUIWindowsHost,
               [](auto& edit) { edit(&UIWindowsHost::startNavigation, StartFromWindow); });
  g_saved.Edit(GetSessionOpsHost, SetSessionOpsHost,
               [](auto& edit) { edit(&SessionOpsHost::loadNaviData, LoadFromSession); });
  g_saved.Replace(GetGameNaviHooks, SetGameNaviHooks, MakeGameHooks());

  g_saved.Replace([]() -> const WorldViewHost& { return WorldViewData().Host(); },
                  [](WorldViewHost host) { WorldViewData().SetHost(std::move(host)); }, ProgramWorldViewHost());
  g_saved.Edit(GetSessionHooks, SetSessionHooks,
               [](auto& edit) { edit(&CSessionHooks::loadWorldViewData, [](CSession&) { WorldViewData().Load(); }); });
  g_saved.Edit(GetLuaBridgeHost, SetLuaBridgeHost, [](auto& edit) {
    edit(&LuaBridgeHost::addServiceMapText, AddServiceMapDestination);
    edit(&LuaBridgeHost::addMiniMapPosException, SetServiceMiniMapOffset);
  });
}

void ClearNaviHosts() { g_saved.Restore(); }

void ListNaviHosts(HostList& out) {
  auto put = [&out](const char* name, const auto& member) { out.push_back({name, static_cast<bool>(member)}); };
  if (const NaviManager* navi = NaviManager::GetInstance()) {
    const NaviHost& h = navi->Host();
    put("NaviHost.currentMapName", h.currentMapName);
    put("NaviHost.aliasMapName", h.aliasMapName);
    put("NaviHost.playerCell", h.playerCell);
    put("NaviHost.worldCells", h.worldCells);
    put("NaviHost.worldGround", h.worldGround);
    put("NaviHost.mapCells", h.mapCells);
    put("NaviHost.msgText", h.msgText);
    put("NaviHost.chatLine", h.chatLine);
    put("NaviHost.messageBox", h.messageBox);
    put("NaviHost.errorBox", h.errorBox);
    put("NaviHost.isWindowOpen", h.isWindowOpen);
    put("NaviHost.makeWindow", h.makeWindow);
    put("NaviHost.closeWindow", h.closeWindow);
    put("NaviHost.raiseWindow", h.raiseWindow);
    put("NaviHost.refreshWindow", h.refreshWindow);
    put("NaviHost.pictureWidth", h.pictureWidth);
    put("NaviHost.texture", h.texture);
    put("NaviHost.fileExists", h.fileExists);
    put("NaviHost.jobClassName", h.jobClassName);
    put("NaviHost.recordReplay", h.recordReplay);
    put("NaviHost.nowMs", h.nowMs);
    put("NaviHost.markWorldMap", h.markWorldMap);
  }
  const WorldViewHost& view = WorldViewData().Host();
  put("WorldViewHost.lua", view.lua);
  put("WorldViewHost.isKnownMap", view.isKnownMap);
  put("WorldViewHost.texture", view.texture);
  put("WorldViewHost.drawTexture", view.drawTexture);
  put("WorldViewHost.currentMapName", view.currentMapName);
  put("WorldViewHost.screenSize", view.screenSize);
  put("WorldViewHost.errorBox", view.errorBox);
  put("WorldViewHost.fitMapPositions", view.fitMapPositions);
}
