// Effect primitives per frame: 1,000 live primitives in the world's object
// list, each stepped by its id's routine and queued for drawing on the
// recording device with logging off; the frame's lists are cleared, not
// flushed. The mix: flash clusters (16 triangles each), falling streaks,
// free movers with ten-part trails, wobble and random turns, and the layer
// animation kinds with four rings each. The target is 1 ms of CPU per frame.
// A second case queues 1,000 flash clusters (16,000 triangles a frame).
// A third draws 1,000 primitives of the world-space shape kinds (ground
// squares and sparkles, movers, rings, cones and spheres, pyramids and
// ribbons, strips and wave walls, light boxes, beams and columns, flying
// squares and sparks, the shield and the wings; mixed by a fixed seed)
// beside a plain loop that writes the same triangles straight into the
// renderer: the points projected, the records filled and queued, nothing
// stepped. Targets: 1 ms of CPU per frame and at most 1.3 times the plain
// loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "3dlib/device.h"
#include "3dlib/ground15.h"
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
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "session/session_option_switches.h"
#include "tools/map_writers.h"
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
    SessionOptions().m_isEffectOn = 1;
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
  void Frame() { benchsupport::StepAndQueueFrame(m_scene); }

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

// The shape kinds, each set up to draw: its ring records on, sizes, radii
// and alphas that show, the beams aimed at one target actor.
constexpr int kShapeIds[] = {26, 27,  28, 39, 67, 88, 161, 15, 16, 22, 12, 13, 14, 18, 9, 10,
                             11, 117, 48, 54, 55, 56, 37,  64, 38, 66, 43, 44, 52, 61, 76};
constexpr int kBeamTarget = 4711;

void AddShape(Scene& scene, int id, std::mt19937& rng) {
  std::uniform_real_distribution<float> place(-40, 40), size(3, 8);
  CEffectPrim* p = scene.Add(id);
  p->m_renderFlags = kRpBlended | kRpPreset;
  p->m_ownerOffset = C3dVector(place(rng), 0, place(rng));
  p->m_pos = p->m_ownerOffset;
  p->m_alpha = 150;
  p->m_radius = size(rng);
  p->m_innerRadius = p->m_radius * 0.6f;
  p->m_topRadius = p->m_radius * 0.8f;
  p->m_height = size(rng);
  p->m_width = size(rng);
  p->m_size = 2;
  p->m_speed = 0.2f;
  p->m_yawSpeed = 2;
  p->m_partCount = 4;
  p->InitParts();
  for (int i = 0; i < 4; ++i) {
    EffectRing& r = p->m_rings[i];
    r.active = 1;
    r.alpha = 120;
    r.arc = 360;
    r.radius = size(rng);
    r.height = size(rng);
    r.tilt = 60;
    r.startAngle = static_cast<int16_t>(90 * i);
    r.heights[0] = id == 38 ? static_cast<float>(kBeamTarget) : size(rng);
    r.heights[1] = size(rng);
    r.heights[2] = size(rng);
    r.vectors[1] = p->m_pos;
    r.vectors[3] = p->m_pos - C3dVector(0, 20, 0);
  }
}

// One queued triangle kept as world points, for the plain loop.
struct PlainTriangle {
  C3dVector points[3];
  D3DTLVERTEX looks[3];  // colour and texture coordinates
  CTexture* texture = nullptr;
  uint32_t srcBlend = 0, destBlend = 0, flags = 0;
};

// The kinds whose drawings queue their triangles as plain blended faces
// (kept in depth order) whatever m_renderFlags holds: the pyramids (out of
// their flicker mode), the ribbons, the cones, the spheres and the crossed
// quads. The plain loop queues theirs the same way.
bool QueuesPlainBlended(int primId) {
  switch (primId) {
    case 9:
    case 117:
    case 10:
    case 11:
    case 13:
    case 14:
    case 16:
      return true;
    default:
      return false;
  }
}

