// Frames a player feels, on the GL device (EGL surfaceless; llvmpipe here),
// with the program's hosts, window classes and managers installed as its
// start-up installs them:
// - BM_CrowdedMapFrames: the game mode's frames on a generated map of 64 x 64
//   cells with 300 placed models, 200 walking sprite actors, 60 emitters with
//   5,000 live particles, the head-up windows and the chat window with lines.
//   Every frame ends when the GPU has finished it. The first second of play
//   (longer while the loader thread still links models) is reported apart
//   (first_second_worst_ms); after it, 150 frames: median_ms, worst_ms,
//   frames_over_50ms and worst_over_median (the worst frame beside the median
//   frame). No frame may be slower than 1.5 times the median frame
//   (stall_over_median, frame_stats.h: judged in an optimised full run).
// - BM_MapChange: leaving the map and entering it again from an archive, as a
//   map change does: the world and its resources freed, then the map read
//   from the archive, the world built with its loading frames (one a
//   percent), and the first frame of play. load_ms: archive to first frame;
//   stall_median_ms / stall_worst_ms: the longest wait for a frame in a load
//   (the median and the worst of the loads), stall_median_cpu_ms /
//   stall_worst_cpu_ms: the most CPU time the process spent between two
//   frames of a load (a wait for a core shows only in the first pair);
//   last_frame_median_ms /
//   last_frame_worst_ms: the wait for the first frame of play after the last
//   loading frame; steady_ms: the median frame of play on the same map
//   afterwards, and last_frame_over_steady.
// Compare the ratios within one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/gdi_text.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "client/hooks.h"
#include "client/managers.h"
#include "effect/effect_mgr.h"
#include "effect/emitter_effect.h"
#include "frame_stats.h"
#include "gl_bench.h"
#include "mode/game_mode.h"
#include "net/frame_timer.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/gfx_device.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "session/session_instance.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "smoke_run.h"
#include "still_mouse.h"
#include "support/temp_dir.h"
#include "tools/default_data_writer.h"
#include "tools/hpak_writer.h"
#include "tools/login_data_writer.h"
#include "tools/map_generator.h"
#include "tools/picture_writer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "walkers.h"
#include "windows/chat/chat_tabs.h"
#include "windows/windows_install.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchsupport::Walker;

constexpr int kActors = 200;
constexpr int kModels = 300;
constexpr int kEmitters = 60;
constexpr int kParticles = 5000;
constexpr int kTiles = 32;  // 64 x 64 cells, all in view
constexpr int kWidth = 1024, kHeight = 768;
constexpr double kSlowFrameMs = 50.0;
// The frames of play after the first second, and the slowest frame's most
// beside the median frame.
constexpr int64_t kFrames = 150;
constexpr double kMostOverMedian = 1.5;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What the program reads besides the map, under "<dir>/data": the default
// data (pictures, scripts and tables the managers load), the walker sprite
// and the particles' picture.
bool WriteProgramData(const testsupport::TempDir& dir, std::string* error) {
  const std::string data = dir.File("data");
  std::filesystem::create_directories(data);
  if (!tools::WriteDefaultData(data, dir.Path(), error)) return false;
  for (const char* name : {"walker", "shadow"}) benchsupport::WriteWalkerSprite(dir, name);
  std::vector<uint32_t> smoke(32 * 32);
  for (size_t i = 0; i < smoke.size(); ++i) smoke[i] = 0xFF000000u | static_cast<uint32_t>((i * 7) % 255) * 0x010101u;
  const std::vector<uint8_t> picture = tools::WriteBmp24(32, 32, smoke);
  testsupport::WriteHostFile(data + "/texture/smoke2.bmp", std::string(picture.begin(), picture.end()));
  return true;
}

// The generated map under folder: world, ground, cells, models and pictures.
bool WriteMapData(const std::string& folder, std::string* error) {
  std::filesystem::create_directories(folder);
  tools::MapSpec spec;
  spec.name = "benchmap";
  spec.tilesX = spec.tilesZ = kTiles;
  for (int i = 0; i < kModels; ++i) {  // a 20 x 15 grid over the whole map
    tools::MapModelPlacement m;
    m.x = -150.0f + 15.0f * static_cast<float>(i % 20);
    m.z = -140.0f + 19.0f * static_cast<float>(i / 20);
    spec.models.push_back(m);
  }
  if (!tools::WriteMap(folder, spec)) {
    *error = "cannot write the map";
    return false;
  }
  return true;
}

