// The server-tick estimate, the service clock and the ping average.

#include "session/session_clock.h"

#include <numeric>

#include "platform/clock.h"

namespace {

constexpr uint32_t kServerTickLagMs = 72;
constexpr uint32_t kTickSlack = 72;    // half the window the server's tick may lag the estimate
constexpr uint32_t kTickWindow = 144;  // how far ahead the estimate may run before it is pulled back
constexpr int kDriftReports = 4;       // reports in a row that must find it ahead
constexpr size_t kPingSamples = 3;

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

uint32_t ServiceClockMs(int64_t utcSeconds, int milliseconds) {
  const int64_t days = utcSeconds >= 0 ? utcSeconds / 86400 : (utcSeconds - 86399) / 86400;
  const int64_t secOfDay = utcSeconds - days * 86400;
  int64_t year = 0;
  int month = 0;
  int day = 0;
  CivilFromDays(days, year, month, day);
  const uint32_t hour = static_cast<uint32_t>(secOfDay / 3600);
  const uint32_t minute = static_cast<uint32_t>(secOfDay / 60 % 60);
  const uint32_t second = static_cast<uint32_t>(secOfDay % 60);
  // Unsigned arithmetic: the clock wraps at 32 bits by design.
  uint32_t ms = ((((static_cast<uint32_t>(day) * 24 + hour + 9) * 60 + minute) * 60 + second) * 1000) +
                static_cast<uint32_t>(milliseconds);
  ms += static_cast<uint32_t>(((year % 256) + 256) % 256) * 2076028928u;
  ms -= static_cast<uint32_t>(month) * 1616567296u;
  return ms;
}

void CSessionClock::StartClocks() {
  m_kstClockOffset = static_cast<int32_t>(ServiceClockMs(plat::GetTimeSeconds(), 0) - plat::GetTickMs());
  m_startTick = plat::GetTickMs();
}

void CSessionClock::SetServerTick(uint32_t tick) {
  m_serverTickOffset = static_cast<int32_t>(plat::GetTickMs() - tick);
  m_serverTickDrift = 0;
}

void CSessionClock::AdjustServerTick(uint32_t tick) {
  const uint32_t now = plat::GetTickMs();
  const uint32_t offset = static_cast<uint32_t>(m_serverTickOffset);
  const uint32_t shown = now - kTickSlack - offset;
  const uint32_t estimate = shown + kTickSlack;
  if (estimate < tick) {
    // Behind the server: jump forward at once.
    m_serverTickOffset = static_cast<int32_t>(now - tick);
    m_serverTickDrift = 0;
  } else if (estimate > tick + kTickWindow) {
    if (++m_serverTickDrift >= kDriftReports) {
      const uint32_t later = plat::GetTickMs();
      m_serverTickOffset = static_cast<int32_t>(offset + kTickWindow + (later - now));
      m_serverTickDrift = 0;
    }
  } else {
    m_serverTickDrift = 0;
  }
}

uint32_t CSessionClock::GetServerTick() const {
  return plat::GetTickMs() - kServerTickLagMs - static_cast<uint32_t>(m_serverTickOffset);
}

uint32_t CSessionClock::GetServiceClockMs() const {
  return plat::GetTickMs() + static_cast<uint32_t>(m_kstClockOffset);
}

void CSessionClock::AddPingSample(int32_t ms) {
  m_pingSamples.push_back(ms);
  while (m_pingSamples.size() > kPingSamples) m_pingSamples.pop_front();
  const uint32_t sum =
      std::accumulate(m_pingSamples.begin(), m_pingSamples.end(), 0u,
                      [](uint32_t total, int32_t sample) { return total + static_cast<uint32_t>(sample); });
  m_averagePing = static_cast<int32_t>(sum / static_cast<uint32_t>(m_pingSamples.size()));
}
