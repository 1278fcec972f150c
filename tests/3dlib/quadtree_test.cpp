#include "3dlib/quadtree.h"

#include <gtest/gtest.h>

#include <memory>

#include "3dlib/actor.h"
#include "3dlib/ground.h"
#include "3dlib/picking.h"
#include "resource/gat_res.h"

namespace {

// A 64 x 64 tile map of tile size 10 (x, z from -320 to 319).
void MakeRoot(C3dQuadTreeNode& root) {
  root.m_min = {-320, 0, -320};
  root.m_max = {319, 0, 319};
  root.Build(0);
}

std::unique_ptr<C3dActor> BoxModel(C3dVector centre, float half, float minY = -5, float maxY = 5) {
  auto m = std::make_unique<C3dActor>();
  m->m_oBoundingBox.center = centre;
  m->m_oBoundingBox.halfSize[0] = half;
  m->m_oBoundingBox.halfSize[1] = half;
  m->m_oBoundingBox.halfSize[2] = half;
  m->m_bbmin = {centre.x - half, minY, centre.z - half};
  m->m_bbmax = {centre.x + half, maxY, centre.z + half};
  return m;
}

int CountLeavesHolding(C3dQuadTreeNode& n, const C3dActor* m, int depth) {
  if (depth == C3dQuadTreeNode::kLeafDepth) {
    int k = 0;
    for (auto* p : n.m_models) k += p == m;
    return k;
  }
  int k = 0;
  for (auto* c : n.m_child) k += CountLeavesHolding(*c, m, depth + 1);
  return k;
}

// A flat ground whose tiles all lie between fixed heights.
class FlatGround : public C3dGround {
 public:
  void GetRectHeightRange(const int rect[4], float* lo, float* hi) const override {
    *lo = -3;
    *hi = 2;
  }
};

TEST(QuadTree, BuildSplitsFiveLevelsAndFindsLeavesByPoint) {
  C3dQuadTreeNode root;
  MakeRoot(root);
  // Leaves are 20 units wide; a point on a centre line goes to the upper side.
  C3dQuadTreeNode* leaf = root.FindLeafNode(-0.5f, 0.0f, 0);
  ASSERT_NE(leaf, nullptr);
  EXPECT_FLOAT_EQ(leaf->m_min.x, -0.5f);
  EXPECT_FLOAT_EQ(leaf->m_min.z, -0.5f);
  EXPECT_EQ(root.FindLeafNode(-0.51f, 0.0f, 0)->m_max.x, -0.5f);
  C3dQuadTreeNode* n = leaf;
  int depth = 0;
  while (n->m_parent) n = n->m_parent, ++depth;
  EXPECT_EQ(depth, 5);
  EXPECT_EQ(n, &root);
  EXPECT_EQ(leaf->m_child[0], nullptr);
  EXPECT_FLOAT_EQ(leaf->m_min.y, -999999.0f);
  // A node that was never built has no leaves.
  C3dQuadTreeNode bare;
  EXPECT_EQ(bare.FindLeaf(0, 0, 0), nullptr);
}

TEST(QuadTree, ModelsLandInEveryLeafTheyMeetAndLeaveWithoutTouchingOthers) {
  C3dQuadTreeNode root;
  MakeRoot(root);
  auto centre = BoxModel({-0.5f, 0, -0.5f}, 3);  // straddles both centre lines
  auto inside = BoxModel({110, 0, 110}, 2);
  // Rotated 45 degrees about y: its corners reach further than its half size.
  auto turned = BoxModel({-200, 0, -200}, 8);
  const float s = 0.70710678f;
  turned->m_oBoundingBox.axis[0] = {s, 0, s};
  turned->m_oBoundingBox.axis[2] = {-s, 0, s};
  for (C3dActor* m : {centre.get(), inside.get(), turned.get()})
    for (C3dQuadTreeNode* c : root.m_child) c->InsertModel(m, 1);
  EXPECT_EQ(CountLeavesHolding(root, centre.get(), 0), 4);
  EXPECT_EQ(CountLeavesHolding(root, inside.get(), 0), 1);
  EXPECT_GE(CountLeavesHolding(root, turned.get(), 0), 1);
  ASSERT_NE(root.FindLeaf(110, 110, 0), nullptr);
  EXPECT_EQ(root.FindLeaf(110, 110, 0)->size(), 1u);

  // Clear the flags, then remove a model that a leaf does not hold.
  root.m_dirty = 0;
  C3dQuadTreeNode* leaf = root.FindLeafNode(110, 110, 0);
  for (C3dQuadTreeNode* n = leaf; n; n = n->m_parent) n->m_dirty = 0;
  root.RemoveModel(centre.get(), 0);
  EXPECT_EQ(leaf->m_dirty, 0);
  EXPECT_EQ(root.m_dirty, 1);  // the centre leaves were dirtied up to the root
  EXPECT_EQ(CountLeavesHolding(root, centre.get(), 0), 0);
  root.RemoveModel(inside.get(), 0);
  EXPECT_EQ(leaf->m_dirty, 1);
  EXPECT_TRUE(leaf->m_models.empty());
}

TEST(QuadTree, LeafBoundsCoverGroundCellsAndModelsWhileInteriorStaysWide) {
  C3dQuadTreeNode root;
  MakeRoot(root);
  FlatGround ground;
  ground.m_width = 64;
  ground.m_height = 64;
  C3dAttr attr;
  attr.m_width = 128;
  attr.m_height = 128;
  attr.m_cells.assign(128 * 128, AttrCell{});
  attr.m_cells[64 * 128 + 64].h[2] = -7;  // cell (64, 64): world (0..5, 0..5)
  auto tall = BoxModel({10, 0, 10}, 2, -40, 1);
  for (C3dQuadTreeNode* c : root.m_child) c->InsertModel(tall.get(), 1);
  for (C3dQuadTreeNode* c : root.m_child) c->SetGroundRect(&ground, 1);
  root.SetAttrRect(&attr, 0);
  root.m_dirty = 0;
  for (C3dQuadTreeNode* c : root.m_child)
    if (c->m_dirty) c->UpdateBounds(1);

  C3dQuadTreeNode* leaf = root.FindLeafNode(10, 10, 0);
  EXPECT_FLOAT_EQ(leaf->m_min.y, -40);
  EXPECT_FLOAT_EQ(leaf->m_max.y, 2);
  EXPECT_EQ(leaf->m_tileRect[0], 31);  // the leaf spans x -0.5 .. 19.47
  EXPECT_EQ(leaf->m_tileRect[2], 33);
  EXPECT_EQ(leaf->m_cellRect[0], 63);
  EXPECT_EQ(leaf->m_cellRect[2], 67);
  C3dQuadTreeNode* plain = root.FindLeafNode(-300, -300, 0);
  EXPECT_FLOAT_EQ(plain->m_min.y, -3);
  EXPECT_FLOAT_EQ(plain->m_max.y, 2);
  EXPECT_FLOAT_EQ(plain->m_center.y, -0.5f);
  EXPECT_FLOAT_EQ(plain->m_halfSize.y, 2.5f);
  EXPECT_FLOAT_EQ(root.m_child[0]->m_min.y, -999999.0f);
  EXPECT_FLOAT_EQ(root.m_max.y, 999999.0f);
}

TEST(ObbIntersectsAabb, SeparatesOnFaceAndCrossAxes) {
  C3dOBB box;
  box.halfSize[0] = box.halfSize[1] = box.halfSize[2] = 1;
  struct Case {
    C3dVector centre;
    bool meets;
  };
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{1.99f, 0, 0}, true}, Case{{2.01f, 0, 0}, false},
                        Case{{0, 0, -2.5f}, false}, Case{{1.9f, 1.9f, 1.9f}, true}}) {
    box.center = c.centre;
    EXPECT_EQ(ObbIntersectsAabb(box, {-1, -1, -1}, {1, 1, 1}), c.meets) << c.centre.x << " " << c.centre.z;
  }
  // A diamond whose corner region misses the box only on a turned axis.
  const float s = 0.70710678f;
  box.axis[0] = {s, 0, s};
  box.axis[2] = {-s, 0, s};
  box.center = {2.5f, 0, 2.5f};
  EXPECT_FALSE(ObbIntersectsAabb(box, {-1, -1, -1}, {1, 1, 1}));
  box.center = {2.3f, 0, 0};
  EXPECT_TRUE(ObbIntersectsAabb(box, {-1, -1, -1}, {1, 1, 1}));
}

