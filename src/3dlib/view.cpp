#include "3dlib/view.h"

#include <algorithm>
#include <cmath>

#include "3dlib/actor.h"
#include "3dlib/ground15.h"
#include "3dlib/quadtree.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "resource/gat_res.h"

int g_viewTileBounds[4] = {999, 999, 0, 0};
float g_viewSpriteFactors[4] = {0.16f, 0.16f, 0.000009f, 0.000036f};
int32_t g_isFixedCamera = 0;

namespace {

constexpr float kTan82_5 = 7.5957541f;

// from + (to - from) / 10, the result lying between the two.
float GlideTenth(float from, float to) { return static_cast<float>(from + (static_cast<double>(to) - from) / 10.0); }

int WholeDegrees(float deg) {
  if (!(std::fabs(deg) < 1.0e6f)) return 0;
  return static_cast<int>(deg);
}

}  // namespace

// --- frustum -----------------------------------------------------------------

void CViewFrustum::SetPlanes(const C3dMatrix& view, float a, float b) {
  // View-space planes n . p + d >= 0 (X right, Y up, Z forward), taken to
  // world space through the view matrix (p_view = p_world * R + t).
  const C3dVector nv[6] = {{-a, 0, 1}, {a, 0, 1}, {0, -b, 1}, {0, b, 1}, {0, 0, 1}, {0, 0, -1}};
  const float dv[6] = {0, 0, 0, 0, -10.0f, 1500.0f};
  const float* m = view.m;
  for (int i = 0; i < 6; ++i) {
    const C3dVector& n = nv[i];
    Plane& p = m_planes[i];
    p.n = {m[0] * n.x + m[1] * n.y + m[2] * n.z, m[3] * n.x + m[4] * n.y + m[5] * n.z,
           m[6] * n.x + m[7] * n.y + m[8] * n.z};
    p.d = m[9] * n.x + m[10] * n.y + m[11] * n.z + dv[i];
  }
}

int CViewFrustum::ClassifyBox(const C3dVector& c, const C3dVector& h) const {
  int result = 1;
  for (const Plane& p : m_planes) {
    const float e = Dot(p.n, c) + p.d;
    const float r = std::fabs(p.n.x * h.x) + std::fabs(p.n.y * h.y) + std::fabs(p.n.z * h.z);
    if (e > r) continue;
    if (e > -r) {
      result = 2;
      continue;
    }
    return 0;
  }
  return result;
}

int CViewFrustum::ClassifyObb(const C3dOBB& box) const {
  int result = 1;
  for (const Plane& p : m_planes) {
    const float e = Dot(p.n, box.center) + p.d;
    float r = 0.0f;
    for (int k = 0; k < 3; ++k) r += std::fabs(Dot(box.axis[k], p.n) * box.halfSize[k]);
    if (e > r) continue;
    if (e > -r) {
      result = 2;
      continue;
    }
    return 0;
  }
  return result;
}

void CViewFrustum::Collect(const C3dQuadTreeNode& node, int depth, bool inside) {
  if (depth >= C3dQuadTreeNode::kLeafDepth) {
    (inside ? m_inside : m_straddling).push_back(&node);
    return;
  }
  for (const C3dQuadTreeNode* c : node.m_child) {
    if (!c) continue;
    if (inside) {
      Collect(*c, depth + 1, true);
      continue;
    }
    const int k = ClassifyBox(c->m_center, c->m_halfSize);
    if (k != 0) Collect(*c, depth + 1, k == 1);
  }
}

void CViewFrustum::Cull(const C3dMatrix& view, const C3dQuadTreeNode& root) {
  float a = kTan82_5, b = kTan82_5;
  if (g_renderer && g_renderer->GetWidth() > 0)
    a = kTan82_5 * static_cast<float>(g_renderer->GetHeight()) / static_cast<float>(g_renderer->GetWidth());
  SetPlanes(view, a, b);
  m_inside.clear();
  m_straddling.clear();
  for (const C3dQuadTreeNode* c : root.m_child) {
    if (!c) continue;
    const int k = ClassifyBox(c->m_center, c->m_halfSize);
    if (k != 0) Collect(*c, 1, k == 1);
  }
}

// --- camera --------------------------------------------------------------------

