// Object effects per frame: 300 running object effects of the ring, ground-
// mark, layer, arc, burst, column and weather kinds on 30 standing actors (one
// of them the storm of 160 clouds), each effect stepped by its id's handlers
// and every primitive it launched stepped and queued for drawing on the
// recording device with logging off; the frame's lists are cleared, not
// flushed. The effects live for good, so the frames measure the running
// state after the launches. The target is 3 ms of CPU per frame.

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "effect/tolv_effect.h"
#include "effect_scene.h"
#include "frame_stats.h"
#include "platform/rand.h"
#include "recording_scene.h"
#include "session/session_option_switches.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kEffects = 300;
constexpr int kActors = 30;
constexpr int kStorm = 1115;
// Rings, ground marks, layers, arcs, bursts and columns.
constexpr int kIds[] = {226, 487, 537, 280, 939, 239, 222, 344, 314, 754, 488, 514, 438, 437, 334, 726, 517,
                        242, 318, 326, 513, 799, 496, 336, 278, 283, 665, 681, 689, 309, 416, 623, 928, 781,
                        386, 715, 277, 300, 228, 347, 418, 757, 467, 328, 557, 703, 307, 456, 522};

using benchsupport::StandingActor;

class Scene {
 public:
  Scene() {
    g_dueStepCount = 1;
    SessionOptions().m_isEffectOn = 1;
    plat::SRand(11);
    m_actors = benchsupport::AddStandingActors(m_scene.m_world, kActors, 6, 30, 1000);
    Launch(m_actors[0], kStorm);
    for (int i = 1; i < kEffects; ++i) Launch(m_actors[static_cast<size_t>(i % kActors)], kIds[i % std::size(kIds)]);
  }
  ~Scene() {
    benchsupport::DeleteEffectsFirst(m_scene.m_world);
    g_dueStepCount = 0;
  }

  void Launch(StandingActor* owner, int id) { benchsupport::LaunchEndlessEffect(m_scene.m_world, owner, id, 10, 10); }

  benchsupport::RecordingScene m_scene{0, 300, false};
  std::vector<StandingActor*> m_actors;  // owned by the world
};

void BM_ObjectEffectHandlersSteppedAndDrawn(benchmark::State& state) {
  Scene scene;
  // Past the launch steps (the latest at 271) into the running state.
  benchsupport::RunEffectFrames(state, scene.m_scene, 300);
}
BENCHMARK(BM_ObjectEffectHandlersSteppedAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
