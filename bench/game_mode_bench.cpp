// A game-mode frame: CGameMode::OnUpdate on a generated map of 64 x 64
// cells, all of them in view, with 300 placed models and 200 walking sprite
// actors (body, head and shadow), one logic step per frame on the manual
// clock: packets (none), input (the window manager's frame, with no window
// open, the picking and the cursor under a mouse that rests mid-screen), the
// world's tick, the camera, and the drawing of the ground, the models and the
// actors, flushed and presented. On the recording device (logging off) and on
// the GL device (EGL surfaceless; llvmpipe here). Targets on the recording
// device: 4 ms of CPU and 600 draw calls per frame. On the GL device the
// frames run as the program runs them, each present leaving the GPU at most
// two frames behind, and no frame of 300 may be slower than 1.5 times the
// median frame (stall_over_median, frame_stats.h: judged in an optimised
// full run, where a frame that only waited for a core on a busy machine is
// not a stall).
//
// The renderer joins faces that share a texture into one call, and every
// actor here draws from one sprite and every model from one picture, so the
// frame takes a handful of calls; the triangles the device received are the
// proof that the ground, the models and the actors were drawn. Before the
// timed frames, two frames without a logic step (the water keeps its wave)
// are drawn with the actors hidden and shown: the actors' share and the rest
// must each hold what the scene has, and the scene must have all its models
// linked and its actors on screen, or the benchmark ends with an error
// instead of a figure.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "3dlib/actor.h"
#include "3dlib/device.h"
#include "3dlib/model_res_types.h"
#include "3dlib/node.h"
#include "3dlib/picking.h"
#include "3dlib/quadtree.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "frame_stats.h"
#include "mode/game_mode.h"
#include "net/frame_timer.h"
#include "platform/clock.h"
#include "platform/gfx_device.h"
#include "platform/gfx_record.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "still_mouse.h"
#include "support/temp_dir.h"
#include "tools/map_generator.h"
#include "tools/model_writers.h"
#include "ui/window_mgr.h"
#include "walkers.h"

namespace {

constexpr int kActors = 200;
constexpr int kModels = 300;
constexpr int kTiles = 32;  // 64 x 64 cells, all in view
constexpr int kWidth = 1024, kHeight = 768;
// The frames of the GL device's judged run, and the slowest frame's most.
constexpr int64_t kGlFrames = 300;
constexpr double kMostOverMedian = 1.5;
// What one frame draws at the least: the ground's tiles, the models' faces
// (two triangles each) and each actor's body, head and shadow (a quad each).
constexpr uint64_t kGroundTriangles = 2 * kTiles * kTiles;
constexpr uint64_t kModelTriangles = 2 * kModels;
constexpr uint64_t kActorTriangles = 3 * 2 * kActors;

using benchsupport::Walker;

// A model that rises into the line between the camera and the player: the
// generated map's one-face-pair grid stood up as a slanted panel 12 units
// wide and deep and 60 tall (the y axis grows downwards).
constexpr char kTallModel[] = "tall.rsm";
void WriteTallModel(const std::string& dataFolder) {
  tools::RsmFile tall = tools::MakeGridRsm(2);
  tall.volumes.push_back(tools::RsmVolume{});
  for (std::array<float, 3>& v : tall.nodes[0].vertices) {
    const float x = v[0], z = v[2];
    v = {x * 12.0f - 6.0f, -z * 60.0f, z * 12.0f - 6.0f};
  }
  const std::vector<uint8_t> bytes = tools::WriteRsm(tall);
  testsupport::WriteHostFile(dataFolder + "/model/" + kTallModel, std::string(bytes.begin(), bytes.end()));
}

class Scene {
 public:
  // With tall models, the models stand up into the camera's line to the
  // player instead of lying on the ground.
  explicit Scene(bool gl, bool tallModels = false) : m_cwd(m_dir.Path()) {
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
      if (tallModels) m.model = kTallModel;
      spec.models.push_back(m);
    }
    tools::WriteMap(m_dir.File("data"), spec);
    if (tallModels) WriteTallModel(m_dir.File("data"));