CView::CView(ViewHost host) : m_host(std::move(host)) { ResetCamera(); }
CView::~CView() = default;

void CView::ResetCamera() {
  m_curLatitude = m_destLatitude = -45.0f;
  m_curLongitude = m_destLongitude = 0.0f;
  m_curDistance = m_destDistance = 300.0f;
  m_cur = m_dest = C3dVector(0, 0, 0);
  m_up = C3dVector(0, 1, 0);
}

void CView::StartQuake(int on, int durationCode, float target, float distance, float latitude) {
  m_quakeOn = on;
  m_quakeStart = plat::GetTickMs();
  m_quakeDuration = durationCode == 0 ? 650u : durationCode == 1 ? 200u : static_cast<uint32_t>(durationCode);
  SetQuakeAmplitudes(target, distance, latitude);
}

void CView::SetQuakeAmplitudes(float target, float distance, float latitude) {
  m_quakeTarget = target;
  m_quakeDistance = distance;
  m_quakeLatitude = latitude;
}

C3dVector CView::GetViewDirection() const {
  C3dVector d = m_cur - m_eye;
  const float len = d.Length();
  if (len > 0.0f) d *= 1.0f / len;
  return d;
}

void CView::Update() {
  if (m_world && m_world->m_player) m_dest = m_world->m_player->GetPos();
  Smooth();
  StepQuake();
  BuildViewMatrix();
}

void CView::Smooth() {
  // A desired value that is no number would take the camera with it for good.
  if (!std::isfinite(m_destLongitude)) m_destLongitude = m_curLongitude;
  if (!std::isfinite(m_destLatitude)) m_destLatitude = m_curLatitude;
  if (!std::isfinite(m_destDistance)) m_destDistance = m_curDistance;
  // Remainders, not steps of 360: a far-off angle takes as long as a near one.
  m_destLongitude = WrapDegrees(m_destLongitude);
  const float d = WrapDegrees(m_destLongitude - m_curLongitude + 180.0f) - 180.0f;
  m_curLongitude = WrapDegrees(m_curLongitude + d / 10.0f);
  // A tenth of the way in double: between two finite floats the difference
  // may overflow a float (the server's camera packet takes any finite
  // value), which would leave the camera at no number for good.
  m_curLatitude = GlideTenth(m_curLatitude, m_destLatitude);
  m_curDistance = GlideTenth(m_curDistance, m_destDistance);
  if (g_isFixedCamera) {
    m_cur = m_dest;
  } else {
    m_cur += (m_dest - m_cur) * 0.1f;
  }
  const int lat = WholeDegrees(-m_curLatitude);
  const float s = GetSinDeg(lat), c = GetCosDeg(lat);
  const float scaleY = g_renderer && g_renderer->GetScaleY() > 0.0f ? g_renderer->GetScaleY() : 1.0f;
  const float v = m_host.viewDistanceOption ? m_host.viewDistanceOption() : 300.0f;
  const float dist = m_curDistance != 0.0f ? m_curDistance : 1.0f;
  g_viewSpriteFactors[0] = c != 0.0f ? s / c * 0.16f / scaleY : 0.0f;
  g_viewSpriteFactors[1] = s != 0.0f ? c / s * 0.16f / scaleY : 0.0f;
  g_viewSpriteFactors[2] = s / GetSinDeg(45) * 0.000009f * (v / dist);
  g_viewSpriteFactors[3] = v / dist * 0.000036f;
}

void CView::StepQuake() {
  if (!m_quakeOn) return;
  if (plat::TimeReached(plat::GetTickMs(), m_quakeStart + m_quakeDuration)) {
    m_quakeOn = 0;
    m_cur = m_dest;
    m_curDistance = m_destDistance;
    m_curLatitude = m_destLatitude;
    return;
  }
  if (!m_renderedSinceQuake) return;
  m_renderedSinceQuake = false;
  auto jitter = [](int r, float div) { return static_cast<float>((r % 5) - 2) / div; };
  const int lon = WholeDegrees(m_curLongitude);
  // Every shift takes its own random value.
  m_cur.x += GetCosDeg(lon) * (jitter(plat::Rand(), 10.0f) + m_quakeTarget);
  m_cur.z -= GetSinDeg(lon) * (jitter(plat::Rand(), 10.0f) + m_quakeTarget);
  m_curDistance += jitter(plat::Rand(), 10.0f) + m_quakeDistance;
  m_curLatitude += jitter(plat::Rand(), 15.0f) + m_quakeLatitude;
  m_quakeTarget = -m_quakeTarget;
  m_quakeDistance = -m_quakeDistance;
  m_quakeLatitude = -m_quakeLatitude;
}

