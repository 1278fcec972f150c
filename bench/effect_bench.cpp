// Pooled effects per frame: 125 map emitters of 40 particles each (5,000 live
// quads from the particle pool) around the player, one logic step and one
// drawn frame each iteration on the recording device with logging off; the
// frame's lists are cleared (which deletes the ended effects), not flushed.
// The target is 1.5 ms of CPU per frame and no heap allocation in a steady
// frame; a second case adds the flush.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame_stats.h"
#include "recording_scene.h"
#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "alloc_count.h"
#include "effect/effect_hosts.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "effect/emitter_effect.h"
#include "platform/clock.h"
#include "platform/gfx_record.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_option_switches.h"
#include "support/temp_dir.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kEmitters = 125;
constexpr int kCells = 100;

class Player : public CGameActor {
 public:
  bool OnProcess() override { return true; }
};

// A map, its camera, the player and the emitters, every particle alive.
class Scene {
 public:
  Scene() : m_cwd(m_dir.Path()) {
    SessionOptions()->m_isEffectOn = 1;
    m_player = new Player;
    m_scene.m_world.AddGameObject(m_player);
    m_scene.m_world.m_player = m_player;

    CEffectMemoryMgr::CreateInstance();
    CEffectMgr::CreateInstance();
    InstallEffectHosts();
    CEffectMgr& mgr = *CEffectMgr::GetInstance();
    for (int i = 0; i < kEmitters; ++i) {
      const float x = static_cast<float>(i % 25 - 12) * 8.0f, z = static_cast<float>(i / 25 - 2) * 8.0f;
      auto* e = static_cast<CEmitterEffect*>(mgr.LaunchEffect(0, CEmitterEffect::kEffectId, x, 0, z, 0, -1, false));
      e->m_rateRange[0] = e->m_rateRange[1] = 600;  // every particle born in the first steps
      e->m_lifeRange[0] = 5;                        // and born again as it dies
      e->m_lifeRange[1] = 10;
      m_emitters.push_back(e);
    }
  }
  ~Scene() {
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    ClearEffectHosts();
  }

  // One frame: a logic step of every effect and the drawn frame.
  void Frame(bool flush) {
    m_clock->Advance(16);
    CEffectMgr& mgr = *CEffectMgr::GetInstance();
    mgr.ProcessAll();
    mgr.RenderAll();
    if (flush)
      m_scene.m_renderer->DrawScene();
    else
      m_scene.m_renderer->ClearRenderLists();
  }
  int LiveParticles() const {
    int n = 0;
    for (const CEmitterEffect* e : m_emitters) n += e->GetActiveSet().GetActiveCount();
    return n;
  }

  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  benchsupport::RecordingScene m_scene{kCells, 0, true};
  Player* m_player = nullptr;
  std::vector<CEmitterEffect*> m_emitters;
};

// Runs the timed frames, counting the heap allocations of the frames alone
// (not of the benchmark's own loop).
void Run(benchmark::State& state, Scene& scene, bool flush) {
  uint64_t allocations = 0;
  benchsupport::FrameTimes times;
  for (auto _ : state) {
    const uint64_t before = AllocationCount();
    times.Time([&] { scene.Frame(flush); });
    allocations += AllocationCount() - before;
  }
  times.Report(state);
  state.counters["liveParticles"] = scene.LiveParticles();
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_PooledParticlesUpdatedAndQueued(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 30; ++i) scene.Frame(false);  // every particle alive, the lists at their size
  Run(state, scene, false);
}
BENCHMARK(BM_PooledParticlesUpdatedAndQueued)->Unit(benchmark::kMillisecond);

void BM_PooledParticlesWithTheFlush(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 30; ++i) scene.Frame(true);
  scene.m_scene.m_device->ResetCounters();
  Run(state, scene, true);
  state.counters["drawCalls/frame"] =
      benchmark::Counter(static_cast<double>(scene.m_scene.m_device->DrawCalls()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PooledParticlesWithTheFlush)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
