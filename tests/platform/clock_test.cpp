#include "platform/clock.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rand.h"
#include "platform/tick_stamp.h"

namespace {

TEST(Clock, ManualClockAdvancesOnSleepAndCarriesSeconds) {
  plat::ScopedManualClock clock(0xFFFFFF00u);
  const uint32_t start = plat::GetTickMs();
  const int32_t seconds = plat::GetTimeSeconds();
  plat::SleepMs(400);
  plat::SleepMs(700);
  EXPECT_EQ(plat::GetTickMs(), start + 1100u);  // wrapped past 0
  EXPECT_EQ(plat::GetTimeSeconds(), seconds + 1);
  EXPECT_TRUE(plat::TimeAfter(plat::GetTickMs(), start));
  EXPECT_FALSE(plat::TimeAfter(start, plat::GetTickMs()));
}

TEST(Clock, SystemClockDoesNotStartNearZero) { EXPECT_GT(plat::GetTickMs(), 0x10000000u); }

TEST(Clock, WrapSafeComparisons) {
  struct Case {
    uint32_t now, due;
    bool reached;
  };
  const Case cases[] = {
      {100, 100, true}, {101, 100, true}, {99, 100, false}, {5, 0xFFFFFFF0u, true}, {0xFFFFFFF0u, 5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::TimeReached(c.now, c.due), c.reached) << c.now << " " << c.due;
}

TEST(Clock, TickStampsKeepNeverApartFromEveryTime) {
  // A stamp never taken has let any span pass; a taken one counts the
  // unsigned span to now, 0 and the wrap included.
  const plat::TickStamp never;
  EXPECT_FALSE(never.IsSet());
  EXPECT_EQ(never.Since(12345), 0u);
  for (uint32_t now : {0u, 1000u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_TRUE(never.PassedMoreThan(now, 1000)) << now;
    EXPECT_TRUE(never.PassedAtLeast(now, 1000)) << now;
  }
  struct Case {
    uint32_t stamp, now, ms;
    bool moreThan, atLeast;
  };
  const Case cases[] = {
      {0, 0, 4000, false, false},           // taken at 0: a real time
      {0, 4000, 4000, false, true},         //
      {0, 4001, 4000, true, true},          //
      {0xFFFFF060u, 0, 4000, false, true},  // across the wrap
      {0x7FFFFFFFu, 0x80000000u, 1000, false, false},
      {0x7FFFFFFFu, 0x800003E8u, 1000, true, true},  // the same past 2^31
      {100, 100 + 0x90000000u, 1000, true, true},    // a span above 2^31 passed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stamp << " -> " << c.now);
    const plat::TickStamp stamp = plat::TickStamp::At(c.stamp);
    EXPECT_TRUE(stamp.IsSet());
    EXPECT_EQ(stamp.Since(c.now), c.now - c.stamp);
    EXPECT_EQ(stamp.PassedMoreThan(c.now, c.ms), c.moreThan);
    EXPECT_EQ(stamp.PassedAtLeast(c.now, c.ms), c.atLeast);
  }
  plat::TickStamp cleared = plat::TickStamp::At(0);
  cleared.Clear();
  EXPECT_EQ(cleared, never);
}

TEST(Clock, LocalTimeRoundTrip) {
  int32_t t = plat::FromLocalTime(2024, 2, 29, 13, 45, 10, -1);
  ASSERT_NE(t, -1);
  plat::LocalTime lt = plat::ToLocalTime(t);
  EXPECT_EQ(lt.year, 2024);
  EXPECT_EQ(lt.month, 2);
  EXPECT_EQ(lt.day, 29);
  EXPECT_EQ(lt.hour, 13);
  EXPECT_EQ(lt.minute, 45);
  EXPECT_EQ(lt.second, 10);
  EXPECT_EQ(lt.weekday, 4);  // a Thursday
  // The data's strftime pattern, cut whole when it does not fit.
  const int64_t past2038 = int64_t{INT32_MAX} + 86400 * 30;
  const struct {
    const char* pattern;
    int64_t seconds;
    size_t maxBytes;
    std::string out;
  } cases[] = {
      {"%Y-%m-%d %H:%M:%S", t, 128, "2024-02-29 13:45:10"},
      {"%d/%m %%", t, 128, "29/02 %"},
      {"%Y-%m-%d", t, 10, ""},  // 10 bytes and the NUL do not fit in 10
      {"%Y-%m-%d", t, 11, "2024-02-29"},
      {"", t, 128, ""},
      {nullptr, t, 128, ""},
      {"%Y", past2038, 128, "2038"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::FormatLocalTime(c.pattern, c.seconds, c.maxBytes), c.out) << c.pattern;
}

TEST(Rand, MatchesTheFifteenBitGenerator) {
  plat::SRand(1);
  // First values of x = x * 214013 + 2531011; (x >> 16) & 0x7FFF from seed 1.
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(plat::Rand(), e);
  for (int i = 0; i < 1000; ++i) {
    int r = plat::Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, plat::kRandMax);
  }
}

}  // namespace