// The triangles one drawing of every listed primitive queues, taken back to
// world points through the view. Each primitive draws alone into the first
// run of the renderer's records; a record is counted as queued when its
// first corner was written over (NaN marks the unwritten ones).
std::vector<PlainTriangle> CaptureTriangles(Scene& scene) {
  const C3dMatrix view = scene.m_scene.m_view.GetViewMatrix();
  C3dMatrix toWorld;
  toWorld.SetInverse(view);
  CRenderer& renderer = *scene.m_scene.m_renderer;
  const float cx = static_cast<float>(renderer.GetCenterX()), cy = static_cast<float>(renderer.GetCenterY());
  std::vector<PlainTriangle> triangles;
  for (CGameObject* o : scene.m_scene.m_world.m_gameObjects) {
    auto* p = static_cast<CEffectPrim*>(o);
    renderer.ClearRenderLists();
    const std::span<RPTriangle> run(renderer.BeginTriangleRun(CEffectPrim::kMaxTriangles), CEffectPrim::kMaxTriangles);
    for (RPTriangle& t : run) t.verts[0].sx = std::nanf("");
    renderer.EndTriangleRun();  // nothing queued: the primitive gets the same run
    p->Render(view);
    if (p->m_triangles != run.data()) continue;
    for (const RPTriangle& t : run) {
      if (std::isnan(t.verts[0].sx)) continue;
      PlainTriangle plain;
      for (int k = 0; k < 3; ++k) {
        const D3DTLVERTEX& v = t.verts[k];
        const float z = 1.0f / v.rhw;
        plain.points[k] = toWorld.TransformPoint(
            C3dVector((v.sx - cx) * z / renderer.GetHpc(), (v.sy - cy) * z / renderer.GetVpc(), z));
        plain.looks[k] = v;
      }
      plain.texture = t.texture;
      plain.srcBlend = t.srcAlphaMode;
      plain.destBlend = t.destAlphaMode;
      plain.flags = QueuesPlainBlended(p->m_primId) ? kRpBlended : p->m_renderFlags;
      triangles.push_back(plain);
    }
  }
  scene.m_scene.m_renderer->ClearRenderLists();
  return triangles;
}

// The floor: the same triangles projected, filled and queued, then cleared.
void PlainFrame(Scene& scene, const std::vector<PlainTriangle>& triangles, std::vector<RPTriangle>& records) {
  CRenderer& renderer = *scene.m_scene.m_renderer;
  const C3dMatrix view = scene.m_scene.m_view.GetViewMatrix();
  for (size_t i = 0; i < triangles.size(); ++i) {
    const PlainTriangle& plain = triangles[i];
    RPTriangle& t = records[i];
    for (int k = 0; k < 3; ++k) {
      D3DTLVERTEX& v = t.verts[k];
      v = plain.looks[k];
      renderer.ProjectPoint(plain.points[k], view, &v.sx, &v.sy, &v.rhw);
      v.sz = RhwToDepth(v.rhw);
    }
    t.texture = plain.texture;
    t.srcAlphaMode = plain.srcBlend;
    t.destAlphaMode = plain.destBlend;
    renderer.AddTriangleRP(&t, plain.flags);
  }
  renderer.ClearRenderLists();
}

// Times each frame of the primitives beside the plain loop of their
// triangles and reports both and their CPU ratio.
void FramesBesidePlainLoop(benchmark::State& state, Scene& scene, const std::vector<PlainTriangle>& triangles,
                           std::vector<RPTriangle>& records) {
  benchsupport::FrameTimes prims, plain;
  for (auto _ : state) {
    state.SetIterationTime(prims.Time([&] { scene.Frame(); }));
    plain.Time([&] { PlainFrame(scene, triangles, records); });
  }
  prims.Report(state);
  plain.Report(state, "plain_");
  state.counters["cpu_ratio"] = prims.MedianCpuMs() / plain.MedianCpuMs();
}

