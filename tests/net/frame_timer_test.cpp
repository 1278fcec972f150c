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

TEST_F(FrameTimer, RunsSixtyStepsPerSimulatedSecond) {
  // Frames of uneven length, as a real frame loop has.
  const uint32_t frames[] = {7, 16, 17, 33, 1, 50, 9};
  unsigned steps = 0;
  uint32_t elapsed = 0;
  for (int i = 0; elapsed < 10000; ++i) {
    uint32_t ms = frames[i % 7];
    m_clock->Advance(ms);
    elapsed += ms;
    steps += GetElapsedFrames();
  }
  // Exactly 60 per second of simulated time, never ahead of it.
  EXPECT_EQ(steps, elapsed * 60 / 1000);
  m_clock->Advance(10000);
  EXPECT_EQ(GetElapsedFrames(), 600u);
}

TEST_F(FrameTimer, CarriesTheRemainder) {
  m_clock->Advance(100);
  EXPECT_EQ(GetElapsedFrames(), 6u);
  EXPECT_EQ(GetElapsedFrames(), 0u);
  // 100 ms held 6 whole steps of 1000/60 ms; 16 ms more do not yet make a 7th,
  // 17 do.
  m_clock->Advance(16);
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

TEST_F(FrameTimer, RefusesRatesThatMakeNoPeriodAndKeepsTheRate) {
  EXPECT_FALSE(InitFrameTimer(0));
  EXPECT_FALSE(InitFrameTimer(1001));
  EXPECT_EQ(GetFrameRate(), 60u);
  m_clock->Advance(1000);
  EXPECT_EQ(GetElapsedFrames(), 60u);
  ASSERT_TRUE(InitFrameTimer(1000));
  m_clock->Advance(7);
  EXPECT_EQ(GetElapsedFrames(), 7u);
  ASSERT_TRUE(InitFrameTimer(1));
  m_clock->Advance(2500);
  EXPECT_EQ(GetElapsedFrames(), 2u);
}

}  // namespace
