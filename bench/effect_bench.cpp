// Pooled effects per frame: 125 map emitters of 40 particles each (5,000 live
// quads from the particle pool) around the player, one logic step and one
// drawn frame each iteration on the recording device with logging off; the
// frame's lists are cleared (which deletes the ended effects), not flushed.
// The target is 1.5 ms of CPU per frame and no heap allocation in a steady
// frame; a second case adds the flush. A third case keeps 40 level-150 auras,
// 40 heal ribbons and 40 orb rings live on 120 actors (same targets).
// Further cases: the manager's launch path for a registered id (at most
// 1 us a launch) and 50 carrot showers with 50 drifting clouds (1.5 ms, no
// allocation).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "alloc_count.h"
#include "effect/cloud_effects.h"
#include "effect/effect_hosts.h"
#include "effect/effect_memory_mgr.h"
#include "effect/effect_mgr.h"
#include "effect/emitter_effect.h"
#include "effect/energy_orb_effect.h"
#include "effect/smoke_effect.h"
#include "effect/sprite_particle.h"
#include "effect/storm_kick_effect.h"
#include "effect/strike_effects.h"
#include "effect/throw_item_effect.h"
#include "frame_stats.h"
#include "platform/clock.h"
#include "platform/gfx_record.h"
#include "recording_scene.h"
#include "resource/file_mgr.h"
#include "resource/gat_res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/session_option_switches.h"
#include "support/temp_dir.h"
#include "tools/sprite_pair_writer.h"
#include "world/game_actor.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kEmitters = 125;
constexpr int kCells = 100;

class Player : public CGameActor {
 public:
  bool OnProcess() override { return true; }
};

// The pooled effects on a recording scene: the player, the two effect
// managers and the effect library's hosts.
class EffectStage {
 public:
  explicit EffectStage(benchsupport::RecordingScene& scene) {
    SessionOptions().m_isEffectOn = 1;
    m_player = new Player;
    scene.m_world.AddGameObject(m_player);
    scene.m_world.m_player = m_player;
    CEffectMemoryMgr::CreateInstance();
    CEffectMgr::CreateInstance();
    InstallEffectHosts();
  }
  ~EffectStage() {
    CEffectMgr::DestroyInstance();
    CEffectMemoryMgr::DestroyInstance();
    ClearEffectHosts();
  }
  EffectStage(const EffectStage&) = delete;
  EffectStage& operator=(const EffectStage&) = delete;

  Player* m_player = nullptr;
};

