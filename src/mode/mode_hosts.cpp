#include "mode/mode_hosts.h"

#include "app/mode_mgr.h"
#include "mode/game_mode.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "mode/login_windows.h"
#include "platform/message_box.h"
#include "ui/ui_ids.h"
#include "ui/window_mgr.h"

namespace {

// Where the boxes of the system message set stand: (185, 300) on a 640 x 480
// screen, kept in proportion on larger ones.
void PlaceBox(int sw, int sh, int* x, int* y) {
  *x = 185 + (sw - 640) / 2;
  *y = 300 * sh / 480;
}

// The window manager has no modal box yet: the system box stands in, with
// the button kinds mapped onto its buttons and its answer onto control ids.
int SystemMessageBox(const std::string& text, int kind, int flag, const std::string& caption, int width,
                     int height) {
  switch (kind) {
    case kBoxYesNo:
      return plat::ShowMessageBox(caption, text, plat::MsgButtons::YesNo) == plat::MsgResult::Yes ? kBoxAnswerYes
                                                                                                  : kBoxAnswerNo;
    case kBoxCancel:
      plat::ShowMessageBox(caption, text, plat::MsgButtons::Ok);
      return kBoxAnswerCancel;
    default:
      plat::ShowMessageBox(caption, text, plat::MsgButtons::Ok);
      return kBoxAnswerOk;
  }
}

}  // namespace

void RegisterLoginWindows(UIWindowMgr& windowMgr) {
  UIWindowClass list;
  list.construct = [] { return std::make_unique<UISelectServerWnd>(); };
  list.width = UISelectServerWnd::kWidth;
  list.height = UISelectServerWnd::kHeight;
  list.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UISelectServerWnd::kWidth) / 2;
    *y = (sh - UISelectServerWnd::kHeight) / 2;
  };
  windowMgr.RegisterWindowClass(kWndSelectServer, std::move(list));

  UIWindowClass wait;
  wait.construct = [] { return std::make_unique<UIWaitWnd>(); };
  wait.width = 280;
  wait.height = 120;
  wait.place = PlaceBox;
  windowMgr.RegisterWindowClass(kWndWait, std::move(wait));

  UIWindowClass notice;
  notice.construct = [] { return std::make_unique<UINoticeConfirmWnd>(); };
  notice.width = 280;
  notice.height = 120;
  notice.place = PlaceBox;
  windowMgr.RegisterWindowClass(kWndNoticeConfirm, std::move(notice));
}

void InstallModeHosts(UIWindowMgr& windowMgr, ModeClientHooks hooks) {
  RegisterLoginWindows(windowMgr);
  LoginModeHost host;
  host.pumpMessages = std::move(hooks.pumpMessages);
  host.readMouse = std::move(hooks.readMouse);
  host.messageBox = SystemMessageBox;
  SetLoginModeHost(std::move(host));
}

void ClearModeHosts() { SetLoginModeHost(LoginModeHost{}); }

void ListModeHosts(HostList& out) {
  const LoginModeHost& host = GetLoginModeHost();
  out.push_back({"LoginModeHost.pumpMessages", static_cast<bool>(host.pumpMessages)});
  out.push_back({"LoginModeHost.readMouse", static_cast<bool>(host.readMouse)});
  out.push_back({"LoginModeHost.messageBox", static_cast<bool>(host.messageBox)});
}

std::unique_ptr<CMode> MakeMode(int modeType) {
  if (modeType == kLoginModeType) return std::make_unique<CLoginMode>();
  if (modeType == kGameModeType) return std::make_unique<CGameMode>();
  return nullptr;
}