TEST(ActorPick, ChildRectsAndHighestScoreWins) {
  int r[4];
  CActorPickNode::ChildRect(0, 0, 640, 480, 2, r);
  EXPECT_EQ(r[0], 321);
  EXPECT_EQ(r[1], 241);
  EXPECT_EQ(r[2], 640);
  EXPECT_EQ(r[3], 480);

  CActorPickNode root;
  root.Build(2, 0, 0, 640, 480);
  ASSERT_NE(root.m_child[1], nullptr);
  ASSERT_NE(root.m_child[1]->m_child[0], nullptr);
  auto box = [](float l, float t, float r, float b, float d, float d2, int id) {
    auto p = std::make_unique<PickBox>();
    *p = PickBox{l, t, d, r, b, d2, id};
    return p;
  };
  root.Insert(box(100, 100, 200, 200, 0.5f, 0.5f, 1));
  root.Insert(box(150, 150, 250, 250, 0.25f, 0.75f, 2));  // same score, later
  root.Insert(box(330, 10, 400, 300, 0.9f, 0.9f, 3));     // filed top right
  root.Insert(box(120, 120, 180, 180, 0.0f, 0.0f, 4));    // score 0: never
  root.Insert(box(110, 110, 190, 190, -1.0f, 0.5f, 5));   // negative: never
  // The point's own quadrant answers first: box 2 is filed there, box 1
  // (which covers the point too) in the quadrant above.
  ASSERT_NE(root.FindAt(160, 160), nullptr);
  EXPECT_EQ(root.FindAt(160, 160)->id, 2);
  EXPECT_EQ(root.FindAt(140, 110)->id, 1);
  EXPECT_EQ(root.FindAt(210, 210)->id, 2);
  EXPECT_EQ(root.FindAt(350, 250)->id, 3);    // found through a neighbouring quadrant
  EXPECT_EQ(root.FindAt(100, 150), nullptr);  // on the edge
  EXPECT_EQ(root.FindAt(500, 400), nullptr);
  // The game clears the root every frame, children too: boxes then all go to
  // the root.
  root.Clear();
  EXPECT_EQ(root.m_child[0], nullptr);
  root.Insert(box(1, 1, 9, 9, 1, 1, 6));
  root.Insert(box(2, 2, 8, 8, 1.5f, 0.5f, 7));  // same score, registered later
  EXPECT_EQ(root.m_boxes.size(), 2u);
  EXPECT_EQ(root.FindAt(5, 5)->id, 6);
}

