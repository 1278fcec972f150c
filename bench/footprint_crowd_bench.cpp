// A crowd leaving footprints: 200 player characters with the footprint bit
// walking back and forth (their drawing steps the trail and starts a
// footprint effect at every stride through the game mode's place launcher),
// plus 100 shower and healing-ring effects, on the recording device with
// logging off. One logic step per frame on a manual clock, so that the
// footprints end after their 333 steps as in the game and the frames measure
// the running state. Beside each frame a plain loop queues the triangles one
// frame handed to the device (taken once, with the device's log on) straight
// into the renderer: nothing stepped, placed or projected. The target is a
// ratio of the two medians of CPU time, taken in the same run, so that it
// carries between machines.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "effect/client_effect_router.h"
#include "effect/tolv_effect.h"
#include "effect_scene.h"
#include "frame_stats.h"
#include "platform/clock.h"
#include "platform/gfx_record.h"
#include "platform/gfx_triangles.h"
#include "platform/gfx_types.h"
#include "platform/rand.h"
#include "recording_scene.h"
#include "session/session_option_switches.h"
#include "world/game_mode_state.h"
#include "world/pc.h"

namespace {

constexpr int kWalkers = 200;
constexpr int kShowers = 100;
constexpr int kStandingOwners = 20;
constexpr int kShowerIds[] = {313, 325, 312, 320, 572, 546, 543};
constexpr uint32_t kStepMs = 24;
// The frame steps some 12,000 objects (walkers, footprints and their
// carriers, showers, primitives) and places and projects what they draw;
// the plain loop only queues the 15,840 triangles that come of it. The
// frame takes 14.7 to 17.2 times the plain loop in runs on a loaded machine
// whose absolute frame times went from 9.8 to 13.3 ms; a frame that grows by
// a sixth misses.
constexpr double kTargetOverPlain = 20.0;

using benchsupport::StandingActor;

// A triangle as the device was handed it, and how it was queued.
struct QueuedTriangle {
  RPTriangle triangle;
  uint32_t flags = 0;
};

// Object effects only: no pooled manager behind the router.
class ObjectEffectsOnly : public CClientEffectRouter {
 public:
  bool IsRegistered(int) override { return false; }
  bool HasPooled(int, int) override { return false; }
  void EndPooledIfFinished(int, int) override {}
  void ProcessPooled() override {}
};

// The map's game mode: the world starts the footprints at their places
// itself (through carriers, world/world_spawn.h).
class PlaceLauncher : public CGameModeState {};

class Scene {
 public:
  Scene() {
    g_dueStepCount = 1;
    SessionOptions().m_isEffectOn = 1;
    plat::SRand(13);
    SetEffectRouter(&m_router);
    m_places.m_world = &m_scene.m_world;
    m_places.m_view = &m_scene.m_view;
    SetGameModeState(&m_places);
    for (int i = 0; i < kWalkers; ++i) {
      auto* pc = new CPc;
      pc->SetGid(20000 + i);
      pc->m_pos = C3dVector(static_cast<float>(i % 20 - 10) * 10, 0, static_cast<float>(i / 20 - 5) * 10);
      pc->m_options |= CPc::kOptionFootprints;
      m_scene.m_world.AddGameObject(pc);
      m_scene.m_world.AddActor(pc);
      m_walkers.push_back(pc);
    }
    for (int i = 0; i < kStandingOwners; ++i) {
      auto* actor = new StandingActor;
      actor->SetGid(1000 + i);
      actor->m_pos = C3dVector(static_cast<float>(i % 5 - 2) * 40, 0, static_cast<float>(i / 5 - 2) * 40);
      m_scene.m_world.AddGameObject(actor);
      m_scene.m_world.AddActor(actor);
      m_owners.push_back(actor);
    }
    m_scene.m_world.m_player = m_owners[0];
    for (int i = 0; i < kShowers; ++i) {
      benchsupport::LaunchEndlessEffect(m_scene.m_world, m_owners[static_cast<size_t>(i % kStandingOwners)],
                                        kShowerIds[i % std::size(kShowerIds)]);
    }
  }
  ~Scene() {
    benchsupport::DeleteEffectsFirst(m_scene.m_world);
    SetGameModeState(&m_scene.m_mode);
    SetEffectRouter(nullptr);
    g_dueStepCount = 0;
  }

