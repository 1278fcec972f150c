#include "mode/game_mode_hosts.h"

#include "app/lua_bridge_host.h"
#include "app/mode_mgr.h"
#include "mode/game_mode.h"
#include "session/session.h"

namespace {

// A request of the scripts or the session to the running mode.
intptr_t SendToCurrentMode(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  CMode* mode = g_modeMgr.GetCurMode();
  return mode ? mode->SendMsg(message, a, b, c, d) : 0;
}

}  // namespace

void InstallGameModeHosts(const GameModeHost& host) {
  SetGameModeHost(host);
  LuaBridgeHost lua = GetLuaBridgeHost();
  lua.sendModeMsg = SendToCurrentMode;
  SetLuaBridgeHost(lua);
  CSessionHooks session = GetSessionHooks();
  session.sendModeMsg = SendToCurrentMode;
  SetSessionHooks(session);
}

void ClearGameModeHosts() {
  SetGameModeHost(GameModeHost{});
  LuaBridgeHost lua = GetLuaBridgeHost();
  lua.sendModeMsg = nullptr;
  SetLuaBridgeHost(lua);
  CSessionHooks session = GetSessionHooks();
  session.sendModeMsg = nullptr;
  SetSessionHooks(session);
}
