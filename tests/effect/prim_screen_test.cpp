// The screen-space primitives: their steps (position base, movement, change
// values, colour limits, the wedge's bounce, the ring's width cap) and the
// pixel triangles they queue in front of the scene on the recording device.
#include <gtest/gtest.h>

#include <cmath>

#include "effect/prim/effect_prim.h"
#include "platform/clock.h"
#include "prim_fixture.h"
#include "session/cooltimer_mgr.h"
#include "session/status_icons.h"

namespace efftest {
namespace {

class PrimScreen : public PrimFixture {
 protected:
  size_t FlushedTriangles() {
    size_t triangles = 0;
    for (const auto& d : Flush()) triangles += d.indices.empty() ? 1 : d.indices.size() / 3;
    return triangles;
  }
};

TEST_F(PrimScreen, AnAbsoluteIconStaysPutWhateverItsOwnerDoes) {
  for (const bool absolute : {true, false}) {
    SCOPED_TRACE(absolute);
    auto p = Make(0);
    p->m_flags = absolute ? 0x4 : 0;
    p->m_ownerOffset = C3dVector(100, 50, 0);
    p->m_offset = C3dVector(3, 4, 0);
    for (const float x : {10.0f, 300.0f}) {
      m_effect.m_screen = C3dVector(x, 20, 0);
      ASSERT_TRUE(p->OnProcess());
      EXPECT_FLOAT_EQ(p->m_pos.x, absolute ? 103.0f : x + 103.0f);
      EXPECT_FLOAT_EQ(p->m_pos.y, absolute ? 54.0f : 74.0f);
    }
  }
}

TEST_F(PrimScreen, IconsMoveAlongAClockwiseHeadingAndTakeTheirChangeValues) {
  auto p = Make(2);
  p->m_yaw = 90;  // right
  p->m_speed = 2;
  p->m_changeFrame = 1;
  p->m_change0 = 5;  // the speed from step 1 on
  p->m_change3 = 1;  // the width speed
  ASSERT_TRUE(p->OnProcess());
  EXPECT_FLOAT_EQ(p->m_offset.x, 2.0f);
  EXPECT_NEAR(p->m_offset.y, 0.0f, 1e-4f);
  ASSERT_TRUE(p->OnProcess());
  EXPECT_FLOAT_EQ(p->m_offset.x, 7.0f);
  EXPECT_FLOAT_EQ(p->m_width, 1.0f);
  EXPECT_FLOAT_EQ(p->m_accel, 0.0f);  // an unset change value leaves its speed alone
  p->m_yaw = 0;                       // up: y falls
  ASSERT_TRUE(p->OnProcess());
  EXPECT_NEAR(p->m_offset.y, -5.0f, 1e-4f);
}

TEST_F(PrimScreen, GrowthStopsAtTheIntervalWithFlagTwo) {
  auto p = Make(0);
  p->m_flags = 0x2;
  p->m_interval = 2;
  p->m_widthSpeed = 3;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(p->OnProcess());
  EXPECT_FLOAT_EQ(p->m_width, 6.0f);
}

TEST_F(PrimScreen, RedCyclesWhileGreenAndBlueStopAtTheEnds) {
  auto p = Make(0);
  p->m_red = 250;
  p->m_green = 250;
  p->m_blue = 5;
  p->m_redStep = 10;
  p->m_greenStep = 10;
  p->m_blueStep = -10;
  ASSERT_TRUE(p->OnProcess());
  EXPECT_EQ(p->m_red, 0);
  EXPECT_EQ(p->m_green, 255);
  EXPECT_EQ(p->m_blue, 0);
  p->m_red = 5;
  p->m_redStep = -10;
  ASSERT_TRUE(p->OnProcess());
  EXPECT_EQ(p->m_red, 255);
}

TEST_F(PrimScreen, AnIconThatDoesNotLoopEndsAfterItsLastFrame) {
  auto p = Make(0);
  p->m_textureCount = 2;
  p->m_frameDelay = 1;
  p->m_loopFrames = false;
  EXPECT_TRUE(p->OnProcess());
  EXPECT_FALSE(p->OnProcess());
}

TEST_F(PrimScreen, AnOrbitingIconCirclesItsOwnersScreenPoint) {
  auto p = Make(1);
  m_effect.m_screen = C3dVector(200, 100, 0);
  p->m_radius = 10;
  p->m_yawSpeed = 90;
  ASSERT_TRUE(p->OnProcess());  // yaw 90: to the right
  EXPECT_NEAR(p->m_pos.x, 210.0f, 1e-3f);
  EXPECT_NEAR(p->m_pos.y, 100.0f, 1e-3f);
  ASSERT_TRUE(p->OnProcess());  // 180: below
  EXPECT_NEAR(p->m_pos.x, 200.0f, 1e-3f);
  EXPECT_NEAR(p->m_pos.y, 110.0f, 1e-3f);
}

TEST_F(PrimScreen, TheWedgeBouncesOffItsTip) {
  for (const int id : {3, 19}) {
    SCOPED_TRACE(id);
    auto p = Make(id);
    p->m_height = -4;
    p->m_heightSpeed = -2;
    p->OnProcess();
    EXPECT_FLOAT_EQ(p->m_height, 2.0f);
    EXPECT_FLOAT_EQ(p->m_heightSpeed, 2.0f);
    // With flag 0x1 a wedge that shrank to nothing stays so.
    auto q = Make(id);
    q->m_flags = 0x1;
    q->m_heightSpeed = -2;
    q->m_heightAccel = -1;
    q->OnProcess();
    EXPECT_FLOAT_EQ(q->m_height, 0.0f);
  }
}

TEST_F(PrimScreen, TheRingWidensWithItsRadiusUpToTheCap) {
  auto p = Make(4);
  p->m_radiusSpeed = 5;
  p->m_innerRadius = 12;
  p->OnProcess();
  EXPECT_FLOAT_EQ(p->m_size, 5.0f);
  p->OnProcess();
  p->OnProcess();
  EXPECT_FLOAT_EQ(p->m_radius, 15.0f);
  EXPECT_FLOAT_EQ(p->m_size, 12.0f);
  p->m_flags = 0x1;  // no cap
  p->OnProcess();
  EXPECT_FLOAT_EQ(p->m_size, 20.0f);
}

TEST_F(PrimScreen, TheIconQuadIsTurnedAboutItsCentreInFrontOfTheScene) {
  auto p = Make(0);
  p->m_pos = C3dVector(100.5f, 200.5f, 0);
  p->m_width = 10;
  p->m_height = 5;
  p->m_argb = 0x80FF0000u;
  p->Render(m_matrix);
  const RPTriangle& t = p->m_triangles[0];
  EXPECT_FLOAT_EQ(t.verts[0].sx, 90.0f);  // (-w, bottom)
  EXPECT_FLOAT_EQ(t.verts[0].sy, 205.0f);
  EXPECT_FLOAT_EQ(t.verts[1].sy, 195.0f);  // (-w, top)
  EXPECT_FLOAT_EQ(t.verts[0].sz, 0.000001f);
  EXPECT_FLOAT_EQ(t.verts[0].rhw, 0.999999f);
  EXPECT_EQ(t.verts[2].color, 0x80FF0000u);
  EXPECT_EQ(FlushedTriangles(), 2u);
  // Standing on its base and a quarter turn round: the top edge now points left.
  p->m_flags = 0x1;
  p->m_spin = 90;
  p->Render(m_matrix);
  const RPTriangle& s = p->m_triangles[1];  // (w, bottom), (-w, top), (w, top)
  EXPECT_NEAR(s.verts[2].sx, 100.0f + 10.0f, 1e-4f);
  EXPECT_NEAR(s.verts[2].sy, 200.0f + 10.0f, 1e-4f);
  EXPECT_NEAR(s.verts[0].sx, 100.0f, 1e-4f);
  EXPECT_NEAR(s.verts[0].sy, 210.0f, 1e-4f);
}

TEST_F(PrimScreen, TheShineHasAWhiteLowerPoint) {
  auto p = Make(2);
  p->m_pos = C3dVector(50, 60, 0);
  p->m_width = 20;
  p->m_height = 12;
  p->m_argb = 0x40102030u;
  p->Render(m_matrix);
  for (int i = 0; i < 2; ++i) {
    const RPTriangle& t = p->m_triangles[i];
    EXPECT_FLOAT_EQ(t.verts[0].sx, i == 0 ? 40.0f : 60.0f);
    EXPECT_FLOAT_EQ(t.verts[0].sy, i == 0 ? 59.0f : 61.0f);
    EXPECT_FLOAT_EQ(t.verts[1].sy, 66.0f);
    EXPECT_EQ(t.verts[1].color, 0xFFFFFFFFu);
    EXPECT_EQ(t.verts[2].color, 0x40102030u);
  }
  EXPECT_EQ(FlushedTriangles(), 2u);
}

TEST_F(PrimScreen, TheWedgeOpensAroundItsHeading) {
  auto p = Make(3);
  p->m_pos = C3dVector(100, 100, 0);
  p->m_height = 10;
  p->m_yaw = 90;
  p->m_angleStep = 90;
  p->Render(m_matrix);
  const RPTriangle& t = p->m_triangles[0];
  EXPECT_FLOAT_EQ(t.verts[0].sx, 100.0f);
  EXPECT_NEAR(t.verts[1].sx, 110.0f, 1e-4f);  // at 0 degrees
  EXPECT_NEAR(t.verts[1].sy, 100.0f, 1e-4f);
  EXPECT_NEAR(t.verts[2].sx, 90.0f, 1e-4f);  // at 180 degrees
  EXPECT_EQ(FlushedTriangles(), 1u);
}

TEST_F(PrimScreen, TheFlatRingHasTenSegmentsAndRepeatsItsTextureEveryFour) {
  auto p = Make(4);
  p->m_pos = C3dVector(320, 240, 0);
  p->m_radius = 40;
  p->m_size = 10;
  p->Render(m_matrix);
  EXPECT_EQ(FlushedTriangles(), 20u);
  const float starts[10] = {0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f};
  for (int s = 0; s < 10; ++s) EXPECT_FLOAT_EQ(p->m_triangles[2 * s].verts[0].tu, starts[s]) << s;
  EXPECT_NEAR(p->m_triangles[0].verts[0].sx, 350.0f, 1e-4f);  // inner edge at angle 0
  EXPECT_NEAR(p->m_triangles[0].verts[2].sx, 360.0f, 1e-4f);  // outer edge
  // The last segment closes the ring at angle 360.
  EXPECT_NEAR(p->m_triangles[18].verts[1].sx, 360.0f, 1e-3f);
  EXPECT_NEAR(p->m_triangles[18].verts[1].sy, 240.0f, 1e-3f);
  // A step of 0 draws nothing (and does not loop for ever); a tiny one stops at the triangle records.
  for (const float step : {0.0f, -5.0f, 0.01f}) {
    SCOPED_TRACE(step);
    auto q = Make(4);
    q->m_angleStep = step;
    q->m_radius = 40;
    q->Render(m_matrix);
    EXPECT_EQ(FlushedTriangles(), step > 0 ? static_cast<size_t>(CEffectPrim::kMaxTriangles) : 0u);
  }
}

// --- The status icon's countdown ------------------------------------------------

class PrimCountdown : public PrimScreen {
 protected:
  void SetUp() override {
    PrimScreen::SetUp();
    ASSERT_TRUE(CCooltimerMgr::CreateInstance());
  }
  void TearDown() override {
    g_statusIconList.clear();
    CCooltimerMgr::DestroyInstance();
    PrimScreen::TearDown();
  }
  std::unique_ptr<CEffectPrim> Icon(int statusId) {
    auto p = Make(0);
    p->m_rings[0].active = 'b';
    p->m_rings[0].startAngle = static_cast<int16_t>(statusId);
    return p;
  }
  static void Status(int id, int64_t end) {
    StatusIconRecord r;
    r.statusId = id;
    r.endTime = static_cast<int32_t>(end);
    g_statusIconList.push_back(r);
  }
  plat::ScopedManualClock m_clock{100000};
};

TEST_F(PrimCountdown, TheIconCountsTheWholeSecondsLeft) {
  struct Case {
    int64_t end;  // -1: no record of the id
    int seconds;
  };
  const Case cases[] = {{130500, 30}, {100999, 0}, {999999, 999}, {0, 999}, {90000, 999}, {-1, 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    g_statusIconList.clear();
    Status(7, 500000);  // another status
    if (c.end >= 0) Status(42, c.end);
    auto p = Icon(42);
    ASSERT_TRUE(p->OnProcess());
    EXPECT_EQ(p->m_rings[0].frame, c.seconds);
  }
  // The first record of the id counts.
  g_statusIconList.clear();
  Status(42, 110000);
  Status(42, 190000);
  auto p = Icon(42);
  ASSERT_TRUE(p->OnProcess());
  EXPECT_EQ(p->m_rings[0].frame, 10);
  // Only countdown icons count.
  auto plain = Make(0);
  plain->m_rings[0].startAngle = 42;
  ASSERT_TRUE(plain->OnProcess());
  EXPECT_EQ(plain->m_rings[0].frame, 0);
}

TEST_F(PrimCountdown, TheIconDrawsItsFirstFrameAndTheClockOfEachRunningStatus) {
  Status(42, 160000);
  CCooltimerMgr::GetInstance()->AddTimer(42, 60000, 100000, 0);
  auto p = Icon(42);
  p->m_textureCount = 3;
  p->m_curMotion = 2;
  p->m_pos = C3dVector(120.7f, 80.2f, 0);
  p->m_width = p->m_height = 8;
  p->Render(m_matrix);
  EXPECT_EQ(p->m_curMotion, 0);
  const CCooltimer& timer = CCooltimerMgr::GetInstance()->m_timers.at(42);
  EXPECT_EQ(timer.m_x, 120);
  EXPECT_EQ(timer.m_y, 80);
  EXPECT_TRUE(CCooltimerMgr::GetInstance()->m_lightQueue.empty());  // handed to the renderer
  const size_t withClock = Flush().size();
  // An endless status has no clock.
  g_statusIconList.clear();
  Status(42, 999999);
  p->Render(m_matrix);
  const size_t withoutClock = Flush().size();
  EXPECT_GT(withClock, withoutClock);
  EXPECT_GE(withoutClock, 1u);
}

}  // namespace
}  // namespace efftest
