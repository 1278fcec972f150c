#include "effect/particle.h"

#include <algorithm>
#include <cstring>

#include "3dlib/project_four.h"
#include "3dlib/tex_mgr.h"
#include "effect/effect_env.h"

namespace {

constexpr float kDegToRad = kPi3d / 180.0f;

// The camera of the frame being drawn: its billboard turn (the longitude about
// Y), its view and the turn's rotation already through the view. Every
// particle drawn in a frame asks for the same ones, so they are made again only
// when the camera has turned or moved (main thread only).
struct CameraFrame {
  bool made = false;
  float longitude = 0;
  C3dMatrix view;
  C3dMatrix turn;      // no translation
  C3dMatrix turnView;  // turn x view; the translation part is unused
};

const CameraFrame& CurrentCamera() {
  static CameraFrame camera;
  const float longitude = CameraLongitude();
  const C3dMatrix view = EffectViewMatrix();
  // Any change in the view's bits makes the frame again; equal bits are the same view.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  if (!camera.made || longitude != camera.longitude || std::memcmp(view.m, camera.view.m, sizeof view.m) != 0) {
    camera.turn.MakeRotationY(longitude * kDegToRad);
    camera.view = view;
    camera.turnView.SetProduct(camera.turn, view);
    camera.longitude = longitude;
    camera.made = true;
  }
  return camera;
}

// The renderer's ProjectVertex for the four corners of a quad in place: each
// corner's sx, sy, sz go in as the point and come out projected, with rhw.
void ProjectQuad(const CRenderer& renderer, const C3dMatrix& view, D3DTLVERTEX corners[4]) {
  float x[4], y[4], z[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = corners[i].sx;
    y[i] = corners[i].sy;
    z[i] = corners[i].sz;
  }
  const ScreenProjection screen{renderer.GetHpc(), renderer.GetVpc(), static_cast<float>(renderer.GetCenterX()),
                                static_cast<float>(renderer.GetCenterY())};
  float sx[4], sy[4], sz[4], rhw[4];
  ProjectFourLanes(view, screen, x, y, z, sx, sy, rhw);
  for (int i = 0; i < 4; ++i) sz[i] = RhwToDepth(rhw[i]);
  for (int i = 0; i < 4; ++i) {
    corners[i].sx = sx[i];
    corners[i].sy = sy[i];
    corners[i].sz = sz[i];
    corners[i].rhw = rhw[i];
  }
}

// Exactly the identity: a product with it would give the other factor back
// unchanged, so it can be skipped without changing a vertex.
bool IsExactIdentity(const C3dMatrix& m) {
  for (int i = 0; i < 12; ++i)
    if (m.m[i] != g_identityMatrix.m[i]) return false;
  return true;
}

}  // namespace

void ParticleSubmit::operator()(RPFace* rp, uint32_t flags) const {
  if (fn)
    fn(context, rp, flags);
  else if (g_renderer)
    g_renderer->AddRP(rp, flags);
}

CParticle::CParticle(float x, float y, float z, int32_t renderFlags) : m_renderFlags(renderFlags), m_pos(x, y, z) {
  Reset();
}

CParticle::~CParticle() = default;

void CParticle::Reset() {
  m_intParam[4] = 0;
  m_texture = nullptr;
  m_size = 1.0f;
  m_red = m_green = m_blue = 255;
  m_alpha = 255;
  m_speed = 0;
  m_angle = 0;
  m_angle2 = 0;
  m_lifetime = 0;
  m_offset = C3dVector();
  m_age = 0;
  m_flags = 0;
  m_local.MakeIdentity();
  for (D3DTLVERTEX& v : m_corners) v = {0, 0, 0, 0, 0, 0xFF000000u, 0, 0};
  MakeUnitCorners(m_corners);
  m_srcBlend = 5;
  m_destBlend = 2;
  m_depthBias = 0;
  m_submit = ParticleSubmit();
}

