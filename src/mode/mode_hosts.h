#pragma once
// The mode library's seams in the running program: the login window it
// owns (window class 2) and what the client gives it (message pump, mouse). Called by
// the client's start-up once the window manager exists; ClearModeHosts
// empties the host again. Also the mode factory of the mode manager.

#include <functional>
#include <memory>

#include "platform/host_list.h"

class CMode;
class UIWindowMgr;
struct UIMouseInput;

struct ModeClientHooks {
  std::function<void()> pumpMessages;
  std::function<UIMouseInput()> readMouse;
};

void InstallModeHosts(UIWindowMgr& windowMgr, ModeClientHooks hooks);
void ClearModeHosts();
// Appends the mode library's hosts with whether each is set (start-up check).
void ListModeHosts(HostList& out);
// Registers the login windows' classes (tests that use the real windows).
void RegisterLoginWindows(UIWindowMgr& windowMgr);
// The mode object of a mode type (0 login, 1 game); null for another type.
std::unique_ptr<CMode> MakeMode(int modeType);
