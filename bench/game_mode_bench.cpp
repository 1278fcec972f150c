// A game-mode frame: CGameMode::OnUpdate on a generated map of 64 x 64
// cells, all of them in view, with 300 placed models and 200 walking sprite
// actors (body, head and shadow), one logic step per frame on the manual
// clock: packets (none), input, the world's tick, the camera, and the drawing
// of the ground, the models, the actors and the windows, flushed and
// presented. On the recording device (logging off) and on the GL device
// (EGL surfaceless; llvmpipe here). Targets on the recording device: 4 ms of
// CPU and 600 draw calls per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/model_res_types.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "mode/game_mode.h"
#include "net/frame_timer.h"
#include "platform/clock.h"
#include "platform/gfx_device.h"
#include "platform/gfx_record.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session.h"
#include "support/temp_dir.h"
#include "tools/map_generator.h"
#include "ui/window_mgr.h"
#include "walkers.h"
#include "world/game_actor.h"

namespace {

constexpr int kActors = 200;
constexpr int kModels = 300;
constexpr int kTiles = 32;  // 64 x 64 cells, all in view
constexpr int kWidth = 1024, kHeight = 768;

using benchsupport::Walker;

class Scene {
 public:
  explicit Scene(bool gl) : m_cwd(m_dir.Path()) {
    std::filesystem::create_directories(m_dir.File("data"));
    InitTrigTables();
    for (const char* name : {"walker", "shadow", "cursors"}) benchsupport::WriteWalkerSprite(m_dir, name);
    tools::MapSpec spec;
    spec.name = "benchmap";
    spec.tilesX = spec.tilesZ = kTiles;
    // 300 models on a 20 x 15 grid over the whole map.
    for (int i = 0; i < kModels; ++i) {
      tools::MapModelPlacement m;
      m.x = -150.0f + 15.0f * static_cast<float>(i % 20);
      m.z = -140.0f + 19.0f * static_cast<float>(i / 20);
      spec.models.push_back(m);
    }
    tools::WriteMap(m_dir.File("data"), spec);

    CFileMgr::CreateInstance();
    CResMgr::CreateInstance();
    RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
    CSession::CreateInstance();
    g_session->m_startX = g_session->m_startY = 32;
    UIWindowMgr::CreateInstance();
    if (gl) {
      plat::GfxDeviceConfig config;
      config.width = kWidth;
      config.height = kHeight;
      std::string error;
      std::unique_ptr<plat::IGfxDevice> device = plat::CreateGlDevice(config, &error);
      if (!device) {
        m_error = "no GL device: " + error;
        return;
      }
      g_3dDevice.InitializeWithDevice(std::move(device), 0);
    } else {
      auto device = std::make_unique<plat::GfxRecordDevice>(kWidth, kHeight);
      m_recording = device.get();
      m_recording->SetLogging(false);
      g_3dDevice.InitializeWithDevice(std::move(device), 0);
    }
    CTexMgr::CreateInstance();
    g_renderer = g_3dDevice.InitRenderer();
    g_renderer->SetViewport(kWidth, kHeight);
    InitFrameTimer(60);
    ResetGameModeGlobals();
    g_gameModeGlobals.tipBoxShown = true;

    m_mode = std::make_unique<CGameMode>();
    m_mode->OnInit("benchmap.rsw");
    // A camera high and far enough to see the whole map.
    CView* view = m_mode->m_view;
    view->m_curDistance = view->m_destDistance = 1200.0f;
    view->m_curLatitude = view->m_destLatitude = -89.0f;

    for (int i = 0; i < kActors; ++i) {
      Walker* w = benchsupport::AddWalker(*m_mode->m_world, i);
      m_walkers.push_back(w);
      m_mode->CellToWorld(8 + (i % 20) * 2, 8 + (i / 20) * 4, &w->m_pos.x, &w->m_pos.z);
      Walk(w, i);
    }
  }
  ~Scene() {
    if (m_mode) {
      m_mode->OnExit();
      m_mode.reset();
    }
    UIWindowMgr::DestroyInstance();
    CResMgr::DestroyInstance();
    if (g_renderer) DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
    CSession::DestroyInstance();
    CFileMgr::DestroyInstance();
  }

  void Walk(Walker* w, int i) { benchsupport::Walk(*m_mode, w, i, 3); }

  // One frame with one logic step.
  void Frame() {
    m_clock->Advance(16);
    m_mode->OnUpdate();
    for (size_t i = 0; i < m_walkers.size(); ++i)
      if (m_walkers[i]->m_state != CGameActor::kStateWalk) Walk(m_walkers[i], static_cast<int>(i));
  }

  int VisibleCells() const {
    return (g_viewTileBounds[2] - g_viewTileBounds[0] + 1) * (g_viewTileBounds[3] - g_viewTileBounds[1] + 1) * 4;
  }

  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  plat::GfxRecordDevice* m_recording = nullptr;
  std::unique_ptr<CGameMode> m_mode;
  std::vector<Walker*> m_walkers;
  std::string m_error;
};

void Run(benchmark::State& state, bool gl) {
  Scene scene(gl);
  if (!scene.m_error.empty()) {
    state.SkipWithError(scene.m_error.c_str());
    return;
  }
  // Until the loader thread has built every far model and the atlas cells
  // and textures exist.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int i = 0; i < 20 || (scene.m_mode->m_world->GetLinkedCount() < kModels &&
                             std::chrono::steady_clock::now() < deadline);
       ++i) {
    scene.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (scene.m_recording) scene.m_recording->ResetCounters();
  for (auto _ : state) scene.Frame();
  if (scene.m_recording)
    state.counters["drawCalls/frame"] = benchmark::Counter(static_cast<double>(scene.m_recording->DrawCalls()),
                                                           benchmark::Counter::kAvgIterations);
  state.counters["visibleCells"] = scene.VisibleCells();
  state.counters["models"] = scene.m_mode->m_world->GetLinkedCount();
  int onScreen = 0;
  for (const Walker* w : scene.m_walkers)
    onScreen += w->m_screenX > 0 && w->m_screenX < kWidth && w->m_screenY > 0 && w->m_screenY < kHeight;
  state.counters["actorsOnScreen"] = onScreen;
}

void BM_GameModeFrameOnTheRecordingDevice(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_GameModeFrameOnTheRecordingDevice)->Unit(benchmark::kMillisecond);

void BM_GameModeFrameOnTheGlDevice(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_GameModeFrameOnTheGlDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
