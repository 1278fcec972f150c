#include "3dlib/picking.h"

#include <algorithm>
#include <cmath>

#include "3dlib/quadtree.h"

namespace {

int Trunc(float v) {
  // Screen coordinates: anything beyond int range (or NaN) files as 0.
  if (!(std::fabs(v) < 2.0e9f)) return 0;
  return static_cast<int>(v);
}

}  // namespace

CActorPickNode::~CActorPickNode() { Clear(); }

void CActorPickNode::Build(int depth, int left, int top, int right, int bottom) {
  Clear();
  m_left = left;
  m_top = top;
  m_right = right;
  m_bottom = bottom;
  if (depth <= 0) return;
  for (int i = 0; i < 4; ++i) {
    int r[4];
    ChildRect(left, top, right, bottom, i, r);
    m_child[i] = new CActorPickNode;
    m_child[i]->Build(depth - 1, r[0], r[1], r[2], r[3]);
  }
}

void CActorPickNode::ChildRect(int left, int top, int right, int bottom, int quadrant, int out[4]) {
  const int hx = right / 2, hy = bottom / 2;
  const int rects[4][4] = {
      {left, top, hx, hy}, {hx + 1, top, right, hy}, {hx + 1, hy + 1, right, bottom}, {left, hy + 1, hx, bottom}};
  std::copy(rects[quadrant], rects[quadrant] + 4, out);
}

void CActorPickNode::Clear() {
  m_boxes.clear();
  for (CActorPickNode*& c : m_child) {
    delete c;
    c = nullptr;
  }
}

int CActorPickNode::ChildIndex(int x, int y) const {
  if (x > m_right / 2) return y > m_bottom / 2 ? 2 : 1;
  return y > m_bottom / 2 ? 3 : 0;
}

std::unique_ptr<PickBox> MakePickBox(float left, float top, float right, float bottom, float depth, float minimum) {
  auto box = std::make_unique<PickBox>();
  box->left = std::min(left, right);
  box->right = std::max(left, right);
  box->top = top;
  box->bottom = bottom;
  box->depth = box->depth2 = depth;
  if (box->right - box->left < minimum) {
    const float centre = (box->left + box->right) * 0.5f;
    box->left = centre - minimum * 0.5f;
    box->right = centre + minimum * 0.5f;
  }
  if (box->bottom - box->top < minimum) {
    const float centre = (box->top + box->bottom) * 0.5f;
    box->top = centre - minimum * 0.5f;
    box->bottom = centre + minimum * 0.5f;
  }
  return box;
}

bool CActorPickNode::Contains(const PickBox& box, float x, float y) {
  return box.left < x && x < box.right && box.top < y && y < box.bottom;
}

void CActorPickNode::Insert(std::unique_ptr<PickBox> box) {
  CActorPickNode* n = this;
  while (n->m_child[0]) n = n->m_child[n->ChildIndex(Trunc(box->left), Trunc(box->top))];
  n->m_boxes.push_back(std::move(box));
}

const PickBox* CActorPickNode::FindAt(float x, float y) const {
  if (m_child[0]) {
    const int first = ChildIndex(Trunc(x), Trunc(y));
    if (const PickBox* hit = m_child[first]->FindAt(x, y)) return hit;
    for (int i = 0; i < 4; ++i) {
      if (i == first) continue;
      if (const PickBox* hit = m_child[i]->FindAt(x, y)) return hit;
    }
    return nullptr;
  }
  const PickBox* best = nullptr;
  float bestScore = 0.0f;
  for (const auto& box : m_boxes) {
    if (!Contains(*box, x, y)) continue;
    const float score = box->depth + box->depth2;
    if (score > bestScore) {
      bestScore = score;
      best = box.get();
    }
  }
  return best;
}

void CScenePickQuery::Test(const C3dVector& origin, const C3dVector& dir, const C3dQuadTreeNode& root) {
  TestFrom(Ray{origin, dir, 999999.0f}, root, 0);
}

void CScenePickQuery::TestFrom(const Ray& ray, const C3dQuadTreeNode& node, int depth) {
  m_origin = ray.origin;
  m_dir = ray.dir;
  m_maxDistance = ray.maxDistance;
  for (const C3dQuadTreeNode* c : node.m_child)
    if (c && HitsNode(*c)) Collect(*c, depth + 1);
}

bool CScenePickQuery::TestNode(const C3dQuadTreeNode& node) const { return HitsNode(node); }

void CScenePickQuery::Collect(const C3dQuadTreeNode& node, int depth) {
  if (depth >= C3dQuadTreeNode::kLeafDepth) {
    if (std::find(m_hits.begin(), m_hits.end(), &node) == m_hits.end()) m_hits.push_back(&node);
    return;
  }
  for (const C3dQuadTreeNode* c : node.m_child)
    if (c && HitsNode(*c)) Collect(*c, depth + 1);
}

bool CScenePickQuery::HitsNode(const C3dQuadTreeNode& node) const { return HitsBox(node.m_min, node.m_max); }

bool CScenePickQuery::HitsBox(const C3dVector& boxMin, const C3dVector& boxMax) const {
  float t0 = -999999.0f, t1 = 999999.0f;
  const float mins[3] = {boxMin.x, boxMin.y, boxMin.z};
  const float maxs[3] = {boxMax.x, boxMax.y, boxMax.z};
  const float org[3] = {m_origin.x, m_origin.y, m_origin.z};
  const float dir[3] = {m_dir.x, m_dir.y, m_dir.z};
  for (int i = 0; i < 3; ++i) {
    const float c = (mins[i] + maxs[i]) * 0.5f;
    const float s = maxs[i] - c;
    const float o = c - org[i];
    if (std::fabs(dir[i]) > 0.00001f) {
      const float ta = (o + s) / dir[i];
      const float tb = (o - s) / dir[i];
      t0 = std::max(t0, std::min(ta, tb));
      t1 = std::min(t1, std::max(ta, tb));
      if (t1 < t0 || t1 < 0.0f) return false;
    } else if (o < -0.7f * s || o > 0.7f * s) {
      return false;
    }
  }
  return !(m_maxDistance < (t0 > 0.0f ? t0 : t1));
}
