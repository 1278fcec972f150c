#pragma once
// The map's scene quadtree: five levels of square quadrants over the ground
// plane (1,024 leaves). Leaves list the placed models whose oriented boxes
// meet them and know the ground tiles and attribute cells under them, so the
// view culls and draws by leaf, picking casts rays at leaves and point
// queries find nearby models. Main thread only.

#include <cstdint>
#include <vector>

#include "3dmath/math3d.h"

class C3dActor;
class C3dAttr;
class C3dGround;
struct RswQuadTreeNode;

class C3dQuadTreeNode {
 public:
  static constexpr int kLeafDepth = 5;

  C3dQuadTreeNode() = default;
  ~C3dQuadTreeNode();
  C3dQuadTreeNode(const C3dQuadTreeNode&) = delete;
  C3dQuadTreeNode& operator=(const C3dQuadTreeNode&) = delete;

  // Splits the node's x/z box into four children down to the leaves; the
  // vertical range starts at -999999..999999.
  void Build(int depth);
  // Deletes the subtrees and frees the model list.
  void Clear();
  void InsertModel(C3dActor* model, int depth);
  void RemoveModel(C3dActor* model, int depth);
  std::vector<C3dActor*>* FindLeaf(float x, float z, int depth);
  // The leaf node holding the point (same descent as FindLeaf).
  C3dQuadTreeNode* FindLeafNode(float x, float z, int depth);
  void SetGroundRect(C3dGround* ground, int depth);
  void SetAttrRect(const C3dAttr* attr, int depth);
  // Bounds from the world file's stored tree (already read by the world
  // resource); a missing stored child leaves that subtree as it was.
  void CopyBounds(const RswQuadTreeNode& stored, int depth);
  void UpdateBounds(int depth);

  C3dQuadTreeNode* m_parent = nullptr;
  C3dQuadTreeNode* m_child[4] = {nullptr, nullptr, nullptr, nullptr};  // owned
  C3dVector m_min;
  C3dVector m_max;
  C3dVector m_center;
  C3dVector m_halfSize;
  int32_t m_dirty = 1;
  std::vector<C3dActor*> m_models;  // leaves only; not owned
  C3dGround* m_ground = nullptr;
  int32_t m_tileRect[4] = {0, 0, 0, 0};
  const C3dAttr* m_attr = nullptr;
  int32_t m_cellRect[4] = {0, 0, 0, 0};

 private:
  void MarkDirtyUp();
  void UpdateLeafRange();
};

// Separating-axis test of an oriented box against an axis-aligned box.
bool ObbIntersectsAabb(const C3dOBB& obb, const C3dVector& boxMin, const C3dVector& boxMax);
