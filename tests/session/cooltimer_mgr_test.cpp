#include "session/cooltimer_mgr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock.h"

namespace {

class CooltimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CCooltimerMgr::CreateInstance());
    g_renderer = &m_renderer;
  }
  void TearDown() override {
    g_renderer = nullptr;
    CCooltimerMgr::DestroyInstance();
  }
  CCooltimerMgr& Mgr() { return *CCooltimerMgr::GetInstance(); }
  int32_t Now() { return static_cast<int32_t>(m_clock->TickMs()); }

  plat::ScopedManualClock m_clock{1000000};
  CRenderer m_renderer{0, nullptr};
};

TEST_F(CooltimerTest, ALongLightRecordSwitchesToTheOneMinuteFace) {
  // 90 s status, first built 40 s in: 50 s remain, shown as 10 s into a minute.
  Mgr().AddTimer(7, 90000, Now() - 40000, 0);
  CCooltimer& record = Mgr().m_timers.at(7);
  record.m_x = 100;
  record.m_y = 50;
  Mgr().BuildOverlay(0, 0, 16, 16, record, 0, 0, 0);
  EXPECT_EQ(record.m_finalMinute, 1);
  EXPECT_EQ(record.m_duration, 60000u);
  EXPECT_EQ(record.m_elapsedOffset, 10000);
  EXPECT_EQ(record.m_startTime, Now());
  EXPECT_EQ(record.m_color, CCooltimer::kFinalMinuteColor);
  EXPECT_EQ(record.m_octant, 1);  // 60 degrees
  EXPECT_EQ(record.m_vertexCount, 6);
  EXPECT_FLOAT_EQ(record.m_angle, 75.0f);
  ASSERT_EQ(Mgr().m_lightQueue.size(), 1u);
  EXPECT_EQ(Mgr().m_lightQueue[0]->verts, record.m_vertices.data());
  EXPECT_EQ(Mgr().m_lightQueue[0]->numVerts, 6);
  // The diffuse colour was laid out before the switch: orange from the next build.
  Mgr().SubmitOverlays();
  EXPECT_TRUE(Mgr().m_lightQueue.empty());
  Mgr().BuildOverlay(0, 0, 16, 16, record, 0, 0, 0);
  EXPECT_EQ(record.m_vertices[0].color, CCooltimer::kFinalMinuteColor);
  EXPECT_FLOAT_EQ(record.m_vertices[0].sx, 100.0f);  // centre moved to the icon
  EXPECT_FLOAT_EQ(record.m_vertices[0].sy, 50.0f);

  // A 30 s record switches at once, half a turn on.
  Mgr().AddTimer(8, 30000, Now(), 0);
  CCooltimer& shortOne = Mgr().m_timers.at(8);
  shortOne.m_x = shortOne.m_y = 10;
  Mgr().BuildOverlay(0, 0, 16, 16, shortOne, 0, 0, 0);
  EXPECT_EQ(shortOne.m_elapsedOffset, 30000);
  EXPECT_EQ(shortOne.m_octant, 4);
}

TEST_F(CooltimerTest, AtTheStartALightFaceIsEmptyAndADarkFaceFull) {
  CCooltimer light(0, 20, 20, 600000, Now(), 0, 1);
  light.m_finalMinute = 1;  // keep the long face
  Mgr().BuildOverlay(0, 0, 16, 16, light, 0, 0, 0);
  EXPECT_EQ(light.m_vertexCount, 3);
  // The hand on the top centre: triangle 0 has no area.
  EXPECT_NEAR(light.m_vertices[2].sx, 20.0f, 1e-3);
  EXPECT_FLOAT_EQ(light.m_vertices[2].sy, 20.0f - 16.0f);
  EXPECT_FLOAT_EQ(light.m_vertices[1].sx, 20.0f);

  CCooltimer dark(5, 2, 3, 10000, Now(), 0, 0);
  Mgr().BuildOverlay(0, 0, 12, 12, dark, 0, 100, 200);
  EXPECT_EQ(dark.m_color, CCooltimer::kDarkColor);
  EXPECT_EQ(dark.m_vertexCount, 24);
  ASSERT_EQ(Mgr().m_darkQueue.size(), 1u);
  // Centre at the slot offset + 12 + origin; dark rim mirrored (triangle 0 runs left).
  EXPECT_FLOAT_EQ(dark.m_vertices[0].sx, 2 + 12 + 100);
  EXPECT_FLOAT_EQ(dark.m_vertices[0].sy, 3 + 12 + 200);
  EXPECT_FLOAT_EQ(dark.m_vertices[2].sx, 2 + 12 + 100 - 12);
  EXPECT_NEAR(dark.m_vertices[23].sx, 2 + 12 + 100, 1e-3);  // the hand
  Mgr().SubmitOverlays2();
  EXPECT_TRUE(Mgr().m_darkQueue.empty());
}