// The program around a game mode: managers, hosts, window classes and the GL
// device (behind a pass-through that waits for the GPU after each present
// and notes the time).
class Client {
 public:
  // archive: the map's files come from an archive instead of the data folder.
  explicit Client(bool archive) : m_cwd(m_dir.Path()) {
    if (!WriteProgramData(m_dir, &m_error)) return;
    if (archive) {
      if (!WriteMapData(m_dir.File("pack"), &m_error)) return;
      if (!tools::PackFolder(m_dir.File("pack"), m_dir.File("bench.hpf"))) {
        m_error = "cannot pack the map";
        return;
      }
      std::filesystem::remove_all(m_dir.File("pack"));
    } else if (!WriteMapData(m_dir.File("data"), &m_error)) {
      return;
    }
    InitTrigTables();
    plat::SetServiceCodePage(949);
    CFileMgr::CreateInstance();
    if (archive) CFileMgr::GetInstance()->AddPak("bench.hpf");
    CResMgr::CreateInstance();
    CreateSession();
    m_made = true;
    char name[64] = "Crowd";
    SessionStatus().SetCharacterName(name);
    SessionStatus().m_startX = SessionStatus().m_startY = 32;
    SessionOptions().m_isEffectOn = 1;
    UIWindowMgr::CreateInstance();
    UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
    mgr.SetScreenSize(kWidth, kHeight);
    mgr.SetHeadlessBoxes(true);
    InstallClientHooks();
    InstallResourceHooks();
    InstallRenderHooks(&mgr);
    benchsupport::InstallModeHostsWithStillMouse(mgr, kWidth / 2, kHeight / 2);
    RegisterGameWindows(mgr);
    const std::string texts = tools::MakeMsgStringTable();
    LoadMsgStringTableFromBuffer(texts.data(), texts.size());
    SubChatTab all;
    all.name = "Chat";
    all.options.fill(true);
    GetChatTabs().attached = {{0, all}};

    plat::GfxDeviceConfig config;
    config.width = kWidth;
    config.height = kHeight;
    std::string error;
    std::unique_ptr<plat::IGfxDevice> gl = plat::CreateGlDevice(config, &error);
    if (!gl) {
      m_error = "no GL device: " + error;
      return;
    }
    m_ready = true;
    auto tee = std::make_unique<TeeDevice>(std::move(gl));
    TeeDevice* device = tee.get();
    tee->afterPresent = [this, device] {
      device->Finish();
      m_presents.push_back(Clock::now());
      m_presentCpu.push_back(std::clock());
    };
    g_3dDevice.InitializeWithDevice(std::move(tee), 0);
    CTexMgr::CreateInstance();
    g_renderer = g_3dDevice.InitRenderer();
    g_renderer->SetViewport(kWidth, kHeight);
    const CResultMsg made = CreateManagers();
    if (!made.m_bOk) m_error = "the managers were not made: " + made.m_message;
    InitFrameTimer(60);
    ResetGameModeGlobals();
    g_gameModeGlobals.tipBoxShown = true;
  }

  ~Client() {
    LeaveMap();
    if (!m_made) return;
    DestroyManagers();
    ClearModeHosts();
    ClearRenderHooks();
    UIWindowMgr::DestroyInstance();
    ClearClientHooks();
    CResMgr::DestroyInstance();
    if (g_renderer) DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    CTexMgr::DestroyInstance();
    if (m_ready) g_3dDevice.DestroyObjects();
    CFontCache::Clear();
    ClearMsgStringTable();
    GetChatTabs() = SubChatTabLists{};
    DestroySession();
    CFileMgr::DestroyInstance();
  }

  const std::string& Error() const { return m_error; }

  // The map entered with its loading frames (and a camera that sees all of it).
  void EnterMap() {
    m_mode = std::make_unique<CGameMode>();
    m_mode->OnInit("benchmap.rsw");
    CView* view = m_mode->m_view;
    view->m_curDistance = view->m_destDistance = 1200.0f;
    view->m_curLatitude = view->m_destLatitude = -89.0f;
  }

