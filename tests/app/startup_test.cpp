#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "platform/clock.h"

namespace {

TEST(Startup, RunsTheIdleModeLoopForThreeSecondsAndExitsCleanly) {
  // Each frame sleeps 1 ms; the manual clock moves only then, so the run is
  // instant and its frame count exact.
  plat::ScopedManualClock clock;
  testing::internal::CaptureStdout();
  EXPECT_EQ(TolvMain(""), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "tolvaren: ran the mode loop for 3001 frames, exiting\n");
}

TEST(Startup, ClosingTheWindowEndsTheLoopAtOnce) {
  plat::ScopedManualClock clock;
  g_quitFlag = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(TolvMain(""), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "tolvaren: ran the mode loop for 0 frames, exiting\n");
  g_quitFlag = 0;
}

}  // namespace
