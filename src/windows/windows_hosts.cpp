#include "windows/windows_hosts.h"

#include <string>

#include "app/lua_bridge_host.h"
#include "sound/web_browser.h"
#include "ui/controls/text_viewer.h"
#include "windows/entry_queue_mgr.h"

namespace {

// The page a text viewer's link opens: pages open in the system browser.
CWebBrowser g_linkBrowser;

void OpenLinkPage(const std::string& address, int width, int height, bool showAddressBar) {
  g_linkBrowser.CreateEmbedded(nullptr, nullptr, width, height);
  g_linkBrowser.ShowAddressBar(showAddressBar);
  g_linkBrowser.Navigate(address);
}

}  // namespace

void InstallWindowsHosts() {
  LuaBridgeHost lua = GetLuaBridgeHost();
  lua.addEntryQueue = [](const EntryQueueRecord& record) {
    if (CEntryQueueMgr* mgr = CEntryQueueMgr::GetInstance()) mgr->Add(record);
  };
  SetLuaBridgeHost(lua);

  UITextViewerHost viewer = GetUITextViewerHost();
  viewer.openBrowser = OpenLinkPage;
  SetUITextViewerHost(viewer);
}

void ClearWindowsHosts() {
  LuaBridgeHost lua = GetLuaBridgeHost();
  lua.addEntryQueue = nullptr;
  SetLuaBridgeHost(lua);
  UITextViewerHost viewer = GetUITextViewerHost();
  viewer.openBrowser = nullptr;
  SetUITextViewerHost(viewer);
}
