#include "3dlib/actor.h"

#include <cmath>
#include <cstring>

#include "3dlib/mesh.h"
#include "3dlib/model_res.h"
#include "3dlib/node.h"

namespace {

float Rad(float degrees) { return degrees / 180.0f * 3.141592f; }

// Corner numbers of the twelve triangles of a volume box.
constexpr int kBoxTriangles[12][3] = {{0, 1, 2}, {2, 3, 0}, {5, 4, 7}, {7, 6, 5}, {1, 5, 6}, {6, 2, 1},
                                      {4, 0, 3}, {3, 7, 4}, {4, 5, 1}, {1, 0, 4}, {3, 2, 6}, {6, 7, 3}};

float CrossXZ(const C3dVector& u, const C3dVector& v) { return u.x * v.z - u.z * v.x; }

}  // namespace

C3dActor::C3dActor() = default;

C3dActor::~C3dActor() {
  delete m_node;
  for (C3dVolume* v : m_volumeBoxList) delete v;
}

void C3dActor::SetPosition(float x, float y, float z) {
  m_pos.Set(x, y, z);
  m_isMatrixNeedUpdate = 1;
}

void C3dActor::SetRotation(float x, float y, float z) {
  m_rot.Set(x, y, z);
  m_isMatrixNeedUpdate = 1;
}

void C3dActor::SetScale(float x, float y, float z) {
  m_scale.Set(x, y, z);
  m_isMatrixNeedUpdate = 1;
}

bool C3dActor::IsMirrored() const {
  const int negatives = (m_scale.x < 0) + (m_scale.y < 0) + (m_scale.z < 0);
  return negatives % 2 == 1;
}

C3dMatrix C3dActor::BuildWorld() const {
  C3dMatrix w;
  w.MakeTranslation(m_pivot.x, m_pivot.y, m_pivot.z);
  w.AppendScale(m_scale.x, m_scale.y, m_scale.z);
  w.AppendRotationY(Rad(m_rot.y));
  w.AppendRotationX(Rad(m_rot.x));
  w.AppendRotationZ(Rad(m_rot.z));
  w.AppendTranslation(m_pos);
  return w;
}

void C3dActor::UpdateMatrix() {
  m_wtm = BuildWorld();
  m_iwtm.SetInverse(m_wtm);
  m_isMatrixNeedUpdate = 0;
}

void C3dActor::SetModel(const C3dModelRes* model) {
  if (!model || model->m_objectList.empty()) return;
  delete m_node;
  m_node = new C3dNode();
  m_node->m_owner = this;
  m_shadeType = model->m_shadeType;
  m_animLen = model->m_numFrames;
  m_node->Load(model->m_objectList.front());
  m_node->SetFrame(0);
  m_isMatrixNeedUpdate = 1;

  C3dBox box;
  m_node->ExtendBox(box, g_identityMatrix);
  m_pivot.Set(-(box.min.x + box.max.x) / 2, -box.max.y, -(box.min.z + box.max.z) / 2);
  const C3dMatrix w = BuildWorld();
  m_wtm = w;
  m_node->UpdateBounds(g_identityMatrix, w);
  C3dBox world;
  for (int i = 0; i < 8; ++i)
    world.Extend(w.TransformPoint(
        C3dVector(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z)));
  m_bbmin = world.min;
  m_bbmax = world.max;
  m_oBoundingBox.center = w.TransformPoint((box.min + box.max) * 0.5f);
  const C3dVector extent = box.max - box.min;
  m_oBoundingBox.halfSize[0] = std::fabs(extent.x * m_scale.x) / 2;
  m_oBoundingBox.halfSize[1] = std::fabs(extent.y * m_scale.y) / 2;
  m_oBoundingBox.halfSize[2] = std::fabs(extent.z * m_scale.z) / 2;
  C3dMatrix axes;
  axes.MakeScale(m_scale.x, m_scale.y, m_scale.z);
  axes.AppendRotationY(Rad(m_rot.y));
  axes.AppendRotationX(Rad(m_rot.x));
  axes.AppendRotationZ(Rad(m_rot.z));
  for (int i = 0; i < 3; ++i)
    m_oBoundingBox.axis[i] = SafeNormalized(C3dVector(axes.m[i * 3], axes.m[i * 3 + 1], axes.m[i * 3 + 2]));

  for (C3dVolume* v : m_volumeBoxList) {
    C3dMatrix local;
    local.MakeRotationX(Rad(v->rot[0]));
    local.AppendRotationY(Rad(v->rot[1]));
    local.AppendRotationZ(Rad(v->rot[2]));
    local.AppendTranslation(C3dVector(v->pos[0], v->pos[1], v->pos[2]));
    v->localMatrix = local;
    v->invLocalMatrix.SetInverse(local);
    C3dMatrix toWorld;
    toWorld.SetProduct(local, w);
    static constexpr int kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int c = 0; c < 8; ++c)
      v->vertices[c] = toWorld.TransformPoint(
          C3dVector(kSigns[c][0] * v->size[0], kSigns[c][1] * v->size[1], kSigns[c][2] * v->size[2]));
  }
  m_isMatrixNeedUpdate = 1;
}