  // One frame: the walkers take a step back and forth along x (a stride of
  // 12 frames covers 6 units), one world pass, and every object queued.
  void Frame() {
    Walk();
    benchsupport::StepAndQueueFrame(m_scene);
  }

  // One frame drawn on the device with its log on: every triangle it was
  // handed, with the blending it was drawn with.
  std::vector<QueuedTriangle> CaptureFrame() {
    plat::GfxRecordDevice& device = *m_scene.m_device;
    device.ClearLog();
    device.SetLogging(true);
    Walk();
    m_scene.m_world.Process();
    m_scene.m_world.RenderObjects(m_scene.m_view.GetViewMatrix());
    m_scene.m_renderer->DrawScene();
    device.SetLogging(false);
    std::vector<QueuedTriangle> triangles;
    std::vector<uint32_t> corners;
    for (const plat::GfxRecordDevice::Draw& draw : device.Draws()) {
      if (draw.fvf != plat::d3d::kFvfTLVertex) continue;
      const auto count = static_cast<uint32_t>(draw.vertices.size() / sizeof(D3DTLVERTEX));
      std::vector<D3DTLVERTEX> vertices(count);
      std::memcpy(vertices.data(), draw.vertices.data(), count * sizeof(D3DTLVERTEX));
      corners.clear();
      plat::AppendTriangleList(corners, draw.type, draw.indices.empty() ? nullptr : draw.indices.data(),
                               static_cast<uint32_t>(draw.indices.size()), count, 0);
      const uint32_t flags = !draw.alphaBlend ? 0 : draw.destBlend == plat::d3d::kBlendOne ? kRpAdditive : kRpBlended;
      for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        QueuedTriangle& t = triangles.emplace_back();
        for (size_t k = 0; k < 3; ++k) t.triangle.verts[k] = vertices[corners[i + k]];
        t.triangle.srcAlphaMode = draw.srcBlend;
        t.triangle.destAlphaMode = draw.destBlend;
        t.flags = flags;
      }
    }
    device.ClearLog();
    return triangles;
  }

  // The plain loop: the triangles filled in and queued, then the lists
  // cleared as the frame's are.
  void PlainFrame(const std::vector<QueuedTriangle>& triangles, std::vector<RPTriangle>& records) {
    CRenderer& renderer = *m_scene.m_renderer;
    for (size_t i = 0; i < triangles.size(); ++i) {
      records[i] = triangles[i].triangle;
      renderer.AddTriangleRP(&records[i], triangles[i].flags);
    }
    renderer.ClearRenderLists();
  }

  plat::ScopedManualClock m_clock{100000};
  benchsupport::RecordingScene m_scene{0, 300, false};
  ObjectEffectsOnly m_router;
  PlaceLauncher m_places;
  std::vector<CPc*> m_walkers;           // owned by the world
  std::vector<StandingActor*> m_owners;  // owned by the world
  int m_frame = 0;

 private:
  void Walk() {
    ++m_frame;
    const float dx = (m_frame / 60) % 2 == 0 ? 0.5f : -0.5f;
    for (CPc* pc : m_walkers) pc->m_pos.x += dx;
    m_clock->Advance(kStepMs);
  }
};

void BM_FootprintCrowdWithShowers(benchmark::State& state) {
  Scene scene;
  // Past the showers' launches and into the footprints' steady state (each
  // lives 333 steps).
  for (int i = 0; i < 400; ++i) scene.Frame();
  const std::vector<QueuedTriangle> triangles = scene.CaptureFrame();
  if (triangles.size() < kWalkers) return state.SkipWithError("the frame drew too few triangles for the plain loop");
  std::vector<RPTriangle> records(triangles.size());
  const double ratio = benchsupport::RunBesidePlainLoop(
      state, [&] { scene.Frame(); }, [&] { scene.PlainFrame(triangles, records); });
  state.counters["triangles/frame"] = static_cast<double>(triangles.size());
  state.counters["objects"] = static_cast<double>(scene.m_scene.m_world.m_gameObjects.size());
  benchsupport::FailAboveTarget(state, "the median CPU time of a frame over the plain loop's", ratio, kTargetOverPlain,
                                "x");
}
BENCHMARK(BM_FootprintCrowdWithShowers)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::IterationsOr(300));

}  // namespace

BENCHMARK_MAIN();
