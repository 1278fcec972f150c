#pragma once
// CTime32: a calendar time as the C library's signed 32-bit seconds since
// 1970-01-01 UTC. Every calendar field is in the local time zone.

#include <cstdint>

class CTime32 {
 public:
  // Filled by GetDateTime: six 16-bit fields, then four zero bytes.
  struct DateRecord {
    uint16_t year = 0;   // e.g. 2024
    uint16_t month = 0;  // 1-12
    uint16_t day = 0;    // 1-31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint8_t reserved[4] = {};
  };

  CTime32() = default;
  explicit CTime32(int32_t time) : m_time(time) {}
  // From a local calendar date (month 1-12); isDst < 0 lets the C library
  // decide. Fields out of range are normalised; -1 when not representable.
  CTime32(int year, int month, int day, int hour, int minute, int second, int isDst);

  int32_t GetTime() const { return m_time; }
  void SetNow();
  // The local date at that hour, minutes and seconds 0, standard time.
  void SetDate(int year, int month, int day, int hour);
  // Adds to the local calendar fields, normalises, stores and returns the time.
  int32_t AddTime(int days, int hours, int minutes);

  bool IsPast() const;  // earlier than now
  bool IsEarlierThan(const CTime32& other) const { return m_time < other.m_time; }

  int GetYear() const;
  int GetMonth() const;  // 1-12
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;

  // Both first set a negative stored time to 0.
  void GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour);
  void GetDateTime(DateRecord& out);

 private:
  int32_t m_time = 0;
};
