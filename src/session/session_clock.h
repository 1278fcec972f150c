#pragma once
// The clocks of the session: the estimate of the server's tick, the service
// clock and the average round trip of the last pings. Part of CSession; code
// that needs only these includes this header and uses SessionClock().

#include <cstdint>
#include <list>

class CSessionClock {
 public:
  // At start-up: the service clock's offset from the timer, and the tick the
  // session started at.
  void StartClocks();
  // The server clock: offset = timer now - server tick. Adjusting never lets
  // the estimate run behind the server, and pulls it back by 144 ms only
  // after four reports in a row found it more than 144 ms ahead.
  void SetServerTick(uint32_t tick);
  void AdjustServerTick(uint32_t tick);
  // The server's tick now, as estimated (72 ms behind the last report's pace).
  uint32_t GetServerTick() const;
  int32_t ServerTickOffset() const { return m_serverTickOffset; }
  int32_t ServerTickDrift() const { return m_serverTickDrift; }
  // The service clock now (see ServiceClockMs).
  uint32_t GetServiceClockMs() const;
  // Keeps the last three samples; the average divides unsigned.
  void AddPingSample(int32_t ms);
  void ClearPingSamples() { m_pingSamples.clear(); }
  const std::list<int32_t>& PingSamples() const { return m_pingSamples; }
  int32_t AveragePing() const { return m_averagePing; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionClock() = default;
  ~CSessionClock() = default;

 private:
  int32_t m_serverTickOffset = 0;  // timer milliseconds minus the server's tick
  int32_t m_serverTickDrift = 0;   // reports in a row that found the estimate ahead
  uint32_t m_startTick = 0;
  int32_t m_kstClockOffset = 0;      // service clock minus the timer
  std::list<int32_t> m_pingSamples;  // at most three
  int32_t m_averagePing = 0;
};

// The live session seen as its clocks; asserts that the session is live.
CSessionClock& SessionClock();

// The service clock: milliseconds of a calendar nine hours ahead of UTC in
// which every month has 31 days, wrapping at 32 bits.
uint32_t ServiceClockMs(int64_t utcSeconds, int milliseconds);
