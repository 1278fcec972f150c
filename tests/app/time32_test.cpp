#include "app/time32.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

// Dates away from daylight-saving changes so that the checks hold in any zone.
TEST(CTime32, CalendarFieldsRoundTrip) {
  CTime32 t(2024, 1, 15, 10, 30, 45, -1);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 1);
  EXPECT_EQ(t.GetDay(), 15);
  EXPECT_EQ(t.GetHour(), 10);
  EXPECT_EQ(t.GetMinute(), 30);
  EXPECT_EQ(t.GetSecond(), 45);
  CTime32::DateRecord record;
  for (uint8_t& b : record.reserved) b = 0xAB;
  t.GetDateTime(record);
  EXPECT_EQ(record.year, 2024);
  EXPECT_EQ(record.month, 1);
  EXPECT_EQ(record.day, 15);
  EXPECT_EQ(record.hour, 10);
  EXPECT_EQ(record.minute, 30);
  EXPECT_EQ(record.second, 45);
  for (uint8_t b : record.reserved) EXPECT_EQ(b, 0);
}

TEST(CTime32, AddTimeNormalisesTheCalendar) {
  const struct {
    int days, hours, minutes;
    int year, month, day, hour, minute;
  } cases[] = {
      {0, 25, 0, 2024, 1, 16, 11, 30},  // a day and an hour
      {17, 0, 0, 2024, 2, 1, 10, 30},   // into the next month
      {0, 0, 45, 2024, 1, 15, 11, 15},
      {-15, 0, 0, 2023, 12, 31, 10, 30},  // back into the previous year
  };
  for (const auto& c : cases) {
    CTime32 t(2024, 1, 15, 10, 30, 0, -1);
    const int32_t result = t.AddTime(c.days, c.hours, c.minutes);
    EXPECT_EQ(result, t.GetTime());
    EXPECT_EQ(t.GetYear(), c.year);
    EXPECT_EQ(t.GetMonth(), c.month);
    EXPECT_EQ(t.GetDay(), c.day);
    EXPECT_EQ(t.GetHour(), c.hour);
    EXPECT_EQ(t.GetMinute(), c.minute);
  }
}

TEST(CTime32, SetDateIsTheHourWithZeroMinutes) {
  CTime32 t;
  t.SetDate(2024, 1, 32, 0);  // day 32: normalised to the first of February
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 1);
  EXPECT_EQ(t.GetHour(), 0);
  EXPECT_EQ(t.GetMinute(), 0);
  EXPECT_EQ(t.GetSecond(), 0);
}

TEST(CTime32, PastAndOrderFollowTheClock) {
  plat::ScopedManualClock clock;
  clock->SetSeconds(1700000000);
  CTime32 now;
  now.SetNow();
  EXPECT_EQ(now.GetTime(), 1700000000);
  EXPECT_FALSE(now.IsPast());
  EXPECT_TRUE(CTime32(1699999999).IsPast());
  EXPECT_TRUE(CTime32(5).IsEarlierThan(CTime32(6)));
  EXPECT_FALSE(CTime32(6).IsEarlierThan(CTime32(6)));
}

TEST(CTime32, NegativeTimeBecomesZeroBeforeItIsBrokenDown) {
  CTime32 t(-5);
  uint16_t year = 0, month = 0, day = 0, hour = 0;
  t.GetDate(year, month, day, hour);
  EXPECT_EQ(t.GetTime(), 0);
  const plat::LocalTime epoch = plat::ToLocalTime(0);
  EXPECT_EQ(year, epoch.year);
  EXPECT_EQ(month, epoch.month);
  EXPECT_EQ(day, epoch.day);
  EXPECT_EQ(hour, epoch.hour);
}

}  // namespace
