#include "3dmath/key_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

void PutI32(std::vector<uint8_t>& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
void PutF32(std::vector<uint8_t>& b, float f) {
  int32_t v;
  std::memcpy(&v, &f, 4);
  PutI32(b, v);
}

TEST(KeyTrack, PositionInterpolatesExtrapolatesAndStopsAtLastKey) {
  C3dPosTrack track;
  C3dMatrix m;
  track.GetMatrix(3, m);
  EXPECT_TRUE(m.IsIdentity());
  track.AddKey(0, 0, 0, 0);
  track.AddKey(10, 10, 0, 0);
  struct Case {
    int frame;
    bool moved;
    float x;
  };
  for (Case c : {Case{5, true, 5}, Case{-5, true, -5}, Case{0, true, 0}, Case{10, false, 0}, Case{99, false, 0}}) {
    C3dMatrix out;  // identity, as the node passes it
    track.GetMatrix(c.frame, out);
    EXPECT_FLOAT_EQ(out.m[9], c.moved ? c.x : 0.0f) << c.frame;
  }
  C3dPosTrack single;
  single.AddKey(100, 1, 2, 3);
  single.GetMatrix(-7, m);
  EXPECT_FLOAT_EQ(m.m[10], 2.0f);
}

TEST(KeyTrack, EqualFramesDoNotDivideByZero) {
  C3dPosTrack track;
  track.AddKey(5, 1, 0, 0);
  track.AddKey(5, 2, 0, 0);
  track.AddKey(10, 3, 0, 0);
  C3dMatrix m;
  track.GetMatrix(2, m);
  EXPECT_TRUE(std::isfinite(m.m[9]));
}

TEST(KeyTrack, RotationIdentityKeysAndShortWay) {
  C3dRotTrack ident;
  ident.AddQuaternionKey(0, 0, 0, 0, 1);
  ident.AddQuaternionKey(10, 0, 0, 0, 1);
  C3dMatrix m;
  m.MakeScale(2, 2, 2);
  ident.GetMatrix(4, m);
  EXPECT_TRUE(m.IsIdentity());

  // The same 90-degree rotation about y stored with opposite signs: the
  // interpolation goes the short way and stays on that rotation.
  const C3dQuaternion q = C3dQuaternion::FromAxisAngle(0, 1, 0, kPi3d / 2);
  C3dRotTrack track;
  track.AddQuaternionKey(0, q.x, q.y, q.z, q.w);
  track.AddQuaternionKey(10, -q.x, -q.y, -q.z, -q.w);
  track.GetMatrix(5, m);
  C3dMatrix expected;
  expected.MakeRotationY(kPi3d / 2);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(m.m[i], expected.m[i], 1e-5f);
}

TEST(KeyTrack, SlerpHalfwayAndNearlyEqual) {
  C3dRotKey a, b;
  const C3dQuaternion qb = C3dQuaternion::FromAxisAngle(0, 0, 1, kPi3d / 2);
  b.x = qb.x, b.y = qb.y, b.z = qb.z, b.w = qb.w;
  const C3dRotKey mid = C3dRotKey::Slerp(0.5f, a, b, 0);
  const C3dQuaternion qm = C3dQuaternion::FromAxisAngle(0, 0, 1, kPi3d / 4);
  EXPECT_NEAR(mid.z, qm.z, 1e-5f);
  EXPECT_NEAR(mid.w, qm.w, 1e-5f);
  // Almost equal quaternions blend linearly and are not renormalised.
  C3dRotKey c = a;
  c.w = 0.9999999f;
  c.x = 0.0004f;
  const C3dRotKey lin = C3dRotKey::Slerp(0.5f, a, c, 0);
  EXPECT_FLOAT_EQ(lin.x, 0.0002f);
  EXPECT_FLOAT_EQ(lin.w, (1.0f + 0.9999999f) / 2);
}

TEST(KeyTrack, ScaleOnlySingleKeyActs) {
  C3dScaleTrack track;
  C3dMatrix m;
  track.AddKey(0, 2, 3, 4, 0, 1, 0, 0.3f);
  track.GetMatrix(50, m);
  EXPECT_FLOAT_EQ(m.m[0], 2.0f);
  EXPECT_FLOAT_EQ(m.m[8], 4.0f);
  track.AddKey(10, 5, 5, 5, 0, 1, 0, 0);
  C3dMatrix passed;
  track.GetMatrix(5, passed);
  EXPECT_TRUE(passed.IsIdentity());
}

TEST(KeyTrack, ReadsRecordsAndRefusesCountsPastTheData) {
  std::vector<uint8_t> bytes{0xAA};  // the cursor starts after one byte
  PutI32(bytes, 2);
  for (int k = 0; k < 2; ++k) {
    PutI32(bytes, k * 10);
    PutF32(bytes, 1.0f + k);
    PutF32(bytes, 2.0f);
    PutF32(bytes, 3.0f);
    PutF32(bytes, 0.5f);
  }
  size_t offset = 1;
  C3dPosTrack pos;
  ASSERT_TRUE(pos.Read(bytes, offset));
  EXPECT_EQ(offset, bytes.size());
  ASSERT_EQ(pos.Keys().size(), 2u);
  EXPECT_EQ(pos.Keys()[1].frame, 10);
  EXPECT_FLOAT_EQ(pos.Keys()[1].x, 2.0f);
  offset = 1;
  C3dRotTrack rot;
  ASSERT_TRUE(rot.Read(bytes, offset));
  EXPECT_FLOAT_EQ(rot.Keys()[0].w, 0.5f);

  // Every truncation, a negative count and a huge count append nothing.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    std::vector<uint8_t> shortBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    size_t at = 1;
    C3dPosTrack t;
    EXPECT_FALSE(t.Read(shortBytes, at)) << cut;
    EXPECT_EQ(at, 1u);
    EXPECT_TRUE(t.Keys().empty());
  }
  for (int32_t count : {-1, 0x7FFFFFFF, 0x0CCCCCCD}) {
    std::vector<uint8_t> b;
    PutI32(b, count);
    b.resize(64);
    size_t at = 0;
    C3dRotTrack t;
    EXPECT_FALSE(t.Read(b, at)) << count;
  }
  size_t past = 100;
  EXPECT_FALSE(pos.Read(bytes, past));
}

}  // namespace
