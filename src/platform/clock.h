#pragma once
// The one clock of the program: 32-bit milliseconds that wrap (and do not
// start near 0), 32-bit wall-clock seconds, local calendar time and sleep.
// Tests swap in a ManualClock that only moves when told to or on sleep.
// Compare millisecond stamps wrap-safely with TimeAfter/TimeReached.

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

struct LocalTime {
  int year = 1970;  // e.g. 2024
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int weekday = 4;  // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int yearDay = 0;  // 0-365
  bool isDst = false;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual uint32_t TickMs() = 0;      // multimedia-timer milliseconds, wrapping
  virtual int32_t TimeSeconds() = 0;  // seconds since 1970 UTC, 32-bit
  virtual void SleepMs(uint32_t ms) = 0;
};

// The clock in use; never null (the system clock by default).
IClock& Clock();
// Installs a clock for tests; nullptr restores the system clock. Not thread-safe
// against concurrent readers: install before starting threads.
void SetClock(IClock* clock);

inline uint32_t GetTickMs() { return Clock().TickMs(); }
inline int32_t GetTimeSeconds() { return Clock().TimeSeconds(); }
inline void SleepMs(uint32_t ms) { Clock().SleepMs(ms); }

// Local calendar time of a 32-bit C time value (localtime_r), and of now.
LocalTime ToLocalTime(int32_t seconds);
LocalTime GetLocalTime();
// Inverse of ToLocalTime: normalises out-of-range fields like mktime. isDst < 0
// lets the C library decide. Returns -1 when the date is not representable.
int32_t FromLocalTime(int year, int month, int day, int hour, int minute, int second, int isDst);
// A C time value as local time in the C library's strftime pattern (a
// message text of the data), at most maxBytes - 1 bytes; empty when the time
// has no local form or the text does not fit.
std::string FormatLocalTime(const char* pattern, int64_t seconds, size_t maxBytes);

// Wrap-safe comparisons of millisecond stamps.
inline bool TimeAfter(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }
inline bool TimeReached(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }
// a − b on the same wrapping clock, for stamps and spans that records and
// packets keep signed: defined for any two values, however far apart.
inline int32_t TimeDiff(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A clock that moves only when advanced; SleepMs advances it.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(uint32_t startMs = 0xFFFF0000u, int32_t startSeconds = 1700000000)
      : m_ms(startMs), m_seconds(startSeconds) {}
  uint32_t TickMs() override { return m_ms; }
  int32_t TimeSeconds() override { return m_seconds; }
  void SleepMs(uint32_t ms) override { Advance(ms * m_sleepScale); }
  // Advances milliseconds; whole seconds follow the milliseconds moved.
  void Advance(uint32_t ms);
  void SetSeconds(int32_t seconds) { m_seconds = seconds; }
  // Each slept millisecond moves the clock by scale milliseconds (1 by default).
  void SetSleepScale(uint32_t scale) { m_sleepScale = scale; }

 private:
  uint32_t m_ms;
  int32_t m_seconds;
  uint32_t m_subSecond = 0;
  uint32_t m_sleepScale = 1;
};

// Installs a ManualClock for the scope (tests).
class ScopedManualClock {
 public:
  explicit ScopedManualClock(uint32_t startMs = 0xFFFF0000u) : m_clock(startMs) { SetClock(&m_clock); }
  ~ScopedManualClock() { SetClock(nullptr); }
  ScopedManualClock(const ScopedManualClock&) = delete;
  ScopedManualClock& operator=(const ScopedManualClock&) = delete;
  ManualClock& operator*() { return m_clock; }
  ManualClock* operator->() { return &m_clock; }

 private:
  ManualClock m_clock;
};

}  // namespace plat
