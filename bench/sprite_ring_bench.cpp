// Sprite rings and ring bands per frame: 50 running sprite-ring effects of 30
// monster figures each (every figure standing on the ground height of its own
// point) and 100 ring-band effects (bubble, fading, column, rising and ground
// rings), on 40 standing actors over a map with a ground, on the recording
// device with logging off; the frame's lists are cleared, not flushed. The
// effects live for good, so the frames measure the running state after the
// figures were launched. The target is 2.5 ms of CPU per frame.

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

constexpr int kSpriteRings = 50;
constexpr int kBandEffects = 100;
constexpr int kActors = 40;
constexpr int kSpriteRingId = 922;  // 30 figures on three radii
constexpr int kBandIds[] = {880, 830, 805, 831, 884, 223, 261, 224, 718, 899, 827, 822};

using benchsupport::StandingActor;

class Scene {
 public:
  Scene() {
    g_dueStepCount = 1;
    SessionOptions().m_isEffectOn = 1;
    plat::SRand(17);
    m_actors = benchsupport::AddStandingActors(m_scene.m_world, kActors, 8, 20, 3000);
    for (int i = 0; i < kSpriteRings; ++i) Launch(m_actors[static_cast<size_t>(i % kActors)], kSpriteRingId);
    for (int i = 0; i < kBandEffects; ++i)
      Launch(m_actors[static_cast<size_t>(i % kActors)], kBandIds[i % std::size(kBandIds)]);
  }
  ~Scene() {
    benchsupport::DeleteEffectsFirst(m_scene.m_world);
    g_dueStepCount = 0;
  }

  void Launch(StandingActor* owner, int id) { benchsupport::LaunchEndlessEffect(m_scene.m_world, owner, id); }

  benchsupport::RecordingScene m_scene{40, 300, false};
  std::vector<StandingActor*> m_actors;  // owned by the world
};

void BM_SpriteRingsAndBandsSteppedAndDrawn(benchmark::State& state) {
  Scene scene;
  // Past the figures' 30 launch steps into the running state.
  benchsupport::RunEffectFrames(state, scene.m_scene, 60);
}
BENCHMARK(BM_SpriteRingsAndBandsSteppedAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
