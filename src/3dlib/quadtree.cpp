#include "3dlib/quadtree.h"

#include <algorithm>
#include <cmath>

#include "3dlib/actor.h"
#include "3dlib/ground.h"
#include "resource/gat_res.h"
#include "resource/rsw_res.h"

namespace {

constexpr float kFar = 999999.0f;

}  // namespace

C3dQuadTreeNode::~C3dQuadTreeNode() { Clear(); }

void C3dQuadTreeNode::Build(int depth) {
  m_center.x = (m_min.x + m_max.x) * 0.5f;
  m_center.z = (m_min.z + m_max.z) * 0.5f;
  m_center.y = 0.0f;
  m_min.y = -kFar;
  m_max.y = kFar;
  if (depth >= kLeafDepth) return;
  for (int i = 0; i < 4; ++i) {
    C3dQuadTreeNode* c = m_child[i];
    if (!c) c = m_child[i] = new C3dQuadTreeNode;
    c->m_parent = this;
    const bool highX = (i & 1) != 0;
    const bool highZ = (i & 2) != 0;
    c->m_min.x = highX ? m_center.x : m_min.x;
    c->m_max.x = highX ? m_max.x : m_center.x;
    c->m_min.z = highZ ? m_center.z : m_min.z;
    c->m_max.z = highZ ? m_max.z : m_center.z;
    c->Build(depth + 1);
  }
}

void C3dQuadTreeNode::Clear() {
  for (C3dQuadTreeNode*& c : m_child) {
    if (!c) continue;
    delete c;  // clears its own subtree
    c = nullptr;
  }
  std::vector<C3dActor*>().swap(m_models);
}

void C3dQuadTreeNode::MarkDirtyUp() {
  for (C3dQuadTreeNode* n = this; n; n = n->m_parent) n->m_dirty = 1;
}

void C3dQuadTreeNode::InsertModel(C3dActor* model, int depth) {
  if (depth >= kLeafDepth) {
    m_models.push_back(model);
    MarkDirtyUp();
    return;
  }
  for (C3dQuadTreeNode* c : m_child) {
    if (c && ObbIntersectsAabb(model->m_oBoundingBox, c->m_min, c->m_max)) c->InsertModel(model, depth + 1);
  }
}

void C3dQuadTreeNode::RemoveModel(C3dActor* model, int depth) {
  if (depth < kLeafDepth) {
    for (C3dQuadTreeNode* c : m_child)
      if (c) c->RemoveModel(model, depth + 1);
    return;
  }
  const auto it = std::remove(m_models.begin(), m_models.end(), model);
  if (it == m_models.end()) return;
  m_models.erase(it, m_models.end());
  MarkDirtyUp();
}

C3dQuadTreeNode* C3dQuadTreeNode::FindLeafNode(float x, float z, int depth) {
  C3dQuadTreeNode* n = this;
  for (; depth < kLeafDepth; ++depth) {
    const int i = (x < n->m_center.x ? 0 : 1) + (z < n->m_center.z ? 0 : 2);
    if (!n->m_child[i]) return nullptr;  // a tree that was never built
    n = n->m_child[i];
  }
  return n;
}

std::vector<C3dActor*>* C3dQuadTreeNode::FindLeaf(float x, float z, int depth) {
  C3dQuadTreeNode* leaf = FindLeafNode(x, z, depth);
  return leaf ? &leaf->m_models : nullptr;
}

void C3dQuadTreeNode::SetGroundRect(C3dGround* ground, int depth) {
  m_dirty = 1;
  m_ground = ground;
  if (ground) {
    ground->WorldToTile(m_min.x, m_min.z, &m_tileRect[0], &m_tileRect[1]);
    ground->WorldToTile(m_max.x, m_max.z, &m_tileRect[2], &m_tileRect[3]);
  }
  if (depth >= kLeafDepth) return;
  for (C3dQuadTreeNode* c : m_child)
    if (c) c->SetGroundRect(ground, depth + 1);
}

