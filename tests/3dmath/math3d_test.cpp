#include "3dmath/math3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Math3d : public ::testing::Test {
 protected:
  void SetUp() override { InitTrigTables(); }
};

void ExpectVec(const C3dVector& v, float x, float y, float z, float eps = 1e-5f) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

TEST_F(Math3d, DegreeTablesReduceAndHandleNegativeDegrees) {
  EXPECT_FLOAT_EQ(GetSinDeg(90), 1.0f);
  EXPECT_FLOAT_EQ(GetCosDeg(0), 1.0f);
  EXPECT_FLOAT_EQ(DegToRad(180), 3.141592f);
  EXPECT_EQ(GetSinDeg(450), g_degTables[kDegSine][90]);
  EXPECT_EQ(GetSinDeg(720), g_degTables[kDegSine][0]);
  EXPECT_EQ(GetSinDeg(360), g_degTables[kDegSine][360]);
  // Negative degrees give the value for that very degree, not for d + 1.
  for (int d : {-1, -30, -90, -180, -359, -360, -390, -725}) {
    const int reduced = d < -360 ? d % 360 : d;
    const float rad = static_cast<float>(reduced) / 180.0f * 3.141592f;
    EXPECT_NEAR(GetSinDeg(d), std::sin(rad), 2e-6f) << d;
    EXPECT_NEAR(GetCosDeg(d), std::cos(rad), 2e-6f) << d;
    EXPECT_NEAR(DegToRad(d), rad, 1e-6f) << d;
  }
  EXPECT_EQ(g_degTables[kDegNegCosine][0], -1.0f);
  EXPECT_EQ(g_degTables[kDegNegSine][90], -1.0f);
}

TEST_F(Math3d, ProductAppliesLeftFirst) {
  C3dMatrix t, r, c;
  t.MakeTranslation(1, 0, 0);
  r.MakeRotationZ(DegToRad(90));
  c.SetProduct(t, r);
  ExpectVec(c.TransformPoint({0, 0, 0}), 0, 1, 0);
  // Append matches the product, and products may alias their operands.
  C3dMatrix a = t;
  a.AppendRotationZ(DegToRad(90));
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(a.m[i], c.m[i]);
  t.SetProduct(t, r);
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(t.m[i], c.m[i]);
}

TEST_F(Math3d, RotationsFollowRowVectorConvention) {
  C3dMatrix m;
  m.MakeRotationX(DegToRad(90));
  ExpectVec(m.TransformPoint({0, 1, 0}), 0, 0, 1);
  m.MakeRotationY(DegToRad(90));
  ExpectVec(m.TransformPoint({1, 0, 0}), 0, 0, -1);
  m.MakeRotationAxis({0, 0, 1}, DegToRad(90));
  C3dMatrix z;
  z.MakeRotationZ(DegToRad(90));
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(m.m[i], z.m[i], 1e-6f);
  m.MakeScale(2, 3, 4);
  ExpectVec(m.TransformPoint({1, 1, 1}), 2, 3, 4);
}

TEST_F(Math3d, InverseUndoesAffineTransform) {
  C3dMatrix m;
  m.MakeScale(2, 0.5f, 3);
  m.AppendRotationY(0.7f);
  m.AppendRotationX(-0.3f);
  m.AppendTranslation({4, -5, 6});
  C3dMatrix inv, both;
  inv.SetInverse(m);
  both.SetProduct(m, inv);
  EXPECT_TRUE(both.IsIdentity());
  ExpectVec(inv.TransformPoint(m.TransformPoint({1, 2, 3})), 1, 2, 3, 1e-4f);
}

TEST_F(Math3d, IsIdentityTolerance) {
  C3dMatrix m;
  m.m[4] += 0.000009f;
  EXPECT_TRUE(m.IsIdentity());
  m.m[4] = 1.0f + 0.00002f;
  EXPECT_FALSE(m.IsIdentity());
  m.MakeIdentity();
  m.m[10] = -0.00002f;
  EXPECT_FALSE(m.IsIdentity());
}