void BM_ShapePrimitivesBesidePlainLoop(benchmark::State& state) {
  // The target outlives the scene's world that lists it, but is made once the
  // scene's session exists (an object names its placeholder class on creation).
  std::unique_ptr<CRenderObject> target;
  Scene scene;
  target = std::make_unique<CRenderObject>();
  target->SetGid(kBeamTarget);
  target->m_pos = C3dVector(30, 0, 30);
  scene.m_scene.m_world.AddActor(target.get());
  std::mt19937 rng(65);
  std::uniform_int_distribution<size_t> pick(0, std::size(kShapeIds) - 1);
  for (int i = 0; i < kPrims; ++i) AddShape(scene, kShapeIds[pick(rng)], rng);
  for (int i = 0; i < 20; ++i) scene.Frame();
  const std::vector<PlainTriangle> triangles = CaptureTriangles(scene);
  std::vector<RPTriangle> records(triangles.size());
  const size_t live = scene.m_scene.m_world.m_gameObjects.size();
  if (live < kPrims * 9 / 10 || triangles.size() < live * 4)
    return state.SkipWithError("the primitives do not draw the scene they claim");

  FramesBesidePlainLoop(state, scene, triangles, records);
  state.counters["live"] = static_cast<double>(live);
  state.counters["triangles/frame"] = static_cast<double>(triangles.size());
}
BENCHMARK(BM_ShapePrimitivesBesidePlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

// Warms the scene up, takes one frame's triangles back to world points and
// times the scene's frames beside the plain loop writing those triangles;
// an error instead of figures when fewer primitives live or fewer triangles
// are drawn than the scene claims.
void MeasureBesidePlainLoop(benchmark::State& state, Scene& scene, size_t live, size_t triangleCount) {
  for (int i = 0; i < 20; ++i) scene.Frame();
  const std::vector<PlainTriangle> triangles = CaptureTriangles(scene);
  std::vector<RPTriangle> records(triangles.size());
  if (scene.m_scene.m_world.m_gameObjects.size() != live || triangles.size() != triangleCount)
    return state.SkipWithError("the primitives do not draw the scene they claim");
  FramesBesidePlainLoop(state, scene, triangles, records);
  state.counters["live"] = static_cast<double>(live);
  state.counters["triangles/frame"] = static_cast<double>(triangles.size());
}

// 500 camera-facing sprite quads of the six-layer draw type, four rings
// each (48 triangles a primitive), stepped and queued, beside the plain loop
// writing the same triangles. The kinds that hold their alpha for good (82's
// programmes from 10 on, 128's looping animation), so that every frame draws
// what the plain loop writes. Targets: 1.5 ms of CPU per frame and at most
// 1.3 times the plain loop.
void BM_CameraFacingQuadsBesidePlainLoop(benchmark::State& state) {
  constexpr int kQuadPrims = 500;
  Scene scene;
  std::mt19937 rng(66);
  std::uniform_real_distribution<float> place(-40, 40), size(3, 8);
  for (int i = 0; i < kQuadPrims; ++i) {
    CEffectPrim* p = scene.Add(i % 2 ? 128 : 82);
    p->m_renderFlags = kRpBlended | kRpPreset;
    for (EffectRing& r : p->m_rings) {
      r.active = 1;
      r.alpha = 200;
      r.radius = size(rng);
      r.arc = static_cast<int16_t>(i % 360);
      r.grown[2] = 2;
      r.grown[4] = static_cast<uint8_t>(10 + i % 14);
      r.vectors[0] = C3dVector(place(rng), -10, place(rng));
      r.vectors[2].y = -10;
    }
  }
  MeasureBesidePlainLoop(state, scene, kQuadPrims, 48 * kQuadPrims);
}
BENCHMARK(BM_CameraFacingQuadsBesidePlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
// Fences, wavy tubes of 18 drawn segments and domes: 300 of them stepped and
// queued each frame beside the plain loop of the same triangles. The tubes
// start bright enough to stay drawn through the run (they dim 5 a step).
constexpr int kBandPrims = 300;

void AddBandShape(Scene& scene, int i) {
  CEffectPrim* p = scene.Add(i % 3 == 0 ? 90 : i % 3 == 1 ? 102 : 104);
  p->m_renderFlags = kRpBlended | kRpPreset;
  const C3dVector at(static_cast<float>(i % 20 - 10) * 4, 0, static_cast<float>(i / 20 % 15 - 7) * 4);
  p->m_pos = at;
  for (int k = 0; k < 4; ++k) {
    EffectRing& r = p->m_rings[k];
    if (p->m_primId == 90) {  // two fences and two runners
      r.active = 1;
      r.alpha = 150;
      r.aux = 30000;
      r.height = 8;
      r.heights[0] = r.heights[1] = 5;
      r.heights[3] = 6;
      r.radius = static_cast<float>(10 * k);
    } else if (p->m_primId == 102 && k == 0) {  // one tube of 20 points
      r.active = 1;
      r.alpha = 32000;
      r.radius = 6;
      r.height = 0.4f;
      r.tilt = static_cast<int16_t>(i * 7 % 360);
      r.vectors[0] = at;
      r.vectors[1] = C3dVector(0.5f, 20, 0);
    } else if (p->m_primId == 104 && k == 0) {  // one whole dome
      r.active = 1;
      r.alpha = 120;
      r.arc = 360;
      r.radius = 4;
      r.height = 4;
    }
  }
}

void BM_FencesTubesAndDomesBesidePlainLoop(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < kBandPrims; ++i) AddBandShape(scene, i);
  for (int i = 0; i < 20; ++i) scene.Frame();
  const std::vector<PlainTriangle> triangles = CaptureTriangles(scene);
  std::vector<RPTriangle> records(triangles.size());
  const size_t live = scene.m_scene.m_world.m_gameObjects.size();
  if (live != kBandPrims || triangles.size() < live * 100)
    return state.SkipWithError("the primitives do not draw the scene they claim");
  FramesBesidePlainLoop(state, scene, triangles, records);
  state.counters["triangles/frame"] = static_cast<double>(triangles.size());
}
BENCHMARK(BM_FencesTubesAndDomesBesidePlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

// 400 owner-bound glows (145, 171 and 160 in turn, every ring on, 145 with
// its four sheets) and 50 ground target decals of four rings each on a flat
// 40 x 40 tile map, stepped and queued per frame. Beside the frame, the
// decals' drawings alone (392 cell drawings each) and a plain loop asking the
// ground for the same cells with the same texture corners. Targets: 1.5 ms
// of CPU per frame and the decals within 1.3 times the plain loop.
void BM_GlowBillboardsAndDecals(benchmark::State& state) {
  constexpr int kGlows = 400, kDecals = 50, kTiles = 40;
  Scene scene;
  tools::GndSpec spec;
  spec.width = spec.height = kTiles;
  spec.textures = {"a.bmp"};
  spec.lightmaps.push_back(tools::Lightmap{});
  spec.surfaces.push_back(tools::GndSurfaceSpec{});
  spec.cubes.resize(kTiles * kTiles);
  for (tools::GndCubeSpec& c : spec.cubes) c.top = 0;
  CGndRes res;
  if (!res.LoadFromMemory(tools::WriteGnd(spec))) return state.SkipWithError("no ground");
  C3dAttr& attr = scene.m_scene.m_attr;
  attr.m_width = attr.m_height = 2 * kTiles;
  attr.m_cellSize = 5;
  attr.m_cells.assign(static_cast<size_t>(4 * kTiles * kTiles), AttrCell{});
  auto ground = std::make_unique<C3dGround15>();
  if (!ground->Build(res, {0, 1, 0}, {1, 1, 1}, {0, 0, 0})) return state.SkipWithError("no ground");
  ground->m_attr = &attr;
  CWorld& world = scene.m_scene.m_world;
  world.m_attr = &attr;
  world.m_ground = ground.get();
  // The ground is the benchmark's: the world lets go of it before it goes.
  struct Detach {
    CWorld& world;
    ~Detach() {
      world.ClearObjects();
      world.m_ground = nullptr;
      world.m_attr = nullptr;
    }
  } detach{world};

  static constexpr int kGlowIds[3] = {145, 171, 160};
  for (int i = 0; i < kGlows; ++i) {
    CEffectPrim* p = scene.Add(kGlowIds[i % 3]);
    p->m_renderFlags = kRpBlended | kRpPreset;
    for (int k = 0; k < 4; ++k) {
      EffectRing& r = p->m_rings[k];
      r.active = 1;
      r.alpha = 150;
      r.radius = 4;
      r.height = 3;
      r.tilt = 200;
      r.frame = -20 * k;
      r.heights[7] = -15;
      r.grown[2] = 19;
      r.vectors[2].y = -2;
    }
  }
  std::vector<CEffectPrim*> decals;
  for (int i = 0; i < kDecals; ++i) {
    CEffectPrim* p = scene.Add(112);
    p->m_pos = C3dVector(static_cast<float>(i % 10 - 5) * 15, 0, static_cast<float>(i / 10 - 2) * 15);
    for (int k = 0; k < 4; ++k) {
      p->m_rings[k].active = 1;
      p->m_rings[k].startAngle = static_cast<int16_t>(90 * k + i);
    }
    decals.push_back(p);
  }
  for (int i = 0; i < 20; ++i) scene.Frame();

  // The plain loop's cells: every decal's 7 x 7 block twice per ring, with
  // fixed texture corners.
  struct Cell {
    int cx, cy;
    uint32_t argb;
    float uv[8];
  };
  std::vector<Cell> cells;
  for (CEffectPrim* p : decals) {
    int cx = 0, cy = 0;
    scene.m_scene.m_mode.WorldToCell(p->m_pos.x, p->m_pos.z, &cx, &cy);
    for (const EffectRing& r : p->m_rings)
      for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i)
          for (const float k : {r.height, r.height + 0.1f}) {
            Cell c{cx - 3 + i, cy - 3 + j, k == r.height ? 0xAA9999FFu : 0x559999FFu, {0, 0, 1, 0, 0, 1, 1, 1}};
            cells.push_back(c);
          }
  }
  CTexture* mark = CTexMgr::Instance()->GetTexture("effect\\magic_target.tga", false, false);
  CRenderer& renderer = *scene.m_scene.m_renderer;
  const C3dMatrix view = scene.m_scene.m_view.GetViewMatrix();
  if (world.m_gameObjects.size() != static_cast<size_t>(kGlows + kDecals) || cells.size() != 392u * kDecals)
    return state.SkipWithError("the primitives do not draw the scene they claim");

  benchsupport::FrameTimes frames, decalCells, plainCells;
  for (auto _ : state) {
    state.SetIterationTime(frames.Time([&] { scene.Frame(); }));
    decalCells.Time([&] {
      for (CEffectPrim* p : decals) p->Render(view);
      renderer.ClearRenderLists();
    });
    plainCells.Time([&] {
      for (const Cell& c : cells) ground->DrawCellQuad(view, c.cx, c.cy, c.argb, mark, c.uv);
      renderer.ClearRenderLists();
    });
  }
  frames.Report(state);
  decalCells.Report(state, "decal_");
  plainCells.Report(state, "plain_cells_");
  state.counters["decal_cpu_ratio"] = decalCells.MedianCpuMs() / plainCells.MedianCpuMs();
}
BENCHMARK(BM_GlowBillboardsAndDecals)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
