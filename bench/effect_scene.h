#pragma once
// What the object-effect benchmarks share: actors that stand still as the
// effects' owners, effects that never end (so that every frame runs the
// same ones), and the end of a scene, where the effects are deleted before
// the rest of the world's objects because an effect tells its owner when it
// goes and the owners must still be there to hear it.

#include <benchmark/benchmark.h>

#include <vector>

#include "3dlib/world.h"
#include "effect/tolv_effect.h"
#include "frame_stats.h"
#include "recording_scene.h"
#include "world/game_actor.h"

namespace benchsupport {

class StandingActor : public CGameActor {
 public:
  bool OnProcess() override { return true; }
};

// count standing actors in the world in rows of perRow, spacing apart,
// centred on x and from two rows before z = 0, server ids from firstGid; the
// first is the player.
inline std::vector<StandingActor*> AddStandingActors(CWorld& world, int count, int perRow, float spacing,
                                                     int firstGid) {
  std::vector<StandingActor*> actors;
  for (int i = 0; i < count; ++i) {
    auto* actor = new StandingActor;
    actor->SetGid(firstGid + i);
    actor->m_pos = C3dVector(static_cast<float>(i % perRow - perRow / 2) * spacing, 0,
                             static_cast<float>(i / perRow - 2) * spacing);
    world.AddGameObject(actor);
    world.AddActor(actor);
    actors.push_back(actor);
  }
  if (!actors.empty()) world.m_player = actors[0];
  return actors;
}

// An effect of the id on the owner, living for good, in the world's objects.
inline CTolvEffect* LaunchEndlessEffect(CWorld& world, CAbleToMakeEffect* owner, int id, float ox = 0, float oz = 0) {
  auto* effect = new CTolvEffect;
  effect->Init(owner, id, ox, 0, oz);
  effect->m_lifetime = 1 << 30;
  world.AddGameObject(effect);
  return effect;
}

inline void DeleteEffectsFirst(CWorld& world) {
  auto& objects = world.m_gameObjects;
  for (auto it = objects.begin(); it != objects.end();) {
    if (auto* effect = dynamic_cast<CTolvEffect*>(*it)) {
      it = objects.erase(it);
      delete effect;
    } else {
      ++it;
    }
  }
  world.ClearObjects();
}

// The frames of a scene of running effects: warmUp frames past the launch
// steps, then the measured ones (one world pass with a logic step and every
// object queued each), and the number of objects that ran.
inline void RunEffectFrames(benchmark::State& state, RecordingScene& scene, int warmUp) {
  for (int i = 0; i < warmUp; ++i) StepAndQueueFrame(scene);
  RunFrames(state, [&] { StepAndQueueFrame(scene); });
  state.counters["objects"] = static_cast<double>(scene.m_world.m_gameObjects.size());
}

}  // namespace benchsupport
