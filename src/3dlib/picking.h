#pragma once
// What lies under a point: CActorPickNode files the screen boxes that actors,
// ground items and ground skills register while they draw, and answers the
// box under the mouse; CScenePickQuery lists the scene-quadtree leaves a ray
// passes. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "3dmath/math3d.h"

class C3dQuadTreeNode;

// A pick box as the actor code fills it; only the first six values matter
// here. The score is depth + depth2.
struct PickBox {
  float left = 0, top = 0, depth = 0, right = 0, bottom = 0, depth2 = 0;
  int32_t id = 0;
  int32_t type = 0;
  int32_t kind = 0;
  int32_t value = 0;
};

// The box over a drawn rectangle (left and right in either order) at the
// depth, widened about its centre to at least minimum each way, so that a
// thin or small sprite can still be clicked.
std::unique_ptr<PickBox> MakePickBox(float left, float top, float right, float bottom, float depth, float minimum);

class CActorPickNode {
 public:
  CActorPickNode() = default;
  virtual ~CActorPickNode();
  CActorPickNode(const CActorPickNode&) = delete;
  CActorPickNode& operator=(const CActorPickNode&) = delete;

  void Build(int depth, int left, int top, int right, int bottom);
  void Clear();
  // Takes ownership of the box; filed by its top-left corner only.
  void Insert(std::unique_ptr<PickBox> box);
  const PickBox* FindAt(float x, float y) const;
  int ChildIndex(int x, int y) const;
  static bool Contains(const PickBox& box, float x, float y);
  static void ChildRect(int left, int top, int right, int bottom, int quadrant, int out[4]);

  int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  CActorPickNode* m_child[4] = {nullptr, nullptr, nullptr, nullptr};  // owned
  std::vector<std::unique_ptr<PickBox>> m_boxes;
};

class CScenePickQuery {
 public:
  struct Ray {
    C3dVector origin;
    C3dVector dir;
    float maxDistance = 999999.0f;
  };

  CScenePickQuery() = default;

  // Lists the leaves under root's four children that the ray passes.
  void Test(const C3dVector& origin, const C3dVector& dir, const C3dQuadTreeNode& root);
  // The same from any node, with a ray and distance record.
  void TestFrom(const Ray& ray, const C3dQuadTreeNode& node, int depth);
  bool TestNode(const C3dQuadTreeNode& node) const;
  void Collect(const C3dQuadTreeNode& node, int depth);
  bool HitsBox(const C3dVector& boxMin, const C3dVector& boxMax) const;
  bool HitsNode(const C3dQuadTreeNode& node) const;

  std::vector<const C3dQuadTreeNode*> m_hits;  // leaves, not owned
  C3dVector m_origin;
  C3dVector m_dir;
  float m_maxDistance = 999999.0f;
};