void CParticle::SetTexture(const char* name) {
  CTexMgr* textures = CTexMgr::Instance();
  m_texture = textures ? textures->GetTexture(name, false, false) : nullptr;
}

void CParticle::SetColor(int16_t r, int16_t g, int16_t b) {
  if (r != -1) m_red = r;
  if (g != -1) m_green = g;
  if (b != -1) m_blue = b;
}

void CParticle::MakeUnitCorners(D3DTLVERTEX corners[4]) {
  static constexpr float kUnit[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < 4; ++i) {
    corners[i].sx = kUnit[i][0];
    corners[i].sy = kUnit[i][1];
    corners[i].sz = 1.0f;
  }
}

void CParticle::SetCornerUVs(D3DTLVERTEX corners[4], float vPlusY, float vMinusY, float uMinusX, float uPlusX) const {
  // Each channel is held to a byte: one out of range (a negative value from
  // map data, say) would otherwise overwrite its neighbours and the alpha.
  const auto byte = [](int32_t channel) { return static_cast<uint32_t>(std::clamp(channel, 0, 255)); };
  const uint32_t colour = (byte(m_alpha) << 24) | (byte(m_red) << 16) | (byte(m_green) << 8) | byte(m_blue);
  for (int i = 0; i < 4; ++i) {
    corners[i].color = colour;
    corners[i].tv = i < 2 ? vPlusY : vMinusY;
    corners[i].tu = (i % 2 == 0) ? uMinusX : uPlusX;
  }
}

void CParticle::Render(bool useLocalOnly, float vPlusY, float vMinusY, float uMinusX, float uPlusX, uint8_t quadFlag,
                       bool keepDepth) {
  bool empty = true;
  for (const D3DTLVERTEX& c : m_corners) empty = empty && c.sx == 0 && c.sy == 0 && c.sz == 0;
  if (empty || !g_renderer) return;
  SetCornerUVs(m_corners, vPlusY, vMinusY, uMinusX, uPlusX);
  for (int i = 0; i < 4; ++i) m_quad.verts4[i] = m_corners[i];

  const CameraFrame& camera = CurrentCamera();
  C3dMatrix full;
  if (useLocalOnly) {
    full.SetProduct(m_local, camera.view);
  } else if (IsExactIdentity(m_local)) {
    // The turn through the view is the camera's; only the position's part is
    // the particle's own (the same sums a whole product would make).
    const float* v = camera.view.m;
    full = camera.turnView;
    full.m[9] = m_pos.x * v[0] + m_pos.y * v[3] + m_pos.z * v[6] + v[9];
    full.m[10] = m_pos.x * v[1] + m_pos.y * v[4] + m_pos.z * v[7] + v[10];
    full.m[11] = m_pos.x * v[2] + m_pos.y * v[5] + m_pos.z * v[8] + v[11];
  } else {
    C3dMatrix turn = camera.turn;
    turn.m[9] = m_pos.x;
    turn.m[10] = m_pos.y;
    turn.m[11] = m_pos.z;
    C3dMatrix world;
    world.SetProduct(m_local, turn);
    full.SetProduct(world, camera.view);
  }
  ProjectQuad(*g_renderer, full, m_quad.verts4);
  if (!keepDepth)
    for (D3DTLVERTEX& v : m_quad.verts4) v.sz = 0;
  m_quad.texture = m_texture;
  m_quad.reserved = quadFlag;
  m_quad.srcAlphaMode = static_cast<uint32_t>(m_srcBlend);
  m_quad.destAlphaMode = static_cast<uint32_t>(m_destBlend);
  m_submit(&m_quad, static_cast<uint32_t>(m_renderFlags));
}

D3DTLVERTEX& ProjectToTLVertex(D3DTLVERTEX& out, const C3dMatrix& view, const C3dVector& point) {
  out = {0, 0, 0, 0, 0, 0xFF000000u, 0, 0};
  if (g_renderer) g_renderer->ProjectVertex(point, view, &out);
  return out;
}
