// The heaviest object-effect scripts at once: 100 effects of the sight burst
// (62), the blessing (42), the endure flash (11) and the ring and sparks (8)
// on 25 standing actors, each stepped by its script with every primitive it
// launched stepped and queued for drawing on the recording device with
// logging off; the frame's lists are cleared, not flushed. The effects run
// in step (all launched together), so odd frames launch nothing once the
// first 50 are past: those frames are counted apart and must not allocate.
// The target is 2 ms of CPU per frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_count.h"
#include "effect/tolv_effect.h"
#include "effect_scene.h"
#include "frame_stats.h"
#include "platform/rand.h"
#include "recording_scene.h"
#include "session/session_option_switches.h"
#include "smoke_run.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kEffects = 100;
constexpr int kActors = 25;
constexpr int kIds[] = {62, 42, 11, 8};
// Long enough for the run, short of the endless lifetime: the rings of 8 and
// the glows of 42 and 11 live as long as their effect.
constexpr int kEffectLifetime = 1000;

using benchsupport::StandingActor;

class Scene {
 public:
  Scene() {
    g_dueStepCount = 1;
    SessionOptions().m_isEffectOn = 1;
    plat::SRand(11);
    m_actors = benchsupport::AddStandingActors(m_scene.m_world, kActors, 5, 30, 2000);
    for (int i = 0; i < kEffects; ++i) {
      CTolvEffect* e =
          benchsupport::LaunchEndlessEffect(m_scene.m_world, m_actors[static_cast<size_t>(i % kActors)], kIds[i % 4]);
      e->m_lifetime = kEffectLifetime;
    }
  }
  ~Scene() {
    benchsupport::DeleteEffectsFirst(m_scene.m_world);
    g_dueStepCount = 0;
  }

  benchsupport::RecordingScene m_scene{0, 300, false};
  std::vector<StandingActor*> m_actors;  // owned by the world
};

void BM_HeavyObjectEffectScripts(benchmark::State& state) {
  Scene scene;
  // Past the first launches (the endure flash launches until frame 49) to
  // an even frame, so that the measured frames alternate from a launching one.
  int frame = 0;
  for (; frame < 60; ++frame) benchsupport::StepAndQueueFrame(scene.m_scene);
  uint64_t quietAllocations = 0;
  int quietFrames = 0;
  benchsupport::FrameTimes times;
  for (auto _ : state) {
    const bool quiet = frame % 2 == 1;
    times.Time([&] {
      const uint64_t before = AllocationCount();
      benchsupport::StepAndQueueFrame(scene.m_scene);
      if (quiet) quietAllocations += AllocationCount() - before;
    });
    quietFrames += quiet;
    ++frame;
  }
  times.Report(state);
  state.counters["objects"] = static_cast<double>(scene.m_scene.m_world.m_gameObjects.size());
  state.counters["allocs/quiet frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
}
BENCHMARK(BM_HeavyObjectEffectScripts)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(600));

}  // namespace

BENCHMARK_MAIN();
