#include "app/schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/feeding_schedule.h"
#include "app/partial_shutdown_schedule.h"
#include "app/shutdown_schedule.h"
#include "app/time32.h"
#include "app/time_scheduler.h"
#include "platform/rand.h"
#include "tests/app/schedule_test_support.h"

namespace {

using testsupport::ScheduleFixture;

class TimedSchedules : public ::testing::Test, public ScheduleFixture {};

// A schedule that counts its firings and then behaves as the base.
class CountingSchedule : public CSchedule {
 public:
  CountingSchedule(int interval, int kind, int* fired)
      : CSchedule(0, interval, kind, CSchedulerIDAlocator::GetNewID(), 0), m_fired(fired) {}
  void OnTime(int32_t now) override {
    ++*m_fired;
    CSchedule::OnTime(now);
  }

 private:
  int* m_fired;
};

TEST_F(TimedSchedules, CreateInstanceRefusesASecondAndDestroyAllowsANewOne) {
  CTimeScheduler* first = CTimeScheduler::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(CTimeScheduler::CreateInstance());
  EXPECT_EQ(CTimeScheduler::GetInstance(), first);
  CTimeScheduler::DestroyInstance();
  EXPECT_EQ(CTimeScheduler::GetInstance(), nullptr);
  CTimeScheduler::DestroyInstance();  // nothing to do
  EXPECT_TRUE(CTimeScheduler::CreateInstance());
}

TEST_F(TimedSchedules, IdsFollowCreationOrderWhateverTheClass) {
  CPartialShutDownSchedule a(0, 3600, 1);
  CHomunSelfFeedingSchedule b(0, 60, 1);
  CSchedule* c = Scheduler().AddSchedule(10, 1);
  EXPECT_EQ(a.GetID(), 1);
  EXPECT_EQ(b.GetID(), 2);
  EXPECT_EQ(c->GetID(), 3);
  EXPECT_EQ(c->GetExtra(), 0);
}

TEST_F(TimedSchedules, DueOnlyStrictlyAfterTheInterval) {
  struct Case {
    int32_t last;
    int interval;
    int32_t now;
    bool due;
  };
  const Case cases[] = {
      {100, 10, 110, false},
      {100, 10, 111, true},
      {100, 0, 1000000, false},
      {100, -5, 1000000, false},
      {INT32_MAX - 5, 10, INT32_MAX, false},  // no wrap into the past
  };
  for (const Case& c : cases) {
    CSchedule s(c.last, c.interval, 1, 0, 0);
    EXPECT_EQ(s.IsDue(c.now), c.due) << c.last << " + " << c.interval << " at " << c.now;
  }
}

TEST_F(TimedSchedules, InsertStampsNowAndFindsByIdAndExtra) {
  EXPECT_EQ(Scheduler().InsertSchedule(nullptr), nullptr);
  CSchedule* s = Scheduler().InsertSchedule(std::make_unique<CSchedule>(5, 10, 1, 42, 7));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetLastTime(), Now());
  EXPECT_EQ(Scheduler().FindSchedule(42), s);
  EXPECT_EQ(Scheduler().FindSchedule(43), nullptr);
  EXPECT_TRUE(Scheduler().IsScheduled(7));
  EXPECT_FALSE(Scheduler().IsScheduled(0));
  Scheduler().Clear();
  EXPECT_EQ(Scheduler().GetCount(), 0u);
  EXPECT_EQ(Scheduler().FindSchedule(42), nullptr);
}

TEST_F(TimedSchedules, OneShotFiresOnceAndIsRemovedByTheNextRun) {
  int fired = 0;
  Scheduler().InsertSchedule(std::make_unique<CountingSchedule>(2, CSchedule::kOneShot, &fired));
  RunEachSecond(2);
  EXPECT_EQ(fired, 0);
  RunEachSecond(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Scheduler().GetCount(), 1u);  // disabled during the run that fired it
  RunEachSecond(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Scheduler().GetCount(), 0u);
}