void C3dQuadTreeNode::SetAttrRect(const C3dAttr* attr, int depth) {
  m_dirty = 1;
  m_attr = attr;
  if (attr && attr->m_cellSize > 0) {
    const float s = static_cast<float>(attr->m_cellSize);
    const int hw = attr->m_width / 2, hh = attr->m_height / 2;
    m_cellRect[0] = static_cast<int32_t>(std::floor(m_min.x / s)) + hw;
    m_cellRect[1] = static_cast<int32_t>(std::floor(m_min.z / s)) + hh;
    m_cellRect[2] = static_cast<int32_t>(std::floor(m_max.x / s)) + hw;
    m_cellRect[3] = static_cast<int32_t>(std::floor(m_max.z / s)) + hh;
  }
  if (depth >= kLeafDepth) return;
  for (C3dQuadTreeNode* c : m_child)
    if (c) c->SetAttrRect(attr, depth + 1);
}

void C3dQuadTreeNode::CopyBounds(const RswQuadTreeNode& stored, int depth) {
  m_min = stored.min;
  m_max = stored.max;
  m_halfSize = stored.halfSize;
  m_center = stored.center;
  m_dirty = 0;
  if (depth >= kLeafDepth) return;
  for (int i = 0; i < 4; ++i)
    if (m_child[i] && stored.child[static_cast<size_t>(i)])
      m_child[i]->CopyBounds(*stored.child[static_cast<size_t>(i)], depth + 1);
}

void C3dQuadTreeNode::UpdateBounds(int depth) {
  m_dirty = 0;
  if (depth >= kLeafDepth) {
    UpdateLeafRange();
    return;
  }
  for (C3dQuadTreeNode* c : m_child)
    if (c && c->m_dirty) c->UpdateBounds(depth + 1);
}

void C3dQuadTreeNode::UpdateLeafRange() {
  float groundLow = 0.0f, groundHigh = 0.0f, cellLow = 0.0f, cellHigh = 0.0f;
  if (m_ground) m_ground->GetRectHeightRange(m_tileRect, &groundLow, &groundHigh);
  if (m_attr) m_attr->GetHeightRange(m_cellRect, &cellLow, &cellHigh);
  float lo = std::min(groundLow, cellLow);
  float hi = std::max(groundHigh, cellHigh);
  for (const C3dActor* m : m_models) {
    lo = std::min(lo, m->m_bbmin.y);
    hi = std::max(hi, m->m_bbmax.y);
  }
  m_min.y = lo;
  m_max.y = hi;
  for (C3dQuadTreeNode* n = this; n; n = n->m_parent) {
    n->m_min.y = std::min(n->m_min.y, lo);
    n->m_max.y = std::max(n->m_max.y, hi);
    n->m_center.y = (n->m_min.y + n->m_max.y) * 0.5f;
    n->m_halfSize = n->m_max - n->m_center;
  }
}

bool ObbIntersectsAabb(const C3dOBB& obb, const C3dVector& boxMin, const C3dVector& boxMax) {
  const C3dVector boxCenter = (boxMin + boxMax) * 0.5f;
  const C3dVector boxHalf = boxMax - boxCenter;
  const C3dVector offset = obb.center - boxCenter;
  const C3dVector world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  auto separates = [&](const C3dVector& axis) {
    float rObb = 0.0f;
    for (int i = 0; i < 3; ++i) rObb += std::fabs(Dot(obb.axis[i], axis)) * obb.halfSize[i];
    const float rBox = std::fabs(axis.x) * boxHalf.x + std::fabs(axis.y) * boxHalf.y + std::fabs(axis.z) * boxHalf.z;
    return std::fabs(Dot(offset, axis)) - (rObb + rBox) > 0.000001f;
  };
  for (const C3dVector& a : world)
    if (separates(a)) return false;
  for (const C3dVector& a : obb.axis)
    if (separates(a)) return false;
  for (const C3dVector& a : world)
    for (const C3dVector& b : obb.axis)
      if (separates(Cross(a, b))) return false;
  return true;
}
