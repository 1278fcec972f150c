#include "client/main_window.h"

#include <optional>
#include <string>
#include <type_traits>

#include "3dlib/device.h"
#include "app/globals.h"
#include "app/mode_host.h"
#include "app/run_report.h"
#include "client/mouse.h"
#include "client/startup_trace.h"
#include "net/frame_timer.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "session/session_option_switches.h"
#include "sound/opening_video.h"
#include "ui/ime_windows.h"
#include "ui/language.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

CDisplayOptions g_displayOptions;

namespace {

constexpr int kScMove = 0xF010, kScMinimize = 0xF020, kScMouseMenu = 0xF090, kScRestore = 0xF120,
              kScMonitorPower = 0xF170;

// The window's handle as game code sees it: the platform's SDL window, or
// this placeholder when headless.
int g_headlessWindowTag = 0;

bool FirstPress(intptr_t keyData) { return (static_cast<uint32_t>(keyData) & (1u << 30)) == 0; }

intptr_t DefaultWndProc(int message, intptr_t wParam, intptr_t lParam) {
  switch (message) {
    case plat::kWmSysCommand:
      switch (static_cast<int>(wParam & 0xFFF0)) {
        case plat::kScClose:
          return MainWndProc(g_hMainWnd, plat::kWmClose, 0, 0);
        case kScMinimize:
          plat::MinimizeMainWindow();
          return 0;
        default:
          return 0;
      }
    case plat::kWmSysKeyDown:
      // Alt+F4 is the system's close command.
      if (wParam == 0x73 && (lParam & (1 << 29)))
        return MainWndProc(g_hMainWnd, plat::kWmSysCommand, plat::kScClose, 0);
      return 0;
    default:
      return 0;
  }
}

// A character typed with a key is text only while the movie window is closed
// and the window manager counted the key as typing.
bool CharacterIsTyped(const UIWindowMgr* mgr) { return mgr && !mgr->GetWindow(kWndMovie) && mgr->GetTextInputFlag(); }

void OnKeyDown(intptr_t key, intptr_t keyData) {
  if (COpeningVideo::OnKeyDown(static_cast<int>(key)) == 0) return;
  // Keys reach the main window before start-up made the window manager and
  // after shutdown took it down.
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (!mgr) return;
  if (UIWindow* movie = mgr->GetWindow(kWndMovie)) {
    movie->SendMsg(nullptr, kMsgMovieKey, key);
    return;
  }
  if (mgr->OnKeyDown(static_cast<int>(key), keyData, FirstPress(keyData))) return;
  if (!mgr->GetTextInputFlag()) {
    mgr->ResetChatInput();
    return;
  }
  if (mgr->IsChatInputFocused() && g_serviceType != 15 && mgr->ProcessShortcutKey(static_cast<int>(key), keyData)) {
    return;
  }
  UIWindow* focus = mgr->GetFocus();
  if (!(focus && focus->SendMsg(nullptr, plat::kWmKeyDown, key, keyData) == 3) && g_currentLanguage) {
    g_currentLanguage->OnKeyDown(static_cast<int>(key), keyData);
  }
}

// The option key where an older version kept the display values.
std::string OptionKeyPath() { return g_programKey + "\\Option"; }

// Once: the display values an older version kept in the registry go to the
// session's option values where the options file has none (the window
// position, which the session takes from the window itself at shutdown, to
// the returned placement; -1 for none), and are deleted from the registry,
// so the options file alone keeps them from the next save on.
WindowPlacement MigrateRegistryDisplayOptions(CSessionOptions& session) {
  WindowPlacement position{-1, -1};
  std::optional<plat::RegKey> key = plat::RegKey::Open(plat::RegRoot::CurrentUser, OptionKeyPath());
  if (!key) return position;
  auto take = [&](const char* name, const char* optionKey, auto& value) {
    uint32_t old = 0;
    if (!key->GetDword(name, old)) return;
    if (session.GetOptionValue(optionKey, -1) == -1) value = static_cast<std::remove_reference_t<decltype(value)>>(old);
    key->DeleteValue(name);
  };
  COptionDisplay& mode = session.Display();
  take("WIDTH", "WIDTH", mode.width);
  take("HEIGHT", "HEIGHT", mode.height);
  take("BITPERPIXEL", "BITPERPIXEL", mode.bitPerPixel);
  take("ISFULLSCREENMODE", "ISFULLSCREENMODE", mode.isFullScreen);
  take("Window_Width", "OLD_WIDTH", mode.oldWidth);
  take("Window_Height", "OLD_HEIGHT", mode.oldHeight);
  take("MOUSEEXCLUSIVE", "MouseExclusive", session.m_mouseExclusive);
  take("Window_XPos", "Window_XPos", position.x);
  take("Window_YPos", "Window_YPos", position.y);
  return position;
}

}  // namespace

