#include "windows/windows_host.h"

#include "net/tolv_connection.h"
#include "platform/message_box.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "windows/charselect/char_windows_host.h"
#include "world/mode_entry_state.h"
#include "world/mode_services.h"

namespace {
UIWindowsHost g_windowsHost;  // per process, set at start-up
}  // namespace

void SetUIWindowsHost(const UIWindowsHost& host) { g_windowsHost = host; }
const UIWindowsHost& GetUIWindowsHost() { return g_windowsHost; }

void ListWindowsHosts(HostList& out) {
  const UIWindowsHost& host = g_windowsHost;
  out.push_back({"UIWindowsHost.messageBox", host.messageBox != nullptr});
  out.push_back({"UIWindowsHost.mapAllowsItemRevival", host.mapAllowsItemRevival != nullptr});
  out.push_back({"UIWindowsHost.hasStatusIcon", host.hasStatusIcon != nullptr});
  out.push_back({"UIWindowsHost.chatRoomFlags", host.chatRoomFlags != nullptr});
  out.push_back({"UIWindowsHost.isPartyLeader", host.isPartyLeader != nullptr});
  out.push_back({"UIWindowsHost.startNavigation", host.startNavigation != nullptr});
  out.push_back({"UIWindowsHost.isSwapEquipmentShown", host.isSwapEquipmentShown != nullptr});
  out.push_back({"UIWindowsHost.setMapFog", host.setMapFog != nullptr});
  out.push_back({"UIWindowsHost.refreshAuras", host.refreshAuras != nullptr});
  out.push_back({"UIWindowsHost.effectSwitched", host.effectSwitched != nullptr});
  out.push_back({"CharWindowsHost", GetCharWindowsHost() != nullptr});
}

intptr_t SendGameModeRequest(int request, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  return SendModeRequest(request, a, b, c, d);
}

bool IsPlayerDead() {
  const CModeEntryState* entry = RunningEntryState();
  return entry && entry->m_bPlayerDead != 0;
}

int ShowWindowsMessageBox(const char* text, const char* caption, bool okCancel, int w, int h) {
  if (g_windowsHost.messageBox) return g_windowsHost.messageBox(text, caption, okCancel, w, h);
  const plat::MsgResult result =
      plat::ShowMessageBox(caption ? caption : "", text ? text : "",
                           okCancel ? plat::MsgButtons::OkCancel : plat::MsgButtons::Ok, plat::MsgIcon::Information);
  return result == plat::MsgResult::Ok ? kMsgBoxOk : kMsgBoxCancel;
}

void SendWindowPacket(const std::vector<uint8_t>& packet) {
  if (g_windowsHost.sendPacket) {
    g_windowsHost.sendPacket(packet);
    return;
  }
  std::vector<uint8_t> copy = packet;  // the connection scrambles the id in place
  Connection().SendPacket(static_cast<int>(copy.size()), copy.data());
}

bool ToggleWindow(int windowId) {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.DeleteWindow(windowId)) return true;
  mgr.MakeWindow(windowId);
  return false;
}

void MoveWindowTo(int windowId, int x, int y) {
  if (UIWindow* window = WindowMgr().GetWindow(windowId)) window->Move(x, y);
}