    CFileMgr::CreateInstance();
    CResMgr::CreateInstance();
    RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
    CreateSession();
    SessionStatus().m_startX = SessionStatus().m_startY = 32;
    UIWindowMgr::CreateInstance();
    UIWindowMgr::GetInstance()->SetScreenSize(kWidth, kHeight);
    benchsupport::InstallModeHostsWithStillMouse(*UIWindowMgr::GetInstance(), kWidth / 2, kHeight / 2);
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
    ClearModeHosts();
    UIWindowMgr::DestroyInstance();
    CResMgr::DestroyInstance();
    if (g_renderer) DeleteRenderer(g_renderer);
    g_renderer = nullptr;
    CTexMgr::DestroyInstance();
    g_3dDevice.DestroyObjects();
    DestroySession();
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

  // The triangles of one frame drawn without a logic step, the actors hidden
  // or shown (recording device only).
  uint64_t StillFrameTriangles(bool actorsShown) {
    for (Walker* w : m_walkers) w->m_isVisible = actorsShown;
    m_recording->ResetCounters();
    m_mode->OnUpdate();
    for (Walker* w : m_walkers) w->m_isVisible = true;
    return m_recording->Triangles();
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
  for (int i = 0;
       i < 20 || (scene.m_mode->m_world->GetLinkedCount() < kModels && std::chrono::steady_clock::now() < deadline);
       ++i) {
    scene.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const int models = scene.m_mode->m_world->GetLinkedCount();
  if (models < kModels) {
    state.SkipWithError(("only " + std::to_string(models) + " of the models were linked").c_str());
    return;
  }
  if (scene.m_recording) {
    const uint64_t without = scene.StillFrameTriangles(false);
    const uint64_t shown = scene.StillFrameTriangles(true);
    const uint64_t actors = shown > without ? shown - without : 0;
    if (without < kGroundTriangles + kModelTriangles || actors < kActorTriangles) {
      state.SkipWithError(("a frame drew " + std::to_string(without) + " triangles of ground and models (at least " +
                           std::to_string(kGroundTriangles + kModelTriangles) + ") and " + std::to_string(actors) +
                           " of actors (at least " + std::to_string(kActorTriangles) + ")")
                              .c_str());
      return;
    }
    scene.m_recording->ResetCounters();
  }
  const benchsupport::FrameTimes times = benchsupport::RunFrames(state, [&] { scene.Frame(); });
  int onScreen = 0;
  for (const Walker* w : scene.m_walkers)
    onScreen += w->m_screenX > 0 && w->m_screenX < kWidth && w->m_screenY > 0 && w->m_screenY < kHeight;
  state.counters["visibleCells"] = scene.VisibleCells();
  state.counters["models"] = models;
  state.counters["actorsOnScreen"] = onScreen;
  if (onScreen < kActors) {
    state.SkipWithError(("only " + std::to_string(onScreen) + " of the actors were on screen").c_str());
    return;
  }
  if (!scene.m_recording) {
    benchsupport::FailAboveTarget(state, "the slowest frame over the median frame", times.StallOverMedian(),
                                  kMostOverMedian, "x");
    return;
  }
  const double frames = static_cast<double>(state.iterations());
  const double triangles = static_cast<double>(scene.m_recording->Triangles()) / frames;
  state.counters["drawCalls/frame"] = static_cast<double>(scene.m_recording->DrawCalls()) / frames;
  state.counters["triangles/frame"] = triangles;
  constexpr uint64_t kLeast = kGroundTriangles + kModelTriangles + kActorTriangles;
  if (triangles < static_cast<double>(kLeast))
    state.SkipWithError(("a frame drew " + std::to_string(static_cast<uint64_t>(triangles)) +
                         " triangles, fewer than the " + std::to_string(kLeast) +
                         " of the ground, the models and the actors")
                            .c_str());
}

void BM_GameModeFrameOnTheRecordingDevice(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_GameModeFrameOnTheRecordingDevice)->Unit(benchmark::kMillisecond);

void BM_GameModeFrameOnTheGlDevice(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_GameModeFrameOnTheGlDevice)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(benchsupport::IterationsOr(kGlFrames));

// The see-through step of one input pass (CGameMode::ProcessPlayerSight) on
// the same map of 300 models, here standing 60 units tall, every model
// allowed to be seen through, the camera low behind the player and turned
// as in play (one looking straight along the map's axis over the middle
// line of the ground's tree meets none of its leaves). Before the timing,
// one step must have marked some of the models near the line to the player
// and not all of them (target: 0.2 ms of CPU).
void BM_PlayerSightWith300Models(benchmark::State& state) {
  Scene scene(false, true);
  if (!scene.m_error.empty()) {
    state.SkipWithError(scene.m_error.c_str());
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (scene.m_mode->m_world->GetLinkedCount() < kModels && std::chrono::steady_clock::now() < deadline) {
    scene.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  CWorld& world = *scene.m_mode->m_world;
  if (world.GetLinkedCount() < kModels) {
    state.SkipWithError("not every model was linked");
    return;
  }
  for (int i = 0; i < world.GetLinkedCount(); ++i)
    if (C3dActor* model = world.GetPlacedModel(i)) model->m_isHideCheck = 1;
  CView* view = scene.m_mode->m_view;
  view->m_curDistance = view->m_destDistance = 400.0f;
  view->m_curLatitude = view->m_destLatitude = -35.0f;
  view->m_curLongitude = view->m_destLongitude = 30.0f;
  for (int i = 0; i < 5; ++i) scene.Frame();  // the camera settles and the player is drawn
  // The models the last call marked see-through (a frame's drawing clears
  // the marks).
  const auto marked = [&world] {
    int n = 0;
    for (int i = 0; i < world.GetLinkedCount(); ++i)
      if (const C3dActor* model = world.GetPlacedModel(i); model && model->m_node && model->m_node->m_highlight) ++n;
    return n;
  };
  const auto clearMarks = [&world] {
    for (int i = 0; i < world.GetLinkedCount(); ++i)
      if (C3dActor* model = world.GetPlacedModel(i); model && model->m_node) model->m_node->m_highlight = 0;
  };
  clearMarks();
  scene.m_mode->ProcessPlayerSight();
  const int seeThrough = marked();
  // The models the step weighs: those of the ground leaves the line meets.
  C3dRay ray;
  const CGameActor* player = world.GetPlayer<CGameActor>();
  if (!player) {
    state.SkipWithError("no player");
    return;
  }
  g_renderer->ScreenToRay(static_cast<float>(player->m_screenX),
                          static_cast<float>(player->m_screenY) - 23.0f * g_renderer->GetScaleY(), view->m_eye,
                          view->m_invViewMatrix, &ray);
  CScenePickQuery query;
  query.Test(ray.origin, ray.dir, world.m_rootNode);
  size_t weighed = 0;
  for (const C3dQuadTreeNode* leaf : query.m_hits) weighed += leaf->m_models.size();
  if (seeThrough == 0 || static_cast<size_t>(seeThrough) >= weighed) {
    state.SkipWithError(("the step marked " + std::to_string(seeThrough) + " of the " + std::to_string(weighed) +
                         " models near the line to the player (some, not all)")
                            .c_str());
    return;
  }
  for (auto _ : state) scene.m_mode->ProcessPlayerSight();
  state.counters["models"] = world.GetLinkedCount();
  state.counters["seeThrough"] = seeThrough;
  state.counters["modelsWeighed"] = static_cast<double>(weighed);
}
BENCHMARK(BM_PlayerSightWith300Models)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
