#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace plat {
namespace {

class SystemClock final : public IClock {
 public:
  SystemClock() : m_start(std::chrono::steady_clock::now()) {}
  uint32_t TickMs() override {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    // Start well away from 0 and close to the wrap so wrap bugs show early.
    return kBase + static_cast<uint32_t>(elapsed.count());
  }
  int32_t TimeSeconds() override { return static_cast<int32_t>(std::time(nullptr)); }
  void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  static constexpr uint32_t kBase = 0x7FF00000u;
  std::chrono::steady_clock::time_point m_start;
};

SystemClock& System() {
  static SystemClock clock;
  return clock;
}

IClock* g_clock = nullptr;

LocalTime FromTm(const std::tm& t) {
  LocalTime out;
  out.year = t.tm_year + 1900;
  out.month = t.tm_mon + 1;
  out.day = t.tm_mday;
  out.weekday = t.tm_wday;
  out.hour = t.tm_hour;
  out.minute = t.tm_min;
  out.second = t.tm_sec;
  out.yearDay = t.tm_yday;
  out.isDst = t.tm_isdst > 0;
  return out;
}

}  // namespace

IClock& Clock() { return g_clock ? *g_clock : System(); }
void SetClock(IClock* clock) { g_clock = clock; }

LocalTime ToLocalTime(int32_t seconds) {
  std::time_t t = seconds;
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return LocalTime{};
  return FromTm(tm);
}

LocalTime GetLocalTime() {
  LocalTime lt = ToLocalTime(GetTimeSeconds());
  lt.millisecond = static_cast<int>(GetTickMs() % 1000u);
  return lt;
}

std::string FormatLocalTime(const char* pattern, int64_t seconds, size_t maxBytes) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!pattern || maxBytes == 0 || !localtime_r(&t, &tm)) return {};
  std::string out(maxBytes, '\0');
  // The pattern comes from a data file. strftime takes no further arguments,
  // so a pattern can only choose which fields of this one time are shown,
  // and the output is bounded by the buffer: the one format not written here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  out.resize(std::strftime(out.data(), maxBytes, pattern, &tm));
#pragma GCC diagnostic pop
  return out;
}

int32_t FromLocalTime(int year, int month, int day, int hour, int minute, int second, int isDst) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = isDst;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) || t < INT32_MIN || t > INT32_MAX) return -1;
  return static_cast<int32_t>(t);
}

void ManualClock::Advance(uint32_t ms) {
  m_ms += ms;
  uint64_t total = static_cast<uint64_t>(m_subSecond) + ms;
  m_seconds += static_cast<int32_t>(total / 1000u);
  m_subSecond = static_cast<uint32_t>(total % 1000u);
}

}  // namespace plat