// A map, its camera, the player and the emitters, every particle alive.
class Scene {
 public:
  Scene() : m_cwd(m_dir.Path()) {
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
  EffectStage m_stage{m_scene};
  std::vector<CEmitterEffect*> m_emitters;
};

// Runs the timed frames, counting the heap allocations of the frames alone
// (not of the benchmark's own loop).
void Run(benchmark::State& state, Scene& scene, bool flush) {
  uint64_t allocations = 0;
  benchsupport::FrameTimes times;
  for (auto _ : state) {
    // Counted inside the timed frame: the frame timer's own lists grow outside it.
    times.Time([&] {
      const uint64_t before = AllocationCount();
      scene.Frame(flush);
      allocations += AllocationCount() - before;
    });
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

// The pooled kinds that stand on actors: each effect on an actor of its own
// around the player, stepped on the manual clock; the effects that would end
// are kept for the run, so that every frame updates and queues all of them.
class StandingEffectScene {
 public:
  StandingEffectScene() : m_cwd(m_dir.Path()) {}

  // Launches `id` on a new actor at (x, z) (aimed at `target` when not 0).
  CEffect* LaunchOnActor(int gid, int id, float x, float z, int target, bool keepAlive) {
    auto* actor = new Player;
    actor->SetGid(gid);
    actor->m_pos = C3dVector(x, 0, z);
    m_scene.m_world.AddGameObject(actor);
    m_scene.m_world.AddActor(actor);
    CEffect* e = CEffectMgr::GetInstance()->LaunchEffect(gid, id, x, 0, z, target, -1, false);
    if (keepAlive) m_keptAlive.push_back(e);
    return e;
  }
  virtual ~StandingEffectScene() = default;
  // Work of the scene's own at the start of each frame.
  virtual void BeforeFrame() {}
  void Frame() {
    BeforeFrame();
    m_clock->Advance(16);
    for (CEffect* e : m_keptAlive) e->m_lastFrame = e->m_frame + 1000;
    CEffectMgr& mgr = *CEffectMgr::GetInstance();
    mgr.ProcessAll();
    mgr.RenderAll();
    m_scene.m_renderer->ClearRenderLists();
  }
  size_t Running() const { return CEffectMgr::GetInstance()->GetRunningCount(); }

  plat::ScopedManualClock m_clock{5000};
  testsupport::TempDir m_dir;
  testsupport::ScopedWorkingFolder m_cwd;
  benchsupport::RecordingScene m_scene{kCells, 0, true};
  EffectStage m_stage{m_scene};
  std::vector<CEffect*> m_keptAlive;
};

// Runs `warmup` frames, checks that `expected` effects run, then times the
// frames and reports the running effects and the allocations per frame.
void RunStandingFrames(benchmark::State& state, StandingEffectScene& scene, int warmup, size_t expected) {
  for (int i = 0; i < warmup; ++i) scene.Frame();
  if (scene.Running() != expected) {
    state.SkipWithError("not every effect is running");
    return;
  }
  uint64_t allocations = 0;
  benchsupport::FrameTimes times;
  for (auto _ : state) {
    times.Time([&] {
      const uint64_t before = AllocationCount();
      scene.Frame();
      allocations += AllocationCount() - before;
    });
  }
  times.Report(state);
  state.counters["effects"] = static_cast<double>(scene.Running());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The standing kinds: each of 120 actors around the player carries one aura,
// ribbon or orb ring. The ribbons would end after 100 frames: they are kept
// for the run.
class AuraScene : public StandingEffectScene {
 public:
  static constexpr int kEach = 40;

  AuraScene() {
    for (int i = 0; i < 3 * kEach; ++i) {
      const int kind = i % 3;
      const int id = kind == 0 ? 978 : kind == 1 ? 325 : 228;
      CEffect* e = LaunchOnActor(1000 + i, id, static_cast<float>(i % 12 - 6) * 10.0f,
                                 static_cast<float>(i / 12 - 5) * 10.0f, 0, kind == 1);
      if (kind == 2) static_cast<CEnergyOrbEffect*>(e)->SetOrbCount(5);
    }
  }
};

void BM_AurasRibbonsAndOrbRingsUpdatedAndQueued(benchmark::State& state) {
  AuraScene scene;
  // Past the ribbons' last sparkles (tick 50), so the lists are at their size.
  RunStandingFrames(state, scene, 60, 3 * AuraScene::kEach);
}
BENCHMARK(BM_AurasRibbonsAndOrbRingsUpdatedAndQueued)->Unit(benchmark::kMillisecond);

// Smoke, whirlwinds and thrown items: 50 chimney smokes of four puffs each
// (200 puffs, drawn as sprites), 50 storm kicks and 100 thrown knives. The
// whirlwinds and knives would end (100 and 200 steps): they are kept for the
// run.
class SmokeStormThrowScene : public StandingEffectScene {
 public:
  static constexpr int kSmokes = 50, kStorms = 50, kThrows = 100;

  SmokeStormThrowScene() {
    // "이팩트/굴뚝연기": the smoke's sprite, eight motions.
    tools::WriteSimpleSprite(m_dir.File("data"),
                             "sprite/\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8/"
                             "\xEA\xB5\xB4\xEB\x9A\x9D\xEC\x97\xB0\xEA\xB8\xB0",
                             {tools::Frame(16, 16, 1)}, 1, 8);
    const int total = kSmokes + kStorms + kThrows;
    for (int i = 0; i < total; ++i) {
      const int id = i < kSmokes ? CSmokeEffect::kEffectId : i < kSmokes + kStorms ? CStormKickEffect::kEffectId : 613;
      // The knives fly at the next actor.
      const int target = id == 613 ? 2000 + (i + 1) % total : 0;
      LaunchOnActor(2000 + i, id, static_cast<float>(i % 20 - 10) * 8.0f, static_cast<float>(i / 20 - 5) * 8.0f, target,
                    id != CSmokeEffect::kEffectId);
    }
  }
};

void BM_SmokeStormKicksAndThrownItemsUpdatedAndQueued(benchmark::State& state) {
  SmokeStormThrowScene scene;
  // Past the smokes' first hidden cycle and every list at its size.
  RunStandingFrames(state, scene, 120,
                    SmokeStormThrowScene::kSmokes + SmokeStormThrowScene::kStorms + SmokeStormThrowScene::kThrows);
}
BENCHMARK(BM_SmokeStormKicksAndThrownItemsUpdatedAndQueued)->Unit(benchmark::kMillisecond);

// The launch path for a registered id: the registry test and a new effect of
// its kind, deleted again (the pools are not touched: Init is the launch's).
void BM_LaunchPathForARegisteredId(benchmark::State& state) {
  plat::ScopedManualClock clock{5000};
  testsupport::TempDir dir;
  testsupport::ScopedWorkingFolder cwd{dir.Path()};
  benchsupport::RecordingScene scene{kCells, 0, true};
  EffectStage stage{scene};
  CEffectMgr& mgr = *CEffectMgr::GetInstance();
  constexpr int kIds[] = {1099, 1146, 1104, 1059, 204, 613, 1140, 1128};
  size_t i = 0;
  for (auto _ : state) {
    const int id = kIds[i++ % std::size(kIds)];
    if (!mgr.IsRegistered(id)) {
      state.SkipWithError("an id is not registered");
      return;
    }
    std::unique_ptr<CEffect> effect = mgr.CreateEffect(id);
    benchmark::DoNotOptimize(effect.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LaunchPathForARegisteredId)->Unit(benchmark::kNanosecond);

// 50 carrot showers of 14 animations each and 50 tuned clouds on actors of
// their own. An animation that has played once is wound back at the start of
// the frame, so that every shower keeps all its animations for the run.
class MeteorCloudScene : public StandingEffectScene {
 public:
  static constexpr int kEach = 50;

  MeteorCloudScene() {
    // "이팩트/su_lunaticcarrotbeat/su_lunaticcarrotbeat": eight motions.
    tools::WriteSimpleSprite(m_dir.File("data"),
                             "sprite/\xEC\x9D\xB4\xED\x8C\xA9\xED\x8A\xB8/su_lunaticcarrotbeat/su_lunaticcarrotbeat",
                             {tools::Frame(16, 16, 1)}, 1, 8);
    CloudTuning tuning;
    tuning.baseSize = 12;
    tuning.sizePulse = 0.2f;
    tuning.fadeInEnd = 100;
    tuning.fadeOutStart = 300;
    tuning.fadeInStep = 1;
    tuning.fadeOutStep = 1;
    tuning.spreadBase = 10;
    tuning.heightBase = -40;
    tuning.spreadRange = 20;
    tuning.heightRange = 10;
    for (int i = 0; i < 2 * kEach; ++i) {
      const bool meteor = i % 2 == 0;
      const float x = static_cast<float>(i % 20 - 10) * 8.0f, z = static_cast<float>(i / 20 - 2) * 8.0f;
      auto* actor = new Player;
      actor->SetGid(3000 + i);
      actor->m_pos = C3dVector(x, 0, z);
      m_scene.m_world.AddGameObject(actor);
      m_scene.m_world.AddActor(actor);
      CEffect* e = CEffectMgr::GetInstance()->LaunchEffect(3000 + i, meteor ? 1099 : CCloud::kEffectId, x, 0, z, 0,
                                                           meteor ? 5 : -1, false);
      if (meteor) {
        m_meteors.push_back(static_cast<CMeteorEffect*>(e));
      } else {
        static_cast<CCloud*>(e)->SetTuning(tuning);
      }
    }
  }
  void BeforeFrame() override {
    for (CMeteorEffect* e : m_meteors)
      for (CSpriteParticle* s : e->m_particles)
        if (s->m_lifetime < 0) {
          s->m_lifetime = 0;
          s->m_motion = 0;
          s->m_age = 0;
        }
  }

  std::vector<CMeteorEffect*> m_meteors;
};

void BM_MeteorsAndCloudsUpdatedAndQueued(benchmark::State& state) {
  MeteorCloudScene scene;
  // Every shower's last animation started (tick 42) and its first wound back.
  RunStandingFrames(state, scene, 150, 2 * MeteorCloudScene::kEach);
}
BENCHMARK(BM_MeteorsAndCloudsUpdatedAndQueued)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
