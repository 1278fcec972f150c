// The login road's wall time: from the login mode's first frame to the game
// mode's first frame, headless on the manual clock, against the scripted
// account, character and map servers on loopback (a token login, one server,
// a paged list of two characters), on the default data (the notice, list and
// box pictures, the cursor, shadow and digit sprites the modes load). A run
// that does not reach the game mode ends the benchmark with the login states
// it saw, so a broken set-up shows instead of a time. Start-up itself is not in the figure: the session, the window
// manager with the program's window classes and mode hosts, the message
// texts and the key stream are made once beforehand, and each run's servers,
// data folder and map are made with the clock paused.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/globals.h"
#include "app/mode_mgr.h"
#include "mode/login_host.h"
#include "mode/mode_hosts.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "session/session_instance.h"
#include "smoke_run.h"
#include "support/login_road.h"
#include "tools/default_data_writer.h"
#include "tools/login_data_writer.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "windows/feature_windows_install.h"
#include "windows/windows_install.h"

namespace {

CMode* CurrentMode() { return g_modeMgr.GetCurMode(); }

void BM_LoginRoadToGameMode(benchmark::State& state) {
  plat::ScopedManualClock clock;
  CreateSession();
  UIWindowMgr::CreateInstance();
  CReassemblyPacketMgr::CreateInstance();
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  mgr.SetHeadlessBoxes(true);
  // The window classes and mode hosts the program's start-up installs: the
  // road waits for the notice box, the list windows and the character select.
  InstallModeHosts(mgr, ModeClientHooks{});
  RegisterGameWindows(mgr);
  RegisterFeatureWindows(mgr);
  UIWindowHost windows = GetUIWindowHost();
  windows.getCurrentMode = CurrentMode;
  SetUIWindowHost(windows);
  const std::string texts = tools::MakeMsgStringTable();
  LoadMsgStringTableFromBuffer(texts.data(), texts.size());
  g_modeMgr.SetModeFactory(MakeMode);
  int reached = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto driver = std::make_unique<testsupport::LoginRoadDriver>();
    testsupport::LoginRoadDriver& road = *driver;
    std::string error;
    if (!tools::WriteDefaultData(road.ProgramFolder() + "/data", road.ProgramFolder(), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    g_loginStartState = 0;
    g_appActive = 1;
    road.Install();
    state.ResumeTiming();
    g_modeMgr.Run(kLoginModeType, "login.rsw");
    state.PauseTiming();
    road.Uninstall();
    const bool arrived = road.GameFrames() == 1 && !road.TimedOut();
    std::string seen;
    for (int s : road.States()) seen += " " + std::to_string(s);
    CTolvConnection::GetInstance()->Disconnect();
    ResetLoginShared();
    driver.reset();  // its servers and data folder go while the clock is paused
    if (!arrived) {
      state.SkipWithError(("the road did not reach the game mode; login states seen:" + seen).c_str());
      break;
    }
    ++reached;
    state.ResumeTiming();
  }
  state.counters["reached_game"] = reached;
  g_modeMgr.SetModeFactory(nullptr);
  windows.getCurrentMode = nullptr;
  SetUIWindowHost(windows);
  ClearModeHosts();
  ClearMsgStringTable();
  CReassemblyPacketMgr::DestroyInstance();
  UIWindowMgr::DestroyInstance();
  DestroySession();
}
BENCHMARK(BM_LoginRoadToGameMode)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(benchsupport::IterationsOr(20));

}  // namespace

BENCHMARK_MAIN();
