#pragma once
// The mode library's seams in the running program: the windows it owns (the
// login lists, window classes 2 and 186, and the replay control, 187) and what the client gives it (message pump,
// mouse, the game mode's mouse buttons). Called by the client's start-up once
// the window manager exists; ClearModeHosts empties the hosts again. Also the
// mode factory of the mode manager.

#include <functional>
#include <memory>

#include "platform/host_list.h"

class CMode;
class UIWindowMgr;
struct UIMouseInput;
struct MapMouseState;

struct ModeClientHooks {
  std::function<void()> pumpMessages;
  std::function<UIMouseInput()> readMouse;
  // The game mode's mouse buttons (GameModeHost in game_mode_hosts.h).
  int (*leftButtonState)() = nullptr;
  void (*resetMouseButtons)() = nullptr;
  void (*readMapMouse)(MapMouseState* out) = nullptr;
};

void InstallModeHosts(UIWindowMgr& windowMgr, ModeClientHooks hooks);
void ClearModeHosts();
// The actor classes the appear packets make (NPCs and monsters, ...).
void InstallActorMakers();
// Appends the mode library's hosts with whether each is set (start-up check).
void ListModeHosts(HostList& out);
// Registers the login windows' classes (tests that use the real windows).
void RegisterLoginWindows(UIWindowMgr& windowMgr);
// Registers the replay control window's class.
void RegisterReplayControlWindow(UIWindowMgr& windowMgr);
// The mode object of a mode type (0 login, 1 game); null for another type.
std::unique_ptr<CMode> MakeMode(int modeType);