TEST_F(TimedSchedules, PeriodicFiresEveryIntervalAndStopRemovesIt) {
  int fired = 0;
  CSchedule* s = Scheduler().InsertSchedule(std::make_unique<CountingSchedule>(3, CSchedule::kPeriodic, &fired));
  RunEachSecond(12);  // due at +4, +8, +12
  EXPECT_EQ(fired, 3);
  s->Stop();
  RunEachSecond(1);
  EXPECT_EQ(Scheduler().GetCount(), 0u);
}

TEST_F(TimedSchedules, HeldScheduleNeitherFiresNorLeavesUntilReleased) {
  int fired = 0;
  CSchedule* s = Scheduler().InsertSchedule(std::make_unique<CountingSchedule>(1, CSchedule::kOneShot, &fired));
  s->SetHold(true);
  RunEachSecond(10);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Scheduler().GetCount(), 1u);
  s->SetHold(false);
  RunEachSecond(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimedSchedules, RandomIntervalFollowsThe15BitGeneratorWithin30To330) {
  plat::SRand(12345);
  int fired = 0;
  CSchedule* s = Scheduler().InsertSchedule(std::make_unique<CountingSchedule>(1, CSchedule::kRandomInterval, &fired));
  for (int i = 0; i < 200; ++i) {
    SetNow(s->GetLastTime() + s->GetInterval() + 1);
    const int before = fired;
    Scheduler().Run();
    ASSERT_EQ(fired, before + 1);
    EXPECT_GE(s->GetInterval(), 30);
    EXPECT_LE(s->GetInterval(), 330);
  }
  // The same draws again from the same seed.
  plat::SRand(12345);
  for (int i = 0; i < 199; ++i) CSchedule::DrawRandomInterval();
  EXPECT_EQ(CSchedule::DrawRandomInterval(), s->GetInterval());
}

// --- Shutdown notices ---

class ShutDownNotices : public TimedSchedules {
 protected:
  // Seconds left before the target at each notice, with its text.
  struct Notice {
    int left;
    std::string text;
  };
  std::vector<Notice> RunPartial(int secondsLeft, int runSeconds, bool* removed) {
    std::vector<Notice> notices;
    const int32_t target = Now() + secondsLeft;
    InGameMode([&] {
      auto schedule = std::make_unique<CPartialShutDownSchedule>(Now(), 3600, 1);
      schedule->SetTimes(target, Now());
      Scheduler().InsertSchedule(std::move(schedule));
      RunEachSecond(runSeconds, [&] {
        if (log.chat.size() > notices.size()) {
          EXPECT_EQ(log.chat.back().colour, 0x00FFFFu);
          notices.push_back({target - Now(), log.chat.back().text});
        }
      });
    });
    *removed = Scheduler().GetCount() == 0;
    return notices;
  }
  std::string DateNotice(int32_t target) {
    CTime32 t(target);
    char text[64];
    std::snprintf(text, sizeof text, "date %04d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(),
                  t.GetHour(), t.GetMinute(), t.GetSecond());
    return text;
  }
};

TEST_F(ShutDownNotices, ThousandSecondsLeftGivesFiveDateNoticesThenEnds) {
  bool removed = false;
  const int32_t target = Now() + 1000;
  auto notices = RunPartial(1000, 1100, &removed);
  const int expected[] = {899, 599, 299, 179, 59};
  ASSERT_EQ(notices.size(), std::size(expected));
  for (size_t i = 0; i < notices.size(); ++i) {
    EXPECT_EQ(notices[i].left, expected[i]);
    EXPECT_EQ(notices[i].text, DateNotice(target));
  }
  EXPECT_TRUE(removed);
}

