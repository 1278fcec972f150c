#include "ui/ui_hosts.h"

#include <memory>
#include <string>
#include <utility>

#include "3dlib/gdi_text.h"
#include "app/colour.h"
#include "app/globals.h"
#include "app/language_factory.h"
#include "app/lua_bridge_host.h"
#include "app/mode_draw_host.h"
#include "app/mode_mgr.h"
#include "app/schedule_host.h"
#include "platform/saved_hosts.h"
#include "ui/chat_line.h"
#include "ui/embed_font.h"
#include "ui/language.h"
#include "ui/language_glue.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/render_adapters.h"
#include "ui/text_engine.h"
#include "ui/ui_rp_data.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

std::unique_ptr<UIRenderAdapters> g_renderAdapters;
// What InstallUIHosts changed in the shared hosts, for ClearUIHosts.
SavedHosts g_saved;

// The chat window takes its colours in GDI order (0x00BBGGRR).
uint32_t RgbToGdi(uint32_t rgb) { return SwapRedBlue(rgb & 0xFFFFFFu); }

}  // namespace

void InstallUIHosts() {
  LanguageFactory languages;
  languages.create = [](LanguageKind kind) { return MakeLanguageObject(static_cast<int>(kind)); };
  languages.destroy = DeleteLanguageObject;
  languages.getLocalizedPath = LocalizedPathOf;
  g_saved.Replace(GetLanguageFactory, SetLanguageFactory, languages);
  // The default font follows the user's own language (Turkish picks the
  // Turkish font in the Latin services) as the input-language object has it.
  g_saved.Replace(GetTextUserLanguageReader, SetTextUserLanguageReader,
                  TextUserLanguageReader{[] { return g_currentLanguage ? g_currentLanguage->GetDefaultLangId() : 0; }});

  g_saved.Edit(GetUIWindowHost, SetUIWindowHost,
               [](auto& edit) { edit(&UIWindowHost::getCurrentMode, [] { return g_modeMgr.GetCurMode(); }); });
  g_saved.Edit(GetLuaBridgeHost, SetLuaBridgeHost, [](auto& edit) { edit(&LuaBridgeHost::getMsgString, GetMsgStr); });
  g_saved.Edit(GetScheduleHost, SetScheduleHost, [](auto& edit) {
    edit(&ScheduleHost::getMsgStr, [](int id) { return std::string(GetMsgStr(id)); });
    edit(&ScheduleHost::isWindowOpen, [](int windowId) { return WindowMgr().GetWindow(windowId) != nullptr; });
  });
  g_saved.Edit(GetModeDrawHost(), [](auto& edit) {
    edit(&ModeDrawHost::chatLine,
         [](const std::string& text, uint32_t colour) { ShowChatLine(text, RgbToGdi(colour)); });
  });

  g_renderAdapters = std::make_unique<UIRenderAdapters>();
}

void InstallUIRenderHosts(UIWindowMgr* windowMgr) {
  if (g_renderAdapters) g_renderAdapters->Install(windowMgr);
}

void ClearUIRenderHosts() {
  if (g_renderAdapters) g_renderAdapters->Uninstall();
}

UIEotLoader* GetUIEotLoader() { return g_renderAdapters ? g_renderAdapters->GetEotLoader() : nullptr; }

void ClearUIHosts() {
  ClearUIRenderHosts();
  // The fonts' loader goes with the adapters: nothing may keep pointing at it.
  CEmbedFont::DestroyInstance();
  g_renderAdapters.reset();
  g_saved.Restore();
}

void ListUIHosts(HostList& out) {
  const UIWindowHost& window = GetUIWindowHost();
  out.push_back({"UIWindowHost.getCurrentMode", window.getCurrentMode != nullptr});
  out.push_back({"UIWindowHost.forgetWindow", window.forgetWindow != nullptr});
  out.push_back({"UITextEngine", GetUITextEngine() != nullptr});
  out.push_back({"UITextureLookup", GetUITextureLookup() != nullptr});
  out.push_back({"TextUserLanguageReader", GetTextUserLanguageReader() != nullptr});
  out.push_back({"ItemNameResolver", GetItemNameResolver() != nullptr});
  // The list is also asked for before start-up made the window manager.
  if (const UIWindowMgr* mgr = UIWindowMgr::GetInstance()) {
    out.push_back({"UIWindowMgr::Compositor", mgr->HasCompositor()});
    out.push_back({"UIWindowMgr::QuickSlotHook", mgr->HasQuickSlotHook()});
    out.push_back({"UIWindowMgr::HotKeyHook", mgr->HasHotKeyHook()});
    out.push_back({"UIWindowMgr::HideAllHook", mgr->HasHideAllHook()});
  }
}
