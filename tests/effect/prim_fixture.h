#pragma once
// A stage for effect primitives: a 640 x 480 renderer on the recording
// device with the texture manager, the session (the logged-in account), a
// game mode with a camera view, a world whose object list owns the
// primitives, and a fake object effect that owns them. The view matrix
// cancels the renderer's focal length, so a point (x, y, z) lands on screen
// at (320 + x / (z + 20), 240 + y / (z + 20)) with rhw 1 / (z + 20).

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/render_fixture.h"
#include "3dlib/renderer.h"
#include "3dlib/tex_mgr.h"
#include "3dlib/texture.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dmath/math3d.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/effect_prim_owner.h"
#include "platform/gfx_record.h"
#include "platform/message_box.h"
#include "platform/rand.h"
#include "session/session_instance.h"
#include "session/session_option_switches.h"
#include "support/session_scope.h"
#include "world/game_mode_state.h"
#include "world/render_object.h"

// The object effect that launches the primitives: every value a primitive
// reads is a plain field; the messages it gets are recorded.
class FakePrimOwner : public CRenderObject, public IEffectPrimOwner {
 public:
  CGameObject* GetPrimOwnerObject() override { return this; }
  C3dVector GetEffectPos() const override { return m_pos; }
  C3dVector GetEffectScreenPos() const override { return m_screen; }
  int GetEffectAction() const override { return m_action; }
  C3dVector GetEffectTargetPos() const override { return m_target; }
  void SetEffectTargetPos(const C3dVector& pos) override { m_target = pos; }
  void SetEffectStepCounter(int value) override { m_stepCounter = value; }
  int GetEffectFrame() const override { return m_frame; }
  int GetEffectLifetime() const override { return m_lifetime; }
  PrimColorOverride GetColorOverride() const override { return m_override; }
  bool IsForceRender() const override { return m_force; }
  const CRenderObject* GetEffectOwner() const override { return m_owner; }
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t, intptr_t) override {
    m_messages.push_back({sender, msg});
    return 0;
  }

  int m_action = 0;
  C3dVector m_screen;
  C3dVector m_target;
  int m_stepCounter = 0;
  int m_frame = 0;
  int m_lifetime = 100000;
  PrimColorOverride m_override;
  bool m_force = false;
  const CRenderObject* m_owner = nullptr;
  std::vector<std::pair<CGameObject*, int>> m_messages;
};

class PrimStage : public CGameModeState {};

class PrimFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 480;
  static constexpr float kDepth = 20.0f;

  void SetUp() override {
    InitTrigTables();
    m_recording = std::make_unique<RecordingRenderer>(kWidth, kHeight);
    m_device = m_recording->m_device;
    m_renderer = m_recording->m_renderer;
    ASSERT_NE(m_renderer, nullptr);
    m_view.m_curLongitude = 0.0f;
    m_view.m_curLatitude = -90.0f;  // billboard yaw 360, pitch 180
    m_stage.m_view = &m_view;
    m_stage.m_world = &m_world;
    SetGameModeState(&m_stage);
    g_dueStepCount = 1;
    SessionOptions().m_isEffectOn = 1;
    m_matrix.m[0] = 1.0f / m_renderer->GetHpc();
    m_matrix.m[4] = 1.0f / m_renderer->GetVpc();
    m_matrix.m[11] = kDepth;
    plat::SRand(1);
    plat::ClearMessageBoxLog();
  }
  void TearDown() override {
    m_world.ClearObjects();
    g_dueStepCount = 0;
    SessionOptions().m_isEffectOn = 1;
    SetGameModeState(nullptr);
    m_renderer->ClearRenderLists();
    m_recording.reset();
  }

  // A primitive of the id launched by the fake effect, in the world's list.
  CEffectPrim* Launch(int id, float dx = 0, float dy = 0, float dz = 0) {
    auto* prim = new CEffectPrim;
    prim->Init(&m_effect, id, dx, dy, dz);
    m_world.AddGameObject(prim);
    return prim;
  }
  // A primitive of its own (not in the world), for drawing and step tests.
  std::unique_ptr<CEffectPrim> Make(int id) {
    auto prim = std::make_unique<CEffectPrim>();
    prim->Init(&m_effect, id, 0, 0, 0);
    return prim;
  }
  // Runs the world's object passes; true while the primitive is still listed.
  bool Alive(const CEffectPrim* prim) const {
    for (const CGameObject* o : m_world.m_gameObjects)
      if (o == prim) return true;
    return false;
  }
  CTexture* Texture(const std::string& name) {
    return CTexMgr::Instance()->GetTexture(("effect\\" + name).c_str(), false, false);
  }
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const plat::MessageBoxRecord& r : plat::GetMessageBoxLog())
      if (r.caption == "Error") texts.push_back(r.text);
    return texts;
  }
  // The draws of the frame as the recording device saw them.
  std::vector<plat::GfxRecordDevice::Draw> Flush() {
    m_device->ClearLog();
    m_renderer->DrawScene();
    return m_device->Draws();
  }
  static std::vector<D3DTLVERTEX> Vertices(const plat::GfxRecordDevice::Draw& draw) {
    std::vector<D3DTLVERTEX> v(draw.vertices.size() / sizeof(D3DTLVERTEX));
    std::memcpy(v.data(), draw.vertices.data(), v.size() * sizeof(D3DTLVERTEX));
    return v;
  }
  // The world point a vertex projected under m_matrix came from.
  static C3dVector WorldOf(const D3DTLVERTEX& v) {
    return C3dVector((v.sx - 320.0f) / v.rhw, (v.sy - 240.0f) / v.rhw, 1.0f / v.rhw - kDepth);
  }
  // Steps the primitive `steps` times.
  static void Run(CEffectPrim& p, int steps) {
    for (int i = 0; i < steps; ++i) p.OnProcess();
  }
  // The four corners of quad q of the last drawing, as offsets from base.
  static std::array<C3dVector, 4> Corners(const CEffectPrim& p, int q, const C3dVector& base) {
    const RPTriangle& a = p.m_triangles[2 * q];
    const RPTriangle& b = p.m_triangles[2 * q + 1];
    return {WorldOf(a.verts[0]) - base, WorldOf(a.verts[1]) - base, WorldOf(a.verts[2]) - base,
            WorldOf(b.verts[0]) - base};
  }
  // The same, as offsets from the primitive's own position.
  static std::array<C3dVector, 4> Corners(const CEffectPrim& p, int q) { return Corners(p, q, p.m_pos); }
  // The colour of the first vertex of quad k of the latest drawing.
  static uint32_t QuadColour(const CEffectPrim& p, int k) { return p.m_triangles[2 * k].verts[0].color; }
  // The triangles one drawing of the primitive queued.
  int QueuedTriangles(CEffectPrim& p) {
    m_renderer->ClearRenderLists();
    p.Render(m_matrix);
    int n = 0;
    for (const auto& draw : Flush()) n += static_cast<int>(Vertices(draw).size()) / 3;
    return n;
  }
  // Where a world point lands on the screen under m_matrix.
  static float ScreenX(float x, float z) { return 320.0f + x / (z + kDepth); }
  static float ScreenY(float y, float z) { return 240.0f + y / (z + kDepth); }

  testsupport::SessionScope m_session;  // first: the owner below reaches it when made
  std::unique_ptr<RecordingRenderer> m_recording;
  plat::GfxRecordDevice* m_device = nullptr;
  CRenderer* m_renderer = nullptr;
  CView m_view;
  CWorld m_world;
  PrimStage m_stage;
  FakePrimOwner m_effect;
  C3dMatrix m_matrix;
};

// The sine and cosine tables' values for whole degrees.
inline float Sin(int d) { return GetSinDeg(d); }
inline float Cos(int d) { return GetCosDeg(d); }

// A point within tolerance of another, axis by axis.
inline void ExpectNear(const C3dVector& got, const C3dVector& want, float tolerance = 0.05f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}