TEST_F(ShutDownNotices, FiveThousandSecondsLeftFirstWarnsAtAboutThreeThousand) {
  bool removed = false;
  auto notices = RunPartial(5000, 5100, &removed);
  const int expected[] = {2999, 899, 599, 299, 179, 59};
  ASSERT_EQ(notices.size(), std::size(expected));
  for (size_t i = 0; i < notices.size(); ++i) EXPECT_EQ(notices[i].left, expected[i]);
  EXPECT_TRUE(removed);
}

TEST_F(ShutDownNotices, TenThousandSecondsLeftGivesHourlyNoticesWithHoursAndMinutes) {
  bool removed = false;
  auto notices = RunPartial(10000, 10100, &removed);
  ASSERT_GE(notices.size(), 3u);
  EXPECT_EQ(notices[0].left, 6399);
  EXPECT_EQ(notices[0].text, "1 h 46 min");
  EXPECT_EQ(notices[1].left, 2798);
  EXPECT_EQ(notices[1].text.rfind("date ", 0), 0u);
  const int rest[] = {899, 599, 299, 179, 59};
  ASSERT_EQ(notices.size(), 2 + std::size(rest));
  for (size_t i = 0; i < std::size(rest); ++i) EXPECT_EQ(notices[2 + i].left, rest[i]);
  EXPECT_TRUE(removed);
}

TEST_F(ShutDownNotices, TargetInThePastShowsOneDateNoticeAfterAnHourThenEnds) {
  bool removed = false;
  auto notices = RunPartial(-10, 3700, &removed);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].left, -10 - 3601);
  EXPECT_FALSE(removed);  // the firing after that ends it
}

TEST_F(ShutDownNotices, DateNoticesNeedTheGameModeHourlyOnesDoNot) {
  const int32_t start = Now();
  auto schedule = std::make_unique<CPartialShutDownSchedule>(start, 3600, 1);
  schedule->SetTimes(start + 4000, start);
  CPartialShutDownSchedule* s = schedule.get();
  s->OnTime(start + 10);  // 3990 left: hours notice, no game mode needed
  ASSERT_EQ(log.chat.size(), 1u);
  EXPECT_EQ(log.chat[0].text, "1 h 6 min");
  s->OnTime(start + 1000);  // 3000 left: date notice, but no game mode
  EXPECT_EQ(log.chat.size(), 1u);
  EXPECT_EQ(s->GetNoticeCount(), 0);
  EXPECT_FALSE(s->IsOver());
}

TEST_F(ShutDownNotices, UnsafeMessageFormatShowsNothing) {
  ScheduleHost host = GetScheduleHost();
  host.getMsgStr = [](int) -> std::string { return "%s %s %n"; };
  SetScheduleHost(host);
  bool removed = false;
  auto notices = RunPartial(1000, 1100, &removed);
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(removed);  // the notices still counted down
}

TEST_F(ShutDownNotices, DailyShutdownWarnsBeforeLocalMidnight) {
  const plat::LocalTime today = plat::ToLocalTime(Now());
  const int32_t evening = plat::FromLocalTime(today.year, today.month, today.day, 22, 0, 0, -1);
  const int32_t midnight = plat::FromLocalTime(today.year, today.month, today.day + 1, 0, 0, 0, -1);
  ASSERT_GT(evening, 0);
  SetNow(evening);
  std::vector<int> lefts;
  InGameMode([&] {
    auto schedule = std::make_unique<CShutDownSchedule>(Now(), 3600, 1);
    schedule->SetUp(Now());
    EXPECT_FALSE(schedule->IsEarlyMorning());
    CShutDownSchedule* s = schedule.get();
    Scheduler().InsertSchedule(std::move(schedule));
    EXPECT_EQ(s->GetTargetTime(), midnight);
    RunEachSecond(midnight - evening + 10, [&] {
      if (log.chat.size() > lefts.size()) {
        EXPECT_EQ(log.chat.back().text, "msg 2020");
        lefts.push_back(midnight - Now());
      }
    });
  });
  // Each firing is one second past its threshold, counted from the set-up time.
  const int expected[] = {1799, 899, 599, 299, 179, 59};
  ASSERT_EQ(lefts.size(), std::size(expected));
  for (size_t i = 0; i < lefts.size(); ++i) EXPECT_EQ(lefts[i], expected[i]);
}