  // The map left as a map change leaves it: the world, its resources and its
  // unused textures freed.
  void LeaveMap() {
    if (!m_mode) return;
    m_mode->OnExit();
    m_mode.reset();
    m_walkers.clear();
    CResMgr::GetInstance()->UnloadAll();
    CTexMgr::Instance()->PurgeUnused();
  }

  // The crowd: walkers, emitters, the chat window with lines.
  void AddCrowd() {
    for (int i = 0; i < kActors; ++i) {
      Walker* w = benchsupport::AddWalker(*m_mode->m_world, i);
      m_walkers.push_back(w);
      m_mode->CellToWorld(8 + (i % 20) * 2, 8 + (i / 20) * 4, &w->m_pos.x, &w->m_pos.z);
      Walk(w, i);
    }
    CEffectMgr& effects = *CEffectMgr::GetInstance();
    for (int i = 0; i < kEmitters; ++i) {
      float x = 0, z = 0;
      m_mode->CellToWorld(23 + (i % 10) * 2, 26 + (i / 10) * 2, &x, &z);  // near the player: none is culled
      auto* e = static_cast<CEmitterEffect*>(effects.LaunchEffect(0, CEmitterEffect::kEffectId, x, 0, z, 0, -1, false));
      if (!e) continue;
      // 5,000 between them, every particle born in the first steps and born
      // again as it dies.
      e->SetInitialCount(kParticles / kEmitters + (i < kParticles % kEmitters ? 1 : 0));
      e->m_rateRange[0] = e->m_rateRange[1] = 600;
      e->m_lifeRange[0] = 5;
      e->m_lifeRange[1] = 10;
      m_emitters.push_back(e);
    }
    UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
    mgr.SetWindowShow(kWndChat, true);
    for (int i = 0; i < 20; ++i) {
      const std::string line = "Crowd line " + std::to_string(i) + ": somebody says something on the map";
      mgr.SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), 0xFFFFFF);
    }
  }

  void Walk(Walker* w, int i) { benchsupport::Walk(*m_mode, w, i, 3); }

  // One frame of play with one logic step; it ends when the GPU is done.
  void Frame() {
    m_clock->Advance(16);
    m_mode->OnUpdate();
    for (size_t i = 0; i < m_walkers.size(); ++i)
      if (m_walkers[i]->m_state != CGameActor::kStateWalk) Walk(m_walkers[i], static_cast<int>(i));
  }

  int LinkedModels() const { return m_mode ? m_mode->m_world->GetLinkedCount() : 0; }
  // The particles the emitters hold, and those alive now (some wait to be
  // born again at any moment).
  int Particles() const {
    int n = 0;
    for (const CEmitterEffect* e : m_emitters) n += static_cast<int>(e->GetParticles().size());
    return n;
  }
  int LiveParticles() const {
    int n = 0;
    for (const CEmitterEffect* e : m_emitters) n += e->GetActiveSet().GetActiveCount();
    return n;
  }
  int ActorsOnScreen() const {
    int n = 0;
    for (const Walker* w : m_walkers)
      n += w->m_screenX > 0 && w->m_screenX < kWidth && w->m_screenY > 0 && w->m_screenY < kHeight;
    return n;
  }
  size_t OpenWindows() const { return UIWindowMgr::GetInstance()->GetTopWindows().size(); }

  std::vector<Clock::time_point> m_presents;
  std::vector<std::clock_t> m_presentCpu;  // the process's CPU time at each present

 private:
  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  std::string m_error;
  bool m_made = false;   // the managers below the device exist
  bool m_ready = false;  // the device exists
  std::unique_ptr<CGameMode> m_mode;
  std::vector<Walker*> m_walkers;           // owned by the world
  std::vector<CEmitterEffect*> m_emitters;  // owned by the effect manager
};