TEST_F(Math3d, LookAtMapsTargetOntoDepthAxis) {
  C3dMatrix v;
  v.MakeLookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  ExpectVec(v.TransformPoint({0, 0, 0}), 0, 0, 10);
  ExpectVec(v.TransformPoint({1, 0, -10}), 1, 0, 0);
  ExpectVec(v.TransformPoint({0, 1, -10}), 0, 1, 0);
}

TEST_F(Math3d, QuaternionMatrixMatchesAxisRotation) {
  const C3dQuaternion q = C3dQuaternion::FromAxisAngle(0, 1, 0, 0.5f);
  C3dMatrix a, b;
  a.MakeFromQuaternion(q.x, q.y, q.z, q.w);
  b.MakeRotationY(0.5f);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-6f);
}

TEST_F(Math3d, RayAgainstOrientedBox) {
  C3dOBB box;
  box.halfSize[0] = box.halfSize[1] = box.halfSize[2] = 1.0f;
  box.center = {5, 0, 0};
  struct Case {
    C3dRay ray;
    float maxDistance;
    bool hit;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}}, 100.0f, true},     {{{0, 0, 0}, {1, 0, 0}}, 3.9f, false},  // entry at 4 is out of reach
      {{{0, 0, 0}, {-1, 0, 0}}, 100.0f, false},                                           // box behind the origin
      {{{0, 5, 0}, {1, 0, 0}}, 100.0f, false},  // parallel and outside the y slab
      {{{5, 0, 0}, {1, 0, 0}}, 1.0f, true},     // inside: exit at 1 is within reach
      {{{5, 0, 0}, {1, 0, 0}}, 0.5f, false},      {{{0, 0, 0}, {1, 0.1f, 0}}, 100.0f, true},
      {{{0, 0, 0}, {1, 0.5f, 0}}, 100.0f, false}, {{{0, 0, 0}, {NAN, 0, 0}}, 100.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RayIntersectsBox(c.ray, c.maxDistance, box), c.hit)
        << c.ray.origin.x << "," << c.ray.origin.y << " dir " << c.ray.dir.x << "," << c.ray.dir.y << " max "
        << c.maxDistance;
  }
  // A rotated box: its axes, not the world's, define the slabs.
  box.center = {0, 0, 0};
  const float h = std::sqrt(0.5f);
  box.axis[0] = {h, h, 0};
  box.axis[1] = {-h, h, 0};
  EXPECT_TRUE(RayIntersectsBox({{-10, 1.3f, 0}, {1, 0, 0}}, 100.0f, box));
  EXPECT_FALSE(RayIntersectsBox({{-10, 1.5f, 0}, {1, 0, 0}}, 100.0f, box));
}

TEST_F(Math3d, RayAgainstTriangle) {
  const C3dVector p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0};
  float u = -1, v = -1, t = -1;
  // Straight down the z axis onto the plane z = 0 from z = -2.
  ASSERT_TRUE(RayIntersectsTriangle({{0.5f, 0.5f, -2}, {0, 0, 1}}, p0, p1, p2, &u, &v, &t));
  EXPECT_FLOAT_EQ(u, 0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_FLOAT_EQ(t, 2.0f);
  EXPECT_FALSE(RayIntersectsTriangle({{0.6f, 0.5f, -2}, {0, 0, 1}}, p0, p1, p2, &u, &v, &t));
  // Behind the origin still counts; the caller compares t.
  ASSERT_TRUE(RayIntersectsTriangle({{0.2f, 0.2f, 2}, {0, 0, 1}}, p0, p1, p2, &u, &v, &t));
  EXPECT_FLOAT_EQ(t, -2.0f);
  // Parallel to the plane, and NaN input, miss.
  EXPECT_FALSE(RayIntersectsTriangle({{0.2f, 0.2f, -1}, {1, 0, 0}}, p0, p1, p2, &u, &v, &t));
  EXPECT_FALSE(RayIntersectsTriangle({{NAN, 0.2f, -1}, {0, 0, 1}}, p0, p1, p2, &u, &v, &t));
}

}  // namespace
