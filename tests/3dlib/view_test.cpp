#include "3dlib/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "3dlib/quadtree.h"
#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "3dlib/world_objects.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "resource/gat_res.h"

namespace {

class Walker : public CGameObject {
 public:
  uint32_t GetServerId() const override { return 1; }
  C3dVector GetPos() const override { return pos; }
  C3dVector pos;
};

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTrigTables();
    g_isFixedCamera = 0;
  }
  void TearDown() override { g_isFixedCamera = 0; }
};

TEST_F(ViewTest, LongitudeTurnsTheShortWayAndTheTargetGlides) {
  CView view;
  view.m_curLongitude = 10;
  view.m_destLongitude = 350;
  view.Smooth();
  EXPECT_FLOAT_EQ(view.m_curLongitude, 8.0f);
  view.m_destLongitude = -20;  // brought into 0..360 first
  view.Smooth();
  EXPECT_FLOAT_EQ(view.m_destLongitude, 340.0f);
  EXPECT_NEAR(view.m_curLongitude, 8.0f - 2.8f, 1e-4);

  view.m_dest = {100, 0, 50};
  view.m_destDistance = 400;
  view.Smooth();
  EXPECT_FLOAT_EQ(view.m_cur.x, 10.0f);
  EXPECT_FLOAT_EQ(view.m_curDistance, 310.0f);
  g_isFixedCamera = 1;
  view.Smooth();
  EXPECT_FLOAT_EQ(view.m_cur.x, 100.0f);        // jumps
  EXPECT_FLOAT_EQ(view.m_curDistance, 319.0f);  // still glides
}

TEST_F(ViewTest, FarOffLongitudesWrapAtOnceAndValuesThatAreNoNumbersAreDropped) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float dest;
    float want;  // -1: anywhere in [0, 360)
  } cases[] = {{730.0f, 10.0f},  {-360020.0f, 340.0f}, {-1.0e-7f, 0.0f}, {9.0e9f, -1.0f},
               {1.0e30f, -1.0f}, {-1.0e30f, -1.0f},    {3.4e38f, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dest);
    CView view;
    view.m_curLongitude = 10;
    view.m_destLongitude = c.dest;
    view.Smooth();  // ends: no steps of 360
    EXPECT_GE(view.m_destLongitude, 0.0f);
    EXPECT_LT(view.m_destLongitude, 360.0f);
    if (c.want >= 0.0f) {
      EXPECT_NEAR(view.m_destLongitude, c.want, 1e-3);
    }
    EXPECT_GE(view.m_curLongitude, 0.0f);
    EXPECT_LT(view.m_curLongitude, 360.0f);
  }
  // Desired values that are no numbers are dropped: the camera stays put.
  for (float bad : {inf, -inf, std::nanf("")}) {
    CView view;
    view.m_curLongitude = 20;
    view.m_destLongitude = view.m_destLatitude = view.m_destDistance = bad;
    view.Smooth();
    EXPECT_FLOAT_EQ(view.m_curLongitude, 20.0f);
    EXPECT_FLOAT_EQ(view.m_curLatitude, -45.0f);
    EXPECT_FLOAT_EQ(view.m_curDistance, 300.0f);
    EXPECT_TRUE(std::isfinite(g_viewSpriteFactors[3]));
  }
}

TEST_F(ViewTest, EyeNeverSinksIntoAHill) {
  C3dAttr attr;
  attr.m_width = attr.m_height = 200;
  attr.m_cells.assign(200 * 200, AttrCell{});
  for (AttrCell& c : attr.m_cells)
    for (float& h : c.h) h = -500;  // a high plateau everywhere (up is -y)
  CWorld world;
  world.m_attr = &attr;
  Walker* walker = new Walker;
  world.AddGameObject(walker);
  world.m_player = walker;
  CView view;
  view.m_world = &world;
  view.Update();
  EXPECT_FLOAT_EQ(view.m_eye.y, -500.0f);
  world.m_attr = nullptr;
  world.ClearObjects();
}