void C3dActor::CopyVolumes(const std::list<C3dVolume*>& volumes) {
  for (const C3dVolume* v : volumes) m_volumeBoxList.push_back(new C3dVolume(*v));
}

void C3dActor::ComputeBounds(const C3dVector& lightDir, const C3dVector& diffuse, const C3dVector& ambient) {
  if (m_isMatrixNeedUpdate) UpdateMatrix();
  if (m_node) m_node->Prepare(m_wtm, lightDir, diffuse, ambient, m_shadeType);
}

void C3dActor::Animate() {
  if (m_animType != 1 && m_animType != 2) return;
  if (m_node) m_node->SetFrame(m_curMotion);
  const int next = m_curMotion + static_cast<int>(m_animSpeed * 100.0f);
  m_isMatrixNeedUpdate = 1;
  if (m_animType == 1) {
    if (next < m_animLen) m_curMotion = next;
  } else {
    if (m_animLen <= 0) m_animLen = 1;
    m_curMotion = next >= m_animLen ? next % m_animLen : next;
  }
}

void C3dActor::SetAnimFrame(int frame) {
  if (m_node) m_node->SetFrame(frame);
  m_isMatrixNeedUpdate = 1;
}

void C3dActor::Render(const C3dMatrix& view, bool clip) {
  const bool mirrored = IsMirrored();
  if (m_isMatrixNeedUpdate) UpdateMatrix();
  if (m_node) {
    C3dMatrix wv;
    wv.SetProduct(m_wtm, view);
    m_node->Render(wv, mirrored, clip);
  }
  if (m_fadeAlphaCnt == 1) {
    if (m_alpha > 90) m_alpha = static_cast<uint8_t>(m_alpha - 5);
  } else if (m_alpha < 255) {
    m_alpha = static_cast<uint8_t>(std::min(255, m_alpha + 5));
  }
  m_fadeAlphaCnt = 0;
}

C3dVolume* C3dActor::FindVolume(const C3dVector& p, C3dVector& local) {
  if (m_isMatrixNeedUpdate) UpdateMatrix();
  const C3dVector q = m_iwtm.TransformPoint(p);
  for (C3dVolume* v : m_volumeBoxList) {
    const C3dVector r = v->invLocalMatrix.TransformPoint(q);
    if (std::fabs(r.x) <= v->size[0] && std::fabs(r.y) <= v->size[1] && std::fabs(r.z) <= v->size[2]) {
      local = r;
      return v;
    }
  }
  return nullptr;
}

bool C3dActor::ContainsPoint(const C3dVector& p) {
  C3dVector r;
  return FindVolume(p, r) != nullptr;
}

void C3dActor::PushOut(C3dVector& p) {
  C3dVector r;
  C3dVolume* v = FindVolume(p, r);
  if (!v) return;
  C3dMatrix back;
  back.SetProduct(v->localMatrix, m_wtm);
  if (v->flag) {
    r.y = -v->size[1] - 0.5f;
    p.y = back.TransformPoint(r).y;
    return;
  }
  const int dx = static_cast<int>(std::fabs(v->size[0]) - std::fabs(r.x));
  const int dz = static_cast<int>(std::fabs(v->size[2]) - std::fabs(r.z));
  if (dx < dz)
    r.x = r.x < 0 ? -v->size[0] - 0.5f : v->size[0] + 0.5f;
  else
    r.z = r.z < 0 ? -v->size[2] - 0.5f : v->size[2] + 0.5f;
  p = back.TransformPoint(r);
}

void C3dActor::GetHeightAt(const C3dVector& p, float& height) {
  if (m_isMatrixNeedUpdate) UpdateMatrix();
  const bool mirrored = IsMirrored();
  const C3dVector x(p.x, 0, p.z);
  for (const C3dVolume* v : m_volumeBoxList) {
    for (const auto& tri : kBoxTriangles) {
      const C3dVector& P = v->vertices[tri[0]];
      const C3dVector& L = v->vertices[mirrored ? tri[2] : tri[1]];
      const C3dVector& H = v->vertices[mirrored ? tri[1] : tri[2]];
      if (!(CrossXZ(x - P, L - P) > 0 && CrossXZ(x - L, H - L) > 0 && CrossXZ(x - H, P - H) > 0)) continue;
      // Plane height at (p.x, p.z) by barycentric weights over (x, z).
      const float det = CrossXZ(L - P, H - P);
      if (det == 0.0f) continue;
      const float u = CrossXZ(x - P, H - P) / det, w = CrossXZ(L - P, x - P) / det;
      const float y = P.y + u * (L.y - P.y) + w * (H.y - P.y);
      if (y > p.y - 1 && y < height) height = y;
    }
  }
}

void C3dActor::HighlightIfHit(const C3dRay& ray, float maxDistance) {
  if (!m_isHideCheck || !m_node) return;
  if (RayIntersectsBox(ray, maxDistance, m_oBoundingBox)) m_node->SetHighlight();
}