void LoadDisplayOptions() {
  g_displayOptions = CDisplayOptions{};
  CSessionOptions& session = SessionOptions();
  const WindowPlacement oldPosition = MigrateRegistryDisplayOptions(session);
  COptionDisplay& mode = session.Display();
  // A mode the device cannot make falls back to the default.
  if (mode.width < 640 || mode.width > 7680 || mode.height < 480 || mode.height > 4320) {
    mode.width = 1024;
    mode.height = 768;
  }
  if (mode.bitPerPixel != 16 && mode.bitPerPixel != 32) mode.bitPerPixel = 32;
  CDisplayOptions& o = g_displayOptions;
  o.width = mode.width;
  o.height = mode.height;
  o.bitsPerPixel = mode.bitPerPixel;
  o.fullScreen = mode.isFullScreen;
  o.windowXPos = session.GetOptionValue("Window_XPos", oldPosition.x);
  o.windowYPos = session.GetOptionValue("Window_YPos", oldPosition.y);
  o.windowWidth = mode.oldWidth;
  o.windowHeight = mode.oldHeight;
  o.mouseExclusive = session.m_mouseExclusive;
}

WindowPlacement ComputeWindowPlacement(int screenWidth, int screenHeight, const CDisplayOptions& o) {
  if (o.fullScreen) return {};
  const int centreX = (screenWidth - o.width) / 2;
  const int centreY = (screenHeight - o.height) / 2;
  WindowPlacement p{centreX, centreY};
  if (o.windowWidth == o.width && o.windowHeight == o.height) {
    if (o.windowXPos != -1) p.x = o.windowXPos;
    if (o.windowYPos != -1) p.y = o.windowYPos;
  }
  if (p.x > screenWidth - o.width) p.x = centreX;
  if (p.y > screenHeight - o.height) p.y = centreY;
  if (p.x < 0) p.x = 0;
  if (p.y < 0) p.y = 0;
  return p;
}

bool CreateMainWindow() {
  int screenWidth = 0, screenHeight = 0;
  plat::GetDesktopSize(screenWidth, screenHeight);
  const WindowPlacement at = ComputeWindowPlacement(screenWidth, screenHeight, g_displayOptions);
  plat::MainWindowDesc desc;
  desc.title = g_programName;
  desc.x = at.x;
  desc.y = at.y;
  desc.width = g_displayOptions.width;
  desc.height = g_displayOptions.height;
  desc.fullScreen = g_displayOptions.fullScreen != 0;
  if (!plat::CreateMainWindow(desc)) {
    plat::ShowMessageBox("ERROR", "Window Creation Failed", plat::MsgButtons::Ok, plat::MsgIcon::Error);
    return false;
  }
  g_hMainWnd = plat::GetMainWindowHandle() ? plat::GetMainWindowHandle() : &g_headlessWindowTag;
  if (!desc.fullScreen) {
    g_displayOptions.windowXPos = at.x;
    g_displayOptions.windowYPos = at.y;
  }
  MainWndProc(g_hMainWnd, plat::kWmCreate, 0, 0);
  g_programFolder = plat::GetCurrentFolder().substr(0, kProgramFolderMaxLen);
  return true;
}

void SetAppActive(bool active) {
  g_appActive = active ? 1 : 0;
  // No process priorities here; clipping follows the option.
  if (active && g_displayOptions.mouseExclusive) ClipCursorToWindow();
  if (!active) plat::ClipCursorToMainWindow(false);
}

void ClipCursorToWindow() { plat::ClipCursorToMainWindow(true); }

