#include "3dlib/sky.h"

#include <cstdio>

#include "3dlib/actor.h"
#include "3dlib/mesh.h"
#include "3dlib/model_env.h"
#include "3dlib/model_res.h"
#include "3dlib/tex_mgr.h"
#include "resource/res_mgr.h"

namespace {

float Rad(float degrees) { return degrees / 180.0f * 3.141592f; }

CTexture* SkyTexture(const char* name) {
  CTexMgr* mgr = CTexMgr::Instance();
  return mgr ? mgr->GetTexture(name, false, false) : nullptr;
}

void QueueQuad(const D3DTLVERTEX* corners[4], CTexture* texture, uint32_t src, uint32_t dst, uint32_t flags) {
  RPQuadFace* rp = g_renderer->GetQuadRP();
  static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    rp->verts4[i] = *corners[i];
    rp->verts4[i].tu = kUv[i][0];
    rp->verts4[i].tv = kUv[i][1];
  }
  rp->verts = rp->verts4;
  rp->numVerts = 4;
  rp->numIndices = 0;
  rp->primType = 5;
  rp->texture = texture;
  rp->srcAlphaMode = src;
  rp->destAlphaMode = dst;
  g_renderer->AddRP(rp, flags);
}

C3dMatrix TurnAt(float degrees, const C3dVector& at, const C3dMatrix& view) {
  C3dMatrix m;
  m.MakeRotationY(Rad(degrees));
  m.AppendTranslation(at);
  m.SetProduct(m, view);
  return m;
}

}  // namespace

void QueueHorizon(const D3DTLVERTEX& a, const D3DTLVERTEX& b, uint32_t flags) {
  if (!g_renderer) return;
  D3DTLVERTEX v[4];
  const float xs[4] = {a.sx, b.sx, a.sx, b.sx}, ys[4] = {a.sy, a.sy, b.sy, b.sy};
  for (int i = 0; i < 4; ++i) {
    v[i] = a;
    v[i].sx = xs[i], v[i].sy = ys[i];
    v[i].specular = 0xFF000000;
    v[i].color = i < 2 ? 0x00FFFFFF : 0xFFFFFFFF;
  }
  const D3DTLVERTEX* corners[4] = {&v[0], &v[1], &v[2], &v[3]};
  QueueQuad(corners, nullptr, 5, 6, flags);
}

void C3dLensFlare::InitElements() {
  static constexpr float kTable[12][6] = {
      {2, 181.8f, 0.45f, 0, 0, 1.0f}, {1, 98.1f, 0.3f, 0, 1.0f, 0},  {1, 95.4f, 0.67f, 1.0f, 0, 0},
      {1, 92.7f, 0.06f, 0.6f, 0, 0},  {3, 90.0f, 0.15f, 0.4f, 0, 0}, {1, 4.5f, 0.7f, 0.3f, 0, 0},
      {3, 1.8f, 0.07f, 0.3f, 0, 0},   {0, 0, 0.06f, 0.3f, 0, 0},     {4, -2.25f, 0.15f, 0.5f, 0, 0},
      {4, -3.6f, 0.03f, 0.6f, 0, 0},  {4, -5.4f, 0.06f, 0.4f, 0, 0}, {4, -90.0f, 0.04f, 0.2f, 0, 0}};
  for (int i = 0; i < 12; ++i) {
    Element& e = m_elements[i];
    e.texture = static_cast<int32_t>(kTable[i][0]);
    e.distance = kTable[i][1], e.size = kTable[i][2];
    e.red = kTable[i][3], e.green = kTable[i][4], e.blue = kTable[i][5];
    m_colors[i] = 0xFF000000u | static_cast<uint32_t>(e.red * 255) << 16 | static_cast<uint32_t>(e.green * 255) << 8 |
                  static_cast<uint32_t>(e.blue * 255);
  }
}

void C3dLensFlare::Update(const C3dVector& c, const C3dVector& t) {
  const C3dVector o = g_modelEnv.sunOffset ? g_modelEnv.sunOffset() : C3dVector(0, -1000, 0);
  m_sun.Set(c.x + o.x, o.y, c.z + o.z);
  const C3dVector n = SafeNormalized(t - c);
  const C3dVector s = SafeNormalized(m_sun - t);
  const C3dVector front = c + n * 1.01f;
  for (Element& e : m_elements) e.position = front + s * e.distance;
}

void C3dLensFlare::Render(const C3dMatrix& view, const C3dVector& c, const C3dVector& t) {
  if (!g_renderer) return;
  const C3dVector n = SafeNormalized(t - c);
  if (Dot(SafeNormalized(m_sun - c), n) <= 0.0f) return;
  for (int i = 0; i < 12; ++i) {
    const Element& e = m_elements[i];
    D3DTLVERTEX p{};
    g_renderer->ProjectVertex(e.position, view, &p);
    if (!(p.rhw > 0.0f)) continue;
    const float k = e.size * 290.0f;
    D3DTLVERTEX v[4];
    const float dx[4] = {-k, k, -k, k}, dy[4] = {-k, -k, k, k};
    for (int j = 0; j < 4; ++j) {
      v[j] = p;
      v[j].sx = p.sx + dx[j], v[j].sy = p.sy + dy[j];
      v[j].color = m_colors[i];
      v[j].specular = 0xFF000000;
    }
    char name[64];
    std::snprintf(name, sizeof name, "effect\\flare%d.bmp", e.texture);
    const D3DTLVERTEX* corners[4] = {&v[0], &v[1], &v[2], &v[3]};
    QueueQuad(corners, SkyTexture(name), 2, 2, 5);
  }
}