TEST(ScenePick, RayFindsLeavesAndParallelRaysUseSeventyPercent) {
  C3dQuadTreeNode root;
  MakeRoot(root);
  FlatGround ground;
  for (C3dQuadTreeNode* c : root.m_child) c->SetGroundRect(&ground, 1);
  for (C3dQuadTreeNode* c : root.m_child) c->UpdateBounds(1);  // leaves: y -3..2, centre -0.5, half 2.5
  // Straight down (y grows downwards, so up is -y) onto one leaf.
  CScenePickQuery q;
  q.Test({105, -100, 105}, {0, 1, 0}, root);
  ASSERT_EQ(q.m_hits.size(), 1u);
  EXPECT_EQ(q.m_hits[0], root.FindLeafNode(105, 105, 0));
  // Parallel to the ground: hits while the origin is within 0.7 * 2.5 of the
  // leaves' centre height (and, on z, within 70 % of every node on the way
  // down: z = 105 is).
  struct Case {
    float y;
    bool hits;
  };
  for (const Case& c : {Case{-0.5f, true}, Case{1.2f, true}, Case{1.3f, false}, Case{-2.3f, false}}) {
    CScenePickQuery p;
    p.Test({-330, c.y, 105}, {1, 0, 0}, root);
    EXPECT_EQ(!p.m_hits.empty(), c.hits) << c.y;
    if (c.hits) {
      EXPECT_EQ(p.m_hits.size(), 32u);  // one row of leaves
    }
  }
  // Pointing away.
  CScenePickQuery away;
  away.Test({105, -100, 105}, {0, -1, 0}, root);
  EXPECT_TRUE(away.m_hits.empty());
}

}  // namespace