TEST_F(ViewTest, QuakeLastsItsDurationAndShakesOncePerRenderedFrame) {
  plat::ScopedManualClock clock(1000);
  CView view;
  view.m_curLatitude = view.m_destLatitude = -45;
  view.StartQuake(1, 1, 1.0f, 0.24f, 0.2f);
  EXPECT_EQ(view.m_quakeDuration, 200u);
  view.StartQuake(1, 1000, 1.0f, 0.24f, 0.2f);
  EXPECT_EQ(view.m_quakeDuration, 1000u);
  view.StartQuake(1, 0, 1.0f, 0.24f, 0.2f);
  EXPECT_EQ(view.m_quakeDuration, 650u);

  // No frame rendered yet: nothing shakes.
  view.StepQuake();
  EXPECT_FLOAT_EQ(view.m_curLatitude, -45.0f);
  CRenderer renderer(0, nullptr);
  renderer.SetViewport(640, 480);
  g_renderer = &renderer;
  CWorld world;
  view.m_world = &world;
  view.Render();  // no ground, no player: draws nothing, sets the flag
  view.StepQuake();
  EXPECT_NE(view.m_curLatitude, -45.0f);
  EXPECT_FLOAT_EQ(view.m_quakeTarget, -1.0f);  // alternates
  const float shaken = view.m_curLatitude;
  view.StepQuake();  // a second step before the next frame
  EXPECT_FLOAT_EQ(view.m_curLatitude, shaken);
  // Each shift takes a fresh random value: target x, target z, distance and
  // latitude in turn. A seed whose first two values shift x and z apart.
  uint32_t seed = 1;
  int r[4];
  for (;; ++seed) {
    plat::SRand(seed);
    for (int& v : r) v = plat::Rand() % 5 - 2;
    if (r[0] != r[1]) break;
  }
  const C3dVector before = view.m_cur;
  const float distance = view.m_curDistance, latitude = view.m_curLatitude;
  view.m_curLongitude = 45.0f;
  view.Render();
  plat::SRand(seed);
  view.StepQuake();  // amplitudes now -1.0, -0.24, -0.2
  EXPECT_FLOAT_EQ(view.m_cur.x, before.x + GetCosDeg(45) * (r[0] / 10.0f - 1.0f));
  EXPECT_FLOAT_EQ(view.m_cur.z, before.z - GetSinDeg(45) * (r[1] / 10.0f - 1.0f));
  EXPECT_FLOAT_EQ(view.m_curDistance, distance + r[2] / 10.0f - 0.24f);
  EXPECT_FLOAT_EQ(view.m_curLatitude, latitude + r[3] / 15.0f - 0.2f);
  clock->Advance(650);
  view.StepQuake();
  EXPECT_EQ(view.m_quakeOn, 0);
  EXPECT_FLOAT_EQ(view.m_curLatitude, -45.0f);
  EXPECT_FLOAT_EQ(view.m_curDistance, view.m_destDistance);
  g_renderer = nullptr;
}

TEST_F(ViewTest, CullKeepsLeavesInFrontAndDropsThoseBehind) {
  CRenderer renderer(0, nullptr);
  renderer.SetViewport(640, 480);
  g_renderer = &renderer;
  CWorld world;
  world.m_rootNode.m_min = {-1280, 0, -1280};
  world.m_rootNode.m_max = {1279, 0, 1279};
  world.m_rootNode.Build(0);
  for (C3dQuadTreeNode* c : world.m_rootNode.m_child) c->UpdateBounds(1);  // leaves flat at 0
  CView view;
  view.m_world = &world;
  view.m_dest = view.m_cur = {0, 0, 0};
  view.BuildViewMatrix();
  view.m_frustum.Cull(view.GetViewMatrix(), world.m_rootNode);
  const size_t visible = view.m_frustum.m_inside.size() + view.m_frustum.m_straddling.size();
  EXPECT_GT(visible, 0u);
  EXPECT_LT(visible, 1024u);
  // The leaf under the target is visible; the far corner behind the camera
  // (the eye sits at -z of the target with longitude 0) is not.
  const C3dQuadTreeNode* under = world.m_rootNode.FindLeafNode(5, 5, 0);
  const C3dQuadTreeNode* behind = world.m_rootNode.FindLeafNode(-1200, -1200, 0);
  auto listed = [&](const C3dQuadTreeNode* n) {
    for (auto* l : view.m_frustum.m_inside)
      if (l == n) return true;
    for (auto* l : view.m_frustum.m_straddling)
      if (l == n) return true;
    return false;
  };
  EXPECT_TRUE(listed(under));
  EXPECT_FALSE(listed(behind));
  view.Render();
  EXPECT_TRUE(view.m_frustum.m_inside.empty());
  g_renderer = nullptr;
}

}  // namespace