void CView::BuildViewMatrix() {
  C3dMatrix r;
  r.MakeRotationX(m_curLatitude / 180.0f * kPi3d);
  r.AppendRotationY(m_curLongitude / 180.0f * kPi3d);
  m_eye = m_cur + r.TransformDirection(C3dVector(0, 0, -m_curDistance));
  if (m_world && m_world->m_attr) {
    const float h = m_world->m_attr->GetHeight(m_eye.x, m_eye.z);
    if (h < m_eye.y) m_eye.y = h;
  }
  m_viewMatrix.MakeLookAt(m_eye, m_cur, m_up);
  m_invViewMatrix.SetInverse(m_viewMatrix);
}

void CView::DrawLeaf(const C3dQuadTreeNode& leaf, bool straddling, bool animate) {
  const uint32_t frame = g_renderer->GetFrameCount();
  for (C3dActor* model : leaf.m_models) {
    if (model->m_renderSignature == frame) continue;
    if (animate) model->Animate();
    if (straddling) {
      const int k = m_frustum.ClassifyObb(model->m_oBoundingBox);
      if (k != 0) model->Render(m_viewMatrix, k == 2);
    } else {
      model->Render(m_viewMatrix, false);
    }
    model->m_renderSignature = frame;
  }
  if (leaf.m_ground) {
    leaf.m_ground->DrawTiles(m_viewMatrix, leaf.m_tileRect, straddling);
    g_viewTileBounds[0] = std::min(g_viewTileBounds[0], leaf.m_tileRect[0]);
    g_viewTileBounds[1] = std::min(g_viewTileBounds[1], leaf.m_tileRect[1]);
    g_viewTileBounds[2] = std::max(g_viewTileBounds[2], leaf.m_tileRect[2]);
    g_viewTileBounds[3] = std::max(g_viewTileBounds[3], leaf.m_tileRect[3]);
  }
}

void CView::Render() {
  if (!g_renderer || !m_world) return;
  m_renderedSinceQuake = true;
  m_frustum.Cull(m_viewMatrix, m_world->m_rootNode);
  g_viewTileBounds[0] = g_viewTileBounds[1] = 999;
  g_viewTileBounds[2] = g_viewTileBounds[3] = 0;
  const bool animate = m_host.ranLogicStep && m_host.ranLogicStep();
  for (const C3dQuadTreeNode* leaf : m_frustum.m_straddling) DrawLeaf(*leaf, true, animate);
  for (const C3dQuadTreeNode* leaf : m_frustum.m_inside) DrawLeaf(*leaf, false, animate);
  if (m_host.drawNavigation) m_host.drawNavigation(m_viewMatrix);
  // Without ground (a failed load) there are no cells to mark.
  if (C3dGround15* ground = m_world->m_ground) {
    int x = 0, y = 0;
    uint32_t argb = 0;
    if (m_host.cursorCell && m_host.cursorCell(&x, &y, &argb)) ground->DrawGridCell(m_viewMatrix, x, y, argb);
    if (m_host.commandCell && m_host.commandCell(&x, &y) && x != 0 && y != 0)
      ground->DrawGridCell(m_viewMatrix, x, y, 0xFEFF0000u);
    if (m_host.markedCells)
      m_host.markedCells([&](int cx, int cy, uint32_t colour) { ground->DrawGridCell(m_viewMatrix, cx, cy, colour); });
  }
  m_world->RenderObjects(m_viewMatrix);
  if (m_host.renderEffects) m_host.renderEffects(m_viewMatrix);
  const C3dVector dir = GetViewDirection();
  g_renderer->m_viewDir[0] = dir.x;
  g_renderer->m_viewDir[1] = dir.y;
  g_renderer->m_viewDir[2] = dir.z;
  m_frustum.m_inside.clear();
  m_frustum.m_straddling.clear();
}
