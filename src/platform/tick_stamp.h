#pragma once
// A millisecond stamp of the program clock (platform/clock.h) that may not
// have been taken yet, for throttles and timers that keep "never" apart.

#include <cstdint>

namespace plat {

// A millisecond stamp that may not have been taken yet. Every 32-bit value,
// 0 included, is a real time of the wrapping clock, so "never" is kept apart
// from the value. Elapsed times are unsigned differences: right for any span
// below 2^32 ms, whatever the clock read when the stamp was taken. Throttles
// ask Passed: a stamp never taken has let every span pass.
class TickStamp {
 public:
  TickStamp() = default;
  static TickStamp At(uint32_t ms) {
    TickStamp stamp;
    stamp.Set(ms);
    return stamp;
  }
  void Set(uint32_t ms) {
    m_ms = ms;
    m_set = true;
  }
  void Clear() { *this = TickStamp(); }
  bool IsSet() const { return m_set; }
  uint32_t Ms() const { return m_ms; }  // 0 while not set
  // Milliseconds from the stamp to now; 0 while not set.
  uint32_t Since(uint32_t now) const { return m_set ? now - m_ms : 0; }
  // More than ms have passed since the stamp (or it was never taken).
  bool PassedMoreThan(uint32_t now, uint32_t ms) const { return !m_set || now - m_ms > ms; }
  // At least ms have passed since the stamp (or it was never taken).
  bool PassedAtLeast(uint32_t now, uint32_t ms) const { return !m_set || now - m_ms >= ms; }
  bool operator==(const TickStamp&) const = default;

 private:
  uint32_t m_ms = 0;
  bool m_set = false;
};

}  // namespace plat