C3dSkyBox::C3dSkyBox() {
  static constexpr float kCorners[10][3] = {
      {-1250, -450, 1250}, {1250, -450, 1250},  {-1250, 650, 1250}, {1250, 650, 1250},   {-1250, -450, -1250},
      {1250, -450, -1250}, {-1250, 650, -1250}, {1250, 650, -1250}, {-1250, -350, 1240}, {1250, 100, 1250}};
  for (int i = 0; i < 10; ++i) {
    m_vertices[i] = D3DTLVERTEX{kCorners[i][0], kCorners[i][1], kCorners[i][2], 1.0f, 0xFFFFFFFF, 0xFF000000, 0, 0};
  }
  m_flare.InitElements();
}

void C3dSkyBox::Render(const C3dMatrix& view, const C3dVector& camera, float longitude, float latitude,
                       const C3dVector& flareCamera, const C3dVector& flareTarget) {
  if (!g_renderer) return;
  m_turn += 0.1f;
  const C3dMatrix m1 = TurnAt(m_turn, camera, view), m2 = TurnAt(longitude, camera, view);
  D3DTLVERTEX p[10];
  for (int i = 0; i < 10; ++i) {
    p[i] = m_vertices[i];
    g_renderer->ProjectVertex(C3dVector(m_vertices[i].sx, m_vertices[i].sy, m_vertices[i].sz), i < 8 ? m1 : m2, &p[i]);
  }
  if (m_turn >= 360.0f) m_turn -= 360.0f;
  float a = longitude - m_turn;
  if (a >= 360.0f) a -= 360.0f;
  if (a < 0.0f) a += 360.0f;
  auto face = [&](int c0, int c1, int c2, int c3, const char* texture) {
    const D3DTLVERTEX* corners[4] = {&p[c0], &p[c1], &p[c2], &p[c3]};
    QueueQuad(corners, SkyTexture(texture), 5, 6, 3);
  };
  if (a > 270.0f || a < 90.0f) face(0, 1, 2, 3, "effect\\skybox_back.bmp");
  if (a >= 90.0f && a < 270.0f) face(4, 5, 6, 7, "effect\\skybox_front.bmp");
  if (a >= 180.0f)
    face(0, 2, 4, 6, "effect\\skybox_left.bmp");
  else
    face(1, 3, 5, 7, "effect\\skybox_right.bmp");
  if (latitude > -11.0f) face(0, 1, 4, 5, "effect\\skybox_top.bmp");
  QueueHorizon(p[8], p[9], 3);
  m_flare.Update(flareCamera, flareTarget);
  m_flare.Render(view, flareCamera, flareTarget);
}

C3dSkyModel::C3dSkyModel() {
  if (CResMgr* mgr = CResMgr::GetInstance()) m_model = dynamic_cast<C3dModelRes*>(mgr->GetRes("skybox.rsm"));
  if (m_model) {
    m_model->Lock();
    m_actor = std::make_unique<C3dActor>();
    m_actor->SetScale(30, 30, 30);
    m_actor->SetRotation(0, 0, 0);
    m_actor->m_animSpeed = 1.0f / 30.0f;
    m_actor->SetModel(m_model);
    m_actor->ComputeBounds(C3dVector(0, 1, 0), C3dVector(1, 1, 1), C3dVector(1, 1, 1));
    m_actor->SetAnimFrame(0);
  }
  m_flare.InitElements();
}

C3dSkyModel::~C3dSkyModel() {
  m_actor.reset();
  if (m_model) m_model->Unlock();
}

void C3dSkyModel::Render(const C3dMatrix& view, const C3dVector& camera, float longitude, const C3dVector& flareCamera,
                         const C3dVector& flareTarget) {
  if (!g_renderer) return;
  if (m_actor) {
    m_actor->SetPosition(camera.x, camera.y + 1200.0f, camera.z);
    m_actor->Animate();
    m_actor->Render(view, true);
  }
  const C3dMatrix m = TurnAt(longitude, camera, view);
  D3DTLVERTEX a{}, b{};
  g_renderer->ProjectVertex(C3dVector(-1250, -250, 1240), m, &a);
  g_renderer->ProjectVertex(C3dVector(1250, 100, 1250), m, &b);
  QueueHorizon(a, b, 5);
  m_flare.Update(flareCamera, flareTarget);
  m_flare.Render(view, flareCamera, flareTarget);
}