intptr_t MainWndProc(void* window, int message, intptr_t wParam, intptr_t lParam) {
  // The main window is made before the window manager and outlives it: its
  // first and last messages come while there is none.
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  const bool fullScreen = g_displayOptions.fullScreen != 0;
  switch (message) {
    case plat::kWmTextInput: {
      // The input method's composition and commits: they never act as keys.
      if (!g_currentLanguage || !lParam) return 0;
      const auto& event = *reinterpret_cast<const plat::TextInputEvent*>(lParam);
      // A key's own character is a character message: a key the window
      // manager did not take as typing (a hot key, the hot-key editor's
      // binding) types nothing, nor does any key while the movie plays.
      if (event.kind == plat::TextInputEvent::Kind::Commit && event.fromKey && !CharacterIsTyped(mgr)) return 0;
      DispatchTextInputEvent(*g_currentLanguage, event, mgr);
      return 0;
    }
    case plat::kWmCreate:
      return 0;
    case plat::kWmDestroy:
      if (!g_homepageUrl.empty()) plat::OpenUrl(g_homepageUrl);
      return 0;
    case plat::kWmMove:
      if (!g_appActive && !fullScreen && g_3dDevice.GetDevice()) g_3dDevice.Flip(true);
      return 0;
    case plat::kWmActivate:
      if (fullScreen) {
        if (g_appActive) {
          g_needRestoreSurfaces = 1;
          plat::MaximizeMainWindow();
        } else if (mgr && mgr->FindWebBrowser(static_cast<uintptr_t>(lParam))) {
          SetAppActive(true);
        } else {
          plat::MinimizeMainWindow();
        }
      } else if (g_appActive) {
        g_needRestoreSurfaces = 1;
      }
      return 1;
    case plat::kWmSetFocus:
    case plat::kWmKillFocus:
      if (COpeningVideo::IsPlaying()) COpeningVideo::Pause(message == plat::kWmKillFocus);
      return DefaultWndProc(message, wParam, lParam);
    case plat::kWmPaint:
      return 0;
    case plat::kWmClose:
      NoteRunEnd("the window was closed");
      g_quitFlag = 1;
      if (g_serviceType == 11) OpenRegionalHomepage();
      return 0;
    case plat::kWmEraseBkgnd:
      return 1;
    case plat::kWmSetCursor:
      if (!fullScreen) {
        if (g_displayOptions.mouseExclusive || (lParam & 0xFFFF) == plat::kHitClient) {
          plat::ShowSystemCursor(false);
        } else {
          plat::ShowSystemCursor(true);
          g_mouse.SetXPos(-100);
          g_mouse.SetYPos(-100);
        }
      }
      return 0;
    case plat::kWmNcActivate:
      SetAppActive((wParam & 0xFFFF) != 0);
      if (wParam & 0xFFFF) ResetFrameTimer();
      return DefaultWndProc(message, wParam, lParam);
    case plat::kWmKeyDown:
      OnKeyDown(wParam, lParam);
      return 0;
    case plat::kWmKeyUp:
      if (mgr) {
        mgr->OnKeyUp(static_cast<int>(wParam));  // also a Tab released under another held key
        if (wParam == plat::kVkPrintScreen) mgr->OnKeyDown(plat::kVkPrintScreen, lParam, true);
      }
      return 0;
    case plat::kWmChar:
      if (!CharacterIsTyped(mgr)) return 0;
      if (g_currentLanguage) g_currentLanguage->OnChar(static_cast<int>(wParam), lParam);
      return 0;
    case plat::kWmSysKeyDown:
      if (mgr && mgr->OnKeyDown(static_cast<int>(wParam), lParam, FirstPress(lParam))) return 0;
      return DefaultWndProc(message, wParam, lParam);
    case plat::kWmSysCommand: {
      const int command = static_cast<int>(wParam & 0xFFF0);
      if (command == plat::kScClose) return DefaultWndProc(message, wParam, lParam);
      if (command == kScMove || command == kScMinimize || command == kScMouseMenu || command == kScRestore ||
          command == kScMonitorPower) {
        return fullScreen ? 0 : DefaultWndProc(message, wParam, lParam);
      }
      if (command == plat::kScKeyMenu && lParam == ' ') return DefaultWndProc(message, wParam, lParam);
      return 0;
    }
    case plat::kWmMouseMove:
    case plat::kWmLButtonDown:
    case plat::kWmLButtonUp:
    case plat::kWmLButtonDblClk:
    case plat::kWmRButtonDown:
    case plat::kWmRButtonUp:
    case plat::kWmRButtonDblClk:
    case plat::kWmMouseWheel:
      g_mouse.OnMessage(message, wParam, lParam);
      return DefaultWndProc(message, wParam, lParam);
    case plat::kWmEnterMenuLoop:
    case plat::kWmEnterSizeMove:
      g_appActive = 0;
      return DefaultWndProc(message, wParam, lParam);
    case plat::kWmExitMenuLoop:
    case plat::kWmExitSizeMove:
      SetAppActive(!plat::IsMainWindowMinimized());
      return DefaultWndProc(message, wParam, lParam);
    default:
      return DefaultWndProc(message, wParam, lParam);
  }
  (void)window;
}

int PumpMessages() {
  plat::WindowMessage message;
  while (plat::PeekWindowMessage(message)) {
    if (message.message == plat::kWmTextInput) {
      MainWndProc(g_hMainWnd, message.message, 0, reinterpret_cast<intptr_t>(&message.text));
    } else {
      MainWndProc(g_hMainWnd, message.message, message.wParam, message.lParam);
    }
  }
  return 0;
}

void CloseMainWindow() {
  TraceStartupStep("CloseMainWindow");
  PumpMessages();
  MainWndProc(g_hMainWnd, plat::kWmDestroy, 0, 0);
  plat::DestroyMainWindow();
  g_hMainWnd = nullptr;
}
