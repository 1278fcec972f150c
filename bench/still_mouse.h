#pragma once
// The mode hosts the program's start-up installs (InstallModeHosts), with a
// mouse that rests on one point with no button down. The game mode's frame
// runs the window manager's frame, the picking and the cursor only through
// these hosts, so a benchmark of that frame installs them as the game does.

#include "mode/game_mode.h"
#include "mode/mode_hosts.h"
#include "ui/window_mgr.h"

namespace benchsupport {

inline int g_stillMouseX = 0, g_stillMouseY = 0;

inline void InstallModeHostsWithStillMouse(UIWindowMgr& mgr, int x, int y) {
  g_stillMouseX = x;
  g_stillMouseY = y;
  ModeClientHooks hooks;
  hooks.readMouse = [] {
    UIMouseInput input;
    input.x = g_stillMouseX;
    input.y = g_stillMouseY;
    return input;
  };
  hooks.leftButtonState = [] { return 0; };
  hooks.resetMouseButtons = [] {};
  hooks.readMapMouse = [](MapMouseState* out) {
    *out = MapMouseState{};
    out->x = g_stillMouseX;
    out->y = g_stillMouseY;
  };
  InstallModeHosts(mgr, std::move(hooks));
}

}  // namespace benchsupport
