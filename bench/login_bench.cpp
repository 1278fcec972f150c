// The login road's wall time: from the login mode's first frame to the game
// mode's first frame, headless on the manual clock, against the scripted
// account, character and map servers on loopback (a token login, one server,
// a paged list of two characters). Start-up itself is not in the figure: the
// session, the window manager and the key stream are made once beforehand.

#include <benchmark/benchmark.h>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "mode/login_host.h"
#include "mode/mode_hosts.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/session.h"
#include "support/login_road.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

CMode* CurrentMode() { return g_modeMgr.GetCurMode(); }

void BM_LoginRoadToGameMode(benchmark::State& state) {
  plat::ScopedManualClock clock;
  CSession::CreateInstance();
  UIWindowMgr::CreateInstance();
  CReassemblyPacketMgr::CreateInstance();
  RegisterLoginWindows(*UIWindowMgr::GetInstance());
  UIWindowHost windows = GetUIWindowHost();
  windows.getCurrentMode = CurrentMode;
  SetUIWindowHost(windows);
  g_modeMgr.SetModeFactory(MakeMode);
  int reached = 0;
  for (auto _ : state) {
    testsupport::LoginRoadDriver road;
    g_loginStartState = 0;
    g_appActive = 1;
    road.Install();
    g_modeMgr.Run(kLoginModeType, "login.rsw");
    road.Uninstall();
    reached += road.GameFrames() == 1 && !road.TimedOut() ? 1 : 0;
    CTolvConnection::GetInstance()->Disconnect();
    ResetLoginShared();
  }
  state.counters["reached_game"] = reached;
  g_modeMgr.SetModeFactory(nullptr);
  windows.getCurrentMode = nullptr;
  SetUIWindowHost(windows);
  CReassemblyPacketMgr::DestroyInstance();
  UIWindowMgr::DestroyInstance();
  CSession::DestroyInstance();
}
BENCHMARK(BM_LoginRoadToGameMode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
