#include "net/frame_timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

class FrameTimer : public ::testing::Test {
 protected:
  // Starts just before the timer wraps, so every case crosses the wrap.
  FrameTimer() : m_clock(0xFFFFFF00u) {}
  void SetUp() override {
    g_frameSkip = 1;
    ASSERT_TRUE(InitFrameTimer(60));
  }
  void TearDown() override { g_frameSkip = 1; }
  plat::ScopedManualClock m_clock;
};

TEST_F(FrameTimer, StepsInWholeMillisecondPeriods) {
  EXPECT_EQ(GetFramePeriod(), 16u);
  // Frames of uneven length, as a real frame loop has: over any run the steps
  // are the whole 16 ms periods elapsed (62.5 per simulated second).
  const uint32_t frames[] = {7, 16, 17, 33, 1, 50, 9};
  unsigned steps = 0;
  uint32_t elapsed = 0;
  for (int i = 0; elapsed < 10000; ++i) {
    uint32_t ms = frames[i % 7];
    m_clock->Advance(ms);
    elapsed += ms;
    steps += GetElapsedFrames();
  }
  EXPECT_EQ(steps, elapsed / 16);
  m_clock->Advance(1000 - elapsed % 16);
  EXPECT_EQ(GetElapsedFrames(), 62u);
}

TEST_F(FrameTimer, CarriesTheRemainder) {
  m_clock->Advance(100);
  EXPECT_EQ(GetElapsedFrames(), 6u);  // 4 ms carried
  EXPECT_EQ(GetElapsedFrames(), 0u);
  m_clock->Advance(11);
  EXPECT_EQ(GetElapsedFrames(), 0u);
  m_clock->Advance(1);
  EXPECT_EQ(GetElapsedFrames(), 1u);
}

TEST_F(FrameTimer, ResetCountsFromTheResetMoment) {
  m_clock->Advance(5000);
  EXPECT_EQ(ResetFrameTimer(), plat::GetTickMs());
  EXPECT_EQ(GetElapsedFrames(), 0u);
  m_clock->Advance(50);
  EXPECT_EQ(GetElapsedFrames(), 3u);
}

TEST_F(FrameTimer, SwitchOffRunsOneStepPerFrameWithoutBurstAfter) {
  g_frameSkip = 0;
  EXPECT_EQ(GetElapsedFrames(), 1u);  // no time passed
  m_clock->Advance(1000);
  EXPECT_EQ(GetElapsedFrames(), 1u);  // a whole second passed
  g_frameSkip = 1;
  EXPECT_EQ(GetElapsedFrames(), 0u);  // the count kept advancing meanwhile
  m_clock->Advance(34);
  EXPECT_EQ(GetElapsedFrames(), 2u);
}

TEST_F(FrameTimer, RefusesRatesThatMakeNoPeriodAndKeepsThePeriod) {
  EXPECT_FALSE(InitFrameTimer(0));
  EXPECT_FALSE(InitFrameTimer(1001));
  EXPECT_EQ(GetFramePeriod(), 16u);
  m_clock->Advance(1000);
  EXPECT_EQ(GetElapsedFrames(), 62u);
  ASSERT_TRUE(InitFrameTimer(1000));
  m_clock->Advance(7);
  EXPECT_EQ(GetElapsedFrames(), 7u);
  ASSERT_TRUE(InitFrameTimer(1));
  m_clock->Advance(2500);
  EXPECT_EQ(GetElapsedFrames(), 2u);
}

}  // namespace
