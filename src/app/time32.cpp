#include "app/time32.h"

#include "platform/clock.h"

CTime32::CTime32(int year, int month, int day, int hour, int minute, int second, int isDst)
    : m_time(plat::FromLocalTime(year, month, day, hour, minute, second, isDst)) {}

void CTime32::SetNow() { m_time = plat::GetTimeSeconds(); }

void CTime32::SetDate(int year, int month, int day, int hour) {
  m_time = plat::FromLocalTime(year, month, day, hour, 0, 0, 0);
}

int32_t CTime32::AddTime(int days, int hours, int minutes) {
  const plat::LocalTime t = plat::ToLocalTime(m_time);
  // Keeps the daylight-saving state of the start time, as a round trip through
  // the C library's calendar does.
  m_time =
      plat::FromLocalTime(t.year, t.month, t.day + days, t.hour + hours, t.minute + minutes, t.second, t.isDst ? 1 : 0);
  return m_time;
}

bool CTime32::IsPast() const { return m_time < plat::GetTimeSeconds(); }

int CTime32::GetYear() const { return plat::ToLocalTime(m_time).year; }
int CTime32::GetMonth() const { return plat::ToLocalTime(m_time).month; }
int CTime32::GetDay() const { return plat::ToLocalTime(m_time).day; }
int CTime32::GetHour() const { return plat::ToLocalTime(m_time).hour; }
int CTime32::GetMinute() const { return plat::ToLocalTime(m_time).minute; }
int CTime32::GetSecond() const { return plat::ToLocalTime(m_time).second; }

void CTime32::GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour) {
  if (m_time < 0) m_time = 0;
  const plat::LocalTime t = plat::ToLocalTime(m_time);
  year = static_cast<uint16_t>(t.year);
  month = static_cast<uint16_t>(t.month);
  day = static_cast<uint16_t>(t.day);
  hour = static_cast<uint16_t>(t.hour);
}

void CTime32::GetDateTime(DateRecord& out) {
  if (m_time < 0) m_time = 0;
  const plat::LocalTime t = plat::ToLocalTime(m_time);
  out = DateRecord{};
  out.year = static_cast<uint16_t>(t.year);
  out.month = static_cast<uint16_t>(t.month);
  out.day = static_cast<uint16_t>(t.day);
  out.hour = static_cast<uint16_t>(t.hour);
  out.minute = static_cast<uint16_t>(t.minute);
  out.second = static_cast<uint16_t>(t.second);
}
