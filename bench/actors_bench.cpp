// Actors per frame: 500 walking sprite actors (a body and a head layer, a
// shadow) stepped along their timed paths and queued for drawing on the
// recording device with logging off, frame after frame on the manual clock;
// the frame's lists are cleared, not flushed. A second case adds the flush.
// The target is 1.5 ms of CPU per frame for the update and queueing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/path_finder.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "frame_stats.h"
#include "platform/clock.h"
#include "platform/gfx_record.h"
#include "platform/paths.h"
#include "recording_scene.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "support/temp_dir.h"
#include "tools/act_writer.h"
#include "tools/spr_writer.h"
#include "walkers.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kActors = 500;
constexpr int kCells = 200;

using benchsupport::Walker;

// A map, its world, a camera and 500 walkers on it.
class Scene {
 public:
  Scene() : m_cwd(m_dir.Path()) {
    InitTrigTables();
    benchsupport::WriteWalkerSprite(m_dir, "walker");
    benchsupport::WriteWalkerSprite(m_dir, "shadow");

    g_pathFinder.SetAttr(&m_scene.m_attr);

    for (int i = 0; i < kActors; ++i) {
      Walker* w = benchsupport::AddWalker(m_scene.m_world, i);
      m_walkers.push_back(w);
      const int row = 90 + (i / 25), col = 88 + (i % 25);
      m_scene.m_mode.CellToWorld(col, row, &w->m_pos.x, &w->m_pos.z);
      Walk(w, i);
    }
  }
  ~Scene() {
    m_scene.m_world.ClearObjects();
    g_pathFinder.SetAttr(nullptr);
  }

  // Starts a walk of 6 cells east or west from where the walker stands.
  void Walk(Walker* w, int i) { benchsupport::Walk(m_scene.m_mode, w, i, 6); }

  // One frame: 16 ms pass, every walker steps (and walks again on arrival)
  // and is queued for drawing.
  void Frame(bool flush) {
    m_clock->Advance(16);
    for (size_t i = 0; i < m_walkers.size(); ++i) {
      Walker* w = m_walkers[i];
      w->OnProcess();
      if (w->m_state != CGameActor::kStateWalk) Walk(w, static_cast<int>(i));
    }
    const C3dMatrix view = m_scene.m_view.GetViewMatrix();
    for (Walker* w : m_walkers) w->Render(view);
    if (flush)
      m_scene.m_renderer->DrawScene();
    else
      m_scene.m_renderer->ClearRenderLists();
  }

  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  benchsupport::RecordingScene m_scene{kCells, 850, true};
  std::vector<Walker*> m_walkers;
};

void BM_WalkingActorsUpdatedAndQueued(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 20; ++i) scene.Frame(false);  // the atlas cells exist
  benchsupport::RunFrames(state, [&] { scene.Frame(false); });
  int onScreen = 0, walking = 0;
  for (const Walker* w : scene.m_walkers) {
    onScreen += w->m_screenX > 0 && w->m_screenX < 1024 && w->m_screenY > 0 && w->m_screenY < 768;
    walking += w->m_state == CGameActor::kStateWalk;
  }
  state.counters["onScreen"] = onScreen;
  state.counters["walking"] = walking;
}
BENCHMARK(BM_WalkingActorsUpdatedAndQueued)->Unit(benchmark::kMillisecond);

void BM_WalkingActorsWithTheFlush(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 20; ++i) scene.Frame(true);
  scene.m_scene.m_device->ResetCounters();
  benchsupport::RunFrames(state, [&] { scene.Frame(true); });
  state.counters["drawCalls/frame"] =
      benchmark::Counter(static_cast<double>(scene.m_scene.m_device->DrawCalls()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WalkingActorsWithTheFlush)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