TEST_F(CooltimerTest, AtTheEndTheHandIsBackOnTheLastEdgeBase) {
  CCooltimer light(0, 20, 20, 600000, Now() - 600000, 0, 1);
  light.m_finalMinute = 1;
  Mgr().BuildOverlay(0, 0, 16, 16, light, 0, 0, 0);
  EXPECT_EQ(light.m_octant, 7);
  EXPECT_EQ(light.m_vertexCount, 24);
  // Octant 7 edge base is L; the update came from octant 0, so triangle 0 is
  // completed by its neighbour's rim point.
  EXPECT_FLOAT_EQ(light.m_edges.at(7).last, -16.0f);

  CCooltimer dark(0, 1, 1, 10000, Now() - 10000, 0, 0);
  Mgr().BuildOverlay(0, 0, 12, 12, dark, 0, 0, 0);
  EXPECT_EQ(dark.m_vertexCount, 3);
  EXPECT_FLOAT_EQ(dark.m_vertices[2].sx - dark.m_vertices[0].sx, -12.0f);
}

TEST_F(CooltimerTest, AngleTableAndSweepPositions) {
  struct Case {
    uint32_t elapsed;
    int octant;
    float angle;
  };
  const Case cases[] = {{0, 0, 90.0f},      {1000, 0, 54.0f},  {1250, 1, 90.0f},   {5000, 4, 90.0f},
                        {9999, 7, 45.036f}, {10000, 7, 45.0f}, {20000, 7, -315.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    CCooltimer record(0, 1, 1, 10000, 0, 0, 1);
    record.UpdateAngle(c.elapsed);
    EXPECT_EQ(record.m_octant, c.octant);
    EXPECT_NEAR(record.m_angle, c.angle, 1e-3);
    EXPECT_EQ(record.m_vertexCount, 3 * (c.octant + 1));
  }
  CCooltimer none(0, 1, 1, 0, 0, 0, 0);
  none.UpdateAngle(500);
  EXPECT_EQ(none.m_octant, 0);
  EXPECT_EQ(none.m_vertexCount, 24);

  // A dark record a sixteenth of the way: the hand halfway along the first edge.
  CCooltimer dark(0, 1, 1, 16000, Now() - 1000, 0, 0);
  dark.SetEdge(0, 0.0f, 12, true);
  EXPECT_NEAR(dark.UpdateSweep(), 12.0f * std::tan(22.5 * 3.14159265 / 180), 1e-3);
}

TEST_F(CooltimerTest, GuardsAndQueues) {
  // Not positive position or no alpha: untouched.
  CCooltimer hidden(0, 0, 5, 1000, Now(), 0, 0);
  Mgr().BuildOverlay(0, 0, 12, 12, hidden, 0, 0, 0);
  EXPECT_TRUE(hidden.m_edges.empty());
  // Below the clip limit: nothing queued, the clock still ran.
  CCooltimer low(0, 1, 6, 8000, Now() - 1000, 0, 0);
  Mgr().BuildOverlay(0, 0, 12, 12, low, 0, 0, 0);
  EXPECT_TRUE(Mgr().m_darkQueue.empty());
  EXPECT_EQ(low.m_octant, 1);
  Mgr().BuildOverlay(0, 0, 12, 12, low, 40, 0, 0);
  EXPECT_EQ(Mgr().m_darkQueue.size(), 1u);
  // A second build with another rectangle keeps the first edges.
  Mgr().BuildOverlay(0, 0, 20, 20, low, 40, 0, 0);
  EXPECT_EQ(low.m_edges.at(0).extent, 12);
  // Zero duration: never a primitive.
  CCooltimer empty(0, 5, 5, 0, Now(), 0, 1);
  Mgr().BuildOverlay(0, 0, 12, 12, empty, 0, 0, 0);
  EXPECT_TRUE(Mgr().m_lightQueue.empty());
  // The light queue can be dropped instead of drawn.
  Mgr().AddTimer(1, 600000, Now(), 0);
  CCooltimer& status = Mgr().m_timers.at(1);
  status.m_x = status.m_y = 30;
  Mgr().BuildOverlay(0, 0, 16, 16, status, 0, 0, 0);
  EXPECT_EQ(Mgr().m_lightQueue.size(), 1u);
  Mgr().ClearOverlayQueue();
  EXPECT_TRUE(Mgr().m_lightQueue.empty());
  // AddTimer replaces the whole record, edges and switch included.
  Mgr().AddTimer(1, 1000, Now(), 0);
  EXPECT_TRUE(Mgr().m_timers.at(1).m_edges.empty());
  EXPECT_EQ(Mgr().m_timers.at(1).m_finalMinute, 0);
  EXPECT_EQ(Mgr().m_timers.at(1).m_color, CCooltimer::kLightColor);
  EXPECT_FALSE(CCooltimerMgr::CreateInstance());
  EXPECT_EQ(Mgr().m_timers.size(), 1u);
}

}  // namespace
