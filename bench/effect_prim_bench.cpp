// Effect primitives per frame: 1,000 live primitives in the world's object
// list, each stepped by its id's routine and queued for drawing on the
// recording device with logging off; the frame's lists are cleared, not
// flushed. The mix: flash clusters (16 triangles each), falling streaks,
// free movers with ten-part trails, wobble and random turns, and the layer
// animation kinds with four rings each. The target is 1 ms of CPU per frame.
// A second case queues 1,000 flash clusters (16,000 triangles a frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "frame_stats.h"
#include "platform/gfx_record.h"
#include "platform/rand.h"
#include "recording_scene.h"
#include "world/game_mode_state.h"

namespace {

constexpr int kPrims = 1000;

// The launching effect: alive for good, at the origin, no overrides.
class Owner : public CRenderObject, public IEffectPrimOwner {
 public:
  CGameObject* GetPrimOwnerObject() override { return this; }
  C3dVector GetEffectPos() const override { return m_pos; }
  C3dVector GetEffectScreenPos() const override { return {}; }
  int GetEffectAction() const override { return 3; }
  C3dVector GetEffectTargetPos() const override { return {1000, 0, 1000}; }
  void SetEffectTargetPos(const C3dVector&) override {}
  void SetEffectStepCounter(int) override {}
  int GetEffectFrame() const override { return 0; }
  int GetEffectLifetime() const override { return 1 << 30; }
  PrimColorOverride GetColorOverride() const override { return {}; }
  bool IsForceRender() const override { return false; }
  const CRenderObject* GetEffectOwner() const override { return nullptr; }
};

class Scene {
 public:
  Scene() {
    g_dueStepCount = 1;
    plat::SRand(7);
    m_textures = {CTexMgr::Instance()->GetTexture("effect\\a.tga", false, false),
                  CTexMgr::Instance()->GetTexture("effect\\b.tga", false, false),
                  CTexMgr::Instance()->GetTexture("effect\\c.tga", false, false)};
  }
  ~Scene() {
    m_scene.m_world.ClearObjects();
    g_dueStepCount = 0;
  }

  CEffectPrim* Add(int id) {
    auto* p = new CEffectPrim;
    p->Init(&m_owner, id, 0, 0, 0);
    p->m_lifetime = 1 << 30;
    p->m_textures = m_textures;
    p->m_textureCount = 3;
    m_scene.m_world.AddGameObject(p);
    return p;
  }
  // Two rings of four sprites circling a point near the origin.
  void AddFlashCluster(int i) {
    CEffectPrim* p = Add(35);
    p->m_pos = C3dVector(static_cast<float>(i % 40 - 20) * 4, -10, static_cast<float>(i / 40 % 25 - 12) * 4);
    for (int r = 0; r < 2; ++r) {
      EffectRing& ring = p->m_rings[r];
      ring.active = 1;
      ring.radius = 3;
      for (int j = 0; j < 4; ++j) {
        ring.heights[1 + 4 * j] = 200;
        ring.heights[2 + 4 * j] = static_cast<float>(j % 3);
        ring.heights[3 + 4 * j] = static_cast<float>(90 * j + 20 * r + i);
      }
    }
  }
  void AddMover() {
    CEffectPrim* p = Add(167);
    p->m_flags = CEffectPrim::kFlagMoveAtOnce | CEffectPrim::kFlagWobble | CEffectPrim::kFlagRandomTurns |
                 CEffectPrim::kFlagFaceCamera | CEffectPrim::kFlagAlphaBounce;
    p->m_speed = 0.3f;
    p->m_alphaSpeed = 3;
    p->m_partCount = 10;
    p->InitParts();
  }
  void AddLayered(int i) {
    static constexpr int kIds[] = {136, 138, 139, 145, 146, 149, 150, 151, 155, 159, 161, 163};
    CEffectPrim* p = Add(kIds[i % 12]);
    for (EffectRing& ring : p->m_rings) {
      ring.active = 1;
      ring.alpha = 100;
      ring.height = 5;
      ring.radius = 3;
      ring.tilt = 60;
      ring.heights[1] = 100;
      ring.heights[3] = 200;
      ring.vectors[0] = C3dVector(20, -5, 0);
      ring.heights[1 + 12] = 5;
    }
  }

  // One frame: one world pass with a logic step, then every object queued.
  void Frame() {
    m_scene.m_world.Process();
    const C3dMatrix view = m_scene.m_view.GetViewMatrix();
    for (CGameObject* o : m_scene.m_world.m_gameObjects) o->Render(view);
    m_scene.m_renderer->ClearRenderLists();
  }

  benchsupport::RecordingScene m_scene{0, 300, false};
  Owner m_owner;
  std::vector<CTexture*> m_textures;
};

void BM_MixedPrimitivesUpdatedAndQueued(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < kPrims; ++i) {
    switch (i % 4) {
      case 0:
        scene.AddFlashCluster(i);
        break;
      case 1:
        scene.Add(20);
        break;
      case 2:
        scene.AddMover();
        break;
      default:
        scene.AddLayered(i);
        break;
    }
  }
  for (int i = 0; i < 20; ++i) scene.Frame();
  benchsupport::RunFrames(state, [&] { scene.Frame(); });
  state.counters["live"] = static_cast<double>(scene.m_scene.m_world.m_gameObjects.size());
}
BENCHMARK(BM_MixedPrimitivesUpdatedAndQueued)->Unit(benchmark::kMillisecond);

void BM_FlashClustersUpdatedAndQueued(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < kPrims; ++i) scene.AddFlashCluster(i);
  for (int i = 0; i < 20; ++i) scene.Frame();
  benchsupport::RunFrames(state, [&] { scene.Frame(); });
  state.counters["triangles/frame"] = 16.0 * kPrims;
}
BENCHMARK(BM_FlashClustersUpdatedAndQueued)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