void BM_CrowdedMapFrames(benchmark::State& state) {
  Client client(false);
  if (!client.Error().empty()) return state.SkipWithError(client.Error().c_str());
  client.EnterMap();
  client.AddCrowd();
  // The first second of play, longer while the loader thread still links
  // models (at most 20 s).
  benchsupport::FrameTimes first;
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(1) ||
         (client.LinkedModels() < kModels && Clock::now() - start < std::chrono::seconds(20)))
    first.Time([&] { client.Frame(); });
  if (client.LinkedModels() < kModels)
    return state.SkipWithError(
        ("only " + std::to_string(client.LinkedModels()) + " of the models were linked").c_str());
  benchsupport::FrameTimes times;
  for (auto _ : state) times.Time([&] { client.Frame(); });
  times.Report(state);
  first.Report(state, "first_second_");
  state.counters["first_second_frames"] = static_cast<double>(first.Count());
  int slow = 0;
  for (double ms : times.Frames()) slow += ms > kSlowFrameMs;
  state.counters["frames_over_50ms"] = slow;
  state.counters["models"] = client.LinkedModels();
  state.counters["actorsOnScreen"] = client.ActorsOnScreen();
  state.counters["particles"] = client.Particles();
  state.counters["liveParticles"] = client.LiveParticles();
  state.counters["windows"] = static_cast<double>(client.OpenWindows());
  if (client.ActorsOnScreen() < kActors)
    state.SkipWithError((std::to_string(client.ActorsOnScreen()) + " of the actors were on screen").c_str());
  else if (client.Particles() < kParticles)
    state.SkipWithError(("the emitters hold " + std::to_string(client.Particles()) + " particles").c_str());
  else
    benchsupport::FailAboveTarget(state, "the slowest frame over the median frame", times.StallOverMedian(),
                                  kMostOverMedian, "x");
}
BENCHMARK(BM_CrowdedMapFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(benchsupport::IterationsOr(kFrames));

void BM_MapChange(benchmark::State& state) {
  Client client(true);
  if (!client.Error().empty()) return state.SkipWithError(client.Error().c_str());
  double loadMs = 0;
  // Per map change: the longest wait for a frame from the start of the load,
  // and the wait for the first frame of play after the last loading frame.
  benchsupport::FrameTimes stalls, lastFrames, steady;
  for (auto _ : state) {
    state.PauseTiming();
    client.LeaveMap();
    client.m_presents.clear();
    client.m_presentCpu.clear();
    state.ResumeTiming();
    const std::clock_t c0 = std::clock();
    const auto t0 = Clock::now();
    client.EnterMap();
    client.Frame();  // the first frame of play
    const auto t1 = Clock::now();
    state.PauseTiming();
    loadMs += Ms(t1 - t0);
    double stall = 0, stallCpu = 0;
    auto previous = t0;
    std::clock_t previousCpu = c0;
    for (size_t i = 0; i < client.m_presents.size(); ++i) {
      stall = std::max(stall, Ms(client.m_presents[i] - previous));
      stallCpu = std::max(stallCpu, static_cast<double>(client.m_presentCpu[i] - previousCpu) / CLOCKS_PER_SEC);
      previous = client.m_presents[i];
      previousCpu = client.m_presentCpu[i];
    }
    stalls.Add(stall / 1000.0);
    stalls.AddCpu(stallCpu);
    const size_t n = client.m_presents.size();
    if (n >= 2) {
      lastFrames.Add(Ms(client.m_presents[n - 1] - client.m_presents[n - 2]) / 1000.0);
      lastFrames.AddCpu(static_cast<double>(client.m_presentCpu[n - 1] - client.m_presentCpu[n - 2]) / CLOCKS_PER_SEC);
    }
    // The same map in play afterwards: the floor the load's frames compare with.
    for (int i = 0; i < 20; ++i) steady.Time([&] { client.Frame(); });
    state.ResumeTiming();
  }
  state.counters["load_ms"] = loadMs / static_cast<double>(state.iterations());
  stalls.Report(state, "stall_");
  lastFrames.Report(state, "last_frame_");
  state.counters["steady_ms"] = steady.MedianMs();
  state.counters["last_frame_over_steady"] = lastFrames.MedianMs() / std::max(steady.MedianMs(), 1e-9);
}
BENCHMARK(BM_MapChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(benchsupport::IterationsOr(8));

}  // namespace

BENCHMARK_MAIN();