TEST_F(ShutDownNotices, DailyShutdownIsNotSetUpInTheEarlyMorning) {
  const plat::LocalTime today = plat::ToLocalTime(Now());
  const int32_t night = plat::FromLocalTime(today.year, today.month, today.day, 3, 0, 0, -1);
  CShutDownSchedule s(night, 3600, 1);
  s.SetUp(night);
  EXPECT_TRUE(s.IsEarlyMorning());
  EXPECT_EQ(s.GetInterval(), 3600);
}

// --- Notice formatting ---

TEST(FormatIntMessage, AcceptsOnlyIntegerConversionsItHasValuesFor) {
  struct Case {
    const char* format;
    std::initializer_list<int> values;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"%d h %d min", {1, 46}, "1 h 46 min"},
      {"%04d-%02d", {2024, 3}, "2024-03"},
      {"100%% at %ld", {5}, "100% at 5"},
      {"%x %X %u %c", {255, 255, 7, 'A'}, "ff FF 7 A"},
      {"no values", {}, "no values"},
      {"%d", {1, 2}, "1"},  // spare values are ignored
      {"%s", {1}, std::nullopt},
      {"%n", {1}, std::nullopt},
      {"%*d", {1, 2}, std::nullopt},
      {"%f", {1}, std::nullopt},
      {"%d %d", {1}, std::nullopt},
      {"%300d", {1}, std::nullopt},
      {"%.999d", {1}, std::nullopt},
      {"trailing %", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatIntMessage(c.format, c.values), c.out) << c.format;
}

// The conversions are rendered without printf (the format comes from a data
// file); each row's result is what printf gives.
TEST(FormatIntMessage, RendersFlagsWidthAndPrecisionAsPrintfDoes) {
  struct Case {
    const char* format;
    int value;
    const char* out;
  };
  const Case cases[] = {
      {"[%+d]", 5, "[+5]"},
      {"[% d]", 5, "[ 5]"},
      {"[%+ d]", 5, "[+5]"},
      {"[%05d]", -42, "[-0042]"},
      {"[%-05d]", 3, "[3    ]"},
      {"[%5.3d]", -7, "[ -007]"},
      {"[%08.3d]", 7, "[     007]"},
      {"[%.0d]", 0, "[]"},
      {"[%5.d]", 0, "[     ]"},
      {"[%+05d]", 42, "[+0042]"},
      {"[% 05i]", 42, "[ 0042]"},
      {"[%d]", INT32_MIN, "[-2147483648]"},
      {"[%#o]", 8, "[010]"},
      {"[%#.0o]", 0, "[0]"},
      {"[%.0o]", 0, "[]"},
      {"[%#.3o]", 8, "[010]"},
      {"[%#x]", 255, "[0xff]"},
      {"[%#x]", 0, "[0]"},
      {"[%#.0x]", 0, "[]"},
      {"[%#08x]", 255, "[0x0000ff]"},
      {"[%-#8x]", 255, "[0xff    ]"},
      {"[%#X]", 255, "[0XFF]"},
      {"[%.5x]", 255, "[000ff]"},
      {"[%x]", -1, "[ffffffff]"},
      {"[%+u]", 5, "[5]"},
      {"[%u]", -1, "[4294967295]"},
      {"[%05c]", 'A', "[    A]"},
      {"[%-3c]", 'A', "[A  ]"},
      {"[%hhd]", 7, "[7]"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatIntMessage(c.format, {c.value}), c.out) << c.format;
}

TEST(FormatIntMessage, CutsLongResultsTo255Bytes) {
  const std::string longText(300, 'a');
  auto out = FormatIntMessage(longText, {});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), 255u);
  out = FormatIntMessage("%255d%255d", {1, 2});
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), 255u);
}

}  // namespace
